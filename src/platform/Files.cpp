/*
 * Reads files whole, replaces them by way of a temporary and a rename, and decides where the data
 * folder is. ReadText builds on ReadBytes, which builds on OpenToRead; Copy and the text overload
 * end in the byte version of WriteAtomic. System errors mostly become a FileError naming the path,
 * except where a caller can go on without the step. The chosen data folder is the one piece of
 * state kept between calls.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/Host.h"
#include "platform/Temporaries.h"

namespace velvane::Files {
namespace {

std::optional<fs::path> chosenFolder;

std::string Describe(std::string_view what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

fs::path DefaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VELVANE_DATA_DIR"); env && *env) return env;
    if (fs::path user = Host::UserDataFolder(); !user.empty()) return user;
    return fs::current_path() / "velvane-data";
}

void WriteAll(int fd, const uint8_t* data, size_t size, const fs::path& path) {
    // write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the other
    // 6. A call interrupted by a signal before writing is repeated.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(Describe("cannot write", path, errno));
        }
        data += n;
        size -= size_t(n);
    }
}

/// Where a write to `path` lands: a symbolic link is written through (to its file, made when
/// missing), not replaced by a file of its own.
fs::path WriteTarget(const fs::path& path) {
    // The bound also ends cycles: with a pointing to b and b to a, the loop runs out and ELOOP is
    // reported.
    constexpr int kMaxLinks = 40;  // as the system allows when it resolves a path
    fs::path target = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec)) return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) throw FileError("cannot write " + path.string() + ": " + ec.message());
        // A relative link counts from the folder that holds the link, not from the working folder:
        // /a/l pointing to ../b/f gives /a/../b/f.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw FileError(Describe("cannot write", path, ELOOP));
}

// A file's UTF-16 as 16-bit units after its byte-order mark; a stray last byte is no unit.
std::u16string Utf16Units(const std::vector<uint8_t>& b, bool littleEndian) {
    // Needs at least the two mark bytes, or the unsigned subtraction would wrap; ReadText checks
    // this first. A file of 7 bytes gives (7 - 2) / 2 = 2 units.
    std::u16string units((b.size() - 2) / 2, u'\0');
    for (size_t u = 0, i = 2; u < units.size(); ++u, i += 2)
        units[u] = char16_t(littleEndian ? (b[i] | (b[i + 1] << 8)) : ((b[i] << 8) | b[i + 1]));
    return units;
}

constexpr bool IsLeadSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
constexpr bool IsTrailSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// Text files are read leniently: a surrogate without its partner reads as U+FFFD instead of
// ending the read, so the rest of the file is kept.
void ReplaceLoneSurrogates(std::u16string& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        // The extra step passes over the trail of a good pair, which would otherwise be taken for
        // a lone one in the next round.
        if (IsLeadSurrogate(units[i]) && i + 1 < units.size() && IsTrailSurrogate(units[i + 1])) ++i;
        else if (IsLeadSurrogate(units[i]) || IsTrailSurrogate(units[i])) units[i] = u'\uFFFD';
    }
}

std::string Utf16ToUtf8(const std::vector<uint8_t>& b, bool littleEndian) {
    std::u16string units = Utf16Units(b, littleEndian);
    // Has to come before the conversion, since utf16to8 throws on an unpaired surrogate.
    ReplaceLoneSurrogates(units);
    std::string out;
    out.reserve(units.size());
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(out));
    return out;
}

}  // namespace

fs::path ChosenDataFolder() {
    // Decided once and then kept, so a later change of the environment has no effect until
    // ResetDataFolder.
    if (!chosenFolder) chosenFolder = DefaultFolder();
    return *chosenFolder;
}

fs::path DataFolder() {
    const fs::path folder = ChosenDataFolder();
    std::error_code ec;
    // A failure here is dropped and the path returned all the same; using the folder is what then
    // fails.
    fs::create_directories(folder, ec);
    return folder;
}

void SetDataFolder(const fs::path& folder) { chosenFolder = folder; }
void ResetDataFolder() { chosenFolder.reset(); }

std::ifstream OpenToRead(const fs::path& path, std::uintmax_t& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(Describe("cannot open", path, errno));
    // A folder opens like a file here and reports a size no read can fill.
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw FileError(path.string() + " is a folder, not a file");
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0) throw FileError("cannot read " + path.string());
    in.seekg(0);
    size = std::uintmax_t(end);
    return in;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::uintmax_t size = 0;
    std::ifstream in = OpenToRead(path, size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A read that comes up short, as when the file shrank after it was measured, sets the stream's
    // fail state and throws, so no half-filled buffer is returned.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        throw FileError("cannot read " + path.string());
    return bytes;
}

std::string ReadText(const fs::path& path) {
    auto b = ReadBytes(path);
    // The size checks come first, so empty and one-byte files fall through to the last return.
    // Bytes without a known mark are passed on as they are, with no check that they are valid
    // UTF-8.
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return std::string(b.begin() + 3, b.end());
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Utf16ToUtf8(b, true);
    if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Utf16ToUtf8(b, false);
    return std::string(b.begin(), b.end());
}

void WriteAtomic(const fs::path& link, std::span<const uint8_t> bytes) {
    // Resolved first because rename replaces a link itself, not the file it points to. The sweep,
    // the temporary and the rename below all work on the resolved path.
    const fs::path path = WriteTarget(link);
    const fs::path folder = path.parent_path();
    // What killed writes of this file left behind goes first.
    Temporaries::RemoveStale(folder.empty() ? fs::path(".") : folder, path.filename().string());
    const Temporaries::Created created = Temporaries::NewFile(path);
    int fd = created.fd;
    const fs::path& tmp = created.path;
    try {
        WriteAll(fd, bytes.data(), bytes.size(), path);
        // The data must reach the disk before the rename does, or a power cut could leave the new
        // name on an incomplete file.
        if (::fsync(fd) != 0) throw FileError(Describe("cannot sync", path, errno));
        // The temporary is private; keep the mode of the file we replace, else rw-r--r--.
        struct stat old {};
        ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
        // close can report a write error that was held back. The descriptor is given up even then,
        // so fd becomes -1 to keep the handler from closing a number that may already be in use
        // again.
        if (::close(fd) != 0) {
            fd = -1;
            throw FileError(Describe("cannot write", path, errno));
        }
        fd = -1;
        if (::rename(tmp.c_str(), path.c_str()) != 0) throw FileError(Describe("cannot replace", path, errno));
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // The rename is an entry in the folder, so it needs a sync of its own. By now the new file is
    // in place, and SyncFolder reports no failure.
    SyncFolder(folder);
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // some file systems cannot open folders; the rename itself is done
    ::fsync(fd);
    ::close(fd);
}

void WriteAtomic(const fs::path& path, std::string_view text) {
    WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !Temporaries::IsTemporary(it->path())) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

void CreateFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError("cannot create folder " + folder.string() + ": " + ec.message());
}

void Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    if (!overwrite && Exists(to)) throw FileError("will not overwrite " + to.string());
    // The source is in memory before the target is touched, so a failed read leaves the target as
    // it was. Only contents are copied: the mode comes from the file replaced, or is 0644.
    auto bytes = ReadBytes(from);
    WriteAtomic(to, bytes);
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // An existing file at `to` is replaced without asking. Moving to another file system fails, as
    // nothing is copied.
    fs::rename(from, to, ec);
    if (ec) throw FileError("cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
}

void Delete(const fs::path& path) {
    std::error_code ec;
    // A path that does not exist is no error, and a folder is removed only when empty.
    fs::remove(path, ec);
    if (ec) throw FileError("cannot delete " + path.string() + ": " + ec.message());
}

}  // namespace velvane::Files
