#include "signature/Signature.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace platform::signature {

namespace {

bool ready()
{
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

crypto_hash_sha256_state *state(unsigned char *bytes)
{
    return reinterpret_cast<crypto_hash_sha256_state *>(bytes);
}

} // namespace

static_assert(sizeof(crypto_hash_sha256_state) <= 512);
static_assert(crypto_sign_PUBLICKEYBYTES == kPublicKeyBytes);
static_assert(crypto_sign_BYTES == kSignatureBytes);

bool verify(QByteArrayView message, QByteArrayView signature, QByteArrayView publicKey)
{
    if (!ready() || signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.data()),
               reinterpret_cast<const unsigned char *>(message.data()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char *>(publicKey.data()))
        == 0;
}

Sha256::Sha256()
{
    ready();
    crypto_hash_sha256_init(state(m_state));
}

void Sha256::addData(QByteArrayView bytes)
{
    crypto_hash_sha256_update(state(m_state),
        reinterpret_cast<const unsigned char *>(bytes.data()),
        static_cast<unsigned long long>(bytes.size()));
}

QString Sha256::hexDigest()
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(state(m_state), digest);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

bool fileSha256(const QString &path, QString &hexDigest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Sha256 sha;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        sha.addData(chunk);
    }
    hexDigest = sha.hexDigest();
    return file.error() == QFileDevice::NoError;
}

QByteArray decodeBase64Text(const QByteArray &text, int bytes)
{
    QByteArray compact;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('#'))
            continue;
        for (char c : trimmed)
            if (c != ' ' && c != '\t')
                compact += c;
    }
    const auto decoded
        = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != bytes)
        return QByteArray();
    return decoded.decoded;
}

} // namespace platform::signature
