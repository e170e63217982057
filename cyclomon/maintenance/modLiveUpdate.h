#pragma once

// The live update's rules, without windows: the version page, version values, the archive's
// name, the update server's addresses and the update folder's files.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

namespace modLiveUpdate {

// The server's fixed paths.
inline constexpr char kVersionPagePath[] = "/wp-content/versions/Cyclomon_Version.htm";
inline constexpr char kArchiveFolderPath[] = "/wp-content/downloads/";
// A stored version page is read only below this size.
constexpr qint64 kMaxVersionPageBytes = 300;

// What each of the update's transfers may take, so that a server that drips its bytes or sends
// without end can neither hold the start-up checks nor fill the disk; tests lower them.
struct Limits
{
    qint64 versionPageBytes = 64 * 1024;
    int versionPageMs = 60 * 1000;
    qint64 archiveBytes = qint64(256) * 1024 * 1024;
    int archiveMs = 60 * 60 * 1000;
};
Limits &limits();

// The running program's version: major, minor and revision joined by ".".
QString CurrentVersionText();
// 100 x c1 + 10 x c3 + c5 of the text's first, third and fifth characters; a character that is
// not a digit, or is missing, counts 0.
int32_t VersionValue(const QString &version);
// Reads the page field by field up to the first field that holds "Ver. " (any case). Every
// field read replaces the version; at the marker it becomes the five characters after it. A
// page without fields leaves the version as it was.
void ReadVersionPage(const QByteArray &page, QString &updateVersion);
// "cyu" and characters 1, 3 and 5 of the version, ".zip"; "" when one of them is not a digit,
// so that no text of the page can reach a file name or an address.
QString ArchiveName(const QString &updateVersion);

// The server's address from the "Update Server" setting: https, a host, an optional port and
// nothing else. False with the reason otherwise.
bool okServerUrl(const QString &server, QUrl &base, QString &reason);

// <data root>LiveUpdate/
QString UpdateFolder();
// True when the name ends in one of the endings, compared without regard to case.
bool HasEnding(const QString &name, const QStringList &endings);
// The first file of the update folder whose name matches "CYU*.zip" (any case), in name order;
// "" when there is none.
QString FirstUpdateArchive();
// Creates the update folder, or deletes its ".htm", ".zip" and ".exe" files (and what an
// installation cut short left unpacked).
void PrepareUpdateFolder();
// Deletes the update folder's ".htm" and ".zip" files.
void DeleteDownloadedFiles();

} // namespace modLiveUpdate
