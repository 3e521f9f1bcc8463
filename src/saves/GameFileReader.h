#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace draughts {

// Reads a file of PDN games from its end, newest game first, a chunk at a time: asking for game
// n reads back only as far as the start of game n, so a page of the newest games costs the same
// whatever the file's size. A game starts at a line that opens with '[' after a blank line (or at
// the file's start), as the game writes its records. Frame thread only; the file is read as it was
// when opened.
class GameFileReader {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

    explicit GameFileReader(const std::filesystem::path& path);

    bool IsOpen() const { return open_; }
    // The text of game `index`, 0 the newest; nothing past the oldest.
    std::optional<std::string> GameText(std::size_t index);
    // Games found so far, and whether that is all of them (the file's start has been read).
    std::size_t KnownCount() const { return starts_.size(); }
    bool ReachedStart() const { return scanned_ == 0; }
    // Reads back until `count` games are known or the start is reached; the games then known.
    std::size_t FindGames(std::size_t count);
    std::uint64_t BytesRead() const { return bytesRead_; }

private:
    // Reads one more chunk before what has been scanned.
    void ScanBack();

    std::ifstream in_;
    bool open_ = false;
    std::uint64_t size_ = 0;
    // Everything from here to the end has been scanned.
    std::uint64_t scanned_ = 0;
    // The line that begins at scanned_ opens with '['.
    bool nextOpensTag_ = false;
    // The offsets of game starts, the newest first.
    std::vector<std::uint64_t> starts_;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace draughts
