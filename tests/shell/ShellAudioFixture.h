#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/services/IAudio.h"
#include "engine/services/NullAudio.h"

// A scene with a silent, recording audio backend, an in-memory preference store and a resource
// folder of its own in which tests put sound files of chosen lengths.
class ShellAudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("tolvaro_shell_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Resources::SetRoots({root});
        engine::Audio::SetCurrent(&audio);
        engine::Preferences::SetCurrent(&prefs);
    }
    void TearDown() override {
        scene.reset();
        engine::Preferences::SetCurrent(nullptr);
        engine::Audio::SetCurrent(nullptr);
        engine::Resources::ResetRoots();
        std::filesystem::remove_all(root);
    }

    // A sound file at the resource path (without extension) that the backend takes to last
    // `seconds`; answers the file name the backend sees.
    std::string AddClip(const std::string& path, float seconds) {
        std::filesystem::path file = root / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "RIFF";
        engine::Resources::ClearCaches();  // forget an earlier miss of the same path
        auto clip = engine::Resources::LoadAudioClip(path);
        EXPECT_TRUE(clip) << path;
        if (!clip) return {};
        audio.SetClipLength(clip->file(), seconds);
        return clip->file();
    }

    void SetToggles(int music, int sound, int fx) {
        prefs.SetInt("MusicToggle", music);
        prefs.SetInt("SoundToggle", sound);
        prefs.SetInt("FXToggle", fx);
    }

    // Frames of 1/8 s, exact in binary, so track ends fall on known frames.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) scene->Frame(dt);
    }

    std::filesystem::path root;
    engine::NullAudio audio;
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};
