#pragma once

namespace velvane {
/// The `velvane` command line: parses the arguments and runs the chosen mode.
int RunApp(int argc, char** argv);
}
