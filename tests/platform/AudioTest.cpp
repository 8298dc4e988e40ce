/*
 * Drives a recording audio backend directly and through the scene component that plays on it. The
 * fixture makes its backend the current one before each test and clears it afterwards, so
 * components created in a scene reach the same object the test inspects. Playback time is moved by
 * stepping that backend, without running scene frames. Tests that need a file length read from
 * disk write a small WAV first; the others register a length for a clip name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/services/AudioSource.h"
#include "engine/services/NullAudio.h"

namespace {

// A silent 16-bit mono WAV of the given length.
std::string WriteWav(const std::string& name, float seconds, int rate = 8000) {
    // The path depends on the name alone, so a second call with the same name overwrites the first
    // file.
    auto path = std::filesystem::temp_directory_path() / ("tolvaro_audio_" + name + ".wav");
    // The fraction of a sample is dropped. 1.5 seconds at 8000 gives 12000 samples, hence 24000
    // data bytes.
    std::uint32_t samples = std::uint32_t(seconds * float(rate));
    std::uint32_t dataBytes = samples * 2;
    // WAV fields are little-endian, so bytes go out lowest first whatever the host's order.
    auto le32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(char((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(char(v & 0xFF));
        o.put(char(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8, plus the
    // data.
    le32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, std::uint32_t(rate));
    // Bytes per second, two for each mono sample. Data size over this gives the length: 24000 /
    // 16000 = 1.5.
    le32(o, std::uint32_t(rate) * 2);
    le16(o, 2);
    le16(o, 16);
    o.write("data", 4);
    le32(o, dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    o.write(zeros.data(), std::streamsize(zeros.size()));
    return path.string();
}

struct AudioFixture : ::testing::Test {
    engine::NullAudio audio;
    void SetUp() override { engine::Audio::SetCurrent(&audio); }
    // Cleared while the backend member still exists, so the current pointer never outlives it.
    void TearDown() override { engine::Audio::SetCurrent(nullptr); }
    void Advance(float seconds, float step = 1.0f / 60.0f) {
        // The small slack stops float rounding from adding an extra step. Steps are whole, so the
        // time can overshoot by up to nearly one step, about 0.017, which the 0.02 tolerances
        // allow for.
        for (float t = 0; t < seconds - 1e-5f; t += step) audio.Update(step);
    }
};

TEST_F(AudioFixture, RecordsPlaysAndOverlappingOneShotsAtTheScaledVolume) {
    auto src = audio.CreateSource(engine::AudioSourceKind::Effects);
    audio.SetVolume(src, 0.5f);
    audio.PlayOneShot(src, "hit.wav", 0.8f);
    audio.PlayOneShot(src, "hit.wav", 1.0f);
    audio.PlayOneShot(src, "", 1.0f);  // no clip: nothing
    audio.Play(src);                   // no clip on the source: nothing
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.PlayCount("hit.wav"), 2);
    EXPECT_TRUE(audio.Played()[0].oneShot);
    // Source volume times one-shot volume: 0.5 * 0.8 = 0.4. The later shot gives 0.5 * 1.0.
    EXPECT_FLOAT_EQ(audio.Played()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.LastPlayed("hit.wav")->volume, 0.5f);
    // One-shots leave the source itself idle.
    EXPECT_FALSE(audio.IsPlaying(src));
    // A muted source still records what it was asked to play, at volume 0.
    audio.SetVolume(src, 0.0f);
    audio.PlayOneShot(src, "money.wav", 1.0f);
    EXPECT_FLOAT_EQ(audio.LastPlayed("money.wav")->volume, 0.0f);
}

TEST_F(AudioFixture, PositionAdvancesStopsAtTheEndAndPauseHoldsIt) {
    audio.SetClipLength("track.ogg", 1.0f);
    auto src = audio.CreateSource(engine::AudioSourceKind::Music);
    audio.SetClip(src, "track.ogg");
    audio.Play(src);
    Advance(0.5f);
    EXPECT_TRUE(audio.IsPlaying(src));
    EXPECT_NEAR(audio.PlayPosition(src), 0.5f, 0.02f);

    audio.Pause(src);
    EXPECT_FALSE(audio.IsPlaying(src));
    Advance(2.0f);
    EXPECT_NEAR(audio.PlayPosition(src), 0.5f, 0.02f);

    audio.UnPause(src);
    // Resumes from 0.5, so this reaches about 0.9 of a 1.0 second clip; the next 0.2 passes the
    // end, which stops the source and rewinds it to exactly 0.
    Advance(0.4f);
    EXPECT_TRUE(audio.IsPlaying(src));
    Advance(0.2f);
    EXPECT_FALSE(audio.IsPlaying(src));
    EXPECT_EQ(audio.PlayPosition(src), 0.0f);
}

TEST_F(AudioFixture, LoopingSourceWrapsAndSettingAClipStopsIt) {
    audio.SetClipLength("crowd.wav", 1.0f);
    auto src = audio.CreateSource(engine::AudioSourceKind::Effects);
    audio.SetLoop(src, true);
    audio.SetClip(src, "crowd.wav");
    audio.Play(src);
    Advance(2.5f);
    EXPECT_TRUE(audio.IsPlaying(src));
    // 2.5 seconds over a 1.0 second clip wraps twice and leaves 0.5.
    EXPECT_NEAR(audio.PlayPosition(src), 0.5f, 0.05f);
    audio.SetClip(src, "other.wav");
    EXPECT_FALSE(audio.IsPlaying(src));
    // Wrapping round is not recorded as another play.
    EXPECT_EQ(audio.PlayCount("crowd.wav"), 1);
}

TEST(AudioFileLength, ReadsWavHeadersAndRefusesOtherFiles) {
    // A missing length becomes -1, which fails the comparison instead of throwing.
    EXPECT_NEAR(engine::ReadAudioFileLength(WriteWav("len", 1.5f)).value_or(-1), 1.5f, 1e-3f);
    EXPECT_FALSE(engine::ReadAudioFileLength("/nonexistent/tolvaro.wav").has_value());
    auto junk = std::filesystem::temp_directory_path() / "tolvaro_audio_junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. It begins with the RIFF tag, so that tag alone must not be enough.
    std::ofstream(junk) << "RIFF but not really";
    EXPECT_FALSE(engine::ReadAudioFileLength(junk.string()).has_value());
}

TEST_F(AudioFixture, SourceComponentPlaysThroughTheCurrentBackendAndStopsWhenDisabled) {
    auto clip = std::make_shared<engine::AudioClip>("voice", WriteWav("voice", 2.0f));
    engine::Scene scene;
    auto* go = scene.CreateObject("Commentary");
    auto* voice = go->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Voice);
    voice->SetVolume(0.7f);
    voice->SetClip(clip);
    scene.Start();

    EXPECT_NEAR(voice->clipLength(), 2.0f, 1e-3f);
    voice->Play();
    EXPECT_TRUE(voice->isPlaying());
    Advance(0.5f);
    // What the commentary needs: the time the voice has left.
    EXPECT_NEAR(voice->clipLength() - voice->time(), 1.5f, 0.02f);
    // Asserted, not expected, because the following lines dereference the result.
    ASSERT_TRUE(audio.LastPlayed(clip->file()));
    EXPECT_EQ(audio.LastPlayed(clip->file())->kind, engine::AudioSourceKind::Voice);
    EXPECT_FLOAT_EQ(audio.LastPlayed(clip->file())->volume, 0.7f);

    go->SetActive(false);
    EXPECT_FALSE(voice->isPlaying());
    go->SetActive(true);
    go->Destroy();
    // The source count is checked after a frame has followed Destroy; the object and its component
    // are not used again from here.
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(audio.SourceCount(), 0u);
}

TEST_F(AudioFixture, ClonedSourceKeepsItsSettingsButGetsItsOwnChannel) {
    auto clip = std::make_shared<engine::AudioClip>("crowd", "crowd.wav");
    audio.SetClipLength("crowd.wav", 3.0f);
    engine::Scene scene;
    auto* go = scene.CreateObject("Crowd");
    auto* src = go->AddComponent<engine::AudioSource>();
    src->SetClip(clip);
    src->SetLoop(true);
    src->SetVolume(0.3f);
    scene.Start();
    src->Play();
    // Cloned while the original is playing, to show that settings carry over but the playing state
    // does not.
    auto* copy = go->Clone()->GetComponent<engine::AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->loop());
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_FALSE(copy->isPlaying());
    copy->Play();
    // Stopping the original must leave the copy playing, which would fail if both shared one
    // backend source.
    src->Stop();
    EXPECT_TRUE(copy->isPlaying());
}

}  // namespace
