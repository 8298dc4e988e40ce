#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "ui/Text.h"

// The tier overlay: during the contract step it lies over the talk-to-promoter screen when the
// promoter offers a tier for a sent tape. It darkens the screen around the promoter's question,
// then around the reply that refuses, then around the one that accepts, framing each with a word
// of explanation, and finally accepts the tier for the player. The talk screen ignores its own
// buttons while it is up; the overlay's Next is the only way on.
class TutorialMenuPromoterInfoManager : public engine::Component {
public:
    // Raised on the third Next: the talk screen accepts the tier.
    engine::Action onTutorialStepsFinished;
    // Raised when the tutorial is left with the overlay up: the talk screen leaves its
    // tutorial mode.
    engine::Action onCleared;

    // Scene fields: the overlay, the two highlight frames, the four shades that darken the
    // screen around the framed element, the explanation card and its texts.
    engine::GameObject* overlay = nullptr;
    engine::GameObject* questionFrame = nullptr;
    engine::GameObject* replicaFrame = nullptr;
    std::array<engine::GameObject*, 4> shades{};  // above, below, left of, right of the frame
    engine::GameObject* card = nullptr;
    ui::Text* tutorialText = nullptr;
    ui::Text* questionText = nullptr;
    ui::Text* promoterNameText = nullptr;
    ui::Text* buttonText = nullptr;

    // Room left between a frame and what it points at.
    static constexpr float FramePadding = 14.0f;

    // The talk screen's elements the frames are laid over, and the replies' texts.
    void ShowTutorialTierInfo(engine::GameObject* questionBox, engine::GameObject* agreeOption,
                              engine::GameObject* denyOption, const std::string& agreeText,
                              const std::string& denyText, const std::string& promoterName,
                              const std::string& question);
    // The overlay's own Next: question, refusal, acceptance, then the tier is accepted.
    void NextButton();
    // Takes the overlay away without accepting anything.
    void Clear();

    bool IsShowing() const { return _page >= 0; }
    int Page() const { return _page; }
    // What the current page frames: the question, then the refusal, then the acceptance.
    engine::GameObject* Target() const;

protected:
    void Start() override;
    // The talk screen lays its replies out in the frame they are shown: the frame follows.
    void LateUpdate() override { Place(); }

private:
    int _page = -1;
    engine::GameObject* _question = nullptr;
    engine::GameObject* _agree = nullptr;
    engine::GameObject* _deny = nullptr;
    std::string _agreeText, _denyText;
    bool _subscribed = false;

    void Place();
    std::string Text(const char* key) const;
};
