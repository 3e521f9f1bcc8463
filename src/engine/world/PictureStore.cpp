/*
 * Keeps one process-wide table from file path to picture, so that loading a file again gives the
 * same object while somebody still holds it. Load and LoadFolder first resolve the resource path
 * through Assets(), then call Decode with the state's mutex held. A decoder must be set before
 * either can give a picture.
 */
#include "engine/world/PictureStore.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

struct StoreState {
    std::mutex mutex;
    PictureStore::Decoder decoder;
    // Weak: a picture lives as long as something shows it or holds it, then goes with its
    // textures; asked for again, it is read again.
    std::map<std::filesystem::path, std::weak_ptr<const Picture>> byFile;
    bool warnedNoDecoder = false;
};

StoreState& State() {
    // Built on the first call, and once even when several threads arrive together.
    static StoreState state;
    return state;
}

// The caller must hold state.mutex; it is not taken here, so that LoadFolder can lock once for a
// whole folder.
PictureRef Decode(StoreState& state, const std::filesystem::path& file) {
    auto found = state.byFile.find(file);
    if (found != state.byFile.end()) {
        // When the last holder has let go, lock() gives an empty pointer and the file is decoded
        // again, which overwrites the stale entry.
        if (PictureRef alive = found->second.lock()) {
            return alive;
        }
    }
    if (!state.decoder) {
        if (!state.warnedNoDecoder) {
            state.warnedNoDecoder = true;
            Log::Warning("pictures cannot be read: no picture decoder installed");
        }
        return nullptr;
    }
    PictureRef picture = state.decoder(file);
    // A failed read is not remembered, so the next request tries the file again.
    if (picture) {
        state.byFile[file] = picture;
    }
    return picture;
}

}  // namespace

void PictureStore::SetDecoder(Decoder decoder) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    state.decoder = std::move(decoder);
    // With the table empty, the next load goes through the new decoder even for files whose old
    // pictures are still in use.
    state.byFile.clear();
}

PictureRef PictureStore::Load(std::string_view resourcePath) {
    std::optional<std::filesystem::path> file = Assets().Picture(resourcePath);
    if (!file) {
        Log::Warning("no picture " + std::string(resourcePath));
        return nullptr;
    }
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    return Decode(state, *file);
}

std::vector<PictureRef> PictureStore::LoadFolder(std::string_view folderPath) {
    std::vector<PictureRef> pictures;
    const std::vector<std::filesystem::path> files = Assets().Pictures(folderPath);
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    for (const std::filesystem::path& file : files) {
        if (PictureRef picture = Decode(state, file)) {
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

void PictureStore::Clear() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    state.byFile.clear();
}

}  // namespace engine
