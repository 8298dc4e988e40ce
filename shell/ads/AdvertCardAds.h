#pragma once
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/services/IAds.h"

namespace ui {
class Text;
}

// The desktop's advert service: there is no advert network, so an advert is a card drawn over
// the game for a few seconds. Watching it to the end completes it; closing it early skips it;
// a card taken away before its end (the scene going, another screen clearing it) has failed.
// A card cannot be shown before the service is initialised, without a loaded advert, or while
// another one is open: those shows fail to start.
class AdvertCardAds : public engine::Component, public engine::IAds {
public:
    // How long an advert runs, in real seconds.
    float advertSeconds = 5.0f;
    // Draw order of the card, above every screen and pop-up.
    int sortOrder = 1000;

    void Initialize(const std::string& gameId, bool testMode, std::function<void(const engine::AdResult&)> done) override;
    void Load(const std::string& placementId, std::function<void(const engine::AdResult&)> done) override;
    void Show(const std::string& placementId, engine::AdShowCallbacks callbacks) override;
    bool IsInitialized() const override { return _initialized; }

    // The open card ("AdvertCard" under the scene root), or null.
    engine::GameObject* card() const { return _card.Get(); }
    float secondsLeft() const { return _secondsLeft; }
    // What the close button does.
    void Close();

    // A text of the "Advert" section of the current language's document, else the English one.
    static std::string AdvertText(const std::string& key);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCard();
    void RefreshCountdown();
    void Finish(engine::AdShowCompletion state);

    bool _initialized = false;
    std::set<std::string> _loaded;
    bool _open = false;
    engine::AdShowCallbacks _callbacks;
    engine::Weak<engine::GameObject> _card;
    ui::Text* _countdown = nullptr;
    engine::GameObject* _progressFill = nullptr;
    float _secondsLeft = 0.0f;
};
