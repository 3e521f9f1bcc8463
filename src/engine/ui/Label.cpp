/*
 * Turns a label's settings into one text command in the frame's draw list, or none when there
 * would be nothing to see.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Label::Draw(const WidgetDrawContext& context) const {
    if (text_.empty()) {
        return;
    }
    DrawText text;
    text.text = text_;
    text.weight = bold_ ? FontWeight::Bold : FontWeight::Regular;
    text.pixelSize =
        fontSize_ * std::fabs(Object().WorldScale().y) * context.canvas.PixelsPerWorldUnit();
    text.colour = FinalColour(context.opacity);
    text.box = ScreenArea();
    text.horizontal = horizontal_;
    text.vertical = vertical_;
    text.wrap = wrap_;
    // Negating the comparison drops a NaN size as well as sizes below one pixel.
    if (text.colour.a == 0 || !(text.pixelSize >= 1.0F)) {
        return;
    }
    context.list.Add(std::move(text));
}

}  // namespace engine
