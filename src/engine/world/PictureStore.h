#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/world/Picture.h"

namespace engine {

// Pictures by resource path ("skin/crown", the folder "skin/board"), found through the asset
// folder and decoded by the decoder the window backend installs (PNG through SDL_image, each
// picture's pixels decoded when it is first drawn). A file's picture is shared by everyone who
// holds it, and released when nobody does. A missing or damaged picture gives an empty result and
// one log line; a folder gives the pictures that could be read, in file-name order.
class PictureStore {
public:
    using Decoder = std::function<PictureRef(const std::filesystem::path&)>;

    static void SetDecoder(Decoder decoder);
    static PictureRef Load(std::string_view resourcePath);
    static std::vector<PictureRef> LoadFolder(std::string_view folderPath);
    // Forgets the decoded pictures (those in use stay alive with their users).
    static void Clear();
};

}  // namespace engine
