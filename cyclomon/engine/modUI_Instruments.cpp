#include "modUI_Instruments.h"

namespace modUI {

namespace {

class NoInstrumentUi final : public IInstrumentUi
{
public:
    void commportStatus(bool) override { }
    void dropTesterStatus(const QString &) override { }
    void showDropsLeft(const QString &) override { }
};

NoInstrumentUi noUi;
IInstrumentUi *installed = nullptr;

} // namespace

void SetInstrumentUi(IInstrumentUi *ui) { installed = ui; }

IInstrumentUi &InstrumentUi() { return installed ? *installed : noUi; }

} // namespace modUI
