/*
 * Runs as one straight sequence in which each step needs the pointer from the one before: world,
 * instantiated object, then its keep-across-scenes mark. A null at either stage ends it early.
 */
#include "menu/Boot.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace draughts {

void Boot::Execute() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        engine::Log::Error("start-up: no world to make the advert component in");
        return;
    }
    engine::SceneObject* adverts = world->Instantiate(kAdvertResource);
    if (adverts == nullptr) {
        return;  // the template registry has logged the missing resource
    }
    adverts->KeepAcrossScenes();
}

}  // namespace draughts
