#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/world/Picture.h"

namespace draughts {

// Where the skin pictures come from: the game's assets, or what a test puts there.
class SkinPictureLoader {
public:
    virtual ~SkinPictureLoader() = default;
    // Every picture of a resource folder, in file-name order (the same on every run). Files that
    // cannot be read are left out.
    virtual std::vector<engine::PictureRef> LoadFolder(std::string_view folderPath) = 0;
    // One picture by resource path, or nullptr.
    virtual engine::PictureRef LoadPicture(std::string_view resourcePath) = 0;
};

// The pictures of the game's asset folder.
std::shared_ptr<SkinPictureLoader> MakeAssetSkinPictureLoader();

}  // namespace draughts
