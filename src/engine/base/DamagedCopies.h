#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the kept copies of a damaged file are named beside it: "<file><first>" for the first one
// when `first` is given, then "<file><infix>N" with N counting up from 1
// ("preferences.json.damaged-1", or "games.pdn.damaged", "games.pdn.damaged.1").
struct DamagedCopyNaming {
    std::string_view infix;
    std::string_view first = {};
};

struct KeptCopy {
    std::optional<std::filesystem::path> path;  // where the damaged file is kept now
    std::string error;                          // why it could not be kept
    explicit operator bool() const { return path.has_value(); }
};

// Keeps the damaged `file` beside it under the name after the newest copy's: a copy of it, or the
// file itself moved there when `move` is set (a pipe or anything else that is neither a regular
// file nor a folder is always moved: it cannot be copied; a folder is never kept: a failure). Never
// over anything: a name that is taken, by a copy or by anything else, is skipped, and names this
// scheme did not write are left alone. The copy is flushed to disk with its folder; then the oldest
// copies beyond the newest `keep` are removed. Each change goes through the file observer of
// Files.h.
KeptCopy KeepDamagedCopy(const std::filesystem::path& file, const DamagedCopyNaming& naming,
                         bool move, std::size_t keep);

namespace testing {
// Makes the next KeepDamagedCopy calls fail, as a full disk would (false: work for real).
void SetDamagedCopyFailure(bool fail);
}  // namespace testing

}  // namespace engine
