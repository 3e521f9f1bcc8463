#pragma once

#include "engine/core/TweenTargets.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Picture.h"

namespace engine {

// How much of an image is drawn: all of it, or the part its fill amount (0 to 1) gives, growing
// from one side (horizontal, vertical) or sweeping around its centre (radial).
enum class FillMethod { None, Horizontal, Vertical, Radial };
// Where a fill starts: the left or bottom side for horizontal and vertical fills; for a radial
// fill the direction of its first edge from the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

// A picture (or, without one, a plain rectangle of its colour) on the widget's rectangle.
class Image : public Graphic, public FillTarget {
public:
    const PictureRef& Picture() const { return picture_; }
    void SetPicture(PictureRef picture) { picture_ = std::move(picture); }
    // Keep the picture's proportions inside the rectangle, centred.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod method, FillOrigin origin = FillOrigin::Left, bool clockwise = true) {
        fill_ = method;
        origin_ = origin;
        clockwise_ = clockwise;
    }
    FillOrigin Origin() const { return origin_; }
    bool Clockwise() const { return clockwise_; }
    float FillAmount() const override { return fillAmount_; }
    void SetFillAmount(float amount) override;

    void Draw(const WidgetDrawContext& context) const override;

private:
    void DrawRadial(const PixelRect& area, DrawColour colour, DrawList& list) const;

    PictureRef picture_;
    bool preserveAspect_ = false;
    FillMethod fill_ = FillMethod::None;
    FillOrigin origin_ = FillOrigin::Left;
    bool clockwise_ = true;
    float fillAmount_ = 1.0F;
};

}  // namespace engine
