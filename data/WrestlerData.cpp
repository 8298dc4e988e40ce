/*
 * Loads a wrestler's body and face pictures from paths built from the name at each call.
 */
#include "data/WrestlerData.h"

#include "engine/Resources.h"

std::shared_ptr<engine::Sprite> WrestlerData::WrestlerPortrait() const {
    return engine::Resources::LoadSprite(PortraitPath());
}

std::shared_ptr<engine::Sprite> WrestlerData::WrestlerFacePortrait() const {
    return engine::Resources::LoadSprite(FacePortraitPath());
}
