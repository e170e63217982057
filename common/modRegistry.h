#pragma once

#include "registry/Registry.h"

#include <QString>

#include <cstdint>

namespace modRegistry {

using platform::registry::HKEY_CLASSES_ROOT;
using platform::registry::HKEY_CURRENT_USER;
using platform::registry::HKEY_LOCAL_MACHINE;

// True when the key under the root exists (on this desktop: see platform/registry).
bool KeyExists(int32_t lngRootKey, const QString &sSubKey);

} // namespace modRegistry
