#pragma once

// The check that an unpacked update is the maker's: manifest.txt names the product, the version
// and the SHA-256 of every other file; manifest.sig is its Ed25519 signature, checked against
// the maker's public key (keys/update.pub in the program folder).
//
// manifest.txt, one item a line:
//   Product: Cyclomon
//   Version: 2.1.7
//   SHA256: <64 hexadecimal digits>  <file name>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace modUpdateArchive {

inline constexpr char kManifest[] = "manifest.txt";
inline constexpr char kSignature[] = "manifest.sig";
inline constexpr char kInstaller[] = "Setup.exe";

struct Manifest
{
    QString product;
    QString version;
    QMap<QString, QString> sha256; // file name to digest
};

// keys/update.pub of the program folder.
QString PublicKeyPath();
// The maker's key; false with the reason when it is missing or no key.
bool okLoadPublicKey(const QString &path, QByteArray &key, QString &reason);
// Reads the manifest's text; false with the reason when a line is not understood.
bool okParseManifest(const QByteArray &text, Manifest &manifest, QString &reason);

// Checks the files unpacked into a folder: the signature, the product, a version newer than
// the running one, every file listed with its digest and every listed file present, the
// installer among them. On success `files` holds the names to install (the manifest's own two
// files not among them) and `installer` the installer's name as unpacked.
// `installerDigest` then holds the installer's signed digest, for the check at its start.
bool okVerifyUnpacked(const QString &folder, const QByteArray &publicKey,
    const QString &currentVersion, QStringList &files, QString &installer,
    QString &installerDigest, QString &reason);

// Checks the installer right before it is started: a file, not a link, of this user that no one
// else may change, in a folder of this user that no one else may change, and still the signed
// content. False with the reason otherwise.
bool okCheckInstaller(const QString &path, const QString &signedDigest, QString &reason);

} // namespace modUpdateArchive
