/*
 * Adds the shell's services to one object, runs a single frame and then looks at what they did:
 * which track plays, which clips are loaded, whether reminders are active and what a rewarded
 * advert opens. The fixture puts a silent audio backend and an in-memory preference store in place
 * before the services are added.
 */
#include <gtest/gtest.h>

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/services/IAudio.h"
#include "engine/services/NullAudio.h"
#include "shell/ads/AdsManager.h"
#include "shell/ads/AdvertCardAds.h"
#include "shell/ads/AndroidMobileNotificationManager.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/state/ShellServices.h"

namespace {

class ShellServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::ResetRoots();
        engine::Audio::SetCurrent(&audio);
        engine::Preferences::SetCurrent(&prefs);
    }
    // The scene goes first, while the audio backend and the store are still installed for its
    // components. The global pointers are then cleared because they point at members of this
    // fixture.
    void TearDown() override {
        scene.reset();
        engine::Preferences::SetCurrent(nullptr);
        engine::Audio::SetCurrent(nullptr);
    }
    engine::NullAudio audio;
    engine::MemoryPreferenceStore prefs;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

TEST_F(ShellServicesTest, TheGameStartsWithItsMusicEffectsAdvertsAndReminders) {
    ShellServices::Add(scene->CreateObject("Services"), {.advertCard = true});
    scene->Frame(1.0f / 60.0f);
    // An assertion rather than an expectation, since the lines below dereference these instances.
    ASSERT_TRUE(MusicPlayerManager::instance && SFXPlayerManager::instance && AdsManager::instance);
    // The first track of the game's own playlist plays from the shipped files.
    auto* music = MusicPlayerManager::instance;
    ASSERT_TRUE(music->_audioSource->clip());
    EXPECT_EQ(music->_audioSource->clip()->name(), MusicPlayerManager::DefaultTrackList().front());
    EXPECT_TRUE(music->_audioSource->isPlaying());
    EXPECT_GT(music->_audioSource->volume(), 0.0f);
    EXPECT_TRUE(SFXPlayerManager::instance->_moneyClip);
    EXPECT_TRUE(SFXPlayerManager::instance->_audioSourceConstant->loop());
    EXPECT_TRUE(scene->Find("Services/AndroidMobileNotificationManager")
                    ->GetComponent<AndroidMobileNotificationManager>()
                    ->_active);

    // In a window the advert is the desktop's card.
    AdsManager::instance->PlayRewardedVideoAd();
    // The card is looked up straight after the call, with no frame run in between.
    EXPECT_TRUE(scene->Find("AdvertCard"));
}

}  // namespace
