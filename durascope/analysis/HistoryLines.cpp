#include "HistoryLines.h"

#include "vb.h"

#include <QFile>

#include <cerrno>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kChunk = 1 << 20;

// The first line feed in [p, end), or null. History lines are short (80 characters at most from
// Cyclomon), so the search runs inline sixteen bytes at a time rather than through a call.
const char *findLineFeed(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    return static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
}

} // namespace

HistoryLines::~HistoryLines()
{
    close();
}

void HistoryLines::open(const QString &path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    if (path.isEmpty())
        vb::Raise(vb::errors::BadFileNameOrNumber);
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        const int err = errno;
        vb::Raise(err == ENOENT ? vb::errors::FileNotFound
                  : err == ENOTDIR ? vb::errors::PathNotFound
                                   : vb::errors::PathFileAccessError);
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        vb::Raise(vb::errors::PathFileAccessError);
    }
    m_buffer.resize(2 * kChunk);
    m_begin = m_end = 0;
    m_eof = false;
}

void HistoryLines::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Moves what is left to the front and reads the next chunk behind it; false at the end.
bool HistoryLines::fill()
{
    if (m_eof)
        return false;
    const qsizetype left = m_end - m_begin;
    if (m_begin > 0 && left > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, std::size_t(left));
    m_begin = 0;
    m_end = left;
    if (m_buffer.size() - m_end < kChunk)
        m_buffer.resize(m_end + kChunk); // only for a line longer than a chunk
    ssize_t n;
    do {
        n = ::read(m_fd, m_buffer.data() + m_end, std::size_t(m_buffer.size() - m_end));
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        vb::Raise(vb::errors::DeviceIOError);
    if (n == 0) {
        m_eof = true;
        return false;
    }
    m_end += n;
    return true;
}

bool HistoryLines::next(QByteArrayView &line)
{
    for (;;) {
        const char *start = m_buffer.constData() + m_begin;
        const char *lf = findLineFeed(start, m_buffer.constData() + m_end);
        if (lf) {
            qsizetype length = lf - start;
            m_begin += length + 1;
            if (length > 0 && start[length - 1] == '\r')
                --length;
            line = QByteArrayView(start, length);
            return true;
        }
        if (!fill()) {
            if (m_begin >= m_end)
                return false;
            // The last line has no line end.
            qsizetype length = m_end - m_begin;
            const char *last = m_buffer.constData() + m_begin;
            m_begin = m_end;
            if (last[length - 1] == '\r')
                --length;
            line = QByteArrayView(last, length);
            return true;
        }
    }
}
