/*
 * Hands the path straight to the resource loader and keeps no clip.
 */
#include "shell/audio/GameSounds.h"

#include "engine/Resources.h"

std::shared_ptr<engine::AudioClip> GameSounds::Load(std::string_view path) { return engine::Resources::LoadAudioClip(path); }
