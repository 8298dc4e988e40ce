#pragma once
#include <array>
#include <string>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// Manager of the character creation.
// For now its screen is a titled placeholder with one button per way out; its Next button
// already does what finishing a character does to the career (the first-run marker, the
// tutorial or home, and the save), so that a created career survives a restart.
class UICharacterAnimatedVisualizer;
namespace ui {
class CanvasGroup;
class InputField;
class Slider;
class Text;
}  // namespace ui

class CharacterCreationManager : public engine::Component {
public:
    static constexpr const char* FIRST_EXECUTION_KEY = "FirstExecution";

    // What a wrestling style sets up: the finisher's kind and the four starting stats
    // (strength, technical, speed, charisma).
    struct StylePreset {
        Enums::MoveType finisher = Enums::MoveType::NONE;
        std::array<int, 4> stats{};
    };
    // The preset of a style; the all-rounder puts its extra point on the preferred stat. NONE
    // (or a value past the last style) gives no finisher kind and no stats.
    static StylePreset PresetOf(Enums::WrestlingStyle style, Enums::Status preference);

    // The player's choices. The ring and finisher names are empty until typed; 0 is "no style".
    std::string _nameInput;
    std::string _finisherInput;
    int _styleIndex = 0;
    int _skinColorIndex = 0;
    // The stat the all-rounder raises; kept when the screen opens again.
    Enums::Status _statusPreference = Enums::Status::STRENGHT;

    // What the screen shows after the last refresh: the style label's text key (empty before a
    // style is chosen), the four slider values and which stat preference buttons are offered.
    std::string styleTextKey;
    std::array<int, 4> statValues{};
    std::array<bool, 4> preferenceShown{};
    // Whether Next may be pressed (both names typed and a style chosen); KUpdate sets it.
    bool nextReady = false;

    // Scene fields (any may be missing): one moving figure per sex and their holder, the two
    // name fields, the style label, per stat a slider, its value and its preference button, and
    // the Next button's group.
    UICharacterAnimatedVisualizer* _characterMaleAnimatedVisualizer = nullptr;
    UICharacterAnimatedVisualizer* _characterFeMaleAnimatedVisualizer = nullptr;
    engine::GameObject* _characterAnimatedObject = nullptr;
    ui::InputField* _playerNameInputField = nullptr;
    ui::InputField* _finisherNameInputField = nullptr;
    ui::Text* wrestlingStyleText = nullptr;
    std::array<ui::Slider*, 4> statSliders{};
    std::array<ui::Text*, 4> statValueTexts{};
    std::array<engine::GameObject*, 4> statPreferenceButtons{};
    ui::CanvasGroup* nextButton = nullptr;

    void NameInput(std::string text) { _nameInput = std::move(text); }
    void FinisherInput(std::string text) { _finisherInput = std::move(text); }
    // Styles cycle 1..5 (from none the next is the first); skin colours and sexes form one ring
    // of six.
    void NextWrestlingStyle();
    void BackWrestlingStyle();
    void NextSkinColor();
    void BackSkinColor();
    void SetStatusPreference(int p_preference);

    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToHome;
    engine::Action goToTutorial;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    // Finishes the character: writes the choices into the player record, marks the career as
    // created, opens the tutorial (or home when it is done) and saves the player, schedule and
    // promotion records after the switch.
    void NextButton();

private:
    // Shows the chosen style's preset and the figure in the chosen sex and skin colour; nothing
    // while no style is chosen.
    void RefreshScreen();
    void ShowFigureOfPlayersSex();
    // Puts the model above on the scene's widgets.
    void UpdateView();
    void SaveCallback(bool success, const std::string& message);
};
