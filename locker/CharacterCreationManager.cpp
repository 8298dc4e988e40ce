/*
 * Holds the choices made for a new wrestler, shows them on the screen and writes them into the
 * player record. The style, skin and preference handlers change a choice and call RefreshScreen,
 * which recomputes the shown values and hands them to UpdateView; typed names wait in their
 * strings until KUpdate looks at them. A change of sex goes into the live record at once and the
 * skin colour with a refresh, while names, style and stats reach it in NextButton.
 */
#include "locker/CharacterCreationManager.h"

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "locker/UICharacterVisualizer.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/CanvasGroup.h"
#include "ui/InputField.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "persistence/SaveManager.h"
#include "tutorial/GameTutorialManager.h"

namespace {
// Null without a player data manager or without a record, so code that writes through it checks
// first.
PlayerData* LivePlayer() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }
}  // namespace

CharacterCreationManager::StylePreset CharacterCreationManager::PresetOf(Enums::WrestlingStyle style,
                                                                         Enums::Status preference) {
    using M = Enums::MoveType;
    // The four specialists get 10 on one stat and 1 on the others, 13 points in all; the
    // all-rounder has the same sum as 4 + 3 + 3 + 3.
    switch (style) {
        case Enums::WrestlingStyle::BRAWLER: return {M::POWER, {10, 1, 1, 1}};
        case Enums::WrestlingStyle::TECHNICIAN: return {M::SUBMISSION, {1, 10, 1, 1}};
        case Enums::WrestlingStyle::HIGHFLYER: return {M::AERIAL, {1, 1, 10, 1}};
        case Enums::WrestlingStyle::SHOWMAN: return {M::AERIAL, {1, 1, 1, 10}};
        case Enums::WrestlingStyle::ALLROUNDER: {
            StylePreset preset{M::POWER, {3, 3, 3, 3}};
            const int p = static_cast<int>(preference);
            // Preference 2 gives {3, 3, 4, 3}. A value outside 0 to 3 falls back to the first
            // stat, which keeps the index inside the array.
            preset.stats[p >= 0 && p < 4 ? p : 0] = 4;
            return preset;
        }
        default: return {};
    }
}

void CharacterCreationManager::KUpdate() {
    nextReady = !_nameInput.empty() && !_finisherInput.empty() && _styleIndex != 0;
    UpdateView();
}

void CharacterCreationManager::UpdateView() {
    // Alpha only makes the button invisible; the other two flags keep the invisible button from
    // taking taps.
    if (nextButton) {
        nextButton->alpha = nextReady ? 1.0f : 0.0f;
        nextButton->interactable = nextReady;
        nextButton->blocksRaycasts = nextReady;
    }
    if (wrestlingStyleText && LanguageDataManager::instance)
        wrestlingStyleText->SetText(LanguageDataManager::instance->LangNormalCharacterText(
            styleTextKey.empty() ? std::string("chooseyourpreference") : styleTextKey));
    for (std::size_t i = 0; i < 4; ++i) {
        if (statSliders[i]) statSliders[i]->SetValueWithoutNotify(static_cast<float>(statValues[i]));
        if (statValueTexts[i]) statValueTexts[i]->SetText(std::to_string(statValues[i]));
        if (statPreferenceButtons[i]) statPreferenceButtons[i]->SetActive(preferenceShown[i]);
    }
}

// Starts a fresh character, except that the preferred stat and the sex in the player record stay
// as they were. The widgets are updated before the panel is switched on, so it does not open with
// old choices.
void CharacterCreationManager::KOnEnable() {
    _nameInput.clear();
    _finisherInput.clear();
    _styleIndex = 0;
    _skinColorIndex = 0;
    styleTextKey.clear();
    statValues = {};
    preferenceShown = {};
    nextReady = false;
    if (PlayerData* player = LivePlayer()) player->playerSkinColor = Enums::SkinColor::European;
    ShowFigureOfPlayersSex();
    if (_characterAnimatedObject) _characterAnimatedObject->SetActive(true);
    if (_playerNameInputField) _playerNameInputField->SetTextWithoutNotify("");
    if (_finisherNameInputField) _finisherNameInputField->SetTextWithoutNotify("");
    UpdateView();
    if (screen) screen->SetActive(true);
}

// The leading :: picks the free function; without it the name would find this member again.
void CharacterCreationManager::ShowFigureOfPlayersSex() {
    ::ShowFigureOfPlayersSex(_characterMaleAnimatedVisualizer, _characterFeMaleAnimatedVisualizer, LivePlayer());
}

void CharacterCreationManager::NextWrestlingStyle() {
    // The six values include 0 for no style, which the wrap skips: 5 steps to 0 and is moved on to
    // 1.
    _styleIndex = (_styleIndex + 1) % 6;
    if (_styleIndex == 0) _styleIndex = 1;
    RefreshScreen();
}

void CharacterCreationManager::BackWrestlingStyle() {
    const int previous = _styleIndex;
    _styleIndex -= 1;
    // Both 0 and 1 lead to 5, so going back from no style picks the last one.
    if (previous <= 1) _styleIndex = 5;
    RefreshScreen();
}

namespace {
void ToggleSex() {
    if (PlayerData* player = LivePlayer())
        player->playerSex = player->playerSex == Enums::Sex::Male ? Enums::Sex::Female : Enums::Sex::Male;
}
}  // namespace

void CharacterCreationManager::NextSkinColor() {
    // Colours run 0, 1, 2; the step after 2 starts at 0 in the other sex, and three more steps
    // return to the first. While no style is chosen the step still counts, though the refresh
    // draws nothing.
    if (++_skinColorIndex >= 3) {
        _skinColorIndex = 0;
        ToggleSex();
    }
    RefreshScreen();
}

void CharacterCreationManager::BackSkinColor() {
    // Mirrors NextSkinColor: below 0 it enters the other sex at colour 2, so one step forward
    // undoes one step back.
    if (--_skinColorIndex < 0) {
        _skinColorIndex = 2;
        ToggleSex();
    }
    RefreshScreen();
}

void CharacterCreationManager::SetStatusPreference(int p_preference) {
    if (p_preference < 0 || p_preference > 3) return;
    _statusPreference = static_cast<Enums::Status>(p_preference);
    RefreshScreen();
}

void CharacterCreationManager::RefreshScreen() {
    if (_styleIndex == 0) return;  // the figure waits for a style
    const auto style = static_cast<Enums::WrestlingStyle>(_styleIndex);
    styleTextKey = EnumToString(style);
    preferenceShown = {};
    if (PlayerData* player = LivePlayer()) player->playerSkinColor = static_cast<Enums::SkinColor>(_skinColorIndex);
    ShowFigureOfPlayersSex();
    statValues = PresetOf(style, _statusPreference).stats;
    // Only the all-rounder offers these buttons, and not the one of the stat already raised:
    // preference 0 shows 1, 2 and 3.
    if (style == Enums::WrestlingStyle::ALLROUNDER)
        for (int i = 0; i < 4; ++i) preferenceShown[i] = i != static_cast<int>(_statusPreference);
    UpdateView();
}

void CharacterCreationManager::KOnDisable() {
    if (screen) screen->SetActive(false);
    if (_characterAnimatedObject) _characterAnimatedObject->SetActive(false);
}

void CharacterCreationManager::NextButton() {
    PlayerData* player = LivePlayer();
    if (!player) {
        engine::Log::Error("[CharacterCreation] No player record to finish");
        return;
    }
    player->playerName = _nameInput;
    player->finisherName = _finisherInput;
    player->playerSkinColor = static_cast<Enums::SkinColor>(_skinColorIndex);
    // Without a style the record keeps its former style, finisher type and stats.
    if (_styleIndex != 0) {
        const auto style = static_cast<Enums::WrestlingStyle>(_styleIndex);
        const StylePreset preset = PresetOf(style, _statusPreference);
        player->finisherType = preset.finisher;
        player->wrestlingStyle = style;
        player->_strength = static_cast<float>(preset.stats[0]);
        player->_technical = static_cast<float>(preset.stats[1]);
        player->_speed = static_cast<float>(preset.stats[2]);
        player->_charisma = static_cast<float>(preset.stats[3]);
        player->strenghtReset = preset.stats[0];
        player->technicalReset = preset.stats[1];
        player->speedReset = preset.stats[2];
        player->charismaReset = preset.stats[3];
    }
    engine::PreferenceStore& prefs = engine::Preferences::current();
    // This must come before the branch below: any marker but 2 clears hasDoneTutorial, so the
    // first finished character goes to the tutorial even if the record says it was done.
    if (prefs.GetInt(FIRST_EXECUTION_KEY, 0) != 2) {
        engine::Log::Info("first execution, force tutorial");
        player->hasDoneTutorial = false;
        prefs.SetInt(FIRST_EXECUTION_KEY, 2);
    }
    if (player->hasDoneTutorial) {
        goToHome.Invoke();
    } else {
        if (GameTutorialManager::instance) GameTutorialManager::instance->SetupTutorial();
        goToTutorial.Invoke();
        engine::Log::Info("Go to tutorial from creation");
    }
    // The save starts after the switch was asked for.
    if (SaveManager::instance) {
        auto self = engine::MakeWeak(this);
        SaveManager::instance->SaveData([self](bool success, const std::string& message) {
            if (CharacterCreationManager* m = self.Get()) m->SaveCallback(success, message);
        });
    }
}

// The switch has been asked for by now, so a failed save is only logged; nothing is undone or
// tried again here.
void CharacterCreationManager::SaveCallback(bool success, const std::string& message) {
    if (!success) engine::Log::Warning("[CharacterCreation] The new career was not saved: " + message);
}
