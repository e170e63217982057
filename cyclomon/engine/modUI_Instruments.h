#pragma once

#include "IInstrumentUi.h"

namespace modUI {

// Installs the windows' side of the instrument routines (not owned); nullptr removes it.
void SetInstrumentUi(IInstrumentUi *ui);
// The installed implementation, or one that shows nothing.
IInstrumentUi &InstrumentUi();

} // namespace modUI
