#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace draughts::assetgen {
namespace {

// FreeType's library lives for the whole process: cairo may keep faces of it in its caches until
// the process ends, and it releases each face through the destroy hook below.
FT_Library Library() {
    struct Holder {
        FT_Library library = nullptr;
        Holder() {
            if (FT_Init_FreeType(&library) != 0) {
                throw std::runtime_error("cannot start FreeType");
            }
        }
        ~Holder() { FT_Done_FreeType(library); }
    };
    static const Holder holder;
    return holder.library;
}

const cairo_user_data_key_t kFaceKey{};

void ReleaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

Font::Font(const std::filesystem::path& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot read the font " + file.string());
    }
    face_.reset(cairo_ft_font_face_create_for_ft_face(face, 0));
    // From here cairo owns the FreeType face and releases it with its own font face.
    if (cairo_font_face_set_user_data(face_.get(), &kFaceKey, face, ReleaseFace) !=
        CAIRO_STATUS_SUCCESS) {
        face_.reset();
        FT_Done_Face(face);
        throw std::runtime_error("cannot use the font " + file.string());
    }
}

void Font::Use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, face_.get());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void CentredTextPath(cairo_t* cr, std::string_view text, double cx, double baseline) {
    const std::string copy(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, copy.c_str(), &extents);
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2, baseline);
    cairo_text_path(cr, copy.c_str());
}

}  // namespace draughts::assetgen
