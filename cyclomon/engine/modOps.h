#pragma once

// modOps: the engine's operations on a running test.
// One namespace, declared by concern in the headers below.

// clang-format off
// (each concern adds its header here)
// clang-format on
