/*
 * Prepares what the level screen and the level-up hint panel show, and raises changed so that they
 * can be redrawn. For the level screen, SetContent copies the player's figures into text and bar
 * fields, on activation and on a language change. The hint panel works as a loop: Activate loads
 * the next group of messages, the next button steps through them, and after the last one Activate
 * runs again until no group is left.
 */
#include "home/HomeLevelManager.h"

#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "home/HomeRules.h"
#include "shell/language/LanguageDataManager.h"

namespace {
std::string HomeText(std::string_view key) {
    // Without a language manager the key itself serves as the text.
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
PlayerData* Player() {
    return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
}
}  // namespace

void HomeLevelManager::Activate() {
    SetContent();
    // Only a request: KUpdate sets _isActive at the next update, so BackButton does nothing until
    // then.
    _activate = true;
    if (_levelScreen) _levelScreen->SetActive(true);
    changed.Invoke();
}

void HomeLevelManager::Deactivate() {
    _isActive = false;
    if (_levelScreen) _levelScreen->SetActive(false);
    changed.Invoke();
}

void HomeLevelManager::KUpdate() {
    if (_activate) {
        _isActive = true;
        _activate = false;
    }
}

void HomeLevelManager::BackButton() {
    if (_isActive) goToMain.Invoke();
}

void HomeLevelManager::LangSelect() {
    _promoters = HomeText("promoters");
    _fans = HomeText("fans");
    _wrestlers = HomeText("wrestlers");
    _over = HomeText("over");
    SetContent();
    changed.Invoke();
}

float HomeLevelManager::getPercent(long long nValue) { return static_cast<float>(home::ApprovalPercent(nValue)); }

void HomeLevelManager::SetContent() {
    PlayerData* player = Player();
    // Without a player the earlier values stay and this method raises no event.
    if (!player) return;
    const float ratio = player->OverLevelRatio();
    // The circle takes the raw ratio, while its percentage text and the over bar share this whole
    // number.
    const int pct = home::LevelPercent(ratio);
    _progressText = HomeText("progress") + " " + std::to_string(player->Over()) + " / " +
                    std::to_string(player->OverToNextLevel());
    _levelText = HomeText("level") + " " + std::to_string(player->level);
    _levelProgressCircle = ratio;
    _levelProgressText = std::to_string(pct) + "%";
    _promoterBarValue = static_cast<int>(getPercent(player->PromotersApproval()));
    _promoterBarLabel = std::to_string(player->PromotersApproval());
    _fansBarValue = static_cast<int>(getPercent(player->FansApproval()));
    _fansBarLabel = std::to_string(player->FansApproval());
    _wrestlersBarValue = static_cast<int>(getPercent(player->WrestlersApproval()));
    _wrestlersBarLabel = std::to_string(player->WrestlersApproval());
    _overBarValue = pct;
    _overBarLabel = std::to_string(player->Over());
    changed.Invoke();
}

// --- Level-up hints ------------------------------------------------------------------------

void HomeLevelUpTutorialManager::SetShown(bool shown) {
    _shown = shown;
    if (_panel) _panel->SetActive(shown);
    for (engine::GameObject* o : annoyingButtons)
        if (o) o->SetActive(!shown);
    changed.Invoke();
}

void HomeLevelUpTutorialManager::Activate() {
    SetShown(true);
    _messages.clear();
    PlayerData* player = Player();
    const int level = player ? player->level : 0;
    // The rules get the level and a check of the stored marks; a null result closes the panel.
    const home::HintGroup* group = home::NextHintGroup(level, [this](int n) { return HasSeenInfoForLevel(n); });
    if (!group) {
        SetShown(false);
        return;
    }
    for (const std::string& key : group->messageKeys) _messages.push_back(HomeText(key));
    ShowInfo(0);
    // Marked when shown, not after the last message, so the next Activate moves on and closing
    // early does not bring this group back.
    SetHasSeenInfoForLevel(group->level);
}

bool HomeLevelUpTutorialManager::HasSeenInfoForLevel(int level) const {
    // A missing entry reads as 0, which means not seen yet.
    return engine::Preferences::current().GetInt(home::HintPreferenceKey(level), 0) == 1;
}

void HomeLevelUpTutorialManager::SetHasSeenInfoForLevel(int level) {
    engine::Preferences::current().SetInt(home::HintPreferenceKey(level), 1);
}

void HomeLevelUpTutorialManager::ShowInfo(int index) {
    _displayedMessage = index;
    // An index outside the list gives an empty text.
    messageText = index >= 0 && index < static_cast<int>(_messages.size()) ? _messages[static_cast<size_t>(index)] : "";
    changed.Invoke();
}

void HomeLevelUpTutorialManager::OnNextButtonClicked() {
    // With three messages, indexes 0 and 1 step on; at index 2 the test is 2 >= 2, so Activate
    // looks for another group.
    if (_displayedMessage >= static_cast<int>(_messages.size()) - 1) Activate();
    else ShowInfo(_displayedMessage + 1);
}

void HomeLevelUpTutorialManager::LangSelect() {
    _homelevelup_title = HomeText("homelevelup_title");
    _homelevelup_item_name = HomeText("homelevelup_item_name");
    _next_btn = HomeText("Next");
    changed.Invoke();
}
