#pragma once

// modIO: the engine's readers and writers of files and its exchanges with the instruments.
// One namespace, declared by concern in the headers below.

// clang-format off
// (each concern adds its header here)
#include "modIO_Log.h"
#include "modIO_Setup.h"
#include "modIO_Ini.h"
#include "modIO_History.h"
#include "modIO_Tally.h"
#include "modIO_Files.h"
#include "modIO_Offsets.h"
#include "modIO_TestFolder.h"
#include "modIO_Serial.h"
#include "modIO_Ports.h"
#include "modIO_TempMod.h"
#include "modIO_Shock.h"
#include "modIO_Repair.h"
// clang-format on
