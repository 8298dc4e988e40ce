#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

// Two asset roots in a fresh temporary folder ("src" searched before "gen"), handed to the
// loader for the test and the default roots put back afterwards.
class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        base = std::filesystem::temp_directory_path() /
               ("tolvaro_resources_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        src = base / "src";
        gen = base / "gen";
        std::filesystem::create_directories(src);
        std::filesystem::create_directories(gen);
        engine::Resources::SetRoots({src, gen});
        engine::Log::SetPrinting(false);
    }
    void TearDown() override {
        engine::Resources::ResetRoots();
        engine::Log::SetPrinting(true);
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // A PNG of the given size whose pixel (x, y) is (x, y, 7, 255), or the given pixels.
    static void WritePng(const std::filesystem::path& file, int w, int h, std::vector<std::uint8_t> rgba = {});

    std::filesystem::path base, src, gen;
};
