#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

#include <cstdint>

class QPlainTextEdit;
class QPushButton;

// What sets one module test dialog apart from the others: its texts, its period and its help.
struct ModuleTestTexts
{
    QString formName;      // the window's name, for error reports ("frmTestTemp")
    QString searchRoutine; // "FindTempMod" or "FindActuatorMod"
    QString testToolTip;
    QString prompt;
    QString searchText;
    QString notFoundText;
    QString foundText; // followed by the port number
    QString failureText;
    QString captionStarted;
    QString captionTest;
    QString captionProgram; // empty: the dialog has no "Program" mode
    int periodMs = 500;
    int32_t helpTopic = 0;
};

// The pattern the digital-input counter, temperature module and actuator module tests share:
// Test searches every enumerated COM port for a module that answers "$1RD" on serial instance
// 1, then a timer reads (or switches) the module and shows the result in txtBox1 until Exit or
// a failed tick. Each dialog supplies its texts and its tick action.
class ModuleTestDialog : public QDialog
{
    Q_OBJECT
public:
    QPlainTextEdit *txtBox1;
    QPushButton *cmdBtnTest;
    QPushButton *cmdBtnExit;
    QPushButton *btnHelp;
    QTimer tmr1;

    // The COM port on which the module answered the search; 0 none.
    int16_t miModulePort = 0;

    // Sets the caption and buttons by mode word: "FormStarted", "Test" or (where the dialog has
    // it) "Program". Any other word is refused with a message and changes nothing.
    void EnableDisableItems(const QString &sMode);
    // Sends a command with CR on serial instance 1, waits 1.0 s (the program's other events
    // run) and hands back the reply without its first and last character; iReturnCode 1 when
    // nothing came back or the exchange failed.
    void readProgTempMod(const QString &sTextOut, QString &sTextIn, int16_t &iReturnCode);

protected:
    explicit ModuleTestDialog(ModuleTestTexts texts, QWidget *parent = nullptr);

    // Searches every enumerated port at the baud rate for a module answering "$1RD" with "*"
    // as its reply's second character; sets miModulePort and leaves that port open.
    void FindModule(int16_t iBaud);
    // One read or switch of the module: the result line, or false for a failed tick.
    virtual bool TickAction(QString &sResult) = 0;
    // A module was found and the test run starts.
    virtual void TestRunStarting() { }
    // Exit, before the port is closed.
    virtual void ExitingWithModule() { }

    // Appends a line break and the text to txtBox1.
    void AppendLine(const QString &text);
    void SetText(const QString &text);
    // The test run's timer is stopped and cannot start again until the next Test.
    void StopTestRun();
    const ModuleTestTexts &texts() const { return m_texts; }
    // The search is probing the ports (its waits let the program's events run).
    bool Searching() const { return m_bSearching; }

    void showEvent(QShowEvent *event) override;
    // The close box and Escape take Exit's path, and are refused while Exit is disabled.
    void reject() override;

private:
    void Form_Activate();
    void cmdBtnTest_Click();
    void cmdBtnExit_Click();
    void btnHelp_Click();
    void tmr1_Timer();

    ModuleTestTexts m_texts;
    // Exit was pressed while the search ran: no test run follows it.
    bool m_bExitPressed = false;
    bool m_bSearching = false;
};
