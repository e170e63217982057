#include "InstrumentUi.h"

#include "frmShockCom.h"
#include "frmTestShockTester.h"
#include "modUI_Instruments.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void InstrumentUi::commportStatus(bool ok) { (void)ok; }

void InstrumentUi::dropTesterStatus(const QString &text)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tester = qobject_cast<frmTestShockTester *>(w); tester && tester->isVisible()) {
            tester->LabelMsg->setText(text);
            return;
        }
    CommunicationWindow().LabelMsg->setText(text);
}

void InstrumentUi::showDropsLeft(const QString &text) { (void)text; }

void InstrumentUi::Install()
{
    static InstrumentUi ui;
    modUI::SetInstrumentUi(&ui);
}

frmShockCom &InstrumentUi::CommunicationWindow()
{
    static QPointer<frmShockCom> window;
    if (!window)
        window = new frmShockCom;
    return *window;
}
