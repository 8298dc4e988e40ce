#pragma once
#include <functional>
#include <string>

#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

namespace screens {
class PanelStack;
}

// The small dialogs of the home screen: too few miles for the selected show (offering the
// shop), skipping the show (a no-show), and quitting the game. Each shows or hides its panel and
// reports its two buttons; the home manager wires them to each other.
class HomeNotEnoughMilesManager : public LanguageCtrl {
public:
    engine::Action goToShop;
    engine::Action goToNoShow;
    engine::GameObject* _notEnoughScreen = nullptr;
    // The screen's panel stack, when the dialog is drawn as one of its panels.
    screens::PanelStack* _panels = nullptr;
    // Run when the back key closed the dialog.
    std::function<void()> closedByBack;
    std::string _not_enough_miles, _not_enough_description, _not_enough_yes_btn, _not_enough_no_btn;

    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    void YesButton() { goToShop.Invoke(); }
    void NoButton() { goToNoShow.Invoke(); }
    void LangSelect() override;

private:
    bool _open = false;
};

class HomeNoShowManager : public engine::Component {
public:
    engine::Action doNoShow;
    engine::Action goToNotEnoughMiles;
    engine::GameObject* _noShowScreen = nullptr;
    // The screen's panel stack, when the dialog is drawn as one of its panels.
    screens::PanelStack* _panels = nullptr;
    // Run when the back key closed the dialog.
    std::function<void()> closedByBack;
    std::string _noShowEvent_title, _noShowEvent_description, _noShowEvent_yes_btn, _noShowEvent_no_btn;

    // Shows the dialog, reading its texts afresh every time.
    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    void YesButton() { doNoShow.Invoke(); }
    void NoButton() { goToNotEnoughMiles.Invoke(); }

private:
    bool _open = false;
};

class HomeExitGameManager : public LanguageCtrl {
public:
    engine::Action goToMain;
    engine::GameObject* _exitScreen = nullptr;
    // The screen's panel stack, when the dialog is drawn as one of its panels.
    screens::PanelStack* _panels = nullptr;
    // Run when the back key closed the dialog.
    std::function<void()> closedByBack;
    std::string _exit_game_title, _exit_game_description, _exit_game_yes_btn, _exit_game_no_btn;

    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    // Quits at once; nothing is saved.
    void YesButton();
    void NoButton() { goToMain.Invoke(); }
    void LangSelect() override;

private:
    bool _open = false;
};
