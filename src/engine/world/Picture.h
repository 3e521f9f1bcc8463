#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: 32-bit pixels in ARGB order (0xAARRGGBB, straight alpha), row by row from
// the top. Pictures are immutable once made, shared by everyone who draws them, and identified by
// an id that a renderer uses to keep one texture per picture.
class Picture {
public:
    // The pixels of a picture this size must number width * height; otherwise, or for a size of
    // zero or below, the result is empty.
    static std::shared_ptr<const Picture> FromPixels(std::string name, int width, int height,
                                                     std::vector<std::uint32_t> argb,
                                                     float pixelsPerUnit = 100.0F);
    // A picture of one colour, for tests and placeholders.
    static std::shared_ptr<const Picture> Solid(std::string name, int width, int height,
                                                std::uint32_t argb);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // How many of its pixels make one world unit when a sprite shows it at its own size.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    std::uint64_t Id() const { return id_; }
    std::span<const std::uint32_t> Pixels() const { return pixels_; }
    std::uint32_t PixelAt(int x, int y) const;

private:
    Picture() = default;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = 100.0F;
    std::uint64_t id_ = 0;
    std::vector<std::uint32_t> pixels_;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace engine
