#pragma once

#include <QWidget>

class QLabel;

// The drop tester's communication window, never shown: its message label takes the drop
// tester's status texts while the manual test dialog is not on screen.
class frmShockCom : public QWidget
{
    Q_OBJECT
public:
    explicit frmShockCom(QWidget *parent = nullptr);

    QLabel *LabelMsg;
};
