#include "frmSystemDirectoryMaintenance.h"

#include <QLabel>
#include <QVBoxLayout>

frmSystemDirectoryMaintenance::frmSystemDirectoryMaintenance()
    : QWidget(nullptr, Qt::Dialog)
    , lblMessage(new QLabel(this))
{
    setObjectName(QStringLiteral("frmSystemDirectoryMaintenance"));
    setWindowTitle(QStringLiteral("Cyclomon System Maintenance"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setText(QStringLiteral(
        "System Data Directory Maintenance in Progress!  Please Wait - This May Take Several "
        "Minutes..."));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(340);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(lblMessage);
}
