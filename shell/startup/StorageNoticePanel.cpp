/*
 * Polls two notices each frame and builds a dialog when one is due. The storage notice goes first;
 * the cloud notice can follow on a later frame, once the first dialog is closed. While a dialog is
 * up, Update only watches for the back key. The shown flags live outside the component, so a newly
 * built panel does not repeat a notice.
 */
#include "shell/startup/StorageNoticePanel.h"

#include "engine/Scene.h"
#include "persistence/CloudNotice.h"
#include "persistence/StorageNotice.h"
#include "screens/Parts.h"
#include "shell/language/LanguageDataManager.h"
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
    // Both pointers are cleared together, since ShownText reads _message and Update takes _panel
    // as the sign that a dialog is up. A second call does nothing.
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
    const bool storageDue = !StorageNotice::shown && StorageNotice::state() != StorageNotice::State::Kept;
    // The cloud being out of reach is said once per run, after any word about the device's file.
    const bool cloudDue = !storageDue && CloudNotice::due && !CloudNotice::shown;
    if (!storageDue && !cloudDue) return;
    auto* language = LanguageDataManager::instance;
    if (!language) return;
    // When storage is the reason, the state is not Kept, so whatever is not NotKept gets the
    // "set_aside" text.
    const char* key = cloudDue ? CloudNotice::Key
                      : StorageNotice::state() == StorageNotice::State::NotKept ? "not_kept" : "set_aside";
    std::string message = language->Text(Section, key);
    if (message.empty()) return;  // the language's texts are not loaded yet
    std::string ok = language->Text(Section, "ok");
    // Marked only once there is a text to show: the early returns above leave the notice due, and
    // the next frame tries again.
    if (cloudDue) CloudNotice::shown = true;
    else StorageNotice::shown = true;

    screens::Dialog d = screens::BuildDialog(gameObject(), "StorageNotice", 760.0f, "Card");
    _panel = d.panel;
    _panel->AddComponent<ui::Canvas>()->SetOrder(Order);
    _panel->SetActive(true);
    // Only progress that cannot be kept gets the danger stripe; a file set aside and an
    // unreachable cloud get the accent colour.
    const bool lost = !cloudDue && StorageNotice::state() == StorageNotice::State::NotKept;
    screens::Height(screens::Block(d.card, "Stripe", lost ? screens::style::Danger : screens::style::Accent)->gameObject(),
                    16.0f);
    _message = screens::Label(d.card, "Message", {Section, key}, {screens::style::type::Body});
    screens::Flex(_message->gameObject());
    ui::Button* button = screens::Button(d.card, "OkButton", {Section, "ok"}, [this] { Close(); });
    screens::Height(button->gameObject(), screens::style::ButtonHeight);
    // A document without its own "ok" still gets a way out.
    if (ok.empty()) screens::CaptionOf(button)->SetText("OK");
}
