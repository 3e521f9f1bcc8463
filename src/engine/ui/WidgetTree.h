#pragma once

#include <functional>

namespace engine {

class Canvas;
class Graphic;

// Visits the active graphics below a canvas in drawing order (tree order: parents before
// children, siblings in order), with the opacity of the canvas groups above each. `forInput`
// leaves out the subtrees of groups that let input through.
void VisitGraphics(const Canvas& canvas, bool forInput,
                   const std::function<void(const Graphic&, float opacity)>& visit);

}  // namespace engine
