#pragma once

#include "VbArray.h"

#include <QString>

#include <cstdint>

namespace modIO {

// Reads the offset list offset.lst of the test folder: channel lines into the offsets table
// (rows 1..2 by channel, sized by the caller), block lines into the block table (row 1 the
// name, row 2 the offset text; grown by one entry per block line), raising the two maxima.
// True when there is no such file or it was read to its end; False after a reported error.
bool ReadOffsets(VbArray<int32_t, 2> &offsets, VbArray<QString, 2> &blocks, int32_t &maxFirst,
    int32_t &maxSecond);

// Reads the test's wiremap (gTestSetup.WireMapPath, asking the operator when none is chosen
// yet) into the channel map (sized by the caller). mapActive is True when a complete map was
// read; errorFlag is 1 after a reported error.
void ReadWireMap(bool &mapActive, VbArray<int16_t> &wireMap, int16_t &errorFlag);

} // namespace modIO
