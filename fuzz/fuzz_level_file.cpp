// libFuzzer target for everything a level file passes through on load: the container, the
// codec, and the header, events and data texts. The first input byte picks the stage, so the
// text decoders are reached directly (through the cipher a fuzzer would almost never get a
// valid text). Only the documented error types may escape a decoder; anything else (a crash,
// a sanitizer report, another exception) is a finding.
// fuzz-link: velvane_level
// fuzz-regressions: tests/fixtures/fuzz/*.vlx
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "level/CollisionSetup.h"
#include "level/GZip.h"
#include "level/LevelData.h"
#include "level/LevelEvents.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "platform/Files.h"

using namespace velvane;

namespace {

// Templates that reach past every edge of the grid and onto the protected obstacle values.
const CollisionTables& Tables() {
    static const CollisionTables tables = [] {
        CollisionTables t;
        t.ids = {1, 2, 7};
        t.groundedCollisionBlock = {{2, {{0, 0, 0, 3}, {-1, 1, 0, 4}, {5, -2, 0, 2}}, true},
                                    {7, {{0, 9000, 0, 1}, {-6, 0, 0, 1}}, true}};
        t.collisionBlock = {{0, {{0, 0, 0, 5}, {1, 0, 1, 6}}, false},
                            {0, {{-3, 1, 2, 7}, {3, -1, 0, 5}, {8, 0, 1, 2}, {0, -9000, 0, 1}}, false}};
        t.enemyCollisionIDs = {1, 2, 0, 3, -1};
        return t;
    }();
    return tables;
}

void DecodeTexts(std::string_view header, std::string_view events, std::string_view data) {
    (void)LevelHeader::Split(header);
    const auto decodedEvents = LevelEvents::Decode(events);
    (void)LevelEvents::MakeFilterCapsules(decodedEvents.filters);
    const auto decoded = LevelData::Decode(data, Tables());
    (void)LevelData::DecodeForEditor(data);
    // What decodes must encode again (the editor saves what it loaded).
    (void)LevelData::Encode(decoded.levelMemory, decoded.levelMemory.Rows() - 1);
}

void Container(std::span<const uint8_t> bytes) {
    const auto blobs = LevelFile::Parse(bytes);
    if (!blobs) return;
    const std::string header = LevelFile::DecodeText(blobs->header, "header");
    const std::string events = LevelFile::DecodeText(blobs->events, "events");
    const std::string data = LevelFile::DecodeText(blobs->data, "data");
    DecodeTexts(header, events, data);
}

void RoundTrip(std::string_view text) {
    std::string decoded;
    try {
        decoded = GZip::Decode(GZip::Encode(text));
    } catch (const CodecError&) {
        return;  // not UTF-8: refused on encoding
    }
    if (decoded != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The codec reads its settings: keep them out of the user's data folder.
    Files::SetDataFolder("/tmp/velvane-fuzz-data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    try {
        switch (data[0] % 6) {
            case 0: Container(rest); break;
            case 1: (void)GZip::Decompress(rest); break;
            case 2: (void)GZip::Decrypt(text); break;
            case 3: DecodeTexts(text, text, ""); break;
            case 4: DecodeTexts("", ";", text); break;
            case 5: RoundTrip(text); break;
        }
    } catch (const LevelFileError&) {
    } catch (const CodecError&) {
    } catch (const FormatError&) {  // LevelFormatError and the number formats
    }
    return 0;
}
