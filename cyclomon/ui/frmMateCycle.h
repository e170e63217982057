#pragma once

#include <QWidget>

class QLabel;

// "Mate/Unmate Cycles": the progress of mate/unmate cycling while the engine drives the
// actuator between data cycles.
class frmMateCycle : public QWidget
{
    Q_OBJECT
public:
    frmMateCycle();

    // Shows the text at once: the engine waits between actuations without serving the message
    // loop.
    void ChangeMessage(const QString &sMsg);

    QLabel *lblMessage;

protected:
    void closeEvent(QCloseEvent *event) override;
};
