#include "FileHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;
// Reading takes larger blocks: the readers of a data history go through 100 MB and more, and a
// block this size still stays in the processor's cache between its read and its lines.
constexpr qsizetype kReadSize = 256 * 1024;

// The first CR or LF in [p, end), or end. Lines are short, so the search runs inline sixteen
// bytes at a time rather than through a call for each line.
const char *findLineEnd(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

ErrorRecord fileError(int number)
{
    return ErrorRecord { number, vb::ErrorDescription(number) };
}

// The error the original platform gave for an open that failed with errno.
ErrorRecord openError(int err, const QString &path)
{
    using namespace vb::errors;
    switch (err) {
    case ENOENT: {
        const QFileInfo fi(path);
        return fileError(QFileInfo(fi.absolutePath()).isDir() ? FileNotFound : PathNotFound);
    }
    case ENOTDIR: return fileError(PathNotFound);
    case ENAMETOOLONG:
    case EINVAL: return fileError(BadFileNameOrNumber);
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return fileError(PermissionDenied);
    case ENOSPC: return fileError(DiskFull);
    case EIO: return fileError(DeviceIOError);
    default: return fileError(PathFileAccessError);
    }
}

ErrorRecord writeError(int err)
{
    using namespace vb::errors;
    if (err == ENOSPC || err == EDQUOT)
        return fileError(DiskFull);
    return fileError(DeviceIOError);
}

// Takes a write lock on the whole file; false when another open file description holds one.
bool lockWrite(int fd)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Lets go of the descriptor's lock, then of the descriptor. The lock belongs to the open file
// description, which a child that the program forks at that moment (xdg-mime, a helper) shares
// until its exec: the close alone would leave the file locked against the next writer until then.
int closeUnlocked(int fd)
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &fl);
    return ::close(fd);
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Opens without waiting for a partner (a FIFO, a terminal) and refuses anything that is not a
// regular file: a data file is never a device. -1 with errno set on failure.
int openRegular(const QByteArray &native, int flags, mode_t mode = 0)
{
    const int fd = ::open(native.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary file of a replacing write is ".<name>.XXXXXX" beside its target, the last six
// characters letters and digits. With an empty name, a temporary file of any target whose name
// has an extension, as the program's files all do (so ".profile.backup" is not taken for one).
bool isTemporaryOf(const char *entry, const QByteArray &name)
{
    const size_t len = std::strlen(entry);
    if (len < 9 || entry[0] != '.' || entry[len - 7] != '.')
        return false;
    for (size_t i = len - 6; i < len; ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    if (name.isEmpty())
        return entry[1] != '.' && std::memchr(entry + 2, '.', len - 9) != nullptr;
    return len == size_t(name.size()) + 8 && std::memcmp(entry + 1, name.constData(), name.size()) == 0;
}

// Looks at the temporary files of a target (or of every target) in a folder, leaving out the
// caller's own: one that a live writer holds is reported, one whose writer died is removed when
// asked. The check takes a lock of its own before it removes a file, so a writer that has just
// created its file and not yet locked it finds it gone and starts again (createTemporary).
// True when some live writer holds one.
bool sweepTemporaries(const QString &folder, const QByteArray &name, const QByteArray &own,
                      bool removeStale)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    const int dfd = ::dirfd(dir);
    bool live = false;
    while (const dirent *e = ::readdir(dir)) {
        if (!isTemporaryOf(e->d_name, name) || own == e->d_name)
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            live = true;
        } else if (removeStale) {
            struct stat now {};
            if (::fstatat(dfd, e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, st))
                ::unlinkat(dfd, e->d_name, 0);
        }
        closeUnlocked(fd);
    }
    ::closedir(dir);
    return live;
}

// Creates and locks the temporary file of a replacing write of `name` in `folder`; the file is
// created as a new file of that name would be (the permissions less the umask). -1 with errno
// set on failure.
int createTemporary(const QString &folder, const QByteArray &name, QByteArray &tempName)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray entry = '.' + name + '.';
        for (int i = 0; i < 6; ++i)
            entry.append(letters[QRandomGenerator::system()->bounded(62)]);
        const QByteArray full = prefix + entry;
        const int fd = ::open(full.constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (!lockWrite(fd)) {
            const int e = errno;
            ::close(fd);
            if (e == EAGAIN || e == EACCES)
                continue; // a sweep took it for a dead writer's file and removes it
            ::unlink(full.constData());
            errno = e;
            return -1;
        }
        struct stat mine {};
        struct stat there {};
        if (::fstat(fd, &mine) == 0 && ::stat(full.constData(), &there) == 0 && sameFile(mine, there)) {
            tempName = entry;
            return fd;
        }
        closeUnlocked(fd); // removed by a sweep before the lock was taken
    }
    errno = EAGAIN;
    return -1;
}

void syncFolder(const QString &folder)
{
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return s;
}

} // namespace

FileHandle::~FileHandle()
{
    if (isOpen()) {
        if (m_mode == Mode::Output)
            abandon();
        else
            close();
    }
}

FileHandle::FileHandle(FileHandle &&other) noexcept
{
    *this = std::move(other);
}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            abandon();
        m_mode = other.m_mode;
        m_path = std::move(other.m_path);
        m_tempPath = std::move(other.m_tempPath);
        m_fd = other.m_fd;
        m_lockFd = other.m_lockFd;
        m_fileMode = other.m_fileMode;
        m_failed = other.m_failed;
        m_writeError = other.m_writeError;
        m_buffer = std::move(other.m_buffer);
        m_readPos = other.m_readPos;
        m_eof = other.m_eof;
        other.m_fd = -1;
        other.m_lockFd = -1;
        other.reset();
    }
    return *this;
}

void FileHandle::reset()
{
    m_fd = -1;
    m_lockFd = -1;
    m_path.clear();
    m_tempPath.clear();
    m_fileMode = 0;
    m_failed = false;
    m_writeError = {};
    m_buffer.clear();
    m_readPos = 0;
    m_eof = false;
}

bool FileHandle::open(Mode mode, const QString &path, ErrorRecord *error)
{
    ErrorRecord dummy;
    ErrorRecord &err = error ? *error : dummy;
    if (isOpen()) {
        err = fileError(vb::errors::FileAlreadyOpen);
        return false;
    }
    if (path.isEmpty() || path.contains(QChar(0))) {
        err = fileError(vb::errors::BadFileNameOrNumber);
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    reset();
    m_mode = mode;

    if (mode == Mode::Input) {
        const int fd = openRegular(native, O_RDONLY);
        if (fd < 0) {
            err = openError(errno, path);
            return false;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }

    const QFileInfo fi(path);
    const QString folder = fi.absolutePath();
    const QByteArray name = QFile::encodeName(fi.fileName());

    if (mode == Mode::Append) {
        const bool writerLive = sweepTemporaries(folder, name, QByteArray(), true);
        int fd = openRegular(native, O_WRONLY | O_APPEND);
        if (fd < 0 && errno == ENOENT) {
            // A first "Output" of this file is under way: its lock is on its temporary file.
            if (writerLive) {
                err = openError(EAGAIN, path);
                return false;
            }
            fd = openRegular(native, O_WRONLY | O_APPEND | O_CREAT, 0666);
        }
        if (fd < 0) {
            err = openError(errno, path);
            return false;
        }
        if (!lockWrite(fd)) {
            const int e = errno;
            ::close(fd);
            err = openError(e == EACCES ? EAGAIN : e, path);
            return false;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }

    // "Output": write a temporary file beside the target and lock the target itself, when it
    // exists, against other writers. A target that does not exist yet is not created before the
    // rename, so a write that dies leaves no file; other writers then find the locked temporary.
    sweepTemporaries(folder, name, QByteArray(), true);
    QByteArray tempName;
    const int fd = createTemporary(folder, name, tempName);
    if (fd < 0) {
        err = openError(errno, path);
        return false;
    }
    const QByteArray tempPath = QFile::encodeName(folder) + '/' + tempName;
    auto refuse = [&](int e) {
        ::unlink(tempPath.constData());
        ::close(fd);
        err = openError(e, path);
        return false;
    };
    mode_t fileMode = 0;
    const int lockFd = openRegular(native, O_WRONLY);
    if (lockFd >= 0) {
        if (!lockWrite(lockFd)) {
            const int e = errno;
            ::close(lockFd);
            return refuse(e == EACCES ? EAGAIN : e);
        }
        struct stat st {};
        if (::fstat(lockFd, &st) == 0)
            fileMode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        if (sweepTemporaries(folder, name, tempName, false))
            return refuse(EAGAIN);
    } else {
        return refuse(errno);
    }
    m_fd = fd;
    m_lockFd = lockFd;
    m_fileMode = fileMode;
    m_path = path;
    m_tempPath = QFile::decodeName(tempPath);
    return true;
}

bool FileHandle::writeBytes(const QByteArray &bytes)
{
    if (!isOpen() || m_mode == Mode::Input) {
        m_failed = true;
        m_writeError = fileError(vb::errors::BadFileMode);
        return false;
    }
    if (m_failed)
        return false;
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferSize)
        return flushBuffer();
    return true;
}

bool FileHandle::print(const QString &text)
{
    return writeBytes(text.toUtf8());
}

bool FileHandle::printLine(const QString &text)
{
    QByteArray b = text.toUtf8();
    b.append("\r\n", 2);
    return writeBytes(b);
}

bool FileHandle::flushBuffer()
{
    if (m_failed)
        return false;
    if (!m_buffer.isEmpty()) {
        if (!writeAll(m_fd, m_buffer.constData(), m_buffer.size())) {
            m_failed = true;
            m_writeError = writeError(errno);
        }
        m_buffer.clear();
    }
    return !m_failed;
}

bool FileHandle::fillBuffer()
{
    if (m_eof)
        return false;
    if (m_readPos > 0) {
        // What is left moves to the front, so that the buffer keeps its one allocation.
        const qsizetype left = m_buffer.size() - m_readPos;
        std::memmove(m_buffer.data(), m_buffer.constData() + m_readPos, static_cast<size_t>(left));
        m_buffer.resize(left);
        m_readPos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kReadSize);
    ssize_t n;
    do {
        n = ::read(m_fd, m_buffer.data() + old, static_cast<size_t>(kReadSize));
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        m_buffer.resize(old);
        m_eof = true;
        return false;
    }
    m_buffer.resize(old + n);
    return true;
}

bool FileHandle::lineInput(QString &line)
{
    line.clear();
    QByteArrayView bytes;
    if (!lineBytes(bytes))
        return false;
    line = decodeLine(bytes.toByteArray());
    return true;
}

bool FileHandle::lineBytes(QByteArrayView &line)
{
    line = QByteArrayView();
    if (!isOpen() || m_mode != Mode::Input)
        return false;
    for (;;) {
        const char *begin = m_buffer.constData();
        qsizetype i = findLineEnd(begin + m_readPos, begin + m_buffer.size()) - begin;
        if (i < m_buffer.size()) {
            // A CR that ends the buffer may be the first half of a CR LF: read on first.
            if (m_buffer.at(i) == '\r' && i + 1 == m_buffer.size() && !m_eof) {
                const qsizetype offset = i - m_readPos;
                fillBuffer();
                i = m_readPos + offset;
            }
            line = QByteArrayView(m_buffer.constData() + m_readPos, i - m_readPos);
            qsizetype next = i + 1;
            if (m_buffer.at(i) == '\r' && next < m_buffer.size() && m_buffer.at(next) == '\n')
                ++next;
            m_readPos = next;
            return true;
        }
        if (!fillBuffer()) {
            if (m_readPos < m_buffer.size()) {
                line = QByteArrayView(m_buffer.constData() + m_readPos, m_buffer.size() - m_readPos);
                m_readPos = m_buffer.size();
                return true;
            }
            return false;
        }
    }
}

bool FileHandle::atEnd()
{
    if (!isOpen() || m_mode != Mode::Input)
        return true;
    if (m_readPos < m_buffer.size())
        return false;
    return !fillBuffer();
}

bool FileHandle::readAll(QByteArray &bytes, qint64 limit)
{
    bytes.clear();
    if (!isOpen() || m_mode != Mode::Input)
        return true;
    while (fillBuffer()) {
        if (m_buffer.size() - m_readPos > limit) {
            m_buffer.clear();
            m_readPos = 0;
            return false;
        }
    }
    if (m_buffer.size() - m_readPos > limit)
        return false;
    bytes = m_buffer.mid(m_readPos);
    m_readPos = m_buffer.size();
    return true;
}

QByteArray FileHandle::readAll()
{
    QByteArray bytes;
    readAll(bytes, qint64(64) * 1024 * 1024);
    return bytes;
}

qint64 FileHandle::size() const
{
    struct stat st {};
    if (!isOpen() || ::fstat(m_fd, &st) != 0)
        return 0;
    return st.st_size;
}

bool FileHandle::sync(ErrorRecord *error)
{
    if (!isOpen() || m_mode == Mode::Input)
        return true;
    bool ok = flushBuffer();
    if (ok && ::fsync(m_fd) != 0 && errno != EINVAL) {
        ok = false;
        m_failed = true;
        m_writeError = writeError(errno);
    }
    if (!ok && error)
        *error = m_writeError;
    return ok;
}

bool FileHandle::close(ErrorRecord *error)
{
    if (!isOpen())
        return true;
    bool ok = true;
    if (m_mode != Mode::Input) {
        ok = flushBuffer();
        if (ok && ::fsync(m_fd) != 0 && errno != EINVAL) {
            ok = false;
            m_writeError = writeError(errno);
        }
    }
    if (m_mode == Mode::Output) {
        // The temporary file stays open, and so locked, until it has become the file.
        const QByteArray tmp = QFile::encodeName(m_tempPath);
        if (ok && m_lockFd >= 0)
            ::fchmod(m_fd, m_fileMode);
        if (ok && ::rename(tmp.constData(), QFile::encodeName(m_path).constData()) != 0) {
            ok = false;
            m_writeError = openError(errno, m_path);
        }
        if (ok)
            syncFolder(QFileInfo(m_path).absolutePath());
        else
            ::unlink(tmp.constData());
        closeUnlocked(m_fd);
        if (m_lockFd >= 0)
            closeUnlocked(m_lockFd);
    } else if (closeUnlocked(m_fd) != 0 && m_mode != Mode::Input && ok) {
        ok = false;
        m_writeError = writeError(errno);
    }
    m_fd = -1;
    m_lockFd = -1;
    if (!ok && error)
        *error = m_writeError;
    reset();
    return ok;
}

void FileHandle::abandon()
{
    if (!isOpen())
        return;
    if (m_mode != Mode::Output) {
        close();
        return;
    }
    ::unlink(QFile::encodeName(m_tempPath).constData());
    closeUnlocked(m_fd);
    if (m_lockFd >= 0)
        closeUnlocked(m_lockFd);
    reset();
}

bool FileHandle::isLocked(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            return false;
        // A first "Output" of the file holds the lock on its temporary file.
        const QFileInfo fi(path);
        return sweepTemporaries(fi.absolutePath(), QFile::encodeName(fi.fileName()), QByteArray(),
                                false);
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool locked = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void FileHandle::removeStaleTemporaries(const QString &folder)
{
    sweepTemporaries(folder, QByteArray(), QByteArray(), true);
}
