#pragma once

#include <string_view>

namespace engine {
class TemplateRegistry;
}

namespace draughts {

// The layout templates of a match: the board with its frame, the two pieces with their crowns,
// and the cell marker.
//
// The board object carries a CheckerBoard, the board's sprite and its box-shaped hit area, and a
// child "Border" whose sprite draws the frame behind it. The game manager sizes the three and
// picks the board picture; the template's own extent is kBoardExtent units on each side.
struct BoardTemplate {
    static constexpr std::string_view kBoard = "prefabs/CheckerBoard";
    static constexpr std::string_view kRedPiece = "prefabs/RedPiece";
    static constexpr std::string_view kBlackPiece = "prefabs/BlackPiece";
    static constexpr std::string_view kHint = "prefabs/Hint";
    static constexpr std::string_view kCrownPicture = "skin/crown";
    static constexpr std::string_view kBorderPicture = "skin/board_border";

    static constexpr float kBoardExtent = 8.0F;
    // Piece, crown and marker pictures are one cell each, the crown drawn over the man.
    static constexpr float kCellPictureSize = 1.0F;

    // Drawing orders: the frame under the board, markers on the board, pieces on the markers.
    static constexpr int kBorderOrder = -2;
    static constexpr int kBoardOrder = -1;
    static constexpr int kHintOrder = 0;

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace draughts
