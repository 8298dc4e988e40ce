/*
 * Plays short generated WAV files through the SDL mixer and checks what each source reports about
 * itself. The fixture opens a mixer for each of its tests, which then create sources, give them a
 * clip and drive them through play, pause and stop. The last test opens audio through the factory
 * instead, with a driver name SDL does not know. The driver is chosen by an environment variable
 * shared by the whole process, so it must be set before audio is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "engine/services/NullAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace {

std::string WriteTone(const std::string& name, float seconds) {
    const int rate = 22050;
    auto path = std::filesystem::temp_directory_path() / ("tolvaro_sdl_" + name + ".wav");
    std::uint32_t samples = std::uint32_t(seconds * rate);
    std::vector<std::uint8_t> bytes;
    // Appends the low n bytes of v, lowest first, as WAV stores its numbers: le(22050, 2) adds
    // 0x22, 0x56.
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 0.5 s is 11025 samples, 22050 data bytes, so
    // 22086.
    le(36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(std::uint8_t(c));
    le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    le(samples * 2, 4);
    // A sawtooth from 0 to 9800 that restarts every 50 samples, 441 times a second.
    for (std::uint32_t i = 0; i < samples; ++i) le(std::uint32_t(std::int16_t((i % 50) * 200)) & 0xFFFF, 2);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

// The mixer on SDL's dummy driver: real decoding and channels, no speaker needed.
struct SdlAudioFixture : ::testing::Test {
    std::unique_ptr<platform::SdlAudio> audio;
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = platform::SdlAudio::Open();
        if (!audio) GTEST_SKIP() << "no audio driver on this machine";
    }
};

TEST_F(SdlAudioFixture, PlaysChunksAndKnowsTheirLength) {
    std::string tone = WriteTone("tone", 0.5f);
    EXPECT_NEAR(audio->ClipLength(tone), 0.5f, 0.01f);
    auto fx = audio->CreateSource(engine::AudioSourceKind::Effects);
    audio->SetClip(fx, tone);
    audio->SetLoop(fx, true);
    audio->Play(fx);
    EXPECT_TRUE(audio->IsPlaying(fx));
    audio->PlayOneShot(fx, tone, 0.5f);
    audio->PlayOneShot(fx, tone, 0.5f);
    audio->Pause(fx);
    EXPECT_FALSE(audio->IsPlaying(fx));
    audio->UnPause(fx);
    EXPECT_TRUE(audio->IsPlaying(fx));
    audio->Update(0.1f);
    EXPECT_GT(audio->PlayPosition(fx), 0.05f);
    audio->Stop(fx);
    EXPECT_FALSE(audio->IsPlaying(fx));
    audio->DestroySource(fx);
}

TEST_F(SdlAudioFixture, MusicStreamsOneTrackAndAMissingFileIsLoggedOnce) {
    std::string tone = WriteTone("music", 1.0f);
    auto music = audio->CreateSource(engine::AudioSourceKind::Music);
    audio->SetClip(music, tone);
    audio->Play(music);
    EXPECT_TRUE(audio->IsPlaying(music));
    // A second music source takes the stream; the first one is no longer sounding.
    auto other = audio->CreateSource(engine::AudioSourceKind::Music);
    audio->SetClip(other, tone);
    audio->Play(other);
    audio->Update(0.016f);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(other));

    // Capturing starts before SetClip, so a line logged there or by either Play counts towards the
    // one expected.
    engine::LogCapture log;
    auto fx = audio->CreateSource(engine::AudioSourceKind::Effects);
    audio->SetClip(fx, "/nonexistent/tolvaro_missing.wav");
    audio->Play(fx);
    audio->Play(fx);
    EXPECT_FALSE(audio->IsPlaying(fx));
    EXPECT_EQ(log.Count("tolvaro_missing.wav"), 1);
}

TEST(CreateAudio, FallsBackToSilenceWithOneLogLineWhenThereIsNoDevice) {
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::LogCapture log;
    auto audio = platform::CreateAudio();
    // Puts the dummy driver back so that later tests in this process do not inherit the unknown
    // one.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsSilent());
    EXPECT_EQ(log.Count("[Audio] No audio device"), 1);
}

}  // namespace
