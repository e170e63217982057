// Runs one Durascope analysis on a data history or IPC/JEDEC event file and prints what the main
// window's results box would show, for checking results by hand. Not shipped with the programs.

#include "modDurascope.h"

#include "Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The results box on standard output, the status line and the prompt on standard error.
class ConsoleUi : public IDurascopeUi
{
public:
    bool ignoreFirstCycle = false;
    QString status;

    void updateStatus(const QString &sMsg) override { status = sMsg; }
    void updateTextBox(const QString &sMsg) override
    {
        m_results += QLatin1String("\r\n") + sMsg;
        out() << sMsg << Qt::endl;
    }
    void updateParams(int16_t, bool) override { }
    QString resultsText() const override { return m_results; }
    void refresh() override { }
    void firstCycUpdateData(const std::array<bool, 1025> &bChannels) override
    {
        err() << "first-cycle failures on channels:";
        for (int c = 1; c <= 1024; ++c)
            if (bChannels[c])
                err() << ' ' << c;
        err() << Qt::endl;
    }
    void firstCycUpdateCycleMsg(bool) override { }
    void showFirstCycFailures() override
    {
        err() << (ignoreFirstCycle ? "answered: ignore them" : "answered: stop") << Qt::endl;
        modDurascope::SetIgnoreFirstCycle(ignoreFirstCycle);
    }
    bool printDocument(const QString &, int, const QString &, ErrorRecord &error) override
    {
        error = { 482, QStringLiteral("Printer error") };
        return false;
    }

private:
    QString m_results;
};

// Message boxes on standard error; every question is answered with its default.
class ConsoleMessages : public services::IMessageService
{
public:
    services::MsgResult show(const services::MessageBox &box) override
    {
        QString text = box.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        err() << "message: " << text << Qt::endl;
        return box.buttons == services::MsgButtons::YesNo ? services::MsgResult::Yes
                                                          : services::MsgResult::OK;
    }
};

class ConsoleDebug : public services::IDebugOutput
{
public:
    bool isVisible() const override { return true; }
    void updateText(const QString &message) override { err() << "debug: " << message << Qt::endl; }
};

int fail(const QString &text)
{
    err() << "durascope-analyze: " << text << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Runs one Weibull analysis on a data history file (or the IPC/JEDEC event file beside it) "
        "and prints the results box's lines.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The data history file (.txt).");
    const QCommandLineOption channels("channels", "Channels under test, first-last (default 1-32).", "range", "1-32");
    const QCommandLineOption selection("selection", "A channel selection file instead of a range.", "file");
    const QCommandLineOption limit("limit", "Occurrence limit, 1 to 15 (default 1).", "k", "1");
    const QCommandLineOption ipc("ipc", "Failures from the IPC/JEDEC event file (<file base>.ipc).");
    const QCommandLineOption cycles("cycles", "data or tm: data cycles (default) or temperature/mechanical cycles.", "kind", "data");
    const QCommandLineOption life("life", "n50 (default) or n63.", "life", "n50");
    const QCommandLineOption fraction("fraction", "unadjusted (default), mean or median.", "formula", "unadjusted");
    const QCommandLineOption confidence("confidence", "90 (default) or 95.", "percent", "90");
    const QCommandLineOption firstCycle("first-cycle", "Answer to the first-cycle prompt: stop (default) or ignore.", "answer", "stop");
    const QCommandLineOption save("save", "Also write the analysis file.", "file");
    const QCommandLineOption id("id", "The data set's ID.", "text");
    const QCommandLineOption debug("debug", "Print the debug trace.");
    parser.addOptions({ channels, selection, limit, ipc, cycles, life, fraction, confidence,
                        firstCycle, save, id, debug });
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return fail("give one data history file (see --help)");

    using namespace modDurascope;
    ConsoleUi ui;
    ConsoleMessages messages;
    ConsoleDebug trace;
    SetDurascopeUi(&ui);
    services::setMessages(&messages);
    services::setDebugOutput(&trace);
    services::context().programName = QStringLiteral("Durascope");
    services::context().soundOn = false;

    // The range the setup dialog would take, refused with the dialog's own message.
    const QStringList range = parser.value(channels).split('-');
    if (range.size() != 2)
        return fail("--channels takes first-last");
    const ChannelRangeCheck checked = CheckChannelRange(range[0], range[1]);
    if (!checked.refusal.isEmpty())
        return fail("--channels: " + QString(checked.refusal).replace('\r', ' '));
    bool okLimit = false;
    const int k = parser.value(limit).toInt(&okLimit);
    if (!okLimit || k < 1 || k > 15)
        return fail("--limit takes 1 to 15");
    const QStringList lives { "n50", "n63" }, fractions { "unadjusted", "mean", "median" },
        levels { "90", "95" };
    if (!lives.contains(parser.value(life)) || !fractions.contains(parser.value(fraction))
        || !levels.contains(parser.value(confidence)))
        return fail("unknown --life, --fraction or --confidence (see --help)");
    giOptions = { int16_t(lives.indexOf(parser.value(life))),
                  int16_t(fractions.indexOf(parser.value(fraction))),
                  int16_t(levels.indexOf(parser.value(confidence))) };
    ui.ignoreFirstCycle = parser.value(firstCycle) == "ignore";
    gbDebugMode = parser.isSet(debug);
    giMinFailures = 5;

    const QString dataFile = QFileInfo(parser.positionalArguments()[0]).absoluteFilePath();
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(dataFile, parser.value(id).trimmed(), parser.isSet(selection),
                      parser.value(selection), !parser.isSet(selection), checked.first,
                      checked.last, int16_t(k), parser.value(cycles) != "tm", !parser.isSet(ipc),
                      failed);
    if (failed)
        return 1;
    int16_t result = 0;
    ProcessData(result);
    if (result == 0)
        AnalyzeData(true);
    if (parser.isSet(save)) {
        int16_t saveFailed = 0;
        SaveRawData(parser.value(save), saveFailed);
        if (saveFailed)
            return 1;
    }
    err() << "status: " << ui.status << Qt::endl;
    return ui.status == QLatin1String("Analysis complete.") ? 0 : 1;
}
