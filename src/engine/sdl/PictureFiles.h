#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/base/Files.h"
#include "engine/world/Picture.h"

namespace engine::sdl {

// Reads a PNG (or any format SDL_image knows) into a picture, converted once to ARGB pixels so
// that drawing never converts again. A missing or damaged file gives an empty result and one log
// line.
PictureRef LoadPictureFile(const std::filesystem::path& path, float pixelsPerUnit = 100.0F);

// Encodes ARGB pixels (width * height of them) as a PNG and writes it atomically.
WriteResult SavePng(const std::filesystem::path& path, int width, int height,
                    std::span<const std::uint32_t> argb);

}  // namespace engine::sdl
