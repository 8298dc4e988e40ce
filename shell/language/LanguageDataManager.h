#pragma once
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "engine/Component.h"
#include "shell/state/KStateManager.h"

// The text service: answers every lookup of a screen text by section and key in the current
// language. Sections are the screen names ("HOME_STATE" ...) and "Date", "Month_3", "Week",
// "CompetitionScene", "MultiplayScene", "RateUs", "NewGear", "TimeLimitGear".
//
// Each language document ("Language/<name>") is read and indexed once, the first time that
// language is asked for; lookups are answered from that index.
//  - A missing or broken document falls back to the English one, with one log line.
//  - A key that is missing (or holds no text) answers the key itself, so the screen shows what
//    is missing; it is logged once per language, section and key.
//  - An empty text is answered as it stands (an empty label), logged once.
class LanguageDataManager : public engine::Component {
public:
    static inline LanguageDataManager* instance = nullptr;

    // The language screen was opened from the settings and returns there.
    bool isLangFromSetting = false;
    // The language of every lookup; read from the preference "Language" at creation and changed
    // only by the language screen's selection (SetLanguage).
    Enums::Lang _language = Enums::Lang::English;

    using Node = nlohmann::ordered_json;

    void SetLanguage(Enums::Lang p_lang) { _language = p_lang; }
    Enums::Lang language() const { return _language; }

    // --- the general lookups ---
    std::string GetLangDataStrFromResouce(KStateManager::states p_state, std::string_view p_key);
    // The node (array or object) under the key when it holds at least one element, else none
    // (logged).
    std::optional<Node> GetLangDataJdataFromResouce(KStateManager::states p_state, std::string_view p_key);

    // Text of a key in a section, in the current or in a given language.
    std::string Text(std::string_view p_section, std::string_view p_key);
    std::string TextIn(Enums::Lang p_lang, std::string_view p_section, std::string_view p_key);
    // Text of the entry at that position of a section (an object in document order, or an
    // array); "" when there is none (logged once).
    std::string TextAt(Enums::Lang p_lang, std::string_view p_section, int p_index);

    // --- one per screen section ---
    std::string LangNormalHomeText(std::string_view p_key) { return Screen(KStateManager::states::HOME_STATE, p_key); }
    std::string LangLockerText(std::string_view p_key) { return Screen(KStateManager::states::LOCKER_STATE, p_key); }
    std::string LangWorldText(std::string_view p_key) { return Screen(KStateManager::states::WORLD_STATE, p_key); }
    std::string LangShopText(std::string_view p_key) { return Screen(KStateManager::states::SHOP_STATE, p_key); }
    std::string LangSettingsText(std::string_view p_key) { return Screen(KStateManager::states::SETTINGS_STATE, p_key); }
    std::string LangShowText(std::string_view p_key) { return Screen(KStateManager::states::SHOW_STATE, p_key); }
    std::string LangNegotiateText(std::string_view p_key) { return Screen(KStateManager::states::NEGOTIATION_STATE, p_key); }
    std::string LangMatchText(std::string_view p_key) { return Screen(KStateManager::states::MATCH_STATE, p_key); }
    std::string LangMultiplayText(std::string_view p_key) { return Screen(KStateManager::states::MULTIPLAY_STATE, p_key); }
    std::string LangPromoText(std::string_view p_key) { return Screen(KStateManager::states::PROMO_STATE, p_key); }
    std::string LangAngleText(std::string_view p_key) { return Screen(KStateManager::states::ANGLE_STATE, p_key); }
    std::string LangNormalCharacterText(std::string_view p_key) {
        return Screen(KStateManager::states::CHARACTER_CREATION_STATE, p_key);
    }
    std::string LangLoginText(std::string_view p_key) { return Screen(KStateManager::states::LOGIN_STATE, p_key); }
    std::string LangNormalTutorialText(std::string_view p_key) { return Screen(KStateManager::states::TUTORIAL_STATE, p_key); }
    std::string Lang_LangText(std::string_view p_key) { return Screen(KStateManager::states::LANGUAGE_STATE, p_key); }

    // --- the other sections ---
    std::string GetMonthText(std::string_view p_key) { return Text("Date", p_key); }
    std::string GetMonthText(int p_index) { return TextAt(_language, "Date", p_index); }
    std::string Get3MonthStr(std::string_view p_key) { return Text("Month_3", p_key); }
    // Sunday is 0.
    std::string Get3WeekStr(int p_index) { return TextAt(_language, "Week", p_index); }
    std::string GetCompetitionStr(std::string_view p_key) { return Text("CompetitionScene", p_key); }
    std::string GetMultiplayStr(std::string_view p_key) { return Text("MultiplayScene", p_key); }
    std::string GetRateUsStr(std::string_view p_key) { return Text("RateUs", p_key); }
    std::string AddNewGear(std::string_view p_key) { return Text("NewGear", p_key); }
    std::string GetTimeLimitGearStr(std::string_view p_key) { return Text("TimeLimitGear", p_key); }
    // January is 0. Read in the player record's language, not the selected one: the two differ
    // after a load until a language is selected again.
    std::string GetTimeLimitGearStr(int p_index);

    // The entry of the canned save "UserInfo" as JSON text; "" when there is none.
    std::string GetSpecialUserData(std::string_view p_key);

    // The text straight from a document, without the service, caches or logging (screen
    // builders use it before the scene starts); none when it is not there.
    static std::optional<std::string> DocumentText(Enums::Lang p_lang, std::string_view p_section, std::string_view p_key);

    // The language whose document actually answers for p_lang (English after a fallback).
    Enums::Lang EffectiveLanguage(Enums::Lang p_lang);
    // How many documents were read and indexed so far (each at most once).
    int DocumentsRead() const { return _documentsRead; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Section {
        const Node* node = nullptr;
        std::unordered_map<std::string, const Node*> entries;
    };
    struct Document {
        bool ready = false;
        Enums::Lang source = Enums::Lang::English;
        std::shared_ptr<const Node> json;
        std::unordered_map<std::string, Section> sections;
    };

    std::string Screen(KStateManager::states p_state, std::string_view p_key);
    const Document& DocumentFor(Enums::Lang p_lang);
    const Node* Entry(Enums::Lang p_lang, std::string_view p_section, std::string_view p_key, bool p_logMissing);
    void LogOnce(std::string line);

    std::array<Document, 7> _documents;
    std::set<std::string> _logged;
    int _documentsRead = 0;
};
