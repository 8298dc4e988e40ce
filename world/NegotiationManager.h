#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "screens/ViewFeed.h"
#include "shell/state/KStateManager.h"

class NegotiationContractManager;
class NegotiationOtherManager;
class UIHeadlineDate;
class UIHeadlinePlayer;
struct NegotiationInfo;

// The negotiation screen: a contract talk or a match talk with a promoter, chosen by the
// blackboard, and the way back to whichever screen opened it.
class NegotiationManager : public engine::Component {
public:
    engine::Event<KStateManager::states> finishedNegotiation;

    NegotiationInfo* negotiationInfo = nullptr;
    engine::GameObject* negotiationMenu = nullptr;
    NegotiationContractManager* contractManager = nullptr;
    NegotiationOtherManager* otherManager = nullptr;
    UIHeadlinePlayer* _playerHeadline = nullptr;
    UIHeadlineDate* _dateHeadline = nullptr;
    // Where to go back when no talk was set up on the blackboard (a screen that opens this one
    // without a promotion); a talk's own caller always wins.
    KStateManager::states negotiationCaller = KStateManager::states::SHOW_STATE;
    // Draws the panels from the talks' state (set by the screen's builder); run when a talk
    // raises its change, never each frame.
    std::function<void()> refreshView;
    // Raised whenever a talk changed what the screen shows; the view listens.
    engine::Action viewChanged;
    screens::ViewFeed view;

    void KInitialize();
    void KUpdate();
    void KOnEnable();
    void KOnDisable();
    void FinishedNegotiation();
    // Back on this screen: the talk goes on until it ends; Back then acts as Continue.
    void BackButton();
};
