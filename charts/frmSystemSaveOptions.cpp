#include "frmSystemSaveOptions.h"

#include "modUtils.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Design positions are in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QFont designFont(const char *family, double points, bool bold = false)
{
    // Liberation Sans, Arial's metric twin, stands in where the design's face is missing.
    QFont f;
    f.setFamilies({ QString::fromLatin1(family), QStringLiteral("Liberation Sans") });
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

template <class T>
T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

frmSystemSaveOptions::frmSystemSaveOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSystemSaveOptions"));
    setWindowTitle(QStringLiteral("Graph Save Options"));
    setModal(true);
    setFixedSize(4200 / 15, 3255 / 15);
    // One background for the dialog, its frames, option buttons and check box: &HFFC0C0.
    setStyleSheet(QStringLiteral(
        "frmSystemSaveOptions, QGroupBox, QRadioButton, QCheckBox { background-color: #C0C0FF; }"
        "QGroupBox { color: #FF0000; }"
        "QLineEdit { background-color: #FFFFC0; }"));

    Frame1 = named(new QGroupBox(QStringLiteral("Save Filename"), this), "Frame1");
    Frame1->setGeometry(twips(300, 240, 3465, 975));
    Frame1->setFont(designFont("Arial", 9.75, true));
    txtSaveFilename = named(new QLineEdit(Frame1), "txtSaveFilename");
    txtSaveFilename->setGeometry(twips(210, 360, 2985, 360));
    txtSaveFilename->setFont(designFont("MS Sans Serif", 9.75));

    FrameJcnTComp = named(new QGroupBox(QStringLiteral("Image Format"), this), "FrameJcnTComp");
    FrameJcnTComp->setGeometry(twips(300, 1500, 3450, 1050));
    FrameJcnTComp->setFont(designFont("Arial", 9.75, true));
    optImgType_1 = named(new QRadioButton(QStringLiteral("JPEG"), FrameJcnTComp), "optImgType_1");
    optImgType_1->setGeometry(twips(480, 315, 870, 264));
    optImgType_0 = named(new QRadioButton(QStringLiteral("BMP"), FrameJcnTComp), "optImgType_0");
    optImgType_0->setGeometry(twips(1890, 315, 780, 264));
    chkBoxNegativeImage = named(new QCheckBox(QStringLiteral("Use White Background"), FrameJcnTComp),
                                "chkBoxNegativeImage");
    chkBoxNegativeImage->setGeometry(twips(480, 585, 2385, 420));
    for (QWidget *w : { static_cast<QWidget *>(optImgType_1), static_cast<QWidget *>(optImgType_0),
                        static_cast<QWidget *>(chkBoxNegativeImage) }) {
        w->setFont(designFont("MS Sans Serif", 9.75));
        // A caption wider than its design box here keeps its whole text.
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    }

    cmdBtnOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdBtnOK");
    cmdBtnOK->setGeometry(twips(750, 2760, 1140, 315));
    cmdBtnOK->setDefault(true);
    cmdBtnOK->setAutoDefault(true);
    cmdBtnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdBtnCancel");
    cmdBtnCancel->setGeometry(twips(2055, 2760, 1140, 315));
    cmdBtnCancel->setAutoDefault(false);

    setTabOrder(txtSaveFilename, optImgType_1);
    setTabOrder(optImgType_1, optImgType_0);
    setTabOrder(optImgType_0, chkBoxNegativeImage);
    setTabOrder(chkBoxNegativeImage, cmdBtnOK);
    setTabOrder(cmdBtnOK, cmdBtnCancel);

    connect(cmdBtnOK, &QPushButton::clicked, this, &frmSystemSaveOptions::cmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmSystemSaveOptions::cmdBtnCancel_Click);
    connect(txtSaveFilename, &QLineEdit::returnPressed, this, &frmSystemSaveOptions::cmdBtnOK_Click);
}

void frmSystemSaveOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    Form_Activate();
}

// Every showing starts from JPEG on a white background and the caller's proposed name.
void frmSystemSaveOptions::Form_Activate()
{
    optImgType_1->setChecked(true);
    chkBoxNegativeImage->setChecked(true);
    txtSaveFilename->setText(m_saveFilename);
    txtSaveFilename->setFocus();
}

void frmSystemSaveOptions::cmdBtnOK_Click()
{
    const QString name = txtSaveFilename->text();
    // The name becomes part of a path in the test or working folder: a folder separator in it
    // would write the image somewhere else.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        modUtils::ShowError(1, QString(),
                            QStringLiteral("The file name cannot contain \"/\" or \"\\\"."));
        txtSaveFilename->setFocus();
        return;
    }
    m_useNegImage = chkBoxNegativeImage->isChecked();
    m_imgType = optImgType_0->isChecked() ? 0 : optImgType_1->isChecked() ? 1 : m_imgType;
    m_canceled = false;
    m_saveFilename = name;
    done(QDialog::Accepted);
}

void frmSystemSaveOptions::cmdBtnCancel_Click()
{
    m_canceled = true;
    done(QDialog::Rejected);
}

// Esc and the close box cancel, as the Cancel button does.
void frmSystemSaveOptions::reject()
{
    cmdBtnCancel_Click();
}
