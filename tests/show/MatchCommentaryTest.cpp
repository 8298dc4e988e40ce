/*
 * Plays whole wrestling matches told by the commentary and checks the lines shown, the number of
 * moves, the final rating and the voice clips asked for. The fixture builds a match, Activate
 * starts it from info, and PlayMatch ticks it, presses the button at each move and answers the
 * move game through its events. Shown lines are stripped of markup and traced back to their bank,
 * so a test need not know which line was picked. The last tests check that the voice clips exist
 * and that the voice keeps its volume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/services/AudioSource.h"
#include "shell/state/MatchInfo.h"
#include "show/CommentaryPlayerManager.h"
#include "show/MatchCommentaryManager.h"
#include "show/MatchMoveManager.h"
#include "ui/RichText.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
using Bank = CommentaryBanks::Bank;

// A match between the player and one opponent, told by a commentary with its move games.
class MatchCommentaryTest : public ::testing::Test {
protected:
    // The managers are wired before Start and KInitialize. Activate is left to each test, so that
    // it can change info or the banks first.
    void SetUp() override {
        engine::Log::SetPrinting(false);
        scene = std::make_unique<engine::Scene>();
        engine::GameObject* root = scene->CreateObject("Match");
        moves = root->AddComponent<MatchMoveManager>();
        commentary = root->AddComponent<MatchCommentaryManager>();
        commentary->moveManager = moves;
        commentary->random = &random;
        player = std::make_shared<PlayerData>();
        // Mixed case matters: the closing line of a clean win shows the finisher as VANE DROP,
        // while title lines keep Rita Vane as written.
        player->playerName = "Rita Vane";
        player->finisherName = "Vane Drop";
        player->finisherType = Enums::MoveType::POWER;
        // The commentary shares this object, so a test that changes the player's sex or language
        // changes what the next Activate works with.
        commentary->_playerData = player;
        scene->Start();
        commentary->KInitialize();

        info.promotion = std::make_shared<PromotionData>();
        info.promotion->promotionName = "Harbour Wrestling";
        info.promotion->promotionInitials = "HW";
        info.promotion->midTitleName = "Harbour Cup Championship";
        info.opponent = std::make_shared<PromotionData::PromotionWrestlerData>();
        info.opponent->wrestlerData = std::make_shared<WrestlerData>();
        info.opponent->wrestlerData->wrestlerName = "Dox Mallow";
        info.difficulty = 4.0f;
        info.isGoingToWin = true;
    }
    void TearDown() override {
        // The scene owns both managers, so moves and commentary must not be used after this.
        // Printing is still off, which covers anything logged on the way out.
        scene.reset();
        engine::Log::SetPrinting(true);
    }

    // Plays the match to its closing line, grading every move with the next of `grades`.
    void PlayMatch(const std::vector<int>& grades) {
        size_t next = 0;
        // The limit keeps a stalled match from hanging the run, and the check after the loop then
        // reports it.
        for (int frame = 0; frame < 20000 && !commentary->EndDone(); ++frame) {
            if (commentary->InMove() && commentary->NextButtonShown()) {
                commentary->NextButton();
                // A failed ASSERT leaves only this helper, and the calling test goes on.
                ASSERT_TRUE(moves->IsActive());
                // The grades are used in a circle, so {3} grades every move of a longer match. The
                // list must not be empty, as its size is the divisor.
                const int grade = grades[next++ % grades.size()];
                // the move game ends with this grade and the player leaves its result
                moves->moveDone.Invoke(grade);
                moves->moveResult.Invoke(grade);
            }
            commentary->Tick(Frame);
        }
        ASSERT_TRUE(commentary->EndDone());
    }

    std::vector<std::string> Plain() const {
        std::vector<std::string> out;
        for (const auto& l : commentary->Lines()) out.push_back(ui::RichText::PlainText(l.text));
        return out;
    }
    // Whether a shown line came from the bank: every fixed stretch of one of its lines, the
    // text between its placeholders, appears in order.
    bool From(const std::string& plain, Bank bank) const {
        // For the bank line "first [Wrestler A]" just "first " has to be found, and whatever
        // stands for the name is not looked at. A line without fixed text would match anything.
        for (const auto& line : commentary->Banks().Lines(bank)) {
            size_t at = 0, from = 0;
            bool all = true;
            while (all && from < line.size()) {
                const size_t open = line.find('[', from);
                const std::string piece = line.substr(from, open == std::string::npos ? std::string::npos : open - from);
                if (!piece.empty()) {
                    // The search starts behind the last piece found, so two pieces cannot be
                    // matched by the same text.
                    const size_t found = plain.find(piece, at);
                    if (found == std::string::npos) all = false;
                    else at = found + piece.size();
                }
                if (open == std::string::npos) break;
                from = line.find(']', open) + 1;
            }
            if (all) return true;
        }
        return false;
    }
    int CountFrom(Bank bank) const {
        int n = 0;
        for (const auto& p : Plain()) n += From(p, bank) ? 1 : 0;
        return n;
    }

    // The commentary holds a pointer to this source, so it has to outlive the scene. The fixed
    // seed repeats the same choices on every run.
    engine::Random random{99};
    std::unique_ptr<engine::Scene> scene;
    MatchMoveManager* moves = nullptr;
    MatchCommentaryManager* commentary = nullptr;
    std::shared_ptr<PlayerData> player;
    MatchInfo info;
};

TEST_F(MatchCommentaryTest, AMatchWithoutTitlesHasThreeMovesAndClosesOnItsFinishLine) {
    commentary->_generalCommentaryQuantityRange = {1, 2};
    commentary->Activate(info);
    EXPECT_EQ(commentary->MoveQuantity(), 3);
    PlayMatch({5, 5, 4});
    EXPECT_EQ(commentary->MoveCount(), 3);
    EXPECT_EQ(CountFrom(Bank::SetupChampionship), 0);
    EXPECT_EQ(CountFrom(Bank::FinishNewChampion) + CountFrom(Bank::FinishSameChampion), 0);
    ASSERT_FALSE(commentary->Lines().empty());
    EXPECT_TRUE(commentary->Lines().back().closing);
    // a clean win with a power finisher names it
    EXPECT_NE(Plain().back().find("VANE DROP"), std::string::npos) << Plain().back();

    float rating = -1.0f;
    commentary->matchOver.AddListener([&](float r) { rating = r; });
    // After the closing line the same button ends the match instead of starting a move.
    commentary->NextButton();
    // Grades 5, 5 and 4 make 14 over 3 moves, 4.67 on average, which is cut down to the half star
    // below.
    EXPECT_FLOAT_EQ(rating, 4.5f);
}

TEST_F(MatchCommentaryTest, ATitleMatchHasFiveMovesAndCrownsTheWinner) {
    // Both wrestlers bring a belt, so two titles are decided: the match has 5 moves instead of 3
    // and closes with two title lines.
    info.opponent->isChampion = true;
    info.promotion->playerIsMidTitleChampion = true;
    commentary->Activate(info);
    EXPECT_EQ(commentary->MoveQuantity(), 5);
    EXPECT_TRUE(From(Plain().front(), Bank::SetupChampionship));
    PlayMatch({3});
    const auto lines = Plain();
    ASSERT_GE(lines.size(), 2u);
    // the player takes the opponent's belt and keeps their own
    EXPECT_TRUE(From(lines[lines.size() - 2], Bank::FinishNewChampion)) << lines[lines.size() - 2];
    EXPECT_TRUE(From(lines.back(), Bank::FinishSameChampion)) << lines.back();
    // title lines name the wrestlers plainly, not in capitals
    EXPECT_NE(lines[lines.size() - 2].find("Rita Vane"), std::string::npos) << lines[lines.size() - 2];
    EXPECT_NE(lines.back().find("Rita Vane"), std::string::npos) << lines.back();
    EXPECT_TRUE(commentary->Lines().back().closing);
    EXPECT_FALSE(commentary->Lines()[commentary->Lines().size() - 2].closing);
}

TEST_F(MatchCommentaryTest, ADisqualificationKeepsTheBeltWithItsHolder) {
    info.opponent->isMidTitleChampion = true;
    info.promotion->midTitleName = "Harbour Cup Championship";
    // info still says the player is going to win, but a disqualification leaves the belt with the
    // opponent.
    info.isDQMatch = true;
    commentary->Activate(info);
    PlayMatch({2});
    const auto lines = Plain();
    EXPECT_TRUE(From(lines[lines.size() - 2], Bank::FinishDQ));
    EXPECT_TRUE(From(lines.back(), Bank::FinishSameChampion));
    EXPECT_NE(lines.back().find("Dox Mallow"), std::string::npos) << lines.back();
    // the mid title is named without its "Championship"
    EXPECT_NE(lines.back().find("Harbour Cup"), std::string::npos) << lines.back();
    EXPECT_EQ(lines.back().find("Championship"), std::string::npos) << lines.back();
}

TEST_F(MatchCommentaryTest, WithNoGeneralLinesEachMoveFollowsTheLastAtOnce) {
    commentary->Activate(info);
    commentary->Tick(Frame);
    EXPECT_FALSE(commentary->InMove()) << "the first interval has not passed";
    // At most 60 more frames, one second, may pass before the first move comes.
    for (int i = 0; i < 60 && !commentary->InMove(); ++i) commentary->Tick(Frame);
    EXPECT_TRUE(commentary->InMove());
    EXPECT_TRUE(commentary->Lines().back().isMove);
}

TEST_F(MatchCommentaryTest, TheSameGeneralLineNeverComesTwiceInARow) {
    // The real banks are loaded first and then one is replaced, so the rest of the match keeps its
    // usual lines. The loader has to be in place before Activate.
    commentary->bankLoader = [](CommentaryBanks& banks, Enums::Lang lang) {
        banks.Load(lang);
        banks.Set(Bank::General, {"first [Wrestler A]", "second [Wrestler B]"});
    };
    commentary->_generalCommentaryQuantityRange = {8, 8};
    commentary->Activate(info);
    PlayMatch({1});
    std::string last;
    int generals = 0;
    for (const auto& line : Plain()) {
        const bool general = line.rfind("first", 0) == 0 || line.rfind("second", 0) == 0;
        if (general) {
            ++generals;
            // The first five letters tell the two lines apart, "first" from "secon". After a line
            // of another kind last is empty, which equals neither, so just direct neighbours are
            // compared.
            EXPECT_NE(line.substr(0, 5), last.substr(0, std::min<size_t>(5, last.size())));
        }
        last = general ? line : std::string{};
    }
    // Three moves leave two gaps between them, and eight lines in each make 16.
    EXPECT_GE(generals, 16);
}

// Short banks must neither crash nor hang the match.
TEST_F(MatchCommentaryTest, AOneLineOrEmptyBankStillPlaysTheMatch) {
    // With one general line a repeat cannot be avoided, and with none there is nothing to pick,
    // yet the match has to go on. The second round reuses the same commentary, so Activate must
    // also start the move count afresh.
    for (int lines : {1, 0}) {
        commentary->bankLoader = [lines](CommentaryBanks& banks, Enums::Lang lang) {
            banks.Load(lang);
            banks.Set(Bank::General, lines ? std::vector<std::string>{"only [Wrestler A]"} : std::vector<std::string>{});
            // The player's finisher is a POWER move, so this empties the very bank its finish line
            // would come from.
            if (!lines) banks.Set(Bank::FinishMovePower, {});
        };
        commentary->_generalCommentaryQuantityRange = {2, 3};
        commentary->Activate(info);
        PlayMatch({4});
        EXPECT_EQ(commentary->MoveCount(), 3) << lines;
    }
}

TEST_F(MatchCommentaryTest, VoicesComeFromThePlayersFolderAndOnlyInEnglish) {
    commentary->Activate(info);
    ASSERT_FALSE(commentary->VoiceRequests().empty());
    EXPECT_EQ(commentary->VoiceRequests().front().rfind("Audio/Commentary/Male/SetupMatch/", 0), 0u);
    EXPECT_TRUE(engine::Resources::LoadAudioClip(commentary->VoiceRequests().front())) << "the clip is shipped";

    player->playerSex = Enums::Sex::Female;
    commentary->Activate(info);
    // Requests add up over several Activate calls, so the newest one is at the back.
    EXPECT_EQ(commentary->VoiceRequests().back().rfind("Audio/Commentary/FeMale/SetupMatch/", 0), 0u);

    const size_t before = commentary->VoiceRequests().size();
    player->playerLanguage = Enums::Lang::Deutsch;
    commentary->Activate(info);
    // A whole match is played, so move and finish lines also get their chance to ask for a voice.
    PlayMatch({5});
    EXPECT_EQ(commentary->VoiceRequests().size(), before) << "no voice outside English";
    EXPECT_NE(Plain().front().find("Harbour Wrestling"), std::string::npos);
}

// Every voiced line of the English banks has its clip, in both folders.
TEST_F(MatchCommentaryTest, EveryVoicedLineHasItsClip) {
    // The text is the name of the clip folder and may differ from the bank's, as
    // FinishDisqualified does for FinishDQ.
    const std::pair<const char*, Bank> voiced[] = {
        {"SetupMatch", Bank::SetupMatch},
        {"MovePowerAerialPositive", Bank::MovePowerAerialPositive},
        {"MoveSubmissionPositive", Bank::MoveSubmissionPositive},
        {"MovePowerAerialNegative", Bank::MovePowerAerialNegative},
        {"MoveSubmissionNegative", Bank::MoveSubmissionNegative},
        {"FinishMovePower", Bank::FinishMovePower},
        {"FinishMoveAerial", Bank::FinishMoveAerial},
        {"FinishMoveSubmission", Bank::FinishMoveSubmission},
        {"FinishNewChampion", Bank::FinishNewChampion},
        {"FinishSameChampion", Bank::FinishSameChampion},
        {"FinishDisqualified", Bank::FinishDQ},
        {"FinishCountOut", Bank::FinishCountOut},
    };
    CommentaryBanks banks;
    banks.Load(Enums::Lang::English);
    for (const auto& [kind, bank] : voiced) {
        ASSERT_FALSE(banks.Lines(bank).empty()) << kind;
        for (const char* folder : {"Male", "FeMale"})
            for (size_t i = 0; i < banks.Lines(bank).size(); ++i) {
                // A clip is named by its line's index in the bank, as in
                // Audio/Commentary/Male/SetupMatch/0. Putting a new line in the middle of a bank
                // therefore shifts the clips of all lines after it.
                auto clip = engine::Resources::LoadAudioClip(std::string("Audio/Commentary/") + folder + "/" + kind + "/" +
                                                             std::to_string(i));
                ASSERT_TRUE(clip) << folder << "/" << kind << "/" << i;
                EXPECT_GT(engine::AudioSource::LengthOf(clip.get()), 0.5f) << folder << "/" << kind << "/" << i;
            }
    }
}

// The voice keeps the level the scene gave it, however many clips it plays.
TEST(CommentaryPlayerTest, TheBaseVolumeSurvivesEveryClip) {
    engine::Log::SetPrinting(false);
    auto scene = std::make_unique<engine::Scene>();
    engine::GameObject* go = scene->CreateObject("Voice");
    auto* source = go->AddComponent<engine::AudioSource>(engine::AudioSourceKind::Voice);
    // The level is set before Start, so it is already there when the manager starts up.
    source->SetVolume(0.8f);
    auto* voice = go->AddComponent<CommentaryPlayerManager>();
    scene->Start();
    auto clip = engine::Resources::LoadAudioClip("Audio/Commentary/Male/SetupMatch/0");
    ASSERT_TRUE(clip);
    voice->PlayCommentary(clip, 1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    voice->DisableCommentary(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    voice->PlayCommentary(clip, 1.0f);  // switched off: nothing plays
    voice->DisableCommentary(false);
    // Switching back on restores 0.8, so muting must not replace the remembered level with 0.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    voice->PlayCommentary(clip, 1.0f);
    voice->SoundOff(false, false);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    scene.reset();
    engine::Log::SetPrinting(true);
}

}  // namespace
