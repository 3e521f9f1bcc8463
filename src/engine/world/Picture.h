#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture: 32-bit pixels in ARGB order (0xAARRGGBB, straight alpha), row by row from the top.
// Pictures are immutable once made, shared by everyone who draws them, and identified by an id
// that a renderer uses to keep one texture per picture.
//
// A picture read from a file knows its size from the file's header and decodes its pixels only
// when they are first asked for; once a renderer has made what it draws from them, it may let
// them go (ReleasePixels) and they are decoded again if they are ever needed again.
class Picture {
public:
    using PixelSource = std::function<std::vector<std::uint32_t>()>;

    // The pixels of a picture this size must number width * height; otherwise, or for a size of
    // zero or below, the result is empty.
    static std::shared_ptr<const Picture> FromPixels(std::string name, int width, int height,
                                                     std::vector<std::uint32_t> argb,
                                                     float pixelsPerUnit = 100.0F);
    // A picture whose pixels `source` gives when they are first needed. A source that gives
    // anything but width * height pixels (a file damaged past its header) leaves the picture
    // transparent. Empty for a size of zero or below.
    static std::shared_ptr<const Picture> Deferred(std::string name, int width, int height,
                                                   PixelSource source,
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
    // The pixels, decoded now if they are not in memory. Valid until ReleasePixels.
    std::span<const std::uint32_t> Pixels() const;
    std::uint32_t PixelAt(int x, int y) const;
    // Whether the pixels are in memory now.
    bool PixelsDecoded() const;
    // Lets go of the pixels of a picture that can decode them again (spans from Pixels() end);
    // pictures made from pixels keep theirs.
    void ReleasePixels() const;

private:
    Picture() = default;
    static std::shared_ptr<Picture> Make(std::string name, int width, int height,
                                         float pixelsPerUnit);

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = 100.0F;
    std::uint64_t id_ = 0;
    PixelSource source_;
    mutable std::mutex mutex_;
    mutable std::vector<std::uint32_t> pixels_;
    mutable bool decoded_ = false;
    mutable bool damaged_ = false;  // its source failed once: kept transparent, not retried
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace engine
