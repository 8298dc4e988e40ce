#pragma once
#include <memory>
#include <string_view>

#include "engine/AudioClip.h"

// Where the game's own effect clips live (made by tools/audio). Screens load the clips they
// play once, when they are built, and hand them to SFXPlayerManager.
struct GameSounds {
    static constexpr std::string_view Money = "Audio/Effects/money";
    static constexpr std::string_view Bell = "Audio/Effects/bell";
    static constexpr std::string_view Crowd = "Audio/Effects/crowd";
    static constexpr std::string_view Punch = "Audio/Effects/punch";
    static constexpr std::string_view Boo = "Audio/Effects/boo";
    static constexpr std::string_view Lightning = "Audio/Effects/lightning";
    static constexpr std::string_view ButtonClick = "Audio/Effects/button_click";
    static constexpr std::string_view Success = "Audio/Effects/success";
    static constexpr std::string_view Fail = "Audio/Effects/fail";
    static constexpr std::string_view Tap = "Audio/Effects/tap";
    static constexpr std::string_view Whoosh = "Audio/Effects/whoosh";
    static constexpr std::string_view LevelUp = "Audio/Effects/level_up";

    // The clip, or null when the file is missing (nothing plays then).
    static std::shared_ptr<engine::AudioClip> Load(std::string_view path);
};
