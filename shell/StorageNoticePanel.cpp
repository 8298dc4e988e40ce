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

    using namespace screens;
    _panel = Backdrop(gameObject(), "StorageNotice", style::Scrim);
    _panel->AddComponent<ui::Canvas>()->SetOrder(Order);
    engine::GameObject* card = Column(_panel, "Card", style::Gap, {style::Padding, style::Padding, 0.0f, style::Padding});
    card->rect.sizeDelta = {style::DialogWidth, 760.0f};
    card->AddComponent<ui::Image>()->color = style::Surface;
    Height(Block(card, "Stripe", StorageNotice::state() == StorageNotice::State::NotKept ? style::Danger : style::Accent)
               ->gameObject(),
           16.0f);
    _message = Literal(card, "Message", message, {style::type::Body});
    Flex(_message->gameObject());
    Height(LiteralButton(card, "OkButton", ok.empty() ? std::string("OK") : ok, [this] { Close(); })->gameObject(),
           style::ButtonHeight);
}
