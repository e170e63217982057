#pragma once

#include "serial/SerialError.h"

#include <cstdint>
#include <functional>

// The serial control's error number that an action raises, or 0 when it raises none.
inline int32_t errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const platform::SerialError &e) {
        return e.number();
    }
    return 0;
}
