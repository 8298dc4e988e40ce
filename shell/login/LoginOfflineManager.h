#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "shell/language/LanguageCtrl.h"

namespace ui {
class Text;
}

// The offline notice: the connection failed (kind 0) or this needs a connection (kind 1).
// OK runs the start-up sequence again.
class LoginOfflineManager : public LanguageCtrl {
public:
    engine::Action goToSplashScreen;

    engine::GameObject* _offlineScreen = nullptr;
    ui::Text* _title = nullptr;
    ui::Text* _description = nullptr;

    // Any other kind keeps the texts already shown.
    void Activate(int p_kind);
    void Deactivate();
    void OkButton() { goToSplashScreen.Invoke(); }
    void LangSelect() override;
    int shownKind() const { return _kind; }

protected:
    void Start() override { LangSelect(); }

private:
    void FillTexts();
    int _kind = -1;  // the kind whose texts are shown; none yet
};
