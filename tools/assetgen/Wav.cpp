/*
 * Serialises float samples into an in-memory WAV file: a 44-byte header, then the sample data.
 * Both length fields are computed from the sample count before anything is written, so the bytes
 * are appended in one pass with no patching afterwards.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace draughts::assetgen {
namespace {

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Emits the lowest byte first whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes 44
// AC 00 00.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // Counts what follows this field, so the first 8 of the 44 header bytes are excluded.
    PutLittle(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, kChannels, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate * kChannels * kBytesPerSample, 4);
    PutLittle(out, kChannels * kBytesPerSample, 2);
    PutLittle(out, 8 * kBytesPerSample, 2);
    Put(out, "data");
    PutLittle(out, dataBytes, 4);
    for (float sample : samples) {
        const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        // Scaling by 32767 keeps +1.0 within int16 range; -1.0 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        PutLittle(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace draughts::assetgen
