#include "shell/StorageNoticePanel.h"

#include "engine/Scene.h"
#include "persistence/StorageNotice.h"
#include "shell/LanguageDataManager.h"
#include "shell/ScreenParts.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Input.h"
#include "ui/Text.h"

namespace {
constexpr const char* Section = "SaveNotice";
// Above every screen and its pop-ups.
constexpr int Order = 5000;
}  // namespace

std::string StorageNoticePanel::ShownText() const { return _message ? _message->text : std::string(); }

void StorageNoticePanel::Close() {
    if (!_panel) return;
    _panel->Destroy();
    _panel = nullptr;
    _message = nullptr;
}

void StorageNoticePanel::Update() {
    if (_panel) {
        if (ui::Input::GetKeyDown(ui::Key::Escape)) Close();
        return;
    }
    if (StorageNotice::shown || StorageNotice::state() == StorageNotice::State::Kept) return;
    auto* language = LanguageDataManager::instance;
    if (!language) return;
    const char* key = StorageNotice::state() == StorageNotice::State::NotKept ? "not_kept" : "set_aside";
    std::string message = language->Text(Section, key);
    if (message.empty()) return;  // the language's texts are not loaded yet
    std::string ok = language->Text(Section, "ok");
    StorageNotice::shown = true;

    _panel = ScreenParts::Panel(gameObject(), "StorageNotice", {0.0f, 0.0f, 0.0f, 0.72f});
    _panel->AddComponent<ui::Canvas>()->SetOrder(Order);
    engine::GameObject* card = ScreenParts::Box(_panel, "Card", {0.0f, 0.0f}, {900.0f, 760.0f}, false);
    card->AddComponent<ui::Image>()->color = ScreenParts::Card;
    engine::GameObject* stripe = ScreenParts::Box(card, "Stripe", {0.0f, 0.0f}, {900.0f, 16.0f});
    stripe->AddComponent<ui::Image>()->color = StorageNotice::state() == StorageNotice::State::NotKept
                                                   ? ScreenParts::Danger
                                                   : ScreenParts::Accent;
    _message = ScreenParts::Label(card, "Message", message, 46.0f, {60.0f, 70.0f}, {780.0f, 460.0f});
    _message->autoSize = true;
    _message->fontSizeMin = 28.0f;
    ui::Text* caption = nullptr;
    ScreenParts::Button(card, "OkButton", {270.0f, 580.0f}, {360.0f, 120.0f}, ScreenParts::Accent, [this] { Close(); },
                        &caption, 48.0f);
    caption->text = ok.empty() ? std::string("OK") : ok;
}
