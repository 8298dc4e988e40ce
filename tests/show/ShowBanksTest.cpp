/*
 * Loads each dialogue bank the show can name, in each listed language, and checks that it has
 * enough lines. The test first asks PlanReplies which banks must supply different lines for all
 * the replies, and then holds those banks to ReplyCount distinct lines and the others to one.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/language/DialogueBanks.h"
#include "show/ShowPromoterOrder.h"
#include "show/ShowSegmentRules.h"

namespace {

// Written out by hand, so a new language is not covered until it is added here.
const Enums::Lang AllLanguages[] = {Enums::Lang::English,   Enums::Lang::Deutsch, Enums::Lang::Francais,
                                    Enums::Lang::Portugues, Enums::Lang::Espanol, Enums::Lang::Italino,
                                    Enums::Lang::Russian};

// Every bank the show reads is shipped in every language, and a bank whose lines are drawn
// without repeats for all three replies holds at least three different lines.
TEST(ShowBanksTest, EveryShowBankHasLinesInEveryLanguageAndTheNoRepeatDrawsNeverRunDry) {
    using ShowPromoterOrder::OrderBank;
    std::set<OrderBank> drawnWithoutRepeats;
    for (bool win : {true, false})
        for (bool belt : {true, false})
            for (bool canNegotiate : {true, false}) {
                ShowPromoterOrder::Order order{win, OrderBank::PromoterLose, belt, canNegotiate};
                const auto plan = ShowPromoterOrder::PlanReplies(order);
                // Just the first bank of a distinct plan is recorded, so a plan that drew from
                // further banks would need them added too.
                if (plan.distinct) drawnWithoutRepeats.insert(plan.banks[0]);
            }
    EXPECT_EQ(drawnWithoutRepeats, (std::set<OrderBank>{OrderBank::PlayerWin, OrderBank::PlayerLoseBeltPositive}));

    for (Enums::Lang lang : AllLanguages) {
        // The loop ends at FeudEnoughMatches; a bank placed after it in the enum would go
        // unchecked.
        for (int b = 0; b <= static_cast<int>(ShowSegmentRules::WelcomeBank::FeudEnoughMatches); ++b) {
            const auto name = ShowSegmentRules::WelcomeBankName(static_cast<ShowSegmentRules::WelcomeBank>(b));
            auto bank = DialogueBanks::Load(lang, name);
            ASSERT_TRUE(bank.has_value()) << EnumToString(lang) << " " << name;
            EXPECT_FALSE(bank->options.empty()) << EnumToString(lang) << " " << name;
        }
        for (int b = 0; b < ShowPromoterOrder::BankCount; ++b) {
            const auto which = static_cast<OrderBank>(b);
            const auto name = ShowPromoterOrder::OrderBankName(which);
            auto bank = DialogueBanks::Load(lang, name);
            ASSERT_TRUE(bank.has_value()) << EnumToString(lang) << " " << name;
            const size_t needed = drawnWithoutRepeats.count(which) ? ShowPromoterOrder::ReplyCount : 1;
            // Going through a set makes copies count once, so three identical lines do not pass
            // for three replies.
            const std::set<std::string> distinct(bank->options.begin(), bank->options.end());
            EXPECT_GE(distinct.size(), needed) << EnumToString(lang) << " " << name;
        }
    }
}

}  // namespace
