#include "DialogControls.h"

#include "modIO_Ports.h"

#include "Services.h"
#include "VbError.h"
#include "vb.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace dialogcontrols {

QPushButton *Button(QWidget *parent, const QString &name, const QString &text, const QString &toolTip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    if (text == QLatin1String("?") || text == QLatin1String("..."))
        b->setFixedWidth(32);
    return b;
}

QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

PortFrame MakePortFrame(QWidget *window, const QString &listName)
{
    auto *frame = new QGroupBox(QStringLiteral("Event Detector Setup"), window);
    frame->setObjectName(QStringLiteral("FrameEDInfo"));
    auto *label = new QLabel(QStringLiteral("COM Port Number:"), frame);
    label->setObjectName(QStringLiteral("lblComPort"));
    auto *list = new QComboBox(frame);
    list->setObjectName(listName);
    list->setToolTip(QStringLiteral("set Event Detector com port"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return { frame, label, list };
}

int16_t PortNumber(const QComboBox *list)
{
    try {
        return vb::CInt(vb::Val(list->currentText()));
    } catch (const VbError &) {
        return 0;
    }
}

bool ListComPorts(QWidget *window, QComboBox *list, std::optional<int16_t> testPort)
{
    if (!modIO::gbComPortsFound) {
        QTimer::singleShot(0, window, [window] {
            services::MsgBox(QStringLiteral("No Com ports detected on this computer."));
            window->hide();
        });
        return false;
    }
    list->clear();
    for (const int16_t port : modIO::giComPorts)
        list->addItem(QString::number(port));
    list->setCurrentIndex(0);
    if (testPort)
        list->setEditText(QString::number(*testPort));
    return true;
}

} // namespace dialogcontrols

void OkCancelHelpDialog::MakeOkCancelHelp(const QString &okToolTip)
{
    using dialogcontrols::Button;
    cmdBtnOK = Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"), okToolTip);
    cmdBtnOK->setDefault(true);
    cmdBtnCancel = Button(this, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
        QStringLiteral("Press to cancel changes"));
    btnHelp = Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"),
        QStringLiteral("Press for help"));
    connect(cmdBtnOK, &QPushButton::clicked, this, [this] { cmdBtnOK_Click(); });
    connect(cmdBtnCancel, &QPushButton::clicked, this, [this] { cmdBtnCancel_Click(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelp_Click(); });
}

void OkCancelHelpDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void OkCancelHelpDialog::reject() { cmdBtnCancel_Click(); }
