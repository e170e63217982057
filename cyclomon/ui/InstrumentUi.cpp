#include "InstrumentUi.h"

#include "Form.h"
#include "frmSchmoo.h"
#include "frmShockCom.h"
#include "frmSetup.h"
#include "frmTestShockTester.h"
#include "modUI_Instruments.h"

#include <QApplication>
#include <QLabel>

// A search's outcome reaches the setup dialog when it is loaded.
void InstrumentUi::commportStatus(bool ok)
{
    if (frmSetup *setup = Form<frmSetup>::loaded())
        setup->oKCommportStatus(ok);
}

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
