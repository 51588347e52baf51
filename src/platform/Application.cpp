/*
 * Raises a flag on the current services and returns to the caller.
 */
#include "platform/Application.h"

#include "platform/Services.h"

namespace velvane::Application {

void Quit() { Services::Current().quitRequested = true; }

}  // namespace velvane::Application
