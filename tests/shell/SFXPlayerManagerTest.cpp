/*
 * Checks the sound effects service, which drives one looping source and one for single sounds.
 * AddEffects builds both as child objects, and the fixture supplies the scene, the preferences,
 * the test clips and a record of plays. The effects and master toggles decide whether anything is
 * heard, through saved values or a direct SoundOff call. When effects are off, the looping sound
 * is refused outright, while single sounds go out at zero volume.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ShellAudioFixture.h"
#include "engine/Log.h"
#include "shell/audio/GameSounds.h"
#include "shell/audio/SFXPlayerManager.h"

namespace {

class SFXPlayerManagerTest : public ShellAudioFixture {
protected:
    SFXPlayerManager* AddEffects() {
        engine::GameObject* go = scene->CreateObject("SFXPlayerManager");
        // The two children exist before the service is added, so it can find its sources when it
        // starts. Their volumes differ, 0.5 and 0.9, so a test can tell which base volume was
        // applied where.
        auto* constant = scene->CreateObject("Constant", go)->AddComponent<engine::AudioSource>();
        constant->SetLoop(true);
        constant->SetVolume(0.5f);
        scene->CreateObject("OneShot", go)->AddComponent<engine::AudioSource>()->SetVolume(0.9f);
        return go->AddComponent<SFXPlayerManager>();
    }
};

TEST_F(SFXPlayerManagerTest, TogglesDecideWhetherEffectsSound) {
    struct Case {
        std::optional<int> music, sound, fx;
        bool on;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true},  // never saved
        {1, 1, 1, true},
        {0, 1, 1, true},  // the music toggle does not touch effects
        {1, 1, 0, false},
        {1, 0, 1, false},  // master switch
    };
    for (const Case& c : cases) {
        // A new scene for each case drops the previous service, which would otherwise still be the
        // instance and make the new one remove itself.
        scene = std::make_unique<engine::Scene>();
        prefs.DeleteAll();
        if (c.music) prefs.SetInt("MusicToggle", *c.music);
        if (c.sound) prefs.SetInt("SoundToggle", *c.sound);
        if (c.fx) prefs.SetInt("FXToggle", *c.fx);
        auto* sfx = AddEffects();
        scene->Frame(0.1f);
        EXPECT_EQ(sfx->_sfxEnabled, c.on);
        EXPECT_FLOAT_EQ(sfx->_audioSourceConstant->volume(), c.on ? 0.5f : 0.0f);
        // Each source returns to its own base volume; the two don't share one level.
        EXPECT_FLOAT_EQ(sfx->_audioSourceOneShot->volume(), c.on ? 0.9f : 0.0f);
    }
}

TEST_F(SFXPlayerManagerTest, ConstantLoopOnlyWhileEffectsAreOn) {
    std::string crowd = AddClip("Audio/Effects/crowd", 4.0f);
    auto clip = engine::Resources::LoadAudioClip("Audio/Effects/crowd");
    SetToggles(1, 1, 0);
    auto* sfx = AddEffects();
    scene->Frame(0.1f);

    sfx->PlayConstant(clip, 0.3f);  // effects off: nothing stored, nothing played
    EXPECT_EQ(sfx->_audioSourceConstant->clip(), nullptr);
    // The refused call must not leave its 0.3 behind as the new base volume, so this is still the
    // 0.5 from AddEffects.
    EXPECT_FLOAT_EQ(sfx->_baseVolumeConstant, 0.5f);
    EXPECT_EQ(audio.PlayCount(crowd), 0);

    // Turns effects on directly, although the saved effects toggle is still 0.
    sfx->SoundOff(false, false);
    sfx->PlayConstant(clip, 0.3f);
    EXPECT_EQ(sfx->_audioSourceConstant->clip(), clip);
    EXPECT_FLOAT_EQ(sfx->_baseVolumeConstant, 0.3f);
    EXPECT_TRUE(sfx->_audioSourceConstant->isPlaying());
    // Asserted, not just expected, because the next line dereferences the record.
    ASSERT_TRUE(audio.LastPlayed(crowd));
    EXPECT_TRUE(audio.LastPlayed(crowd)->loop);
    // Switching effects off and on again keeps the crowd's own volume.
    sfx->SoundOff(true, false);
    EXPECT_FLOAT_EQ(sfx->_audioSourceConstant->volume(), 0.0f);
    sfx->SoundOff(false, false);
    // The level comes back as 0.3, given with the clip, and not as the source's original 0.5:
    // PlayConstant replaced the base volume.
    EXPECT_FLOAT_EQ(sfx->_audioSourceConstant->volume(), 0.3f);
    sfx->StopConstant();
    EXPECT_FALSE(sfx->_audioSourceConstant->isPlaying());
}

TEST_F(SFXPlayerManagerTest, OneShotsAndTheMoneySoundAreSilentWhileEffectsAreOff) {
    std::string money = AddClip("Audio/Effects/money", 0.6f);
    std::string bell = AddClip("Audio/Effects/bell", 1.0f);
    auto* sfx = AddEffects();
    scene->Frame(0.1f);
    ASSERT_TRUE(sfx->_moneyClip);  // the service finds the game's money sound itself
    sfx->_moneyClipVolume = 0.5f;
    sfx->PlayMoneySFX();
    sfx->PlayOneShot(GameSounds::Load(GameSounds::Bell), 1.0f);
    ASSERT_TRUE(audio.LastPlayed(money) && audio.LastPlayed(bell));
    // The clip's own volume is multiplied by the source's: 0.5 * 0.9 = 0.45 for the money sound,
    // 1.0 * 0.9 = 0.9 for the bell.
    EXPECT_FLOAT_EQ(audio.LastPlayed(money)->volume, 0.45f);
    EXPECT_FLOAT_EQ(audio.LastPlayed(bell)->volume, 0.9f);

    SetToggles(1, 0, 1);
    // Saving the toggles alone is not enough here; the running service takes them up through this
    // call.
    sfx->UpdateSoundOff();
    sfx->PlayMoneySFX();
    // The latest record is no longer the 0.45 one, so the sound was still sent to the source, at
    // 0.5 * 0 = 0.
    EXPECT_FLOAT_EQ(audio.LastPlayed(money)->volume, 0.0f);
    sfx->PlayOneShot(nullptr, 1.0f);  // a missing clip is no sound, not a fault
}

TEST_F(SFXPlayerManagerTest, ASecondServiceWarnsAndRemovesItself) {
    engine::LogCapture log;
    auto* first = AddEffects();
    AddEffects();
    scene->Frame(0.1f);
    EXPECT_EQ(log.Count("Multiple SFXPlayerManager!"), 1);
    // The service added first remains the instance, and the later one is the one that goes.
    EXPECT_EQ(SFXPlayerManager::instance, first);
}

TEST(SFXPlayerManagerAssetsTest, EveryNamedEffectShipsWithTheGame) {
    engine::Resources::ResetRoots();
    for (std::string_view path : {GameSounds::Money, GameSounds::Bell, GameSounds::Crowd, GameSounds::Punch,
                                  GameSounds::Boo, GameSounds::Lightning, GameSounds::ButtonClick, GameSounds::Success,
                                  GameSounds::Fail, GameSounds::Tap, GameSounds::Whoosh, GameSounds::LevelUp}) {
        auto clip = GameSounds::Load(path);
        ASSERT_TRUE(clip) << path;
        float seconds = engine::ReadAudioFileLength(clip->file()).value_or(0.0f);
        // The lower bound also catches unreadable files, which count as 0 s. The upper bound keeps
        // out anything too long for a short effect.
        EXPECT_GT(seconds, 0.03f) << path;
        EXPECT_LT(seconds, 5.0f) << path;
    }
}

}  // namespace
