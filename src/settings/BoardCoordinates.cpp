/*
 * Reads and writes one switch directly in the preference store, keeping no copy here.
 */
#include "settings/BoardCoordinates.h"

#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"

namespace draughts::BoardCoordinates {

bool Shown() {
    // Only 1 means on; another number, such as 2, reads as off.
    return engine::Preferences().GetInt(kKey, 0) == 1;
}

bool SetShown(bool shown) {
    engine::PreferenceStore& store = engine::Preferences();
    store.SetInt(kKey, shown ? 1 : 0);
    if (!store.Commit()) {
        engine::Log::Warning("the coordinates switch could not be written; it holds for this run");
        return false;
    }
    return true;
}

}  // namespace draughts::BoardCoordinates
