#include "modUI_Engine.h"

namespace modUI {

namespace {

// Stands in while no window is installed: shows nothing and answers as the windows would with
// nothing to offer.
class NoOperatorUi final : public IOperatorUi
{
public:
    void sendStatus(const QString &) override { }
    void setTitle(const QString &) override { }
    void enableDisableItems(int16_t) override { }
    void resetDisplay() override { }
    void displayData(const VbArray<int32_t> &, int16_t, float) override { }
    void displayElapsed(const QString &) override { }
    void getFormCoordinates(int32_t &, int32_t &) override { }
    bool wireMapCheckForFiles() override { return false; }
    QString showWireMap() override { return QStringLiteral("Don't use wiremap"); }
};

NoOperatorUi noUi;
IOperatorUi *installed = nullptr;

} // namespace

// Installs the windows' implementation (not owned); nullptr removes it.
void SetOperatorUi(IOperatorUi *ui) { installed = ui; }

// The installed implementation, or one that does nothing.
IOperatorUi &OperatorUi() { return installed ? *installed : static_cast<IOperatorUi &>(noUi); }

// True when an implementation is installed.
bool HasOperatorUi() { return installed != nullptr; }

// Shows a text in the first panel of the main window's status bar.
void SendStatus(const QString &text) { OperatorUi().sendStatus(text); }

} // namespace modUI
