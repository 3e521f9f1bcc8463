/*
 * Makes pictures either with their pixels in hand or with a source that is run on the first read.
 * The factories check size and input, then go through Make, which gives the picture its id. Pixels
 * fills the buffer, and ReleasePixels empties it so that the next read runs the source again. Once
 * a picture is handed out, its buffer and flags change under its mutex.
 */
#include "engine/world/Picture.h"

#include <atomic>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::uint64_t NextPictureId() {
    // Relaxed order is enough, as the ids need only differ from one another.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::size_t PixelCount(int width, int height) {
    // Both sides are widened before multiplying, since 70000 x 70000 would overflow an int.
    // Callers rule out negative sides first, which would turn into huge values.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::shared_ptr<Picture> Picture::Make(std::string name, int width, int height,
                                       float pixelsPerUnit) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    auto picture = std::shared_ptr<Picture>(new Picture());
    picture->name_ = std::move(name);
    picture->width_ = width;
    picture->height_ = height;
    // Zero, negative and NaN all fail this comparison and give 100, so Sprite::SetNativeSize has a
    // positive divisor.
    picture->pixelsPerUnit_ = pixelsPerUnit > 0.0F ? pixelsPerUnit : 100.0F;
    picture->id_ = NextPictureId();
    return picture;
}

std::shared_ptr<const Picture> Picture::FromPixels(std::string name, int width, int height,
                                                   std::vector<std::uint32_t> argb,
                                                   float pixelsPerUnit) {
    if (width <= 0 || height <= 0 || argb.size() != PixelCount(width, height)) {
        return nullptr;
    }
    std::shared_ptr<Picture> picture = Make(std::move(name), width, height, pixelsPerUnit);
    picture->pixels_ = std::move(argb);
    picture->decoded_ = true;
    return picture;
}

std::shared_ptr<const Picture> Picture::Deferred(std::string name, int width, int height,
                                                 PixelSource source, float pixelsPerUnit) {
    if (width <= 0 || height <= 0 || !source) {
        return nullptr;
    }
    std::shared_ptr<Picture> picture = Make(std::move(name), width, height, pixelsPerUnit);
    picture->source_ = std::move(source);
    return picture;
}

std::shared_ptr<const Picture> Picture::Solid(std::string name, int width, int height,
                                              std::uint32_t argb) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return FromPixels(std::move(name), width, height,
                      std::vector<std::uint32_t>(PixelCount(width, height), argb));
}

std::span<const std::uint32_t> Picture::Pixels() const {
    std::lock_guard lock(mutex_);
    if (!decoded_) {
        // The source runs with the mutex held, so readers that arrive together decode once. It
        // must not ask this same picture for pixels, as the mutex cannot be locked twice by one
        // thread.
        pixels_ = source_();
        if (pixels_.size() != PixelCount(width_, height_)) {
            Log::Warning("the picture " + name_ + " cannot be decoded; it stays transparent");
            pixels_.assign(PixelCount(width_, height_), 0U);
            damaged_ = true;
        }
        decoded_ = true;
    }
    return pixels_;
}

std::uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // In a picture 4 wide, x = 1 and y = 2 give index 2 * 4 + 1 = 9.
    return Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
}

bool Picture::PixelsDecoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

void Picture::ReleasePixels() const {
    std::lock_guard lock(mutex_);
    if (source_ && decoded_ && !damaged_) {
        decoded_ = false;
        // Assigning a new vector gives the memory back, where clear() would keep the capacity.
        pixels_ = std::vector<std::uint32_t>();
    }
}

}  // namespace engine
