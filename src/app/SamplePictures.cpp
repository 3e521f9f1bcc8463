/*
 * Draws simple pictures pixel by pixel into ARGB buffers and hands each buffer over to a new
 * Picture. The round shapes share one method: measure the distance from the pixel's centre to the
 * shape's edge, turn it into a coverage from 0 to 1, and scale the colour's alpha by that, which
 * gives smooth edges. Pixels outside a shape end up with alpha 0. The board needs none of this,
 * since its cells end on whole pixels.
 */
#include "app/SamplePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace draughts {
namespace {

// Scales only the alpha and leaves the colour channels as they are. An alpha of 255 at coverage
// 0.5 gives 127.5, which rounds to 128.
std::uint32_t WithAlpha(std::uint32_t argb, float coverage) {
    const auto alpha = static_cast<std::uint32_t>(
        std::lround(static_cast<float>(argb >> 24U) * std::clamp(coverage, 0.0F, 1.0F)));
    return (alpha << 24U) | (argb & 0x00FFFFFFU);
}

// Coverage of a pixel by a disc edge at signed distance `d` (negative inside), one pixel wide.
float Coverage(float d) {
    // A distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
    return std::clamp(0.5F - d, 0.0F, 1.0F);
}

}  // namespace

engine::PictureRef MakeBoardPicture(int cells, int cellPixels, std::uint32_t light,
                                    std::uint32_t dark) {
    const int side = cells * cellPixels;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Row 0 of the board is at the bottom of the picture; (0, 0) is a dark cell.
            const int cellX = x / cellPixels;
            // Pixel rows run downwards and cell rows upwards. With 2 cells of 64 pixels, y = 0
            // falls in cell row 1 and y = 127 in cell row 0.
            const int cellY = cells - 1 - y / cellPixels;
            pixels[static_cast<std::size_t>(y) * side + x] =
                (cellX + cellY) % 2 == 0 ? dark : light;
        }
    }
    // The last argument is the width of one cell, while the piece and the marker pass their whole
    // width.
    return engine::Picture::FromPixels("board", side, side, std::move(pixels),
                                       static_cast<float>(cellPixels));
}

engine::PictureRef MakePiecePicture(int pixels, std::uint32_t fill, std::uint32_t rim) {
    std::vector<std::uint32_t> data(static_cast<std::size_t>(pixels) * pixels, 0U);
    const float centre = static_cast<float>(pixels) * 0.5F;
    // The 2 pixels left free keep the soft edge inside the picture. At 128 pixels the centre is
    // 64, the disc's radius 62, and the rim starts at about 48.4.
    const float outer = centre - 2.0F;
    const float inner = outer * 0.78F;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - centre;
            const float dy = static_cast<float>(y) + 0.5F - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float disc = Coverage(distance - outer);
            if (disc <= 0.0F) {
                continue;
            }
            const bool inRim = distance > inner;
            // A soft highlight towards the upper left makes the piece look round.
            const float light = std::clamp(1.0F - (dx + dy) / (outer * 4.0F), 0.7F, 1.15F);
            std::uint32_t colour = inRim ? rim : fill;
            // Alpha is kept apart from the shading: the loop below covers only the three colour
            // channels, at shifts 0, 8 and 16. Each is clamped, because a light of 1.15 would take
            // 242 to 278 and spill into the next channel.
            std::uint32_t shaded = colour & 0xFF000000U;
            for (int shift = 0; shift < 24; shift += 8) {
                const float channel = static_cast<float>((colour >> shift) & 0xFFU) * light;
                shaded |= static_cast<std::uint32_t>(std::clamp(channel, 0.0F, 255.0F)) << shift;
            }
            data[static_cast<std::size_t>(y) * pixels + x] = WithAlpha(shaded, disc);
        }
    }
    return engine::Picture::FromPixels("piece", pixels, pixels, std::move(data),
                                       static_cast<float>(pixels));
}

engine::PictureRef MakeMarkerPicture(int pixels, std::uint32_t colour) {
    std::vector<std::uint32_t> data(static_cast<std::size_t>(pixels) * pixels, 0U);
    const float centre = static_cast<float>(pixels) * 0.5F;
    const float radius = centre * 0.86F;
    // The lower limit keeps the ring visible in small pictures. At 128 pixels the ring has radius
    // 55.04 and width 7.68, so it runs from 51.2 to 58.88 and stays inside the picture.
    const float width = std::max(2.0F, centre * 0.12F);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - centre;
            const float dy = static_cast<float>(y) + 0.5F - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float ring = Coverage(std::fabs(distance - radius) - width * 0.5F);
            if (ring > 0.0F) {
                data[static_cast<std::size_t>(y) * pixels + x] = WithAlpha(colour, ring);
            }
        }
    }
    return engine::Picture::FromPixels("marker", pixels, pixels, std::move(data),
                                       static_cast<float>(pixels));
}

engine::PictureRef MakePanelPicture(int width, int height, int radius, std::uint32_t fill) {
    std::vector<std::uint32_t> data(static_cast<std::size_t>(width) * height, 0U);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5F;
            const float py = static_cast<float>(y) + 0.5F;
            // The nearest point of the rectangle that lies radius pixels in from each side. For
            // 120 x 60 with radius 24 it spans 24 to 96 and 24 to 36, so the corner pixel is about
            // 33.2 away and gets no coverage. The radius must not exceed half the shorter side, or
            // the clamp's limits would cross.
            const float cx = std::clamp(px, r, static_cast<float>(width) - r);
            const float cy = std::clamp(py, r, static_cast<float>(height) - r);
            const float distance = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
            data[static_cast<std::size_t>(y) * width + x] = WithAlpha(fill, Coverage(distance - r));
        }
    }
    return engine::Picture::FromPixels("panel", width, height, std::move(data));
}

}  // namespace draughts
