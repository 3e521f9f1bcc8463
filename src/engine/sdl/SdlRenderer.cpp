/*
 * Draws a frame's list of quads, meshes and text through an SDL renderer, into a window or,
 * headless, into an offscreen surface. Render turns each command into SDL calls, taking textures
 * from two caches: full-size ones by picture, and copies shrunk to a drawn size. Both fill from
 * the picture's pixels on first use and are stamped with a frame counter, by which the end of
 * Render drops what has gone unused. Render leaves the result unshown, so a screenshot is read
 * between Render and Present. Textures belong to the renderer that made them, so whatever replaces
 * the renderer must first empty the caches and the text renderer.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <variant>

#include "engine/base/Log.h"
#include "engine/sdl/PictureFiles.h"

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 16384;
// Textures not drawn for this many frames are released (and pictures' pixels not needed for
// that long); at most kMaxShrunk shrunk copies are kept.
constexpr std::uint64_t kKeepUnusedFrames = 30;
// A full cache takes no new copy and evicts none: DrawQuad then scales the full texture instead,
// until old copies go stale.
constexpr std::size_t kMaxShrunk = 256;

// Alpha is the top byte, so a pixel is opaque exactly when its value is at least 0xFF000000,
// whatever its colour.
bool AllOpaque(std::span<const std::uint32_t> pixels) {
    return std::all_of(pixels.begin(), pixels.end(),
                       [](std::uint32_t pixel) { return pixel >= 0xFF000000U; });
}

// The picture shrunk to width x height (no larger than the picture) by averaging the block of
// pixels under each new pixel, with colours weighted by their alpha.
std::vector<std::uint32_t> Shrink(const Picture& picture, int width, int height) {
    std::vector<std::uint32_t> result(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    const int sourceWidth = picture.Width();
    const int sourceHeight = picture.Height();
    const auto pixels = picture.Pixels();
    for (int y = 0; y < height; ++y) {
        // Integer division makes neighbouring blocks meet without gap or overlap: 5 rows shrunk to
        // 2 give rows 0 to 1 and rows 2 to 4. The max below keeps a block from being empty, which
        // would make the pixel count a divisor of zero.
        const int y0 = y * sourceHeight / height;
        const int y1 = std::max(y0 + 1, (y + 1) * sourceHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * sourceWidth / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sourceWidth / width);
            // The sums need 64 bits: a colour adds up to 255 * 255 per pixel, so a block of some
            // 66,000 opaque white pixels would overflow 32.
            std::uint64_t a = 0;
            std::uint64_t r = 0;
            std::uint64_t g = 0;
            std::uint64_t b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint32_t* row =
                    pixels.data() +
                    static_cast<std::size_t>(sy) * static_cast<std::size_t>(sourceWidth);
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t pixel = row[sx];
                    const std::uint64_t alpha = pixel >> 24U;
                    a += alpha;
                    r += ((pixel >> 16U) & 0xFFU) * alpha;
                    g += ((pixel >> 8U) & 0xFFU) * alpha;
                    b += (pixel & 0xFFU) * alpha;
                }
            }
            const std::uint64_t count =
                static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
            std::uint32_t out = 0;
            // Alpha is averaged over the whole block, but colour is divided by the alpha sum, so
            // transparent pixels do not darken edges. An opaque red pixel beside a clear one gives
            // a = 255 and count = 2: alpha (255 + 1) / 2 = 128, red (65025 + 127) / 255 = 255, so
            // 0x80FF0000. A wholly clear block stays 0, which also avoids dividing by zero.
            if (a > 0) {
                out = static_cast<std::uint32_t>((a + count / 2) / count) << 24U |
                      static_cast<std::uint32_t>((r + a / 2) / a) << 16U |
                      static_cast<std::uint32_t>((g + a / 2) / a) << 8U |
                      static_cast<std::uint32_t>((b + a / 2) / a);
            }
            result[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = out;
        }
    }
    return result;
}

SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

// The surface borrows the picture's pixels instead of copying them, so it must be gone before the
// picture is, or before its pixels are released. The result is null when SDL cannot make the
// surface.
SurfacePtr SurfaceOf(const Picture& picture) {
    // SDL reads the pixels through this pointer only while the texture is filled.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
        picture.Width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

// Builds the renderer step by step; on a failure the half-built object is destroyed on return,
// which releases what was already made. The caller gets null, and the reason in `error` if it
// passed one.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const VideoOptions& options, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    };
    const int width = std::clamp(options.width, 1, kMaxSide);
    const int height = std::clamp(options.height, 1, kMaxSide);
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->fonts_ = options.fonts.regular.empty() ? FindDejaVuFonts({}) : options.fonts;
    if (options.headless) {
        // The offscreen surface needs no video driver; events still do.
        result->video_ = std::make_unique<Subsystem>(SDL_INIT_EVENTS);
        if (!result->CreateOffscreen(width, height, error)) {
            return nullptr;
        }
    } else {
        result->video_ = std::make_unique<Subsystem>(SDL_INIT_VIDEO);
        if (!result->video_->Ok()) {
            return fail(std::string("cannot start SDL video: ") + SDL_GetError());
        }
        // SDL reads this hint when a texture is created, so it has to be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
        // The page sizes the canvas; it draws at the device's pixel ratio so that text is sharp.
        // The renderer draws with WebGL: a window made for it at once is not made again (each
        // time resizes the canvas twice, a slow step of the start).
        windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
#endif
        result->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, width, height, windowFlags));
        if (!result->window_) {
            return fail(std::string("cannot open a window: ") + SDL_GetError());
        }
        // A window asked for smaller than the minimum keeps the size it was asked for.
        SDL_SetWindowMinimumSize(result->window_.get(),
                                 std::clamp(options.minimumWidth, 1, std::max(1, width)),
                                 std::clamp(options.minimumHeight, 1, std::max(1, height)));
        if (options.icon) {
            // SDL copies the icon's pixels, so the borrowing surface may go at the end of this
            // block.
            if (SurfacePtr icon = SurfaceOf(*options.icon)) {
                SDL_SetWindowIcon(result->window_.get(), icon.get());
            }
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED;
#ifndef __EMSCRIPTEN__
        // In a browser the frames follow the page's animation frames, which follow the display.
        if (options.verticalSync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
#endif
        result->renderer_.reset(SDL_CreateRenderer(result->window_.get(), -1, flags));
        // Without a usable accelerated renderer SDL's software one is tried, without the vertical
        // sync flag; only when both fail does creation fail.
        if (!result->renderer_) {
            result->renderer_.reset(
                SDL_CreateRenderer(result->window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!result->renderer_) {
            return fail(std::string("cannot create a renderer: ") + SDL_GetError());
        }
    }
    // A new SDL renderer fills without blending, so translucent plain quads would come out solid.
    // This is a setting of the renderer, which is why ResizeOffscreen repeats it.
    SDL_SetRenderDrawBlendMode(result->renderer_.get(), SDL_BLENDMODE_BLEND);
    result->text_ = std::make_unique<TextRenderer>(result->renderer_.get(), result->fonts_);
    return result;
}

SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer, the renderer before its window or surface.
    text_.reset();
    shrunk_.clear();
    textures_.clear();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
}

// Also serves to replace an existing surface, so everything made by the old renderer goes first,
// in the destructor's order. On success the caller still has to set the blend mode and create
// text_ again, as Create and ResizeOffscreen do.
bool SdlRenderer::CreateOffscreen(int width, int height, std::string* error) {
    text_.reset();
    shrunk_.clear();
    textures_.clear();
    renderer_.reset();
    // Four bytes per pixel with no alpha, in the same colour order as ARGB: ReadPixels relies on
    // this to copy rows unchanged.
    offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (offscreen_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(offscreen_.get()));
    }
    if (!renderer_) {
        if (error != nullptr) {
            *error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
        }
        return false;
    }
    return true;
}

// The size is in output pixels, which can differ from the window's own units on a high-density
// screen; SdlPlatform scales mouse positions by the ratio of the two.
int SdlRenderer::Width() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return width;
}

int SdlRenderer::Height() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return height;
}

// Headless there is no window, and 0 is not the id of any SDL window.
std::uint32_t SdlRenderer::WindowId() const {
    return window_ ? SDL_GetWindowID(window_.get()) : 0U;
}

void SdlRenderer::ResizeOffscreen(int width, int height) {
    if (!Headless()) {
        return;
    }
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // Keeping the surface when the clamped size is unchanged also keeps the cached textures, which
    // CreateOffscreen would throw away.
    if (width == Width() && height == Height()) {
        return;
    }
    std::string error;
    if (!CreateOffscreen(width, height, &error)) {
        Log::Error(error);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextRenderer>(renderer_.get(), fonts_);
}

void SdlRenderer::SetVerticalSync(bool on) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(on);  // the page's animation frames always follow the display
#else
    if (!Headless()) {
        SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
    }
#endif
}

// Gives the picture's full-size texture, made on first use, and stamps it as used in this frame.
// The pointer leads into the cache and is meant for immediate drawing: the clean-up at the end of
// Render may erase the entry in a later frame.
const SdlRenderer::CachedTexture* SdlRenderer::TextureOf(const PictureRef& picture) {
    auto found = textures_.find(picture->Id());
    if (found != textures_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    // The texture is created before the pixels are asked for, so a deferred picture is not decoded
    // when SDL cannot give it a texture.
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, picture->Width(),
                                         picture->Height()));
    if (!texture) {
        Log::Warning("cannot make a texture of " + picture->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    const auto pixels = UsePixels(picture);
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(),
                      picture->Width() * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // The entry does not keep the picture alive: Render tests whether it has expired and then
    // drops the texture.
    return &textures_
                .emplace(picture->Id(),
                         CachedTexture{picture, std::move(texture), AllOpaque(pixels), frame_})
                .first->second;
}

// The size is part of the key, so a picture drawn at two sizes has two copies, and one whose size
// changes every frame makes a new copy each time. Null means that no copy is to be had and the
// caller must draw another way.
const SdlRenderer::CachedTexture* SdlRenderer::ShrunkTextureOf(const PictureRef& picture, int width,
                                                               int height) {
    const auto key = std::make_tuple(picture->Id(), width, height);
    auto found = shrunk_.find(key);
    if (found != shrunk_.end()) {
        found->second.lastUsedFrame = frame_;
        return &found->second;
    }
    if (shrunk_.size() >= kMaxShrunk) {
        return nullptr;
    }
    // Called for its record alone: Shrink reads the pixels from the picture itself, and without
    // the record Render would not release them later.
    UsePixels(picture);
    const std::vector<std::uint32_t> pixels = Shrink(*picture, width, height);
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        return nullptr;
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(),
                      width * static_cast<int>(sizeof(std::uint32_t)));
    return &shrunk_
                .emplace(key, CachedTexture{picture, std::move(texture), AllOpaque(pixels), frame_})
                .first->second;
}

// Every read of pixels for a texture goes through here. The stamp therefore tells when a texture
// was last made from the picture, not when it was last drawn: pixels can be released while the
// texture stays in use.
std::span<const std::uint32_t> SdlRenderer::UsePixels(const PictureRef& picture) {
    pixelUsers_[picture->Id()] = {picture, frame_};
    return picture->Pixels();
}

void SdlRenderer::DrawQuad(const engine::DrawQuad& quad) {
    // Written as negated comparisons so that a NaN size is rejected too.
    if (quad.colour.a == 0 || !(quad.destination.w > 0.0F) || !(quad.destination.h > 0.0F)) {
        return;
    }
    const SDL_FRect destination = ToSdl(quad.destination);
    if (!quad.picture) {
        SDL_SetRenderDrawColor(renderer_.get(), quad.colour.r, quad.colour.g, quad.colour.b,
                               quad.colour.a);
        SDL_RenderFillRectF(renderer_.get(), &destination);
        return;
    }
    // The source is clipped to the picture, in whole pixels as SDL takes it.
    const float maxX = static_cast<float>(quad.picture->Width());
    const float maxY = static_cast<float>(quad.picture->Height());
    // Both edges are clamped, not the width: on a picture 10 wide, a source at -4 with width 20
    // runs from 0 to 10. The destination is left as it is.
    const float x0 = std::clamp(quad.source.x, 0.0F, maxX);
    const float y0 = std::clamp(quad.source.y, 0.0F, maxY);
    const float x1 = std::clamp(quad.source.x + quad.source.w, 0.0F, maxX);
    const float y1 = std::clamp(quad.source.y + quad.source.h, 0.0F, maxY);
    const SDL_Rect source{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                          static_cast<int>(std::lround(x1 - x0)),
                          static_cast<int>(std::lround(y1 - y0))};
    // Nothing remains when the source lies outside the picture or rounds to less than one pixel.
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    // A whole picture drawn at its own size or smaller is copied at whole pixels, as it is or
    // from a copy shrunk once to that size (then the picture itself needs no texture); only
    // enlarged or cut pictures are scaled while they are drawn.
    const int left = static_cast<int>(std::lround(destination.x));
    const int top = static_cast<int>(std::lround(destination.y));
    // Both edges are rounded and then subtracted, so quads that share an edge still meet. From
    // 10.4 with width 5.3 the edges become 10 and 16, giving width 6, and a neighbour starting at
    // 15.7 begins at 16; rounding the width alone would give 5 and leave a gap.
    const int width = static_cast<int>(std::lround(destination.x + destination.w)) - left;
    const int height = static_cast<int>(std::lround(destination.y + destination.h)) - top;
    const bool whole = source.x == 0 && source.y == 0 && source.w == quad.picture->Width() &&
                       source.h == quad.picture->Height();
    // A quad that rounds to zero width or height is not copied but goes the scaled way, with its
    // fractional destination.
    const bool copied = whole && width > 0 && height > 0 && width <= source.w && height <= source.h;
    const bool ownSize = copied && width == source.w && height == source.h;
    const CachedTexture* cached =
        copied && !ownSize ? ShrunkTextureOf(quad.picture, width, height) : nullptr;
    const bool shrunk = cached != nullptr;
    // Reached for pictures at their own size, enlarged or cut, and when no shrunk copy could be
    // had.
    if (!shrunk) {
        cached = TextureOf(quad.picture);
    }
    if (cached == nullptr) {
        return;
    }
    SDL_Texture* used = cached->texture.get();
    // Opaque pictures at full opacity are copied without blending, much faster in software.
    const SDL_BlendMode blend =
        cached->opaque && quad.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Blend mode, tint and opacity stay with the cached texture, so they are set for every draw;
    // otherwise one quad would inherit those of the last.
    SDL_SetTextureBlendMode(used, blend);
    SDL_SetTextureColorMod(used, quad.colour.r, quad.colour.g, quad.colour.b);
    SDL_SetTextureAlphaMod(used, quad.colour.a);
    if (shrunk || ownSize) {
        const SDL_Rect target{left, top, width, height};
        // The texture has exactly the target's size here, so each of its pixels lands on one
        // screen pixel and is not smoothed.
        SDL_RenderCopy(renderer_.get(), used, nullptr, &target);
    } else {
        SDL_RenderCopyF(renderer_.get(), used, &source, &destination);
    }
}

void SdlRenderer::DrawMesh(const engine::DrawMesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) {
        return;
    }
    const int count = static_cast<int>(mesh.vertices.size());
    // One index out of range drops the whole mesh, before any texture is made for it.
    for (int index : mesh.indices) {
        if (index < 0 || index >= count) {
            return;
        }
    }
    const CachedTexture* cached = mesh.picture ? TextureOf(mesh.picture) : nullptr;
    // A mesh without a picture is drawn in its vertex colours alone; one whose texture cannot be
    // made is skipped rather than drawn untextured.
    if (mesh.picture && cached == nullptr) {
        return;
    }
    SDL_Texture* texture = cached != nullptr ? cached->texture.get() : nullptr;
    if (texture != nullptr) {
        // DrawQuad may have left its tint, opacity or unblended mode on this same texture; a mesh
        // carries its colours in its vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Clearing keeps the memory, so later meshes reuse it.
    vertexScratch_.clear();
    for (const DrawVertex& vertex : mesh.vertices) {
        vertexScratch_.push_back(
            SDL_Vertex{{vertex.x, vertex.y},
                       {vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a},
                       {vertex.u, vertex.v}});
    }
    SDL_RenderGeometry(renderer_.get(), texture, vertexScratch_.data(), count, mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::Render(const DrawList& list) {
    SDL_SetRenderDrawColor(renderer_.get(), list.clearColour.r, list.clearColour.g,
                           list.clearColour.b, 255);
    SDL_RenderClear(renderer_.get());
    // Commands are drawn in list order, so later ones cover earlier ones.
    for (const DrawCommand& command : list.commands) {
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command)) {
            DrawQuad(*quad);
        } else if (const auto* mesh = std::get_if<engine::DrawMesh>(&command)) {
            DrawMesh(*mesh);
        } else if (const auto* text = std::get_if<DrawText>(&command)) {
            text_->Draw(*text);
        }
    }
    text_->EndFrame();
    // Counted before the clean-up, so what this frame drew has age 1 there. A texture last drawn
    // in frame 10 goes when the counter reaches 41, after 30 frames without it.
    ++frame_;
    // Textures go with their picture, and when they have not been drawn for a while: a screen
    // that is gone takes its textures along. Pictures that can decode their pixels again let them
    // go once no texture has been made from them for a while.
    const auto stale = [this](const auto& item) {
        return item.second.picture.expired() ||
               frame_ - item.second.lastUsedFrame > kKeepUnusedFrames;
    };
    std::erase_if(textures_, stale);
    std::erase_if(shrunk_, stale);
    std::erase_if(pixelUsers_, [this](auto& item) {
        // Locking holds the picture until its pixels are released, even if its last other owner
        // lets go meanwhile.
        PictureRef picture = item.second.picture.lock();
        if (!picture) {
            return true;
        }
        if (frame_ - item.second.lastUsedFrame <= kKeepUnusedFrames) {
            return false;
        }
        // The record goes too; the next UsePixels makes a new one.
        picture->ReleasePixels();
        return true;
    });
}

void SdlRenderer::Present() {
    if (!Headless()) {
        SDL_RenderPresent(renderer_.get());
    }
}

// Returns the drawn frame as tightly packed rows of ARGB, top row first. In a window it has to be
// called before Present, after which SDL does not promise what the back buffer holds.
std::vector<std::uint32_t> SdlRenderer::ReadPixels() const {
    const int width = Width();
    const int height = Height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    if (pixels.empty()) {
        return pixels;
    }
    if (Headless()) {
        // The software renderer writes straight into the surface.
        SDL_RenderFlush(renderer_.get());
        // Rows are copied one at a time because the surface's pitch may be larger than the width
        // times four bytes.
        for (int y = 0; y < height; ++y) {
            std::memcpy(
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                static_cast<const std::uint8_t*>(offscreen_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * offscreen_->pitch,
                static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        }
    } else {
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * static_cast<int>(sizeof(std::uint32_t)));
    }
    // The offscreen format's top byte carries no alpha, so it is set to opaque; otherwise a saved
    // picture could come out transparent.
    for (std::uint32_t& pixel : pixels) {
        pixel |= 0xFF000000U;
    }
    return pixels;
}

// Needs a frame drawn by Render and not yet presented, the order SdlPlatform::Draw keeps.
WriteResult SdlRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    std::vector<std::uint32_t> pixels = ReadPixels();
    return SavePng(path, Width(), Height(), pixels);
}

}  // namespace engine::sdl
