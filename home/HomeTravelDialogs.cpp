/*
 * Shows and hides the three home dialogs and fills their texts. Activate and Deactivate set the
 * open flag first and then call the shared Show helper, which uses the panel stack or, without
 * one, toggles the object directly. The closedByBack handler can only run on the panel stack path.
 */
#include "home/HomeTravelDialogs.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/PanelStack.h"
#include "shell/language/LanguageDataManager.h"

namespace {
// Without a language manager the key itself becomes the text, for example "exit_game_title".
std::string HomeText(std::string_view key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangNormalHomeText(key) : std::string(key);
}
// Opens or closes the dialog: on the screen's panel stack when it has one (the back key then
// closes it first), else by showing its object.
void Show(engine::GameObject* screen, bool shown, screens::PanelStack* panels, bool& open,
          const std::function<void()>& closedByBack) {
    if (!screen) return;
    if (!panels) {
        screen->SetActive(shown);
        return;
    }
    if (shown) {
        // The callback refers to the dialog's own flag, so the dialog must outlive it, but it
        // copies closedByBack: a handler assigned later counts from the next opening.
        panels->Open(screen, [&open, closedByBack] {
            if (!open) return;  // closed by its own buttons
            // Cleared before the handler runs, so a handler that reopens this dialog keeps its
            // flag set.
            open = false;
            if (closedByBack) closedByBack();
        });
    } else {
        panels->Close(screen);
    }
}
}  // namespace

void HomeNotEnoughMilesManager::Activate() {
    _open = true;
    Show(_notEnoughScreen, true, _panels, _open, closedByBack);
}
void HomeNotEnoughMilesManager::Deactivate() {
    // Must come before Show: a still set flag would make the stack's callback take this close for
    // the back key.
    _open = false;
    Show(_notEnoughScreen, false, _panels, _open, closedByBack);
}
void HomeNotEnoughMilesManager::LangSelect() {
    _not_enough_miles = HomeText("not_enough_miles");
    _not_enough_description = HomeText("not_enough_description");
    _not_enough_yes_btn = HomeText("not_enough_yes_btn");
    _not_enough_no_btn = HomeText("not_enough_no_btn");
}

void HomeNoShowManager::Activate() {
    _open = true;
    // With no LangSelect here, a language change reaches these texts at the next Activate.
    _noShowEvent_title = HomeText("noShowEvent_title");
    _noShowEvent_description = HomeText("noShowEvent_description");
    _noShowEvent_yes_btn = HomeText("noShowEvent_yes_btn");
    _noShowEvent_no_btn = HomeText("noShowEvent_no_btn");
    Show(_noShowScreen, true, _panels, _open, closedByBack);
}
void HomeNoShowManager::Deactivate() {
    _open = false;
    Show(_noShowScreen, false, _panels, _open, closedByBack);
}

void HomeExitGameManager::Activate() {
    _open = true;
    Show(_exitScreen, true, _panels, _open, closedByBack);
}
void HomeExitGameManager::Deactivate() {
    _open = false;
    Show(_exitScreen, false, _panels, _open, closedByBack);
}
void HomeExitGameManager::YesButton() {
    engine::Log::Info("Quit application");
    engine::Application::Quit();
}
void HomeExitGameManager::LangSelect() {
    _exit_game_title = HomeText("exit_game_title");
    _exit_game_description = HomeText("exit_game_description");
    _exit_game_yes_btn = HomeText("exit_game_yes_btn");
    _exit_game_no_btn = HomeText("exit_game_no_btn");
}
