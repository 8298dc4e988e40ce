/*
 * Keeps each instance on the shared language event at most once; a listener id of 0 means it is
 * not registered.
 */
#include "shell/language/LanguageCtrl.h"

LanguageCtrl::~LanguageCtrl() { Unregister(); }

void LanguageCtrl::Awake() { Register(); }

void LanguageCtrl::OnDestroy() { Unregister(); }

void LanguageCtrl::Register() {
    if (_listener != 0) return;
    _listener = goLangSelect.AddListener([this] { LangSelect(); });
}

void LanguageCtrl::Unregister() {
    if (_listener == 0) return;
    goLangSelect.RemoveListener(_listener);
    _listener = 0;
}
