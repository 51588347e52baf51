#pragma once
// MP3 (MPEG audio layers 1 to 3) through libmpg123: any sample rate and channel count to float
// samples. ID3v2 tags in front, ID3v1 and APE tags behind and the encoder's padding (the LAME
// info frame) are skipped. Decoding is safe on any thread; each call has its own decoder handle.
#include "platform/AudioSystem.h"

namespace velvane {

/// Decodes a whole MP3 in memory; throws AudioDecodeError when it holds no MPEG audio.
DecodedAudio DecodeMp3(std::span<const uint8_t> bytes);

class Mp3Decoder : public AudioDecoder {
public:
    AudioType type() const override { return AudioType::MPEG; }
    /// An ID3v2 tag or an MPEG audio frame header at the start.
    bool Recognises(std::span<const uint8_t> bytes) const override;
    DecodedAudio Decode(std::span<const uint8_t> bytes) const override { return DecodeMp3(bytes); }
};

}  // namespace velvane
