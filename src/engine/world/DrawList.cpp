/*
 * Compares, trims and prepares lists of draw commands without touching a renderer. LooksAlike
 * walks two lists in step and hands each pair of the same kind to the matching Alike overload,
 * stopping at the first difference. DropHidden cuts away what lies below the last opaque
 * full-screen rectangle and can hand over the pictures of the cut commands, in the form
 * DecodeWhileHidden takes to decode them while time remains. Nothing here keeps state between
 * calls.
 */
#include "engine/world/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// The whole pixels a rectangle covers, edge by edge, as a renderer rounds them.
bool SamePixels(const PixelRect& a, const PixelRect& b) {
    const auto same = [](float p, float q) { return std::lround(p) == std::lround(q); };
    // The right and bottom edges are rounded as sums, not the sizes on their own: x 0.4 with width
    // 10.0 ends at pixel 10, but with width 10.2 it ends at 10.6, which is pixel 11, though both
    // widths round to 10.
    return same(a.x, b.x) && same(a.y, b.y) && same(a.x + a.w, b.x + b.w) &&
           same(a.y + a.h, b.y + b.h);
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Pictures are compared by pointer, so two separately made pictures with equal pixels count as
// different. The source must match exactly, because a shift of a fraction in it can change what is
// sampled.
bool Alike(const DrawQuad& a, const DrawQuad& b) {
    return a.picture == b.picture && a.colour == b.colour && SameRect(a.source, b.source) &&
           SamePixels(a.destination, b.destination);
}

// Vertices are compared exactly, without the rounding to pixels that quads get, so even a tiny
// motion of a mesh counts as a change.
bool Alike(const DrawMesh& a, const DrawMesh& b) {
    if (a.picture != b.picture || a.indices != b.indices ||
        a.vertices.size() != b.vertices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const DrawVertex& p = a.vertices[i];
        const DrawVertex& q = b.vertices[i];
        if (p.x != q.x || p.y != q.y || p.u != q.u || p.v != q.v || !(p.colour == q.colour)) {
            return false;
        }
    }
    return true;
}

bool Alike(const DrawText& a, const DrawText& b) {
    return a.text == b.text && a.weight == b.weight && a.pixelSize == b.pixelSize &&
           a.colour == b.colour && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrap == b.wrap && SamePixels(a.box, b.box);
}

}  // namespace

bool LooksAlike(const DrawList& a, const DrawList& b) {
    if (!(a.clearColour == b.clearColour) || a.commands.size() != b.commands.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCommand& p = a.commands[i];
        const DrawCommand& q = b.commands[i];
        // Compared first because std::get below throws when the other command is of another kind.
        if (p.index() != q.index()) {
            return false;
        }
        const bool alike = std::visit(
            [&q](const auto& command) {
                return Alike(command, std::get<std::decay_t<decltype(command)>>(q));
            },
            p);
        if (!alike) {
            return false;
        }
    }
    return true;
}

void DropHidden(DrawList& list, float width, float height, std::vector<PictureRef>* hidden) {
    // Searching from the end finds the topmost cover, which hides the most. With covers at 1 and 3
    // in a list of five, commands 0 to 2 go and 3 and 4 stay; the cover itself is kept.
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const auto* quad = std::get_if<DrawQuad>(&list.commands[i]);
        const bool covers = quad != nullptr && !quad->picture && quad->colour.a == 255 &&
                            quad->destination.x <= 0.0F && quad->destination.y <= 0.0F &&
                            quad->destination.x + quad->destination.w >= width &&
                            quad->destination.y + quad->destination.h >= height;
        if (!covers) {
            continue;
        }
        const auto end = list.commands.begin() + static_cast<std::ptrdiff_t>(i);
        if (hidden != nullptr) {
            for (auto command = list.commands.begin(); command != end; ++command) {
                std::visit(
                    [hidden](const auto& drawn) {
                        // Texts have no picture member, so this branch is left out for them at
                        // compile time.
                        if constexpr (requires { drawn.picture; }) {
                            if (drawn.picture) {
                                hidden->push_back(drawn.picture);
                            }
                        }
                    },
                    *command);
            }
        }
        list.commands.erase(list.commands.begin(), end);
        return;
    }
}

void DecodeWhileHidden(std::vector<PictureRef> pictures, const std::function<bool()>& timeLeft) {
    // The pictures are dereferenced from here on, so none may be null; DropHidden passes on only
    // those that are set.
    std::erase_if(pictures, [](const PictureRef& picture) { return picture->PixelsDecoded(); });
    std::sort(pictures.begin(), pictures.end(), [](const PictureRef& a, const PictureRef& b) {
        // Widened before multiplying, so that the pixel count of a large picture does not overflow
        // an int.
        return static_cast<long long>(a->Width()) * a->Height() >
               static_cast<long long>(b->Width()) * b->Height();
    });
    for (const PictureRef& picture : pictures) {
        // Asked between pictures only: a decode that has begun runs to its end, even past the time
        // allowed.
        if (!timeLeft()) {
            return;
        }
        static_cast<void>(picture->Pixels());
    }
}

}  // namespace engine
