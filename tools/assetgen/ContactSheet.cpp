/*
 * Builds one large PNG for viewing: a row of mock game screens on top and a grid of labelled
 * thumbnails below. DrawContactSheet takes the list of pictures from the sink, sizes the sheet to
 * fit, and passes one PictureCache to MockUp and Thumbnail, which load the PNG files back from
 * disk through it. The pictures must therefore have been written before it is called.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "Skins.h"

namespace draughts::assetgen {
namespace {

constexpr double kMockWidth = 720;
constexpr double kMockHeight = 1280;
constexpr double kThumb = 230;
constexpr int kThumbsPerRow = 9;
constexpr double kGap = 24;

// Reads the pictures back from the asset folder, each once.
class PictureCache {
public:
    explicit PictureCache(const AssetSink& sink) : sink_(sink) {}

    // operator[] inserts an empty pointer for a new path, and the first request fills it. The
    // cache keeps ownership: the returned surface stays valid as long as the cache lives, even
    // while other pictures are loaded.
    cairo_surface_t* operator()(const std::string& path) {
        auto& picture = pictures_[path];
        if (!picture) {
            picture.reset(cairo_image_surface_create_from_png((sink_.Root() / path).c_str()));
            // A missing or unreadable file yields an error surface rather than null, so the status
            // is what reveals it.
            if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
                throw std::runtime_error("cannot read back " + path);
            }
        }
        return picture.get();
    }

private:
    // Only a reference, so the sink must outlive the cache.
    const AssetSink& sink_;
    std::map<std::string, SurfacePtr> pictures_;
};

// Draws `picture` into the box at (x, y) of `width` x `height`.
void Place(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height) {
    // Width and height scale separately, so the picture is stretched unless the box has its
    // proportions. A 1080 x 1920 background in a 720 x 1280 box gets 2/3 both ways.
    const double sx = width / cairo_image_surface_get_width(picture);
    const double sy = height / cairo_image_surface_get_height(picture);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A multiply tint, as the game's widgets colour the near-white controls.
void PlaceTinted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width,
                 double height, const Colour& tint) {
    // Works on a copy, because the cached picture is shared with later draws.
    Canvas scratch(cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
    cairo_t* s = scratch.Cr();
    cairo_set_source_surface(s, picture, 0, 0);
    cairo_paint(s);
    cairo_set_operator(s, CAIRO_OPERATOR_MULTIPLY);
    SetColour(s, tint);
    cairo_paint(s);
    // Multiplying with an opaque tint also fills the transparent areas with it. DEST_IN with the
    // original picture cuts the result back to that picture's own alpha, which restores its
    // outline and soft edges.
    cairo_set_operator(s, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(s, picture, 0, 0);
    cairo_paint(s);
    Place(cr, scratch.Surface(), x, y, width, height);
}

// `board` is an index into BoardSkins(); the two names are file names under skin/piece/ without
// the extension.
struct Mock {
    std::size_t board;
    std::string player;
    std::string opponent;
};

// Positions are given for a 1080 pixel wide screen and multiplied by k, which is 720 / 1080 = 2/3.
// (ox, oy) is the mock-up's upper-left corner on the sheet.
void MockUp(cairo_t* cr, PictureCache& load, const Fonts& fonts, const Mock& mock, double ox,
            double oy) {
    const BoardSkin& skin = BoardSkins()[mock.board];
    const double k = kMockWidth / 1080;
    cairo_save(cr);
    // Confines everything up to the final restore to this mock-up, so nothing spills onto its
    // neighbour.
    cairo_rectangle(cr, ox, oy, kMockWidth, kMockHeight);
    cairo_clip(cr);
    Place(cr, load("skin/Backgrounds/" + skin.file + ".png"), ox, oy, kMockWidth, kMockHeight);
    Place(cr, load("ui/logo.png"), ox + 190 * k, oy + 40 * k, 700 * k, 336 * k);

    // An 8 x 8 board as the game lays it out: one cell is 1080 / 8.42 pixels of the canvas.
    const double cell = 128 * k;
    // Centres the board: a cell is 85.33 pixels here, eight take 682.67, and 18.67 remain on each
    // side.
    const double bx = ox + (kMockWidth - 8 * cell) / 2;
    const double by = oy + 560 * k;
    // The frame is 8.1 cells wide and starts 0.05 cells early, so once the tiles cover its middle
    // a rim of about 4 pixels shows on each side.
    Place(cr, load("skin/board_border.png"), bx - 0.05 * cell, by - 0.05 * cell, 8.1 * cell,
          8.1 * cell);
    cairo_surface_t* tile = load("skin/board/" + skin.file + ".png");
    // Each tile holds 2 x 2 cells, so 4 x 4 of them cover the board.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            Place(cr, tile, bx + i * 2 * cell, by + j * 2 * cell, 2 * cell, 2 * cell);
        }
    }
    // Board rows count from the bottom while cairo's y grows downwards, hence 7 - y: row 0 is
    // drawn seven cells below the board's top edge.
    auto at = [&](int x, int y, const std::string& path) {
        Place(cr, load(path), bx + x * cell, by + (7 - y) * cell, cell, cell);
    };
    // Markers lie on the board under the pieces.
    at(0, 2, "skin/hints/can_move.png");
    at(4, 2, "skin/hints/can_move.png");
    at(3, 3, "skin/hints/selected_destination.png");
    at(4, 4, "skin/hints/move_path.png");
    at(5, 5, "skin/hints/selected_destination.png");
    at(2, 4, "skin/hints/error.png");
    const std::string player = "skin/piece/" + mock.player + ".png";
    const std::string opponent = "skin/piece/" + mock.opponent + ".png";
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Pieces stand only where x + y is even, the playable squares, and the two middle rows
            // start empty.
            if ((x + y) % 2 != 0 || y == 3 || y == 4) {
                continue;
            }
            // These two pieces are drawn at (3, 3) and (4, 4) below instead, as if each had made a
            // move, so both sides still show 12.
            if ((x == 2 && y == 2) || (x == 5 && y == 5)) {
                continue;
            }
            at(x, y, y < 3 ? player : opponent);
        }
    }
    at(3, 3, player);
    at(4, 4, opponent);
    // Crowns come after the pieces because they lie on top of them, one for each side.
    at(1, 1, "skin/crown.png");
    at(6, 6, "skin/crown.png");

    // The heads-up display: two headers, a turn arrow and a row of round buttons.
    fonts.bold.Use(cr, 44 * k);
    SetColour(cr, Colour{1, 1, 1, 1});
    // The point given to cairo_show_text is the left end of the text's baseline, not its upper
    // corner.
    cairo_move_to(cr, ox + 120 * k, oy + 470 * k);
    cairo_show_text(cr, "Player : 1");
    cairo_move_to(cr, ox + 700 * k, oy + 470 * k);
    cairo_show_text(cr, "Player : 2");
    fonts.book.Use(cr, 34 * k);
    cairo_move_to(cr, ox + 120 * k, oy + 520 * k);
    cairo_show_text(cr, "Move: 3   Pieces: 12");
    Place(cr, load("ui/turn_arrow_up.png"), ox + 190 * k, oy + 1640 * k, 90 * k, 90 * k);
    cairo_surface_t* round = load("ui/button_round.png");
    const char* icons[] = {"ui/icon_home.png", "ui/icon_undo.png", "ui/icon_settings.png",
                           "ui/icon_sound_on.png"};
    const Colour tints[] = {Colour::Hex(0x3b82d6), Colour::Hex(0xf5a623), Colour::Hex(0x7a4fc9),
                            Colour::Hex(0x1fa39a)};
    for (int i = 0; i < 4; ++i) {
        const double x = ox + (150 + i * 220) * k;
        const double y = oy + 1740 * k;
        PlaceTinted(cr, round, x, y, 150 * k, 150 * k, tints[i]);
        // 31 + 88 + 31 = 150 centres the icon across the button; 22 from the top places it 9 units
        // above the middle.
        Place(cr, load(icons[i]), x + 31 * k, y + 22 * k, 88 * k, 88 * k);
    }
    cairo_restore(cr);
}

// Expects a file with a non-zero width and height, since both are divisors below; the caller
// passes only entries for which IsPicture() holds.
void Thumbnail(cairo_t* cr, PictureCache& load, const Fonts& fonts, const WrittenFile& file,
               double x, double y) {
    // Chequer to show transparency.
    const double square = 16;
    // 230 / 16 is 14.4, so 15 squares are drawn each way. They cover 240 pixels, and the extra 10
    // fall within the gap between thumbnails.
    for (int j = 0; j < kThumb / square; ++j) {
        for (int i = 0; i < kThumb / square; ++i) {
            cairo_rectangle(cr, x + i * square, y + j * square, square, square);
            SetColour(cr, ((i + j) & 1) != 0 ? Colour::Hex(0x8a8f99) : Colour::Hex(0x6c717b));
            cairo_fill(cr);
        }
    }
    // The smaller ratio fits the whole picture and keeps its proportions. A 1024 x 512 picture
    // becomes 230 x 115 and is centred with 57.5 pixels above and below.
    const double scale = std::min(kThumb / file.width, kThumb / file.height);
    const double w = file.width * scale;
    const double h = file.height * scale;
    cairo_surface_t* picture = load(file.path);
    const bool tint = file.path.starts_with("ui/button") || file.path.starts_with("ui/icon_");
    if (tint && file.path.starts_with("ui/button")) {
        PlaceTinted(cr, picture, x + (kThumb - w) / 2, y + (kThumb - h) / 2, w, h,
                    Colour::Hex(0x3fb34f));
    } else {
        Place(cr, picture, x + (kThumb - w) / 2, y + (kThumb - h) / 2, w, h);
    }
    fonts.book.Use(cr, 15);
    SetColour(cr, Colour{1, 1, 1, 1});
    // For a path without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole
    // path becomes the label.
    std::string label = file.path.substr(file.path.find_last_of('/') + 1);
    label += "  " + std::to_string(file.width) + "x" + std::to_string(file.height);
    cairo_move_to(cr, x, y + kThumb + 18);
    cairo_show_text(cr, label.c_str());
}

}  // namespace

void DrawContactSheet(const AssetSink& sink, const Fonts& fonts,
                      const std::filesystem::path& file) {
    std::vector<WrittenFile> thumbs;
    for (const auto& written : sink.Files()) {
        // Backgrounds are left out of the grid because the mock-ups use them at a larger size.
        if (written.IsPicture() && !written.path.starts_with("skin/Backgrounds/")) {
            thumbs.push_back(written);
        }
    }
    // The board numbers 0 to 2 need at least three entries in BoardSkins(), and the piece names
    // need matching files in the asset folder.
    const std::vector<Mock> mocks = {
        {0, "0_red", "1_dark"}, {1, "2_light", "1_dark"}, {2, "3_blue", "4_green"}};
    // Nine columns give 24 + 9 * 254 = 2310 pixels, which also holds the three mock-ups, ending at
    // 24 + 3 * 744 = 2256. More mock-ups would need a wider sheet.
    const double width = kGap + kThumbsPerRow * (kThumb + kGap);
    // Integer division rounded up, so a partly filled row counts: 10 thumbnails give (10 + 8) / 9
    // = 2 rows.
    const auto rows = static_cast<double>((thumbs.size() + kThumbsPerRow - 1) / kThumbsPerRow);
    // The 40 pixels added to each row leave room for the label under the thumbnail. The same row
    // height is used to place the thumbnails below, so the two must change together.
    const double height = kGap + kMockHeight + kGap + rows * (kThumb + 40 + kGap);
    PictureCache load(sink);
    Canvas sheet(static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = sheet.Cr();
    SetColour(cr, Colour::Hex(0x30343c));
    cairo_paint(cr);
    for (std::size_t i = 0; i < mocks.size(); ++i) {
        MockUp(cr, load, fonts, mocks[i], kGap + static_cast<double>(i) * (kMockWidth + kGap),
               kGap);
    }
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        const auto column = static_cast<double>(i % kThumbsPerRow);
        const auto row = static_cast<double>(i / kThumbsPerRow);
        Thumbnail(cr, load, fonts, thumbs[i], kGap + column * (kThumb + kGap),
                  2 * kGap + kMockHeight + row * (kThumb + 40 + kGap));
    }
    cairo_surface_flush(sheet.Surface());
    if (cairo_surface_write_to_png(sheet.Surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace draughts::assetgen
