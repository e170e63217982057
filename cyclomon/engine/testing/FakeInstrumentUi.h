#pragma once

#include "IInstrumentUi.h"

#include <QStringList>

namespace testing_support {

// Stands in for the instrument windows in engine tests: installs itself while it lives and
// keeps every call as one line ("dropTesterStatus: Table at drop height and armed...!").
class FakeInstrumentUi : public IInstrumentUi
{
public:
    FakeInstrumentUi();
    ~FakeInstrumentUi() override;

    void commportStatus(bool ok) override;
    void dropTesterStatus(const QString &text) override;
    void showDropsLeft(const QString &text) override;

    QStringList calls;
};

} // namespace testing_support
