#pragma once
#include "home/DailyChallengesDataManager.h"
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class DailyChallengesDataManager;

// The daily-challenges screen: the seven challenges as rows (finished first, claimed last), the
// time to the daily reset, and per row a claim or a "go" that leads to where the challenge is
// done.
class HomeChallengesManager : public LanguageCtrl {
public:
    engine::Action goToHome;
    engine::Action goToShop;
    engine::Action goToWorld;
    engine::Action updateHeadline;

    struct Row {
        int id = 0;
        int goal = 0;
        int progress = 0;
        std::string description;  // the text, in the current language
        bool done = false;
        bool redeemed = false;
        std::string buttonText;   // "claim" or "go"
        std::string progressText; // "progress/goal"
    };

    engine::GameObject* _challengesScreen = nullptr;
    DailyChallengesDataManager* _challengesData = nullptr;
    std::string _refreshTimerText;
    std::string _challengetitle, _challengedescription;
    std::vector<Row> _rows;
    // What the last claim paid, in the current language; empty until a claim on this page.
    std::string _claimedText;
    // Raised whenever what the page shows changed: the rows, the countdown, the claim note.
    engine::Action changed;

    void KInitialize();
    void LangSelect() override;
    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    // Runs every frame, also while hidden: the countdown to the reset.
    void KUpdate();
    void CreateChallengesList();
    void Clear();
    void ChallengeButtonPressed(int p_id);
    void RefreshChallenges();

    // "Reward claimed: Cash +100, Miles +20" for what a challenge pays.
    static std::string PaidText(const DailyChallengesDataManager::DailyChallengeReward& p_reward);

private:
    bool _open = false;
};
