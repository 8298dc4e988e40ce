#pragma once
#include <string>

namespace cloudserver {

// The words of the reset e-mail and of the page its link opens, in the seven languages the game
// speaks. The game names its language in the reset request; the page speaks the language of the
// request that made its link.
struct ResetTexts {
    const char* lang;  // "en", "de", "fr", "pt", "es", "it", "ru"
    const char* subject;
    const char* mailAsked;  // followed by the address and a full stop
    const char* mailOpen;
    const char* mailOnce;
    const char* heading;
    const char* newPassword;
    const char* again;
    const char* save;
    const char* gone;
    const char* differ;
    const char* tooShort;  // "%d": the fewest characters
    const char* tooLong;
    const char* changed;
    const char* failed;
};

// The texts of a language code or of one of the game's language names ("Deutsch"); English for
// anything else.
const ResetTexts& TextsFor(const std::string& language);

}  // namespace cloudserver
