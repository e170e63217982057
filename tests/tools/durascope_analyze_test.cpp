// The Weibull analysis tool takes every channel range that Durascope's setup dialog takes, and
// refuses the others with the dialog's own message.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

ToolRun analyze(const QString &channels)
{
    QProcess p;
    p.start(QStringLiteral(CYCLOMON_BIN_DIR "/durascope-analyze"),
            { QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/../durascope/fixtures/board10.txt"),
              QStringLiteral("--channels"), channels });
    EXPECT_TRUE(p.waitForFinished(30000));
    return { p.exitCode(), QString::fromUtf8(p.readAllStandardError()) };
}

} // namespace

TEST(DurascopeAnalyze, TakesTheRangesTheSetupDialogTakes)
{
    for (const char *taken : { "0-31", "1-32", "0-4", "10-14", "1E1-20", " 3 - 7 ", "1000-1024" }) {
        SCOPED_TRACE(taken);
        const ToolRun run = analyze(QString::fromLatin1(taken));
        EXPECT_FALSE(run.errors.contains(QStringLiteral("--channels"))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("status: "))) << run.errors.toStdString();
    }
    const std::pair<const char *, const char *> refused[] = {
        { "0-3", "5 or more channels are required." },
        { "20-20", "The first channel number may not be greater than or equal to the last channel." },
        { "1.5-10", "The entry for first channel is invalid." },
        { "1-1025", "The entry for last channel must be between 0 and 1024." },
        { "1E400-10", "The entry for first channel is invalid." },
        { "1-", "The entry for last channel is invalid." },
        { "32", "--channels takes first-last" },
    };
    for (const auto &[range, message] : refused) {
        SCOPED_TRACE(range);
        const ToolRun run = analyze(QString::fromLatin1(range));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(message))) << run.errors.toStdString();
    }
}
