#include "frmTextora.h"

#include "FileHandle.h"
#include "Services.h"
#include "VbError.h"
#include "folders/SpecialFolders.h"
#include "modHelp.h"
#include "modUtils.h"
#include "printer/widgets/TextPrinter.h"
#include "vb.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>

#include <cmath>

namespace textora {
QString gsHelpFile;
int16_t giHelpContextID = 0;
} // namespace textora

namespace {

constexpr int kTwipsPerPixel = 15;

int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

QPushButton *makeButton(
    QWidget *parent, const char *name, const char *caption, const char *hint, const QIcon &icon)
{
    auto *b = new QPushButton(icon, QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    b->resize(px(1215), px(495));
    return b;
}

QString withCrLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void report(const char *procedure, const std::exception &e)
{
    vb::SetErrFrom(e);
    modUtils::ShowError(0, QString::fromLatin1(procedure), QString());
}

} // namespace

frmTextora::frmTextora(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTextora"));
    setWindowTitle(QStringLiteral("Norvane, Inc.  Textora"));

    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    // The data files are laid out in columns: no wrapping, scroll sideways instead.
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    RichTextBox1->setFont(font);
    // The text never keeps the focus, so its selection must stay visible without it.
    QPalette pal = RichTextBox1->palette();
    pal.setColor(
        QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
        pal.color(QPalette::Active, QPalette::HighlightedText));
    RichTextBox1->setPalette(pal);
    RichTextBox1->installEventFilter(this);

    QStyle *st = style();
    CmdSave = makeButton(
        this, "CmdSave", "&Save", "Press to Save", st->standardIcon(QStyle::SP_DialogSaveButton));
    CmdPrint = makeButton(this, "CmdPrint", "&Print", "Press to Print",
        QIcon::fromTheme(
            QStringLiteral("document-print"), st->standardIcon(QStyle::SP_FileDialogDetailedView)));
    CmdHelp = makeButton(
        this, "CmdHelp", "&Help", "Press for Help", st->standardIcon(QStyle::SP_DialogHelpButton));
    CmdExit = makeButton(
        this, "CmdExit", "E&xit", "Press to Exit", st->standardIcon(QStyle::SP_DialogCloseButton));
    connect(CmdSave, &QPushButton::clicked, this, &frmTextora::CmdSave_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmTextora::CmdPrint_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmTextora::CmdHelp_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmTextora::CmdExit_Click);

    // The smallest window that still shows the four buttons side by side above a few lines of text.
    setMinimumSize(px(6000), px(3600));
    resize(px(11000), px(8000));
    Form_Paint();
}

void frmTextora::ParseCommandLine(const QString &sCommandLine, QString &sPath, int16_t &iTopic)
{
    sPath = sCommandLine;
    iTopic = -1;
    const qsizetype n = sCommandLine.size();
    if (n >= 4 && sCommandLine.at(n - 4) == QLatin1Char(' ')) {
        iTopic = vb::CInt(vb::Val(sCommandLine.right(3)));
        sPath = sCommandLine.left(n - 4);
    }
}

QString frmTextora::Version()
{
    return QString::number(TEXTORA_VERSION_MAJOR) + QLatin1Char('.')
        + QString::number(TEXTORA_VERSION_MINOR) + QLatin1Char('.')
        + QString::number(TEXTORA_VERSION_REVISION);
}

bool frmTextora::Form_Load(const QString &sCommandLine)
{
    try {
        // The program folder keeps its case: another case would name another folder here.
        textora::gsHelpFile = platform::programFolder() + QLatin1String("/Cyclomon.chm");
        ParseCommandLine(sCommandLine, m_sFilePath, m_iTopic);
        // A wildcard pattern is no file to show, though the directory search would match it.
        if (!modUtils::IsFile(m_sFilePath) || !QFileInfo(m_sFilePath).isFile())
            return false;

        QString sFolder, sFileName, sBase, sExt;
        modUtils::GetPathAndFilename(m_sFilePath, sFolder, sFileName, sBase, sExt);
        setWindowTitle(QLatin1String("Norvane, Inc.  Textora v") + Version() + QLatin1String(" - ")
            + sFileName.toLower());

        // The text box loads the file itself: a file it cannot read is an error of this
        // handler, and the window stays open without the text.
        FileHandle file;
        ErrorRecord err;
        if (!file.open(FileHandle::Mode::Input, m_sFilePath, &err))
            throw VbError(err.number, err.description);
        // Far above the largest data file a test writes (a history of a few hundred megabytes).
        if (file.size() > qint64(512) * 1024 * 1024)
            vb::Raise(vb::errors::FileTooLarge);
        QStringList lines;
        QString line;
        while (file.lineInput(line))
            lines << line;
        file.close();
        RichTextBox1->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const std::exception &e) {
        report("frmTextora.Form_Load", e);
    }
    return true;
}

QString frmTextora::wholeText() const { return withCrLf(RichTextBox1->toPlainText()); }

QString frmTextora::selectedText() const
{
    return withCrLf(RichTextBox1->textCursor().selectedText());
}

void frmTextora::CmdPrint_Click()
{
    try {
        const bool hasSelection = RichTextBox1->textCursor().hasSelection();
        services::PrintRequest request;
        request.selectionEnabled = hasSelection;
        request.selectionPreset = hasSelection;
        QPrinter printer;
        services::PrintChoice choice;
        auto *dialogs = services::dialogs();
        if (dialogs && dialogs->printDialog(printer, request, choice)) {
            // What the operator chose in the dialog counts: "All" prints everything even
            // with a selection, and every copy asked for is printed.
            const QString body
                = hasSelection && choice.selectionOnly ? selectedText() : wholeText();
            const QString sText = vb::DateTimeText(vb::Now()) + QLatin1String("\r\n") + m_sFilePath
                + QLatin1String("\r\n\r\n") + body;
            QFont font(QStringLiteral("Courier New"), 10);
            font.setStyleHint(QFont::TypeWriter);
            for (int copy = 0; copy < std::max(1, choice.copies); ++copy) {
                if (!platform::PrintText(printer, font, sText))
                    throw VbError(482, QStringLiteral("Printer error"));
            }
        }
    } catch (const std::exception &e) {
        report("frmTextora.CmdPrint_Click", e);
    }
    RichTextBox1->setFocus();
}

void frmTextora::CmdSave_Click()
{
    try {
        QString sText = wholeText();
        if (RichTextBox1->textCursor().hasSelection()) {
            if (services::MsgBox(
                    QStringLiteral("Save selected text only?"), services::MsgButtons::YesNo)
                != services::MsgResult::Yes)
                return;
            sText = selectedText();
        }
        // The program folder is not writable once installed: the default file lives in the
        // data root.
        const QString root = platform::dataRoot();
        QDir().mkpath(root);
        QString sFile;
        QString sFilter = QStringLiteral("All files (*.*)|*.*");
        modUtils::OpenFileDialog(false, sFile, sFilter, root + QLatin1String("/Textora.txt"));
        if (sFile.isEmpty())
            return;
        FileHandle file;
        int16_t failed = 0;
        modUtils::OpenFile(QStringLiteral("Output"), sFile, file, failed);
        if (failed)
            vb::Raise(vb::errors::BadFileNameOrNumber);
        file.print(sText + QLatin1String("\r\n"));
        ErrorRecord err;
        if (!file.close(&err))
            throw VbError(err.number, err.description);
    } catch (const std::exception &e) {
        report("frmTextora.CmdSave_Click", e);
    }
}

void frmTextora::CmdHelp_Click()
{
    if (m_iTopic != -1)
        m_iHelpContextId = m_iTopic;
    textora::giHelpContextID = m_iHelpContextId;
    modHelp::ShowHelpTopic(textora::gsHelpFile, textora::giHelpContextID);
}

void frmTextora::CmdExit_Click() { close(); }

// The close box and Escape leave as Exit does: Textora ends with its window, and a help page
// opened from it goes too.
void frmTextora::closeEvent(QCloseEvent *event)
{
    event->accept();
    modHelp::CloseHelp();
    QApplication::quit();
}

void frmTextora::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmTextora::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RichTextBox1 && event->type() == QEvent::FocusIn)
        CmdExit->setFocus();
    return QWidget::eventFilter(watched, event);
}

void frmTextora::paintEvent(QPaintEvent *event)
{
    Form_Paint();
    QWidget::paintEvent(event);
}

void frmTextora::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        Form_Paint();
}

void frmTextora::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Paint();
}

void frmTextora::Form_Paint()
{
    try {
        // The sizes are the window's outer ones, frame included, as the layout was drawn up.
        const QSize outer = frameGeometry().size();
        const int w = outer.width() * kTwipsPerPixel;
        const int h = outer.height() * kTwipsPerPixel;
        const QRect text(px(5), px(5), std::max(0, px(w - 250)), std::max(0, px(h - 1200)));
        if (RichTextBox1->geometry() != text)
            RichTextBox1->setGeometry(text);
        const int top = px(h - 1050);
        if (CmdExit->y() != top)
            CmdExit->move(CmdExit->x(), top);
        const QList<int32_t> lefts = modUtils::CenteredLefts(w,
            { CmdExit->width() * kTwipsPerPixel, CmdSave->width() * kTwipsPerPixel,
                CmdPrint->width() * kTwipsPerPixel, CmdHelp->width() * kTwipsPerPixel });
        QPushButton *row[] = { CmdExit, CmdSave, CmdPrint, CmdHelp };
        for (int i = 0; i < 4; ++i) {
            const QPoint at(px(lefts[i]), top);
            if (row[i]->pos() != at)
                row[i]->move(at);
        }
    } catch (const std::exception &e) {
        report("frmTextora.Form_Paint", e);
    }
}
