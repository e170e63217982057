#include "SaveAsPlan.h"

namespace saveasplan {

namespace {

// The endings after the test's base name of every file the engine and the viewers name after
// the test.
const QStringList &testFileEndings()
{
    static const QStringList endings { QStringLiteral(".dst"), QStringLiteral(".txt"),
        QStringLiteral(".log"), QStringLiteral(".sch"), QStringLiteral(".cyc"),
        QStringLiteral(".lmc"), QStringLiteral(".snp"), QStringLiteral(".th"),
        QStringLiteral(".ipc"), QStringLiteral("_IPC_Grid.xls"),
        QStringLiteral("_JEDEC_Grid.xls"), QStringLiteral("_IPC.xls"),
        QStringLiteral("_JEDEC.xls") };
    return endings;
}

} // namespace

QString TargetName(const QString &fileName, const QString &oldName, const QString &newName)
{
    for (const QString &ending : testFileEndings())
        if (fileName.compare(oldName + ending, Qt::CaseInsensitive) == 0)
            return newName + ending;
    return fileName;
}

QList<FileCopy> AllFiles(const QStringList &fileNames, const QString &oldName,
    const QString &newName)
{
    QList<FileCopy> copies;
    for (const QString &name : fileNames)
        copies.append({ name, TargetName(name, oldName, newName) });
    return copies;
}

} // namespace saveasplan
