#pragma once

// Update archives made in the test with libzip, signed with a key pair of the test's own.

#include <QByteArray>
#include <QList>
#include <QString>

struct ZipMember
{
    enum class Kind { File, Folder, Link };
    ZipMember(QString n, QByteArray c, Kind k = Kind::File, QString p = QString())
        : name(std::move(n)), content(std::move(c)), kind(k), password(std::move(p))
    {
    }
    QString name;
    QByteArray content; // a link's target for a link
    Kind kind = Kind::File;
    QString password; // encrypts the member (AES) when not empty
};

// An Ed25519 key pair made for one test.
class TestKey
{
public:
    TestKey();
    QByteArray sign(const QByteArray &message) const;
    // The public key as update.pub holds it.
    QByteArray publicKeyFile() const;

private:
    QByteArray m_public;
    QByteArray m_secret;
};

// The manifest of the files for a version.
QByteArray ManifestFor(const QString &version, const QList<ZipMember> &files,
    const QString &product = QStringLiteral("Cyclomon"));
// The files with manifest.txt and manifest.sig, signed with the key.
QList<ZipMember> SignedUpdate(const TestKey &key, const QString &version, QList<ZipMember> files);
// Writes the archive; false when libzip refused.
bool WriteZip(const QString &path, const QList<ZipMember> &members);
