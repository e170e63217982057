#include "TestArchives.h"

#include <QCryptographicHash>
#include <QFile>

#include <sodium.h>
#include <sys/stat.h>
#include <zip.h>

TestKey::TestKey()
{
    if (sodium_init() < 0)
        return;
    m_public.resize(crypto_sign_PUBLICKEYBYTES);
    m_secret.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_public.data()),
        reinterpret_cast<unsigned char *>(m_secret.data()));
}

QByteArray TestKey::sign(const QByteArray &message) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(message.constData()),
        static_cast<unsigned long long>(message.size()),
        reinterpret_cast<const unsigned char *>(m_secret.constData()));
    return signature;
}

QByteArray TestKey::publicKeyFile() const
{
    return "# a test key\n" + m_public.toBase64() + "\n";
}

QByteArray ManifestFor(const QString &version, const QList<ZipMember> &files, const QString &product)
{
    QByteArray text = "Product: " + product.toUtf8() + "\r\nVersion: " + version.toUtf8() + "\r\n";
    for (const ZipMember &m : files) {
        if (m.kind != ZipMember::Kind::File)
            continue;
        const QString flat = m.name.section(QLatin1Char('/'), -1);
        text += "SHA256: " + QCryptographicHash::hash(m.content, QCryptographicHash::Sha256).toHex()
            + "  " + flat.toUtf8() + "\r\n";
    }
    return text;
}

QList<ZipMember> SignedUpdate(const TestKey &key, const QString &version, QList<ZipMember> files)
{
    const QByteArray manifest = ManifestFor(version, files);
    files << ZipMember { "manifest.txt", manifest, ZipMember::Kind::File, QString() };
    files << ZipMember { "manifest.sig", key.sign(manifest).toBase64() + "\n", ZipMember::Kind::File, QString() };
    return files;
}

bool WriteZip(const QString &path, const QList<ZipMember> &members)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    QList<QByteArray> keep; // libzip reads the buffers at zip_close
    for (const ZipMember &m : members) {
        const QByteArray name = m.name.toUtf8();
        if (m.kind == ZipMember::Kind::Folder) {
            if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return zip_discard(archive), false;
            continue;
        }
        keep << m.content;
        zip_source_t *source = zip_source_buffer(archive, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index
            = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        if (m.kind == ZipMember::Kind::Link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                zip_uint32_t(S_IFLNK | 0777) << 16);
        if (!m.password.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256,
                   m.password.toUtf8().constData())
                < 0)
            return zip_discard(archive), false;
    }
    return zip_close(archive) == 0;
}
