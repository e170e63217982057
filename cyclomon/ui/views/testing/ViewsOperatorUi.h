#pragma once

// The engine's call recorder with the graph and viewer calls answered by the result views, as the
// main window answers them; for the views' tests and benchmarks.

#include "ResultViews.h"
#include "testing/FakeOperatorUi.h"

class ViewsOperatorUi : public testing_support::FakeOperatorUi
{
public:
    bool isGraphVisible() override { return modViews::IsGraphVisible(); }
    void repaintGraph() override { modViews::RepaintGraph(); }
    void showGraph(int16_t t) override { modViews::ShowGraph(t); }
    bool isCriteriaViewerVisible(int16_t t) override { return modViews::IsCriteriaViewerVisible(t); }
    void repaintCriteriaViewer(int16_t t) override { modViews::RepaintCriteriaViewer(t); }
};
