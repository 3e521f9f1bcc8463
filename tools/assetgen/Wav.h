#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace draughts::assetgen {

// A RIFF/WAVE file of 16-bit PCM, one channel. Samples are clamped to [-1, 1] and rounded to the
// nearest step.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace draughts::assetgen
