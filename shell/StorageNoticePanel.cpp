/*
 * Tells the player, in one pop-up, that saved data was not kept or was set aside. Update polls the
 * storage state until there is something to report and the language texts are ready, then builds
 * the panel and marks the notice as shown. The OK button or Escape closes it.
 */
#include "shell/StorageNoticePanel.h"

#include "engine/Scene.h"
#include "persistence/StorageNotice.h"
#include "shell/LanguageDataManager.h"
#include "screens/Parts.h"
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

// Both pointers are cleared together, because the message label goes with the panel; ShownText
// then returns an empty string.
void StorageNoticePanel::Close() {
    if (!_panel) return;
    _panel->Destroy();
    _panel = nullptr;
    _message = nullptr;
}

void StorageNoticePanel::Update() {
    // While the panel is open, Escape is all that is looked at, so a second one cannot be built
    // over it.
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
    // Set only once the message is in hand. Set earlier, the flag would end the polling before
    // anything had been displayed.
    StorageNotice::shown = true;

    _panel = screens::Backdrop(gameObject(), "StorageNotice", screens::style::Scrim);
    _panel->AddComponent<ui::Canvas>()->SetOrder(Order);
    engine::GameObject* card = screens::Column(_panel, "Card", screens::style::Gap, {60.0f, 60.0f, 0.0f, 50.0f});
    card->rect.sizeDelta = {900.0f, 760.0f};
    card->AddComponent<ui::Image>()->color = screens::style::Surface;
    screens::Height(screens::Block(card, "Stripe",
                                   StorageNotice::state() == StorageNotice::State::NotKept ? screens::style::Danger
                                                                                           : screens::style::Accent)
                        ->gameObject(),
                    16.0f);
    _message = screens::Literal(card, "Message", message, {46.0f, screens::style::Text});
    // Stripe, message and button take 16 + 460 + 120 = 596 of the card's 760; the rest is for gaps
    // and padding.
    screens::Height(_message->gameObject(), 460.0f);
    ui::Button* button = screens::LiteralButton(card, "OkButton", ok.empty() ? std::string("OK") : ok, [this] { Close(); });
    screens::Height(button->gameObject(), 120.0f);
}
