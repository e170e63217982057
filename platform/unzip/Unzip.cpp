#include "unzip/Unzip.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <cstring>
#include <fnmatch.h>
#include <sys/stat.h>
#include <zip.h>

namespace platform::unzip {

namespace {

constexpr zip_uint8_t kOpsysUnix = 3;

// The reporter of one unpacking: texts go to the print callback.
struct Printer
{
    const Callbacks &callbacks;
    void operator()(const QString &text) const
    {
        if (!callbacks.print)
            return;
        const QByteArray bytes = text.toUtf8();
        callbacks.print(bytes.constData(), static_cast<unsigned long>(bytes.size()));
    }
};

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

struct Member
{
    zip_uint64_t index = 0;
    QString name;
    bool isFolder = false;
    bool encrypted = false;
    zip_uint64_t size = 0;
    zip_uint64_t compressedSize = 0;
    uint32_t crc = 0;
    int32_t method = 0;
    time_t mtime = 0;
};

bool matchesAny(const QString &name, int count, const char *const *patterns, bool caseInsensitive)
{
    const QByteArray n = name.toUtf8();
    for (int i = 0; i < count; ++i)
        if (patterns && patterns[i]
            && fnmatch(patterns[i], n.constData(), caseInsensitive ? FNM_CASEFOLD : 0) == 0)
            return true;
    return false;
}

QString methodName(int32_t method)
{
    switch (method) {
    case ZIP_CM_STORE:
        return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE:
        return QStringLiteral("Defl:N");
    default:
        return QStringLiteral("Unk:%1").arg(method);
    }
}

// Reads the archive's table of members and refuses what may not be unpacked. Empty reasons
// mean the whole archive may be unpacked.
QStringList scanMembers(zip_t *archive, QList<Member> &members)
{
    QStringList refusals;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > limits().maxMembers) {
        refusals << QStringLiteral("the archive holds %1 members, more than the %2 allowed")
                        .arg(count)
                        .arg(limits().maxMembers);
        return refusals;
    }
    int64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            refusals << QStringLiteral("member %1 cannot be read").arg(i + 1);
            continue;
        }
        Member m;
        m.index = zip_uint64_t(i);
        m.name = QString::fromUtf8(st.name);
        m.isFolder = m.name.endsWith(QLatin1Char('/'));
        m.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        m.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        m.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        m.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        m.method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
        m.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        const QString nameReason = unsafeNameReason(m.name);
        if (!nameReason.isEmpty()) {
            refusals << QStringLiteral("\"%1\" %2").arg(m.name, nameReason);
            continue;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, m.index, 0, &opsys, &attributes) == 0
            && opsys == kOpsysUnix) {
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (S_ISLNK(type)) {
                refusals << QStringLiteral("\"%1\" is a link").arg(m.name);
                continue;
            }
            if (type != 0 && !S_ISREG(type) && !S_ISDIR(type)) {
                refusals << QStringLiteral("\"%1\" is not a plain file").arg(m.name);
                continue;
            }
        }
        declared += int64_t(m.size);
        members << m;
    }
    if (declared > limits().maxUnpackedBytes)
        refusals << QStringLiteral("the archive unpacks to %1 bytes, more than the %2 allowed")
                        .arg(declared)
                        .arg(limits().maxUnpackedBytes);
    return refusals;
}

// Opens a member, asking for its password as often as the callback gives one.
zip_file_t *openMember(zip_t *archive, const Member &m, const Callbacks &callbacks,
    QByteArray &lastPassword, const Printer &print, int32_t &result)
{
    if (!m.encrypted) {
        zip_file_t *file = zip_fopen_index(archive, m.index, 0);
        if (!file) {
            print(QStringLiteral("error: \"%1\" cannot be unpacked: %2\n")
                      .arg(m.name, QString::fromUtf8(zip_strerror(archive))));
            result = std::max(result, PK_ERR);
        }
        return file;
    }
    // The password that opened the last member is tried first.
    if (!lastPassword.isEmpty()) {
        if (zip_file_t *file
            = zip_fopen_index_encrypted(archive, m.index, 0, lastPassword.constData()))
            return file;
    }
    const QByteArray name = m.name.toUtf8();
    while (callbacks.password) {
        char buffer[256] = {};
        if (callbacks.password(buffer, int(sizeof buffer), "Enter password: ", name.constData())
            != 0)
            break;
        buffer[sizeof buffer - 1] = '\0';
        zip_file_t *file = zip_fopen_index_encrypted(archive, m.index, 0, buffer);
        if (file) {
            lastPassword = QByteArray(buffer);
            return file;
        }
        const int code = zip_error_code_zip(zip_get_error(archive));
        zip_error_clear(archive);
        if (code == ZIP_ER_WRONGPASSWD) {
            print(QStringLiteral("\"%1\": incorrect password\n").arg(m.name));
            continue;
        }
        if (code == ZIP_ER_ENCRNOTSUPP) {
            print(QStringLiteral("\"%1\": its encryption is not supported\n").arg(m.name));
            result = std::max(result, IZ_UNSUP);
            return nullptr;
        }
        print(QStringLiteral("error: \"%1\" cannot be unpacked: %2\n")
                  .arg(m.name, zipErrorText(code)));
        result = std::max(result, PK_ERR);
        return nullptr;
    }
    print(QStringLiteral("skipping: \"%1\", no password was given\n").arg(m.name));
    result = std::max(result, IZ_BADPWD);
    return nullptr;
}

// The name a member gets in the target folder.
QString outputName(const Member &m, const Options &options)
{
    QString name = m.name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!options.honorDirectories)
        name = name.section(QLatin1Char('/'), -1);
    if (options.spaceToUnderscore)
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

} // namespace

Limits &limits()
{
    static Limits l;
    return l;
}

QString unsafeNameReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("has no name");
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()))
        return QStringLiteral("has an absolute name");
    QString slashes = name;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &part : slashes.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("would be unpacked outside the target folder");
    return QString();
}

void UzpVersion2(UzpVer &version)
{
    version.structlen = sizeof(UzpVer);
    version.flag = 0;
    std::memset(version.betalevel, 0, sizeof version.betalevel);
    std::memset(version.date, 0, sizeof version.date);
    std::memset(version.libraryVersion, 0, sizeof version.libraryVersion);
    std::strncpy(version.libraryVersion, zip_libzip_version(), sizeof version.libraryVersion - 1);
    int major = 0, minor = 0, patch = 0;
    std::sscanf(zip_libzip_version(), "%d.%d.%d", &major, &minor, &patch);
    version.unzip[0] = uint8_t(major);
    version.unzip[1] = uint8_t(minor);
    version.unzip[2] = uint8_t(patch);
    version.unzip[3] = 0;
    version.api[0] = 1;
    version.api[1] = version.api[2] = version.api[3] = 0;
    std::memset(version.reserved, 0, sizeof version.reserved);
}

int32_t Wiz_SingleEntryUnzip(int includeCount, const char *const *include, int excludeCount,
    const char *const *exclude, const Options &options, const Callbacks &callbacks)
{
    const Printer print { callbacks };
    if (options.zipFileName.isEmpty()) {
        print(QStringLiteral("error: no archive was named\n"));
        return PK_PARAM;
    }
    int openError = 0;
    zip_t *archive = zip_open(QFile::encodeName(options.zipFileName).constData(),
        ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (!archive) {
        print(QStringLiteral("error: the archive %1 cannot be opened: %2\n")
                  .arg(options.zipFileName, zipErrorText(openError)));
        return PK_NOZIP;
    }
    struct Closer
    {
        zip_t *a;
        ~Closer() { zip_discard(a); }
    } closer { archive };

    if (options.quiet == 0)
        print(QStringLiteral("Archive:  %1\n").arg(options.zipFileName));

    QList<Member> all;
    const QStringList refusals = scanMembers(archive, all);
    if (!refusals.isEmpty()) {
        for (const QString &reason : refusals)
            print(QStringLiteral("refused: %1; nothing was unpacked\n").arg(reason));
        return PK_ERR;
    }

    QList<Member> members;
    for (const Member &m : all) {
        const bool ci = options.caseInsensitive != 0;
        if (includeCount > 0 && !matchesAny(m.name, includeCount, include, ci))
            continue;
        if (matchesAny(m.name, excludeCount, exclude, ci))
            continue;
        members << m;
    }
    if (members.isEmpty() && includeCount > 0) {
        print(QStringLiteral("caution: no member matched\n"));
        return PK_FIND;
    }

    if (options.displayComment) {
        int length = 0;
        if (const char *comment = zip_get_archive_comment(archive, &length, 0); comment && length)
            print(QString::fromUtf8(comment, length) + QLatin1Char('\n'));
    }

    if (options.list) {
        for (const Member &m : members) {
            ListEntry e;
            e.size = m.size;
            e.compressedSize = m.compressedSize;
            e.ratioPercent = m.size ? int(100 - (m.compressedSize * 100) / m.size) : 0;
            const QDateTime t = QDateTime::fromSecsSinceEpoch(m.mtime);
            e.month = t.date().month();
            e.day = t.date().day();
            e.year = t.date().year();
            e.hour = t.time().hour();
            e.minute = t.time().minute();
            e.name = m.name;
            e.method = methodName(m.method);
            e.crc = m.crc;
            e.encrypted = m.encrypted;
            if (callbacks.sendAppMsg)
                callbacks.sendAppMsg(e);
        }
        return PK_OK;
    }

    const QString targetDir = options.extractDir.isEmpty() ? QDir::currentPath() : options.extractDir;
    const bool writing = !options.test && !options.toStdOut;
    if (writing && !QDir().mkpath(targetDir)) {
        print(QStringLiteral("error: the folder %1 cannot be created\n").arg(targetDir));
        return PK_DISK;
    }
    const QString canonicalTarget = QFileInfo(targetDir).canonicalFilePath();

    int32_t result = PK_OK;
    bool overwriteAll = options.overwrite != 0;
    bool replaceNone = false;
    QByteArray lastPassword;
    int64_t unpacked = 0;
    for (const Member &m : members) {
        if (callbacks.service) {
            const QByteArray n = m.name.toUtf8();
            if (callbacks.service(n.constData(), static_cast<unsigned long>(m.size)) != 0) {
                print(QStringLiteral("the unpacking was stopped\n"));
                return IZ_CTRLC;
            }
        }
        const QString outName = outputName(m, options);
        if (m.isFolder || outName.isEmpty()) {
            if (writing && options.honorDirectories && !QDir(targetDir).mkpath(outName)) {
                print(QStringLiteral("error: the folder %1 cannot be created\n").arg(outName));
                result = std::max(result, PK_DISK);
            }
            continue;
        }
        const QString targetPath = targetDir + QLatin1Char('/') + outName;
        if (writing) {
            const QFileInfo existing(targetPath);
            const bool exists = existing.exists() || existing.isSymLink();
            const bool newer = !exists || existing.lastModified().toSecsSinceEpoch() < m.mtime;
            if (options.freshen && (!exists || !newer))
                continue;
            if (options.extractOnlyNewer && !newer)
                continue;
            if (exists && !options.freshen && !options.extractOnlyNewer && !overwriteAll) {
                if (replaceNone || !options.promptToOverwrite || !callbacks.replace)
                    continue;
                const QByteArray n = QFile::encodeName(targetPath);
                const int answer = callbacks.replace(n.constData());
                if (answer == IDM_REPLACE_NONE) {
                    replaceNone = true;
                    continue;
                }
                if (answer == IDM_REPLACE_ALL)
                    overwriteAll = true;
                else if (answer != IDM_REPLACE_YES)
                    continue;
            }
            const QString parent = QFileInfo(targetPath).absolutePath();
            if (!QDir().mkpath(parent)
                || !(QFileInfo(parent).canonicalFilePath() + QLatin1Char('/'))
                        .startsWith(canonicalTarget + QLatin1Char('/'))) {
                print(QStringLiteral("error: the folder of \"%1\" cannot be used\n").arg(outName));
                result = std::max(result, PK_DISK);
                continue;
            }
        }
        if (!zip_compression_method_supported(m.method, 0)) {
            print(QStringLiteral("\"%1\": its compression is not supported\n").arg(m.name));
            result = std::max(result, IZ_UNSUP);
            continue;
        }
        zip_file_t *file = openMember(archive, m, callbacks, lastPassword, print, result);
        if (!file)
            continue;
        QSaveFile out(targetPath);
        if (writing && !out.open(QIODevice::WriteOnly)) {
            print(QStringLiteral("error: %1 cannot be written: %2\n").arg(targetPath, out.errorString()));
            zip_fclose(file);
            result = std::max(result, PK_DISK);
            continue;
        }
        if (writing && options.quiet == 0)
            print(QStringLiteral("  inflating: %1\n").arg(outName));
        bool ok = true;
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                print(QStringLiteral("error: \"%1\" is damaged: %2\n")
                          .arg(m.name, QString::fromUtf8(zip_file_strerror(file))));
                result = std::max(result, PK_ERR);
                ok = false;
                break;
            }
            if (n == 0)
                break;
            unpacked += n;
            if (unpacked > limits().maxUnpackedBytes) {
                print(QStringLiteral("refused: the archive unpacks to more than the %1 bytes "
                                     "allowed; \"%2\" was not unpacked\n")
                          .arg(limits().maxUnpackedBytes)
                          .arg(m.name));
                zip_fclose(file);
                out.cancelWriting();
                return PK_ERR;
            }
            if (options.toStdOut) {
                if (callbacks.print)
                    callbacks.print(buffer, static_cast<unsigned long>(n));
            } else if (writing && out.write(buffer, n) != n) {
                print(QStringLiteral("error: %1 cannot be written: %2\n")
                          .arg(targetPath, out.errorString()));
                result = std::max(result, PK_DISK);
                ok = false;
                break;
            }
        }
        zip_fclose(file);
        if (!writing) {
            if (ok && options.test && options.quiet == 0)
                print(QStringLiteral("    testing: %1   OK\n").arg(m.name));
            continue;
        }
        if (!ok) {
            out.cancelWriting();
            continue;
        }
        if (!out.commit()) {
            print(QStringLiteral("error: %1 cannot be written: %2\n").arg(targetPath, out.errorString()));
            result = std::max(result, PK_DISK);
            continue;
        }
        if (m.mtime > 0) {
            QFile written(targetPath);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(m.mtime), QFileDevice::FileModificationTime);
        }
    }
    return result;
}

} // namespace platform::unzip
