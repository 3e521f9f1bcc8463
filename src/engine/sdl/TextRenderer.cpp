/*
 * Draws text commands as textured rectangles through SDL_ttf, with two caches in between: opened
 * fonts by weight and pixel size, and rendered texts by the key of what shapes their pixels. A
 * draw rounds its size and wrap width, finds or makes the white texture, places it in its box and
 * tints it. The frame counter ties drawing to EndFrame: a draw stamps the entry it uses, and
 * EndFrame advances the counter and drops entries whose stamp is too old. Fonts stay open until
 * the renderer is destroyed.
 */
#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

// A texture survives this many frames without being drawn (about two seconds at 60 frames a
// second), and the cache never holds more than kMaxTextures of them.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kMaxTextures = 512;
constexpr int kMaxPixelSize = 512;

// The error_code overload makes an unreadable or missing path count as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Each file is chosen by itself, so the two can come from different folders. The system path is
// returned unchecked; a missing file shows up only when Font tries to open it.
FontFiles FindDejaVuFonts(const std::filesystem::path& assetsRoot) {
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    FontFiles files;
    files.regular = Exists(assetsRoot / "fonts" / "DejaVuSans.ttf")
                        ? assetsRoot / "fonts" / "DejaVuSans.ttf"
                        : system / "DejaVuSans.ttf";
    files.bold = Exists(assetsRoot / "fonts" / "DejaVuSans-Bold.ttf")
                     ? assetsRoot / "fonts" / "DejaVuSans-Bold.ttf"
                     : system / "DejaVuSans-Bold.ttf";
    return files;
}

// Mixes in the same five fields that Key's equality compares, so a field added to Key belongs here
// too. Colour is not among them, because it is applied at draw time.
std::size_t TextRenderer::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(static_cast<std::size_t>(key.weight));
    mix(static_cast<std::size_t>(key.pixelSize));
    mix(static_cast<std::size_t>(key.wrapWidth));
    mix(static_cast<std::size_t>(key.alignment));
    return hash;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Warning(std::string("text is not drawn: SDL_ttf failed to start: ") + TTF_GetError());
    }
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed before TTF_Quit, and the members would otherwise be destroyed only
    // after this body has run.
    cache_.clear();
    fonts_.clear();
    if (ttfReady_) {
        TTF_Quit();
    }
}

TTF_Font* TextRenderer::Font(FontWeight weight, int pixelSize) {
    auto key = std::make_pair(weight, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    // Bold text falls back to the regular file when the bold one is absent, and is still cached
    // under the bold key.
    const std::filesystem::path& path =
        weight == FontWeight::Bold && Exists(files_.bold) ? files_.bold : files_.regular;
    FontPtr font(TTF_OpenFont(path.string().c_str(), pixelSize));
    if (!font && !warnedNoFont_) {
        warnedNoFont_ = true;
        Log::Warning("text is not drawn: cannot open the font " + path.string() + ": " +
                     TTF_GetError());
    }
    if (font) {
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    }
    TTF_Font* raw = font.get();
    // A font that failed to open is stored as null, so later calls find it above and do not go to
    // the disk again.
    fonts_.emplace(key, std::move(font));
    return raw;
}

// The returned pointer stays valid until EndFrame erases the entry, since unordered_map keeps its
// elements in place when it grows. A failed rendering is not cached and is tried again at the next
// draw.
const TextRenderer::Entry* TextRenderer::Texture(const Key& key) {
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    TTF_Font* font = Font(key.weight, key.pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // Colour modulation multiplies, so white pixels come out as exactly the colour asked for.
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface;
    if (key.wrapWidth > 0) {
        // Alignment is a setting of the font, which texts of other alignments share, so it is set
        // before each wrapped rendering.
        TTF_SetFontWrappedAlign(
            font, key.alignment == HorizontalAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                  : key.alignment == HorizontalAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                     static_cast<Uint32>(key.wrapWidth)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, key.text.c_str(), white));
    }
    if (!surface) {
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry entry{std::move(texture), surface->w, surface->h, frame_};
    return &cache_.emplace(key, std::move(entry)).first->second;
}

void TextRenderer::Draw(const DrawText& text) {
    // Written as a negated comparison so that a NaN size is refused as well.
    if (!ttfReady_ || text.text.empty() || !(text.pixelSize >= 1.0F) || text.colour.a == 0) {
        return;
    }
    // Rounding lets near sizes share a font: 15.6 and 16.3 both give 16. A size of 700 is drawn at
    // 512.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.pixelSize)), 1, kMaxPixelSize);
    // The upper bound keeps the conversion to int in range. The lower bound keeps a very narrow
    // wrapped box from giving 0, which would mean no wrapping.
    const int wrapWidth =
        text.wrap ? std::max(1, static_cast<int>(std::lround(std::min(text.box.w, 1.0e6F)))) : 0;
    const Entry* entry = Texture({text.text, text.weight, pixelSize, wrapWidth, text.horizontal});
    if (entry == nullptr) {
        return;
    }
    float x = text.box.x;
    // A 60 pixel wide text in a 100 wide box at x = 10 starts at 10 + 20 = 30. A 120 wide one
    // starts at 0 and overhangs equally on both sides, as nothing here clips it.
    if (text.horizontal == HorizontalAlignment::Center) {
        x += (text.box.w - static_cast<float>(entry->width)) * 0.5F;
    } else if (text.horizontal == HorizontalAlignment::Right) {
        x += text.box.w - static_cast<float>(entry->width);
    }
    float y = text.box.y;
    if (text.vertical == VerticalAlignment::Middle) {
        y += (text.box.h - static_cast<float>(entry->height)) * 0.5F;
    } else if (text.vertical == VerticalAlignment::Bottom) {
        y += text.box.h - static_cast<float>(entry->height);
    }
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const SDL_Rect destination{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                               entry->width, entry->height};
    // The tint stays on the cached texture, which may have been drawn last in another colour, so
    // both values are set at every draw.
    SDL_SetTextureColorMod(entry->texture.get(), text.colour.r, text.colour.g, text.colour.b);
    SDL_SetTextureAlphaMod(entry->texture.get(), text.colour.a);
    SDL_RenderCopy(renderer_, entry->texture.get(), nullptr, &destination);
}

void TextRenderer::EndFrame() {
    ++frame_;
    const bool full = cache_.size() > kMaxTextures;
    std::erase_if(cache_, [this, full](const auto& item) {
        // The counter has already moved on, so an entry drawn in the frame just ended has age 1.
        // With an overfull cache only those stay; otherwise an entry goes at age 121.
        const std::uint64_t age = frame_ - item.second.lastUsedFrame;
        return age > kKeepFrames || (full && age > 1);
    });
}

}  // namespace engine::sdl
