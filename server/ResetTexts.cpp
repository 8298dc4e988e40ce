/*
 * Holds the translated words of the password reset in one constant table and finds the row for a
 * language. A second array with the game's own language names runs beside it: entry i of one
 * belongs to row i of the other. TextsFor compares its argument with both at the same index and
 * returns a reference into the table. Nothing here changes at run time, so several threads may
 * call it without a lock, as ResetMailer::Message does on the mail thread.
 */
#include "server/ResetTexts.h"

namespace cloudserver {
namespace {

// The strings fill the members of ResetTexts by position, and since they are all plain pointers
// the compiler cannot notice two that are swapped. A row with too few strings still compiles and
// leaves its last members null. The first string goes unencoded into the Content-Language header,
// so it must stay a plain language tag; the subject and the mail's sentences are sent as base64
// marked UTF-8, so this source must be saved as UTF-8. A translated "too short" text must keep its
// one %d. The hour named in the mail is fixed text, to be changed by hand if the links' lifetime
// changes.
const ResetTexts kTexts[] = {
    {"en", "Choose a new password", "Someone asked to reset the password of the account",
     "To choose a new password, open this link within the hour:",
     "The link works once. If you did not ask for this, ignore this e-mail: your password stays as it is.",
     "Choose a new password", "New password", "Type it again", "Save the password",
     "This link has expired or was used already. Ask for a new one on the game's sign-in screen.",
     "The two passwords differ. Type the same one twice.", "The password needs at least %d characters.",
     "The password is too long.", "Your password is changed. Sign in with it in the game.",
     "The password could not be saved. Try again in a moment."},
    {"de", "Neues Passwort festlegen", "Jemand hat angefordert, das Passwort dieses Kontos zurückzusetzen:",
     "Öffne innerhalb einer Stunde diesen Link, um ein neues Passwort festzulegen:",
     "Der Link funktioniert nur einmal. Wenn du das nicht angefordert hast, ignoriere diese E-Mail: Dein Passwort bleibt, wie es ist.",
     "Neues Passwort festlegen", "Neues Passwort", "Passwort wiederholen", "Passwort speichern",
     "Dieser Link ist abgelaufen oder wurde schon benutzt. Fordere im Anmeldebildschirm des Spiels einen neuen an.",
     "Die beiden Passwörter stimmen nicht überein. Gib zweimal dasselbe ein.",
     "Das Passwort braucht mindestens %d Zeichen.", "Das Passwort ist zu lang.",
     "Dein Passwort wurde geändert. Melde dich damit im Spiel an.",
     "Das Passwort konnte nicht gespeichert werden. Versuch es gleich noch einmal."},
    {"fr", "Choisissez un nouveau mot de passe",
     "Quelqu'un a demandé la réinitialisation du mot de passe du compte",
     "Pour choisir un nouveau mot de passe, ouvrez ce lien dans l'heure :",
     "Le lien ne fonctionne qu'une fois. Si vous n'êtes pas à l'origine de cette demande, ignorez cet e-mail : votre mot de passe reste inchangé.",
     "Choisissez un nouveau mot de passe", "Nouveau mot de passe", "Confirmez le mot de passe", "Enregistrer le mot de passe",
     "Ce lien a expiré ou a déjà servi. Demandez-en un nouveau depuis l'écran de connexion du jeu.",
     "Les deux mots de passe ne correspondent pas. Saisissez deux fois le même.",
     "Le mot de passe doit compter au moins %d caractères.", "Le mot de passe est trop long.",
     "Votre mot de passe a été changé. Connectez-vous avec lui dans le jeu.",
     "Le mot de passe n'a pas pu être enregistré. Réessayez dans un instant."},
    {"pt", "Escolha uma nova palavra-passe", "Alguém pediu para redefinir a palavra-passe da conta",
     "Para escolher uma nova palavra-passe, abra esta ligação dentro de uma hora:",
     "A ligação só funciona uma vez. Se não fez este pedido, ignore este e-mail: a sua palavra-passe fica como está.",
     "Escolha uma nova palavra-passe", "Nova palavra-passe", "Repita a palavra-passe", "Guardar a palavra-passe",
     "Esta ligação expirou ou já foi usada. Peça uma nova no ecrã de início de sessão do jogo.",
     "As duas palavras-passe são diferentes. Escreva a mesma duas vezes.",
     "A palavra-passe precisa de pelo menos %d caracteres.", "A palavra-passe é demasiado longa.",
     "A sua palavra-passe foi alterada. Inicie sessão com ela no jogo.",
     "Não foi possível guardar a palavra-passe. Tente novamente daqui a pouco."},
    {"es", "Elige una contraseña nueva", "Alguien ha pedido restablecer la contraseña de la cuenta",
     "Para elegir una contraseña nueva, abre este enlace en el plazo de una hora:",
     "El enlace solo funciona una vez. Si no lo has pedido tú, ignora este correo: tu contraseña sigue igual.",
     "Elige una contraseña nueva", "Contraseña nueva", "Repite la contraseña", "Guardar la contraseña",
     "Este enlace ha caducado o ya se ha usado. Pide uno nuevo en la pantalla de inicio de sesión del juego.",
     "Las dos contraseñas no coinciden. Escribe la misma dos veces.",
     "La contraseña necesita al menos %d caracteres.", "La contraseña es demasiado larga.",
     "Tu contraseña ha cambiado. Inicia sesión con ella en el juego.",
     "No se ha podido guardar la contraseña. Inténtalo de nuevo dentro de un momento."},
    {"it", "Scegli una nuova password", "Qualcuno ha chiesto di reimpostare la password dell'account",
     "Per scegliere una nuova password, apri questo link entro un'ora:",
     "Il link funziona una sola volta. Se non l'hai chiesto tu, ignora questa e-mail: la tua password resta com'è.",
     "Scegli una nuova password", "Nuova password", "Ripeti la password", "Salva la password",
     "Questo link è scaduto o è già stato usato. Chiedine uno nuovo dalla schermata di accesso del gioco.",
     "Le due password non coincidono. Scrivi la stessa due volte.",
     "La password deve avere almeno %d caratteri.", "La password è troppo lunga.",
     "La tua password è cambiata. Accedi al gioco con quella nuova.",
     "Non è stato possibile salvare la password. Riprova tra un momento."},
    {"ru", "Выберите новый пароль", "Кто-то запросил сброс пароля учётной записи",
     "Чтобы выбрать новый пароль, откройте эту ссылку в течение часа:",
     "Ссылка срабатывает только один раз. Если вы этого не запрашивали, просто проигнорируйте письмо: ваш пароль останется прежним.",
     "Выберите новый пароль", "Новый пароль", "Повторите пароль", "Сохранить пароль",
     "Срок действия ссылки истёк, или она уже использована. Запросите новую на экране входа в игре.",
     "Пароли не совпадают. Введите один и тот же дважды.",
     "Пароль должен содержать не менее %d символов.", "Пароль слишком длинный.",
     "Пароль изменён. Войдите с ним в игре.",
     "Не удалось сохранить пароль. Попробуйте ещё раз чуть позже."},
};

// The game's own names of its languages, in the order of its language list.
const char* const kGameNames[] = {"English", "Deutsch", "Francais", "Portugues", "Espanol", "Italino", "Russian"};

}  // namespace

// The match is exact, with case and accents: "de" and "Deutsch" find German, while "DE", "de-AT"
// and "Français" find no row and get English. The game's spellings therefore have to stay as the
// game sends them, even where they differ from the usual ones. The reference points to static
// data, so a caller may keep it as long as the program runs.
const ResetTexts& TextsFor(const std::string& language) {
    // The count comes from kTexts alone, but the same index also reads kGameNames, so a new
    // language needs an entry at the same place in both. For "Espanol", rows 0 to 3 match neither
    // way; at i = 4 the code "es" differs but the game's name matches, and the Spanish row is
    // returned.
    for (std::size_t i = 0; i < sizeof kTexts / sizeof *kTexts; ++i)
        if (language == kTexts[i].lang || language == kGameNames[i]) return kTexts[i];
    // The fallback is the first row, whatever it holds, so English must stay first. An empty
    // language ends here too, which means callers always get usable texts and need no check of
    // their own.
    return kTexts[0];
}

}  // namespace cloudserver
