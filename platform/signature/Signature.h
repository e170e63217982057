#pragma once

// Signatures of update archives: Ed25519 over libsodium, and SHA-256 digests of their files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform::signature {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// True when the signature (64 bytes) of the message checks out against the public key
// (32 bytes).
bool verify(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey);

// A SHA-256 digest built from pieces, as 64 lower-case hexadecimal digits.
class Sha256
{
public:
    Sha256();
    void addData(QByteArrayView bytes);
    QString hexDigest();

private:
    alignas(64) unsigned char m_state[512];
};

// The digest of a file's content; false when the file cannot be read.
bool fileSha256(const QString &path, QString &hexDigest);

// Reads a key or signature kept as base64 text: blanks and line ends are ignored, lines that
// begin with "#" are comments. Empty when the text is not base64 of exactly that many bytes.
QByteArray decodeBase64Text(const QByteArray &text, int bytes);

} // namespace platform::signature
