/*
 * Draws one closing line by the promoter's happiness and renders it on request in a given
 * language. Choose keeps just the mood, the line's index and the promotion's name; Text loads the
 * bank again at each call and gives an empty string until Choose has found a line.
 */
#include "show/PromoterClosingWords.h"

#include "data/PromotionData.h"
#include "shell/language/DialogueBanks.h"
#include "ui/RichText.h"

PromoterClosingWords::Mood PromoterClosingWords::MoodOf(int h) {
    if (h > 69) return Mood::Happy;
    if (h > 49) return Mood::Fine;
    if (h > 29) return Mood::Unhappy;
    return Mood::Bad;
}

std::string PromoterClosingWords::BankPath(Mood m) {
    const char* name = m == Mood::Happy ? "Happy" : m == Mood::Fine ? "Fine" : m == Mood::Unhappy ? "Unhappy" : "Bad";
    return std::string("Promoter feedback/Promoter Feedback - ") + name;
}

void PromoterClosingWords::Choose(const PromotionData& p, engine::Random& random) {
    _mood = MoodOf(p.PromoterHappiness());
    _promotionName = p.promotionName;
    // the place is drawn over the English bank, which every language mirrors line by line
    auto lines = DialogueBanks::Load(Enums::Lang::English, BankPath(_mood));
    const int count = lines ? static_cast<int>(lines->options.size()) : 0;
    _index = count > 0 ? random.Range(0, count) : -1;
}

std::string PromoterClosingWords::Text(Enums::Lang lang) const {
    if (_index < 0) return {};
    auto lines = DialogueBanks::Load(lang, BankPath(_mood));
    // A missing or empty translation falls back to the bank the index was drawn over.
    if (!lines || lines->options.empty()) lines = DialogueBanks::Load(Enums::Lang::English, BankPath(_mood));
    if (!lines || lines->options.empty()) return {};
    std::string text = lines->options[static_cast<size_t>(_index) % lines->options.size()];
    const std::string name = ui::EscapeRichText(_promotionName);
    // The search resumes behind the inserted name, so a name holding the tag cannot loop for ever.
    for (size_t at = 0; (at = text.find("[PROMOTION]", at)) != std::string::npos; at += name.size())
        text.replace(at, 11, name);
    return text;
}
