/*
 * Turns each button handler into a SelectLang call with a fixed language. The handlers take no
 * arguments and share one signature, so the screen builder can keep them in a table of member
 * pointers.
 */
#include "shell/language/LanuguageSelect.h"

#include "shell/language/LanuguageManager.h"

namespace {
// Without a manager the click does nothing; the builder sets the pointer before it makes the
// buttons.
void Pick(LanuguageManager* manager, Enums::Lang lang) {
    if (manager) manager->SelectLang(lang);
}
}  // namespace

void LanuguageSelect::onClick_English() { Pick(lanuguageManager, Enums::Lang::English); }
void LanuguageSelect::onClick_Deutsch() { Pick(lanuguageManager, Enums::Lang::Deutsch); }
void LanuguageSelect::onClick_Francais() { Pick(lanuguageManager, Enums::Lang::Francais); }
void LanuguageSelect::onClick_Portugues() { Pick(lanuguageManager, Enums::Lang::Portugues); }
void LanuguageSelect::onClick_Espanol() { Pick(lanuguageManager, Enums::Lang::Espanol); }
void LanuguageSelect::onClick_Italino() { Pick(lanuguageManager, Enums::Lang::Italino); }
void LanuguageSelect::onClick_Russian() { Pick(lanuguageManager, Enums::Lang::Russian); }
