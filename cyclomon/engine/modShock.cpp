#include "modShock.h"

#include "frmPeripherals.h"
#include "modIO_Serial.h"
#include "modIO_Shock.h"
#include "modMain.h"
#include "modUI_Instruments.h"

#include "modUtils.h"
#include "vb.h"

namespace modShock {

bool gbShockCmdDone = false;
int16_t giDropsLeft = 0;

// Makes one drop of the table.
void ShockSendCmd()
{
    try {
        gbShockCmdDone = false;
        platform::MSComm &com = frmPeripherals::instance().MSComm(1);
        if (com.PortOpen())
            com.setPortOpen(false);

        int retriesLeft = 3;
        for (int16_t command : { int16_t(0), int16_t(1) }) {
            modIO::OpenShockComPort(modMain::gTestSetup.ShockComPort);
            for (;;) {
                bool succeeded = false;
                modIO::LansmontDropTester(command, succeeded);
                if (succeeded)
                    break;
                if (retriesLeft == 0)
                    return;
                --retriesLeft;
            }
            modIO::CloseShockComPort(modMain::gTestSetup.ShockComPort);
        }
        --giDropsLeft;
        modUI::InstrumentUi().showDropsLeft(vb::Str(giDropsLeft));
        gbShockCmdDone = true;
    } catch (const std::exception &e) {
        modIO::SetErrFromException(e);
        modUtils::ShowError(0, QStringLiteral("modShock.ShockSendCmd"), QString());
    }
}

} // namespace modShock
