#include "saves/GameFileReader.h"

#include <algorithm>
#include <system_error>

namespace draughts {

GameFileReader::GameFileReader(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    in_.open(path, std::ios::binary);
    if (!in_) {
        return;
    }
    in_.seekg(0, std::ios::end);
    const std::streamoff end = in_.tellg();
    if (end < 0) {
        return;
    }
    size_ = static_cast<std::uint64_t>(end);
    scanned_ = size_;
    open_ = true;
}

void GameFileReader::ScanBack() {
    const std::uint64_t low = scanned_ > kChunkBytes ? scanned_ - kChunkBytes : 0;
    std::string chunk(static_cast<std::size_t>(scanned_ - low), '\0');
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(low));
    in_.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.resize(static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0)));
    bytesRead_ += chunk.size();
    if (chunk.empty()) {
        scanned_ = 0;
        return;
    }
    // The starts of the chunk's whole lines; a line cut by the chunk's start is read again with
    // the next chunk, unless the chunk begins the file.
    std::vector<std::size_t> lines;
    if (low == 0) {
        lines.push_back(0);
    }
    for (std::size_t i = 0; i + 1 < chunk.size(); ++i) {
        if (chunk[i] == '\n') {
            lines.push_back(i + 1);
        }
    }
    if (lines.empty()) {
        // A line longer than a chunk: no game starts in it.
        nextOpensTag_ = false;
        scanned_ = low;
        return;
    }
    const auto opensTag = [&chunk](std::size_t at) {
        return at < chunk.size() && chunk[at] == '[';
    };
    // Whether the line from `begin` to `end` (its line break included) is blank.
    const auto blank = [&chunk](std::size_t begin, std::size_t end) {
        return std::all_of(chunk.begin() + static_cast<std::ptrdiff_t>(begin),
                           chunk.begin() + static_cast<std::ptrdiff_t>(end),
                           [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    };
    // The line that begins where this chunk ends was read with the chunk after it: it starts a
    // game when it opens a tag and the chunk's last line is blank.
    if (nextOpensTag_ && blank(lines.back(), chunk.size())) {
        starts_.push_back(scanned_);
    }
    // From the newest line back; the first whole line of a chunk that does not begin the file
    // is judged with the next chunk, which ends where it begins.
    for (std::size_t k = lines.size(); k-- > 1;) {
        if (opensTag(lines[k]) && blank(lines[k - 1], lines[k])) {
            starts_.push_back(low + lines[k]);
        }
    }
    if (low == 0) {
        if (opensTag(0)) {
            starts_.push_back(0);
        }
        scanned_ = 0;
        return;
    }
    nextOpensTag_ = opensTag(lines.front());
    scanned_ = low + lines.front();
}

std::size_t GameFileReader::FindGames(std::size_t count) {
    while (open_ && starts_.size() < count && scanned_ > 0) {
        ScanBack();
    }
    return starts_.size();
}

std::optional<std::string> GameFileReader::GameText(std::size_t index) {
    if (FindGames(index + 1) <= index) {
        return std::nullopt;
    }
    const std::uint64_t begin = starts_[index];
    const std::uint64_t end = index == 0 ? size_ : starts_[index - 1];
    std::string text(static_cast<std::size_t>(end - begin), '\0');
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(begin));
    in_.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0)));
    bytesRead_ += text.size();
    return text;
}

}  // namespace draughts
