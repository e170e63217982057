#include "testing/FakeInstrumentUi.h"

#include "modUI_Instruments.h"

namespace testing_support {

FakeInstrumentUi::FakeInstrumentUi() { modUI::SetInstrumentUi(this); }

FakeInstrumentUi::~FakeInstrumentUi() { modUI::SetInstrumentUi(nullptr); }

void FakeInstrumentUi::commportStatus(bool ok)
{
    calls.append(QStringLiteral("commportStatus: ")
        + (ok ? QStringLiteral("True") : QStringLiteral("False")));
}

void FakeInstrumentUi::dropTesterStatus(const QString &text)
{
    calls.append(QStringLiteral("dropTesterStatus: ") + text);
}

void FakeInstrumentUi::showDropsLeft(const QString &text)
{
    calls.append(QStringLiteral("showDropsLeft: ") + text);
}

} // namespace testing_support
