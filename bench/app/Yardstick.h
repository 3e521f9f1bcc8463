#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/world/DrawList.h"

namespace draughts::bench {

// What drawing a screen must cost at the least: the pictures of a draw list made once into
// textures at the size they are drawn at, its texts rendered once, then every frame only cleared
// and copied, with plain SDL on a software renderer of the same size as the game's.
class Yardstick {
public:
    Yardstick(const engine::DrawList& list, int width, int height,
              const engine::sdl::FontFiles& fonts);
    ~Yardstick();
    Yardstick(const Yardstick&) = delete;
    Yardstick& operator=(const Yardstick&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    void Draw();

private:
    // A texture copied at its own size, a filled rectangle (no texture), or triangles.
    struct Item {
        SDL_Texture* texture = nullptr;
        SDL_Rect destination{};
        engine::DrawColour colour;
        bool opaque = false;  // every pixel opaque: copied without blending at full opacity
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    SDL_Texture* Keep(SDL_Surface* surface, bool* opaque = nullptr);
    TTF_Font* Font(engine::FontWeight weight, int pixelSize);
    void AddQuad(const engine::DrawQuad& quad);
    void AddMesh(const engine::DrawMesh& mesh);
    void AddText(const engine::DrawText& text);

    engine::DrawColour clear_;
    engine::sdl::FontFiles fonts_;
    std::map<std::pair<engine::FontWeight, int>, engine::sdl::FontPtr> openFonts_;
    engine::sdl::SurfacePtr target_;
    engine::sdl::RendererPtr renderer_;
    std::vector<engine::sdl::TexturePtr> textures_;
    std::vector<Item> items_;
};

}  // namespace draughts::bench
