#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// A wrestler known by name; the name is unique, compared exactly, and finds the portraits.
class WrestlerData {
public:
    WrestlerData() = default;
    std::string wrestlerName;

    std::string PortraitPath() const { return "Wrestlers/Assets/wrestler_" + wrestlerName + "_portrait_body"; }
    std::string FacePortraitPath() const { return "Wrestlers/Assets/wrestler_" + wrestlerName + "_portrait_face"; }
    // The portraits; null when the picture is missing.
    std::shared_ptr<engine::Sprite> WrestlerPortrait() const;
    std::shared_ptr<engine::Sprite> WrestlerBodyPortrait() const { return WrestlerPortrait(); }
    std::shared_ptr<engine::Sprite> WrestlerFacePortrait() const;
};
