// The result views' instances and the answers to the engine's calls.
#include "ResultViews.h"

#include "CriteriaViewer.h"
#include "frmGraphPlot.h"
#include "modTGraph.h"

#include "modMain.h"

#include <QPointer>

namespace modViews {

namespace {

QPointer<frmGraphPlot> &graphWindow()
{
    static QPointer<frmGraphPlot> window;
    return window;
}

QPointer<CriteriaViewer> &viewer(int16_t ipcType)
{
    static QPointer<CriteriaViewer> ipc;
    static QPointer<CriteriaViewer> jesd;
    return ipcType == 1 ? ipc : jesd;
}

} // namespace

void InstallCyclomonGraphTitles()
{
    modTGraph::InstallGraphTitles(
        [](int32_t lGraphType, QString &sTitle, QString &sXTitle, QString &sYTitle) {
            modTGraph::EngineGraphTitles(lGraphType, modMain::giCycleKind,
                modMain::gTestSetup.ShockTestEnabled, sTitle, sXTitle, sYTitle);
        });
}

frmGraphPlot &GraphWindow()
{
    QPointer<frmGraphPlot> &window = graphWindow();
    if (!window)
        window = new frmGraphPlot;
    return *window;
}

bool IsGraphVisible() { return graphWindow() && graphWindow()->isVisible(); }

void RepaintGraph()
{
    if (frmGraphPlot *window = graphWindow())
        window->update();
}

void ShowGraph(int16_t graphType)
{
    frmGraphPlot &window = GraphWindow();
    window.setGraphType(graphType);
    // A window already shown draws again for the new request, as its showing would.
    if (window.isVisible())
        window.hide();
    window.show();
    window.raise();
    window.activateWindow();
}

CriteriaViewer &ShowCriteriaViewer()
{
    const int16_t type = modMain::gTestSetup.IPCType == 1 ? 1 : 2;
    QPointer<CriteriaViewer> &slot = viewer(type);
    if (!slot) {
        if (type == 1)
            slot = new frmSystemIPCViewer;
        else
            slot = new frmSystemJESDViewer;
    }
    if (slot->isVisible())
        slot->hide();
    slot->show();
    slot->raise();
    slot->activateWindow();
    return *slot;
}

CriteriaViewer *LoadedCriteriaViewer(int16_t ipcType) { return viewer(ipcType == 1 ? 1 : 2); }

bool IsCriteriaViewerVisible(int16_t ipcType)
{
    CriteriaViewer *v = LoadedCriteriaViewer(ipcType);
    return v && v->isVisible();
}

void RepaintCriteriaViewer(int16_t ipcType)
{
    if (CriteriaViewer *v = LoadedCriteriaViewer(ipcType))
        v->Form_Paint();
}

void UnloadViews()
{
    delete graphWindow().data();
    delete viewer(1).data();
    delete viewer(2).data();
}

} // namespace modViews
