#pragma once

#include <filesystem>
#include <string_view>

#include "Cairo.h"

namespace draughts::assetgen {

// A font read straight from its file through FreeType, so that the pictures do not depend on the
// machine's font configuration. Outlines are used unhinted, which keeps them the same at every
// size and on every run.
class Font {
public:
    explicit Font(const std::filesystem::path& file);

    // Sets this font at `size` pixels on `cr`, with hinting off.
    void Use(cairo_t* cr, double size) const;

private:
    FontFacePtr face_;
};

// Adds the outline of `text` to the path with its centre at (cx, baseline).
void CentredTextPath(cairo_t* cr, std::string_view text, double cx, double baseline);

}  // namespace draughts::assetgen
