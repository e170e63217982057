#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace modFileAssoc {

// One registered file type. Each command is the program and its arguments, "%1" standing for
// the document; it is never joined into a shell line.
struct tFileType
{
    QStringList Verbs;
    QList<QStringList> Commands;
    QString Extension;
    QString ProgID;
    QString Description;
    QString ContentType;
    QString IconPath;
    int16_t IconIndex = 0;
};

// Registers ".dst" setup files to open in Cyclomon.
void CreateFileAssociations();
// Writes the desktop's entries for a file type.
void CreateExtension(const tFileType &fileType);

} // namespace modFileAssoc
