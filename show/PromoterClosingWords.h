#pragma once
#include <string>

#include "data/Enums.h"
#include "engine/Random.h"

class PromotionData;

// The promoter's closing words when a contract's last date is used, chosen by the promoter's
// happiness. The words are chosen once per showing by their place in the bank, so a change of
// language shows the same words in the new language.
class PromoterClosingWords {
public:
    enum class Mood { Happy, Fine, Unhappy, Bad };
    // Above 69 happy, above 49 fine, above 29 unhappy, else bad.
    static Mood MoodOf(int p_happiness);
    static std::string BankPath(Mood p_mood);

    void Choose(const PromotionData& p_promotion, engine::Random& p_random = engine::Random::Shared());
    // The chosen words in this language, "[PROMOTION]" filled in; "" before a choice.
    std::string Text(Enums::Lang p_lang) const;
    Mood mood() const { return _mood; }

private:
    Mood _mood = Mood::Fine;
    int _index = -1;
    std::string _promotionName;
};
