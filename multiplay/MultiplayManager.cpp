/*
 * Runs an online duel as a chain of phases: Idle, Searching, Countdown, Playing, Finished, Result
 * and back to Idle. Enabling starts the search; routines then poll the save service once a second
 * until a duel record arrives, and from there the countdown, match clock and finish wait each hand
 * over to the next. The phase decides which buttons, ticks and answers count, and a generation
 * number, raised whenever the flow stops or Next is pressed, cancels routines and callbacks begun
 * earlier. Both sides' scores meet in the duel record, where _isJoinA says which half is ours.
 */
#include "multiplay/MultiplayManager.h"

#include <algorithm>

#include "data/LevelProgressionDataManager.h"
#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "persistence/WeeklyBoards.h"
#include "screens/Texts.h"
#include "shell/audio/GameSounds.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "shell/widgets/UIHeadlineDate.h"
#include "shell/widgets/UIHeadlinePlayer.h"
#include "show/CommentaryPlayerManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
SaveManager* Saves() { return SaveManager::instance; }

std::string Text(const char* section, const char* key) { return screens::TextOf({section, key}); }
std::string MText(const char* key) { return Text("MULTIPLAY_STATE", key); }

// False without player data or with nothing equipped. The answer lengthens the match in StartMatch
// and raises the points in NextButton, and is read afresh at both places.
bool HasOneOnOneOutfit() {
    const PlayerData* p = Player();
    return p && p->equippedOutfit && p->equippedOutfit->multiplayer;
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Set(ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// The crowd murmurs and the music rests while the search is on. Closing the search also
// silences any commentary still talking and lets the commentary switch apply again.
void SearchSounds(bool on, float crowdVolume) {
    if (SFXPlayerManager* sfx = SFXPlayerManager::instance) {
        if (on) sfx->PlayConstant(GameSounds::Load(GameSounds::Crowd), crowdVolume);
        else sfx->StopConstant();
    }
    if (!on)
        if (CommentaryPlayerManager* voice = CommentaryPlayerManager::instance) {
            voice->StopCommentary();
            voice->DisableCommentary(false);
        }
    if (MusicPlayerManager* music = MusicPlayerManager::instance) {
        music->MuteMusic(on);
        music->PauseMusic(on);
    }
}

// Indexed directly by grade, 0 to 5, so MoveEnded clamps the grade before it looks here.
const char* const kGrades[] = {"result_botch", "result_horrible", "result_poor",
                               "result_good",  "result_great",    "result_perfect"};

}  // namespace

int MultiplayManager::PointsFor(int result, bool outfit) {
    // Returns before the outfit bonus is added, so a duel without a result earns nothing.
    // Otherwise a win with the outfit gives 50 + 30 = 80 and a loss without it gives 10.
    if (result == NoContest) return 0;
    const int base = result == Win ? 50 : result == Loss ? 10 : 25;
    return base + (outfit ? 30 : 0);
}

// Walks the name as UTF-8 and counts characters, not bytes, so the cap never cuts a character in
// half: 20 two-byte letters pass whole as 40 bytes.
std::string MultiplayManager::ShownName(const std::string& name) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < name.size() && count < NameCap;) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes follow as
        // one character. A continuation byte such as 0xA9 fits no pattern and gets 0.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The second test catches a character whose last bytes are missing at the end of the
        // string.
        if (len == 0 || i + len > name.size()) {
            ++i;  // a stray byte: dropped
            continue;
        }
        if (len == 1 && (c < 0x20 || c == 0x7F)) {
            ++i;  // control characters never reach a label
            continue;
        }
        out.append(name, i, len);
        i += len;
        ++count;
    }
    // A name that was empty or lost all its bytes above still needs something on the score line.
    return out.empty() ? std::string("Opponent") : out;
}

// The aerial and submission games have a ready stage before play, which counts as running here;
// the power game is asked only whether it is in play.
bool MultiplayManager::moveInGame() const {
    switch (_matchType) {
        case Enums::MoveType::AERIAL: return _aerial.InGame() || _aerial.InReady();
        case Enums::MoveType::SUBMISSION: return _submission.InGame() || _submission.InReady();
        case Enums::MoveType::POWER: return _power.InGame();
        default: return false;
    }
}

void MultiplayManager::KInitialize() {
    Show(multiplayMenu, false);
}

void MultiplayManager::KOnEnable() {
    Show(topBar, false);
    Show(moveScreen, false);
    Show(resultScreen, false);
    Show(multiplayMenu, true);
    StartSearch();
}

// Leaves without invoking goToHome, because here the state is already being switched off.
void MultiplayManager::KOnDisable() {
    StopFlow();
    _phase = Phase::Idle;
    Show(multiplayMenu, false);
}

// Common teardown for a new search, for going home and for being disabled. It leaves _phase alone,
// so the caller must set the next phase itself.
void MultiplayManager::StopFlow() {
    if (_searchSounds) SearchSounds(false, 0.0f);
    _searchSounds = false;
    ++_generation;  // every answer still on its way is now stale
    StopAllRoutines();
    // The handles are emptied as well as stopped: MarkFinished starts the finish wait only while
    // _opponentWait is empty.
    _ticker = _wait = _countdown = _clock = _opponentWait = {};
    _power.Stop();
    _aerial.Stop();
    _submission.Stop();
}

// --- search ---------------------------------------------------------------------------------------

void MultiplayManager::StartSearch() {
    // Has to come before the generation is read below, since it raises that number; a value taken
    // earlier would make every routine started here stale at once.
    StopFlow();
    _phase = Phase::Searching;
    // OpponentWait uses an empty id as the sign that no duel has been claimed yet.
    _duelID.clear();
    _limitSearchTime = engine::Time::time() + static_cast<float>(_limiteSearchTime);
    Set(remainingTitle, MText("remaining_time") + "0s");
    Show(opponentScreen, true);
    Show(searchObject, true);
    Show(foundObject, false);
    const int gen = _generation;
    SearchSounds(true, _crowdVolume);
    _searchSounds = true;
    _ticker = StartRoutine(SearchTicker(gen));
    StartRoutine(Intro(gen));
    SaveManager* s = Saves();
    // Without a save service the ticker still runs, so the search simply ends at its limit.
    if (!s) return;
    s->CheckMultiplaySearchingQueue([this, gen](int state, const std::string& data) { OnQueueChecked(gen, state, data); });
}

int MultiplayManager::DoLightning() {
    static const int id = ui::Animator::StringToHash("DoLightning");
    return id;
}

// The waiting panel fades in over 0.3 s; just past that lightning strikes, and the entrance
// is over at 0.4 s.
engine::Routine MultiplayManager::Intro(int gen) {
    const float start = engine::Time::time();
    if (_waitingfiledCanvasGroup) _waitingfiledCanvasGroup->alpha = 0.0f;
    if (_lightningCanvasGroup) _lightningCanvasGroup->alpha = 0.0f;
    bool struck = false;
    for (;;) {
        if (!Live(gen)) co_return;
        const float t = engine::Time::time() - start;
        if (_waitingfiledCanvasGroup) _waitingfiledCanvasGroup->alpha = std::clamp(t / 0.3f, 0.0f, 1.0f);
        // The flag keeps the strike to one, as later frames also pass 0.3 s. The strike is tested
        // before the exit below, so a slow frame that jumps from 0.2 s to 0.5 s still shows it.
        if (t > 0.3f && !struck) {
            struck = true;
            ++_lightningStrikes;
            if (_lightningCanvasGroup) _lightningCanvasGroup->alpha = 1.0f;
            if (_lightningAnimator) _lightningAnimator->SetTrigger(DoLightning());
            if (SFXPlayerManager* sfx = SFXPlayerManager::instance)
                sfx->PlayOneShot(GameSounds::Load(GameSounds::Lightning), _lightningClipVolume);
        }
        if (t >= 0.4f) co_return;
        co_await engine::NextFrame();
    }
}

// Counts the elapsed seconds on the label and ends the search at the limit, even when no answer
// from the queue ever comes. The limit covers the countdown too; StartMatch stops this routine so
// that it can't reach into a match.
engine::Routine MultiplayManager::SearchTicker(int gen) {
    for (int n = 1;; ++n) {
        co_await engine::RealSeconds(1.0f);
        if (!Live(gen)) co_return;
        if (engine::Time::time() >= _limitSearchTime) {
            if (_phase == Phase::Searching || _phase == Phase::Countdown) {
                Set(remainingTitle, MText("remaining_time") + "0s");
                GoHome();
            }
            co_return;
        }
        if (_phase != Phase::Searching && _phase != Phase::Countdown) co_return;
        // The seconds as the language writes them ("12s", "12 s", "12 с").
        std::string seconds = MText("remaining_seconds");
        // With n = 12 a text of "[N]s" becomes "12s". A text without the marker is shown as it is.
        if (const auto at = seconds.find("[N]"); at != std::string::npos) seconds.replace(at, 3, std::to_string(n));
        Set(remainingTitle, MText("remaining_time") + seconds);
    }
}

// Chooses the role in the queue. State 1 opens an entry and waits on it, state 2 waits on the
// entry named in data in the same way, and state 3 joins the entry named in data and waits for the
// duel to start.
void MultiplayManager::OnQueueChecked(int gen, int state, const std::string& data) {
    if (!Live(gen) || _phase != Phase::Searching) return;
    SaveManager* s = Saves();
    if (!s) return;
    if (state == 1) {
        // nobody to join: open an entry and wait on it
        s->CreateMultiplaySearchingQueue([this, gen](int ok, const std::string& id) {
            // The phase is tested again because the search may have moved on while the request was
            // under way.
            if (Live(gen) && ok == 1 && _phase == Phase::Searching) _wait = StartRoutine(OpponentWait(gen, id));
        });
    } else if (state == 2) {
        _wait = StartRoutine(OpponentWait(gen, data));
    } else if (state == 3) {
        const std::string id = data;
        s->JoinMultiplaySearchingQueue(id, [this, gen](int ok, const std::string& joined) {
            if (Live(gen) && ok == 1 && _phase == Phase::Searching) _wait = StartRoutine(DuelWait(gen, joined));
        });
    }
    // a failure (no user, no cloud) is not told: the search runs out at its limit
}

// The creator's side: asks once a second whether somebody joined the entry, and turns to the
// simulated opponent when nobody has.
engine::Routine MultiplayManager::OpponentWait(int gen, std::string id) {
    SaveManager* s = Saves();
    for (int k = 1; Live(gen) && _phase == Phase::Searching; ++k) {
        if (engine::Time::time() >= _limitSearchTime) {
            GoHome();
            co_return;
        }
        // Shared by the real and the simulated opponent. Several checks can be under way at once,
        // so the first positive answer claims the duel by filling _duelID and the others then
        // return early. A failed move empties it again.
        auto onSideB = [this, gen, s](int ok, const std::string& duel) {
            if (!Live(gen) || ok != 1 || _phase != Phase::Searching || !_duelID.empty()) return;
            _duelID = duel;  // one move per search, whichever answer comes first
            StopRoutine(_wait);
            s->MoveMultiplaySearchingQueue(duel, [this, gen](int moved, const std::string& d, const std::string& json) {
                if (moved == 1) OnDuelFound(gen, d, json);
                else if (Live(gen)) _duelID.clear();
            });
        };
        // k grows by one per second, so with the default 30 the request goes out at k = 31, after
        // 30 seconds of waiting. It is sent once and polling ends; the ticker keeps watch over the
        // limit.
        if (k > _botAfterSeconds) {
            s->MakeMultiplayFakeOpponent(id, onSideB);
            co_return;
        }
        s->CheckMultiplayWaitingSearchingOpponent(id, onSideB);
        co_await engine::Seconds(1.0f);
    }
}

// The joiner's side: polls for the duel record that the creator's move produces, and makes the
// move itself after a negative answer.
engine::Routine MultiplayManager::DuelWait(int gen, std::string id) {
    SaveManager* s = Saves();
    // 0 means no answer to act on, 1 found, 2 not moved yet. It is held by a shared pointer
    // because an answer may arrive after this routine has ended.
    auto state = std::make_shared<int>(0);
    while (Live(gen) && _phase == Phase::Searching) {
        if (engine::Time::time() >= _limitSearchTime) {
            GoHome();
            co_return;
        }
        s->CheckMultiplayWaitingMoveSearchingQueue(id, [this, gen, state](int ok, const std::string& d, const std::string& json) {
            if (!Live(gen)) return;
            if (ok == 1) {
                *state = 1;
                OnDuelFound(gen, d, json);
            } else if (*state == 0) {
                *state = 2;
            }
        });
        if (*state == 2) {
            // the creator has not moved the entry: move it ourselves
            *state = 0;
            s->MoveMultiplaySearchingQueue(id, [this, gen](int ok, const std::string& d, const std::string& json) {
                if (ok == 1) OnDuelFound(gen, d, json);
            });
        }
        co_await engine::Seconds(1.0f);
    }
}

// Both sides of the queue end here. Changing the phase to Countdown is what turns away the answers
// that follow.
void MultiplayManager::OnDuelFound(int gen, const std::string& id, const std::string& json) {
    // a second positive answer for the same duel starts nothing
    if (!Live(gen) || _phase != Phase::Searching) return;
    auto record = engine::json::FromText<MultiplayPlayingJSONData>(json);
    // An unreadable record changes nothing, and the search goes on towards its limit.
    if (!record) return;
    StopRoutine(_wait);
    _duelID = id;
    // Side A is the player stored as user 1. This decides which score and finish flag are ours for
    // the rest of the duel.
    _isJoinA = record->strUser1ID == WeeklyBoards::SignedInUserId();
    engine::Log::Error("START MULTIPLAY MATCH!");
    _phase = Phase::Countdown;
    _limitDifficulty = static_cast<float>(record->nDifficulty);
    _oppoName = ShownName(_isJoinA ? record->strUser2Name : record->strUser1Name);
    // only the simulated opponent is played by drawn points; a person's score is what they post
    _vsBot = MultiplayQueue::IsBot(_isJoinA ? record->strUser2ID : record->strUser1ID);
    Show(searchObject, false);
    Show(foundObject, true);
    Set(difficultyLevel, "difficulty : " + std::to_string(record->nDifficulty));
    Set(opponentName, _oppoName);
    _resultInfo.reset();
    _countdown = StartRoutine(Countdown(gen));
}

// The title shows 3 at once and again after the first second, then 2, 1 and 0, so the match starts
// four seconds after the duel was found.
engine::Routine MultiplayManager::Countdown(int gen) {
    Set(beginsTitle, "match begins in 3");
    for (int counter = 4; counter > 0;) {
        co_await engine::RealSeconds(1.0f);
        if (!Live(gen) || _phase != Phase::Countdown) co_return;
        --counter;
        Set(beginsTitle, "match begins in " + std::to_string(counter));
        if (counter == 0) {
            // StartMatch does not read its record parameter, so an empty one will do; the
            // difficulty and names were already taken in OnDuelFound.
            MultiplayPlayingJSONData none;
            StartMatch(_isJoinA, none);
        }
    }
}

// --- match ----------------------------------------------------------------------------------------

void MultiplayManager::StartMatch(bool isJoinA, const MultiplayPlayingJSONData&) {
    // The search limit would otherwise still be running during play.
    StopRoutine(_ticker);
    if (_searchSounds) SearchSounds(false, 0.0f);
    _searchSounds = false;
    _phase = Phase::Playing;
    Show(topBar, true);
    if (_playerHeadline) _playerHeadline->UpdateContent();
    if (_dateHeadline) _dateHeadline->UpdateContent();
    Show(opponentScreen, false);
    Show(resultScreen, false);
    Show(resultObject, false);
    Show(nextButton, false);
    Show(timesupText, false);
    _isJoinA = isJoinA;
    _moveScore = _oppoScore = _botScore = 0;
    _isFinished = false;
    _postsFailed = false;
    _posting = false;
    _recordRead = false;
    _nextShown = false;
    const bool outfit = HasOneOnOneOutfit();
    // With the default 30 seconds, the outfit makes the match 35 seconds long.
    _limitMatchTime = engine::Time::time() + static_cast<float>(_limiteMatchTime) + (outfit ? 5.0f : 0.0f);
    // Only the first label; MatchClock replaces it with the real time left after one second.
    Set(discountText, outfit ? "35" : "30");
    Set(myscoreText, "YOU: 0");
    Set(opscoreText, _oppoName + ": 0");
    Show(moveScreen, true);
    StartMoveGame(static_cast<Enums::MoveType>(engine::Random::Shared().RangeInclusive(1, 3)));
    _clock = StartRoutine(MatchClock(_generation));
}

void MultiplayManager::StartMoveGame(Enums::MoveType type) {
    _matchType = type;
    // Reopens taps and ticks, which MoveEnded had closed.
    _moving = false;
    // The one-on-one's pace is the show's: the duel's difficulty, the wrestler's stat and the
    // designer's ranges.
    const MoveGameTuning tuning = TuneMoveGame(type, _limitDifficulty, MoveStat(type, Player()), MinigamesDataManager::instance);
    if (tuning.kind == Enums::MoveType::AERIAL) {
        _aerial.Start(tuning.aerialReadyTime, tuning.value);
        Set(instruction, Text("MATCH_STATE", "match_aerial_move_instruction"));
    } else if (tuning.kind == Enums::MoveType::SUBMISSION) {
        SubmissionMoveGame::Tuning t = tuning.submission;
        t.holdFromPauseFrame = true;
        _submission.Start(t);
        Set(instruction, Text("MATCH_STATE", "submissionmove_instruction"));
    } else {
        // Whatever is neither aerial nor submission is played as power. The type is set to match,
        // since the tap, the hint and the visible panel all go by _matchType.
        _matchType = Enums::MoveType::POWER;
        _power.Start(tuning.value, _powerCurveType);
        Set(instruction, Text("MATCH_STATE", "powermove_instruction"));
    }
    ShowMoveGame();
}

void MultiplayManager::ShowMoveGame() {
    Show(powerGame, _matchType == Enums::MoveType::POWER);
    Show(aerialGame, _matchType == Enums::MoveType::AERIAL);
    Show(submissionGame, _matchType == Enums::MoveType::SUBMISSION);
}

// Advances the running move game and draws it. A game that ends by itself yields a grade here,
// while one ended by the player yields it in Tap; both lead to MoveEnded.
void MultiplayManager::KUpdate() {
    if (_phase != Phase::Playing || _moving) return;
    const float dt = engine::Time::deltaTime();
    std::optional<int> grade;
    if (_submission.InReady() || _submission.InGame()) grade = _submission.Tick(dt);
    if (!grade && _power.InGame()) grade = _power.Tick(dt);
    if (!grade && (_aerial.InReady() || _aerial.InGame())) grade = _aerial.Tick(dt);
    // what the player sees
    if (powerMarker) powerMarker->gameObject()->rect.anchoredPosition.x = (_power.SliderValue() - 0.5f) * powerBarWidth;
    if (aerialRing) aerialRing->gameObject()->rect.sizeDelta = {_aerial.RingSize(), _aerial.RingSize()};
    if (submissionCircle) {
        // The circle shrinks or grows between the two limits; at the default smallest scale, 0.3,
        // a size of 760 becomes 228.
        const float scale = SubmissionMoveGame::Scale(_submission.Ratio(), _circleMaxScale, _circleMinScale);
        submissionCircle->gameObject()->rect.sizeDelta = {submissionCircleSize * scale, submissionCircleSize * scale};
    }
    // Stays empty for the power game, which has no hint.
    std::string hint;
    if (_matchType == Enums::MoveType::AERIAL)
        hint = _aerial.InReady() ? Text("MATCH_STATE", "ready") : _aerial.TapPromptShown() ? Text("MATCH_STATE", "tap") : "";
    else if (_matchType == Enums::MoveType::SUBMISSION)
        hint = _submission.InReady() ? Text("MATCH_STATE", "ready") : Text("MATCH_STATE", "tap");
    Set(prompt, hint);
    // Comes last because MoveEnded stops the games, and the frame above should still show them
    // where they ended.
    if (grade) MoveEnded(*grade);
}

void MultiplayManager::Tap() {
    if (_phase != Phase::Playing || _moving || _isFinished) return;
    // A tap that decides nothing returns no grade, and the game goes on.
    if (const auto grade = TapMoveGame(_matchType, _power, _aerial, _submission)) MoveEnded(*grade);
}

// Scores one move, shows its grade and posts the new total. The answer to that post is what starts
// the next game, so the games advance at the pace of the save service.
void MultiplayManager::MoveEnded(int grade) {
    grade = std::clamp(grade, 0, 5);
    // Closes KUpdate and Tap until the next game starts, so one move can't be graded twice.
    _moving = true;
    // only the hold of the submission game trains a stat
    if (_matchType == Enums::MoveType::SUBMISSION)
        if (PlayerData* p = Player())
            if (LevelProgressionDataManager::instance)
                p->RawTechnical(p->RawTechnical() + LevelProgressionDataManager::instance->GetMinigameMoveBonusValue(grade));
    _moveScore += grade;
    Set(myscoreText, "YOU: " + std::to_string(_moveScore));
    Show(resultObject, true);
    // Green from "good" upwards, red for the three grades below it.
    if (resultContainer) resultContainer->color = grade >= 3 ? ui::Color{0.18f, 0.62f, 0.32f, 0.92f} : ui::Color{0.72f, 0.2f, 0.2f, 0.92f};
    Set(resultText, Text("MATCH_STATE", kGrades[grade]));
    _power.Stop();
    _aerial.Stop();
    _submission.Stop();
    SaveManager* s = Saves();
    // With no service there is no answer to continue from; the clock alone ends the match.
    if (!s) return;
    const int gen = _generation;
    _posting = true;
    // Sends the running total, not the single grade: after a 3 and then a 5 it posts 8.
    s->ModifiedMutiplayPlayScore(_isJoinA, _duelID, _moveScore, [this, gen](int ok, const std::string& name, int theirs) {
        if (!Live(gen)) return;
        // Cleared before the phase is tested, because MarkFinished waits for it after the match
        // has left Playing. Returning earlier would leave that wait hanging.
        _posting = false;
        if (_phase != Phase::Playing) return;
        if (ok != 1) {
            // one failed post ends the move games; the clock still ends the match
            _postsFailed = true;
            return;
        }
        _oppoScore = theirs;
        _oppoName = ShownName(name);
        // Drawn points, once there are some, take precedence over the score in the answer.
        Set(opscoreText, _oppoName + ": " + std::to_string(shownOpponentScore()));
        StartRoutine(NextGame(gen));
    });
}

// Keeps the grade on screen for 0.3 s, then leaves the screen empty for another 0.3 s before
// drawing a new game.
engine::Routine MultiplayManager::NextGame(int gen) {
    co_await engine::Seconds(0.3f);
    if (!Live(gen)) co_return;
    Show(powerGame, false);
    Show(aerialGame, false);
    Show(submissionGame, false);
    Show(resultObject, false);
    co_await engine::Seconds(0.3f);
    // The clock may have run out during the pause. FinishMatch does not raise the generation, so
    // the phase has to be tested as well.
    if (!Live(gen) || _isFinished || _phase != Phase::Playing) co_return;
    StartMoveGame(static_cast<Enums::MoveType>(engine::Random::Shared().RangeInclusive(1, 3)));
}

engine::Routine MultiplayManager::MatchClock(int gen) {
    for (int k = 1;; ++k) {
        co_await engine::Seconds(1.0f);
        if (!Live(gen) || _phase != Phase::Playing) co_return;
        const float now = engine::Time::time();
        if (now >= _limitMatchTime) {
            FinishMatch();
            co_return;
        }
        // Cut to whole seconds, so 12.9 seconds left reads "12".
        Set(discountText, std::to_string(static_cast<int>(_limitMatchTime - now)));
        // the simulated opponent scores by drawn points from the sixth second on; a person's
        // score is only ever what they posted, so both sides see the same two numbers
        if (_vsBot && _oppoScore == 0 && k >= 6 && k % 3 == 0) {
            // The bound of the draw is at least 5: difficulty 3 uses 5, difficulty 8 uses 8.
            const int m = std::max(5, static_cast<int>(_limitDifficulty));
            _botScore += engine::Random::Shared().Range(0, m);
            Set(opscoreText, _oppoName + ": " + std::to_string(_botScore));
        }
    }
}

// Ends play but keeps the generation, so the answer to a score post still under way can arrive and
// clear _posting.
void MultiplayManager::FinishMatch() {
    Set(discountText, "");
    Show(timesupText, true);
    _isFinished = true;
    _phase = Phase::Finished;
    _power.Stop();
    _aerial.Stop();
    _submission.Stop();
    Show(powerGame, false);
    Show(aerialGame, false);
    Show(submissionGame, false);
    Show(resultObject, false);
    Set(prompt, "");
    StartRoutine(MarkFinished(_generation));
}

// Announces our finish, then starts the wait for the opponent's.
engine::Routine MultiplayManager::MarkFinished(int gen) {
    // the last total goes out before the flag, so the other side never reads a finish with an
    // older score
    co_await engine::Until([this, gen] { return !Live(gen) || !_posting; });
    if (!Live(gen)) co_return;
    SaveManager* s = Saves();
    auto wait = [this, gen] {
        // The test for an empty handle keeps the finish wait to a single one.
        if (Live(gen) && !_opponentWait.state()) _opponentWait = StartRoutine(OpponentFinishWait(gen));
    };
    if (!s) {
        wait();
        co_return;
    }
    // a failed write of the own flag still leads on to the result
    s->ModifiedMutiplayPlayFinished(_isJoinA, _duelID, [wait](int, const std::string&) { wait(); });
}

// Keeps the latest record as the basis of the result and shows its scores. It may run several
// times, as records read before the opponent has finished count too.
void MultiplayManager::TakeRecord(const MultiplayPlayingEntryData& record) {
    _resultInfo = record;
    _recordRead = true;
    // The drawn points replace the opponent's half in this copy. As side A with 7 drawn points,
    // nUser2Score becomes 7.
    if (_vsBot && _botScore != 0) (_isJoinA ? _resultInfo->nUser2Score : _resultInfo->nUser1Score) = _botScore;
    const int mine = _isJoinA ? _resultInfo->nUser1Score : _resultInfo->nUser2Score;
    const int theirs = _isJoinA ? _resultInfo->nUser2Score : _resultInfo->nUser1Score;
    Set(myscoreText, "YOU: " + std::to_string(mine));
    Set(opscoreText, _oppoName + ": " + std::to_string(theirs));
}

// Checks once a second for both finish flags. With the default 4, the checks go out after 1, 2, 3
// and 4 seconds, and the result is released right after the fourth.
engine::Routine MultiplayManager::OpponentFinishWait(int gen) {
    SaveManager* s = Saves();
    co_await engine::Seconds(1.0f);
    for (int c = 1; Live(gen); ++c) {
        if (s) {
            s->CheckMutiplayPlayFinished(_isJoinA, _duelID, [this, gen](int ok, const std::string& json) {
                if (!Live(gen) || _phase != Phase::Finished || ok != 1) return;
                auto record = engine::json::FromText<MultiplayPlayingEntryData>(json);
                if (!record) return;
                // Taken before the flags are tested, so a slow opponent's last total is at hand
                // when the wait runs out.
                TakeRecord(*record);
                if (record->nUser1Finished == 1 && record->nUser2Finished == 1) {
                    // Both are done, so ForceResult is no longer needed.
                    StopRoutine(_opponentWait);
                    _nextShown = true;
                    Show(nextButton, true);
                }
            });
        }
        if (c >= _opponentFinishWaitSeconds) {
            ForceResult();
            co_return;
        }
        co_await engine::Seconds(1.0f);
    }
}

// Opens the way to the result without the opponent's finish. An answer still under way can fill in
// the record until Next is pressed.
void MultiplayManager::ForceResult() {
    // without any duel record read, nobody knows the opponent's score: no contest
    if (!_recordRead) _resultInfo.reset();
    _nextShown = true;
    Show(nextButton, true);
}

// Settles the duel: compares the scores, adds the board points and shows the result, after the
// save has answered if there is something to save.
void MultiplayManager::NextButton() {
    if (_phase != Phase::Finished || !_nextShown) return;
    ++_generation;  // late answers of the finish wait are dropped
    StopAllRoutines();
    _opponentWait = {};
    Show(topBar, false);
    Show(moveScreen, false);
    // Stays so when no record was read; equal scores in a record are a draw instead.
    int result = NoContest;
    if (_resultInfo) {
        const int mine = _isJoinA ? _resultInfo->nUser1Score : _resultInfo->nUser2Score;
        const int theirs = _isJoinA ? _resultInfo->nUser2Score : _resultInfo->nUser1Score;
        engine::Log::Error(" My : " + std::to_string(mine) + "  Op : " + std::to_string(theirs));
        result = mine > theirs ? Win : mine < theirs ? Loss : Draw;
    }
    _nextShown = false;  // one press, one set of points
    InternetConnectionManager* c = InternetConnectionManager::instance;
    PlayerData* p = Player();
    // Outside the multiplay period, or with no connection manager, the duel is worth 0 points and
    // nothing is saved.
    const int points = (c && c->IsPeriodMultiplay()) ? PointsFor(result, HasOneOnOneOutfit()) : 0;
    if (points > 0 && p) {
        p->_multiplayScore += static_cast<float>(points);
        p->UpdateMyMultiplayRanking();
        if (SaveManager* s = Saves()) {
            // Read after the raise at the top of this method, so the answer counts until the
            // player leaves.
            const int gen = _generation;
            // The outcome of the save is ignored: the result appears even if it failed. Until then
            // the phase stays Finished.
            s->SaveMultiplayboardData([this, gen, result, points](bool, const std::string&) {
                if (Live(gen)) ShowResult(result, points);
            });
            return;
        }
    }
    ShowResult(result, points);
}

void MultiplayManager::ShowResult(int result, int points) {
    _lastResult = result;
    _lastPoints = points;
    _phase = Phase::Result;
    Show(resultScreen, true);
    Set(_opName, _oppoName);
    Show(_wonRibbon, result == Win);
    Show(_loseText, result == Loss);
    // A draw and a no contest share this object; the title text below tells them apart.
    Show(_drawText, result == Draw || result == NoContest);
    const char* key = result == Win ? "result_win" : result == Loss ? "result_lose" : result == Draw ? "result_draw" : "result_nocontest";
    Set(_result, MText(key));
    Set(_pointsText, points > 0 ? "+" + std::to_string(points) : "");
}

void MultiplayManager::ProceedButton() {
    if (_phase != Phase::Result) return;
    Show(resultScreen, false);
    // The player's headline is brought up to date with what the duel may have changed.
    if (_playerHeadline) _playerHeadline->UpdateContent();
    GoHome();
}

// Gives up only before play has begun; in every other phase it does nothing.
void MultiplayManager::LeaveSearch() {
    if (_phase == Phase::Searching || _phase == Phase::Countdown) GoHome();
}

void MultiplayManager::BackKey() {
    if (_phase == Phase::Result) ProceedButton();
    else LeaveSearch();
}

// Stops everything before telling the listener, so no routine or late answer can act once the menu
// is being left.
void MultiplayManager::GoHome() {
    StopFlow();
    _phase = Phase::Idle;
    Show(topBar, false);
    Show(opponentScreen, false);
    Show(moveScreen, false);
    Show(resultScreen, false);
    // Comes last because the listener may switch the state and so disable this menu, which runs
    // the teardown again.
    goToHome.Invoke();
}
