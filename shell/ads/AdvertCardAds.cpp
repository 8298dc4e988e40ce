/*
 * Plays the part of an advert network with a card built from UI objects and a countdown in real
 * time. Show checks that an advert may start, uses up the loaded placement, builds the card and
 * keeps the caller's callbacks; Update then runs the clock and redraws the countdown. The clock
 * running out, the close button, a vanished card and the destruction of this component all end in
 * Finish, which answers the caller once. The raw pointers to the countdown label and progress bar
 * belong to the card's objects, so they are used only while the weak card handle still resolves.
 */
#include "shell/ads/AdvertCardAds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/Enums.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// The fallback for AdvertText, and so the list of keys the card uses. A text with "{0}" has the
// seconds put in its place.
const std::map<std::string, std::string>& EnglishTexts() {
    static const std::map<std::string, std::string> texts = {
        {"advert_title", "Advert"},
        {"advert_sponsor", "Ironjaw Training Hall"},
        {"advert_text", "Train where the champions of tomorrow sweat today. Ring time every night, no contract needed."},
        {"advert_countdown", "Your reward in {0} s"},
        {"advert_close", "Close"},
        {"advert_close_hint", "Closing now gives no reward."},
    };
    return texts;
}

// Anchors on opposite corners with no extra size make the object fill its parent exactly, whatever
// the parent's size.
void Stretch(engine::GameObject* go) {
    go->rect.anchorMin = {0.0f, 0.0f};
    go->rect.anchorMax = {1.0f, 1.0f};
    go->rect.sizeDelta = {0.0f, 0.0f};
    go->rect.anchoredPosition = {0.0f, 0.0f};
}

// The label hangs from the middle of the parent's top edge, so y is negative to go down: -60 puts
// its pivot 60 units below the top.
ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float size, float y,
                float height) {
    engine::GameObject* go = parent->scene()->CreateObject(name, parent);
    go->rect.anchorMin = go->rect.anchorMax = {0.5f, 1.0f};
    go->rect.anchoredPosition = {0.0f, y};
    go->rect.sizeDelta = {760.0f, height};
    auto* label = go->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->richText = false;
    return label;
}

}  // namespace

std::string AdvertCardAds::AdvertText(const std::string& key) {
    // A missing preference reads as 0, and a stored number that matches no language falls back to
    // English.
    Enums::Lang lang =
        EnumFromInt<Enums::Lang>(engine::Preferences::current().GetInt("Language", 0)).value_or(Enums::Lang::English);
    if (auto doc = engine::Resources::LoadJson(LanguageDocumentPath(lang))) {
        auto section = doc->find("Advert");
        if (section != doc->end() && section->is_object()) {
            auto entry = section->find(key);
            // An empty entry counts as missing, so an untranslated text shows in English instead
            // of leaving a blank label.
            if (entry != section->end() && entry->is_string() && !entry->get<std::string>().empty())
                return entry->get<std::string>();
        }
    }
    // A key unknown to both sources gives an empty string, not an error.
    auto it = EnglishTexts().find(key);
    return it != EnglishTexts().end() ? it->second : std::string();
}

void AdvertCardAds::Initialize(const std::string& gameId, bool testMode,
                               std::function<void(const engine::AdResult&)> done) {
    engine::Log::Info("[Ads] Desktop advert cards ready (game id \"" + gameId + "\"" + (testMode ? ", test mode" : "") + ").");
    _initialized = true;
    // The answer comes within this call, so the caller must have its own state in order before
    // calling. Load answers in the same way.
    if (done) done(engine::AdResult::Ok());
}

void AdvertCardAds::Load(const std::string& placementId, std::function<void(const engine::AdResult&)> done) {
    if (!_initialized) {
        if (done) done(engine::AdResult::Failed(engine::AdError::NotInitialized, "Advert service not initialised"));
        return;
    }
    // A set keeps one entry per placement, so loading the same one twice still allows only one
    // show.
    _loaded.insert(placementId);
    if (done) done(engine::AdResult::Ok());
}

void AdvertCardAds::Show(const std::string& placementId, engine::AdShowCallbacks callbacks) {
    engine::AdError error = engine::AdError::None;
    std::string message;
    // The first failing check decides the answer. A refused show changes nothing: an open card
    // keeps running and a loaded placement stays loaded.
    if (!_initialized) {
        error = engine::AdError::NotInitialized;
        message = "Advert service not initialised";
    } else if (_open) {
        error = engine::AdError::NotReady;
        message = "Another advert is showing";
    } else if (!_loaded.count(placementId)) {
        error = engine::AdError::NotReady;
        message = "Placement " + placementId + " is not loaded";
    } else if (!gameObject() || !scene()) {
        error = engine::AdError::InternalError;
        message = "No scene to show the advert in";
    }
    if (error != engine::AdError::None) {
        if (callbacks.onFailedToStart) callbacks.onFailedToStart(error, message);
        return;
    }
    _loaded.erase(placementId);  // a shown advert must be loaded again
    _callbacks = std::move(callbacks);
    // The state and the callbacks are in place before the card is built, and onStart comes last,
    // so its listener finds a complete card.
    _open = true;
    _secondsLeft = advertSeconds;
    BuildCard();
    if (_callbacks.onStart) _callbacks.onStart();
}

void AdvertCardAds::BuildCard() {
    engine::Scene* s = scene();
    engine::GameObject* root = s->CreateObject("AdvertCard", s->root());
    Stretch(root);
    root->AddComponent<ui::Canvas>()->SetOrder(sortOrder);
    // The dimmed backdrop also keeps presses from reaching the screen beneath.
    root->AddComponent<ui::Image>()->color = ui::Color(0.0f, 0.0f, 0.0f, 0.82f);

    engine::GameObject* panel = s->CreateObject("Panel", root);
    panel->rect.anchorMin = panel->rect.anchorMax = {0.5f, 0.5f};
    panel->rect.sizeDelta = {900.0f, 1100.0f};
    panel->AddComponent<ui::Image>()->color = ui::Color(0.93f, 0.9f, 0.82f);

    engine::GameObject* band = s->CreateObject("Band", panel);
    band->rect.anchorMin = band->rect.anchorMax = {0.5f, 1.0f};
    band->rect.anchoredPosition = {0.0f, -110.0f};
    band->rect.sizeDelta = {900.0f, 220.0f};
    band->AddComponent<ui::Image>()->color = ui::Color(0.62f, 0.1f, 0.12f);

    ui::Text* title = Label(panel, "Title", AdvertText("advert_title"), 44.0f, -60.0f, 80.0f);
    title->color = ui::Color(1.0f, 0.86f, 0.5f);
    ui::Text* sponsor = Label(panel, "Sponsor", AdvertText("advert_sponsor"), 64.0f, -150.0f, 100.0f);
    sponsor->bold = true;
    sponsor->color = ui::Color::White();
    sponsor->autoSize = true;  // long names in some languages
    sponsor->fontSizeMin = 32.0f;
    ui::Text* body = Label(panel, "Body", AdvertText("advert_text"), 46.0f, -430.0f, 360.0f);
    body->color = ui::Color(0.15f, 0.12f, 0.1f);
    body->autoSize = true;
    body->fontSizeMin = 28.0f;
    _countdown = Label(panel, "Countdown", "", 52.0f, -700.0f, 90.0f);
    _countdown->bold = true;
    _countdown->color = ui::Color(0.62f, 0.1f, 0.12f);
    Label(panel, "Hint", AdvertText("advert_close_hint"), 34.0f, -790.0f, 70.0f)->color = ui::Color(0.35f, 0.32f, 0.3f);

    // How much of the advert has run.
    engine::GameObject* track = s->CreateObject("Progress", panel);
    track->rect.anchorMin = track->rect.anchorMax = {0.5f, 1.0f};
    track->rect.anchoredPosition = {0.0f, -625.0f};
    track->rect.sizeDelta = {700.0f, 18.0f};
    track->AddComponent<ui::Image>()->color = ui::Color(0.78f, 0.74f, 0.66f);
    engine::GameObject* fill = s->CreateObject("Fill", track);
    // Both anchors sit on the track's left edge, so the width is sizeDelta.x alone, while the
    // height follows the track. The pivot on the left makes the bar grow to the right.
    fill->rect.anchorMin = {0.0f, 0.0f};
    fill->rect.anchorMax = {0.0f, 1.0f};
    fill->rect.pivot = {0.0f, 0.5f};
    fill->rect.sizeDelta = {0.0f, 0.0f};
    fill->AddComponent<ui::Image>()->color = ui::Color(0.62f, 0.1f, 0.12f);
    _progressFill = fill;

    engine::GameObject* close = s->CreateObject("Close", panel);
    close->rect.anchorMin = close->rect.anchorMax = {0.5f, 0.0f};
    close->rect.anchoredPosition = {0.0f, 140.0f};
    close->rect.sizeDelta = {520.0f, 140.0f};
    close->AddComponent<ui::Image>()->color = ui::Color(0.2f, 0.2f, 0.24f);
    // The button belongs to the card, not to this component, so a press may come after the
    // component has gone.
    auto weak = engine::MakeWeak(this);
    close->AddComponent<ui::Button>()->onClick.AddListener([weak] {
        if (AdvertCardAds* me = weak.Get()) me->Close();
    });
    engine::GameObject* caption = s->CreateObject("Label", close);
    Stretch(caption);
    auto* text = caption->AddComponent<ui::Text>();
    text->text = AdvertText("advert_close");
    text->fontSize = 52.0f;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->richText = false;
    text->color = ui::Color::White();

    // Must be set before the refresh, which returns early without a card and would leave the
    // countdown blank until the next update.
    _card = engine::MakeWeak(root);
    RefreshCountdown();
}

void AdvertCardAds::RefreshCountdown() {
    if (!_countdown || !_card.Get()) return;
    std::string line = AdvertText("advert_countdown");
    // Rounded up, so 4.2 seconds left reads as 5 and the last fraction of a second reads as 1
    // rather than 0.
    int seconds = static_cast<int>(std::ceil(std::max(_secondsLeft, 0.0f)));
    // A translation without the placeholder still shows the number, added at its end.
    auto at = line.find("{0}");
    std::string number = std::to_string(seconds);
    if (at != std::string::npos) line.replace(at, 3, number);
    else line += " " + number;
    _countdown->text = line;
    // 700 is the track's width in BuildCard and must change with it. With 2 of 5 seconds left the
    // bar is 700 * 0.6 = 420 wide. The test on the duration avoids dividing by zero.
    if (_progressFill && advertSeconds > 0.0f)
        _progressFill->rect.sizeDelta.x = 700.0f * std::clamp(1.0f - _secondsLeft / advertSeconds, 0.0f, 1.0f);
}

void AdvertCardAds::Update() {
    if (!_open) return;
    // Checked before the clock, so a card that vanished in the advert's last frame counts as
    // failed and earns no reward.
    if (!_card.Get()) {
        // Someone took the card away before it ended.
        Finish(engine::AdShowCompletion::Failed);
        return;
    }
    // Unscaled time keeps the advert running while the game's time scale is slowed or zero.
    _secondsLeft -= engine::Time::unscaledDeltaTime();
    // A duration of zero or less completes on the first update.
    if (_secondsLeft <= 0.0f) {
        Finish(engine::AdShowCompletion::Completed);
        return;
    }
    RefreshCountdown();
}

void AdvertCardAds::Close() {
    // Without an open advert this does nothing, so a press after the end cannot produce a second
    // answer.
    if (_open) Finish(engine::AdShowCompletion::Skipped);
}

void AdvertCardAds::Finish(engine::AdShowCompletion state) {
    // Lowered before anything else, so neither a later update nor OnDestroy finishes the same
    // advert again, and the answer may call Show without being told that one is open.
    _open = false;
    _countdown = nullptr;
    _progressFill = nullptr;
    // Deferred: this may run while the scene itself is being taken down.
    if (engine::GameObject* go = _card.Get()) go->Destroy();
    _card = {};
    // Taken out first: the answer may show the next advert.
    engine::AdShowCallbacks callbacks = std::move(_callbacks);
    // A moved-from callback has no defined content, so the member is emptied explicitly.
    _callbacks = {};
    if (callbacks.onComplete) callbacks.onComplete(state);
}

void AdvertCardAds::OnDestroy() {
    // The caller is still waiting, so an advert cut off by destruction is answered as failed.
    if (_open) Finish(engine::AdShowCompletion::Failed);
}
