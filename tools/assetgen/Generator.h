#pragma once

// The game's pictures and sounds, drawn with cairo and synthesised at build time. Every run with
// the same inputs writes the same bytes: noise comes from fixed seeds and nothing reads the clock.
//
// Layout of the asset folder (sizes in pixels; world pictures use 256 pixels per board cell):
//
//   skin/board/N_name.png          512 x 512   one skin's tile of 2 x 2 cells. Draw it tiled over
//                                              the board square, size/2 times in each direction,
//                                              so each cell is one world unit; the tile's lower-
//                                              left (and upper-right) cell is the dark, playable
//                                              one, as the board's cell (0, 0) is. Skins in file-
//                                              name order: 0_walnut, 1_marble, 2_maple.
//   skin/board_border.png          256 x 256   the frame behind the board, stretched to a little
//                                              more than the board (a plain dark rim).
//   skin/Backgrounds/N_name.png   1080 x 1920  menu and game background for board skin N.
//   skin/piece/N_name.png          256 x 256   a man, one cell; 0_red, 1_dark, 2_light, 3_blue,
//                                              4_green. The disc is about 0.78 of the cell across,
//                                              its top face centred 8 pixels above the middle.
//   skin/crown.png                 256 x 256   drawn over a man at the same place and size.
//   skin/hints/{can_move,error,move_path,selected_destination}.png
//                                  256 x 256   see-through cell markers, one cell each.
//   ui/button.png, ui/button_pressed.png               596 x 206   near-white, for tinting: a
//                                              560 x 170 button (its face over a 14-pixel base)
//                                              with 18 pixels of shadow round it
//   ui/button_round.png, ui/button_round_pressed.png   216 x 230   the same, 180 across
//   ui/panel_win.png 980 x 1140, ui/panel_lose.png 980 x 1020,
//   ui/panel_two_players.png 1020 x 1460 (a band at the top and at the bottom),
//   ui/panel_msgbox.png 960 x 680, ui/panel_promotion.png 960 x 1160,
//   ui/panel_settings.png 1060 x 1740: dialog panels with 30
//                                              pixels of shadow round the panel itself; a
//                                              170-pixel band on top. Scale them evenly, or
//                                              nine-slice with borders of 100 pixels.
//   ui/icon_{undo,replay,settings,home,back,next,close,bulb,sound_on,sound_off}.png
//                                  128 x 128   white glyphs with a soft shadow.
//   ui/turn_arrow_{down,up}.png    120 x 120   ui/star.png, ui/star_empty.png 160 x 160
//   ui/logo.png                   1000 x 480   title picture of the menu.
//   ui/dropdown.png 760 x 120, ui/dropdown_list.png 760 x 480, ui/dropdown_arrow.png 64 x 64,
//   ui/checkbox.png, ui/checkmark.png 100 x 100, ui/switch_{off,on}.png 200 x 110,
//   ui/progress_back.png, ui/progress_fill.png 800 x 56, ui/slider_knob.png 90 x 90.
//   icon.png                       512 x 512   the application icon.
//   Sounds/{click,error,slide,eat,king,winmaster,lose,win,queen2}.wav
//                                              16-bit PCM, mono, 44100 Hz, peak at -3 dBFS.
//   fonts/DejaVuSans.ttf, fonts/DejaVuSans-Bold.ttf    copied from the system's fonts.
//   manifest.txt                               every file above, one path a line.
//   .draughts-assets                           written last: the folder is complete.

#include <filesystem>
#include <optional>

namespace draughts::assetgen {

struct Options {
    std::filesystem::path output;      // the asset folder
    std::filesystem::path fontFolder;  // holds DejaVuSans.ttf and DejaVuSans-Bold.ttf
    // Where to write a contact sheet of every picture (not part of the assets), if anywhere.
    std::optional<std::filesystem::path> contactSheet;
};

// Writes every asset; throws std::runtime_error when a file cannot be read or written.
void Generate(const Options& options);

}  // namespace draughts::assetgen
