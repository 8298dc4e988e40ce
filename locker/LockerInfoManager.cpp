/*
 * Runs the locker's info page, where the finisher and disposition are edited and the titles are
 * browsed. Activate copies the player's values into working fields, the Next and Back methods
 * change those, and only SaveButton writes them back and saves. Changes made by these methods end
 * in SetContent, which redraws the fields and calls FillTitles. The browser keeps a separate count
 * and position list for titles held now and for past ones, and bTitle chooses which pair
 * FillTitles uses.
 */
#include "locker/LockerInfoManager.h"

#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/GameObject.h"
#include "persistence/SaveManager.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Text.h"

namespace {
PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
std::string LockerText(const std::string& key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLockerText(key) : key;
}
// Lets scene fields be missing without a test at each use.
void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

bool LockerInfoManager::IsCurrent(const PromotionData* promotion) {
    if (!promotion || !promotion->LastMatch()) return true;
    return promotion->LastMatch()->won;
}

// Without a player the page is not shown at all. Otherwise it opens in its reading state, with the
// edit controls and Save hidden.
void LockerInfoManager::Activate() {
    const PlayerData* player = LivePlayer();
    if (!player) return;
    const bool anyTitle = !player->championships.empty() || !player->midTitleChampionships.empty();
    Show(championshipField, anyTitle);
    Show(_noTitles, !anyTitle);
    // The step buttons only yield the values 1 to 3, so a player without a finisher type starts
    // from POWER.
    _finisherTypeIndex = player->finisherType == Enums::MoveType::NONE ? Enums::MoveType::POWER : player->finisherType;
    _dispositionIndex = player->disposition;
    _finisherNameInput = player->finisherName;
    _championshipIndex = player->championshipIndex;
    nAllChampion = static_cast<int>(player->championships.size() + player->midTitleChampionships.size());
    // Both lists have room for every title of both kinds, whichever way the titles divide; -1
    // marks a place not filled yet.
    bCurrentTitle.assign(static_cast<std::size_t>(nAllChampion), -1);
    bPastTitle.assign(static_cast<std::size_t>(nAllChampion), -1);
    // Has to follow the lines above, because it fills these lists and draws the working copies
    // through SetContent.
    currentTitleChampionship();
    for (auto* control : _editControls) Show(control, false);
    Show(_editButton, true);
    Show(_saveButton, false);
    Show(_infoScreen, true);
}

void LockerInfoManager::Deactivate() { Show(_infoScreen, false); }

// Switching sides starts again at the first title. The count is zeroed too, as FillTitles checks
// the position against it before counting anew.
void LockerInfoManager::currentTitleChampionship() {
    if (_titleHeading) _titleHeading->SetText(LockerText("championship_current_title"));
    Show(pastTitleLeftButton, false);
    Show(currentTitleRightButton, true);
    bTitle = true;
    _championshipIndex = 0;
    nCurrentTitle = 0;
    SetContent();
}

void LockerInfoManager::pastTitleChampionship() {
    if (_titleHeading) _titleHeading->SetText(LockerText("championship_past_title"));
    Show(pastTitleLeftButton, true);
    Show(currentTitleRightButton, false);
    bTitle = false;
    nPastTitle = 0;
    _championshipIndex = 0;
    SetContent();
}

void LockerInfoManager::SetContent() {
    if (_finisherTypeText) _finisherTypeText->SetText(LockerText(EnumToString(_finisherTypeIndex)));
    // An empty name reads "n/a" on the page, while the input field keeps the empty text.
    if (_finisherNameText) _finisherNameText->SetText(_finisherNameInput.empty() ? "n/a" : _finisherNameInput);
    if (_finisherNameField) _finisherNameField->SetTextWithoutNotify(_finisherNameInput);
    if (_dispositionText) _dispositionText->SetText(LockerText(EnumToString(_dispositionIndex)));
    FillTitles();
}

// Finds the titles that belong to the chosen side, selects one by _championshipIndex, and puts the
// result in `shown`, from which the widgets are then set.
void LockerInfoManager::FillTitles() {
    shown = {};
    const PlayerData* player = LivePlayer();
    if (!player) return;
    // References, so this filling updates the chosen side's count and list and leaves the other
    // side's alone.
    int& n = bTitle ? nCurrentTitle : nPastTitle;
    std::vector<int>& a = bTitle ? bCurrentTitle : bPastTitle;
    const auto& mains = player->championships;
    const auto& mids = player->midTitleChampionships;
    int i = 0;
    const std::vector<PlayerData::Championship>* list = nullptr;
    if (!mains.empty() || !mids.empty()) {
        // The index runs through the main titles and then the mid titles: with two main titles,
        // index 2 means mid title 0.
        const int k = _championshipIndex;
        if (!mains.empty() && k < static_cast<int>(mains.size())) {
            list = &mains;
            i = k;
        } else {
            list = &mids;
            i = k - static_cast<int>(mains.size());
        }
        // Here n is still the count from the previous filling. If that found two titles, position
        // 2 goes back to 0; after a switch of sides n is 0, so the first title is chosen.
        if (i < 0 || i >= n) i = _championshipIndex = 0;
        n = 0;
        for (std::size_t e = 0; e < list->size(); ++e) {
            const auto& promotion = (*list)[e].promotion;
            if (promotion && promotion->promotionName == OneOnOneTitle) continue;
            std::shared_ptr<PromotionData> known =
                promotion && PromotionDataManager::instance ? PromotionDataManager::instance->GetPromotionWithName(promotion->promotionName) : nullptr;
            // One test serves both sides: a title is kept when its state equals bTitle. The
            // promotion found by name is preferred over the title's own reference.
            if (IsCurrent(known ? known.get() : promotion.get()) != bTitle) continue;
            // Stores positions in the list, not titles. If entries 0 and 2 of three match, the
            // list begins 0, 2 and n is 2, so position 1 shows entry 2.
            if (n < static_cast<int>(a.size())) a[static_cast<std::size_t>(n)] = static_cast<int>(e);
            ++n;
        }
        // Places from n on may still hold values of an earlier filling, so the position must lie
        // below n.
        if (i < n && i < static_cast<int>(a.size()) && a[static_cast<std::size_t>(i)] >= 0) {
            const auto& title = (*list)[static_cast<std::size_t>(a[static_cast<std::size_t>(i)])];
            shown.any = true;
            shown.promotion = title.promotion;
            shown.midTitle = list == &mids && title.promotion && title.promotion->HasMidTitle();
            shown.count = title.count;
        }
    }
    // The arrows follow the filtered titles: with two of them, position 0 shows only the right
    // arrow and position 1 only the left.
    shown.rightArrow = i < n - 1;
    shown.leftArrow = i != 0 && n > 1;
    // The picture of what is shown.
    if (_titleLogo) {
        _titleLogo->sprite = shown.any && shown.promotion ? shown.promotion->PromotionLogo() : nullptr;
        _titleLogo->gameObject()->SetActive(shown.any && _titleLogo->sprite);
    }
    if (_titleBelt) {
        std::shared_ptr<engine::Sprite> belt;
        if (shown.any && shown.promotion) belt = shown.midTitle ? shown.promotion->MidTitleBelt() : shown.promotion->TitleBelt();
        // A shown title without a belt picture of its own gets the default one; with no title the
        // belt is hidden.
        if (shown.any && !belt) belt = _defaultBelt;
        _titleBelt->sprite = belt;
        _titleBelt->gameObject()->SetActive(shown.any && belt);
    }
    if (_titleCount) _titleCount->SetText(shown.any ? std::to_string(shown.count) + "x" : LockerText("no_titles"));
    Show(championshipRightButton, shown.rightArrow);
    Show(championshipLeftButton, shown.leftArrow);
}

void LockerInfoManager::EditButton() {
    for (auto* control : _editControls) Show(control, true);
    Show(_saveButton, true);
    Show(_editButton, false);
}

// Leaves the editing state even when there is no player. The working copies must reach the player
// before SaveData is called.
void LockerInfoManager::SaveButton() {
    for (auto* control : _editControls) Show(control, false);
    Show(_saveButton, false);
    Show(_editButton, true);
    PlayerData* player = LivePlayer();
    if (!player) return;
    player->finisherType = _finisherTypeIndex;
    player->finisherName = _finisherNameInput;
    player->disposition = _dispositionIndex;
    player->championshipIndex = _championshipIndex;
    SetContent();
    if (SaveManager::instance) SaveManager::instance->SaveData(nullptr);
}

void LockerInfoManager::NextFinisherType() {
    // Steps through 1, 2, 3 and back to 1: from 3 the remainder is 0, which is replaced by 1
    // because 0 is not offered.
    int kind = (static_cast<int>(_finisherTypeIndex) + 1) % 4;
    if (kind == 0) kind = 1;
    _finisherTypeIndex = static_cast<Enums::MoveType>(kind);
    SetContent();
}

void LockerInfoManager::BackFinisherType() {
    const int previous = static_cast<int>(_finisherTypeIndex);
    // Both 0 and 1 lead back to 3, so the result also stays within 1 to 3.
    _finisherTypeIndex = static_cast<Enums::MoveType>(previous <= 1 ? 3 : previous - 1);
    SetContent();
}

void LockerInfoManager::NextDisposition() {
    // Cycles 0, 1, 2 and back to 0; BackDisposition goes the other way, from 0 to 2.
    _dispositionIndex = static_cast<Enums::Disposition>((static_cast<int>(_dispositionIndex) + 1) % 3);
    SetContent();
}

void LockerInfoManager::BackDisposition() {
    const int previous = static_cast<int>(_dispositionIndex);
    _dispositionIndex = static_cast<Enums::Disposition>(previous <= 0 ? 2 : previous - 1);
    SetContent();
}

void LockerInfoManager::NextChampionship() {
    const PlayerData* player = LivePlayer();
    const int all = player ? static_cast<int>(player->championships.size() + player->midTitleChampionships.size()) : 0;
    if (all <= 0) return;  // nothing to step through
    // Wraps over the titles of both kinds together, before any filtering: with three in all, 2
    // goes to 0. FillTitles then turns the index into a position.
    _championshipIndex = (_championshipIndex + 1) % all;
    SetContent();
}

void LockerInfoManager::BackChampionship() {
    const PlayerData* player = LivePlayer();
    const int all = player ? static_cast<int>(player->championships.size() + player->midTitleChampionships.size()) : 0;
    // Without this return, an empty collection would set the index to -1.
    if (all <= 0) return;
    _championshipIndex = _championshipIndex <= 0 ? all - 1 : _championshipIndex - 1;
    SetContent();
}
