/*
 * Runs the daily incident: a mock news post with a question and three answers, followed by a gain
 * or a loss of miles or boosts. The functions in namespace home put an incident into
 * HomeIncidentManager, whose Activate draws names and outcomes through Reset; SelectedOption marks
 * an answer, a first Confirm settles it and a second one leaves. A right or wrong answer passes
 * control to HomeIncidentRewardManager, whose rows report the player's pick back to it through a
 * callback. Its ConfirmButton pays out and raises goToMain, which the incident screen listens to
 * in order to finish. KInitialize has to run before either screen opens, since it wires the rows
 * and that listener.
 */
#include "home/HomeIncidentManager.h"

#include <algorithm>

#include "data/DateManager.h"
#include "data/IncidentDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "home/DailyChallengesDataManager.h"
#include "persistence/SaveManager.h"
#include "screens/ViewFeed.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/ScreenBlackboards.h"
#include "ui/RichText.h"

namespace {
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
// Null when there is no player data manager or it holds no player yet, so callers test the result
// before using it.
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
bool DoingTutorial() {
    return ScreenBlackboards::instance && ScreenBlackboards::instance->tutorialInfo.isDoingTutorial;
}
void SavePlayerThenChallenges() {
    if (!SaveManager::instance) return;
    // The challenges are saved from the callback of the player save, so the second save starts
    // only once the first has reported back. Both results are ignored: a failed player save still
    // leads to the challenges save.
    SaveManager::instance->SaveData([](bool, const std::string&) {
        // The manager is looked up again because the callback may run after it has gone.
        if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
    });
}
void AdvanceIncidentChallenge() {
    if (auto* d = DailyChallengesDataManager::instance) {
        auto& c = d->_challengeRespondIncident;
        c.ChallengeProgress(c.ChallengeProgress() + 1);
    }
    // This flag ends the first-incident treatment: GetNewIncident and AvaliateIncidentOcurrence
    // read it to decide whether the player still gets the fixed first incident. It has to be set
    // before a save for the save to carry it.
    if (PlayerData* p = Player()) p->hasDoneIncident = true;
}
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // An empty search text matches at any position, so the loop below would never end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Skipping the inserted text keeps a replacement that contains the search text from being
        // matched again. Replacing "a" by "aa" in "ba" gives "baa" and resumes at 3, where nothing
        // is left to find.
        at += to.size();
    }
}
}  // namespace

// --- Reward rows -------------------------------------------------------------------------------

void UIIncidentRewardItem::SetItem(Enums::BoostItemType type) {
    _itemType = type;
    // Miles are held once for the whole player, not per card position, so those rows show no
    // position.
    _positionShown = type != Enums::BoostItemType::MILES && type != Enums::BoostItemType::AEROPLANE;
}

// These amounts feed only the preview that SetPositionContent shows; GiveReward reads them again
// from IncidentDataManager when it pays.
void UIIncidentRewardItem::SetRewardValues(int miles, int contract, int manager, int referee) {
    _milesReward = miles;
    _contractReward = contract;
    _managerReward = manager;
    _refereeReward = referee;
}

void UIIncidentRewardItem::ResetLogic(bool won) {
    _selected = false;
    _won = won;
    _buttonText = HomeText(won ? "add_btn" : "remove_btn");
}

void UIIncidentRewardItem::SetUnlockedPosition(Enums::InventoryPosition position) {
    _unlockedPosition = position;
    // Starting again from the lowest position keeps the index within the new limit, whatever the
    // row showed at the last opening.
    _positionIndex = 0;
    SetPositionContent();
}

// What the player holds now of the row's kind, at the position the arrows have reached. A missing
// player or inventory counts as 0, which blocks the button when losing.
int UIIncidentRewardItem::Count() const {
    PlayerData* p = Player();
    if (!p) return 0;
    if (_itemType == Enums::BoostItemType::MILES) return p->miles();
    const PlayerData::Inventory* inv = p->InventoryFor(static_cast<Enums::InventoryPosition>(_positionIndex));
    if (!inv) return 0;
    switch (_itemType) {
        case Enums::BoostItemType::CONTRACT: return inv->Contract();
        case Enums::BoostItemType::MANAGER: return inv->Manager();
        case Enums::BoostItemType::REFEREE: return inv->Referee();
        default: return 0;
    }
}

int UIIncidentRewardItem::Amount() const {
    switch (_itemType) {
        case Enums::BoostItemType::MILES: return _milesReward;
        case Enums::BoostItemType::CONTRACT: return _contractReward;
        case Enums::BoostItemType::MANAGER: return _managerReward;
        case Enums::BoostItemType::REFEREE: return _refereeReward;
        default: return 0;
    }
}

// Rebuilds everything the row displays from its state. It has to run after any change to the
// selection, position, outcome or interactable flag, because none of the shown values update by
// themselves.
void UIIncidentRewardItem::SetPositionContent() {
    switch (_itemType) {
        case Enums::BoostItemType::CONTRACT: _itemNameText = HomeText("contract_title"); break;
        case Enums::BoostItemType::MANAGER: _itemNameText = HomeText("manager_title"); break;
        case Enums::BoostItemType::REFEREE: _itemNameText = HomeText("referee_title"); break;
        case Enums::BoostItemType::MILES: _itemNameText = HomeText("car_title"); break;
        default: _itemNameText.clear(); break;
    }
    const bool boost = _itemType == Enums::BoostItemType::CONTRACT || _itemType == Enums::BoostItemType::MANAGER ||
                       _itemType == Enums::BoostItemType::REFEREE;
    _itemPositionText =
        boost ? HomeText(InventoryPositionTextKey(static_cast<Enums::InventoryPosition>(_positionIndex))) : std::string();
    const int count = Count();
    const int amount = Amount();
    // When losing, a row with nothing held at this position cannot be picked. The stock itself
    // changes only in GiveReward, so a picked row keeps a count above zero and can still be
    // undone.
    _pinkInteractable = _won || count != 0;
    int shown = count;
    // Previews the result of the pick. Holding 2 with an amount of 3 shows 5 after a right answer
    // and 0, not -1, after a wrong one.
    if (_selected) shown = _won ? count + amount : std::max(count - amount, 0);
    _itemCount = std::to_string(shown);
    // The arrows disappear while the row is selected, so it stays on the position that PinkButton
    // reported; the manager stores that position once and is not told of later steps.
    const bool arrows = _interactable && !_selected && boost;
    _leftShown = arrows && _positionIndex > 0;
    // The right arrow stops at the unlocked position: with index 2 unlocked it shows at 0 and 1
    // but not at 2.
    _rightShown = arrows && _positionIndex < static_cast<int>(_unlockedPosition);
}

bool UIIncidentRewardItem::AvaliateIfHaveOptions() const {
    if (_won) return true;
    PlayerData* p = Player();
    if (!p) return false;
    if (_itemType == Enums::BoostItemType::MILES || _itemType == Enums::BoostItemType::AEROPLANE) return p->miles() != 0;
    // Only the positions the arrows reach count: a boost held above them cannot be picked, and
    // counting it would leave a losing player with nothing to press and no way out.
    for (int i = 0; i <= static_cast<int>(_unlockedPosition); ++i) {
        const PlayerData::Inventory* inv = p->InventoryFor(static_cast<Enums::InventoryPosition>(i));
        if (!inv) continue;
        if (_itemType == Enums::BoostItemType::CONTRACT && inv->Contract() > 0) return true;
        if (_itemType == Enums::BoostItemType::MANAGER && inv->Manager() > 0) return true;
        if (_itemType == Enums::BoostItemType::REFEREE && inv->Referee() > 0) return true;
    }
    return false;
}

void UIIncidentRewardItem::ActivateInteraction(bool on) {
    _interactable = on;
    _alpha = on ? 1.0f : 0.64f;
    SetPositionContent();
}

void UIIncidentRewardItem::PinkButton() {
    if (!_interactable || !_pinkInteractable) return;
    // The flag flips before the callback because deselecting makes the manager refresh all rows,
    // this one included, and they read it. On selecting, the manager refreshes only the other
    // rows, so this row rebuilds itself at the end.
    _selected = !_selected;
    _buttonText = HomeText(_selected ? "undo_title" : (_won ? "add_btn" : "remove_btn"));
    if (selected) selected(_id, _selected, _positionIndex, _itemType);
    SetPositionContent();
}

void UIIncidentRewardItem::LeftButton() {
    _positionIndex = std::max(_positionIndex - 1, 0);
    SetPositionContent();
}

void UIIncidentRewardItem::RightButton() {
    // The smallest of the three wins: at index 2 with position 2 unlocked, min(3, 5, 2) stays at
    // 2.
    _positionIndex = std::min({_positionIndex + 1, 5, static_cast<int>(_unlockedPosition)});
    SetPositionContent();
}

// --- Reward screen -------------------------------------------------------------------------------

void HomeIncidentRewardManager::KInitialize() {
    // The order here fixes the row ids, which equal the index in _rewardItemUIList. Until this has
    // run, the rows are all miles rows with id 0 and no callback.
    const Enums::BoostItemType kinds[4] = {Enums::BoostItemType::CONTRACT, Enums::BoostItemType::MANAGER,
                                           Enums::BoostItemType::REFEREE, Enums::BoostItemType::MILES};
    for (int i = 0; i < 4; ++i) {
        UIIncidentRewardItem& row = _rewardItemUIList[static_cast<size_t>(i)];
        row.SetItem(kinds[i]);
        row.SetID(i);
        // The callback holds this, so the manager must stay at the same address for as long as its
        // rows are used; rows in a copy would still report to the original.
        row.selected = [this](int id, bool sel, int pos, Enums::BoostItemType type) { SelectedOption(id, sel, pos, type); };
    }
}

void HomeIncidentRewardManager::LangSelect() {
    const screens::RaiseOnExit raise{changed};
    _confirmTxt = HomeText("CONFIRM");
}

Enums::InventoryPosition HomeIncidentRewardManager::GetUnlockedPosition() {
    PlayerData* p = Player();
    return p ? UnlockedPosition(p->level) : Enums::InventoryPosition::OPENER;
}

// Tests the highest threshold first and returns the first one reached, with the threshold itself
// included. If lower card needed level 5, mid card 10 and upper card 20, level 12 would give
// MID_CARD.
Enums::InventoryPosition HomeIncidentRewardManager::UnlockedPosition(int level) {
    const auto* d = IncidentDataManager::instance;
    if (!d) return Enums::InventoryPosition::OPENER;
    if (level >= d->IncidentUnlockChampion()) return Enums::InventoryPosition::CHAMPION;
    if (level >= d->IncidentUnlockMainEvent()) return Enums::InventoryPosition::MAIN_EVENT;
    if (level >= d->IncidentUnlockUpperCard()) return Enums::InventoryPosition::UPPER_CARD;
    if (level >= d->IncidentUnlockMidCard()) return Enums::InventoryPosition::MID_CARD;
    if (level >= d->IncidentUnlockLowerCard()) return Enums::InventoryPosition::LOWER_CARD;
    return Enums::InventoryPosition::OPENER;
}

void HomeIncidentRewardManager::Activate(bool won) {
    _won = won;
    // -1 means no pick, and GiveReward then changes nothing. Without this reset, a pick from the
    // last opening could be paid again.
    _selectedOption = -1;
    _selectedPosition = -1;
    _selectedItemType = Enums::BoostItemType::MILES;
    const Enums::InventoryPosition unlocked = GetUnlockedPosition();
    const auto* d = IncidentDataManager::instance;
    bool anyOption = false;
    for (UIIncidentRewardItem& row : _rewardItemUIList) {
        if (d) row.SetRewardValues(d->MilesReward(), d->ContractReward(), d->ManagerReward(), d->RefereeReward());
        // The outcome and the unlocked position are set before the options are checked, because
        // AvaliateIfHaveOptions depends on both.
        row.ResetLogic(won);
        row.SetUnlockedPosition(unlocked);
        row.ActivateInteraction(true);
        anyOption = anyOption || row.AvaliateIfHaveOptions();
    }
    // Normally the button waits for a pick. A losing player who holds nothing could never make
    // one, so it is shown at once and confirming costs nothing.
    SetConfirmButtonActive(!anyOption);
    _title = HomeText(won ? "choose_your_reward" : "lose_reward");
    _description = HomeText(won ? "select_item_increase" : "select_item_discard");
    _confirmTxt = HomeText("CONFIRM");
    _open = true;
    if (_rewardScreen) _rewardScreen->SetActive(true);
    changed.Invoke();
}

void HomeIncidentRewardManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    _open = false;
    if (_rewardScreen) _rewardScreen->SetActive(false);
}

void HomeIncidentRewardManager::SetConfirmButtonActive(bool on) {
    // An unchanged state raises no event, which is why Activate and SelectedOption raise changed
    // themselves afterwards.
    if (_confirmShown == on) return;
    _confirmShown = on;
    changed.Invoke();
}

// Keeps at most one row picked. Picking locks the others while the picked row stays usable for
// undo; undoing unlocks them all and hides the confirm button again.
void HomeIncidentRewardManager::SelectedOption(int id, bool sel, int position, Enums::BoostItemType type) {
    if (sel) {
        for (UIIncidentRewardItem& row : _rewardItemUIList)
            if (row._id != id) row.ActivateInteraction(false);
        _selectedOption = id;
        _selectedPosition = position;
        _selectedItemType = type;
        SetConfirmButtonActive(true);
    } else {
        for (UIIncidentRewardItem& row : _rewardItemUIList) row.ActivateInteraction(true);
        _selectedOption = -1;
        _selectedPosition = -1;
        _selectedItemType = Enums::BoostItemType::MILES;
        SetConfirmButtonActive(false);
    }
    changed.Invoke();
}

void HomeIncidentRewardManager::GiveReward() {
    const screens::RaiseOnExit raise{changed};
    // Reached without a pick when a losing player had nothing to give up.
    if (_selectedOption < 0) return;
    PlayerData* p = Player();
    const auto* d = IncidentDataManager::instance;
    if (!p || !d) return;
    // A right answer adds and a wrong one subtracts: with a contract reward of 2, a stock of 5
    // becomes 7 or 3.
    const int sign = _won ? 1 : -1;
    // Miles are handled before the inventory lookup because they belong to no position.
    if (_selectedItemType == Enums::BoostItemType::MILES) {
        p->miles(p->miles() + sign * d->MilesReward());
        return;
    }
    PlayerData::Inventory* inv = p->InventoryFor(static_cast<Enums::InventoryPosition>(_selectedPosition));
    if (!inv) return;
    switch (_selectedItemType) {
        case Enums::BoostItemType::CONTRACT: inv->Contract(inv->Contract() + sign * d->ContractReward()); break;
        case Enums::BoostItemType::MANAGER: inv->Manager(inv->Manager() + sign * d->ManagerReward()); break;
        case Enums::BoostItemType::REFEREE: inv->Referee(inv->Referee() + sign * d->RefereeReward()); break;
        default: break;
    }
}

void HomeIncidentRewardManager::ConfirmButton() {
    const screens::RaiseOnExit raise{changed};
    if (!_open || !_confirmShown) return;
    // The payout and the challenge step come before the save so that it includes both. Raising
    // goToMain comes last, since its listener EndIncident moves on from the incident. During the
    // tutorial nothing is saved here.
    GiveReward();
    AdvanceIncidentChallenge();
    if (!DoingTutorial()) SavePlayerThenChallenges();
    goToMain.Invoke();
}

// --- Incident screen ----------------------------------------------------------------------------

engine::Random& HomeIncidentManager::Rng() { return _random ? *_random : engine::Random::Shared(); }

void HomeIncidentManager::Changed() {
    changed.Invoke();
}

void HomeIncidentManager::KInitialize() {
    if (_rewardManager) {
        // Finishing the reward screen goes through EndIncident, which picks between the main
        // screen and the tutorial, so the reward screen need not know about either.
        _rewardManager->goToMain.AddListener([this] { EndIncident(); });
        _rewardManager->KInitialize();
    }
    // Clearing the flag while no incident is held lets the next AvaliateIncidentOcurrence choose
    // one, even on a day that already had its own.
    if (DateManager::instance) DateManager::instance->incidentReset.AddListener([this] { finishedIncident = false; });
}

void HomeIncidentManager::LangSelect() {
    _interview_title = HomeText("interview_title");
    _with = HomeText("with");
    Changed();
}

void HomeIncidentManager::Activate() {
    // The post is prepared before the screen object is switched on, so it never appears with the
    // texts of an earlier incident.
    Reset();
    _open = true;
    if (_incidentScreen) _incidentScreen->SetActive(true);
    Changed();
}

void HomeIncidentManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    _open = false;
    if (_incidentScreen) _incidentScreen->SetActive(false);
    if (_rewardManager) _rewardManager->Deactivate();
}

std::string HomeIncidentManager::ReplaceNamesInText(std::string text, const std::string& publication,
                                                    const std::string& wrestler, const std::string& promotion,
                                                    const std::string& promoter, const std::string& player) {
    // The names are escaped so that markup characters inside them show as text. The uppercase tags
    // further down are added around the escaped name and therefore still work as tags.
    const std::string pub = ui::EscapeRichText(publication);
    const std::string w = ui::EscapeRichText(wrestler);
    const std::string pr = ui::EscapeRichText(promotion);
    const std::string pm = ui::EscapeRichText(promoter);
    const std::string me = ui::EscapeRichText(player);
    // Matching is exact and case-sensitive, so only the spellings listed here are replaced. The
    // forms in round brackets keep their brackets around the name.
    for (auto key : {"[Publication]", "[publication]", "[Publications]", "[publications]", "[PUBLICATION]", "[PUBLICATIONS]"})
        ReplaceAll(text, key, pub);
    for (auto key : {"(Publication)", "(publication)"}) ReplaceAll(text, key, "(" + pub + ")");
    for (auto key : {"[Podcast]", "[podcast]"}) ReplaceAll(text, key, pub);
    for (auto key : {"(Podcast)", "(podcast)"}) ReplaceAll(text, key, "(" + pub + ")");
    for (auto key : {"[Wrestler]", "[wrestler]", "[WRESTLER]"}) ReplaceAll(text, key, w);
    for (auto key : {"(Wrestler)", "(wrestler)"}) ReplaceAll(text, key, "(" + w + ")");
    for (auto key : {"[Promotion]", "[promotion]", "[PROMOTION]"}) ReplaceAll(text, key, pr);
    for (auto key : {"(Promotion)", "(promotion)"}) ReplaceAll(text, key, "(" + pr + ")");
    for (auto key : {"[Promoter]", "[promoter]", "[PROMOTER]"}) ReplaceAll(text, key, pm);
    for (auto key : {"(Promoter)", "(promoter)"}) ReplaceAll(text, key, "(" + pm + ")");
    for (auto key : {"[Your character]", "[your character]"}) ReplaceAll(text, key, "<uppercase>" + me + "</uppercase>");
    for (auto key : {"(Your character)", "(your character)"})
        ReplaceAll(text, key, "<uppercase>(" + me + ")</uppercase>");
    return text;
}

// Splits the two buttons that are not right between wrong and neutral, with the draw deciding
// which is which. With button 0 right, a draw of 1 makes 2 wrong and 1 neutral, and a draw of 0
// the reverse. Any right value other than 0 or 1 is treated as 2.
std::pair<int, int> HomeIncidentManager::OtherButtons(int right, int draw) {
    switch (right) {
        case 0: return draw == 1 ? std::pair{2, 1} : std::pair{1, 2};
        case 1: return draw == 1 ? std::pair{2, 0} : std::pair{0, 2};
        default: return draw == 1 ? std::pair{1, 0} : std::pair{0, 1};
    }
}

void HomeIncidentManager::Reset() {
    const screens::RaiseOnExit raise{changed};
    // A named wrestler of some promotion's roster for the post: drawn at random a bounded number
    // of times, then the first one found, then none at all (a catalogue without rosters).
    std::string wrestler, promotion, promoter;
    const auto* promotions = PromotionDataManager::instance;
    // The reference keeps the temporary list alive until the end of the function, and without a
    // manager the list is empty.
    const auto& catalogue = promotions ? promotions->AllPromotionData() : std::vector<std::shared_ptr<PromotionData>>{};
    // The posts speak of the player's own nights there ("your last match at ..."): the promotion
    // is one the player works or has worked for; only a player who never worked anywhere hears of
    // any promotion of the catalogue.
    std::vector<std::shared_ptr<PromotionData>> all;
    for (const auto& p : catalogue)
        if (p && !p->roster.empty() && (p->hasContract || !p->GetShowResults().empty())) all.push_back(p);
    // The fallback list is unfiltered, so it may hold null promotions or empty rosters; both
    // searches below check for them.
    if (all.empty()) all = catalogue;
    constexpr int MaxDraws = 64;
    for (int i = 0; i < MaxDraws && !all.empty() && wrestler.empty(); ++i) {
        // Range leaves out its upper bound, so the size can be passed directly. The promotion is
        // drawn first and the wrestler second, which gives a small roster the same chance as a
        // large one.
        const auto& p = all[static_cast<size_t>(Rng().Range(0, static_cast<int>(all.size())))];
        if (!p || p->roster.empty()) continue;
        const auto& entry = p->roster[static_cast<size_t>(Rng().Range(0, static_cast<int>(p->roster.size())))];
        if (entry && !entry->Name().empty()) {
            wrestler = entry->Name();
            promotion = p->promotionName;
            promoter = p->promoterName;
        }
    }
    for (size_t i = 0; i < all.size() && wrestler.empty(); ++i) {
        for (const auto& entry : all[i] ? all[i]->roster : std::vector<PromotionData::RosterEntry>{}) {
            if (entry && !entry->Name().empty()) {
                wrestler = entry->Name();
                promotion = all[i]->promotionName;
                promoter = all[i]->promoterName;
                break;
            }
        }
    }
    if (wrestler.empty()) engine::Log::Warning("[Incidents] no named wrestler on any roster for the post");
    const std::string me = Player() ? Player()->playerName : std::string();
    // The texts are rewritten in place inside data. Opening the same incident again finds the
    // placeholders already filled and keeps the names of the first opening.
    for (std::string* field : {&data.incidentDescription, &data.incidentText, &data.first, &data.second, &data.third})
        *field = ReplaceNamesInText(*field, pubSelected, wrestler, promotion, promoter, me);

    _confirmText = HomeText("CONFIRM");
    _confirmShown = false;
    _backShown = true;
    _newsText = data.incidentText;
    const engine::DateTime today = DateManager::instance ? DateManager::instance->GetDate() : engine::DateTime{};
    // The post's time and date as the player's language writes them.
    {
        // The first three letters of the month name, such as "Mar" from "March", serve as the key
        // for the translated short form and as the text itself when no language data exists.
        const std::string month = std::string(engine::DateTime::MonthName(today.Month())).substr(0, 3);
        LanguageDataManager* texts = LanguageDataManager::instance;
        const Enums::Lang lang = texts ? texts->language() : Enums::Lang::English;
        const std::string shortMonth = texts ? texts->Get3MonthStr(month) : month;
        const std::string day = today.Format("dd"), year = std::to_string(today.Year());
        if (lang == Enums::Lang::English) _dateText = "7:30 PM - " + day + " " + shortMonth + " " + year;
        else if (lang == Enums::Lang::Deutsch) _dateText = "19:30 - " + day + ". " + shortMonth + " " + year;
        else _dateText = "19:30 - " + day + " " + shortMonth + " " + year;
    }
    _youtubeName = pubSelected;
    _twitterName = pubSelected;
    std::string nick = pubSelected;
    // A handle has no spaces: "Daily Mat" becomes "@DailyMat".
    nick.erase(std::remove(nick.begin(), nick.end(), ' '), nick.end());
    _twitterNickName = "@" + nick;
    _question = data.incidentDescription;

    _selectedOption = -1;
    // The right button is drawn from 0 to 2, then a draw of 0 or 1 places the other two outcomes.
    // Both use Rng, so a source set through SetRandom controls them.
    _correctOption = Rng().Range(0, 3);
    const auto others = OtherButtons(_correctOption, Rng().Range(0, 2));
    _wrongOption = others.first;
    _neutralOption = others.second;
    std::array<std::string, 3> answers{data.first, data.second, data.third};
    // One draw seeds a separate generator, so the shuffle takes a single number from the main
    // source however many it uses itself.
    engine::Random shuffle(static_cast<std::uint64_t>(Rng().Range(0, 1 << 30)));
    // Swapping place 0 with one of 0 to 2, then place 1 with one of 1 to 2, can reach all six
    // orders. The answer text that ends up right is therefore not tied to its place in the data.
    for (int i = 0; i < 2; ++i) std::swap(answers[static_cast<size_t>(i)], answers[static_cast<size_t>(shuffle.Range(i, 3))]);
    _answers[static_cast<size_t>(_correctOption)] = answers[0];
    _answers[static_cast<size_t>(_wrongOption)] = answers[1];
    _answers[static_cast<size_t>(_neutralOption)] = answers[2];
    _answerLooks.fill(Look::Selection);
    _instructions = HomeText("CHOOSE_YOUR_RESPONSE");
    finishedIncident = false;
    // -1 means not yet answered: it lets SelectedOption accept a choice and makes the next Confirm
    // settle the outcome.
    _incidentResult = -1;
}

void HomeIncidentManager::SelectedOption(int n) {
    // Once the outcome is shown the choice is frozen, so clicks on the answers no longer have an
    // effect.
    if (_incidentResult != -1 || n < 0 || n > 2) return;
    _confirmShown = true;
    _selectedOption = n;
    _answerLooks.fill(Look::Selection);
    _answerLooks[static_cast<size_t>(n)] = Look::Selected;
    Changed();
}

// Works in two presses. The first settles the outcome, colours the answers and turns the button
// into "Next"; the second sees _incidentResult set and moves on to the reward screen or out of the
// incident.
void HomeIncidentManager::Confirm() {
    if (_selectedOption < 0) return;
    if (_incidentResult == -1) {
        // In the first incident whatever the player picks is right and the drawn outcomes are
        // ignored. Of the other two buttons the lower one is shown as wrong: picking 1 makes 0
        // wrong and 2 neutral.
        if (isFirstIncident) {
            _answerLooks.fill(Look::Neutral);
            _answerLooks[static_cast<size_t>(_selectedOption)] = Look::Correct;
            bool wrongGiven = false;
            for (size_t i = 0; i < 3; ++i) {
                if (static_cast<int>(i) == _selectedOption) continue;
                _answerLooks[i] = wrongGiven ? Look::Neutral : Look::Wrong;
                wrongGiven = true;
            }
            _incidentResult = 0;
        } else {
            _answerLooks[static_cast<size_t>(_correctOption)] = Look::Correct;
            _answerLooks[static_cast<size_t>(_wrongOption)] = Look::Wrong;
            _answerLooks[static_cast<size_t>(_neutralOption)] = Look::Neutral;
            // With button 2 right, 0 wrong and 1 neutral, picking 0 gives 1. The same number
            // indexes the response texts below, so their order must match.
            _incidentResult = _selectedOption == _correctOption ? 0 : _selectedOption == _wrongOption ? 1 : 2;
        }
        static const char* keys[] = {"RIGHT_RESPONSE", "WRONG_RESPONSE", "NEUTRAL_RESPONSE"};
        _instructions = HomeText(keys[_incidentResult]);
        _confirmText = HomeText("Next");
        // Set on the first press, so the incident already counts as answered while its outcome is
        // still on screen.
        finishedIncident = true;
        // The outcome is settled: the post cannot be left until it has run its course.
        _backShown = false;
        if (DateManager::instance) DateManager::instance->SetIncidentNextDate();
        Changed();
        return;
    }
    // Drops the held incident so that a later day can choose a new one. The screen keeps its own
    // copies of the texts, and _incidentResult is still needed below.
    data = IncidentData{};
    if (_incidentResult == 0 || _incidentResult == 1) {
        if (_rewardManager) {
            // The reward takes the incident's place on screen.
            if (_incidentScreen) _incidentScreen->SetActive(false);
            _rewardManager->Activate(_incidentResult == 0);
            Changed();
            return;
        }
        // Without a reward screen, the bookkeeping that its ConfirmButton would do happens here.
        AdvanceIncidentChallenge();
        if (!DoingTutorial()) SavePlayerThenChallenges();
        EndIncident();
        return;
    }
    AdvanceIncidentChallenge();
    // A neutral answer has no reward screen: in the tutorial it ends the incident step as the
    // reward screen would, or the player would be left at a step with nothing to answer.
    if (DoingTutorial()) {
        EndIncident();
        return;
    }
    SavePlayerThenChallenges();
    goToMain.Invoke();
}

void HomeIncidentManager::GoToMain() {
    const screens::RaiseOnExit raise{changed};
    if (!_backShown) return;
    goToMain.Invoke();
}

void HomeIncidentManager::EndIncident() {
    const screens::RaiseOnExit raise{changed};
    _backShown = true;
    if (DoingTutorial() && ScreenBlackboards::instance) {
        // The step is written before the event is raised, so that listeners of goToTutorial
        // already see the incident step as finished.
        ScreenBlackboards::instance->tutorialInfo.tutorialStep = Enums::TutorialSteps::FINISHED_INCIDENTS;
        goToTutorial.Invoke();
        return;
    }
    goToMain.Invoke();
}

// --- The incident of the day ------------------------------------------------------------------

namespace home {

// Replaces the held incident but leaves finishedIncident and incidentDay alone; the callers set
// those. A missing player counts as one who has never answered.
void GetNewIncident(HomeIncidentManager& incident, const std::vector<std::string>& platforms) {
    const Enums::Lang lang = LanguageDataManager::instance ? LanguageDataManager::instance->language() : Enums::Lang::English;
    auto bank = IncidentDataManager::LoadBank(lang);
    PlayerData* player = Player();
    const bool first = !(player && player->hasDoneIncident);
    IncidentDataManager::Choice choice =
        IncidentDataManager::ChooseIncident(bank.get(), platforms, first, engine::Random::Shared());
    incident.platform = choice.platform;
    incident.data = choice.data;
    incident.isFirstIncident = choice.isFirstIncident;
    incident.pubSelected = choice.publication;
    incident.logo = choice.publication.empty() ? nullptr
                                               : engine::Resources::LoadSprite("Art/Logos/Publications/" + choice.publication);
    incident.chosenLanguage = lang;
    // Remembers the assumption behind this choice, so that AvaliateIncidentOcurrence can notice
    // when loading a career has changed it.
    incident.chosenAsFirst = first;
}

bool GuaranteeTutorialIncident(HomeIncidentManager& incident, const std::vector<std::string>& platforms) {
    const bool open = !incident.finishedIncident && !incident.data.IsEmpty();
    const TutorialInfo* tutorial = ScreenBlackboards::instance ? &ScreenBlackboards::instance->tutorialInfo : nullptr;
    // Outside the tutorial's incident step, or with an incident already open, nothing is changed
    // and the current state is returned.
    if (open || !tutorial || !tutorial->isDoingTutorial || tutorial->tutorialStep != Enums::TutorialSteps::INCIDENTS ||
        !DateManager::instance)
        return open;
    engine::Log::Info("[Incidents] the tutorial's incident step brings an incident today");
    // These three assignments lead AvaliateIncidentOcurrence into its branch for an unfinished day
    // with nothing held, which always chooses. With finishedIncident left true, an incident
    // already answered today would block a new one.
    DateManager::instance->incidentNextDate = DateManager::instance->GetDate();
    incident.finishedIncident = false;
    incident.data = IncidentData{};
    AvaliateIncidentOcurrence(incident, platforms);
    return !incident.finishedIncident && !incident.data.IsEmpty();
}

void AvaliateIncidentOcurrence(HomeIncidentManager& incident, const std::vector<std::string>& platforms) {
    // On a day without an incident, one still held is dropped, even if it was never answered.
    if (!DateManager::instance || !DateManager::instance->HasIncidentToday()) {
        incident.finishedIncident = true;
        incident.data = IncidentData{};
        return;
    }
    const int today = DateManager::instance->GetTotalDays();
    PlayerData* player = Player();
    const bool firstNow = !(player && player->hasDoneIncident);
    if (!incident.data.IsEmpty()) {
        // Chosen before the career was loaded (or before the first answer was saved): a player
        // who has answered before is never handed the fixed first incident again.
        if (!incident.finishedIncident && incident.chosenAsFirst != firstNow) GetNewIncident(incident, platforms);
        return;
    }
    if (!incident.finishedIncident) {
        incident.incidentDay = today;
        GetNewIncident(incident, platforms);
    } else if (incident.incidentDay != today) {
        // Reached when the last incident is finished and the day has moved on. With incidentDay 40
        // nothing happens on day 40, so an answered incident does not come back, while an incident
        // on day 47 is chosen afresh and opened.
        incident.incidentDay = today;
        GetNewIncident(incident, platforms);
        incident.finishedIncident = false;
    }
}

}  // namespace home
