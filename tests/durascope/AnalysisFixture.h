#pragma once

#include "FakeDurascopeUi.h"
#include "testing/Recorders.h"
#include "modDurascope.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// One analysis from a clean start: Durascope's state as the program starts it, the windows, the
// message boxes, the sounds and the debug window recorded, and a temporary folder.
class AnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modDurascope::ResetState();
        modDurascope::giMinFailures = 5;
        modDurascope::gsIniDir = dir.path() + QLatin1Char('/');
    }
    void TearDown() override { modDurascope::ResetState(); }

    static QString fixture(const QString &name)
    {
        return QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/") + name;
    }

    // Stores the next data set with a channel range, as the setup dialog's OK does.
    bool setUpRange(const QString &dataFile, int16_t first, int16_t last, int16_t limit,
                    bool dataCycles = true, bool numeric = true, const QString &id = QString())
    {
        modDurascope::IncDataSetCount();
        bool failed = false;
        modDurascope::CheckSetupEntries(dataFile, id, false, QString(), true, first, last, limit,
                                        dataCycles, numeric, failed);
        return !failed;
    }
    // The same with a channel selection file.
    bool setUpSelection(const QString &dataFile, const QString &selectionFile, int16_t limit,
                        bool dataCycles = true, bool numeric = true)
    {
        modDurascope::IncDataSetCount();
        bool failed = false;
        modDurascope::CheckSetupEntries(dataFile, QString(), true, selectionFile, false, 1, 32,
                                        limit, dataCycles, numeric, failed);
        return !failed;
    }

    // Reads the current data set and, when the reading succeeded, fits it: FinishUp's chain.
    int16_t analyse()
    {
        int16_t result = 0;
        modDurascope::ProcessData(result);
        if (result == 0)
            modDurascope::AnalyzeData(true);
        return result;
    }

    // The failure cycles (row 1) of the current data set, positions 1 to n.
    static QList<int32_t> failures()
    {
        const int16_t d = modDurascope::giCurrentDataSet;
        QList<int32_t> cycles;
        for (int i = 1; i <= modDurascope::giNumEvents[d]; ++i)
            cycles << modDurascope::gvFailures[d][1][i];
        return cycles;
    }

    // The three result lines that the results box ends with.
    QStringList resultLines() const
    {
        const QStringList lines = ui.resultLines();
        return lines.mid(lines.size() - 3);
    }

    TempDir dir;
    testing_support::FakeDurascopeUi ui;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    testing_support::DebugRecorder debug;
};
