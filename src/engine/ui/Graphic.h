#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"
#include "engine/world/DrawList.h"

namespace engine {

class Canvas;

struct WidgetDrawContext {
    const Canvas& canvas;
    float opacity;  // of the canvas groups above the widget
    DrawList& list;
};

// The window pixels a widget covers, from its screen rectangle, its object's scale and its canvas.
// Empty for an object without a screen rectangle or a canvas.
PixelRect ScreenAreaOf(const SceneObject& object);

// Something a canvas draws on the widget's screen rectangle: an image or a text label. Its colour
// (alpha is its opacity) is multiplied by the tint a button gives its graphic for the button's
// state, and by the opacity of the canvas groups above it. A graphic that receives input is what
// pointers hit; the event system then finds the widget that handles it on its object or above.
class Graphic : public Component, public OpacityTarget {
public:
    Color Colour() const { return colour_; }
    void SetColour(Color colour) { colour_ = colour; }
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    bool ReceivesInput() const { return receivesInput_; }
    void SetReceivesInput(bool receives) { receivesInput_ = receives; }

    float Opacity() const override { return colour_.a; }
    void SetOpacity(float opacity) override { colour_.a = opacity; }

    PixelRect ScreenArea() const { return ScreenAreaOf(Object()); }
    virtual void Draw(const WidgetDrawContext& context) const = 0;

protected:
    // The final colour: own colour, tint and the groups' opacity.
    DrawColour FinalColour(float groupOpacity) const;

private:
    Color colour_ = Color::White();
    Color tint_ = Color::White();
    bool receivesInput_ = true;
};

}  // namespace engine
