#include "engine/world/Picture.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

std::uint64_t NextPictureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::shared_ptr<const Picture> Picture::FromPixels(std::string name, int width, int height,
                                                   std::vector<std::uint32_t> argb,
                                                   float pixelsPerUnit) {
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    auto picture = std::shared_ptr<Picture>(new Picture());
    picture->name_ = std::move(name);
    picture->width_ = width;
    picture->height_ = height;
    picture->pixelsPerUnit_ = pixelsPerUnit > 0.0F ? pixelsPerUnit : 100.0F;
    picture->id_ = NextPictureId();
    picture->pixels_ = std::move(argb);
    return picture;
}

std::shared_ptr<const Picture> Picture::Solid(std::string name, int width, int height,
                                              std::uint32_t argb) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
    return FromPixels(std::move(name), width, height, std::move(pixels));
}

std::uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

}  // namespace engine
