// The foundation's platform routines: the ".dst" association, registry keys, the shell, the
// folder browser and the priority.
#include "TempDir.h"
#include "modBrowseForFolder.h"
#include "modFileAssoc.h"
#include "modPriority.h"
#include "modRegistry.h"
#include "modUtils.h"
#include "testing/Recorders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", dir.path("xdg").toUtf8());
        // The machine's own folders may hold an installed suite.
        qputenv("XDG_DATA_DIRS", dir.path("system").toUtf8());
        qputenv("CYCLOMON_APP_DIR", "/opt/Cyclomon Suite/bin");
    }
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_DIRS", oldDataDirs);
        qunsetenv("CYCLOMON_APP_DIR");
    }
    QString read(const QString &name) { return QString::fromUtf8(dir.read("xdg/" + name)); }

    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::ProcessRecorder processes;
};

TEST_F(DesktopTest, DstAssociationIsWrittenUnderXdgDataHome)
{
    using modRegistry::HKEY_CLASSES_ROOT;
    EXPECT_FALSE(modRegistry::KeyExists(HKEY_CLASSES_ROOT, ".dst"));
    EXPECT_FALSE(modRegistry::KeyExists(HKEY_CLASSES_ROOT, "Cyclomon Setup File"));

    modFileAssoc::CreateFileAssociations();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();

    const QString mime = read("mime/packages/cyclomon-setup-file.xml");
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-cyclomon-setup-file\">"));
    EXPECT_TRUE(mime.contains("<comment>Cyclomon Setup File</comment>"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.dst\"/>"));

    const QStringList entry = read("applications/cyclomon-setup-file.desktop").split('\n');
    EXPECT_EQ(entry.value(0), QString("[Desktop Entry]"));
    // The program's path with its blank is one quoted word; the document is one argument.
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Cyclomon Suite/bin/cyclomon\" %f"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-cyclomon-setup-file;"));
    EXPECT_TRUE(entry.contains("Type=Application"));
    EXPECT_FALSE(read("applications/cyclomon-setup-file.desktop").contains("Icon="));

    EXPECT_TRUE(read("applications/mimeapps.list")
                    .split('\n')
                    .contains("application/x-cyclomon-setup-file=cyclomon-setup-file.desktop"));
    EXPECT_TRUE(modRegistry::KeyExists(HKEY_CLASSES_ROOT, ".dst"));
    EXPECT_TRUE(modRegistry::KeyExists(HKEY_CLASSES_ROOT, "Cyclomon Setup File"));
    EXPECT_FALSE(modRegistry::KeyExists(HKEY_CLASSES_ROOT, ".txt"));

    ASSERT_EQ(processes.starts().size(), 2);
    EXPECT_EQ(processes.starts()[0].program, QString("update-mime-database"));
    EXPECT_EQ(processes.starts()[0].arguments, QStringList(dir.path("xdg/mime")));
}

TEST_F(DesktopTest, RegisteringAgainKeepsOtherDefaultsAndReplacesOurs)
{
    QDir().mkpath(dir.path("xdg/applications"));
    dir.write("xdg/applications/mimeapps.list",
        "[Default Applications]\ntext/plain=editor.desktop\n"
        "application/x-cyclomon-setup-file=old.desktop\n\n[Added Associations]\n"
        "image/png=viewer.desktop;\n");
    modFileAssoc::CreateFileAssociations();
    modFileAssoc::CreateFileAssociations();
    EXPECT_EQ(read("applications/mimeapps.list"),
        QString("[Default Applications]\ntext/plain=editor.desktop\n"
                "application/x-cyclomon-setup-file=cyclomon-setup-file.desktop\n\n"
                "[Added Associations]\nimage/png=viewer.desktop;\n"));
}

TEST_F(DesktopTest, EachStartRewritesAndRefreshesOnlyWhatNoLongerHoldsTheType)
{
    modFileAssoc::CreateFileAssociations();
    ASSERT_EQ(processes.starts().size(), 2);
    const QString entry = dir.path("xdg/applications/cyclomon-setup-file.desktop");
    const QByteArray text = dir.read("xdg/applications/cyclomon-setup-file.desktop");

    // Nothing to write: no file is replaced and the desktop's caches are not rebuilt.
    const QDateTime written = QFileInfo(entry).lastModified();
    {
        QFile aged(entry);
        ASSERT_TRUE(aged.open(QIODevice::Append));
        ASSERT_TRUE(aged.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
    }
    modFileAssoc::CreateFileAssociations();
    EXPECT_EQ(processes.starts().size(), 2);
    EXPECT_EQ(QFileInfo(entry).lastModified(), written.addSecs(-60));

    // An entry that someone changed, or one that is gone, is written again and refreshed.
    for (const QByteArray &changed : { QByteArray("[Desktop Entry]\nExec=other %f\n"), QByteArray() }) {
        const qsizetype started = processes.starts().size();
        if (changed.isEmpty())
            QFile::remove(entry);
        else
            dir.write("xdg/applications/cyclomon-setup-file.desktop", changed);
        modFileAssoc::CreateFileAssociations();
        EXPECT_EQ(dir.read("xdg/applications/cyclomon-setup-file.desktop"), text);
        EXPECT_EQ(processes.starts().size(), started + 2);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DesktopTest, AnInstalledTypeAndEntryLeaveTheUserFolderAlone)
{
    const QByteArray type = "<mime-type type=\"application/x-cyclomon-setup-file\">";
    const QByteArray entry
        = "[Desktop Entry]\nExec=cyclomon %f\nMimeType=application/x-cyclomon-setup-file;\n";
    struct Case
    {
        const char *dataDirs;
        QByteArray xml;
        QByteArray desktop;
        bool userOwn;
    };
    const Case cases[] = {
        { "other:system", type, entry, false },
        { "system/", type, entry, false },
        { "system", type, "[Desktop Entry]\nMimeType=text/plain;\n", true },
        { "system", "<mime-type type=\"text/plain\">", entry, true },
        { "system", QByteArray(), entry, true },
    };
    for (const Case &c : cases) {
        QDir(dir.path("xdg")).removeRecursively();
        QDir(dir.path("system")).removeRecursively();
        QDir().mkpath(dir.path("system/mime/packages"));
        QDir().mkpath(dir.path("system/applications"));
        if (!c.xml.isEmpty())
            dir.write("system/mime/packages/cyclomon.xml", c.xml);
        dir.write("system/applications/cyclomon.desktop", c.desktop);
        QStringList dataDirs;
        for (const QString &d : QString(c.dataDirs).split(':'))
            dataDirs << dir.path(d);
        qputenv("XDG_DATA_DIRS", dataDirs.join(':').toUtf8());
        const qsizetype started = processes.starts().size();
        modFileAssoc::CreateFileAssociations();
        EXPECT_EQ(
            QFile::exists(dir.path("xdg/applications/cyclomon-setup-file.desktop")), c.userOwn)
            << c.desktop.constData() << c.xml.constData();
        EXPECT_EQ(QFile::exists(dir.path("xdg/mime/packages/cyclomon-setup-file.xml")), c.userOwn);
        EXPECT_EQ(processes.starts().size() > started, c.userOwn);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DesktopTest, ExecLinesQuoteWhatTheDesktopWouldReadAsSpecial)
{
    using platform::registry::desktopExec;
    EXPECT_EQ(desktopExec({ "/usr/bin/cyclomon", "%1" }), QString("/usr/bin/cyclomon %f"));
    EXPECT_EQ(desktopExec({ "/opt/a$b/x\"y", "%1" }), QString("\"/opt/a\\\\$b/x\\\\\"y\" %f"));
    EXPECT_EQ(desktopExec({ "/opt/100%/run", "%1" }), QString("/usr/bin/env /opt/100%%/run %f"));
}

TEST_F(DesktopTest, FailingWriteIsReported)
{
    dir.write("xdg", "a file where the folder should be");
    modFileAssoc::CreateFileAssociations();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(
        messages.texts()[0].startsWith("Error in modFileAssoc.CreateExtension - Error #75"));
}

TEST_F(DesktopTest, PdfReaderIsWhatXdgMimeNames)
{
    // A stand-in xdg-mime on the PATH answers the query.
    QDir().mkpath(dir.path("fakebin"));
    const QString script = dir.path("fakebin/xdg-mime");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dir.path("fakebin").toUtf8() + ":" + oldPath);
    for (const auto &[answer, present] : { std::pair { "#!/bin/sh\necho okular.desktop\n", true },
             std::pair { "#!/bin/sh\necho\n", false },
             std::pair { "#!/bin/sh\nexit 4\n", false } }) {
        dir.write("fakebin/xdg-mime", answer);
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(modRegistry::KeyExists(
                      modRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Acrobat Reader"),
            present)
            << answer;
        EXPECT_EQ(modRegistry::KeyExists(
                      modRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Adobe\\Adobe Acrobat"),
            present);
    }
    EXPECT_FALSE(modRegistry::KeyExists(modRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Other"));
    qputenv("PATH", oldPath);
}

TEST_F(DesktopTest, ShellExecPassesTheFileAsOneArgument)
{
    const QString file = "/data/Test Data/run 1.txt; rm -rf ~";
    modUtils::ShellExec(nullptr, file);
    EXPECT_EQ(processes.documents(), QStringList(file));
    EXPECT_TRUE(processes.starts().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());

    processes.setSucceed(false);
    modUtils::ShellExec(nullptr, "/data/missing.pdf");
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, QString("Could not open the file /data/missing.pdf"));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::None);
}

TEST_F(DesktopTest, FolderBrowserAndPriority)
{
    testing_support::DialogRecorder dialogs;
    dialogs.chooseFolder("/data/Remote Store");
    EXPECT_EQ(modBrowseForFolder::BrowseForFolder("Select a folder", "/data"),
        QString("/data/Remote Store"));
    EXPECT_EQ(modBrowseForFolder::BrowseForFolder("Select a folder", "/missing"), QString());
    ASSERT_EQ(dialogs.browses().size(), 2);
    EXPECT_EQ(dialogs.browses()[1], QStringList({ "Select a folder", "/missing" }));

    // Whether or not this user may raise the priority, nothing is reported.
    modPriority::SetPriority();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DesktopTest, OpenFileDialogProposesAndCancels)
{
    testing_support::DialogRecorder dialogs;
    QString result = "stale", filter;
    modUtils::OpenFileDialog(false, result, filter, dir.path("Test Data/Debug.TXT"));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(filter, QString("All files (*.*)|*.*"));
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const auto &req = dialogs.fileRequests()[0];
    EXPECT_FALSE(req.open);
    EXPECT_EQ(req.initialFolder, dir.path("Test Data"));
    EXPECT_EQ(req.fileName, QString("Debug.TXT"));
    EXPECT_TRUE(req.overwritePrompt);

    dialogs.choosePath(dir.path("out.txt"));
    modUtils::OpenFileDialog(true, result, filter);
    EXPECT_EQ(result, dir.path("out.txt"));
    EXPECT_TRUE(dialogs.fileRequests()[1].fileMustExist);
}

TEST(Sounds, TheProgramsWaveFilesShipBesideThem)
{
    for (const char *name : { "TurnOn.wav", "Floop.wav", "Attention.wav" }) {
        QFile f(QStringLiteral(CYCLOMON_BIN_DIR "/Sounds/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = f.read(12);
        EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") << name;
    }
}

} // namespace
