/*
 * Defines the shared state and resets it in place, keeping references to it valid.
 */
#include "core/Globals.h"

namespace velvane::GlobalValues {

Globals globals;

void Reset() { globals = Globals{}; }

}  // namespace velvane::GlobalValues
