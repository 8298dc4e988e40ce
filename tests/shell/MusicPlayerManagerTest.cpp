/*
 * Checks the background music player: when it is audible, how it walks through its track list, and
 * how pausing, missing files and a second player are handled. AddPlayer puts a music source and
 * the player on one object, while the fixture supplies the scene, the preferences, the test clips
 * and a record of what was played. Volume and playback are separate throughout: toggles and muting
 * change the volume, whereas only pausing stops the source and its playing time. The tests count
 * time in frames of 1/8 s, so clip lengths are chosen to end on whole frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ShellAudioFixture.h"
#include "engine/Log.h"
#include "shell/audio/MusicPlayerManager.h"

namespace {

class MusicPlayerManagerTest : public ShellAudioFixture {
protected:
    MusicPlayerManager* AddPlayer(std::vector<std::string> tracks, float volume = 0.8f) {
        engine::GameObject* go = scene->CreateObject("MusicPlayerManager");
        // The source is added and given its volume before the player, since this is the level the
        // player returns to whenever music is audible.
        go->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Music)->SetVolume(volume);
        auto* player = go->AddComponent<MusicPlayerManager>();
        // Track names leave out the folder: "A" here is the clip registered as "Music/A".
        player->_musicNameList = std::move(tracks);
        return player;
    }
    // The files the music source started, in order.
    std::vector<std::string> MusicStarted() const {
        std::vector<std::string> out;
        for (const auto& r : audio.Played())
            if (r.kind == engine::AudioSourceKind::Music && !r.oneShot) out.push_back(r.path);
        return out;
    }
};

TEST_F(MusicPlayerManagerTest, TogglesDecideTheVolumeAndTheMasterSwitchWins) {
    AddClip("Music/A", 10.0f);
    struct Case {
        // An empty optional means the key is not written at all, which is a different case from a
        // saved 0.
        std::optional<int> music, sound;
        bool audible;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},  // never saved: everything on
        {1, 1, true},
        {0, 1, false},
        {1, 0, false},  // the master switch silences music whatever the music toggle says
        {0, 0, false},
    };
    for (const Case& c : cases) {
        // Replacing the scene removes the previous case's player; otherwise the next one would
        // count as a second player and remove itself.
        scene = std::make_unique<engine::Scene>();
        prefs.DeleteAll();
        if (c.music) prefs.SetInt("MusicToggle", *c.music);
        if (c.sound) prefs.SetInt("SoundToggle", *c.sound);
        auto* player = AddPlayer({"A"});
        Frames(1);
        EXPECT_FLOAT_EQ(player->_audioSource->volume(), c.audible ? 0.8f : 0.0f)
            << "music " << c.music.value_or(-1) << " sound " << c.sound.value_or(-1);
        EXPECT_TRUE(player->_audioSource->isPlaying());  // silenced, not stopped
    }
}

TEST_F(MusicPlayerManagerTest, PreviewMuteAndPauseOnlyTouchWhatTheySay) {
    AddClip("Music/A", 10.0f);
    SetToggles(0, 1, 1);  // saved: music off
    auto* player = AddPlayer({"A"});
    Frames(1);
    // The arguments mean "off", so false, false makes the music audible although the saved music
    // toggle is still 0.
    player->SoundOff(false, false);  // the settings screen previews music on
    EXPECT_FLOAT_EQ(player->_audioSource->volume(), 0.8f);
    player->SoundOff(true, false);
    EXPECT_FLOAT_EQ(player->_audioSource->volume(), 0.0f);

    SetToggles(1, 1, 1);
    // Goes back from the previewed state to the toggles just saved.
    player->UpdateSoundOff();
    player->MuteMusic(true);
    EXPECT_FLOAT_EQ(player->_audioSource->volume(), 0.0f);
    EXPECT_TRUE(player->_audioSource->isPlaying());
    EXPECT_FALSE(player->_isPaused);
    player->MuteMusic(false);  // back to what the saved toggles say
    EXPECT_FLOAT_EQ(player->_audioSource->volume(), 0.8f);
    // The master switch is now saved as off, so unmuting gives 0 and not the source's 0.8:
    // unmuting reads the toggles again instead of restoring a remembered volume.
    SetToggles(1, 0, 1);
    player->MuteMusic(false);
    EXPECT_FLOAT_EQ(player->_audioSource->volume(), 0.0f);
}

TEST_F(MusicPlayerManagerTest, PlaysTheListInOrderPreloadingTheNextAndWraps) {
    std::string a = AddClip("Music/A", 1.0f);
    std::string b = AddClip("Music/B", 0.5f);
    auto* player = AddPlayer({"A", "B"});
    Frames(1);  // A starts; each later frame adds 1/8 s of playing time
    EXPECT_EQ(player->_audioSource->clip()->file(), a);
    ASSERT_TRUE(player->_nextAudioClip);  // B is ready while A plays
    EXPECT_EQ(player->_nextAudioClip->file(), b);

    // The starting frame adds no time, so these seven bring A to 0.875 s. The next one reaches 1.0
    // s and starts B in that same frame.
    Frames(7);
    EXPECT_EQ(player->_audioSource->clip()->file(), a);
    Frames(1);  // A's full second
    EXPECT_EQ(player->_currentMusic, 1);
    EXPECT_EQ(player->_audioSource->clip()->file(), b);
    // B lasts 0.5 s, which is four frames, after which the index wraps from 1 to 0. Eight more
    // frames finish A's second round and start B again.
    Frames(4);
    EXPECT_EQ(player->_currentMusic, 0);
    Frames(8);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{a, b, a, b}));
}

TEST_F(MusicPlayerManagerTest, ASingleTrackPlaysAgainAndAgain) {
    std::string a = AddClip("Music/A", 0.25f);
    AddPlayer({"A"});
    // A 0.25 s clip lasts two frames, so it starts in frames 1, 3, 5 and 7: four times.
    Frames(7);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{a, a, a, a}));
}

TEST_F(MusicPlayerManagerTest, PausingStopsThePlayingTimeSoTheTrackStillPlaysInFull) {
    std::string a = AddClip("Music/A", 1.0f);
    std::string b = AddClip("Music/B", 5.0f);
    auto* player = AddPlayer({"A", "B"});
    // One frame to start and four of 1/8 s, so the playing time is 0.5 s.
    Frames(5);  // half of A
    player->MuteMusic(true);
    player->PauseMusic(true);
    EXPECT_FALSE(player->_audioSource->isPlaying());
    Frames(24);  // a minigame of three seconds
    EXPECT_EQ(player->_audioSource->clip()->file(), a);
    EXPECT_FLOAT_EQ(player->_timePlaying, 0.5f);
    player->PauseMusic(false);
    player->MuteMusic(false);
    EXPECT_TRUE(player->_audioSource->isPlaying());
    // From 0.5 s to 0.875 s; the frame after these reaches the full second and moves on to B.
    Frames(3);
    EXPECT_EQ(player->_audioSource->clip()->file(), a);  // the half that was left still plays
    Frames(1);
    EXPECT_EQ(player->_audioSource->clip()->file(), b);
}

TEST_F(MusicPlayerManagerTest, AMissingTrackIsAskedForAgainOnceAFrame) {
    engine::LogCapture log;
    auto* player = AddPlayer({"Later"});
    Frames(3);
    EXPECT_FALSE(player->_audioSource->isPlaying());
    EXPECT_EQ(log.Count("[Music Player] Failed to load music: Later"), 3);  // never a tight loop
    std::string later = AddClip("Music/Later", 2.0f);  // (adding it also forgets the cached miss)
    // The player recovers by itself once the file exists: nothing restarts it here except further
    // frames.
    Frames(2);
    ASSERT_TRUE(player->_audioSource->clip());
    EXPECT_EQ(player->_audioSource->clip()->file(), later);
    EXPECT_TRUE(player->_audioSource->isPlaying());
}

TEST_F(MusicPlayerManagerTest, ASecondPlayerWarnsAndRemovesItself) {
    AddClip("Music/A", 10.0f);
    engine::LogCapture log;
    auto* first = AddPlayer({"A"});
    AddPlayer({"A"});
    Frames(2);
    // The newcomer gives way and the first player stays the instance. Only one start is recorded,
    // so the second never plays over the first.
    EXPECT_EQ(log.Count("Multiple MusicPlayerManager!"), 1);
    EXPECT_EQ(MusicPlayerManager::instance, first);
    EXPECT_EQ(MusicStarted().size(), 1u);
}

// Uses the game's real resources instead of the fixture's clips, so a name in the default list
// without a matching file fails here.
TEST(MusicPlayerManagerAssetsTest, EveryTrackOfThePlaylistShipsWithTheGame) {
    engine::Resources::ResetRoots();
    auto tracks = MusicPlayerManager::DefaultTrackList();
    ASSERT_FALSE(tracks.empty());
    for (const std::string& name : tracks) {
        auto clip = engine::Resources::LoadAudioClip("Music/" + name);
        ASSERT_TRUE(clip) << name;
        // Long enough to be music, and readable by the audio backend.
        EXPECT_GT(engine::ReadAudioFileLength(clip->file()).value_or(0.0f), 20.0f) << name;
    }
}

}  // namespace
