#include "shell/widgets/ImageLoader.h"

#include "engine/Resources.h"

std::shared_ptr<engine::Sprite> ImageLoader::LoadSpriteFromResources(std::string_view p_loadPath) {
    // The loader logs a missing picture itself, once per path, with the game's text.
    return engine::Resources::LoadSprite(p_loadPath);
}
