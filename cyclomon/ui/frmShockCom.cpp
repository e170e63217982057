#include "frmShockCom.h"

#include <QLabel>
#include <QVBoxLayout>

frmShockCom::frmShockCom(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmShockCom"));
    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMsg);
}
