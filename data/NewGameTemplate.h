#pragma once
#include <string>
#include <string_view>

#include "data/PlayerData.h"

// What a new career starts with: the record a new game is reset from, and the tickets the
// player's record starts with (a new game keeps the tickets the player already has). The
// designer tunes it in "Tuning/NewGame" (assets/Tuning/NewGame.json); the built-in values
// below are the shipped ones, used when the document is missing or unreadable and for every
// key it leaves out or writes in the wrong form.
class NewGameTemplate {
public:
    static constexpr std::string_view TuningDocument = "Tuning/NewGame";

    struct Boosts {
        int contract = 0;
        int manager = 0;
        int referee = 0;
    };

    // The shipped start: enough miles for the first week's three level-1 shows (40 miles each)
    // with some to spare, money for a manager bought on the spot or a first pack of boosts, a
    // ticket for each of those shows, contract boosts for the five dates of a first opener
    // contract, and one opener manager and referee.
    std::string playerName;
    std::string finisherName;
    int level = 1;
    int over = 0;
    int money = 500;
    int miles = 200;
    int tickets = 3;
    float strength = 3.0f;
    float technical = 3.0f;
    float speed = 3.0f;
    float charisma = 3.0f;
    int promotersApproval = 0;
    int wrestlersApproval = 0;
    int fansApproval = 0;
    // Opener, lower card, mid card, upper card, main event, champion.
    Boosts boosts[6] = {{5, 1, 1}, {}, {}, {}, {}, {}};

    // Reads "Tuning/NewGame"; when it cannot be read the built-in values are kept (logged).
    static NewGameTemplate Load();
    // The same from a document's text ("what" names it in the log).
    static NewGameTemplate FromText(std::string_view text, std::string_view what = TuningDocument);

    // The record PlayerDataManager resets a new game from.
    PlayerData ResetRecord() const;
    // The player's record before any load or reset: the starting tickets, and no level scale
    // yet (the designer's level table has not arrived), so that resetting it to the template's
    // over counts as no level gained.
    PlayerData InitialLiveRecord() const;
};
