/*
 * Gives language tests their own assets, preferences and scene by redirecting engine-wide settings
 * during set-up. A derived class calls this set-up first, writes its files, and only then starts a
 * scene that reads them.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

// A scene over a private asset folder and an in-memory preference store, with the default roots
// and store put back afterwards.
class LanguageDataManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("tolvaro_lang_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root);
        engine::Resources::SetRoots({root});
        engine::Preferences::SetCurrent(&prefs);
        engine::Log::SetPrinting(false);
    }
    void TearDown() override {
        // Goes first, so that components are destroyed while the test's roots and preferences are
        // still in place.
        scene.reset();
        engine::Resources::ResetRoots();
        // The store is a member of this fixture, so the engine must let go of it before the
        // fixture is destroyed.
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    engine::Scene& NewScene() {
        // Replaces any earlier scene, so pointers to objects in that one are no longer valid.
        scene = std::make_unique<engine::Scene>();
        return *scene;
    }

    std::filesystem::path root;
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene;
};
