/*
 * Checks two shortcuts taken on a frame's list of draw commands: telling that two lists give the
 * same picture, and dropping commands that an opaque cover hides. DropHidden can hand over the
 * pictures of the dropped commands, and DecodeWhileHidden then decodes them for as long as a
 * callback says there is time. The small builders below make the lists, and the table cases change
 * one thing at a time in a list built by Screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world/DrawList.h"

namespace engine {
namespace {

// The source is fixed at 4 x 4, the size of the solid pictures used with it. Without a picture the
// quad is a plain fill in its colour, which is the kind that can count as an opaque cover.
DrawQuad Quad(PixelRect destination, DrawColour colour = {}, PictureRef picture = nullptr) {
    DrawQuad quad;
    quad.picture = std::move(picture);
    quad.source = {0, 0, 4, 4};
    quad.destination = destination;
    quad.colour = colour;
    return quad;
}

DrawText Text(const char* text, PixelRect box) {
    DrawText drawn;
    drawn.text = text;
    drawn.box = box;
    return drawn;
}

// A button with its label over a picture.
DrawList Screen(const PictureRef& picture) {
    // The order matters to the tests: they reach the background as command 0, the button as 1 and
    // the label as 2 through std::get, which throws if the command there is of another kind.
    DrawList list;
    list.Add(Quad({0, 0, 540, 960}, {}, picture));
    list.Add(Quad({100.2F, 200.0F, 64.0F, 64.0F}, {0, 180, 200, 255}));
    list.Add(Text("Easy", {100.0F, 200.0F, 300.0F, 80.0F}));
    return list;
}

TEST(DrawList, ListsLookAlikeWhenTheyPutTheSamePixelsOnTheScreen) {
    const PictureRef picture = Picture::Solid("wood", 4, 4, 0xFF804020U);
    // Same name, size and colour as the first picture but a separate object. Pictures are compared
    // by identity, so a list that uses this one does not look alike.
    const PictureRef other = Picture::Solid("wood", 4, 4, 0xFF804020U);
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
        bool alike;
    };
    // Positions are compared as whole pixels. The button starts at x = 100.2, which rounds to 100;
    // 100.4 does so too and looks the same, while 100.6 rounds to 101 and does not. Colours have
    // no such tolerance: an alpha of 254 instead of 255 is a difference.
    const Case cases[] = {
        {"the same list", [](DrawList&) {}, true},
        {"a move of a third of a pixel",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).destination.x = 100.4F; }, true},
        {"a move across a pixel's edge",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).destination.x = 100.6F; }, false},
        {"a size a pixel larger",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).destination.w = 65.0F; }, false},
        {"another colour", [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).colour.a = 254; },
         false},
        {"another picture of the same look",
         [&other](DrawList& l) { std::get<DrawQuad>(l.commands[0]).picture = other; }, false},
        {"another part of the picture",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[0]).source.w = 2.0F; }, false},
        {"another text", [](DrawList& l) { std::get<DrawText>(l.commands[2]).text = "Hard"; },
         false},
        {"a text box a pixel lower",
         [](DrawList& l) { std::get<DrawText>(l.commands[2]).box.y = 201.0F; }, false},
        {"another clear colour", [](DrawList& l) { l.clearColour.r = 1; }, false},
        {"one command more",
         [](DrawList& l) {
             l.Add(Quad({0, 0, 1, 1}));
         },
         false},
        {"a command of another kind in the same place",
         [](DrawList& l) {
             // The quad takes exactly the label's box, so the kind of command is what tells the
             // lists apart.
             l.commands[2] = Quad({100.0F, 200.0F, 300.0F, 80.0F});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList changed = Screen(picture);
        c.change(changed);
        EXPECT_EQ(LooksAlike(Screen(picture), changed), c.alike);
        // Asked both ways round, because the answer must not depend on the order. With one command
        // more, the longer list is once the second argument and once the first.
        EXPECT_EQ(LooksAlike(changed, Screen(picture)), c.alike);
    }
}

TEST(DrawList, AnOpaqueCoverOverTheWholeScreenHidesWhatIsDrawnBeforeIt) {
    const PictureRef picture = Picture::Solid("wood", 4, 4, 0xFF804020U);
    struct Case {
        const char* what;
        DrawQuad cover;
        std::size_t left;  // commands left of the four
    };
    // Five commands go in: three from Screen, the cover and the text. A cover that hides leaves
    // itself and the text, so 2; otherwise all 5 stay. To hide, it needs alpha 255, no picture and
    // the full 540 x 960 area. The quad at y = 1 with height 959 ends at the lower edge but leaves
    // the top row open.
    const Case cases[] = {
        {"a black cover", Quad({0, 0, 540, 960}, {0, 0, 0, 255}), 2},
        {"a cover larger than the screen", Quad({-10, -10, 600, 1000}, {0, 0, 0, 255}), 2},
        {"a cover almost opaque", Quad({0, 0, 540, 960}, {0, 0, 0, 254}), 5},
        {"a cover a pixel short", Quad({0, 1, 540, 959}, {0, 0, 0, 255}), 5},
        {"a picture over the screen (its transparency unknown)",
         Quad({0, 0, 540, 960}, {}, picture), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list = Screen(picture);
        list.Add(c.cover);
        list.Add(Text("Loading", {0, 0, 540, 100}));
        DropHidden(list, 540.0F, 960.0F);
        ASSERT_EQ(list.commands.size(), c.left);
        EXPECT_TRUE(std::holds_alternative<DrawText>(list.commands.back()));
    }
}

TEST(DrawList, TheCoversHiddenPicturesAreDecodedTheLargestFirstWhileThereIsTime) {
    std::vector<std::string> decoded;
    // Makes a picture whose pixels are produced on demand. The callback notes the name when it
    // runs, so decoded lists the decodings in the order they happened, and it returns width *
    // height pixels to match the stated size.
    const auto deferred = [&decoded](const char* name, int width, int height) {
        return Picture::Deferred(name, width, height, [&decoded, name, width, height] {
            decoded.emplace_back(name);
            return std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0U);
        });
    };
    // The three hidden pictures have 108 * 192 = 20736, 94 * 45 = 4230 and 80 * 6 = 480 pixels.
    // The shown one is the largest with 40000, but it is drawn after the cover and so must not be
    // decoded here.
    const PictureRef background = deferred("background", 108, 192);
    const PictureRef logo = deferred("logo", 94, 45);
    const PictureRef bar = deferred("bar", 80, 6);
    const PictureRef shown = deferred("shown", 200, 200);
    DrawList list;
    list.Add(Quad({0, 0, 540, 960}, {}, background));
    list.Add(Quad({100, 100, 300, 150}, {}, logo));
    list.Add(Quad({70, 800, 400, 30}, {}, bar));
    list.Add(Quad({70, 800, 400, 30}, {}, bar));
    list.Add(Quad({0, 0, 540, 960}, {0, 0, 0, 255}));
    list.Add(Quad({0, 0, 100, 100}, {}, shown));
    std::vector<PictureRef> hidden;
    DropHidden(list, 540.0F, 960.0F, &hidden);
    ASSERT_EQ(list.commands.size(), 2U);
    // One entry for each dropped command, so bar is in it twice. It is still decoded once, as the
    // case with time for ten shows.
    EXPECT_EQ(hidden.size(), 4U);

    struct Case {
        int time;  // how many pictures there is time for
        std::vector<std::string> decoded;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"background"}},
        {2, {"background", "logo"}},
        {10, {"background", "logo", "bar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        decoded.clear();
        // A picture keeps its pixels once decoded, and these are shared by all cases; without the
        // release a later case would find nothing left to decode.
        for (const PictureRef& picture : {background, logo, bar}) {
            picture->ReleasePixels();
        }
        int left = c.time;
        // The callback says yes as often as left allows and then no: with left = 2 it gives true,
        // true, false.
        DecodeWhileHidden(hidden, [&left] { return left-- > 0; });
        EXPECT_EQ(decoded, c.decoded);
    }
    // Frame after frame with time for one: each goes on where the last one stopped.
    decoded.clear();
    for (const PictureRef& picture : {background, logo, bar}) {
        picture->ReleasePixels();
    }
    // Each frame has time for one picture. One that is already decoded must not use up that time,
    // or the second frame would stop at background and never reach logo. The fourth frame finds
    // nothing to do.
    for (int frame = 0; frame < 4; ++frame) {
        int left = 1;
        DecodeWhileHidden(hidden, [&left] { return left-- > 0; });
    }
    EXPECT_EQ(decoded, (std::vector<std::string>{"background", "logo", "bar"}));
    EXPECT_FALSE(shown->PixelsDecoded());
}

}  // namespace
}  // namespace engine
