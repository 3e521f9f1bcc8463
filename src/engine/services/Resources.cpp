/*
 * Finds the asset folder of the running program and the files in it. CurrentAssetSearch gathers
 * the inputs from the process, FindAssetRoot tests them against the disk, and Assets joins the two
 * on first use and keeps the outcome, even a failed one, until ResetAssets. Find and Pictures both
 * go through Locate, which checks a resource path before joining it to the root and gives nothing
 * when there is no root. Errors from the filesystem queries count as "not found" and are not
 * thrown.
 */
#include "engine/services/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

#ifndef DRAUGHTS_INSTALLED_ASSETS_FROM_BIN
#define DRAUGHTS_INSTALLED_ASSETS_FROM_BIN "../share/draughts/assets"
#endif

namespace engine {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool HasPictureExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The lambda takes unsigned char because tolower is undefined for the negative values that a
    // plain char can hold in non-ASCII names.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg";
}

}  // namespace

std::optional<std::filesystem::path> FindAssetRoot(const AssetSearch& search) {
    if (search.overrideRoot && !search.overrideRoot->empty()) {
        std::error_code ec;
        // Made absolute so that a later change of the working directory does not move the root.
        // The normalising works on the text alone and follows no links.
        const auto root = std::filesystem::absolute(*search.overrideRoot, ec).lexically_normal();
        if (!ec && IsFolder(root)) {
            return root;
        }
        Log::Warning("DRAUGHTS_ASSETS=" + *search.overrideRoot +
                     " is not a folder; looking for the assets next to the program");
    }
    // With an empty folder, the searches below would run relative to the working directory.
    if (search.executableDirectory.empty()) {
        return std::nullopt;
    }
    if (!search.installedFromExecutable.empty()) {
        // From /usr/bin, "../share/draughts/assets" gives /usr/share/draughts/assets. This folder
        // needs no marker, unlike those found by the walk below.
        const auto installed =
            (search.executableDirectory / search.installedFromExecutable).lexically_normal();
        if (IsFolder(installed)) {
            return installed;
        }
    }
    // Walks upwards: from /work/build/bin it tries /work/build/bin/assets, then
    // /work/build/assets, and so on. The marker makes it pass over an unrelated folder that is
    // also named "assets".
    for (std::filesystem::path folder = search.executableDirectory;;) {
        const auto candidate = folder / "assets";
        if (IsFile(candidate / kAssetMarker)) {
            return candidate;
        }
        // The filesystem root is its own parent and a relative path shrinks to an empty one;
        // either ends the walk.
        if (folder == folder.parent_path() || folder.empty()) {
            return std::nullopt;
        }
        folder = folder.parent_path();
    }
}

AssetSearch CurrentAssetSearch() {
    AssetSearch search;
    if (const char* value = std::getenv("DRAUGHTS_ASSETS"); value != nullptr && *value != '\0') {
        search.overrideRoot = value;
    }
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the folder stays empty, and FindAssetRoot then has only the
    // override to go by.
    if (!ec && executable.is_absolute()) {
        search.executableDirectory = executable.parent_path();
    }
    search.installedFromExecutable = DRAUGHTS_INSTALLED_ASSETS_FROM_BIN;
    return search;
}

Resources::Resources(std::optional<std::filesystem::path> root) : root_(std::move(root)) {}

bool Resources::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash count as an empty last part: for "skin/" the second round
    // starts at 5, the size, finds an empty part and refuses the path. "a/b" ends with start at 4,
    // past its size of 3.
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const std::string_view part = resourcePath.substr(start, end - start);
        // A NUL is refused because system calls end a path there, so the name opened would differ
        // from the name checked.
        if (part.empty() || part == "." || part == ".." ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view resourcePath) const {
    // Checked before the root, so a bad path is logged even when there are no assets.
    if (!IsSafePath(resourcePath)) {
        Log::Error("refusing resource path \"" + std::string(resourcePath) +
                   "\": it must be relative and made of plain names");
        return std::nullopt;
    }
    if (!root_) {
        return std::nullopt;
    }
    return *root_ / std::string(resourcePath);
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath,
                                                     ResourceKind kind) const {
    const auto base = Locate(resourcePath);
    if (!base) {
        return std::nullopt;
    }
    // The browser build ships opaque pictures as JPEG, smaller to download.
    static constexpr const char* kPictureExtensions[] = {".png", ".jpg"};
    static constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};
    const std::span<const char* const> extensions =
        kind == ResourceKind::Picture ? std::span<const char* const>(kPictureExtensions)
                                      : std::span<const char* const>(kSoundExtensions);
    // The order of the list decides when both files exist: .png before .jpg, and .wav before .ogg.
    for (const char* extension : extensions) {
        auto file = *base;
        // Appends and does not replace an extension, so a dot in the name survives: "v1.2" becomes
        // "v1.2.png".
        file += extension;
        if (IsFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> Resources::Pictures(std::string_view folderPath) const {
    std::vector<std::filesystem::path> pictures;
    const auto folder = Locate(folderPath);
    if (!folder) {
        return pictures;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto& file = it->path();
        const std::string name = file.filename().string();
        // The file test leaves out a subfolder whose name ends in ".png".
        if (!name.empty() && name.front() != '.' && HasPictureExtension(file) && IsFile(file)) {
            pictures.push_back(file);
        }
    }
    // Directory order is unspecified, hence the sort. It compares bytes, not numbers, so
    // "tile10.png" comes before "tile2.png".
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return pictures;
}

namespace {

std::mutex assetsMutex;
std::unique_ptr<Resources> assets;

}  // namespace

const Resources& Assets() {
    std::lock_guard lock(assetsMutex);
    if (!assets) {
        auto root = FindAssetRoot(CurrentAssetSearch());
        if (root) {
            Log::Info("assets: " + root->string());
        } else {
            Log::Error("no asset folder found next to the program; set DRAUGHTS_ASSETS");
        }
        // Created even without a root, so the search runs and its error is logged only once.
        assets = std::make_unique<Resources>(std::move(root));
    }
    return *assets;
}

namespace testing {
// References obtained from Assets() earlier are left dangling by this.
void ResetAssets() {
    std::lock_guard lock(assetsMutex);
    assets.reset();
}
}  // namespace testing

}  // namespace engine
