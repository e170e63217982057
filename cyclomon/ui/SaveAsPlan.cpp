#include "SaveAsPlan.h"

#include <algorithm>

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

// True when the file is one of the test's own, its name matched without regard to case.
bool namedAfter(const QString &fileName, const QString &testName)
{
    return std::any_of(testFileEndings().begin(), testFileEndings().end(),
        [&](const QString &ending) {
            return fileName.compare(testName + ending, Qt::CaseInsensitive) == 0;
        });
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

QStringList LeftOver(const QStringList &targetFiles, const QString &newName,
    const QList<FileCopy> &copies)
{
    QStringList left;
    for (const QString &file : targetFiles) {
        const bool replaced = std::any_of(copies.begin(), copies.end(),
            [&](const FileCopy &copy) { return copy.to == file; });
        if (namedAfter(file, newName) && !replaced)
            left.append(file);
    }
    return left;
}

} // namespace saveasplan
