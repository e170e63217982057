#pragma once

// modOps: the engine's operations on a running test.
// One namespace, declared by concern in the headers below.

// clang-format off
// (each concern adds its header here)
#include "modOps_DataFiles.h"
#include "modOps_Detector.h"
#include "modOps_Scan.h"
// clang-format on
