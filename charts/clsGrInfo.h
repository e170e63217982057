#pragma once

#include "clsColorScheme.h"

#include <array>
#include <cstdint>
#include <memory>

class ChartControl;

// The six chart colour schemes and the one in use: 1 yellow on black (the first), 2 its
// complement, 3 black on white for monochrome printing, 4 all black, 5 dark blue on white for
// colour printing and white-background images, 6 black on white for the screen.
class clsGrInfo
{
public:
    clsGrInfo();

    int32_t ClrScheme() const { return m_current; }
    // Makes eType the current scheme, then paints the chart's panel, header and the four
    // axes' lines, labels and titles in it. A scheme number without a scheme throws error 91
    // (0) or 9 (outside 0 to 6), the number already recorded and the chart unchanged.
    void SetColorScheme(int32_t eType, ChartControl &oChart);

    // The scheme in a slot 1 to 6.
    const clsColorScheme &Scheme(int32_t eType) const;

private:
    std::array<std::unique_ptr<clsColorScheme>, 7> m_schemes;
    int32_t m_current = 1;
};
