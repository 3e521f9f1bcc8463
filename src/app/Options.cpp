/*
 * Turns the command line into Options, or into a message for the first argument it cannot accept.
 * One pass walks the words; options with a value take the following word, and numbers go through
 * ParseInt for their syntax and range. A repeated option replaces its earlier value, while taps
 * and back presses add up. Defaults that depend on several options are settled after the loop.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

#include "engine/base/CommandLine.h"

namespace draughts {
namespace {

// Bounds the window size and also the tap coordinates.
constexpr int kMaxWindowSide = 8192;
// The error texts in ParseOptions spell this number out, so they have to change with it.
constexpr int kMaxFrames = 1000000;

// Accepts the text only when all of it is one number within min and max, both included. from_chars
// takes no leading space or plus sign, fails on empty text and on overflow, and stops at the first
// foreign character, so "12x" is refused because the end is not reached.
std::optional<int> ParseInt(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The default window size shown here repeats the initial values in Options; change both together.
std::string UsageText() {
    return "draughts: the draughts game\n\n"
           "usage: draughts [OPTIONS]\n\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --headless          draw into memory instead of a window, without sound\n"
           "  --frames N          stop after N frames (a headless run needs it)\n"
           "  --screenshot FILE   save the last frame as a PNG file\n"
           "  --home DIR          keep settings and saved games under DIR\n"
           "  --skins B,P,O       board, player and opponent skins of this run, like 0,0,1\n"
           "  --tap FRAME:X,Y     click at window pixel X,Y in frame FRAME (repeatable)\n"
           "  --back FRAME        press the back key (Escape) in frame FRAME (repeatable)\n"
           "  --help              show this text\n";
}

ParsedOptions ParseOptions(std::span<const char* const> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the word after the option, using the loop's own index, so a branch calls it just
        // once.
        const auto value = [&] { return engine::NextWord(args, i); };
        if (arg == "--help" || arg == "-h") {
            // Only sets a flag: parsing goes on, and a bad argument later still gives an error.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            const auto text = value();
            // A missing value and a missing 'x' both end as npos, so one test covers them. In
            // "540x960" the 'x' is at 3, giving "540" and "960"; a second 'x' would stay in the
            // height and fail there.
            const std::size_t x = text ? text->find('x') : std::string_view::npos;
            const auto width = x != std::string_view::npos
                                   ? ParseInt(text->substr(0, x), 1, kMaxWindowSide)
                                   : std::nullopt;
            const auto height = x != std::string_view::npos
                                    ? ParseInt(text->substr(x + 1), 1, kMaxWindowSide)
                                    : std::nullopt;
            if (!width || !height) {
                return {std::nullopt, "--window needs a size like 540x960"};
            }
            options.width = *width;
            options.height = *height;
        } else if (arg == "--frames") {
            const auto text = value();
            const auto frames = text ? ParseInt(*text, 1, kMaxFrames) : std::nullopt;
            if (!frames) {
                return {std::nullopt, "--frames needs a number from 1 to 1000000"};
            }
            options.frames = *frames;
        } else if (arg == "--screenshot") {
            const auto text = value();
            if (!text || text->empty()) {
                return {std::nullopt, "--screenshot needs a file name"};
            }
            options.screenshot = std::filesystem::path(*text);
        } else if (arg == "--home") {
            const auto text = value();
            if (!text || text->empty()) {
                return {std::nullopt, "--home needs a folder"};
            }
            options.home = std::filesystem::path(*text);
        } else if (arg == "--tap") {
            // FRAME:X,Y
            const std::string_view text = value().value_or("");
            // For "300:270,480" the colon is at 3 and the comma at 7, so the frame is "300", x is
            // the 3 characters from 4 and y is the rest. A missing value becomes empty text and
            // fails like a malformed one.
            const std::size_t colon = text.find(':');
            const std::size_t comma = text.find(',');
            const auto frame = colon != std::string_view::npos
                                   ? ParseInt(text.substr(0, colon), 1, kMaxFrames)
                                   : std::nullopt;
            const auto x =
                comma != std::string_view::npos && comma > colon
                    ? ParseInt(text.substr(colon + 1, comma - colon - 1), 0, kMaxWindowSide)
                    : std::nullopt;
            const auto y = comma != std::string_view::npos
                               ? ParseInt(text.substr(comma + 1), 0, kMaxWindowSide)
                               : std::nullopt;
            // These test whether a number was parsed, not its value, so coordinate 0 is accepted.
            if (!frame || !x || !y) {
                return {std::nullopt, "--tap needs FRAME:X,Y like 300:270,480"};
            }
            options.taps.push_back({*frame, *x, *y});
        } else if (arg == "--skins") {
            const auto text = value();
            std::array<int, 3> parts{0, 0, 1};
            std::string_view rest = text.value_or("");
            bool ok = text.has_value();
            for (std::size_t part = 0; part < parts.size() && ok; ++part) {
                const std::size_t comma = rest.find(',');
                const auto number = ParseInt(rest.substr(0, comma), 0, 99);
                // The first two numbers must be followed by a comma and the third must not. "0,1"
                // therefore fails at the second part, and "0,0,1,2" at the third.
                ok = number.has_value() && (part == 2) == (comma == std::string_view::npos);
                parts[part] = number.value_or(0);
                rest =
                    comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            if (!ok) {
                return {std::nullopt, "--skins needs three numbers like 0,0,1"};
            }
            options.skins = parts;
        } else if (arg == "--back") {
            const auto text = value();
            const auto frame = text ? ParseInt(*text, 1, kMaxFrames) : std::nullopt;
            if (!frame) {
                return {std::nullopt, "--back needs a frame number from 1 to 1000000"};
            }
            options.backPresses.push_back(*frame);
        } else {
            return {std::nullopt, "unknown option '" + std::string(arg) + "'"};
        }
    }
    // Zero can only mean that no count was given, since --frames starts at 1. A headless run has
    // no window to close, so it gets one frame. Checking after the loop makes the order of the two
    // options irrelevant.
    if (options.headless && options.frames == 0) {
        options.frames = 1;
    }
    return {options, {}};
}

}  // namespace draughts
