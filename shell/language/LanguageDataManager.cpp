/*
 * Looks up localised texts in one JSON document per language, read on first use and kept with an
 * index of its sections and entries. DocumentFor does the reading and falls back to English; Entry
 * searches the index for the lookups by key, while TextAt goes by position. Awake takes the
 * current language from the saved preference, and the getters without a language parameter start
 * from it. DocumentText and GetSpecialUserData stand apart: they load their document directly,
 * without the index or the fallback.
 */
#include "shell/language/LanguageDataManager.h"

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

namespace {

std::size_t Slot(Enums::Lang lang) { return static_cast<std::size_t>(lang); }

std::string Where(Enums::Lang lang, std::string_view section, std::string_view key) {
    std::string out = LanguageDocumentPath(lang);
    out.append(" ").append(section).append("/").append(key);
    return out;
}

}  // namespace

void LanguageDataManager::Awake() {
    engine::ClaimInstance(instance, this, "LanguageDataManager!");
    // Either way the language comes from the preference; an unknown value means English.
    int stored = engine::Preferences::current().GetInt("Language", 0);
    _language = EnumFromInt<Enums::Lang>(stored).value_or(Enums::Lang::English);
}

void LanguageDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void LanguageDataManager::LogOnce(std::string line) {
    // The insert succeeds only the first time a line is seen, so a text that is looked up again
    // and again does not fill the log.
    if (_logged.insert(line).second) engine::Log::Warning(line);
}

const LanguageDataManager::Document& LanguageDataManager::DocumentFor(Enums::Lang p_lang) {
    // An undefined value is turned into English before it serves as a slot index.
    if (!EnumIsDefined<Enums::Lang>(static_cast<int64_t>(p_lang))) p_lang = Enums::Lang::English;
    Document& doc = _documents[Slot(p_lang)];
    if (doc.ready) return doc;
    // Set before the load, so a document that fails is not read again on each lookup; a broken
    // English one simply stays empty.
    doc.ready = true;
    doc.source = p_lang;
    const std::string path = LanguageDocumentPath(p_lang);
    auto json = engine::Resources::LoadJson(path);
    ++_documentsRead;
    if (!json || !json->is_object() || json->empty()) {
        if (p_lang != Enums::Lang::English) {
            engine::Log::Error("Language folder Path err! " + path + " is missing or broken; the texts come from " +
                               LanguageDocumentPath(Enums::Lang::English));
            // This goes one level deep at most, because English itself never enters this branch.
            const Document& english = DocumentFor(Enums::Lang::English);
            // Records where the texts really come from, so later messages name the English
            // document and EffectiveLanguage returns English.
            doc.source = english.source;
            doc.json = english.json;
            doc.sections = english.sections;  // points into the same shared document
            return doc;
        }
        engine::Log::Error("Language folder Path err! " + path + " is missing or broken");
        return doc;
    }
    // The sections below hold plain pointers into this document, so it has to be kept for as long
    // as they are.
    doc.json = json;
    for (auto it = json->begin(); it != json->end(); ++it) {
        Section section;
        section.node = &it.value();
        // A section that is a list gets no entries, so lookups by key find nothing in it, but
        // TextAt can still reach its items through node.
        if (it->is_object()) {
            for (auto e = it->begin(); e != it->end(); ++e) section.entries.emplace(e.key(), &e.value());
        }
        doc.sections.emplace(it.key(), std::move(section));
    }
    return doc;
}

Enums::Lang LanguageDataManager::EffectiveLanguage(Enums::Lang p_lang) { return DocumentFor(p_lang).source; }

// The result points into the kept document and is not a copy; it is null when either the section
// or the key is absent.
const LanguageDataManager::Node* LanguageDataManager::Entry(Enums::Lang p_lang, std::string_view p_section,
                                                           std::string_view p_key, bool p_logMissing) {
    const Document& doc = DocumentFor(p_lang);
    auto s = doc.sections.find(std::string(p_section));
    if (s != doc.sections.end()) {
        auto e = s->second.entries.find(std::string(p_key));
        if (e != s->second.entries.end()) return e->second;
    }
    // Names doc.source instead of p_lang, since after a fallback it was the English document that
    // was searched.
    if (p_logMissing) LogOnce("Json Format Err! No text " + Where(doc.source, p_section, p_key));
    return nullptr;
}

// A missing entry, or one that is not a text, is answered with the key itself, so the caller has
// something to show.
std::string LanguageDataManager::TextIn(Enums::Lang p_lang, std::string_view p_section, std::string_view p_key) {
    const Node* entry = Entry(p_lang, p_section, p_key, true);
    if (!entry) return std::string(p_key);
    if (!entry->is_string()) {
        LogOnce("Json Format Err! Not a text " + Where(DocumentFor(p_lang).source, p_section, p_key));
        return std::string(p_key);
    }
    const std::string& text = entry->get_ref<const std::string&>();
    // An empty text is logged but still returned as it is; the key is not put in its place.
    if (text.empty()) LogOnce("Json Format Err! Empty text " + Where(DocumentFor(p_lang).source, p_section, p_key));
    return text;
}

std::string LanguageDataManager::Text(std::string_view p_section, std::string_view p_key) {
    return TextIn(_language, p_section, p_key);
}

std::string LanguageDataManager::Screen(KStateManager::states p_state, std::string_view p_key) {
    // The state's name serves as the section name, so each screen's texts sit in a section named
    // after its state.
    return TextIn(_language, ToString(p_state), p_key);
}

std::string LanguageDataManager::GetLangDataStrFromResouce(KStateManager::states p_state, std::string_view p_key) {
    return Screen(p_state, p_key);
}

std::optional<LanguageDataManager::Node> LanguageDataManager::GetLangDataJdataFromResouce(KStateManager::states p_state,
                                                                                          std::string_view p_key) {
    const char* section = ToString(p_state);
    const Node* entry = Entry(_language, section, p_key, true);
    if (!entry) return std::nullopt;
    // A single text is refused here as well as an empty list or object, so a caller that gets a
    // value can count on at least one item.
    if (!(entry->is_array() || entry->is_object()) || entry->empty()) {
        LogOnce("Json Format Err! Not a list of texts " + Where(DocumentFor(_language).source, section, p_key));
        return std::nullopt;
    }
    return *entry;
}

// Finds a text by its place in the section, counted from 0 in the document's own order, which
// ordered_json keeps: index 2 is the third entry, whatever its key. A failure gives an empty
// string, as there is no key to show instead.
std::string LanguageDataManager::TextAt(Enums::Lang p_lang, std::string_view p_section, int p_index) {
    const Document& doc = DocumentFor(p_lang);
    const Node* found = nullptr;
    auto s = doc.sections.find(std::string(p_section));
    if (s != doc.sections.end() && p_index >= 0) {
        const Node& node = *s->second.node;
        // Negative indexes are already excluded, so the cast cannot turn -1 into a huge number.
        if ((node.is_object() || node.is_array()) && static_cast<std::size_t>(p_index) < node.size()) {
            auto it = node.begin();
            std::advance(it, p_index);
            found = &*it;
        }
    }
    // Stands in for the key in log lines, as "#2" for index 2.
    std::string position = "#";
    position.append(std::to_string(p_index));
    const std::string where = Where(doc.source, p_section, position);
    if (!found) {
        LogOnce("Json Format Err! No text " + where);
        return {};
    }
    if (!found->is_string()) {
        LogOnce("Json Format Err! Not a text " + where);
        return {};
    }
    return found->get<std::string>();
}

std::string LanguageDataManager::GetTimeLimitGearStr(int p_index) {
    // The language of a loaded player record takes precedence; the current language serves only
    // when there is no record.
    Enums::Lang lang = _language;
    if (PlayerDataManager::instance && PlayerDataManager::instance->playerData)
        lang = PlayerDataManager::instance->playerData->playerLanguage;
    return TextAt(lang, "TimeLimitGear", p_index);
}

std::string LanguageDataManager::GetSpecialUserData(std::string_view p_key) {
    engine::Log::Info("[Language] Canned save record " + std::string(p_key));
    auto doc = engine::Resources::LoadJson("UserInfo");
    if (!doc || !doc->is_object()) return {};
    auto it = doc->find(std::string(p_key));
    if (it == doc->end()) return {};
    // A record stored as a JSON object or list is handed back as its serialised text.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<std::string> LanguageDataManager::DocumentText(Enums::Lang p_lang, std::string_view p_section,
                                                             std::string_view p_key) {
    // Bypasses DocumentFor, so a missing document, section or text gives nullopt and is not
    // replaced by the English text or the key.
    auto doc = engine::Resources::LoadJson(LanguageDocumentPath(p_lang));
    if (!doc || !doc->is_object()) return std::nullopt;
    auto section = doc->find(std::string(p_section));
    if (section == doc->end() || !section->is_object()) return std::nullopt;
    auto entry = section->find(std::string(p_key));
    if (entry == section->end() || !entry->is_string()) return std::nullopt;
    return entry->get<std::string>();
}
