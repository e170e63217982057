#include "OperatorUi.h"

#include "Form.h"
#include "SetupForms.h"
#include "frmWireMap.h"
#include "InstrumentUi.h"
#include "ResultViews.h"
#include "frmMateCycle.h"
#include "frmSchmoo.h"
#include "frmTermMessage.h"
#include "modUI.h"

namespace {

// The main window when it is loaded; the engine's calls before the load or after the unload
// show nothing.
frmSchmoo *mainWindow() { return Form<frmSchmoo>::loaded(); }

} // namespace

void OperatorUi::sendStatus(const QString &text)
{
    if (frmSchmoo *w = mainWindow())
        w->SetStatusText(text);
}

void OperatorUi::setTitle(const QString &subTitle)
{
    if (frmSchmoo *w = mainWindow())
        w->setTitle(subTitle);
}

void OperatorUi::enableDisableItems(int16_t mode)
{
    if (frmSchmoo *w = mainWindow())
        w->EnableDisableItems(mode);
}

void OperatorUi::resetDisplay()
{
    if (frmSchmoo *w = mainWindow())
        w->ResetDisplay();
}

void OperatorUi::displayData(const VbArray<int32_t> &cycleEvents, int16_t pollIndex, float currentTemp)
{
    if (frmSchmoo *w = mainWindow())
        w->DisplayData(cycleEvents, pollIndex, currentTemp);
}

void OperatorUi::displayElapsed(const QString &newTime)
{
    if (frmSchmoo *w = mainWindow())
        w->DisplayElapsed(newTime);
}

void OperatorUi::getFormCoordinates(int32_t &top, int32_t &left)
{
    if (frmSchmoo *w = mainWindow())
        w->GetFormCoordinates(top, left);
}

bool OperatorUi::wireMapCheckForFiles() { return setupforms::WireMap().CheckForFiles(); }

QString OperatorUi::showWireMap()
{
    frmWireMap &choice = setupforms::WireMap();
    choice.exec();
    return choice.Choice();
}

void OperatorUi::showTestParams(const QString &criteriaLabel, bool showTemperature,
    const QString &cycleLabel, const QString &cycleToolTip)
{
    if (frmSchmoo *w = mainWindow())
        w->ShowTestParams(criteriaLabel, showTemperature, cycleLabel, cycleToolTip);
}

void OperatorUi::showStartingDate(const QString &date)
{
    if (frmSchmoo *w = mainWindow())
        w->ShowStartingDate(date);
}

void OperatorUi::showDropsField(bool visible)
{
    if (frmSchmoo *w = mainWindow())
        w->ShowDropsField(visible);
}

void OperatorUi::showTermMessage(bool endTest, const QString &channelList)
{
    frmTermMessage &summary = Form<frmTermMessage>::get();
    summary.UpdateItems(endTest, channelList);
    summary.exec();
}

void OperatorUi::showSetupDialog() { modUI::ShowFormModal(QStringLiteral("frmSetup")); }

void OperatorUi::showShockTestStart() { modUI::ShowFormModal(QStringLiteral("frmShockTestStart")); }

void OperatorUi::showMateCycle(bool visible)
{
    frmMateCycle &window = Form<frmMateCycle>::get();
    if (visible) {
        window.show();
        window.repaint();
    } else {
        window.hide();
    }
}

void OperatorUi::mateCycleMessage(const QString &text) { Form<frmMateCycle>::get().ChangeMessage(text); }

// The graph window and the criteria viewers answer for themselves.
bool OperatorUi::isGraphVisible() { return modViews::IsGraphVisible(); }

void OperatorUi::repaintGraph() { modViews::RepaintGraph(); }

void OperatorUi::showGraph(int16_t graphType) { modViews::ShowGraph(graphType); }

bool OperatorUi::isCriteriaViewerVisible(int16_t ipcType)
{
    return modViews::IsCriteriaViewerVisible(ipcType);
}

void OperatorUi::repaintCriteriaViewer(int16_t ipcType) { modViews::RepaintCriteriaViewer(ipcType); }

namespace modUI {

void InstallOperatorUi()
{
    static ::OperatorUi ui;
    SetOperatorUi(&ui);
    InstrumentUi::Install();
}

} // namespace modUI
