#include "modRegistry.h"

namespace modRegistry {

bool KeyExists(int32_t lngRootKey, const QString &sSubKey)
{
    return platform::registry::keyExists(lngRootKey, sSubKey);
}

} // namespace modRegistry
