/*
 * Runs the panels around a feud: picking a rival, confirming the end of one, showing a feud as a
 * card, listing a promotion's finished feuds, and cooling feuds at day's end. The picker moves
 * through stages held in flags: ShowForPromotion fills the tiles, RefreshSelectedOpponent stores a
 * choice, OnConfirmButtonClicked opens the next step, and OnNextButtonClicked walks the
 * explanation or hands the rival out. The panels keep plain public state for a view to read.
 * Choosing a rival or confirming an end changes no feud data here; it only raises an event for a
 * listener to act on.
 */
#include "world/WorldFeudPanels.h"

#include "screens/ViewFeed.h"

#include <cctype>
#include <cmath>

#include "data/DateManager.h"
#include "data/ListUtilities.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerData.h"
#include "data/WrestlerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/RichText.h"
#include "world/NegotiationDataManager.h"
#include "world/UINegotiationResponse.h"

using negotiation_text::World;

// --- Rival picker ------------------------------------------------------------------------------

void WorldPromotionEnterFeudManager::LangSelect() {
    _enterfeud_title = World("enterfeud_title");
    _next_btn_title = World("next_btn");
    _select_rival = World("select_rival");
    _confirm_btn_title = LanguageDataManager::instance ? LanguageDataManager::instance->Lang_LangText("confirm_Btn")
                                                       : std::string("confirm_Btn");
    _continue_btn_title = negotiation_text::Negotiate("continue_btn");
    _close_title = World("back_title");
    noRivalText = World("no_rival");
}

bool WorldPromotionEnterFeudManager::HasSeenFeudTutorial() const {
    return engine::Preferences::current().GetInt(HasSeenFeudTutorialScreenKey, 0) != 0;
}

void WorldPromotionEnterFeudManager::ShowForPromotion(std::shared_ptr<PromotionData> p_promotion,
                                                      std::string p_playerText, std::string p_promoterText,
                                                      std::string p_secondPromoterTextFormat) {
    const screens::RaiseOnExit raise{changed};
    LangSelect();
    _promotionData = std::move(p_promotion);
    shown = true;
    // Reset on each opening, because OnNextButtonClicked leaves the page number and
    // mainContentShown as the explanation last set them.
    tutorialPage = 0;
    mainContentShown = true;
    promoterName = _promotionData ? _promotionData->promoterName : std::string();
    playerText = std::move(p_playerText);
    promoterText = std::move(p_promoterText);
    _secondPromoterTextFormat = std::move(p_secondPromoterTextFormat);
    opponentSelectionShown = true;
    SpawnOpponents();
    _selectedOpponent.reset();
    confirmShown = nextShown = secondHoldersShown = false;
    secondPlayerText.clear();
    secondPromoterText.clear();
    // A roster with no untitled wrestler offers nobody: the picker says so and lets the player
    // go back instead of leaving a panel that can never be confirmed.
    closeShown = tiles.empty();
}

void WorldPromotionEnterFeudManager::SpawnOpponents() {
    // Cleared before the null test so that no tiles of an earlier promotion remain on offer.
    tiles.clear();
    if (!_promotionData) return;
    auto pool = _promotionData->PromotionRosterWithoutChampions();
    auto picked = ListUtilities::GetRandomElements(pool, RandomOpponentsCount);
    // No element is skipped, so _index equals the tile's position, the same range
    // RefreshSelectedOpponent checks its argument against.
    for (std::size_t i = 0; i < picked.size(); ++i) {
        UIFeudOpponentItem tile;
        tile.wrestler = picked[i]->wrestlerData;
        tile._index = static_cast<int>(i);
        tile.opponentName = picked[i]->Name();
        if (tile.wrestler) tile.portraitPath = tile.wrestler->PortraitPath();
        tiles.push_back(std::move(tile));
    }
}

void WorldPromotionEnterFeudManager::RefreshSelectedOpponent(int p_index) {
    const screens::RaiseOnExit raise{changed};
    // A choice can be changed freely until it is confirmed; OnConfirmButtonClicked clears
    // opponentSelectionShown, and from then on this returns here.
    if (!shown || !opponentSelectionShown || p_index < 0 || p_index >= static_cast<int>(tiles.size())) return;
    // Clearing every tile first keeps at most one selected.
    for (auto& t : tiles) t.selected = false;
    tiles[static_cast<std::size_t>(p_index)].selected = true;
    _selectedOpponent = tiles[static_cast<std::size_t>(p_index)].wrestler;
    confirmShown = true;
    secondPlayerText = tiles[static_cast<std::size_t>(p_index)].opponentName;
}

void WorldPromotionEnterFeudManager::OnConfirmButtonClicked() {
    const screens::RaiseOnExit raise{changed};
    // The pointer is tested as well as the flag, since a tile may carry no wrestler data.
    if (!shown || !confirmShown || !_selectedOpponent) return;
    opponentSelectionShown = false;
    confirmShown = false;
    nextShown = true;
    secondHoldersShown = true;
    const std::string name = _selectedOpponent->wrestlerName;
    secondPlayerText = name;
    secondPromoterText = _secondPromoterTextFormat;
    const std::string tag = "[OPPONENT]";
    // The search resumes behind the inserted name, so a name that itself held the tag could not
    // make the loop run forever. With the tag at position 7 and a three-letter name, the next
    // search starts at 10.
    for (std::size_t at = secondPromoterText.find(tag); at != std::string::npos;
         at = secondPromoterText.find(tag, at + name.size()))
        secondPromoterText.replace(at, tag.size(), name);
}

void WorldPromotionEnterFeudManager::OnNextButtonClicked() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !_selectedOpponent) return;
    // Before the explanation starts, Next works only once OnConfirmButtonClicked has set
    // nextShown.
    if (tutorialPage == 0 && !nextShown) return;
    if (!HasSeenFeudTutorial()) {
        // The explanation, once per installation; its last page marks it seen.
        if (tutorialPage < 3) {
            // For a first-time player, clicks one to three show pages 1 to 3. The third also
            // stores the flag, so on the fourth HasSeenFeudTutorial is true and the rival is
            // handed out. Leaving before page 3 stores nothing, and the explanation starts again
            // next time.
            ++tutorialPage;
            mainContentShown = false;
            tutorialText = World("feuds_tutorial_" + std::to_string(tutorialPage));
            if (tutorialPage == 3) {
                engine::Preferences::current().SetInt(HasSeenFeudTutorialScreenKey, 1);
                engine::Preferences::current().Save();
            }
            return;
        }
    }
    onOpponentPicked.Invoke(_selectedOpponent);
}

void WorldPromotionEnterFeudManager::OnCloseButtonClicked() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !closeShown) return;
    // Hidden before the event is raised, so listeners find the picker already closed.
    Hide();
    onClosed.Invoke();
}

// --- End-feud confirmation -------------------------------------------------------------------

int WorldPromotionEndFeudManager::HappinessAfterEnding(int p_happiness) {
    // The penalty falls back to 20 without a NegotiationDataManager, and the result stops at zero.
    // With 20, a happiness of 70 becomes 50, while 15 would give -5 and becomes 0.
    const int penalty = NegotiationDataManager::instance ? NegotiationDataManager::instance->EndPromoterHappinessPanelty() : 20;
    const int left = p_happiness - penalty;
    return left < 0 ? 0 : left;
}

void WorldPromotionEndFeudManager::LangSelect() {
    _end_fued_title = World("end_fued_title");
    _next_btn = World("next_btn");
    _happinessTxt = World("happiness_title");
}

void WorldPromotionEndFeudManager::ShowForPromotion(std::shared_ptr<PromotionData> p_promotion, std::string p_playerText,
                                                    std::string p_promoterText, int p_happiness) {
    const screens::RaiseOnExit raise{changed};
    LangSelect();
    shown = true;
    promoterName = p_promotion ? p_promotion->promoterName : std::string();
    playerText = std::move(p_playerText);
    promoterText = std::move(p_promoterText);
    // Only a preview: the promotion's stored happiness is not touched here.
    happinessSlider = HappinessAfterEnding(p_happiness);
    happinessValue = std::to_string(happinessSlider) + "/100";
}

void WorldPromotionEndFeudManager::OnClickConfirmButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown) return;
    onEndFeudPicked.Invoke();
}

// --- Feud card and previous feuds ---------------------------------------------------------

UIFeudInfo::Band UIFeudInfo::BandFor(int p_heat) {
    // Tested from the top down, so each band needs only its lower bound: 65 and above is red, 36
    // to 64 yellow, the rest blue.
    if (p_heat >= 65) return Band::Red;
    if (p_heat >= 36) return Band::Yellow;
    return Band::Blue;
}

void UIFeudInfo::Init(const FeudData* p_feud) {
    // Set to false first so that each early return leaves the card marked unfilled. The other
    // fields may still hold an earlier feud, so readers must check filled before using them.
    filled = false;
    if (!p_feud) {
        engine::Log::Info("Feud is null.");
        return;
    }
    std::shared_ptr<WrestlerData> opponent;
    if (WrestlerDataManager::instance) {
        // The feud holds its rival by name only, so the wrestler is looked up by exact match and
        // the first hit wins.
        for (const auto& w : WrestlerDataManager::instance->AllWrestlerData())
            if (w && w->wrestlerName == p_feud->opponentName) {
                opponent = w;
                break;
            }
    }
    if (!opponent) {
        engine::Log::Info("Opponent is null.");
        return;
    }
    filled = true;
    opponentImagePath = opponent->FacePortraitPath();
    opponentNameText = "FEUD v " + ui::RichText::ToUpper(opponent->wrestlerName);
    // The band is taken from the rounded value, so number and colour agree: a heat of 35.2 shows
    // as 36 and is yellow, though the raw value lies below the yellow bound.
    heat = static_cast<int>(std::ceil(p_feud->heatLevel));
    heatText = std::to_string(heat);
    band = BandFor(heat);
    matchesNumberText = std::to_string(p_feud->matches);
    promosNumberText = std::to_string(p_feud->promos);
    anglesNumberText = std::to_string(p_feud->angles);
}

void WorldPreviousFeudsManager::Activate(const PromotionData& p_promotion) {
    const screens::RaiseOnExit raise{changed};
    shown = true;
    titleText = World("PREVIOUS") + " " + p_promotion.promotionInitials + " " + World("FEUDS");
    // Emptied before the player data is tested, so without a player the page opens with its title
    // and no cards.
    feudInfos.clear();
    auto* m = PlayerDataManager::instance;
    if (!m || !m->playerData) return;
    for (const FeudData& f : m->playerData->GetPreviousFeudsForPromotion(p_promotion)) {
        UIFeudInfo card;
        card.Init(&f);
        // A card is added even when Init could not find the rival; it then has filled false.
        feudInfos.push_back(std::move(card));
    }
}

// --- Day's end -----------------------------------------------------------------------------

void FeudsDataManager::CheckFeudsNoShow() {
    // Compares today's weekday with eventsDoneToday, so it has to run before either moves on to
    // the next day. Each call lowers the heat again, so it belongs once in a day.
    auto* players = PlayerDataManager::instance;
    if (!players || !players->playerData) return;
    PlayerData& player = *players->playerData;
    for (const auto& done : player.eventsDoneToday)
        if (done) engine::Log::Info("[Feuds] Show done today: " + done->promotionName);
    const int today = DateManager::instance ? static_cast<int>(DateManager::instance->GetWeekday()) : -1;
    for (FeudData& feud : player.feuds) {
        if (feud.finished) continue;
        std::shared_ptr<PromotionData> promotion;
        if (PromotionDataManager::instance)
            for (const auto& p : PromotionDataManager::instance->AllPromotionData())
                if (p && p->promotionName == feud.promotionName) {
                    promotion = p;
                    break;
                }
        if (!promotion) continue;
        // A feud cools only on the weekday of its promotion's show; on other days there was
        // nothing to miss.
        if (static_cast<int>(promotion->eventWeekday) != today) continue;
        bool attended = false;
        for (const auto& done : player.eventsDoneToday)
            if (done && done->promotionName == promotion->promotionName) attended = true;
        if (attended) continue;
        engine::Log::Info("Player has active feud for " + promotion->promotionName +
                          " promotion, but there was no show today. Decrementing Heat Level.");
        // The loop variable is a reference, so this changes the player's stored feud and not a
        // copy.
        feud.DecrementHeatForNoShow();
    }
}
