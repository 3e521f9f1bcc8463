#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Files.h"
#include "engine/world/Picture.h"

namespace engine::sdl {

// Reads a PNG (or any format SDL_image knows) into a picture, converted once to ARGB pixels so
// that drawing never converts again. A missing or damaged file gives an empty result and one log
// line.
PictureRef LoadPictureFile(const std::filesystem::path& path, float pixelsPerUnit = 100.0F);

// The same picture, read only as far as its size: the pixels are decoded when first needed (and
// again if the picture let them go). A file that is neither a PNG nor a JPEG is decoded at once;
// one damaged past its header logs when it is decoded and draws transparent.
PictureRef LoadPictureFileDeferred(const std::filesystem::path& path, float pixelsPerUnit = 100.0F);

struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
// A picture file's pixels as ARGB; none (with a log line) when it cannot be read.
std::optional<DecodedPixels> DecodePictureFile(const std::filesystem::path& path);
// The size a PNG file's header gives; none when it is not a PNG or its header is damaged.
std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& path);
// The size a JPEG file's frame header gives; none when it is not a JPEG or its header is damaged.
std::optional<std::pair<int, int>> ReadJpegSize(const std::filesystem::path& path);

// Encodes ARGB pixels (width * height of them) as a PNG and writes it atomically.
WriteResult SavePng(const std::filesystem::path& path, int width, int height,
                    std::span<const std::uint32_t> argb);

}  // namespace engine::sdl
