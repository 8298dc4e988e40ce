/*
 * Walks the player through the tutorial's screens: conversations, the choice of a practice
 * opponent, three move games, the promo game, the reveal of the first promotions and the rewards.
 * The step kept by GameTutorialManager decides which conversation plays; when its lines run out,
 * ConversationEnded opens the next part, and that part sets the following step when it is done.
 * Button handlers check the step, guide or move they belong to and ignore presses out of turn.
 * KUpdate drives the running move game, the promo and the reveal, while the steps played elsewhere
 * are reached through goToHome.
 */
#include "tutorial/TutorialMenuManager.h"

#include "screens/Texts.h"
#include "ui/RichText.h"

#include <algorithm>
#include <limits>

#include "data/MinigamesDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "shell/language/UILangText.h"
#include "locker/ShopBoostsDataManager.h"
#include "shell/language/DialogueBanks.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/audio/SFXPlayerManager.h"
#include "show/MinigameMath.h"
#include "tutorial/GameTutorialManager.h"

using Step = Enums::TutorialSteps;

// Trainees of the school: wrestlers who hold no title anywhere, so the practice card never shows
// a champion as a beginner.
const std::array<const char*, 3> TutorialMenuManager::PracticeOpponents = {"Rhys Penrose", "Callum Treharne", "Nigel Braithwaite"};

namespace {
// The practice show is fought at this difficulty, less what a manager takes off.
constexpr float PracticeDifficulty = 2.0f;

// A difficulty as the cards show it, with its leading space: " 2.0".
std::string DifficultyFigure(float difficulty) {
    // The leading space separates the figure from the caption before it; ShowOpponentGuide cuts it
    // off again with substr(1).
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.1f", difficulty);
    return buf;
}

// The conversations, in the order of their steps.
constexpr std::array<std::pair<Step, const char*>, 6> ConversationKeys = {{
    {Step::WELCOME, "welcome"},
    {Step::PROMO, "promo"},
    {Step::FINISHED_MINIGAMES, "finshedminigame"},
    {Step::SIGN_CONTRACT, "signcontract"},
    {Step::FINISHED_GEAR, "finishedGear"},
    {Step::FINISHED_INCIDENTS, "Finishedincident"},
}};

// Missing texts, an unknown key or a node that is not an array all give an empty list, and entries
// that are not strings are skipped. A conversation with no lines ends on its first Next.
std::vector<std::string> LinesOf(const std::string& key) {
    std::vector<std::string> lines;
    LanguageDataManager* texts = LanguageDataManager::instance;
    if (!texts) return lines;
    auto node = texts->GetLangDataJdataFromResouce(KStateManager::states::TUTORIAL_STATE, key);
    if (!node || !node->is_array()) return lines;
    for (const auto& e : *node)
        if (e.is_string()) lines.push_back(e.get<std::string>());
    return lines;
}

// The search goes on behind the inserted text, so a replacement that contains the marker is not
// expanded again. The marker must not be empty, because an empty one is found at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

bool TutorialConversation::Next(std::string& line) {
    const int count = static_cast<int>(lines.size());
    if (index > count) index = 0;
    const bool ended = index == count;
    if (!ended) line = lines[static_cast<std::size_t>(index)];
    ++index;
    return !ended;
}

// Needs a live tutorial service: the callers here test the instance before they ask.
TutorialInfo& TutorialMenuManager::Info() const { return *GameTutorialManager::instance->tutorialInfo; }

Enums::TutorialSteps TutorialMenuManager::CurrentStep() const {
    // Without the service the step reads as WELCOME and SetStep does nothing, so the menu cannot
    // move past the first conversation.
    return GameTutorialManager::instance ? Info().tutorialStep : Step::WELCOME;
}

void TutorialMenuManager::SetStep(Enums::TutorialSteps step) {
    if (GameTutorialManager::instance) Info().tutorialStep = step;
}

std::string TutorialMenuManager::Text(const std::string& key) const {
    LanguageDataManager* texts = LanguageDataManager::instance;
    return texts ? texts->LangNormalTutorialText(key) : key;
}

float TutorialMenuManager::Difficulty() const {
    // Not clamped here: the cards clamp the figure for display, while the move games get it as it
    // is. A reduction of 0.5 gives 1.5.
    const float reduction = MinigamesDataManager::instance ? MinigamesDataManager::instance->ManagerDifficultyReduction() : 0.0f;
    return PracticeDifficulty - reduction;
}

void TutorialMenuManager::KInitialize() {
    // The conversations take the places of ConversationKeys, and ConversationOfStep depends on the
    // two sharing their indexes.
    for (std::size_t i = 0; i < ConversationKeys.size(); ++i) _conversations[i].key = ConversationKeys[i].second;
    if (GameTutorialManager::instance) {
        // The service may outlive this menu, so the listener holds a weak reference and does
        // nothing once the menu is gone.
        engine::Weak<TutorialMenuManager> self = engine::MakeWeak(this);
        GameTutorialManager::instance->exitedTutorial.AddListener([self] {
            if (TutorialMenuManager* m = self.Get()) m->goToHome.Invoke();
        });
    }
    LangSelect();
    if (screen) screen->SetActive(false);
}

void TutorialMenuManager::LangSelect() {
    // Only the lines are replaced; each index stays, so the reading place survives a reload of the
    // texts.
    for (auto& c : _conversations) c.lines = LinesOf(c.key);
}

void TutorialMenuManager::ShowOnly(engine::GameObject* stepScreen) {
    // Passing nullptr hides every screen in the list, because null entries are skipped before the
    // comparison.
    for (engine::GameObject* s : {messageScreen, opponentScreen, power.root, submission.root, aerial.root, promoScreen,
                                  unlockScreen, rewardScreen})
        if (s) s->SetActive(s == stepScreen);
}

void TutorialMenuManager::KOnEnable() {
    if (screen) screen->SetActive(true);
    // Leaving the opponent choice hands back the lent boost, and nothing the player owns.
    if (GameTutorialManager::instance) GameTutorialManager::instance->TakeBackLentManagerBoost();
    // Stops the move game and the reveal that were running when the menu was left; KUpdate would
    // otherwise go on ticking them behind the message.
    _move = Move::None;
    _unlockStage = -1;
    LangSelect();
    ShowOnly(messageScreen);
    // A conversation left part way goes on from the line the player was reading; one not begun
    // or read to its end starts from its first line.
    TutorialConversation* c = ConversationOfStep();
    const int count = c ? static_cast<int>(c->lines.size()) : 0;
    if (c && c->index > 0 && c->index <= count) {
        --c->index;
    }
    MessageNext();
}

void TutorialMenuManager::KOnDisable() {
    if (screen) screen->SetActive(false);
}

TutorialConversation* TutorialMenuManager::ConversationOfStep() {
    const Step step = CurrentStep();
    for (std::size_t i = 0; i < ConversationKeys.size(); ++i)
        if (ConversationKeys[i].first == step) return &_conversations[i];
    // Steps without a conversation, such as MOVES or GEAR, give null, which makes MessageNext do
    // nothing.
    return nullptr;
}

void TutorialMenuManager::MessageNext() {
    TutorialConversation* c = ConversationOfStep();
    if (!c) return;
    std::string line;
    if (c->Next(line)) {
        std::string name;
        if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
            name = PlayerDataManager::instance->playerData->playerName;
        // upper case letter by letter, so Cyrillic and accented names are upper-cased too
        name = ui::RichText::ToUpper(name);
        // The name goes in last, so a "[P]" typed into a player's name stays text and does not
        // become a line break.
        line = ReplaceAll(ReplaceAll(line, "[P]", "\n"), "[Character Name]", name);
        if (messageText) messageText->text = line;
        return;
    }
    ConversationEnded(CurrentStep());
}

void TutorialMenuManager::ConversationEnded(Enums::TutorialSteps step) {
    // PROMO and FINISHED_MINIGAMES keep their step here and move on only when the promo or the
    // rewards are done, so a player who leaves in between hears that conversation again. The other
    // cases set the next step at once.
    switch (step) {
        case Step::WELCOME:
            SetStep(Step::SELECT_OPPONENT);
            _selected = -1;
            _managerApplied = false;
            // The boost is lent for the guide's manager page and goes back in ConfirmOpponent, or
            // in KOnEnable when the player left before that. It is not lent when the conversation
            // plays outside a running tutorial.
            if (GameTutorialManager::instance && Info().isDoingTutorial) GameTutorialManager::instance->LendManagerBoost();
            ShowOnly(opponentScreen);
            for (ui::Text* t : opponentDifficultyTexts)
                if (t) t->text = Text("difficulty") + DifficultyFigure(PracticeDifficulty);
            for (ui::Text* t : opponentRewardTexts)
                if (t) t->text = Text("reward") + " " + std::to_string(PracticeReward);
            ShowOpponentGuide(1);
            break;
        case Step::PROMO: StartPromo(); break;
        case Step::FINISHED_MINIGAMES:
            _unlocked = PromotionDataManager::instance ? PromotionDataManager::instance->GetPromotionsByUnlockLevel(1)
                                                        : std::vector<PromotionDataManager::PromotionPtr>{};
            _unlockIndex = 0;
            ShowOnly(unlockScreen);
            // With nothing to reveal, UnlockNext goes straight on to the rewards; its check for a
            // finished reveal applies only to a list that has pages.
            if (_unlocked.empty()) {
                UnlockNext();
                break;
            }
            ShowUnlockPage();
            break;
        case Step::SIGN_CONTRACT:
            // The step is set before goToHome is raised, so its listeners already find the new
            // one.
            SetStep(Step::GEAR);
            ShowOnly(nullptr);
            goToHome.Invoke();
            break;
        case Step::FINISHED_GEAR:
            SetStep(Step::INCIDENTS);
            ShowOnly(nullptr);
            goToHome.Invoke();
            break;
        case Step::FINISHED_INCIDENTS:
            SetStep(Step::FINISHED_TUTORIAL);
            ShowOnly(rewardScreen);
            _perks = LevelProgressionDataManager::instance ? LevelProgressionDataManager::instance->TutorialReward()
                                                           : LevelProgressionDataManager::LevelUpPerks{};
            ShowRewardFrom(0);
            break;
        default: break;
    }
}

// --- the practice opponent ---

void TutorialMenuManager::ShowOpponentGuide(int guide) {
    // The guide number is the state of the opponent choice: 1 explains, 2 waits for a card, 3
    // explains the pick, 4 waits for the manager, 5 waits for the way to the ring, and 0 means no
    // guide. Each number enables just the control that leads to the next one, so the pages cannot
    // be skipped.
    _guide = guide;
    static const char* const keys[] = {"", "opponent_guide_1", "opponent_guide_2", "oppenentselected",
                                       "opponent_guide_4", "opponent_guide_5"};
    if (opponentGuide) opponentGuide->SetActive(guide > 0);
    if (opponentGuideText && guide > 0 && guide <= 5) {
        // What the manager takes off as the card then shows it: never below the lowest difficulty.
        const float shown = std::clamp(Difficulty(), 1.0f, 10.0f);
        // A reduction of 0.5 leaves 1.5 and prints "0.5". A reduction of 1.5 would leave 0.5,
        // which the card shows as 1.0, so the text says "1.0" and agrees with the card.
        const std::string reduction = DifficultyFigure(std::max(0.0f, PracticeDifficulty - shown)).substr(1);
        opponentGuideText->text = ReplaceAll(ReplaceAll(Text(keys[guide]), "[P]", "\n"), "[MANAGER REDUCTION]", reduction);
    }
    if (opponentGuideNext) opponentGuideNext->gameObject()->SetActive(guide == 1 || guide == 3);
    // Guide 2 lets the player pick any card; from guide 3 on the picked card stays picked.
    for (ui::Button* card : opponentCards)
        if (card) card->interactable = guide == 2;
    if (managerButton) managerButton->interactable = guide == 4;
    if (proceedButton) proceedButton->interactable = guide == 5;
    LightOpponentChoice();
}

// The guide darkens what it is not about: the cards while they are explained and picked, then
// the picked card alone, the manager when it is lent and the way to the ring last.
void TutorialMenuManager::LightOpponentChoice() {
    // Changes brightness only; whether a part can be pressed is set through interactable in
    // ShowOpponentGuide. The group is added the first time a part needs one.
    const auto light = [](engine::GameObject* part, bool lit) {
        if (!part) return;
        auto* group = part->GetComponent<ui::CanvasGroup>();
        if (!group) group = part->AddComponent<ui::CanvasGroup>();
        group->alpha = lit ? 1.0f : 0.3f;
    };
    for (engine::GameObject* part : opponentHeader) light(part, _guide == 0);
    // Up to guide 2 no pick counts yet, so all cards are lit; this also covers guide 0, after the
    // choice is confirmed.
    for (std::size_t i = 0; i < opponentCards.size(); ++i)
        light(opponentCards[i] ? opponentCards[i]->gameObject() : nullptr,
              _guide <= 2 || static_cast<int>(i) == _selected);
    if (managerButton) light(managerButton->gameObject(), _guide == 0 || _guide == 4);
    if (proceedButton) light(proceedButton->gameObject(), _guide == 0 || _guide == 5);
}

void TutorialMenuManager::OpponentGuideNext() {
    if (CurrentStep() != Step::SELECT_OPPONENT) return;
    // Guides 2 and 4 are missing on purpose: they wait for SelectOpponent and ToggleManager.
    if (_guide == 1) ShowOpponentGuide(2);
    else if (_guide == 3) ShowOpponentGuide(4);
}

void TutorialMenuManager::SelectOpponent(int index) {
    // Only guide 2 accepts a pick, and showing guide 3 right after it closes this door, so the
    // pick cannot change later.
    if (CurrentStep() != Step::SELECT_OPPONENT || _guide != 2 || index < 0 ||
        index >= static_cast<int>(opponentCards.size()))
        return;
    _selected = index;
    for (std::size_t i = 0; i < opponentCards.size(); ++i)
        if (auto* img = opponentCards[i]->gameObject()->GetComponent<ui::Image>())
            img->color = static_cast<int>(i) == index ? ui::Color{0.93f, 0.62f, 0.16f, 1.0f} : ui::Color{0.23f, 0.26f, 0.34f, 1.0f};
    ShowOpponentGuide(3);
}

void TutorialMenuManager::ToggleManager() {
    // The manager is lent once, on the picked card, when the guide asks for it.
    if (CurrentStep() != Step::SELECT_OPPONENT || _guide != 4 || _selected < 0) return;
    _managerApplied = true;
    // The card shows the lowered difficulty within the card's bounds; the games play the real one.
    if (_selected < static_cast<int>(opponentDifficultyTexts.size()) && opponentDifficultyTexts[static_cast<std::size_t>(_selected)])
        opponentDifficultyTexts[static_cast<std::size_t>(_selected)]->text =
            Text("difficulty") + DifficultyFigure(std::clamp(Difficulty(), 1.0f, 10.0f));
    ShowOpponentGuide(5);
}

void TutorialMenuManager::ConfirmOpponent() {
    // Guide 5 is reached only through ToggleManager, so a card is picked and the manager applied
    // by now. Guide 0 and the new step make a second press do nothing.
    if (CurrentStep() != Step::SELECT_OPPONENT || _selected < 0 || _guide != 5) return;
    if (GameTutorialManager::instance) GameTutorialManager::instance->TakeBackLentManagerBoost();
    ShowOpponentGuide(0);
    SetStep(Step::MOVES);
    StartMove(Move::Power);
}

// --- the three move games: the show's own, played until each is perfect ---

void TutorialMenuManager::StartMove(Move move) {
    // The games run in the order Power, Submission, Aerial, each started by MoveNext from the one
    // before. Clearing _moveDone lets KUpdate tick the new game and its taps count.
    _move = move;
    _moveDone = false;
    MoveScreen* s = move == Move::Power ? &power : move == Move::Submission ? &submission : &aerial;
    ShowOnly(s->root);
    if (s->result) s->result->text = "";
    if (s->next) s->next->gameObject()->SetActive(false);
    // The hold asks the player to get ready until the first tap; the others take taps at once.
    SetTapCaption(*s, move == Move::Submission ? "ready" : "tap");
    // The show's own pace for the practice difficulty and the wrestler's stats.
    const Enums::MoveType kind = move == Move::Aerial       ? Enums::MoveType::AERIAL
                                 : move == Move::Submission ? Enums::MoveType::SUBMISSION
                                                            : Enums::MoveType::POWER;
    // The power and aerial games use the single value of the tuning; the hold uses its submission
    // part.
    const MoveGameTuning tuning = TuneMoveGame(kind, Difficulty());
    if (move == Move::Power) _power.Start(tuning.value, 0);
    // The practice ring moves at once: no ready pause.
    if (move == Move::Aerial) _aerial.StartRunning(tuning.value);
    if (move == Move::Submission) {
        // A copy, so the practice limits set below stay out of the tuning it came from.
        SubmissionMoveGame::Tuning t = tuning.submission;
        // The practice hold starts on the player's first tap, has no time limit and never ends
        // on the opponent's pull.
        t.startOnFirstTap = true;
        t.duration = std::numeric_limits<float>::infinity();
        t.ratioFloor = 0.0f;
        _submission.Start(t);
    }
}

void TutorialMenuManager::SetTapCaption(MoveScreen& s, const char* key) {
    if (!s.tapCaption) return;
    s.tapCaption->Set(s.tapCaption->section, key);
    s.tapCaption->LangSelect();
}

std::string TutorialMenuManager::GradeText(int grade) const {
    static const char* const keys[] = {"result_botch", "result_horrible", "result_poor", "result_good", "result_great", "result_perfect"};
    // Grades run from 0, a botch, to 5, perfect; anything outside is pulled to the nearer end,
    // which keeps the index within the table.
    return Text(keys[std::clamp(grade, 0, 5)]);
}

void TutorialMenuManager::ShowMoveResult(MoveScreen& s, int grade) {
    if (s.result) s.result->text = GradeText(grade);
    // Only a perfect grade ends the game: _moveDone then blocks further taps and ticks, and Next
    // appears. Lower grades leave the player in the same game.
    if (grade >= 5) {
        _moveDone = true;
        if (s.next) s.next->gameObject()->SetActive(true);
    }
}

void TutorialMenuManager::PowerTap() {
    if (_move != Move::Power || _moveDone) return;
    // A tap may give no grade, in which case neither the text nor the game's run is touched here.
    if (auto grade = _power.Tap()) {
        ShowMoveResult(power, *grade);
        // A tap short of perfect is only graded: the slider sweeps on.
        if (*grade < 5) _power.Resume();
    }
}

void TutorialMenuManager::AerialTap() {
    if (_move != Move::Aerial || _moveDone) return;
    if (auto grade = _aerial.Tap()) {
        ShowMoveResult(aerial, *grade);
        if (*grade < 5) _aerial.Resume();
    }
}

void TutorialMenuManager::SubmissionTap() {
    if (_move != Move::Submission || _moveDone) return;
    // Read before the tap, because the tap itself can start the hold. The caption then changes on
    // that one tap and not on each later one.
    const bool starting = _submission.InReady();
    if (auto grade = _submission.Tap()) ShowMoveResult(submission, *grade);
    if (starting && _submission.InGame()) SetTapCaption(submission, "tap");
}

void TutorialMenuManager::MoveNext() {
    // The step stays MOVES through all three games and becomes PROMO after the last. _moveDone
    // stays set then, but _move is None, so another press falls through without effect.
    if (!_moveDone) return;
    if (_move == Move::Power) return StartMove(Move::Submission);
    if (_move == Move::Submission) return StartMove(Move::Aerial);
    if (_move == Move::Aerial) {
        _move = Move::None;
        SetStep(Step::PROMO);
        ShowOnly(messageScreen);
        MessageNext();
    }
}

// --- the practice promo ---

void TutorialMenuManager::StartPromo() {
    ShowOnly(promoScreen);
    auto lines = [](const char* node) {
        auto bank = DialogueBanks::LoadNode(DialogueBanks::SelectedLanguage(), "promo options", node);
        return bank ? bank->options : std::vector<std::string>{};
    };
    // Every line of both sides, a line the two share dealt as often as it stands there.
    std::vector<std::string> all = lines("Disposition/Face");
    // The loop keeps the temporary list alive while it runs, so its strings can be moved out
    // instead of copied.
    for (auto& line : lines("Disposition/Heel")) all.push_back(std::move(line));
    const MinigamesDataManager* t = MinigamesDataManager::instance;
    // The answer clock runs at a lent manager's ease and the wrestler's charisma, but in the
    // practice it never runs out: it only paces the bar.
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // The 2.0 less the manager's reduction is the same sum as in Difficulty(). Without a player
    // the charisma counts as 0, and without the minigame data the answer time is 10 seconds.
    const float answer =
        t ? MinigameMath::PromoAnswerTime(2.0f - t->ManagerDifficultyReduction(), player ? player->RawCharisma() : 0.0f,
                                          t->PromoEasyDifficulty(), t->PromoMediumDifficulty(), t->PromoEasyBaseTime(),
                                          t->PromoMediumBaseTime(), t->PromoHardBaseTime())
          : 10.0f;
    _promo.wrongPickEnds = false;
    _promo.answerTimeEnds = false;
    _promo.Start(all, t ? t->PromoTimeToMemorize() : 3.0f, t ? t->PromoTimeToMix() : 0.7f, answer);
    // The lines lie dealt with the right ones marked; the memorising starts with the player's Next.
    _promoStarted = false;
    if (promoNext) promoNext->gameObject()->SetActive(false);
    if (promoStart) promoStart->gameObject()->SetActive(true);
    SyncPromo();
}

void TutorialMenuManager::PromoStart() {
    // Until this press KUpdate does not tick the promo, so the player can read the dealt lines as
    // long as needed.
    if (CurrentStep() != Step::PROMO || !_promo.IsActive() || _promoStarted) return;
    _promoStarted = true;
    if (promoStart) promoStart->gameObject()->SetActive(false);
}

void TutorialMenuManager::SyncPromo() {
    if (promoTimerField) {
        const auto state = _promo.state();
        const bool timed = _promo.IsActive() && _promoStarted &&
                           (state == PromoGame::State::MEMORIZING || state == PromoGame::State::ANSWERING);
        promoTimerField->SetActive(timed);
        // The bar shrinks as the timer fills: at a TimerBar of 0.25 it keeps three quarters of its
        // width.
        if (promoTimerBar) promoTimerBar->gameObject()->rect.sizeDelta.x = PromoTimerWidth * (1.0f - _promo.TimerBar());
    }
    const auto& tiles = _promo.Tiles();
    for (std::size_t i = 0; i < tiles.size() && i < promoTiles.size(); ++i) {
        // tile.at holds the column, then the row. Column 1 in row 0 lies half a column pitch to
        // the right and two row pitches up; row 2 gives a height of 0, and row 4 lies two pitches
        // down.
        const PromoGame::Tile& tile = tiles[i];
        ui::Button* b = promoTiles[i];
        // Two columns, five rows, the middle row on the board's centre line.
        b->gameObject()->rect.anchoredPosition = {(tile.at.first - 0.5f) * (PromoTileWidth + PromoTileGap.x),
                                                  (2.0f - tile.at.second) * (PromoTileHeight + PromoTileGap.y)};
        if (ui::Text* caption = b->gameObject()->GetComponentInChildren<ui::Text>(true); caption && caption->text != tile.text)
            caption->text = tile.text;
        // The later assignment wins: grey is the default, green marks a correct pick or, while
        // memorising, a right line, and red for a wrong pick goes over both.
        ui::Color color{0.23f, 0.26f, 0.34f, 1.0f};
        const bool memorising = _promo.state() == PromoGame::State::MEMORIZING;
        if (tile.look == PromoGame::Look::Correct || (memorising && _promo.IsRight(tile.id))) color = {0.18f, 0.62f, 0.32f, 1.0f};
        if (tile.look == PromoGame::Look::Wrong) color = {0.78f, 0.24f, 0.22f, 1.0f};
        if (auto* img = b->gameObject()->GetComponent<ui::Image>()) img->color = color;
        // While the lines are picked, the trainer's guide leaves only the five right ones bright.
        auto* group = b->gameObject()->GetComponent<ui::CanvasGroup>();
        if (!group) group = b->gameObject()->AddComponent<ui::CanvasGroup>();
        group->alpha = _promo.state() == PromoGame::State::ANSWERING && !_promo.IsRight(tile.id) ? 0.3f : 1.0f;
    }
}

void TutorialMenuManager::PromoTile(int index) {
    if (CurrentStep() != Step::PROMO || !_promo.IsActive()) return;
    const auto& tiles = _promo.Tiles();
    if (index < 0 || index >= static_cast<int>(tiles.size())) return;
    // The button's index is only a place in the list; the game is told the id of the tile found
    // there.
    _promo.Select(tiles[static_cast<std::size_t>(index)].id);
    SyncPromo();
    if (_promo.Found() >= PromoGame::RightCount && promoNext) promoNext->gameObject()->SetActive(true);
}

void TutorialMenuManager::PromoFinished() {
    // Checks the count again instead of relying on the Next button being hidden until enough lines
    // are found.
    if (CurrentStep() != Step::PROMO || _promo.Found() < PromoGame::RightCount) return;
    SetStep(Step::FINISHED_MINIGAMES);
    ShowOnly(messageScreen);
    MessageNext();
}

// --- the reveal of the first promotions ---

void TutorialMenuManager::ShowUnlockPage() {
    // The index must lie within the list: ConversationEnded checks for an empty one and UnlockNext
    // checks the end before calling this.
    const PromotionDataManager::PromotionPtr& p = _unlocked[static_cast<std::size_t>(_unlockIndex)];
    auto logo = p->PromotionLogo();
    if (unlockLogo) {
        // Logo and initials share the place: a promotion without a logo shows its initials
        // instead.
        unlockLogo->sprite = logo;
        unlockLogo->gameObject()->SetActive(logo != nullptr);
    }
    if (unlockInitials) {
        unlockInitials->text = p->promotionInitials;
        unlockInitials->gameObject()->SetActive(logo == nullptr);
    }
    if (unlockName) unlockName->text = p->promotionName;
    // A new page starts its own reveal; the previous page's one stops here.
    _unlockStage = 0;
    _unlockTime = 0.0f;
    _unlockNextUsable = false;
    _struck = false;
    for (ui::CanvasGroup* g : {unlockRibbonGroup, unlockSubtitleGroup, unlockPromotionGroup, unlockLightningGroup, unlockNextGroup})
        if (g) g->alpha = 0.0f;
    if (unlockNextGroup) unlockNextGroup->interactable = false;
}

int TutorialMenuManager::DoLightning() {
    static const int id = ui::Animator::StringToHash("DoLightning");
    return id;
}

// Ribbon, subtitle and promotion fade in one after the other; lightning strikes as the
// promotion is up, and Next comes last.
void TutorialMenuManager::TickUnlock(float dt) {
    // Stage -1 means no reveal is running. Stages 0 to 3 last 0.3, 0.2, 0.4 and 0.3 seconds, so
    // Next can be pressed after about 0.9 seconds and is fully visible after about 1.2. The time
    // restarts at zero for each stage, so a frame's overshoot is dropped and slow frames stretch
    // the whole a little.
    if (_unlockStage < 0) return;
    _unlockTime += dt;
    const auto fade = [this](ui::CanvasGroup* g, float length) {
        if (g) g->alpha = std::clamp(_unlockTime / length, 0.0f, 1.0f);
        // The answer depends on time alone, so a group missing from the scene does not stall the
        // reveal.
        return _unlockTime >= length;
    };
    const auto nextStage = [this] {
        ++_unlockStage;
        _unlockTime = 0.0f;
    };
    switch (_unlockStage) {
        case 0:
            if (fade(unlockRibbonGroup, 0.3f)) nextStage();
            break;
        case 1:
            if (fade(unlockSubtitleGroup, 0.2f)) nextStage();
            break;
        case 2:
            fade(unlockPromotionGroup, 0.3f);
            // The stage goes on for some frames after 0.3 seconds; _struck keeps it to one strike
            // and one sound per page.
            if (_unlockTime > 0.3f && !_struck) {
                _struck = true;
                ++_lightningStrikes;
                if (unlockLightningGroup) unlockLightningGroup->alpha = 1.0f;
                if (lightningAnimator) lightningAnimator->SetTrigger(DoLightning());
                if (SFXPlayerManager::instance && lightningClip)
                    SFXPlayerManager::instance->PlayOneShot(lightningClip, lightningClipVolume);
            }
            // Tested after the strike in the same call, so even a frame long enough to pass both
            // times still strikes before Next becomes usable.
            if (_unlockTime >= 0.4f) {
                _unlockNextUsable = true;
                if (unlockNextGroup) unlockNextGroup->interactable = true;
                nextStage();
            }
            break;
        default:
            if (fade(unlockNextGroup, 0.3f)) _unlockStage = -1;
            break;
    }
}

void TutorialMenuManager::UnlockNext() {
    // Presses during the reveal are ignored. With two promotions the first press moves the index
    // to 1 and shows the second page, and the next moves it to 2 and opens the rewards.
    if (!_unlocked.empty() && !_unlockNextUsable) return;
    ++_unlockIndex;
    if (_unlockIndex < static_cast<int>(_unlocked.size())) return ShowUnlockPage();
    _unlockStage = -1;
    ShowOnly(rewardScreen);
    _perks = LevelProgressionDataManager::instance ? LevelProgressionDataManager::instance->InitialReward()
                                                   : LevelProgressionDataManager::LevelUpPerks{};
    ShowRewardFrom(0);
}

// --- the rewards ---

std::string TutorialMenuManager::BoostSprite(int item, Enums::InventoryPosition position) {
    // Items are numbered as in ShowRewardFrom: cash, miles, contract, manager, referee. Cash and
    // miles are answered before the position is checked because they do not depend on one.
    const int p = static_cast<int>(position);
    if (item == 0) return "UI/icon_money";
    if (item == 1) return "UI/icon_miles";
    // A position outside the card (NONE) has no picture.
    if (p < 0 || p > static_cast<int>(Enums::InventoryPosition::CHAMPION)) return "";
    if (item == 2) return "UI/icon_contract";
    ShopBoostsDataManager* boosts = ShopBoostsDataManager::instance;
    if (!boosts) return "";
    const auto& names = item == 3 ? boosts->_managerNameByPosition : boosts->_refereeNameByPosition;
    // The name lists may be shorter than the range of positions. The empty path returned then
    // makes ShowRewardFrom hide the picture.
    if (static_cast<std::size_t>(p) >= names.size()) return "";
    return "Wrestlers/Assets/wrestler_" + names[static_cast<std::size_t>(p)] + "_portrait_body";
}

void TutorialMenuManager::ShowRewardFrom(int item) {
    static const char* units[] = {"unit_cash", "unit_miles", "unit_contract", "unit_manager", "unit_referee"};
    static const char* positions[] = {"opener", "low_card", "mid_card", "upper_card", "main_event", "champion"};
    const int amounts[] = {_perks.money, _perks.miles, _perks.contract, _perks.manager, _perks.referee};
    // Shows the first item from here on with an amount above zero and leaves _rewardItem one past
    // it. With 100 cash, no miles and 2 contracts, the first call shows cash and leaves 1; the
    // next skips miles, shows contracts and leaves 3; the one after finds nothing and finishes.
    for (_rewardItem = item; _rewardItem < 5; ++_rewardItem) {
        const int amount = amounts[_rewardItem];
        if (amount <= 0) continue;
        // Cash has a single wording, while the other units choose their text key by the amount.
        const std::string unit = _rewardItem == 0 ? std::string(units[0]) : screens::CountedKey(units[_rewardItem], amount);
        if (rewardQuantity) rewardQuantity->text = "+" + std::to_string(amount) + " " + Text(unit);
        const std::string sprite = BoostSprite(_rewardItem, _perks.inventoryPosition);
        if (rewardImage) {
            rewardImage->sprite = sprite.empty() ? nullptr : engine::Resources::LoadSprite(sprite);
            rewardImage->gameObject()->SetActive(!sprite.empty());
        }
        const int pos = static_cast<int>(_perks.inventoryPosition);
        if (rewardPosition) {
            // Cash and miles belong to no place on the card, so the position is hidden for them.
            rewardPosition->gameObject()->SetActive(_rewardItem >= 2);
            if (pos >= 0 && pos < 6) rewardPosition->text = Text(positions[pos]);
        }
        if (_rewardItem == 0 && SFXPlayerManager::instance) SFXPlayerManager::instance->PlayMoneySFX();
        ++_rewardItem;
        return;
    }
    FinishedGivingReward();
}

void TutorialMenuManager::RewardNext() {
    // The value 5 is reached when the referee item was the one shown, so nothing is left to look
    // for.
    if (_rewardItem < 5) return ShowRewardFrom(_rewardItem);
    FinishedGivingReward();
}

void TutorialMenuManager::FinishedGivingReward() {
    GameTutorialManager* service = GameTutorialManager::instance;
    _rewardItem = 0;
    ShowOnly(nullptr);
    // Both rewards end here, and the step tells them apart. The final reward is applied before
    // FinishedTutorial because that call starts the save, and it also sets the step back to
    // WELCOME, so it comes last.
    if (CurrentStep() == Step::FINISHED_TUTORIAL) {
        if (service) service->ApplyTutorialReward();
        goToHome.Invoke();
        if (service) service->FinishedTutorial();
        return;
    }
    SetStep(Step::SIGN_CONTRACT);
    // Does nothing when the first reward was already paid, for example on a second run of the
    // tutorial, although the pages were shown again.
    if (service) service->ApplyInitialReward();
    goToHome.Invoke();
}

void TutorialMenuManager::KUpdate() {
    const float dt = engine::Time::deltaTime();
    switch (_move) {
        case Move::Power:
            // A finished game is no longer ticked but still drawn, so the perfect result stands
            // still until Next.
            if (!_moveDone) _power.Tick(dt);
            power.game.Draw(_power);
            break;
        case Move::Submission:
            // The balance becomes a grade in steps of 0.2, cut toward zero: 0.5 gives 2. Values
            // between -0.2 and 0 also give 0, and at -0.2 or below the last text stays.
            if (!_moveDone) _submission.Tick(dt);
            // While the hold runs, its balance is graded on every frame.
            if (!_moveDone && _submission.InGame() && submission.result && _submission.Ratio() > -0.2f)
                submission.result->text = GradeText(static_cast<int>(_submission.Ratio() / 0.2f));
            submission.game.Draw(_submission);
            break;
        case Move::Aerial:
            if (!_moveDone) _aerial.Tick(dt);
            aerial.game.Draw(_aerial);
            break;
        case Move::None: break;
    }
    // Without _promoStarted the memorising time would run while the player is still waiting to
    // press start.
    if (_promo.IsActive() && _promoStarted) {
        _promo.Tick(dt);
        SyncPromo();
    }
    TickUnlock(dt);
}
