// Fuzz target: Format of any double with any pattern, and the number forms.
#include "FuzzSupport.h"
#include "vb.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Eight bytes of a double, then the pattern.
    if (size < 8)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString pattern = fuzz::text(data + 8, size - 8);
    vb::Format(value, pattern);
    vb::Str(value);
    vb::CStr(value);
    vb::StrSingle(static_cast<float>(value));
    return 0;
}
