#pragma once
#include <memory>
#include <string_view>

#include "engine/Sprite.h"

// Loads a picture from the resources as a sprite over the whole texture, pivot at the centre.
class ImageLoader {
public:
    // None, after the error line "Asset <path> could not be loaded from Resources folder.",
    // when there is no such picture.
    static std::shared_ptr<engine::Sprite> LoadSpriteFromResources(std::string_view p_loadPath);
};
