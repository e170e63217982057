#pragma once

#include <QString>

#include <cstdint>

namespace modIO {

// The file's length in bytes; 0 when it cannot be read (a missing file). A file of length 0 is
// deleted.
void GetFileLength(const QString &path, int32_t &length);

// Reads or writes a setup file: templateName "" means the loaded test's setup file
// (gsSetupFile), any other name the template SetupDef/<name>.setupdef of gsSystemDataDir.
// Reading always covers every section present; writing with wholeFile writes the setup
// sections and [Cycle Info] (none in a template), without it only [Cycle Info]. False after a
// reported failure; the fields read before it keep their new values.
bool okReadWriteSetupFile(bool read, bool wholeFile, const QString &templateName);
// The file of the template of that name: SetupDef/<name>.setupdef of gsSystemDataDir.
QString TemplateFile(const QString &templateName);

// Writes the port found by the instrument search into the loaded test's setup file, when it
// exists: with
// detector the event detector's port ([General] EventDetComPort), else the module's
// ([TempModule] TempModComPort).
void WriteComPortsToSetupFile(bool detector);

} // namespace modIO
