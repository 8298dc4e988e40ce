#pragma once
#include <cstddef>

#include "engine/Component.h"
#include "engine/Event.h"

// The base of every localised screen manager and widget. Each live instance is registered with
// the static goLangSelect: raising it re-runs LangSelect on all of them, in the order they
// registered, so a language change re-reads every text on every screen at once.
//
// An instance registers when it wakes (Awake) and leaves when it is destroyed. A derived class
// that overrides Awake calls LanguageCtrl::Awake() to take part; one that reads its texts only at
// creation simply does not call it. Leaving also happens in the destructor, so an instance
// destroyed while goLangSelect runs is never called afterwards.
class LanguageCtrl : public engine::Component {
public:
    LanguageCtrl() = default;
    // A copy (a cloned widget) is not registered until it wakes itself.
    LanguageCtrl(const LanguageCtrl& other) : engine::Component(other) {}
    ~LanguageCtrl() override;

    static inline engine::Action goLangSelect;

    // Re-reads the texts in the current language; empty in the base.
    virtual void LangSelect() {}

    // Raises goLangSelect: every registered live instance re-reads its texts.
    static void RaiseLangSelect() { goLangSelect.Invoke(); }
    static std::size_t RegisteredCount() { return goLangSelect.ListenerCount(); }
    bool registered() const { return _listener != 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

    void Register();
    void Unregister();

private:
    engine::ListenerId _listener = 0;
};
