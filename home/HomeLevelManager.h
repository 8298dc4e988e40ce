#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

// The level screen: the level, the over towards the next level, and the three approvals as
// bars of 0 to 100.
class HomeLevelManager : public LanguageCtrl {
public:
    engine::Action goToMain;
    engine::GameObject* _levelScreen = nullptr;

    // What the screen shows (filled by SetContent and LangSelect).
    std::string _levelText, _levelProgressText, _progressText;
    float _levelProgressCircle = 0.0f;
    int _promoterBarValue = 0, _fansBarValue = 0, _wrestlersBarValue = 0, _overBarValue = 0;
    std::string _promoterBarLabel, _fansBarLabel, _wrestlersBarLabel, _overBarLabel;
    std::string _promoters, _fans, _wrestlers, _over;

    bool _activate = false;
    bool _isActive = false;
    // Raised whenever what the screen shows changed.
    engine::Action changed;

    void Activate();
    void Deactivate();
    void KUpdate();
    void SetContent();
    void BackButton();
    void LangSelect() override;
    static float getPercent(long long nValue);
};

// The one-time explanations offered on entering the home screen once the player reached
// certain levels; each group is shown once per device and counts as seen once shown.
class HomeLevelUpTutorialManager : public LanguageCtrl {
public:
    static constexpr const char* LevelUpTextPreferenceKeyPreffix = "LevelUpTextPreferenceKeyLevel_";

    engine::GameObject* _panel = nullptr;
    // Hidden while the panel is shown.
    std::vector<engine::GameObject*> annoyingButtons;

    std::string messageText;
    std::string _homelevelup_title, _homelevelup_item_name, _next_btn;
    std::vector<std::string> _messages;
    int _displayedMessage = 0;
    // Raised whenever what the panel shows changed.
    engine::Action changed;

    void Activate();
    bool IsShown() const { return _shown; }
    bool HasSeenInfoForLevel(int level) const;
    void SetHasSeenInfoForLevel(int level);
    void ShowInfo(int index);
    void OnNextButtonClicked();
    // Closes the panel at once (the back key): the group on screen stays seen.
    void Close() { SetShown(false); }
    void LangSelect() override;

private:
    void SetShown(bool shown);
    bool _shown = false;
};
