// Fuzz target: number and date reading, and the whole-number conversions. Each raises only its
// own documented errors: a number too large to hold is error 6, a text that is no date error 13.
#include "FuzzSupport.h"
#include "VbError.h"
#include "vb.h"

namespace {

template <typename Action> void expectingVbError(Action action)
{
    try {
        action();
    } catch (const VbError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::root();
    const QString t = fuzz::text(data, size);
    expectingVbError([&] {
        const double v = vb::Val(t);
        vb::Str(v);
        expectingVbError([&] { vb::CInt(v); });
        expectingVbError([&] { vb::CLng(v); });
    });
    double when = 0;
    if (vb::ParseDateTime(t, when)) {
        vb::DateTimeText(when);
        vb::FormatDate(when, u"mmm. d, yyyy");
    }
    vb::IsDate(t);
    expectingVbError([&] { vb::CDate(t); });
    return 0;
}
