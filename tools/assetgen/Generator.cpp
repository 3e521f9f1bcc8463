/*
 * Runs the whole build of the asset folder through one shared AssetSink: pictures, sounds, font
 * copies and an optional contact sheet, then Finish, which has to stay the last call.
 */
#include "Generator.h"

#include "AssetSink.h"
#include "ContactSheet.h"
#include "Families.h"

namespace draughts::assetgen {

void Generate(const Options& options) {
    // Loaded before the sink exists, so an unreadable font throws before anything is drawn.
    const Fonts fonts{Font(options.fontFolder / "DejaVuSans.ttf"),
                      Font(options.fontFolder / "DejaVuSans-Bold.ttf")};
    AssetSink sink(options.output);
    DrawBoards(sink);
    DrawBackgrounds(sink);
    DrawPieces(sink);
    DrawMarkers(sink);
    DrawControls(sink);
    DrawPanels(sink);
    DrawIcons(sink, fonts);
    SynthesiseSounds(sink);
    sink.Copy("fonts/DejaVuSans.ttf", options.fontFolder / "DejaVuSans.ttf");
    sink.Copy("fonts/DejaVuSans-Bold.ttf", options.fontFolder / "DejaVuSans-Bold.ttf");
    if (options.contactSheet) {
        DrawContactSheet(sink, fonts, *options.contactSheet);
    }
    sink.Finish();
}

}  // namespace draughts::assetgen
