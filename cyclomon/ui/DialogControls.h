#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace dialogcontrols {

// A button under its documented name, with its tooltip; it is the default button only when
// the window says so.
QPushButton *Button(QWidget *parent, const QString &name, const QString &text,
                    const QString &toolTip = QString());
// The dialogs' row of buttons (OK, Cancel, "?"), centred.
QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons);

// An instrument window's "Event Detector Setup" frame with its port label and list; the list is
// editable, so that a loaded test's port shows even when it is not among the listed ones.
struct PortFrame
{
    QGroupBox *frame;
    QLabel *label;
    QComboBox *list;
};
PortFrame MakePortFrame(QWidget *window, const QString &listName);
// An instrument window's port list as it is shown: without any COM port the operator is told and
// the window hides once the showing is over (false); otherwise the list holds the enumerated
// ports with the first chosen, or shows a loaded test's own port.
bool ListComPorts(QWidget *window, QComboBox *list, std::optional<int16_t> testPort);
// The port number in a port list's text. A typed number that no 16-bit port number can hold
// ("1E400", "99999") names no port, as a text without a number does: 0.
int16_t PortNumber(const QComboBox *list);

} // namespace dialogcontrols

// A dialog with OK (its default button), Cancel and "?" buttons, named cmdBtnOK, cmdBtnCancel and
// btnHelp: its opening steps run at every showing, and its close box and Escape cancel.
class OkCancelHelpDialog : public QDialog
{
    Q_OBJECT
public:
    QPushButton *cmdBtnOK = nullptr;
    QPushButton *cmdBtnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

protected:
    using QDialog::QDialog;
    // Makes the three buttons, where the window's controls have them in their order, with the
    // tooltips "Press to cancel changes" and "Press for help" and OK's as given.
    void MakeOkCancelHelp(const QString &okToolTip);
    void showEvent(QShowEvent *event) override;
    void reject() override;

    virtual void Form_Activate() = 0;
    virtual void cmdBtnOK_Click() = 0;
    virtual void cmdBtnCancel_Click() = 0;
    virtual void btnHelp_Click() = 0;
};
