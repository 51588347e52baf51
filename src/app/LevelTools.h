#pragma once
// The level-file tools for level makers. Each takes the command's operands, writes its result
// to stdout and, for a bad file or a failure, one line to stderr, and returns the exit code:
// 0 done, 1 the level or folder could not be read or written, 2 wrong operands.
#include <string>
#include <vector>

namespace velvane {

/// `velvane unpack LEVEL DIR`: the three texts as Header.txt, Events.txt, Data.txt (UTF-8, no
/// byte-order mark, exactly as decoded) and, when the level has music, music.mp3 (else a
/// music.mp3 in DIR is removed). The files change together: a kill leaves DIR as it was or
/// holding the whole level, and DIR's other entries stay. DIR is created when missing.
int RunUnpack(const std::vector<std::string>& args);
/// `velvane pack DIR LEVEL`: the reverse. A final line break of Header.txt (as text editors
/// add) is dropped. music.mp3 is optional: without it the level gets the 4-byte no-music
/// placeholder. LEVEL is written atomically.
int RunPack(const std::vector<std::string>& args);
/// `velvane info LEVEL`: decodes the level as a run would (header fields, events, grid) and
/// prints one JSON object describing it. What a run refuses is an error; the filter change
/// texts a run skips are listed under "warnings". The edit password is never shown.
int RunInfo(const std::vector<std::string>& args);

}  // namespace velvane
