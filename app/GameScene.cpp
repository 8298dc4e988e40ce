#include "app/GameScene.h"

#include "app/RemoteCloud.h"

#include "shell/startup/StorageNoticePanel.h"

#include "data/DateManager.h"
#include "data/DayResetManager.h"
#include "data/IncidentDataManager.h"
#include "data/LevelProgressionDataManager.h"
#include "data/JsonFields.h"
#include "data/MinigamesDataManager.h"
#include "data/NewGameTemplate.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionDataManager.h"
#include "data/WrestlerDataManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/cloud/Cloud.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "home/DailyChallengesDataManager.h"
#include "locker/ShopBoostsDataManager.h"
#include "locker/WardrobeDataManager.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/TutorialRewards.h"
#include "persistence/AESEncryption.h"
#include "persistence/AuthManager.h"
#include "persistence/CloudInit.h"
#include "persistence/DeveloperDataSeeder.h"
#include "persistence/DeveloperDatabaseManager.h"
#include "persistence/InternetConnectionManager.h"
#include "persistence/SaveManager.h"
#include "home/HomeScreen.h"
#include "locker/CharacterCreationScreen.h"
#include "locker/LockerScreen.h"
#include "locker/ShopScreen.h"
#include "multiplay/MultiplayScreen.h"
#include "shell/login/LoginScreen.h"
#include "shell/state/KState.h"
#include "shell/state/KStateManager.h"
#include "shell/language/LanguageDataManager.h"
#include "shell/language/LanguageScreen.h"
#include "shell/state/ScreenBlackboards.h"
#include "screens/ScreenBuildContext.h"
#include "shell/state/ShellServices.h"
#include "shell/settings/SettingsScreen.h"
#include "shell/startup/SplashScreen.h"
#include "show/AngleScreen.h"
#include "show/CommentaryPlayerManager.h"
#include "show/MatchScreen.h"
#include "show/PromoScreen.h"
#include "show/ShowScreen.h"
#include "tutorial/TutorialScreen.h"
#include "world/NegotiationDataManager.h"
#include "world/NegotiationScreen.h"
#include "world/WorldScreen.h"

const std::vector<ServiceBuilder>& GameServiceBuilders() {
    // One line per scene-wide service, in the order they wake.
    static const std::vector<ServiceBuilder> builders = {
        // The screen texts and the screens' shared blackboards, which other services may read
        // when they wake.
        [](engine::GameObject* root, const GameConfig&) { AddService<LanguageDataManager>(root, "LanguageDataManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<ScreenBlackboards>(root, "ScreenBlackboards"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<PlayerDataManager>(root, "PlayerDataManager"); },
        [](engine::GameObject* root, const GameConfig&) {
            TutorialRewards::Load().ApplyTo(*AddService<LevelProgressionDataManager>(root, "LevelProgressionDataManager"));
        },
        [](engine::GameObject* root, const GameConfig&) {
            // the scene's own tuning is the shipped document, so the minigames play sensibly
            // before (or without) the designer data
            auto* minigames = AddService<MinigamesDataManager>(root, "MinigamesDataManager");
            if (auto text = engine::Resources::LoadText("LocalDeveloperDatabase/Minigames"))
                if (auto doc = JsonFields::FromText<MinigamesJSONData>(*text, "Minigames")) minigames->GetLoadedData(*doc);
        },
        [](engine::GameObject* root, const GameConfig&) {
            AddService<CommentaryPlayerManager>(root, "CommentaryPlayerManager");
        },
        [](engine::GameObject* root, const GameConfig&) { AddService<PromotionDataManager>(root, "PromotionDataManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<WrestlerDataManager>(root, "WrestlerDataManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<DateManager>(root, "DateManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<DayResetManager>(root, "DayResetManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<IncidentDataManager>(root, "IncidentDataManager"); },
        [](engine::GameObject* root, const GameConfig&) {
            AddService<NegotiationDataManager>(root, "NegotiationDataManager");
        },
        // Music, effects, adverts (a card in a window) and the come-back reminders.
        [](engine::GameObject* root, const GameConfig& config) {
            ShellServices::Add(root, {.advertCard = !config.headless});
        },
        // Saving: the cipher settings and the cloud backend come from the run's data folder (a
        // backend set beforehand, such as a test double, is kept; no folder: nothing on disk).
        [](engine::GameObject* root, const GameConfig& config) {
            AESEncryption::Configure(config.dataDir);
            // A cloud server named for the run takes the place of the store in the data folder.
            if (!config.cloudUrl.empty() && !engine::Cloud::auth())
                AddService<RemoteCloud>(root, "RemoteCloud")->Connect(config.cloudUrl, config.dataDir);
            CloudInit* cloud = AddService<CloudInit>(root, "CloudInit");
            cloud->UseEmbeddedCloud(config.dataDir.empty() ? std::string(":memory:")
                                                           : engine::EmbeddedCloud::DefaultFile(config.dataDir.string()));
        },
        [](engine::GameObject* root, const GameConfig&) { AddService<AuthManager>(root, "AuthManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<SaveManager>(root, "SaveManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<ShopBoostsDataManager>(root, "ShopBoostsDataManager"); },
        [](engine::GameObject* root, const GameConfig&) {
            AddService<DailyChallengesDataManager>(root, "DailyChallengesDataManager");
        },
        [](engine::GameObject* root, const GameConfig&) {
            AddService<InternetConnectionManager>(root, "InternetConnectionManager");
        },
        // The designer-data loader; an embedded cloud is first given the shipped documents.
        [](engine::GameObject* root, const GameConfig&) {
            if (auto* embedded = dynamic_cast<engine::EmbeddedCloud*>(engine::Cloud::database()))
                DeveloperDataSeeder::SeedDeveloperData(*embedded);
            AddService<DeveloperDatabaseManager>(root, "DeveloperDatabaseManager");
        },
        [](engine::GameObject* root, const GameConfig&) { AddService<WardrobeDataManager>(root, "WardrobeDataManager"); },
        [](engine::GameObject* root, const GameConfig&) { AddService<GameTutorialManager>(root, "GameTutorialManager"); },
        // The live player record and the record a new game starts from, unless set already;
        // the designer's start values come from "Tuning/NewGame".
        [](engine::GameObject* root, const GameConfig&) {
            auto* players = root->GetComponentInChildren<PlayerDataManager>(true);
            if (!players || (players->playerData && players->_resetData)) return;
            const NewGameTemplate start = NewGameTemplate::Load();
            if (!players->playerData) players->playerData = std::make_shared<PlayerData>(start.InitialLiveRecord());
            if (!players->_resetData) players->_resetData = std::make_shared<PlayerData>(start.ResetRecord());
        },
    };
    return builders;
}

const std::vector<ScreenRow>& GameScreens() {
    using S = KStateManager::states;
    // One row per screen, in the order of the screen identifiers: the state, its root object
    // under "Screens", the section of its texts, its builder.
    static const std::vector<ScreenRow> rows = {
        {S::HOME_STATE, "Home", "HOME_STATE", BuildHomeScreen},
        {S::LOCKER_STATE, "Locker", "LOCKER_STATE", BuildLockerScreen},
        {S::WORLD_STATE, "World", "WORLD_STATE", BuildWorldScreen},
        {S::SHOP_STATE, "Shop", "SHOP_STATE", BuildShopScreen},
        {S::SETTINGS_STATE, "Settings", "SETTINGS_STATE", BuildSettingsScreen},
        {S::SHOW_STATE, "Show", "SHOW_STATE", BuildShowScreen},
        {S::NEGOTIATION_STATE, "Negotiation", "NEGOTIATION_STATE", BuildNegotiationScreen},
        {S::MATCH_STATE, "Match", "MATCH_STATE", BuildMatchScreen},
        {S::MULTIPLAY_STATE, "Multiplay", "MULTIPLAY_STATE", BuildMultiplayScreen},
        {S::PROMO_STATE, "Promo", "PROMO_STATE", BuildPromoScreen},
        {S::ANGLE_STATE, "Angle", "ANGLE_STATE", BuildAngleScreen},
        {S::CHARACTER_CREATION_STATE, "CharacterCreation", "CHARACTER_CREATION_STATE", BuildCharacterCreationScreen},
        {S::SPLASH_SCREEN_STATE, "SplashScreen", "SPLASH_SCREEN_STATE", BuildSplashScreen},
        {S::LOGIN_STATE, "Login", "LOGIN_STATE", BuildLoginScreen},
        {S::TUTORIAL_STATE, "Tutorial", "TUTORIAL_STATE", BuildTutorialScreen},
        {S::LANGUAGE_STATE, "Language", "LANGUAGE_STATE", BuildLanguageScreen},
    };
    return rows;
}

const ScreenRow& GameScreen(KStateManager::states state) {
    for (const ScreenRow& row : GameScreens())
        if (row.state == state) return row;
    return GameScreens().front();
}

GameSceneObjects BuildGameScene(engine::Scene& scene, const GameConfig& config) {
    if (config.seed) engine::Random::Seed(*config.seed);

    GameSceneObjects out;
    out.services = scene.CreateObject("Services");
    for (const auto& build : GameServiceBuilders()) build(out.services, config);

    out.screens = scene.CreateObject("Screens");
    out.screens->rect.anchorMin = {0.0f, 0.0f};
    out.screens->rect.anchorMax = {1.0f, 1.0f};
    out.screens->rect.sizeDelta = {0.0f, 0.0f};

    engine::GameObject* machineObject = scene.CreateObject("StateMachine");
    out.stateManager = machineObject->AddComponent<KStateManager>();
    out.stateManager->startState = config.startState;

    ScreenBuildContext ctx(scene, out.screens, machineObject);
    for (const ScreenRow& row : GameScreens()) {
        ctx.SetRow(&row);
        row.build(ctx);
    }
    ctx.SetRow(nullptr);
    ctx.RunLinks();
    out.states = ctx.states();
    for (KState* s : out.states) out.stateManager->AddSceneState(s);
    // Last of the screens, so it lies over all of them: what the player is told when this run's
    // progress cannot be kept or the save file had to be set aside.
    engine::GameObject* notice = scene.CreateObject("StorageNotice", out.screens);
    notice->rect.anchorMin = {0.0f, 0.0f};
    notice->rect.anchorMax = {1.0f, 1.0f};
    notice->rect.sizeDelta = {0.0f, 0.0f};
    notice->AddComponent<StorageNoticePanel>();
    return out;
}
