/*
 * Checks the folder of generated assets as the build left it, then the generator itself. The first
 * group of tests only reads that folder: its manifest, the names the game needs, picture sizes and
 * pixels through cairo, and sounds through a small WAVE parser. The last two tests run the
 * generator into temporary folders, once to compare its output byte for byte with the built folder
 * and once to see it fail without fonts. The file readers report a missing file as empty content
 * or a zero size rather than an error, so the tests pair them with checks that such a result
 * cannot pass.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generator.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Set by the build as a macro; the assets must have been generated there before these tests run.
const fs::path kBuilt = DRAUGHTS_BUILT_ASSETS;

// A file that cannot be opened gives an empty vector, so two missing files would compare equal;
// compare the lists of files first.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file gives no lines, and a newline at the end of the file adds no empty last line.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every file under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Forward slashes on every platform, so that the paths can match the lines of the
            // manifest.
            files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

// Looks at one level only and throws when the folder is missing. Directory iteration has no set
// order, so the sort is what makes indexes into the result meaningful. It compares text, not
// numbers: "10_x" would come before "2_x".
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Zero by zero stands for a picture that could not be read.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// On failure cairo returns a surface in an error state, not null, so the status decides whether
// the size counts and the surface is destroyed either way.
PictureSize SizeOf(const fs::path& file) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    PictureSize size;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        size = {cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)};
    }
    cairo_surface_destroy(picture);
    return size;
}

// Straight-alpha colour of a pixel of a PNG (cairo hands the pixels back premultiplied).
struct Rgba {
    // Each channel runs from 0 to 1.
    double r = 0, g = 0, b = 0, a = 0;
};

// Owns the cairo surface and releases it once; a copy would release the same surface a second
// time, so copying is deleted.
class Png {
public:
    explicit Png(const fs::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    // Check this before calling At: a surface in an error state has no pixel data to read.
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    // Expects x and y inside the picture and four bytes a pixel with alpha in the top byte, as in
    // cairo's ARGB32. The stride gives the distance between rows, which may be more than 4 *
    // width.
    Rgba At(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t p = 0;
        // The pixel is one 32-bit word in the machine's byte order; copying it out avoids reading
        // the bytes through a pointer of another type.
        std::memcpy(&p, row + 4 * x, 4);
        const double a = (p >> 24) / 255.0;
        // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
        // division by zero.
        if (a == 0) {
            return {};
        }
        // Undoes the premultiplication: a stored red of 64 with an alpha of 128 gives (64 / 255) /
        // (128 / 255) = 0.5.
        auto part = [&](int shift) { return ((p >> shift) & 0xFFU) / 255.0 / a; };
        return {part(16), part(8), part(0), a};
    }

private:
    cairo_surface_t* surface_;
};

// Reads count bytes, at most 4, with the lowest first, by starting from the last one: 44 AC 00 00
// in hex becomes 0xAC44 = 44100. Reading past the end throws through at().
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// The samples stay empty when the file has no data chunk.
struct Wav {
    std::uint32_t format = 0;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bits = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks; throws when the file is not a well-formed WAVE file.
Wav ParseWav(const std::vector<std::uint8_t>& bytes) {
    // Does no range check, so callers must first know that four bytes follow.
    auto tag = [&](std::size_t at) {
        return std::string(bytes.begin() + at, bytes.begin() + at + 4);
    };
    // The length is tested first because the tags read up to byte 12. The size field leaves out
    // the first 8 bytes: a file of 1044 bytes must store 1036.
    if (bytes.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE" ||
        Little(bytes, 4, 4) != bytes.size() - 8) {
        throw std::runtime_error("not a RIFF/WAVE file");
    }
    Wav wav;
    bool haveFormat = false;
    // Chunks start after the 12-byte header, and each has a 4-byte name and a 4-byte size. Fewer
    // than 8 bytes left over at the end are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = tag(at);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) {
            throw std::runtime_error("chunk " + id + " runs past the end");
        }
        // The chunk's content starts at + 8, so the bits per sample, 14 bytes into it, are at +
        // 22.
        if (id == "fmt ") {
            wav.format = Little(bytes, at + 8, 2);
            wav.channels = Little(bytes, at + 10, 2);
            wav.rate = Little(bytes, at + 12, 4);
            wav.bits = Little(bytes, at + 22, 2);
            haveFormat = true;
        } else if (id == "data") {
            // Takes the data as 16-bit samples whatever the format chunk says, and drops an odd
            // last byte; the caller checks the bits.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast brings back the sign: 0xFFFF becomes -1.
                wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at + 8 + i, 2)));
            }
        }
        // Chunks are padded to an even length and the size does not count the padding: a chunk of
        // 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1U);
    }
    if (!haveFormat) {
        throw std::runtime_error("no fmt chunk");
    }
    return wav;
}

TEST(GeneratedAssets, ManifestNamesEveryFileAndTheFolderIsMarkedComplete) {
    ASSERT_TRUE(fs::is_regular_file(kBuilt / ".draughts-assets"));
    const auto listed = ReadLines(kBuilt / "manifest.txt");
    // A set drops duplicates, so a smaller size than the list's means a repeated line.
    const std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "a path is listed twice";
    auto present = FilesUnder(kBuilt);
    // These two files describe the folder and are not listed in the manifest.
    present.erase("manifest.txt");
    present.erase(".draughts-assets");
    // Equality works both ways: it fails on a listed file that is absent and on a present file
    // that is not listed.
    EXPECT_EQ(unique, present);
}

TEST(GeneratedAssets, HoldsEveryResourceTheGameLoads) {
    for (const char* path : {"Sounds/click.wav",
                             "Sounds/error.wav",
                             "Sounds/slide.wav",
                             "Sounds/eat.wav",
                             "Sounds/king.wav",
                             "Sounds/winmaster.wav",
                             "Sounds/lose.wav",
                             "Sounds/win.wav",
                             "Sounds/queen2.wav",
                             "skin/hints/can_move.png",
                             "skin/hints/error.png",
                             "skin/hints/move_path.png",
                             "skin/hints/selected_destination.png",
                             "skin/crown.png",
                             "skin/board_border.png",
                             "icon.png",
                             "ui/logo.png",
                             "ui/button.png",
                             "ui/button_pressed.png",
                             "ui/panel_win.png",
                             "ui/panel_lose.png",
                             "ui/panel_two_players.png",
                             "ui/panel_msgbox.png",
                             "ui/panel_settings.png",
                             "ui/icon_undo.png",
                             "ui/icon_settings.png",
                             "ui/icon_home.png",
                             "ui/icon_sound_on.png",
                             "ui/icon_sound_off.png",
                             "ui/turn_arrow_down.png",
                             "fonts/DejaVuSans.ttf",
                             "fonts/DejaVuSans-Bold.ttf"}) {
        EXPECT_TRUE(fs::is_regular_file(kBuilt / path)) << path;
    }

    // Skins are indexed by their place in file-name order: every board has its background, and
    // the first three piece skins are red, dark and light.
    const auto boards = NamesIn(kBuilt / "skin/board");
    EXPECT_GE(boards.size(), 3U);
    // The names must match one for one, so that the same index picks a board and its own
    // background.
    EXPECT_EQ(NamesIn(kBuilt / "skin/Backgrounds"), boards);
    const auto pieces = NamesIn(kBuilt / "skin/piece");
    // Stops here when there are too few, since the lines below index into the list.
    ASSERT_GE(pieces.size(), 4U);
    EXPECT_EQ(pieces[0], "0_red.png");
    EXPECT_EQ(pieces[1], "1_dark.png");
    EXPECT_EQ(pieces[2], "2_light.png");
}

TEST(GeneratedAssets, PicturesHaveTheirDocumentedSizes) {
    struct Case {
        std::string folderOrFile;
        PictureSize size;
    };
    const Case cases[] = {
        {"skin/board", {512, 512}},          {"skin/Backgrounds", {1080, 1920}},
        {"skin/piece", {256, 256}},          {"skin/hints", {256, 256}},
        {"skin/crown.png", {256, 256}},      {"icon.png", {512, 512}},
        {"ui/logo.png", {1000, 480}},        {"ui/icon_settings.png", {128, 128}},
        {"ui/panel_msgbox.png", {960, 680}}, {"ui/button.png", {596, 206}},
    };
    for (const auto& c : cases) {
        const fs::path target = kBuilt / c.folderOrFile;
        std::vector<fs::path> files;
        // A folder in the table stands for every picture in it, so a new skin is checked without a
        // new row.
        if (fs::is_directory(target)) {
            for (const auto& name : NamesIn(target)) {
                files.push_back(target / name);
            }
        } else {
            files.push_back(target);
        }
        // An empty folder would otherwise pass without one picture checked.
        ASSERT_FALSE(files.empty()) << c.folderOrFile;
        for (const auto& file : files) {
            EXPECT_EQ(SizeOf(file), c.size) << file;
        }
    }
}

TEST(GeneratedAssets, SoundsAreShortCleanMonoPcmBelowFullScale) {
    // One decibel below full scale: 32767 * 0.891 is about 29204.
    const double minusOneDb = 32767.0 * std::pow(10.0, -1.0 / 20.0);
    for (const auto& name : NamesIn(kBuilt / "Sounds")) {
        SCOPED_TRACE(name);
        const Wav wav = ParseWav(ReadBytes(kBuilt / "Sounds" / name));
        EXPECT_EQ(wav.format, 1U);
        EXPECT_EQ(wav.channels, 1U);
        EXPECT_EQ(wav.rate, 44100U);
        EXPECT_EQ(wav.bits, 16U);
        ASSERT_FALSE(wav.samples.empty());
        // With one channel, the sample count divided by the rate is the length: 0.05 seconds is
        // 2205 samples and 1.5 seconds is 66150.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.5);
        int peak = 0;
        for (std::int16_t s : wav.samples) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LT(peak, minusOneDb);
        EXPECT_GT(peak, 3000) << "almost silent";
        // Starting or stopping away from zero would click.
        EXPECT_LT(std::abs(wav.samples.front()), 64);
        EXPECT_LT(std::abs(wav.samples.back()), 64);
    }
}

TEST(GeneratedAssets, MarkersLetTheBoardShowThroughAndDifferInColour) {
    std::vector<Rgba> colours;
    for (const char* name : {"can_move", "error", "move_path", "selected_destination"}) {
        SCOPED_TRACE(name);
        const Png marker(kBuilt / "skin/hints" / (std::string(name) + ".png"));
        ASSERT_TRUE(marker.Ok());
        // Between the edge and the middle of the cell the board must stay visible.
        const Rgba inside = marker.At(marker.Width() / 4, marker.Height() / 2);
        // The lower bound asks for some tint here, the upper one for enough transparency to see
        // the board.
        EXPECT_GT(inside.a, 0.0);
        EXPECT_LT(inside.a, 0.6);
        // The colour of the marker's strong strokes.
        Rgba sum;
        int count = 0;
        for (int y = 0; y < marker.Height(); y += 2) {
            for (int x = 0; x < marker.Width(); x += 2) {
                const Rgba p = marker.At(x, y);
                // Only nearly opaque pixels count, so the faint fill does not pull the average
                // colour of the strokes.
                if (p.a > 0.8) {
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 1};
                    ++count;
                }
            }
        }
        // Without a strong pixel the averages below would divide by zero.
        ASSERT_GT(count, 0);
        colours.push_back({sum.r / count, sum.g / count, sum.b / count, 1});
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Starting at i + 1 compares each pair once and no marker with itself.
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            // Sums the differences of the three channels, from 0 for equal colours to 3 for black
            // against white; 0.2 in each channel gives 0.6 and passes.
            const double distance = std::abs(colours[i].r - colours[j].r) +
                                    std::abs(colours[i].g - colours[j].g) +
                                    std::abs(colours[i].b - colours[j].b);
            EXPECT_GT(distance, 0.4) << "markers " << i << " and " << j << " look alike";
        }
    }
}

TEST(GeneratedAssets, RoundButtonsShowNothingOutsideTheirDiscAboveTheMiddle) {
    // 216 x 230: a face of 180 across at 18 pixels from the left and top edges, over a base
    // 14 pixels lower; the shadow falls downward. Above the face's centre only the faint edge
    // of the shadow may reach past the disc.
    for (const char* name : {"button_round", "button_round_pressed"}) {
        SCOPED_TRACE(name);
        const Png button(kBuilt / "ui" / (std::string(name) + ".png"));
        ASSERT_TRUE(button.Ok());
        const double centreX = 18 + 90;
        const double centreY = 18 + 90;
        double strongest = 0;
        for (int y = 0; y < static_cast<int>(centreY); ++y) {
            for (int x = 0; x < button.Width(); ++x) {
                // Measures from the pixel's centre, hence the 0.5. The 2 pixels beyond the radius
                // of 90 leave room for the smoothed edge of the disc.
                if (std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) > 90 + 2) {
                    strongest = std::max(strongest, button.At(x, y).a);
                }
            }
        }
        EXPECT_LT(strongest, 0.2);
    }
}

TEST(AssetGenerator, ASecondRunWritesTheSameBytes) {
    testsupport::TempDir dir;
    draughts::assetgen::Generate({dir.path(), DRAUGHTS_FONT_DIR, std::nullopt});
    const auto files = FilesUnder(dir.path());
    // The names must agree before the contents are compared, since a file missing on one side
    // would only read as empty.
    ASSERT_EQ(files, FilesUnder(kBuilt));
    for (const auto& file : files) {
        // Compares inside EXPECT_TRUE so that a failure prints the file's name and not the bytes
        // of both files.
        EXPECT_TRUE(ReadBytes(dir / file) == ReadBytes(kBuilt / file)) << file;
    }
}

TEST(AssetGenerator, FailsWhenItCannotReadTheFonts) {
    testsupport::TempDir dir;
    // The font folder is a path inside the temporary folder that this test never creates.
    EXPECT_THROW(draughts::assetgen::Generate({dir / "out", dir / "no-fonts", std::nullopt}),
                 std::runtime_error);
    // A failed run must not leave the file that marks a folder as complete, which the manifest
    // test above looks for.
    EXPECT_FALSE(fs::exists(dir / "out" / ".draughts-assets"));
}

}  // namespace
