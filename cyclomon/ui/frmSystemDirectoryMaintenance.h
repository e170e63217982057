#pragma once

#include <QWidget>

class QLabel;

// "Cyclomon System Maintenance": up while an older installation's data moves into the data root.
class frmSystemDirectoryMaintenance : public QWidget
{
    Q_OBJECT
public:
    frmSystemDirectoryMaintenance();

    QLabel *lblMessage;
};
