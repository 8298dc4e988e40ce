/*
 * Shows the offline notice with the title and description for its kind, and remembers the kind so
 * that a language change can write them again.
 */
#include "shell/login/LoginOfflineManager.h"

#include "shell/language/LanguageDataManager.h"
#include "ui/Text.h"

namespace {

std::string T(const char* key) {
    return LanguageDataManager::instance ? LanguageDataManager::instance->LangLoginText(key) : std::string();
}

}  // namespace

void LoginOfflineManager::Activate(int p_kind) {
    // Kind 2, for example, leaves _kind alone: after an earlier 1 the notice still asks for a
    // connection, and at the initial -1 FillTexts writes nothing.
    if (p_kind == 0 || p_kind == 1) _kind = p_kind;
    FillTexts();
    if (_offlineScreen) _offlineScreen->SetActive(true);
}

void LoginOfflineManager::Deactivate() {
    if (_offlineScreen) _offlineScreen->SetActive(false);
}

void LoginOfflineManager::FillTexts() {
    if (_kind == 1) {
        if (_title) _title->SetText(T("require_connect_title"));
        if (_description) _description->SetText(T("require_connect_description"));
    } else if (_kind == 0) {
        if (_title) _title->SetText(T("failed_connect_title"));
        if (_description) _description->SetText(T("failed_connect_description"));
    }
}

void LoginOfflineManager::LangSelect() {
    // The title and description depend on the kind of notice shown; the button follows the
    // language by itself.
    FillTexts();
}
