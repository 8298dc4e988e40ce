#pragma once
#include <functional>
#include <string>
#include <vector>

// The start-up's open list of steps. A service that has something to do while the game comes up
// adds its step when it wakes (and takes it away when it goes); the start-up screen runs the
// steps of each moment without knowing whose they are.
//
// Within a moment the steps run by their order, lowest first; steps of equal order run in the
// order they were added. The start-up's own steps of a moment sit at the hundreds (100, 300...),
// so a service slots its step between them.
enum class StartupMoment {
    // The connection is known; the wrestler (200) and promotion (300) documents load next.
    GameDataLoading,
    // A new career is made. The start-up's own: the player record afresh (100), the new
    // record's calendar, show and language (300), the date (500), the unlocked promotions (600),
    // the daily-reset moments (800).
    NewGame,
    // The records are in and the tutorial opens next.
    TutorialAhead,
};

struct StartupStep {
    std::string name;
    // What the step waits for.
    StartupMoment waitsFor = StartupMoment::NewGame;
    int order = 0;
    std::function<void()> run;
};

class StartupSteps {
public:
    // Adds a step for its owner (a step of the same owner and name is replaced).
    static void Add(const void* owner, StartupStep step);
    // Takes away every step of that owner.
    static void RemoveAll(const void* owner);

    // The steps waiting for a moment, with the caller's own steps among them, in running order.
    static std::vector<StartupStep> For(StartupMoment moment, std::vector<StartupStep> own = {});
    // Runs them.
    static void Run(StartupMoment moment, std::vector<StartupStep> own = {});

    // The names in running order (diagnostics and tests).
    static std::vector<std::string> Names(StartupMoment moment);
};
