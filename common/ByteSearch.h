#pragma once

// Searches of a line of bytes sixteen bytes at a time, for the readers that go through data
// histories of 100 MB and more: a line is short, so the search runs inline rather than through
// a call for each line.

#include <QtGlobal>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytesearch {

// Calls visit(column) for every `byte` of text[0, length), from the last one to the first; the
// column counts from 1. Stops when visit returns false.
template <typename Visit>
inline void forEachFromEnd(const char *text, qsizetype length, char byte, Visit &&visit)
{
    for (qsizetype end = length; end > 0; end -= 16) {
        const qsizetype start = std::max<qsizetype>(0, end - 16);
        unsigned found = 0;
#if defined(__SSE2__)
        // The first columns of a line of 16 or more are its first 16, less those already seen.
        if (length >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + start));
            found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
            if (end - start < 16)
                found &= (1u << (end - start)) - 1;
        } else
#endif
        {
            for (qsizetype i = start; i < end; ++i)
                if (text[i] == byte)
                    found |= 1u << (i - start);
        }
        while (found != 0) {
            const int bit = 31 - __builtin_clz(found);
            found &= ~(1u << bit);
            if (!visit(start + bit + 1))
                return;
        }
    }
}

} // namespace bytesearch
