#pragma once

// What Save As copies: the files of the old test folder and the names they get in the new one.

#include <QList>
#include <QString>
#include <QStringList>

namespace saveasplan {

struct FileCopy
{
    QString from; // file name in the old test folder
    QString to;   // file name in the new test folder
};

// The name a file of the old test gets in the new one. The test's own files (the setup file,
// the data files, the criterion grids and the viewer exports) are named after the test and get
// the new name, matched without regard to case; every other file, the input files among them
// (wiremaps, the offset list, the mate/unmate file), keeps its name.
QString TargetName(const QString &fileName, const QString &oldName, const QString &newName);

// The copies of "Copy all files": every ordinary file of the old folder, in the order given.
QList<FileCopy> AllFiles(const QStringList &fileNames, const QString &oldName,
    const QString &newName);

// The files of the target folder that belong to the test of that name and that the copies do
// not replace: what an overwritten test would otherwise leave behind for the new one to read.
QStringList LeftOver(const QStringList &targetFiles, const QString &newName,
    const QList<FileCopy> &copies);

} // namespace saveasplan
