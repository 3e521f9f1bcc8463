#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/sdl/SdlHandles.h"
#include "engine/world/DrawList.h"

namespace engine::sdl {

struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// The DejaVu Sans files: from the game's assets folder when it has them, else from the system's
// fonts-dejavu-core package.
FontFiles FindDejaVuFonts(const std::filesystem::path& assetsRoot);

// Draws anti-aliased text with SDL_ttf. Fonts are opened once per weight and pixel size; each
// distinct text is rendered once in white into a texture that later draws tint by colour, and
// textures unused for a while are released, so a clock label that changes every second does not
// grow the cache.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontFiles files);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ok() const { return ttfReady_; }
    void Draw(const DrawText& text);
    // Call once a frame: forgets textures not drawn in the last frames.
    void EndFrame();
    std::size_t CachedTextures() const { return cache_.size(); }

private:
    struct Key {
        std::string text;
        FontWeight weight;
        int pixelSize;
        int wrapWidth;  // 0 when not wrapped
        HorizontalAlignment alignment;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    TTF_Font* Font(FontWeight weight, int pixelSize);
    const Entry* Texture(const Key& key);

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool ttfReady_ = false;
    bool warnedNoFont_ = false;
    std::map<std::pair<FontWeight, int>, FontPtr> fonts_;
    std::unordered_map<Key, Entry, KeyHash> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
