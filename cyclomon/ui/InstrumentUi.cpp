#include "InstrumentUi.h"

#include "Form.h"
#include "frmSchmoo.h"
#include "frmShockCom.h"
#include "frmTestShockTester.h"
#include "modUI_Instruments.h"

#include <QApplication>
#include <QLabel>

// The setup dialog's Find result; this build has no setup dialog to colour yet.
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

void InstrumentUi::showDropsLeft(const QString &text)
{
    if (frmSchmoo *main = Form<frmSchmoo>::loaded())
        main->ShowDropsLeft(text);
}

void InstrumentUi::Install()
{
    static InstrumentUi ui;
    modUI::SetInstrumentUi(&ui);
}

frmShockCom &InstrumentUi::CommunicationWindow() { return Form<frmShockCom>::get(); }
