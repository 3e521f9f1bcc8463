#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>

#include "engine/base/Log.h"
#include "engine/sdl/PictureFiles.h"

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 16384;

SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

SurfacePtr SurfaceOf(const Picture& picture) {
    // SDL reads the pixels through this pointer only while the texture is filled.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
        picture.Width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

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
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        result->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, width, height,
                                               SDL_WINDOW_RESIZABLE));
        if (!result->window_) {
            return fail(std::string("cannot open a window: ") + SDL_GetError());
        }
        SDL_SetWindowMinimumSize(result->window_.get(), 180, 320);
        if (options.icon) {
            if (SurfacePtr icon = SurfaceOf(*options.icon)) {
                SDL_SetWindowIcon(result->window_.get(), icon.get());
            }
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (options.verticalSync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        result->renderer_.reset(SDL_CreateRenderer(result->window_.get(), -1, flags));
        if (!result->renderer_) {
            result->renderer_.reset(
                SDL_CreateRenderer(result->window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!result->renderer_) {
            return fail(std::string("cannot create a renderer: ") + SDL_GetError());
        }
    }
    SDL_SetRenderDrawBlendMode(result->renderer_.get(), SDL_BLENDMODE_BLEND);
    result->text_ = std::make_unique<TextRenderer>(result->renderer_.get(), result->fonts_);
    return result;
}

SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer, the renderer before its window or surface.
    text_.reset();
    textures_.clear();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
}

bool SdlRenderer::CreateOffscreen(int width, int height, std::string* error) {
    text_.reset();
    textures_.clear();
    renderer_.reset();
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

std::uint32_t SdlRenderer::WindowId() const {
    return window_ ? SDL_GetWindowID(window_.get()) : 0U;
}

void SdlRenderer::ResizeOffscreen(int width, int height) {
    if (!Headless()) {
        return;
    }
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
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
    if (!Headless()) {
        SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
    }
}

SDL_Texture* SdlRenderer::TextureOf(const PictureRef& picture) {
    auto found = textures_.find(picture->Id());
    if (found != textures_.end()) {
        return found->second.texture.get();
    }
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, picture->Width(),
                                         picture->Height()));
    if (!texture) {
        Log::Warning("cannot make a texture of " + picture->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture.get(), nullptr, picture->Pixels().data(),
                      picture->Width() * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = texture.get();
    textures_.emplace(picture->Id(), CachedTexture{picture, std::move(texture)});
    return raw;
}

void SdlRenderer::DrawQuad(const engine::DrawQuad& quad) {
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
    SDL_Texture* texture = TextureOf(quad.picture);
    if (texture == nullptr) {
        return;
    }
    // The source is clipped to the picture, in whole pixels as SDL takes it.
    const float maxX = static_cast<float>(quad.picture->Width());
    const float maxY = static_cast<float>(quad.picture->Height());
    const float x0 = std::clamp(quad.source.x, 0.0F, maxX);
    const float y0 = std::clamp(quad.source.y, 0.0F, maxY);
    const float x1 = std::clamp(quad.source.x + quad.source.w, 0.0F, maxX);
    const float y1 = std::clamp(quad.source.y + quad.source.h, 0.0F, maxY);
    const SDL_Rect source{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                          static_cast<int>(std::lround(x1 - x0)),
                          static_cast<int>(std::lround(y1 - y0))};
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    SDL_SetTextureColorMod(texture, quad.colour.r, quad.colour.g, quad.colour.b);
    SDL_SetTextureAlphaMod(texture, quad.colour.a);
    SDL_RenderCopyF(renderer_.get(), texture, &source, &destination);
}

void SdlRenderer::DrawMesh(const engine::DrawMesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) {
        return;
    }
    const int count = static_cast<int>(mesh.vertices.size());
    for (int index : mesh.indices) {
        if (index < 0 || index >= count) {
            return;
        }
    }
    SDL_Texture* texture = mesh.picture ? TextureOf(mesh.picture) : nullptr;
    if (mesh.picture && texture == nullptr) {
        return;
    }
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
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
    std::erase_if(textures_, [](const auto& item) { return item.second.picture.expired(); });
}

void SdlRenderer::Present() {
    if (!Headless()) {
        SDL_RenderPresent(renderer_.get());
    }
}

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
    for (std::uint32_t& pixel : pixels) {
        pixel |= 0xFF000000U;
    }
    return pixels;
}

WriteResult SdlRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    std::vector<std::uint32_t> pixels = ReadPixels();
    return SavePng(path, Width(), Height(), pixels);
}

}  // namespace engine::sdl
