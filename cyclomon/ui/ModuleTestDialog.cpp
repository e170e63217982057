#include "ModuleTestDialog.h"

#include "DialogControls.h"
#include "frmPeripherals.h"
#include "modIO_Ports.h"
#include "modIO_Serial.h"
#include "modMain.h"
#include "modUI.h"

#include "Services.h"
#include "ui/VbColor.h"
#include "VbError.h"
#include "modUtils.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFirstTickMs = 1;

} // namespace

ModuleTestDialog::ModuleTestDialog(ModuleTestTexts texts, QWidget *parent)
    : QDialog(parent)
    , m_texts(std::move(texts))
{
    setObjectName(m_texts.formName);
    setWindowTitle(m_texts.captionStarted);
    setModal(true);

    txtBox1 = new QPlainTextEdit(this);
    txtBox1->setObjectName(QStringLiteral("txtBox1"));
    txtBox1->setReadOnly(true);
    txtBox1->setMinimumSize(360, 150);
    commonui::SetBackColor(txtBox1, 0xC0FFFF); // light yellow

    cmdBtnTest = dialogcontrols::Button(
        this, QStringLiteral("cmdBtnTest"), QStringLiteral("Test"), m_texts.testToolTip);
    cmdBtnExit = dialogcontrols::Button(
        this, QStringLiteral("cmdBtnExit"), QStringLiteral("Exit"), QStringLiteral("Press to exit"));
    btnHelp = dialogcontrols::Button(
        this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    connect(cmdBtnTest, &QPushButton::clicked, this, &ModuleTestDialog::cmdBtnTest_Click);
    connect(cmdBtnExit, &QPushButton::clicked, this, &ModuleTestDialog::cmdBtnExit_Click);
    connect(btnHelp, &QPushButton::clicked, this, &ModuleTestDialog::btnHelp_Click);

    tmr1.setObjectName(QStringLiteral("tmr1"));
    tmr1.setTimerType(Qt::PreciseTimer);
    connect(&tmr1, &QTimer::timeout, this, &ModuleTestDialog::tmr1_Timer);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtBox1);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnTest, cmdBtnExit, btnHelp }));
}

void ModuleTestDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void ModuleTestDialog::reject()
{
    if (cmdBtnExit->isEnabled())
        cmdBtnExit_Click();
}

// Shows the prompt; the dialog is idle.
void ModuleTestDialog::Form_Activate()
{
    SetText(m_texts.prompt);
    EnableDisableItems(QStringLiteral("FormStarted"));
}

void ModuleTestDialog::SetText(const QString &text) { txtBox1->setPlainText(text); }

void ModuleTestDialog::AppendLine(const QString &text)
{
    txtBox1->setPlainText(txtBox1->toPlainText() + QLatin1Char('\n') + text);
}

// Sets the caption and the buttons for a mode of the dialog.
void ModuleTestDialog::EnableDisableItems(const QString &sMode)
{
    if (sMode == QLatin1String("FormStarted")) {
        setWindowTitle(m_texts.captionStarted);
        cmdBtnTest->setEnabled(true);
        cmdBtnExit->setEnabled(true);
    } else if (sMode == QLatin1String("Test")) {
        setWindowTitle(m_texts.captionTest);
        cmdBtnTest->setEnabled(false);
        cmdBtnExit->setEnabled(true);
    } else if (sMode == QLatin1String("Program") && !m_texts.captionProgram.isEmpty()) {
        setWindowTitle(m_texts.captionProgram);
        cmdBtnTest->setEnabled(false);
        cmdBtnExit->setEnabled(false);
    } else {
        services::MsgBox(
            QStringLiteral("Error in EnableDisableItems: The specified configuration (") + sMode
            + QStringLiteral(") is invalid."));
    }
}

// Looks for the module and, when it answers, starts the test run.
void ModuleTestDialog::cmdBtnTest_Click()
{
    SetText(m_texts.searchText);
    EnableDisableItems(QStringLiteral("Test"));
    miModulePort = 0;
    FindModule(9600);
    if (m_bExitPressed)
        return;
    if (miModulePort != 0) {
        TestRunStarting();
        tmr1.setInterval(kFirstTickMs);
        tmr1.start();
    } else {
        AppendLine(m_texts.notFoundText);
        EnableDisableItems(QStringLiteral("FormStarted"));
    }
}

// Probes every enumerated port in turn; the first whose reply has "*" second is the module's.
void ModuleTestDialog::FindModule(int16_t iBaud)
{
    m_bExitPressed = false;
    m_bSearching = true;
    try {
        for (int16_t index : { int16_t(1), int16_t(2) })
            modIO::CloseComPort(index);
        for (const int16_t port : std::vector<int16_t>(modIO::giComPorts)) {
            AppendLine(QStringLiteral("Checking COM") + QString::number(port)
                + QStringLiteral("..."));
            QVariant reply;
            bool answered = false;
            modIO::ReadCom(port, QByteArrayLiteral("$1RD\r"), reply, answered, 1, 0, iBaud);
            // Exit during the probe's wait ends the search.
            if (m_bExitPressed)
                break;
            if (answered && reply.toString().mid(1, 1) == QLatin1String("*")) {
                miModulePort = port;
                break;
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(
            0, m_texts.formName + QLatin1Char('.') + m_texts.searchRoutine, QString());
    }
    m_bSearching = false;
}

// One read or switch of the module.
void ModuleTestDialog::tmr1_Timer()
{
    QString result;
    if (!TickAction(result)) {
        // The timer stops before the message, so no second message follows while it is up.
        tmr1.stop();
        services::MsgBox(m_texts.failureText, services::MsgButtons::OK,
            services::MsgIcon::Critical);
        EnableDisableItems(QStringLiteral("FormStarted"));
        return;
    }
    SetText(m_texts.foundText + QString::number(miModulePort) + QLatin1Char('\n') + result);
    tmr1.setInterval(m_texts.periodMs);
}

void ModuleTestDialog::StopTestRun() { tmr1.stop(); }

// Ends the test run, closes the module's port and hides the dialog.
void ModuleTestDialog::cmdBtnExit_Click()
{
    tmr1.stop();
    m_bExitPressed = true;
    if (miModulePort != 0)
        ExitingWithModule();
    int16_t index = 1;
    modIO::CloseComPort(index);
    hide();
}

void ModuleTestDialog::btnHelp_Click()
{
    modUI::ShowHelpTopic(m_texts.helpTopic);
}

// One command exchange for the programming sequence.
void ModuleTestDialog::readProgTempMod(
    const QString &sTextOut, QString &sTextIn, int16_t &iReturnCode)
{
    iReturnCode = 0;
    try {
        platform::MSComm &com = frmPeripherals::instance().MSComm(1);
        com.setInBufferCount(0);
        com.setOutput(sTextOut + QLatin1Char('\r'));
        modUtils::Pause(1.0f);
        sTextIn = com.Input().toString();
        if (sTextIn.isEmpty())
            iReturnCode = 1;
        else
            sTextIn = sTextIn.mid(1, sTextIn.size() - 2);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, m_texts.formName + QStringLiteral(".readProgTempMod"), QString());
        iReturnCode = 1;
    }
}
