/*
 * Prepares one frame's draw list once, then replays it with bare SDL calls. The constructor scales
 * pictures to their size on screen and renders texts into textures, storing an item per usable
 * command in list order, so that Draw is left with copies, fills and triangles. Items borrow their
 * textures from textures_, which has to live as long as they do. An empty renderer_ marks a failed
 * set-up, and Draw must not be called then.
 */
#include "Yardstick.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace draughts::bench {
namespace {

// Wraps the picture's pixels without copying them, so the picture must outlive the surface. SDL
// asks for a non-const pointer, but the surfaces made here are only read. The row length is in
// bytes: 100 pixels take 400.
engine::sdl::SurfacePtr SurfaceOf(const engine::Picture& picture) {
    return engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
        picture.Width() * 4, SDL_PIXELFORMAT_ARGB8888));
}

// Expects 32-bit pixels with alpha in the top byte: 0xFF000000 and above means alpha 255, while
// 0xFEFFFFFF fails. Rows are stepped by pitch, since they may be padded.
bool Opaque(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        if (!std::all_of(row, row + surface->w, [](std::uint32_t p) { return p >= 0xFF000000U; })) {
            return false;
        }
    }
    return true;
}

}  // namespace

Yardstick::Yardstick(const engine::DrawList& list, int width, int height,
                     const engine::sdl::FontFiles& fonts)
    : clear_(list.clearColour), fonts_(fonts) {
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (target_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    }
    // SDL_ttf may already be running in this process, so it is started only if needed. If that
    // fails the renderer is dropped too, leaving one sign for both failures.
    if (!renderer_ || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
        renderer_.reset();
        return;
    }
    for (const engine::DrawCommand& command : list.commands) {
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command)) {
            AddQuad(*quad);
        } else if (const auto* mesh = std::get_if<engine::DrawMesh>(&command)) {
            AddMesh(*mesh);
        } else if (const auto* text = std::get_if<engine::DrawText>(&command)) {
            AddText(*text);
        }
    }
}

// Textures go before the renderer, because destroying a renderer frees its textures and releasing
// them afterwards would touch dead memory. The target surface is freed after this body, so it
// outlives the renderer drawing into it.
Yardstick::~Yardstick() {
    textures_.clear();
    openFonts_.clear();
    renderer_.reset();
}

// The returned pointer stays owned by textures_; growth of the vector moves the owners, not the
// textures, so pointers held by items remain valid. Callers that don't need the opacity pass no
// `opaque` and spare the pixel scan.
SDL_Texture* Yardstick::Keep(SDL_Surface* surface, bool* opaque) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (opaque != nullptr) {
        *opaque = Opaque(surface);
    }
    engine::sdl::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), surface));
    if (!texture) {
        return nullptr;
    }
    // Meshes are drawn with this mode; Draw sets it again only for textured rectangles.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

void Yardstick::AddQuad(const engine::DrawQuad& quad) {
    // Both edges are rounded, not the width, so that adjoining quads share an edge. With x 10.4
    // and width 20.3 the edges are 10 and 31, giving 21 pixels; a neighbour starting at 30.7 also
    // begins at 31.
    const int left = static_cast<int>(std::lround(quad.destination.x));
    const int top = static_cast<int>(std::lround(quad.destination.y));
    const int width = static_cast<int>(std::lround(quad.destination.x + quad.destination.w)) - left;
    const int height = static_cast<int>(std::lround(quad.destination.y + quad.destination.h)) - top;
    if (quad.colour.a == 0 || width <= 0 || height <= 0) {
        return;
    }
    Item item;
    item.destination = {left, top, width, height};
    item.colour = quad.colour;
    if (quad.picture) {
        engine::sdl::SurfacePtr source = SurfaceOf(*quad.picture);
        engine::sdl::SurfacePtr sized(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!source || !sized) {
            return;
        }
        // Copies alpha as it is. Blending onto the empty surface would darken see-through pixels:
        // white at alpha 128 would become grey.
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_Rect from{static_cast<int>(quad.source.x), static_cast<int>(quad.source.y),
                      static_cast<int>(quad.source.w), static_cast<int>(quad.source.h)};
        SDL_BlitScaled(source.get(), &from, sized.get(), nullptr);
        item.texture = Keep(sized.get(), &item.opaque);
        // Draw fills an item without a texture as a solid box, so a picture that failed is left
        // out instead.
        if (item.texture == nullptr) {
            return;
        }
    }
    items_.push_back(std::move(item));
}

// The picture keeps its full size here, as the vertices address it by texture coordinates. Without
// one the triangles take their vertex colours alone.
void Yardstick::AddMesh(const engine::DrawMesh& mesh) {
    Item item;
    if (mesh.picture) {
        engine::sdl::SurfacePtr source = SurfaceOf(*mesh.picture);
        item.texture = Keep(source.get());
        if (item.texture == nullptr) {
            return;
        }
    }
    for (const engine::DrawVertex& v : mesh.vertices) {
        item.vertices.push_back(
            {{v.x, v.y}, {v.colour.r, v.colour.g, v.colour.b, v.colour.a}, {v.u, v.v}});
    }
    item.indices = mesh.indices;
    items_.push_back(std::move(item));
}

// Fonts are opened once per weight and size. A failed open leaves an empty entry, so the next
// request tries again and the caller has to handle null.
TTF_Font* Yardstick::Font(engine::FontWeight weight, int pixelSize) {
    auto& font = openFonts_[{weight, pixelSize}];
    if (!font) {
        const auto& file = weight == engine::FontWeight::Bold ? fonts_.bold : fonts_.regular;
        font.reset(TTF_OpenFont(file.string().c_str(), pixelSize));
    }
    return font.get();
}

void Yardstick::AddText(const engine::DrawText& text) {
    TTF_Font* font = Font(text.weight, std::max(1, static_cast<int>(std::lround(text.pixelSize))));
    if (font == nullptr || text.text.empty()) {
        return;
    }
    // Rendered white, so that the colour modulation in Draw yields exactly the text's colour.
    const SDL_Color white{255, 255, 255, 255};
    engine::sdl::SurfacePtr rendered(
        text.wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), white,
                                                   static_cast<Uint32>(std::max(1.0F, text.box.w)))
                  : TTF_RenderUTF8_Blended(font, text.text.c_str(), white));
    if (!rendered) {
        return;
    }
    Item item;
    item.texture = Keep(rendered.get());
    if (item.texture == nullptr) {
        return;
    }
    // Placed by the rendered size, not the box, so the copy needs no scaling. Centred text wider
    // than its box sticks out on both sides: 70 pixels in a box of 50 at x 100 start at 90.
    const float x = text.horizontal == engine::HorizontalAlignment::Left ? text.box.x
                    : text.horizontal == engine::HorizontalAlignment::Right
                        ? text.box.x + text.box.w - static_cast<float>(rendered->w)
                        : text.box.x + (text.box.w - static_cast<float>(rendered->w)) * 0.5F;
    const float y = text.vertical == engine::VerticalAlignment::Top ? text.box.y
                    : text.vertical == engine::VerticalAlignment::Bottom
                        ? text.box.y + text.box.h - static_cast<float>(rendered->h)
                        : text.box.y + (text.box.h - static_cast<float>(rendered->h)) * 0.5F;
    item.destination = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        rendered->w, rendered->h};
    item.colour = text.colour;
    items_.push_back(std::move(item));
}

void Yardstick::Draw() {
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer);
    for (const Item& item : items_) {
        // Tested first, because a mesh may have a texture as well.
        if (!item.vertices.empty()) {
            SDL_RenderGeometry(renderer, item.texture, item.vertices.data(),
                               static_cast<int>(item.vertices.size()), item.indices.data(),
                               static_cast<int>(item.indices.size()));
        } else if (item.texture != nullptr) {
            // Opaque pixels at full alpha can be copied without reading the target. Mode and
            // modulation stay on a texture, so they are set at each draw.
            SDL_SetTextureBlendMode(item.texture, item.opaque && item.colour.a == 255
                                                      ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(item.texture, item.colour.r, item.colour.g, item.colour.b);
            SDL_SetTextureAlphaMod(item.texture, item.colour.a);
            SDL_RenderCopy(renderer, item.texture, nullptr, &item.destination);
        } else {
            SDL_SetRenderDrawBlendMode(
                renderer, item.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, item.colour.r, item.colour.g, item.colour.b,
                                   item.colour.a);
            SDL_RenderFillRect(renderer, &item.destination);
        }
    }
    // SDL queues render commands; flushing carries them out here, so that a caller timing Draw
    // measures the drawing itself.
    SDL_RenderFlush(renderer);
}

}  // namespace draughts::bench
