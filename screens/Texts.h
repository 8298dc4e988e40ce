#pragma once
#include <functional>
#include <string>

namespace ui {
class Text;
}
class UILangText;

namespace screens {

// A text of the language documents: its section ("SETTINGS_STATE", "RateUs") and its key.
struct Key {
    std::string section;
    std::string key;
};

// The key's text in the current language (the key itself when a document lacks it).
std::string TextOf(const Key& key);

// The key of a unit counted `amount` times: "<key>_one" for one, in Russian "<key>_few" for
// 2-4 (not 12-14) and their like, else the key itself (the plural of the many).
std::string CountedKey(const std::string& key, int amount);

// Gives the label its key: it shows the key's text at once and again after every language
// change. `format` turns the text into what is shown (filling in a name or a number).
UILangText* Bind(ui::Text* label, Key key, std::function<std::string(const std::string&)> format = {});

}  // namespace screens
