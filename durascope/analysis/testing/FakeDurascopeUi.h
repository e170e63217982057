#pragma once

#include "IDurascopeUi.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

// Stands in for Durascope's windows: installs itself while it lives, keeps the results box and
// every call, answers the first-cycle prompt from its script and prints into a list.
class FakeDurascopeUi : public IDurascopeUi
{
public:
    FakeDurascopeUi();
    ~FakeDurascopeUi() override;

    void updateStatus(const QString &sMsg) override;
    void updateTextBox(const QString &sMsg) override;
    void updateParams(int16_t iDataSetNum, bool bDebug) override;
    QString resultsText() const override { return results; }
    void refresh() override;
    void firstCycUpdateData(const std::array<bool, 1025> &bChannels) override;
    void firstCycUpdateCycleMsg(bool bDataCycles) override;
    void showFirstCycFailures() override;
    bool printDocument(const QString &sFontName, int iFontSize, const QString &sText,
                       ErrorRecord &error) override;

    // The results box lines after its empty first line.
    QStringList resultLines() const;

    // Every call, in order ("updateStatus: Working...").
    QStringList calls;
    QString status;
    QString results;

    // The first-cycle prompt: its texts as the window would show them, and the answer.
    enum class Answer { Yes, No, Close };
    Answer answer = Answer::Yes;
    int promptShown = 0;
    QString promptCaption;
    QString promptLabel;
    QString promptChannels;

    // The printer: each document printed, or a failure for the next ones.
    struct Document
    {
        QString fontName;
        int fontSize = 0;
        QString text;
    };
    QList<Document> printed;
    bool printerFails = false;
};

} // namespace testing_support
