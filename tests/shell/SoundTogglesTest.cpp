/*
 * Saves combinations of the four sound switches to an in-memory store and checks what SoundToggles
 * then answers for music, commentary and effects. Each case starts from an emptied store, so no
 * row depends on the one before it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "shell/audio/SoundToggles.h"

namespace {

class SoundTogglesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::SetCurrent(&prefs); }
    void TearDown() override { engine::Preferences::SetCurrent(nullptr); }
    engine::MemoryPreferenceStore prefs;
};

TEST_F(SoundTogglesTest, TheMasterSwitchGovernsTheOtherThreeAndNeverSavedMeansOn) {
    struct Case {
        bool saved;
        bool sound, music, commentary, fx;
        bool musicOn, commentaryOn, effectsOn;
    };
    // In the first row nothing is saved, so its false switches are never written and all three
    // answers are on. In the third row music, commentary and effects are saved as on, yet all
    // three answers are off because sound is off.
    const Case cases[] = {
        {false, false, false, false, false, true, true, true},
        {true, true, true, true, true, true, true, true},
        {true, false, true, true, true, false, false, false},
        {true, true, false, true, true, false, true, true},
        {true, true, true, false, true, true, false, true},
        {true, true, true, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        if (c.saved) SoundToggles::Save(c.sound, c.music, c.commentary, c.fx);
        EXPECT_EQ(SoundToggles::Saved(), c.saved);
        EXPECT_EQ(SoundToggles::MusicOn(), c.musicOn);
        EXPECT_EQ(SoundToggles::CommentaryOn(), c.commentaryOn);
        EXPECT_EQ(SoundToggles::EffectsOn(), c.effectsOn);
    }
    // Only "MusicToggle" decides whether the settings were saved: a stray other key does not.
    prefs.DeleteAll();
    prefs.SetInt("SoundToggle", 0);
    EXPECT_TRUE(SoundToggles::MusicOn());
    // Everything is saved as off first, so SetAllOn has to overwrite four stored values. The
    // default of -1 keeps a missing key from passing as 1.
    SoundToggles::Save(false, false, false, false);
    SoundToggles::SetAllOn();
    for (auto key : {SoundToggles::MusicKey, SoundToggles::SoundKey, SoundToggles::CommentaryKey, SoundToggles::FXKey})
        EXPECT_EQ(prefs.GetInt(key, -1), 1) << key;
}

}  // namespace
