// assetgen: draws the game's pictures and synthesises its sounds into an asset folder.
// usage: assetgen --out DIR --fonts DIR [--contact-sheet FILE.png]
#include <exception>
#include <iostream>
#include <string_view>

#include "Generator.h"

namespace {

constexpr std::string_view kUsage =
    "usage: assetgen --out DIR --fonts DIR [--contact-sheet FILE.png]\n"
    "Draws every picture and synthesises every sound of the game into DIR.\n"
    "  --out DIR                the asset folder to write\n"
    "  --fonts DIR              folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
    "  --contact-sheet FILE     also write a sheet of every picture, for looking at them\n";

}  // namespace

// Exit status is 0 for success or help, 1 when generation throws and 2 for bad usage.
int main(int argc, char** argv) {
    draughts::assetgen::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last without its value fails its branch below and is reported as
        // unexpected.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--out" && hasValue) {
            // Advancing i consumes the value so the loop doesn't parse it as an option. The value
            // isn't inspected: "--out --fonts" takes "--fonts" as the folder. A repeated option
            // overwrites the earlier value.
            options.output = argv[++i];
        } else if (arg == "--fonts" && hasValue) {
            options.fontFolder = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = argv[++i];
        } else {
            std::cerr << "assetgen: unexpected argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    // Catches omitted options and empty values alike; the contact sheet stays optional.
    if (options.output.empty() || options.fontFolder.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        draughts::assetgen::Generate(options);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
