#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/world/Picture.h"

namespace engine {

// What a frame asks the renderer to draw, in window pixels (origin at the top left, y down), in
// the order listed. The world and the canvas fill it; a renderer backend only executes it, so the
// drawing logic can be tested without a window.

struct PixelRect {
    float x = 0.0F;
    float y = 0.0F;
    float w = 0.0F;
    float h = 0.0F;
};

// The final colour of a draw: 8 bits per channel, straight alpha.
struct DrawColour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const DrawColour&, const DrawColour&) = default;
};

// A picture (or, without one, a plain rectangle) stretched over `destination`. `source` is in the
// picture's pixels.
struct DrawQuad {
    PictureRef picture;
    PixelRect source;
    PixelRect destination;
    DrawColour colour;
};

struct DrawVertex {
    float x = 0.0F;
    float y = 0.0F;
    float u = 0.0F;  // 0 to 1 across the picture
    float v = 0.0F;  // 0 to 1 down the picture
    DrawColour colour;
};

// Triangles of a picture, for shapes a rectangle cannot make (a radially filled image).
struct DrawMesh {
    PictureRef picture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // three per triangle
};

enum class FontWeight { Regular, Bold };
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A line (or, with `wrap`, a paragraph) of UTF-8 text placed inside `box`.
struct DrawText {
    std::string text;
    FontWeight weight = FontWeight::Regular;
    float pixelSize = 16.0F;
    DrawColour colour;
    PixelRect box;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = false;
};

using DrawCommand = std::variant<DrawQuad, DrawMesh, DrawText>;

struct DrawList {
    DrawColour clearColour{0, 0, 0, 255};
    std::vector<DrawCommand> commands;

    template <class Command>
    void Add(Command&& command) {
        commands.emplace_back(std::in_place_type<std::decay_t<Command>>,
                              std::forward<Command>(command));
    }
};

// Whether two lists put the same pixels on the screen: the same commands, pictures, colours and
// texts, with every rectangle on the same whole pixels. A loop presents a new frame only when its
// list does not look like the one on the screen, so motion smaller than a pixel costs nothing.
bool LooksAlike(const DrawList& a, const DrawList& b);

// Drops the commands that an opaque plain rectangle over the whole `width` x `height` screen, later
// in the list, hides (a cover that fades a screen in from black): what they would draw is never
// seen, and the pictures they show need not be decoded yet. Their pictures go to `hidden` when
// given.
void DropHidden(DrawList& list, float width, float height,
                std::vector<PictureRef>* hidden = nullptr);

// Decodes those of `pictures` whose pixels are not in memory, the largest first, for as long as
// `timeLeft` says there is time: a screen under a cover gets ready to be shown in the frames that
// show nothing of it.
void DecodeWhileHidden(std::vector<PictureRef> pictures, const std::function<bool()>& timeLeft);

}  // namespace engine
