#pragma once
#include "shell/language/LanguageCtrl.h"

// The tutorial's exit button caption: the home screen's "exit_tutorial_btn", at start and on
// every language change.
class ExitTxtCtrl : public engine::Cloneable<ExitTxtCtrl, LanguageCtrl> {
public:
    void LangSelect() override;

protected:
    void Awake() override;
    void Start() override { LangSelect(); }
};
