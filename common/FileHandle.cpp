#include "FileHandle.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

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
        m_createdTarget = other.m_createdTarget;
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
    m_createdTarget = false;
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
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err = openError(errno, path);
            return false;
        }
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            err = fileError(vb::errors::PathFileAccessError);
            return false;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }

    if (mode == Mode::Append) {
        const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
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

    // "Output": lock the file itself, then write a temporary file beside it.
    struct stat before {};
    const bool existed = ::stat(native.constData(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        err = fileError(vb::errors::PathFileAccessError);
        return false;
    }
    const int lockFd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd < 0) {
        err = openError(errno, path);
        return false;
    }
    if (!lockWrite(lockFd)) {
        const int e = errno;
        ::close(lockFd);
        err = openError(e == EACCES ? EAGAIN : e, path);
        return false;
    }
    const QFileInfo fi(path);
    QByteArray tmpl = QFile::encodeName(fi.absolutePath() + QLatin1String("/.") + fi.fileName()
                                        + QLatin1String(".XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        err = openError(errno, path);
        if (!existed)
            ::unlink(native.constData());
        ::close(lockFd);
        return false;
    }
    struct stat st {};
    if (fstat(lockFd, &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    m_fd = fd;
    m_lockFd = lockFd;
    m_path = path;
    m_tempPath = QFile::decodeName(tmpl);
    m_createdTarget = !existed;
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
        m_buffer.remove(0, m_readPos);
        m_readPos = 0;
    }
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kBufferSize);
    ssize_t n;
    do {
        n = ::read(m_fd, m_buffer.data() + old, static_cast<size_t>(kBufferSize));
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
        qsizetype i = m_readPos;
        while (i < m_buffer.size() && m_buffer.at(i) != '\r' && m_buffer.at(i) != '\n')
            ++i;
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

QByteArray FileHandle::readAll()
{
    if (!isOpen() || m_mode != Mode::Input)
        return {};
    while (fillBuffer()) { }
    QByteArray out = m_buffer.mid(m_readPos);
    m_readPos = m_buffer.size();
    return out;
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
    if (::close(m_fd) != 0 && m_mode != Mode::Input && ok) {
        ok = false;
        m_writeError = writeError(errno);
    }
    m_fd = -1;
    if (m_mode == Mode::Output) {
        const QByteArray tmp = QFile::encodeName(m_tempPath);
        if (ok && ::rename(tmp.constData(), QFile::encodeName(m_path).constData()) != 0) {
            ok = false;
            m_writeError = openError(errno, m_path);
        }
        if (ok) {
            syncFolder(QFileInfo(m_path).absolutePath());
        } else {
            ::unlink(tmp.constData());
            if (m_createdTarget)
                ::unlink(QFile::encodeName(m_path).constData());
        }
        ::close(m_lockFd);
        m_lockFd = -1;
    }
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
    ::close(m_fd);
    ::unlink(QFile::encodeName(m_tempPath).constData());
    if (m_createdTarget)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_lockFd);
    reset();
}

bool FileHandle::isLocked(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool locked = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}
