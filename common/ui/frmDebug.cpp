#include "ui/frmDebug.h"

#include "FileHandle.h"
#include "Services.h"
#include "VbError.h"
#include "modUtils.h"
#include "printer/widgets/TextPrinter.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr int kTwipsPerPixel = 15;

int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

QString withCrLf(QString text)
{
    // The editor keeps paragraphs; a line of the log ends in CR LF.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *caption, const char *tip)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->resize(px(1215), px(375));
    return b;
}

} // namespace

frmDebug::frmDebug(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDebug"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QLatin1String("Debug Window for ") + services::context().programName);

    TextBox1 = new QPlainTextEdit(this);
    TextBox1->setObjectName(QStringLiteral("TextBox1"));
    TextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = TextBox1->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0)); // 0xC0FFFF, light yellow
    pal.setColor(QPalette::Text, Qt::black);
    TextBox1->setPalette(pal);

    btnClose = makeButton(this, "btnClose", "Close", "Press to Close Debug Window");
    btnSave = makeButton(this, "btnSave", "Save", "Press to Save Debug Window");
    btnPrint = makeButton(this, "btnPrint", "Print", "Press to Print Debug Window");
    BtnClear = makeButton(this, "BtnClear", "Clear", "Press to Clear Debug Window");
    connect(btnClose, &QPushButton::clicked, this, &frmDebug::btnClose_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmDebug::btnSave_Click);
    connect(btnPrint, &QPushButton::clicked, this, &frmDebug::btnPrint_Click);
    connect(BtnClear, &QPushButton::clicked, this, &frmDebug::BtnClear_Click);

    // The smallest window that still shows the four buttons side by side under a few lines.
    setMinimumSize(px(6000), px(3600));
    resize(px(9000), px(6000));
    layoutControls();
}

void frmDebug::UpdateText(const QString &sMsg)
{
    if (!isVisible())
        show();
    QString line = sMsg;
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor(TextBox1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QLatin1Char('\n') + line);
    cursor.movePosition(QTextCursor::End);
    TextBox1->setTextCursor(cursor);
    TextBox1->ensureCursorVisible();
}

QString frmDebug::text() const { return withCrLf(TextBox1->toPlainText()); }

QString frmDebug::selectedText() const { return withCrLf(TextBox1->textCursor().selectedText()); }

void frmDebug::BtnClear_Click() { TextBox1->clear(); }

void frmDebug::btnClose_Click() { close(); }

void frmDebug::btnPrint_Click()
{
    try {
        const bool hasSelection = TextBox1->textCursor().hasSelection();
        services::PrintRequest request;
        request.selectionEnabled = hasSelection;
        request.selectionPreset = hasSelection;
        QPrinter printer;
        services::PrintChoice choice;
        auto *dialogs = services::dialogs();
        if (dialogs && dialogs->printDialog(printer, request, choice)) {
            const QString sText = choice.selectionOnly && hasSelection ? selectedText() : text();
            QFont font(QStringLiteral("Arial"), 11);
            font.setStyleHint(QFont::SansSerif);
            for (int copy = 0; copy < choice.copies; ++copy) {
                if (!platform::PrintText(printer, font, sText))
                    throw VbError(482, QStringLiteral("Printer error"));
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDebug.btnPrint_Click"), vb::Err().description);
    }
    TextBox1->setFocus();
}

void frmDebug::btnSave_Click()
{
    try {
        QString sText = text();
        if (TextBox1->textCursor().hasSelection()) {
            if (services::MsgBox(
                    QStringLiteral("Save selected text only?"), services::MsgButtons::YesNo)
                != services::MsgResult::Yes)
                return;
            sText = selectedText();
        }
        const auto &testDir = services::context().testDir;
        const QString proposed
            = testDir ? testDir() + QLatin1String("/debug.txt") : QStringLiteral("debug.txt");
        QString sFile;
        QString sFilter;
        modUtils::OpenFileDialog(false, sFile, sFilter, proposed);
        if (sFile.isEmpty())
            return;
        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Output"), sFile, file))
            return;
        file.print(sText + QLatin1String("\r\n"));
        ErrorRecord err;
        if (!file.close(&err))
            throw VbError(err.number, err.description);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmDebug.btnSave_Click"), QString());
    }
}

// Escape closes the window as its Close button does.
void frmDebug::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnClose_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmDebug::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        layoutControls();
}

void frmDebug::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutControls();
}

void frmDebug::layoutControls()
{
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    TextBox1->setGeometry(px(5), px(5), std::max(0, px(w - 100)), h <= 1000 ? 0 : px(h - 1000));
    btnClose->move(btnClose->x(), px(h - 900));
    modUtils::CenterControls(this, { btnClose, btnSave, btnPrint, BtnClear });
}
