#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The build writes the assets to <build>/assets with this marker file in it; an install puts them
// in <prefix>/share/draughts/assets.
inline constexpr std::string_view kAssetMarker = ".draughts-assets";

// Where to look for the asset folder, in this order:
//   1. `overrideRoot` ($DRAUGHTS_ASSETS) when it names a folder (a warning when it names none);
//   2. the installed folder, `installedFromExecutable` taken from the program's folder;
//   3. the first folder named "assets" holding the marker, in the program's folder or above it.
struct AssetSearch {
    std::optional<std::string> overrideRoot;
    std::filesystem::path executableDirectory;
    std::filesystem::path installedFromExecutable;  // relative, e.g. ../share/draughts/assets
};

std::optional<std::filesystem::path> FindAssetRoot(const AssetSearch& search);
// The search of this process: $DRAUGHTS_ASSETS, the folder of /proc/self/exe and the install
// layout the build was configured with.
AssetSearch CurrentAssetSearch();

enum class ResourceKind { Picture, Sound };

// Resources by path: "Sounds/click" is <root>/Sounds/click.wav, "skin/hints/error" the picture
// <root>/skin/hints/error.png, and the folder "skin/board" its pictures in file-name order. A
// resource path is relative and made of plain names: one that could leave the asset folder (an
// absolute path, "." or ".." parts) is refused with an error in the log. Files are only found
// here; decoding them is the business of the audio and drawing backends.
class Resources {
public:
    explicit Resources(std::optional<std::filesystem::path> root);

    const std::optional<std::filesystem::path>& Root() const { return root_; }

    // The file of `resourcePath` with the first existing extension of its kind (pictures: .png;
    // sounds: .wav, then .ogg), or none.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                              ResourceKind kind) const;
    std::optional<std::filesystem::path> Picture(std::string_view resourcePath) const {
        return Find(resourcePath, ResourceKind::Picture);
    }
    std::optional<std::filesystem::path> Sound(std::string_view resourcePath) const {
        return Find(resourcePath, ResourceKind::Sound);
    }

    // The .png files directly in the folder (any case of the extension, hidden files left out),
    // sorted by file name byte by byte, so that the order and the indices into it are the same on
    // every run. A missing folder gives none.
    std::vector<std::filesystem::path> Pictures(std::string_view folderPath) const;

    // Whether `resourcePath` is relative and made only of plain names.
    static bool IsSafePath(std::string_view resourcePath);

private:
    std::optional<std::filesystem::path> Locate(std::string_view resourcePath) const;

    std::optional<std::filesystem::path> root_;
};

// The resources of this process, the root found on first use (an error in the log when there is
// none; every lookup then finds nothing).
const Resources& Assets();

namespace testing {
// Forgets the process's asset root, for tests that change DRAUGHTS_ASSETS.
void ResetAssets();
}  // namespace testing

}  // namespace engine
