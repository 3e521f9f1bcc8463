#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Cairo.h"

namespace draughts::assetgen {

// One written file: its path under the asset folder ("skin/board/0_walnut.png") and, for
// pictures, its size in pixels.
struct WrittenFile {
    std::string path;
    int width = 0;
    int height = 0;
    bool IsPicture() const { return width > 0; }
};

// Writes files into the asset folder, making folders as needed, and remembers what it wrote for
// the manifest and the contact sheet. Every failure to write throws std::runtime_error.
class AssetSink {
public:
    explicit AssetSink(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    void Picture(const std::string& path, Canvas& canvas);
    // 16-bit PCM, one channel, at `sampleRate`; samples in [-1, 1].
    void Sound(const std::string& path, std::span<const float> samples, int sampleRate);
    void Copy(const std::string& path, const std::filesystem::path& source);

    const std::vector<WrittenFile>& Files() const { return files_; }

    // manifest.txt (every file's path, one a line, in the order written) and then the marker
    // file that tells the game this folder is complete.
    void Finish();

private:
    std::filesystem::path Prepare(const std::string& path);

    std::filesystem::path root_;
    std::vector<WrittenFile> files_;
};

}  // namespace draughts::assetgen
