/*
 * Fills the page of one promotion with its show details, its champions and a roster list with a
 * detail card, and leads to the talk with the promoter. Activate stores the promotion and rebuilds
 * the display fields, while two flags record which sub-panel is open so that Back can close it.
 * Events from the talk manager are passed on outward. A third flag marks a negotiation in
 * progress; while it is set, the next Activate reopens the talk with the stored promotion so that
 * the result can be applied.
 */
#include "world/WorldPromotionManager.h"

#include "screens/ViewFeed.h"

#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/WrestlerData.h"
#include "engine/Resources.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/TutorialInfo.h"
#include "tutorial/GameTutorialManager.h"
#include "world/UINegotiationResponse.h"
#include "world/WorldPromotionTalkToPromoterManager.h"

using negotiation_text::World;

namespace {
// The search resumes 8 characters on, the length of "Champion", so the new word is stepped over.
// In "Texas Championship" the match is at 6, the text becomes "Texas Champion" and the search goes
// on from 14, its end.
std::string ReplaceChampionship(std::string text) {
    const std::string from = "Championship";
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), "Champion");
        at += 8;
    }
    return text;
}

bool HasSprite(const std::string& path) { return !path.empty() && engine::Resources::LoadSprite(path) != nullptr; }

std::string PlayerNameUpper() {
    auto* m = PlayerDataManager::instance;
    return "<uppercase>" + (m && m->playerData ? m->playerData->playerName : std::string()) + "</uppercase>";
}
}  // namespace

// --- Roster ------------------------------------------------------------------------------------

std::string WorldPromotionRosterManager::TitleText(const PromotionData& p_promotion, bool p_world) {
    if (p_world) return p_promotion.promotionInitials + World("world_champion");
    return ReplaceChampionship(p_promotion.midTitleName);
}

void WorldPromotionRosterManager::Activate(std::shared_ptr<PromotionData> p_promotion) {
    // Declared before any work, the guard is destroyed last, so listeners of changed hear of the
    // finished state, on early returns as well.
    const screens::RaiseOnExit raise{changed};
    _promotion = std::move(p_promotion);
    information.shown = false;
    SetScreenContent();
    shown = true;
}

// Sets flags without raising changed; the page's BackButton, which calls this, ends in
// ActivateTutorial and so raises the page's own event.
bool WorldPromotionRosterManager::BackButton() {
    if (information.shown) {
        information.shown = false;
        return false;
    }
    shown = false;
    return true;
}

// Rows are cleared before the null test, so a missing promotion shows an empty list. Separators
// take up row indexes: a champion and two others give champion, separator, other, separator,
// other, five rows in all.
void WorldPromotionRosterManager::SetScreenContent() {
    rows.clear();
    if (!_promotion) return;
    auto makeRow = [this](const PromotionData::RosterEntry& entry) {
        UIRosterWrestler row;
        row._wrestler = entry->wrestlerData;
        row.name = entry->Name();
        row.tagTeam = entry->tagTeam;
        const bool world = entry->isChampion;
        const bool mid = entry->isMidTitleChampion;
        std::string body;
        if (row._wrestler) {
            row.facePortraitPath = row._wrestler->FacePortraitPath();
            row.portraitAlpha = HasSprite(row.facePortraitPath) ? 1.0f : 0.0f;
            // The path stays empty when the picture can't be loaded, and the detail card reads
            // that as no portrait.
            if (HasSprite(row._wrestler->PortraitPath())) body = row._wrestler->PortraitPath();
        }
        // For a holder of both titles the world title wins, in the text and in the belt.
        if (world || mid) {
            row.titleShown = true;
            row.titleText = TitleText(*_promotion, world);
            const std::string belt = world ? _promotion->TitleBeltPath() : _promotion->MidTitleBeltPath();
            row.beltPath = HasSprite(belt) ? belt : DefaultBelt;
            row.beltVisible = true;
        }
        row._wrestlerDetail = WrestlerDetail(body, row.name, row.titleShown, row.beltPath, row.titleText);
        return row;
    };
    auto separator = [] {
        UIRosterWrestler s;
        s.separator = true;
        return s;
    };
    auto champion = _promotion->PromotionChampion();
    auto others = _promotion->PromotionRosterWithoutChampion();
    if (champion) {
        rows.push_back(makeRow(champion));
        if (!others.empty()) rows.push_back(separator());
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        rows.push_back(makeRow(others[i]));
        if (i + 1 < others.size()) rows.push_back(separator());
    }
}

void WorldPromotionRosterManager::ShowRousterInfo(int p_row) {
    const screens::RaiseOnExit raise{changed};
    // The index counts separators too, so with a champion present the first of the others is row
    // 2, and row 1 is ignored.
    if (p_row < 0 || p_row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(p_row)].separator) return;
    information.SetContent(rows[static_cast<std::size_t>(p_row)]._wrestlerDetail);
    information.shown = true;
}

// Belt and title are emptied for a wrestler without one, so nothing of the card shown before is
// left behind.
void RosterInformation::SetContent(const WrestlerDetail& p_detail) {
    portraitPath = p_detail._character;
    portraitEnabled = !portraitPath.empty();
    contentY = portraitEnabled ? 0.0f : 320.0f;
    avatarBackgroundShown = portraitEnabled;
    name = p_detail._wName;
    beltShown = titleRowShown = p_detail._isChamp;
    beltPath = p_detail._isChamp ? p_detail._beltImg : std::string();
    title = p_detail._isChamp ? p_detail._wChampion : std::string();
}

// --- Page --------------------------------------------------------------------------------------

void WorldPromotionManager::KInitialize() {
    // Without a talk manager none of the wiring below is done, the tutorial exit handler included.
    // The listeners hold a plain this, so the page must stay at its address while they can still
    // fire.
    if (!_talkToPromoterManager) return;
    _talkToPromoterManager->goBack.AddListener([this] { BackToPromotion(); });
    _talkToPromoterManager->goToNegotiation.AddListener([this] { GoToNegotiation(); });
    _talkToPromoterManager->unlockBelt.AddListener(
        [this](std::shared_ptr<PromotionData> p, bool main) { unlockBelt.Invoke(std::move(p), main); });
    _talkToPromoterManager->goToBooking.AddListener([this] {
        // The panel is closed and its flag dropped before the event goes outward, so the receiver
        // finds the page out of the talk.
        _talkToPromoterManager->Deactivate();
        _inPromoter = false;
        goToBooking.Invoke();
    });
    _talkToPromoterManager->goToTutorial.AddListener([this] {
        _talkToPromoterManager->Deactivate();
        _inPromoter = false;
        DeactivateTutorial();
        goToTutorial.Invoke();
    });
    _talkToPromoterManager->talkingToPromoter.AddListener([this](bool talking) { talkingToPromoter.Invoke(talking); });
    _talkToPromoterManager->KInitialize();
    // With the flag dropped, the next Activate opens the page itself and doesn't look for a
    // negotiation result.
    GameTutorialManager::OnExited(this, [](WorldPromotionManager& m) { m._inNegotiation = false; });
}

void WorldPromotionManager::LangSelect() {
    tutorial_txt = World("tutorial_txt");
    promoto_title = World("promoto_title");
    founded_title = World("founded_title");
    schedule_title = World("schedule_title");
    view_full_roster_btn = World("view_full_roster_btn");
    talk_to_promototer_btn = World("talk_to_promototer_btn");
    champion_subtitle = World("champion_subtitle");
    if (shown) SetScreenContent();
}

void WorldPromotionManager::Activate(std::shared_ptr<PromotionData> p_promotion) {
    const screens::RaiseOnExit raise{changed};
    LangSelect();
    // The stored promotion is used here and the argument ignored, since the result belongs to the
    // talk that led to the negotiation.
    if (_inNegotiation) {
        _inNegotiation = false;
        shown = true;
        _inRoster = false;
        // Set before the talk manager runs, because its Activate can raise goBack, and
        // BackToPromotion then clears the flag; set afterwards, it would stay true with the panel
        // closed.
        _inPromoter = true;
        _rosterManager.Deactivate();
        DeactivateTutorial();
        if (_talkToPromoterManager && _promotion) _talkToPromoterManager->Activate(_promotion);
    } else {
        if (p_promotion) _promotion = std::move(p_promotion);
        shown = true;
        _rosterManager.Deactivate();
        if (_talkToPromoterManager) _talkToPromoterManager->Deactivate();
        _inRoster = false;
        _inPromoter = false;
        ActivateTutorial();
    }
    SetScreenContent();
}

// _inNegotiation and _promotion are left alone, as the next Activate needs both after the
// negotiation screen.
void WorldPromotionManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    if (_inPromoter && _talkToPromoterManager) _talkToPromoterManager->Deactivate();
    _rosterManager.Deactivate();
    _inRoster = false;
    _inPromoter = false;
    shown = false;
}

void WorldPromotionManager::SetScreenContent() {
    _championData.reset();
    if (!_promotion) return;
    const PromotionData& p = *_promotion;
    logoPath = HasSprite(p.PromotionLogoPath()) ? p.PromotionLogoPath() : std::string();
    promotionName = p.promotionName;
    promoterName = p.promoterName;
    foundedYear = p.promotionFoundedYear;
    eventName = p.eventName;
    eventLocation = p.eventLocation;
    const int day = static_cast<int>(p.eventWeekday);
    eventDay = LanguageDataManager::instance ? LanguageDataManager::instance->Get3WeekStr(day) : EnumToString(p.eventWeekday);
    milesCost = std::to_string(p.milesCost);
    ShowTitle(true);
    championNextShown = p.MidTitleChampion() != nullptr;
    championPrevShown = false;
}

// _promotion must be set; the callers check it. The player's own title comes before a holder on
// the roster, and a vacant title shows dashes for both name and title.
void WorldPromotionManager::ShowTitle(bool p_world) {
    const PromotionData& p = *_promotion;
    const bool playerHolds = p_world ? p.playerIsChampion : p.playerIsMidTitleChampion;
    auto holder = p_world ? p.PromotionChampion() : p.MidTitleChampion();
    const std::string title = WorldPromotionRosterManager::TitleText(p, p_world);
    _championData.reset();
    if (playerHolds) {
        championName = PlayerNameUpper();
        championImageShown = false;
        championTitle = title;
    } else if (holder) {
        championName = holder->Name();
        _championData = holder->wrestlerData;
        ChampionAssetUpdated(_championData);
        championTitle = title;
    } else {
        championName = "---";
        championImageShown = false;
        championTitle = "---";
    }
}

void WorldPromotionManager::ChampionAssetUpdated(const std::shared_ptr<WrestlerData>& p_wrestler) {
    const screens::RaiseOnExit raise{changed};
    championImageShown = p_wrestler && HasSprite(p_wrestler->PortraitPath());
    championImagePath = championImageShown ? p_wrestler->PortraitPath() : std::string();
}

void WorldPromotionManager::OnClickChampionNextBtn() {
    const screens::RaiseOnExit raise{changed};
    if (!_promotion || !championNextShown) return;
    ShowTitle(false);
    championNextShown = false;
    championPrevShown = true;
}

void WorldPromotionManager::OnClickChampionPrevBtn() {
    const screens::RaiseOnExit raise{changed};
    if (!_promotion || !championPrevShown) return;
    ShowTitle(true);
    championNextShown = true;
    championPrevShown = false;
}

void WorldPromotionManager::RosterButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !_promotion) return;
    _inRoster = true;
    _rosterManager.Activate(_promotion);
    DeactivateTutorial();
}

void WorldPromotionManager::TalkToPromoterButton() {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !_promotion) return;
    _inPromoter = true;
    if (_talkToPromoterManager) _talkToPromoterManager->Activate(_promotion);
    DeactivateTutorial();
}

// Returns false when neither sub-panel is open, leaving the press to the caller. In the roster a
// first press closes the detail card and a second one the list.
bool WorldPromotionManager::BackButton() {
    if (_inRoster) {
        if (_rosterManager.BackButton()) {
            _rosterManager.Deactivate();
            _inRoster = false;
        }
    } else if (_inPromoter) {
        // A feud panel closed this way raises goBack, and BackToPromotion resets the flags and the
        // guide, so nothing is left to do here.
        if (_talkToPromoterManager && _talkToPromoterManager->CloseTopPanel()) return true;
        if (!_talkToPromoterManager || _talkToPromoterManager->BackCommand()) {
            if (_talkToPromoterManager) _talkToPromoterManager->Deactivate();
            _inPromoter = false;
        }
    } else {
        return false;
    }
    ActivateTutorial();
    return true;
}

// Can run twice in a row, as after a won negotiation: the second pass finds the talk panel hidden,
// so talkingToPromoter is not raised again.
void WorldPromotionManager::BackToPromotion() {
    const screens::RaiseOnExit raise{changed};
    _rosterManager.Deactivate();
    if (_talkToPromoterManager) _talkToPromoterManager->Deactivate();
    _inRoster = false;
    _inPromoter = false;
    ActivateTutorial();
}

void WorldPromotionManager::GoToNegotiation() {
    const screens::RaiseOnExit raise{changed};
    // Set before the event, since its listeners may switch screens at once and bring the page back
    // through Activate.
    _inNegotiation = true;
    goToNegotiation.Invoke();
}

void WorldPromotionManager::ActivateTutorial() {
    const screens::RaiseOnExit raise{changed};
    guideShown = tutorialInfo && tutorialInfo->tutorialStep == Enums::TutorialSteps::SIGN_CONTRACT;
}
