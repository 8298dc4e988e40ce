/*
 * Starts a full game on a fake, failing HTTP client and gives tests direct pointers to the home
 * hub and its managers. Start builds the harness, loads the challenge and promotion data, finds or
 * builds the hub, and only then fills the pointers, so nothing but the constructor may come before
 * it. After that a test calls the managers directly or moves time with Frame and Tick. The data
 * accessors read the game's singletons, and the counters record the hub's requests to go to other
 * screens.
 */
#pragma once
// The whole game in the harness, started on the home screen, with the home hub's managers
// found on the home screen (or, while that screen is still a placeholder, added beside it and
// ticked with it).
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "app/HarnessGame.h"
#include "data/DailyChallengeDeveloperJSONData.h"
#include "data/DateManager.h"
#include "data/JsonFields.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/FakeHttpClient.h"
#include "engine/Resources.h"
#include "home/DailyChallengesDataManager.h"
#include "home/HomeBoardScreenManager.h"
#include "home/HomeChallengesManager.h"
#include "home/HomeIncidentManager.h"
#include "home/HomeProgressRewardManager.h"
#include "world/WorldPromotionUnlockBeltManager.h"
#include "home/HomeHub.h"
#include "home/HomeLevelManager.h"
#include "home/HomeMainManager.h"
#include "home/HomeNextDayTransitionManager.h"
#include "home/HomeTravelDialogs.h"
#include "home/UIDailyChallengeNotification.h"
#include "persistence/ConnectionState.h"
#include "persistence/InternetConnectionManager.h"
#include "platform/headless/GameHarness.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/state/KStateManager.h"
#include "ui/Input.h"

// Ticks the hub every frame, as the home screen's state does.
class HomeRigTicker : public engine::Component {
public:
    // Null until BuildBeside assigns it right after adding the component, which is why Update
    // checks it first.
    HomeHub* hub = nullptr;
    void Update() override {
        if (!hub) return;
        // Escape is handled before the hub's own update, so the update of the same frame already
        // sees its effect.
        if (ui::Input::GetKeyDown(ui::Key::Escape)) hub->BackKey();
        hub->KUpdate();
    }
};

// The raw pointers belong to the scene inside the harness: they are null before Start and dangle
// once the harness is gone. The http member is declared before the harness, so it is there for as
// long as the harness can use it.
struct HomeRig {
    engine::FakeHttpClient http;
    std::unique_ptr<platform::GameHarness> harness;
    HomeHub* hub = nullptr;
    HomeMainManager* main = nullptr;
    HomeLevelManager* level = nullptr;
    HomeLevelUpTutorialManager* hints = nullptr;
    HomeChallengesManager* challenges = nullptr;
    HomeExitGameManager* exit = nullptr;
    HomeNotEnoughMilesManager* notEnoughMiles = nullptr;
    HomeNoShowManager* noShow = nullptr;
    HomeNextDayTransitionManager* transition = nullptr;
    UIDailyChallengeNotification* card = nullptr;
    HomeBoardScreenManager* competition = nullptr;
    HomeBoardScreenManager* multiplay = nullptr;
    HomeProgressRewardManager* reward = nullptr;
    HomeIncidentManager* incident = nullptr;
    HomeIncidentRewardManager* incidentReward = nullptr;
    engine::GameObject* cardObject = nullptr;

    // The harness goes first, while the fake client is still registered. The connection flag and
    // the client pointer are static and outlive the rig, so they are cleared to keep the next test
    // from inheriting a connected state or a pointer to a destroyed client.
    ~HomeRig() {
        harness.reset();
        ConnectionState::SetConnected(false);
        InternetConnectionManager::sharedHttpClient = nullptr;
    }

    void Start() {
        // Every request fails like a missing network, so the tests run offline. The client is
        // registered before the harness is built, so services have it from their first use.
        http.FailWith("Could not resolve host");
        InternetConnectionManager::sharedHttpClient = &http;
        engine::Resources::ResetRoots();
        GameConfig config;
        config.startState = KStateManager::states::HOME_STATE;
        platform::GameBuilder inner = HarnessGameBuilder(config);
        // Wraps the normal builder to adjust the services after the scene exists but before the
        // first Frame below. The inner builder is captured by value, so the callback does not
        // depend on this function's locals.
        auto build = [inner](engine::Scene& scene, platform::GameHarness& h) {
            platform::BuiltGame built = inner(scene, h);
            engine::GameObject* services = scene.Find("Services");
            // Added only where the game's own build did not supply one, so there are not two of
            // them.
            if (!services->GetComponentInChildren<LanguageDataManager>(true))
                AddService<LanguageDataManager>(services, "LanguageDataManager");
            // Switched off before the first frame, so that the start-up check raises no pop-up
            // over the home screen.
            if (auto* c = services->GetComponentInChildren<InternetConnectionManager>(true)) c->checkPopUpsAtStart = false;
            return built;
        };
        harness = std::make_unique<platform::GameHarness>(build);
        // One frame runs before the managers' instances are used just below.
        harness->Frame();
        engine::Scene& scene = harness->scene();
        // The challenges' designer document, as the start-up loads it.
        if (auto text = engine::Resources::LoadText("LocalDeveloperDatabase/Daily Challenges"))
            if (auto doc = JsonFields::FromText<DailyChallengeDeveloperJSONData>(*text, "Daily Challenges"))
                DailyChallengesDataManager::instance->GetLoadedDeveloperData(*doc);
        // The game's promotions, as the start-up screen loads them.
        if (PromotionDataManager::instance->AllPromotionData().empty()) PromotionDataManager::instance->LoadPromotionsInfo();
        // The promotions the player's level has reached are open, as the start-up leaves them.
        PromotionDataManager::instance->CheckIfUnlockedNewPromotion();
        hub = scene.root()->GetComponentInChildren<HomeHub>(true);
        // Sets hub itself, so the code from here on works the same with a found hub and a built
        // one.
        if (!hub) BuildBeside(scene);
        // The listeners keep this, so the rig must stay at one address. The unique_ptr and the
        // declared destructor already rule out copying and moving it.
        hub->goToShow.AddListener([this] { ++showsEntered; });
        hub->goToShop.AddListener([this] { ++shopsEntered; });
        hub->goToSettings.AddListener([this] { ++settingsEntered; });
        hub->goToMultiplay.AddListener([this] { ++oneOnOnesEntered; });
        hub->goToTutorial.AddListener([this] { ++tutorialsEntered; });
        main = hub->_mainManager;
        level = hub->_levelManager;
        hints = hub->levelUpTutorialManager;
        challenges = hub->_challengesManager;
        exit = hub->_exitManager;
        notEnoughMiles = hub->_notEnoughMilesManager;
        noShow = hub->_noShowManager;
        transition = hub->_nextDayTransitionManager;
        // Set here for a found hub too, so the next-day transition takes the same short time
        // either way.
        transition->_timeToFade = 1.0f;
        transition->_timeWaiting = 0.5f;
        // Taken from the challenges manager and not from the hub, and it may be null, hence the
        // check before its object is read.
        card = DailyChallengesDataManager::instance->_challengeNotification;
        if (card) cardObject = card->gameObject();
        competition = hub->_competitionManager;
        multiplay = hub->_multiplayManager;
        reward = hub->_progressRewardManager;
        incident = hub->_incidentManager;
        incidentReward = incident ? incident->_rewardManager : nullptr;
    }

    // Builds a hub with one child object per manager under a common root. Every manager must be
    // assigned before Kinitialize and KOnEnable run at the end.
    void BuildBeside(engine::Scene& scene) {
        engine::GameObject* root = scene.CreateObject("HomeRig");
        auto part = [&](const char* name) { return scene.CreateObject(name, root); };
        hub = part("Hub")->AddComponent<HomeHub>();
        hub->_mainManager = part("Main")->AddComponent<HomeMainManager>();
        hub->_levelManager = part("Level")->AddComponent<HomeLevelManager>();
        hub->levelUpTutorialManager = part("Hints")->AddComponent<HomeLevelUpTutorialManager>();
        hub->_challengesManager = part("Challenges")->AddComponent<HomeChallengesManager>();
        hub->_exitManager = part("Exit")->AddComponent<HomeExitGameManager>();
        hub->_notEnoughMilesManager = part("NotEnoughMiles")->AddComponent<HomeNotEnoughMilesManager>();
        hub->_noShowManager = part("NoShow")->AddComponent<HomeNoShowManager>();
        engine::GameObject* overlay = part("NextDay");
        hub->_nextDayTransitionManager = overlay->AddComponent<HomeNextDayTransitionManager>();
        // The overlay screen is a child of its own, so it can start hidden while the object
        // holding the transition manager stays active.
        engine::GameObject* overlayScreen = scene.CreateObject("Overlay", overlay);
        overlayScreen->SetActive(false);
        hub->_nextDayTransitionManager->_transitionScreen = overlayScreen;
        hub->_nextDayTransitionManager->_timeToFade = 1.0f;
        hub->_nextDayTransitionManager->_timeWaiting = 0.5f;
        hub->_competitionManager = part("Competition")->AddComponent<HomeCompetitionManager>();
        hub->_multiplayManager = part("Multiplay")->AddComponent<HomeMultiplayManager>();
        hub->_progressRewardManager = part("Reward")->AddComponent<HomeProgressRewardManager>();
        hub->_incidentManager = part("Incident")->AddComponent<HomeIncidentManager>();
        hub->_incidentManager->_rewardManager = part("IncidentReward")->AddComponent<HomeIncidentRewardManager>();
        cardObject = part("Card");
        card = cardObject->AddComponent<UIDailyChallengeNotification>();
        card->_notificationUI = scene.CreateObject("Panel", cardObject);
        card->_position = {0.0f, -200.0f};
        // Registered with the challenges manager because Start reads the card back from there.
        DailyChallengesDataManager::instance->_challengeNotification = card;
        part("Ticker")->AddComponent<HomeRigTicker>()->hub = hub;
        // Initialised first, then enabled, as the hub chooses the day's incident when it is
        // enabled. Start adds its counting listeners after this, so nothing raised here is
        // counted.
        hub->Kinitialize();
        hub->KOnEnable();
    }

    // Looked up on each call and not stored, so a test sees the current object even if the game
    // replaces playerData. Usable only after Start.
    PlayerData& player() { return *PlayerDataManager::instance->playerData; }
    DateManager& date() { return *DateManager::instance; }
    DailyChallengesDataManager& dailies() { return *DailyChallengesDataManager::instance; }

    // A promotion booked on today's first free slot.
    std::shared_ptr<PromotionData> BookToday(const std::string& name, int milesCost, int happiness = 50) {
        auto p = std::make_shared<PromotionData>();
        p->promotionName = name;
        p->eventName = name + " Live";
        p->milesCost = milesCost;
        p->promoterHappiness = happiness;
        // Held by reference, so the slot goes into the player's real schedule and not into a copy
        // of the day.
        auto& day = player().scheduleData.schedule[date().GetWeek()].weekdays[static_cast<size_t>(date().GetWeekday())];
        day.AddSlot(p);
        return p;
    }

    // Back on the home screen after another screen (a show, a shop, a duel).
    void GoHome() {
        // Skipped when already home, so that the home screen is not entered a second time.
        if (harness->CurrentState() != "HOME_STATE") KStateManager::instance->SwitchState(KStateManager::states::HOME_STATE);
    }

    void Frame() { harness->Frame(); }
    void Tick(float s) { harness->Tick(s); }

    // Each counter goes up by one whenever the hub raises the matching event, so a test can tell a
    // single request from a repeated one.
    int showsEntered = 0;
    int shopsEntered = 0;
    int settingsEntered = 0;
    int oneOnOnesEntered = 0;
    int tutorialsEntered = 0;
};
