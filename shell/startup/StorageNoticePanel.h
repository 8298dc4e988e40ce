#pragma once
#include "engine/Component.h"

namespace ui {
class Text;
}

// The notice the player gets when this run's progress goes somewhere unusual (StorageNotice):
// nothing can be kept, or the save file could not be read and was set aside. It lies over every
// screen once, as soon as the texts of the language are there, until OK or the back key. The
// same panel says once per run that the cloud is out of reach and the career is kept on the
// device (CloudNotice).
class StorageNoticePanel : public engine::Component {
public:
    bool IsShowing() const { return _panel != nullptr; }
    // The text on show (empty when none).
    std::string ShownText() const;
    void Close();

protected:
    void Update() override;

private:
    engine::GameObject* _panel = nullptr;
    ui::Text* _message = nullptr;
};
