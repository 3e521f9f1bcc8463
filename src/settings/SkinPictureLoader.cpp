/*
 * Serves skin pictures from the game's assets by passing each request straight to
 * engine::PictureStore, behind the SkinPictureLoader interface so that GameController can work
 * with another source as well.
 */
#include "settings/SkinPictureLoader.h"

#include "engine/world/PictureStore.h"

namespace draughts {

namespace {

class AssetSkinPictures final : public SkinPictureLoader {
public:
    std::vector<engine::PictureRef> LoadFolder(std::string_view folderPath) override {
        return engine::PictureStore::LoadFolder(folderPath);
    }
    engine::PictureRef LoadPicture(std::string_view resourcePath) override {
        return engine::PictureStore::Load(resourcePath);
    }
};

}  // namespace

std::shared_ptr<SkinPictureLoader> MakeAssetSkinPictureLoader() {
    return std::make_shared<AssetSkinPictures>();
}

}  // namespace draughts
