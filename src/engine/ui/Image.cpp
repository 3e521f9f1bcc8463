/*
 * Draws a picture or plain rectangle, whole or in part. Draw fits the area to the picture's
 * proportions if asked, then crops a single quad for straight fills or hands over to DrawRadial,
 * which builds a triangle fan. The fill amount is kept within 0 to 1 by its setter, and Draw deals
 * with both ends of that range itself, so the fan code can divide by its sweep.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The angle (radians, counter-clockwise from +x, y up) of a radial fill's first edge.
float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0F;
        case FillOrigin::Top:
            return kPi * 0.5F;
        case FillOrigin::Left:
            return kPi;
        case FillOrigin::Bottom:
            return kPi * 1.5F;
    }
    return kPi * 0.5F;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, so it is turned into an empty fill first.
    fillAmount_ = std::isnan(amount) ? 0.0F : std::clamp(amount, 0.0F, 1.0F);
}

void Image::Draw(const WidgetDrawContext& context) const {
    PixelRect area = ScreenArea();
    const DrawColour colour = FinalColour(context.opacity);
    // The negated comparisons also reject a NaN size, which a plain test for <= 0 would let pass.
    if (colour.a == 0 || !(area.w > 0.0F) || !(area.h > 0.0F)) {
        return;
    }
    if (preserveAspect_ && picture_) {
        const float pictureAspect =
            static_cast<float>(picture_->Width()) / static_cast<float>(picture_->Height());
        // An area wider than the picture loses width, otherwise height. A square picture in 200 by
        // 100 becomes 100 wide and moves right by 50.
        if (area.w / area.h > pictureAspect) {
            const float width = area.h * pictureAspect;
            area.x += (area.w - width) * 0.5F;
            area.w = width;
        } else {
            const float height = area.w / pictureAspect;
            area.y += (area.h - height) * 0.5F;
            area.h = height;
        }
    }
    const float amount = fill_ == FillMethod::None ? 1.0F : fillAmount_;
    if (amount <= 0.0F) {
        return;
    }
    // A full radial fill is just the whole rectangle, so it takes the plain quad below.
    if (fill_ == FillMethod::Radial && amount < 1.0F) {
        DrawRadial(area, colour, context.list);
        return;
    }
    const float pw = picture_ ? static_cast<float>(picture_->Width()) : 0.0F;
    const float ph = picture_ ? static_cast<float>(picture_->Height()) : 0.0F;
    DrawQuad quad{picture_, {0.0F, 0.0F, pw, ph}, area, colour};
    if (fill_ == FillMethod::Horizontal) {
        // The source shrinks by the same fraction as the destination, so the picture is uncovered
        // and not squeezed. At 0.25 from the right, an area 200 wide shows its last 50 pixels, and
        // a picture 64 wide its columns from 48 on.
        quad.destination.w = area.w * amount;
        quad.source.w = pw * amount;
        if (origin_ == FillOrigin::Right) {
            quad.destination.x = area.x + area.w - quad.destination.w;
            quad.source.x = pw - quad.source.w;
        }
    } else if (fill_ == FillMethod::Vertical) {
        quad.destination.h = area.h * amount;
        quad.source.h = ph * amount;
        // Every origin other than Top fills from the bottom, including the default Left.
        if (origin_ != FillOrigin::Top) {
            // From the bottom: the lower part of the picture, at the bottom of the rectangle.
            quad.destination.y = area.y + area.h - quad.destination.h;
            quad.source.y = ph - quad.source.h;
        }
    }
    context.list.Add(std::move(quad));
}

void Image::DrawRadial(const PixelRect& area, DrawColour colour, DrawList& list) const {
    // A fan around the centre. Its rim runs along the rectangle's edges; the rectangle's corners
    // are points of the rim, so every triangle lies in the rectangle.
    const float halfW = area.w * 0.5F;
    const float halfH = area.h * 0.5F;
    const float start = OriginAngle(origin_);
    // Angles grow counter-clockwise, so a clockwise sweep is negative. A quarter clockwise from
    // the top starts at 90 degrees and ends at 0.
    const float sweep = 2.0F * kPi * fillAmount_ * (clockwise_ ? -1.0F : 1.0F);
    std::vector<float> angles{start};
    const float cornerAngle = std::atan2(halfH, halfW);
    const float corners[] = {cornerAngle, kPi - cornerAngle, kPi + cornerAngle,
                             2.0F * kPi - cornerAngle};
    // The sweep can run below 0 or beyond a full turn, so each corner is also tried one turn
    // earlier and one later.
    for (int turn = -1; turn <= 1; ++turn) {
        for (float corner : corners) {
            const float angle = corner + static_cast<float>(turn) * 2.0F * kPi;
            // The corner's place along the sweep, from 0 to 1 in either direction. For a square
            // and a quarter clockwise from the top, the corner at 45 degrees gives 0.5 and is
            // kept; the one at 135 gives -0.5 and is dropped.
            const float along = (angle - start) / sweep;
            if (along > 0.0F && along < 1.0F) {
                angles.push_back(angle);
            }
        }
    }
    angles.push_back(start + sweep);
    // The first and last angles are the fill's edges and stay in place. The corners between them
    // must follow the sweep, or the fan's triangles would overlap.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });

    DrawMesh mesh;
    mesh.picture = picture_;
    const auto vertexAt = [&](float dx, float dy) {
        // dx, dy in the rectangle's half sizes, y up; pixels have y down.
        return DrawVertex{area.x + halfW * (1.0F + dx), area.y + halfH * (1.0F - dy),
                          0.5F * (1.0F + dx), 0.5F * (1.0F - dy), colour};
    };
    mesh.vertices.push_back(vertexAt(0.0F, 0.0F));
    for (float angle : angles) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // The ray to the rectangle's edge, in units of the half sizes.
        const float reach = 1.0F / std::max(std::fabs(c), std::fabs(s) * halfW / halfH);
        const float dx = std::clamp(c * reach, -1.0F, 1.0F);
        const float dy = std::clamp(s * reach * halfW / halfH, -1.0F, 1.0F);
        mesh.vertices.push_back(vertexAt(dx, dy));
    }
    // Vertex 0 is the centre, and each neighbouring pair of rim points closes one triangle: three
    // rim points give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(mesh.vertices.size()); ++i) {
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    list.Add(std::move(mesh));
}

}  // namespace engine
