#include "modUpdateArchive.h"

#include "modLiveUpdate.h"
#include "modMain.h"

#include "signature/Signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modUpdateArchive {

QString PublicKeyPath() { return modMain::gsAppPath + QStringLiteral("/keys/update.pub"); }

bool okLoadPublicKey(const QString &path, QByteArray &key, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("the maker's key %1 is missing, so no update can be checked").arg(path);
        return false;
    }
    key = platform::signature::decodeBase64Text(file.read(4096), platform::signature::kPublicKeyBytes);
    if (key.isEmpty()) {
        reason = QStringLiteral("the maker's key %1 holds no key, so no update can be checked").arg(path);
        return false;
    }
    return true;
}

bool okParseManifest(const QByteArray &text, Manifest &manifest, QString &reason)
{
    manifest = Manifest();
    static const QRegularExpression digestLine(
        QStringLiteral("^SHA256:\\s*([0-9A-Fa-f]{64})\\s+(.+)$"));
    int lineNumber = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString s = QString::fromUtf8(line).trimmed();
        if (s.isEmpty())
            continue;
        if (s.startsWith(QLatin1String("Product:"))) {
            manifest.product = s.mid(8).trimmed();
        } else if (s.startsWith(QLatin1String("Version:"))) {
            manifest.version = s.mid(8).trimmed();
        } else if (const auto m = digestLine.match(s); m.hasMatch()) {
            const QString name = m.captured(2).trimmed();
            if (manifest.sha256.contains(name)) {
                reason = QStringLiteral("its manifest lists %1 twice").arg(name);
                return false;
            }
            manifest.sha256.insert(name, m.captured(1).toLower());
        } else {
            reason = QStringLiteral("line %1 of its manifest is not understood").arg(lineNumber);
            return false;
        }
    }
    if (manifest.product.isEmpty() || manifest.version.isEmpty()) {
        reason = QStringLiteral("its manifest names no product or no version");
        return false;
    }
    return true;
}

bool okVerifyUnpacked(const QString &folder, const QByteArray &publicKey,
    const QString &currentVersion, QStringList &files, QString &installer,
    QString &installerDigest, QString &reason)
{
    files.clear();
    installer.clear();
    installerDigest.clear();
    const QDir dir(folder);
    QFile manifestFile(dir.filePath(QString::fromLatin1(kManifest)));
    QFile signatureFile(dir.filePath(QString::fromLatin1(kSignature)));
    if (!manifestFile.open(QIODevice::ReadOnly) || !signatureFile.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("the archive is not signed (it holds no manifest.txt and manifest.sig)");
        return false;
    }
    const QByteArray manifestText = manifestFile.read(1 << 20);
    const QByteArray signature = platform::signature::decodeBase64Text(
        signatureFile.read(4096), platform::signature::kSignatureBytes);
    if (signature.isEmpty() || !platform::signature::verify(manifestText, signature, publicKey)) {
        reason = QStringLiteral("its signature does not match the maker's key");
        return false;
    }
    Manifest manifest;
    if (!okParseManifest(manifestText, manifest, reason))
        return false;
    if (manifest.product != QLatin1String("Cyclomon")) {
        reason = QStringLiteral("it is an update of %1, not of Cyclomon").arg(manifest.product);
        return false;
    }
    if (modLiveUpdate::VersionValue(manifest.version) <= modLiveUpdate::VersionValue(currentVersion)) {
        reason = QStringLiteral("it holds version %1, which is not newer than the running version %2")
                     .arg(manifest.version, currentVersion);
        return false;
    }

    const QStringList present = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : present) {
        if (name == QLatin1String(kManifest) || name == QLatin1String(kSignature))
            continue;
        if (!manifest.sha256.contains(name)) {
            reason = QStringLiteral("the file %1 is not listed in its signed manifest").arg(name);
            return false;
        }
    }
    for (auto it = manifest.sha256.cbegin(); it != manifest.sha256.cend(); ++it) {
        const QFileInfo info(dir.filePath(it.key()));
        QString digest;
        if (!info.isFile() || info.isSymLink()) {
            reason = QStringLiteral("the signed file %1 is missing from it").arg(it.key());
            return false;
        }
        if (!platform::signature::fileSha256(info.filePath(), digest) || digest != it.value()) {
            reason = QStringLiteral("the file %1 does not match its signed digest").arg(it.key());
            return false;
        }
        files << it.key();
        if (it.key().compare(QLatin1String(kInstaller), Qt::CaseInsensitive) == 0) {
            installer = it.key();
            installerDigest = it.value();
        }
    }
    if (installer.isEmpty()) {
        reason = QStringLiteral("it holds no installer (%1)").arg(QLatin1String(kInstaller));
        return false;
    }
    return true;
}

namespace {

// True when only this user (or the system) may change what the entry holds.
bool ownedByUserAlone(const struct stat &st)
{
    return (st.st_uid == geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

bool okCheckInstaller(const QString &path, const QString &signedDigest, QString &reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat st {};
    if (lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = QStringLiteral("the update folder %1 is missing").arg(folder);
        return false;
    }
    if (!ownedByUserAlone(st)) {
        reason = QStringLiteral("the update folder %1 may be changed by other users").arg(folder);
        return false;
    }
    // The file read is the file that is opened: a link put in its place is not followed, and a
    // FIFO put there does not block the check.
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        reason = error == ELOOP ? QStringLiteral("%1 is a link").arg(path)
                                : QStringLiteral("%1 cannot be read: %2")
                                      .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = QStringLiteral("%1 is not a file").arg(path);
        return false;
    }
    if (!ownedByUserAlone(st)) {
        reason = QStringLiteral("%1 may be changed by other users").arg(path);
        return false;
    }
    platform::signature::Sha256 sha;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            reason = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
            return false;
        }
        sha.addData(chunk);
    }
    if (sha.hexDigest() != signedDigest) {
        reason = QStringLiteral("%1 no longer matches its signed digest").arg(path);
        return false;
    }
    return true;
}

} // namespace modUpdateArchive
