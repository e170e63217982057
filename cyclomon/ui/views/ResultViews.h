#pragma once

// Where the main window reaches Cyclomon's result views, and what answers the engine's chart
// and viewer calls: the graph window (loaded at start-up, hidden, loaded again after its Exit)
// and the viewer of the loaded test's criterion. The operator interface forwards its graph and
// viewer calls here.

#include <cstdint>

class CriteriaViewer;
class QWidget;
class frmGraphPlot;

namespace modViews {

// Installs Cyclomon's table of chart titles: the temperature plot's and the histograms', with
// the loaded test's cycle kind.
void InstallCyclomonGraphTitles();

// The graph window, loaded now when it is not (the load table's entry for it).
frmGraphPlot &GraphWindow();
// The engine's calls: whether the graph window is visible, a repaint of it, and showing it
// modeless with a plot request (0 temperature plot, 1 rising, 2 falling, 3 both histograms).
bool IsGraphVisible();
void RepaintGraph();
void ShowGraph(int16_t graphType);

// The View menu's event file command: the viewer of the loaded test's criterion (IPC-785 for
// IPCType 1, else JESD22-B111), modeless.
CriteriaViewer &ShowCriteriaViewer();
// The viewer of a criterion when it is loaded, else nullptr.
CriteriaViewer *LoadedCriteriaViewer(int16_t ipcType);
bool IsCriteriaViewerVisible(int16_t ipcType);
void RepaintCriteriaViewer(int16_t ipcType);

// Unloads every result view (program exit, tests).
void UnloadViews();

} // namespace modViews
