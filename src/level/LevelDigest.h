#pragma once
// A level's identity as its contents: a digest of its three texts (header, events, data). The
// same level renamed, renumbered, exported and imported again keeps it; any edit changes it.
// Records and library thumbnails are kept by it.
#include <string>
#include <string_view>

namespace velvane {

/// 32 lowercase hex digits (the first 128 bits of the SHA-256 of the three texts, each preceded
/// by its length, so moving text between them changes the digest too).
std::string LevelDigest(std::string_view header, std::string_view events, std::string_view data);

}  // namespace velvane
