#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// Manager of the character creation.
// For now its screen is a titled placeholder with one button per way out; its Next button
// already does what finishing a character does to the career (the first-run marker, the
// tutorial or home, and the save), so that a created career survives a restart.
class CharacterCreationManager : public engine::Component {
public:
    static constexpr const char* FIRST_EXECUTION_KEY = "FirstExecution";

    // The ways out of the screen; the screen's state turns each into a switch.
    engine::Action goToHome;
    engine::Action goToTutorial;

    // Scene field: the screen's panel, shown while the screen is live.
    engine::GameObject* screen = nullptr;

    void KUpdate();
    void KOnEnable();
    void KOnDisable();

    // Finishes the character: marks the career as created, opens the tutorial (or home when it
    // is done) and saves the player, schedule and promotion records after the switch.
    void NextButton();

private:
    void SaveCallback(bool success, const std::string& message);
};
