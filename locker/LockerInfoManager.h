#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"

class PromotionData;
namespace ui {
class Image;
class InputField;
class Text;
}  // namespace ui
namespace engine {
class GameObject;
class Sprite;
}

// The locker's info page: finisher kind and name and the disposition (edited on working copies,
// written by Save), and the title browser over the titles held now or held before.
class LockerInfoManager : public engine::Component {
public:
    // Working copies.
    Enums::MoveType _finisherTypeIndex = Enums::MoveType::POWER;
    Enums::Disposition _dispositionIndex = Enums::Disposition::FACE;
    std::string _finisherNameInput;
    int _championshipIndex = 0;

    // The title browser: true shows the titles held now, false the past ones.
    bool bTitle = true;
    int nCurrentTitle = 0;
    int nPastTitle = 0;
    std::vector<int> bCurrentTitle;
    std::vector<int> bPastTitle;
    int nAllChampion = 0;

    // What the title area shows after a filling.
    struct Shown {
        bool any = false;  // a title is shown
        std::shared_ptr<PromotionData> promotion;
        bool midTitle = false;
        int count = 0;
        bool leftArrow = false;
        bool rightArrow = false;
    } shown;

    // Scene fields (any may be missing).
    engine::GameObject* _infoScreen = nullptr;
    engine::GameObject* championshipField = nullptr;
    // Shown in the field's place while the wrestler holds no title at all.
    engine::GameObject* _noTitles = nullptr;
    ui::Text* _finisherTypeText = nullptr;
    ui::Text* _finisherNameText = nullptr;
    ui::Text* _dispositionText = nullptr;
    ui::Text* _titleHeading = nullptr;
    ui::Text* _titleCount = nullptr;
    ui::Image* _titleLogo = nullptr;
    ui::Image* _titleBelt = nullptr;
    ui::InputField* _finisherNameField = nullptr;
    std::vector<engine::GameObject*> _editControls;
    engine::GameObject* _editButton = nullptr;
    engine::GameObject* _saveButton = nullptr;
    engine::GameObject* championshipLeftButton = nullptr;
    engine::GameObject* championshipRightButton = nullptr;
    engine::GameObject* pastTitleLeftButton = nullptr;
    engine::GameObject* currentTitleRightButton = nullptr;
    std::shared_ptr<engine::Sprite> _defaultBelt;

    void Activate();
    void Deactivate();
    void SetContent();
    void EditButton();
    void SaveButton();
    void NextFinisherType();
    void BackFinisherType();
    void NextDisposition();
    void BackDisposition();
    // Step through the titles; with none held they do nothing (never a division by zero).
    void NextChampionship();
    void BackChampionship();
    void currentTitleChampionship();
    void pastTitleChampionship();
    void SetFinisherNameInput(std::string text) { _finisherNameInput = std::move(text); }

    // The one-on-one board's title, never listed.
    static constexpr const char* OneOnOneTitle = "1on1 Multiplay";
    // Whether a title counts as held now: its promotion's last match was won. A title whose
    // promotion is gone, or has no last match (the weekly competition's), counts as held.
    static bool IsCurrent(const PromotionData* promotion);

private:
    void FillTitles();
};
