#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/IncidentData.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

namespace engine {
class Random;
class Sprite;
}

// One row of the incident reward screen: a boost kind (contract, manager, referee, for a card
// position the player can step through) or miles, to gain after a right answer or to lose after
// a wrong one.
class UIIncidentRewardItem {
public:
    int _id = 0;
    Enums::BoostItemType _itemType = Enums::BoostItemType::MILES;
    Enums::InventoryPosition _unlockedPosition = Enums::InventoryPosition::OPENER;
    int _milesReward = 0, _contractReward = 0, _managerReward = 0, _refereeReward = 0;
    bool _won = true;
    bool _selected = false;
    bool _interactable = true;
    int _positionIndex = 0;

    // What the row shows.
    std::string _itemNameText, _itemPositionText, _buttonText, _itemCount;
    bool _positionShown = true, _leftShown = false, _rightShown = false, _pinkInteractable = true;
    float _alpha = 1.0f;

    // (row id, selected, position index, kind)
    std::function<void(int, bool, int, Enums::BoostItemType)> selected;

    void SetItem(Enums::BoostItemType type);
    void SetID(int id) { _id = id; }
    void SetRewardValues(int miles, int contract, int manager, int referee);
    void ResetLogic(bool won);
    void SetUnlockedPosition(Enums::InventoryPosition position);
    void SetPositionContent();
    // Whether the row offers anything: always when gaining; when losing, something held of the
    // kind at a position the arrows can reach (or miles for the miles row).
    bool AvaliateIfHaveOptions() const;
    void ActivateInteraction(bool on);
    void PinkButton();
    void LeftButton();
    void RightButton();

private:
    int Count() const;
    int Amount() const;
};

// The reward screen after an answered incident.
class HomeIncidentRewardManager : public LanguageCtrl {
public:
    engine::Action goToMain;
    engine::GameObject* _rewardScreen = nullptr;

    bool _won = true;
    int _selectedOption = -1;
    int _selectedPosition = -1;
    Enums::BoostItemType _selectedItemType = Enums::BoostItemType::MILES;
    std::array<UIIncidentRewardItem, 4> _rewardItemUIList;

    std::string _title, _description, _confirmTxt;
    bool _confirmShown = false;
    engine::Action changed;  // raised whenever what its view shows changed

    void KInitialize();
    void LangSelect() override;
    void Activate(bool won);
    void Deactivate();
    bool IsOpen() const { return _open; }
    void ConfirmButton();
    void SelectedOption(int id, bool selected, int position, Enums::BoostItemType type);
    static Enums::InventoryPosition GetUnlockedPosition();
    // The highest card position a level reaches by the incident unlock levels (the opener without them).
    static Enums::InventoryPosition UnlockedPosition(int p_level);
    void GiveReward();
    void SetConfirmButtonActive(bool on);

private:
    bool _open = false;
};

// The incident of the day: a mock news post, a question and three answers whose outcomes
// (right, wrong, neutral) are drawn anew each time the screen opens.
class HomeIncidentManager : public LanguageCtrl {
public:
    enum class Look { Selection, Selected, Neutral, Correct, Wrong };

    engine::Action goToMain;
    engine::Action updateHeadline;
    engine::Action goToTutorial;

    engine::GameObject* _incidentScreen = nullptr;
    HomeIncidentRewardManager* _rewardManager = nullptr;

    // Set by the choice of the day.
    IncidentData data;
    std::string platform;
    std::string pubSelected;
    std::shared_ptr<engine::Sprite> logo;
    bool isFirstIncident = false;
    // Today's incident is answered, or there is none.
    bool finishedIncident = true;
    int incidentDay = -1;
    // The language and the first-incident state the held incident was chosen for.
    Enums::Lang chosenLanguage = Enums::Lang::English;
    bool chosenAsFirst = false;

    int _selectedOption = -1;
    int _correctOption = 0, _wrongOption = 1, _neutralOption = 2;
    int _incidentResult = -1;  // 0 right, 1 wrong, 2 neutral

    // What the screen shows.
    std::string _question, _newsText, _dateText, _youtubeName, _twitterName, _twitterNickName, _instructions;
    std::array<std::string, 3> _answers;
    std::array<Look, 3> _answerLooks{Look::Selection, Look::Selection, Look::Selection};
    std::string _confirmText;
    bool _confirmShown = false;
    // Hidden once the outcome is shown: the incident is then seen through to its end.
    bool _backShown = true;
    std::string _interview_title, _with;
    engine::Action changed;  // raised whenever what its view shows changed

    void KInitialize();
    void LangSelect() override;
    void Activate();
    void Deactivate();
    bool IsOpen() const { return _open; }
    void SelectedOption(int n);
    void Confirm();
    void GoToMain();
    void UpdateHeadline() { updateHeadline.Invoke(); }

    // Prepares the post, the question and the outcomes (every opening).
    void Reset();
    // Also the random source of the outcome draws (the shared one when null).
    void SetRandom(engine::Random* random) { _random = random; }

    static std::string ReplaceNamesInText(std::string text, const std::string& publication, const std::string& wrestler,
                                          const std::string& promotion, const std::string& promoter,
                                          const std::string& player);
    // The outcome buttons: right button r and a {0, 1} draw give (wrong, neutral).
    static std::pair<int, int> OtherButtons(int right, int draw);

private:
    void EndIncident();
    void Changed();
    engine::Random& Rng();
    bool _open = false;
    engine::Random* _random = nullptr;
};

// The home screen's decision of the day: whether an incident is open, and which one.
namespace home {
// Run when the home screen is entered and whenever the game date changes.
void AvaliateIncidentOcurrence(HomeIncidentManager& incident, const std::vector<std::string>& platforms);
// Chooses an incident in the selected language (the fixed first one for a player who never
// answered one).
void GetNewIncident(HomeIncidentManager& incident, const std::vector<std::string>& platforms);
// The tutorial's incident step needs an incident to answer: while the tutorial is at that step
// and none is open (today's was skipped by a next day, or answered before), today becomes an
// incident day and one is chosen. True when one is open afterwards.
bool GuaranteeTutorialIncident(HomeIncidentManager& incident, const std::vector<std::string>& platforms);
}  // namespace home
