#include "modZIPUtils.h"

#include "Services.h"
#include "vb.h"

#include <algorithm>
#include <cstring>

namespace modZIPUtils {

QString msUnzipMessages;
QString msUnzipListing;
int32_t miListedFiles = 0;
bool mbNoPassword = false;

int32_t VBUnzip(const QString &sZipFileName, const QString &sExtractDir, int32_t iExtractNewer,
    int32_t iSpaceToUnderScore, int32_t iPromptOverwrite, int32_t iMessageLevel,
    int32_t iWriteToStdOut, int32_t iTestZip, int32_t iExtractList, int32_t iExtractOnlyNewer,
    int32_t iDisplayComment, int32_t iHonorDirectories, int32_t iOverWriteFiles,
    int32_t iConvertCRtoCRLF, int32_t iVerbose, int32_t iCaseSensitive, int32_t iPrivilege)
{
    msUnzipMessages.clear();
    msUnzipListing.clear();
    miListedFiles = 0;
    mbNoPassword = false;

    platform::unzip::Options dcl;
    dcl.freshen = vb::CInt(iExtractNewer);
    dcl.spaceToUnderscore = vb::CInt(iSpaceToUnderScore);
    dcl.promptToOverwrite = vb::CInt(iPromptOverwrite);
    dcl.quiet = vb::CInt(iMessageLevel);
    dcl.toStdOut = vb::CInt(iWriteToStdOut);
    dcl.test = vb::CInt(iTestZip);
    dcl.list = vb::CInt(iExtractList);
    dcl.extractOnlyNewer = vb::CInt(iExtractOnlyNewer);
    dcl.displayComment = vb::CInt(iDisplayComment);
    dcl.honorDirectories = vb::CInt(iHonorDirectories);
    dcl.overwrite = vb::CInt(iOverWriteFiles);
    dcl.convertLineEnds = vb::CInt(iConvertCRtoCRLF);
    dcl.verbose = vb::CInt(iVerbose);
    dcl.caseInsensitive = vb::CInt(iCaseSensitive);
    dcl.privilege = vb::CInt(iPrivilege);
    dcl.zipFileName = sZipFileName;
    dcl.extractDir = sExtractDir;

    platform::unzip::Callbacks callbacks;
    callbacks.print = FnPtr(&UnzipPrint);
    callbacks.sound = nullptr;
    callbacks.replace = FnPtr(&UnzipReplace);
    callbacks.password = FnPtr(&UnzipPassword);
    callbacks.sendAppMsg = FnPtr(&UnzipList);
    callbacks.service = FnPtr(&UnzipService);

    platform::unzip::UzpVer version;
    std::memset(version.betalevel, ' ', sizeof version.betalevel);
    std::memset(version.date, ' ', sizeof version.date);
    std::memset(version.libraryVersion, ' ', sizeof version.libraryVersion);
    version.structlen = sizeof version;
    platform::unzip::UzpVersion2(version);

    return platform::unzip::Wiz_SingleEntryUnzip(0, nullptr, 0, nullptr, dcl, callbacks);
}

int UnzipPrint(const char *buffer, unsigned long size)
{
    const unsigned long length
        = static_cast<unsigned long>(std::find(buffer, buffer + size, '\0') - buffer);
    QString text = QString::fromUtf8(buffer, qsizetype(length));
    if (text.startsWith(QLatin1Char('\n')))
        text = QStringLiteral("\r\n");
    msUnzipMessages += text;
    return 0;
}

int UnzipReplace(const char *fileName)
{
    const QString name = QString::fromUtf8(fileName);
    switch (services::MsgBox(QStringLiteral("Overwrite ") + name + QStringLiteral("?"),
        services::MsgButtons::YesNoCancel, services::MsgIcon::Exclamation,
        QStringLiteral("VBUnZip32 - File Already Exists!"))) {
    case services::MsgResult::Yes:
        return platform::unzip::IDM_REPLACE_YES;
    case services::MsgResult::Cancel:
        return platform::unzip::IDM_REPLACE_NONE;
    default:
        return platform::unzip::IDM_REPLACE_NO;
    }
}

int UnzipPassword(char *buffer, int size, const char *, const char *)
{
    if (mbNoPassword)
        return 1;
    const QString answer = services::InputBox(QStringLiteral("Please Enter The Password!"),
        services::context().programName, QString());
    if (answer.isEmpty()) {
        mbNoPassword = true;
        return 1;
    }
    const QByteArray bytes = answer.toLatin1();
    const int n = std::min<int>(int(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
    return 0;
}

void UnzipList(const platform::unzip::ListEntry &entry)
{
    if (miListedFiles == 0) {
        QString header = QStringLiteral("Filename:").leftJustified(52);
        header += QStringLiteral("Size").leftJustified(9);
        header += QStringLiteral("Date").leftJustified(9);
        header += QStringLiteral("Time");
        msUnzipListing += header.leftJustified(80) + QStringLiteral("\r\n");
    }
    QString line = entry.name.leftJustified(51) + QLatin1Char(' ');
    line += QString::number(entry.size).leftJustified(8) + QLatin1Char(' ');
    line += QStringLiteral("%1/%2/%3")
                .arg(entry.month, 2, 10, QLatin1Char('0'))
                .arg(entry.day, 2, 10, QLatin1Char('0'))
                .arg(entry.year % 100, 2, 10, QLatin1Char('0'))
        + QLatin1Char(' ');
    line += QStringLiteral("%1:%2")
                .arg(entry.hour, 2, 10, QLatin1Char('0'))
                .arg(entry.minute, 2, 10, QLatin1Char('0'));
    msUnzipListing += line + QStringLiteral("\r\n");
    ++miListedFiles;
}

int UnzipService(const char *, unsigned long) { return 0; }

} // namespace modZIPUtils
