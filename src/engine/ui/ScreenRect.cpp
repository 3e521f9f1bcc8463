/*
 * Works out a widget's size and local position from its anchors, pivot, offset and size delta.
 * Layout remembers the position it wrote, and AnchoredPosition counts any later difference from it
 * as part of the offset, so outside moves of the object survive the next pass.
 */
#include "engine/ui/ScreenRect.h"

#include "engine/core/SceneObject.h"

namespace engine {

Vec2 ScreenRect::AnchoredPosition() const {
    // A move made since the last pass counts at once.
    if (laidOut_) {
        // With an offset of 10, a written x of 50 and the object now at 53, the result is 13.
        const Vec3 now = Object().LocalPosition();
        return {anchoredPosition_.x + now.x - writtenPosition_.x,
                anchoredPosition_.y + now.y - writtenPosition_.y};
    }
    return anchoredPosition_;
}

void ScreenRect::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    if (laidOut_) {
        // Move the object at once too, so world positions read before the next pass agree.
        const Vec3 now = Object().LocalPosition();
        // Must equal what the object is given, or the next read would add the difference to the
        // offset again.
        writtenPosition_ = {anchorReference_.x + position.x, anchorReference_.y + position.y,
                            now.z};
        Object().SetLocalPosition(writtenPosition_);
    }
}

void ScreenRect::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                       Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    SetAnchoredPosition(anchoredPosition);
}

void ScreenRect::Fill() {
    Place({0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {});
}

LocalRect ScreenRect::Rect() const {
    return {{-pivot_.x * size_.x, -pivot_.y * size_.y}, size_};
}

LocalRect ScreenRect::Layout(const LocalRect& parent) {
    // Has to come first: once writtenPosition_ is replaced below, an outside move can no longer be
    // told apart.
    anchoredPosition_ = AnchoredPosition();
    const Vec2 low{parent.min.x + anchorMin_.x * parent.size.x,
                   parent.min.y + anchorMin_.y * parent.size.y};
    const Vec2 high{parent.min.x + anchorMax_.x * parent.size.x,
                    parent.min.y + anchorMax_.y * parent.size.y};
    // Equal anchors leave the delta as the whole size; anchors 0 and 1 in a parent 800 wide with a
    // delta of -20 give 780.
    size_ = {high.x - low.x + sizeDelta_.x, high.y - low.y + sizeDelta_.y};
    anchorReference_ = {Lerp(low.x, high.x, pivot_.x), Lerp(low.y, high.y, pivot_.y)};
    const Vec3 now = Object().LocalPosition();
    writtenPosition_ = {anchorReference_.x + anchoredPosition_.x,
                        anchorReference_.y + anchoredPosition_.y, now.z};
    Object().SetLocalPosition(writtenPosition_);
    laidOut_ = true;
    return Rect();
}

}  // namespace engine
