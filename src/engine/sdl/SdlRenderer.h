#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base/Files.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/world/DrawList.h"

namespace engine::sdl {

struct VideoOptions {
    int width = 540;
    int height = 960;
    // The smallest size the window can be given: the game screen is laid out for windows down to
    // 320 x 480 upright and 480 x 320 landscape.
    int minimumWidth = 320;
    int minimumHeight = 320;
    // Headless: no window; the software renderer draws into a surface in memory.
    bool headless = false;
    bool verticalSync = true;
    std::string title = "Draughts";
    FontFiles fonts;
    PictureRef icon;
};

// The window (or the offscreen surface) and the renderer that executes draw lists on it. A picture
// becomes a texture the first time it is drawn: at the size it is drawn at when that is smaller
// (then the full-size picture needs no texture), at its own size otherwise. Textures go with
// their picture or once they have not been drawn for a while (a screen that has gone), and a
// picture read from a file lets its decoded pixels go once its textures are made.
class SdlRenderer {
public:
    // Empty, with the reason in `error`, when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlRenderer> Create(const VideoOptions& options, std::string* error);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool Headless() const { return window_ == nullptr; }
    SDL_Window* Window() const { return window_.get(); }
    // The size of what is drawn, in pixels.
    int Width() const;
    int Height() const;
    std::uint32_t WindowId() const;

    void Render(const DrawList& list);
    void Present();
    void SetVerticalSync(bool on);
    // Headless only: a new size for the offscreen surface.
    void ResizeOffscreen(int width, int height);

    // The pixels of the last Render, ARGB, row by row from the top. Read before Present.
    std::vector<std::uint32_t> ReadPixels() const;
    WriteResult SaveScreenshot(const std::filesystem::path& path) const;

    // Textures of pictures kept now: at the pictures' own size, and shrunk to a drawn size.
    std::size_t FullSizeTextures() const { return textures_.size(); }
    std::size_t ShrunkTextures() const { return shrunk_.size(); }
    TextRenderer& Text() { return *text_; }

private:
    // A picture as a texture at its own size, or shrunk once to the size it is drawn at: the
    // software renderer then only copies it, and an area filter shrinks it more cleanly than
    // sampling would.
    struct CachedTexture {
        std::weak_ptr<const Picture> picture;
        TexturePtr texture;
        bool opaque = false;  // every pixel has full alpha: drawn without blending when it can
        std::uint64_t lastUsedFrame = 0;
    };
    struct PixelUse {
        std::weak_ptr<const Picture> picture;
        std::uint64_t lastUsedFrame = 0;
    };

    SdlRenderer() = default;
    const CachedTexture* TextureOf(const PictureRef& picture);
    const CachedTexture* ShrunkTextureOf(const PictureRef& picture, int width, int height);
    // The picture's pixels for a texture being made, remembered so that they can go later.
    std::span<const std::uint32_t> UsePixels(const PictureRef& picture);
    void DrawQuad(const engine::DrawQuad& quad);
    void DrawMesh(const engine::DrawMesh& mesh);
    bool CreateOffscreen(int width, int height, std::string* error);

    std::unique_ptr<Subsystem> video_;
    WindowPtr window_;
    SurfacePtr offscreen_;
    RendererPtr renderer_;
    FontFiles fonts_;
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::map<std::tuple<std::uint64_t, int, int>, CachedTexture> shrunk_;
    std::unordered_map<std::uint64_t, PixelUse> pixelUsers_;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> vertexScratch_;
};

}  // namespace engine::sdl
