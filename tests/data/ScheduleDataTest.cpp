/*
 * Pins down how bookings are placed on days and taken off again. A day has three slots and accepts
 * a promotion by region first, then by country, then by free space; removal moves later bookings
 * forward. Weeks and the whole schedule build on those day operations and add the question of what
 * still lies ahead of today. For today itself the answer also depends on the player's
 * eventsDoneToday, since a show already played must stay. The last test takes the current week and
 * weekday from the calendar service instead of from arguments.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "DataSceneFixture.h"
#include "data/DateManager.h"
#include "data/PromotionData.h"

namespace {

using Day = ScheduleData::Week::Weekday;
using Region = Enums::PromotionRegion;
using Country = Enums::PromotionCountry;

// The weekday decides where a booking lands in the tests for whole schedules. Tests that look at a
// single day leave the default.
std::shared_ptr<PromotionData> Promotion(const char* name, Region region, Country country,
                                         Enums::WeekDay show = Enums::WeekDay::SUNDAY) {
    auto p = std::make_shared<PromotionData>();
    p->promotionName = name;
    p->promotionRegion = region;
    p->promotionCountry = country;
    p->eventWeekday = show;
    return p;
}

// An empty slot is written as a dash, so a comparison checks which slot a booking sits in as well
// as its name.
std::vector<std::string> Names(const Day& day) {
    std::vector<std::string> names;
    for (const auto& s : day.slots) names.push_back(s ? s->promotionName : "-");
    return names;
}

class ScheduleDataTest : public DataSceneFixture {};

TEST_F(ScheduleDataTest, AddToSlotAnswersRegionThenCountryThenFull) {
    const auto ukA = Promotion("Dockside", Region::EUROPE, Country::UNITED_KINGDOM);
    const auto ukB = Promotion("Fenland", Region::EUROPE, Country::UNITED_KINGDOM);
    const auto ukC = Promotion("Moorgate", Region::EUROPE, Country::UNITED_KINGDOM);
    const auto ukD = Promotion("Tynebank", Region::EUROPE, Country::UNITED_KINGDOM);
    const auto de = Promotion("Rheinhalle", Region::EUROPE, Country::GERMANY);
    const auto fr = Promotion("Lumiere", Region::EUROPE, Country::FRANCE);
    const auto us = Promotion("Lakeshore", Region::NORTH_AMERICA, Country::UNITED_STATES);
    const auto au = Promotion("Southern Cross", Region::ASIA_PACIFIC, Country::AUSTRALIA);

    struct Case {
        const char* what;
        std::vector<std::shared_ptr<PromotionData>> booked;
        std::shared_ptr<PromotionData> add;
        // One of the result codes of Day. AddToSlot tells apart the reasons for a refusal, where
        // AddSlot reports just success or failure.
        int answer;
        std::vector<std::string> after;
    };
    // With one booking the region has to match. From two bookings on, the country must also be one
    // already present. These checks come before the one for free space, so a full day still
    // answers with the region or the country when that is wrong too.
    const std::vector<Case> cases = {
        {"empty day takes anyone", {}, us, Day::Done, {"Lakeshore", "-", "-"}},
        {"one booking: any country of the region", {ukA}, de, Day::Done, {"Dockside", "Rheinhalle", "-"}},
        {"one booking: another region", {ukA}, us, Day::OtherRegion, {"Dockside", "-", "-"}},
        {"two bookings: a new country", {ukA, ukB}, de, Day::OtherCountry, {"Dockside", "Fenland", "-"}},
        {"two bookings: a country already there", {ukA, ukB}, ukC, Day::Done, {"Dockside", "Fenland", "Moorgate"}},
        {"two mixed bookings: either country", {ukA, de}, de, Day::Done, {"Dockside", "Rheinhalle", "Rheinhalle"}},
        {"two mixed bookings: a third country", {ukA, de}, fr, Day::OtherCountry, {"Dockside", "Rheinhalle", "-"}},
        {"full day of the same country", {ukA, ukB, ukC}, ukD, Day::Full, {"Dockside", "Fenland", "Moorgate"}},
        {"full day of another region: region first", {ukA, ukB, ukC}, au, Day::OtherRegion,
         {"Dockside", "Fenland", "Moorgate"}},
        {"full day, new country: country before full", {ukA, ukB, ukC}, de, Day::OtherCountry,
         {"Dockside", "Fenland", "Moorgate"}},
        {"duplicates are not looked for", {ukA}, ukA, Day::Done, {"Dockside", "Dockside", "-"}},
    };
    for (const Case& c : cases) {
        Day day;
        for (const auto& p : c.booked) ASSERT_TRUE(day.AddSlot(p));
        // The slots are compared after refusals as well, because a refused promotion must leave
        // the day as it was.
        EXPECT_EQ(day.AddToSlot(c.add), c.answer) << c.what;
        EXPECT_EQ(Names(day), c.after) << c.what;
    }

    // The lowest empty slot is filled, and the region is the lowest booking's.
    Day gap;
    // Written straight into slot 1 to leave slot 0 empty. The German booking then goes into slot
    // 0, and with one booking present the region alone decides.
    gap.slots[1] = ukA;
    EXPECT_EQ(gap.GetWeekdayRegion(), Region::EUROPE);
    EXPECT_EQ(gap.AddToSlot(de), Day::Done);
    EXPECT_EQ(Names(gap), (std::vector<std::string>{"Rheinhalle", "Dockside", "-"}));
    // A null promotion is answered with Full although slot 2 is still free, so Full does not prove
    // that the day has three bookings.
    EXPECT_EQ(gap.AddToSlot(nullptr), Day::Full);
    EXPECT_EQ(Names(gap), (std::vector<std::string>{"Rheinhalle", "Dockside", "-"}));
}

TEST_F(ScheduleDataTest, DaysKeepBookingsAtTheFront) {
    const auto a = Promotion("A", Region::EUROPE, Country::UNITED_KINGDOM);
    const auto b = Promotion("B", Region::EUROPE, Country::DENMARK);
    const auto c = Promotion("C", Region::EUROPE, Country::UNITED_KINGDOM);
    Day day;
    EXPECT_EQ(day.GetWeekdayRegion(), Region::NONE);
    EXPECT_FALSE(day.HasPromotionsToRemove(false));
    ASSERT_TRUE(day.AddSlot(a));
    ASSERT_TRUE(day.AddSlot(b));
    ASSERT_TRUE(day.AddSlot(c));
    EXPECT_FALSE(day.AddSlot(a));  // full
    // One entry for each booking, in slot order and with repeats, so the United Kingdom appears
    // twice.
    EXPECT_EQ(day.GetWeekdayCountries(),
              (std::vector<Country>{Country::UNITED_KINGDOM, Country::DENMARK, Country::UNITED_KINGDOM}));

    Day copy(day);
    EXPECT_TRUE(copy.IsEqual(day));
    // The bookings behind the removed one move forward, and the empty slot ends up last. The copy
    // has its own slots, so day keeps all three.
    copy.RemoveSlot(0);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"B", "C", "-"}));
    EXPECT_FALSE(copy.IsEqual(day));
    copy.RemoveSlot(7);  // out of range: nothing
    copy.RemoveSlot(-1);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"B", "C", "-"}));
    // Promotions are matched by address. After B and C, removing C leaves B alone, and removing A
    // changes nothing.
    copy.RemovePromotion(c.get());
    copy.RemovePromotion(a.get());  // not there: nothing
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"B", "-", "-"}));
    EXPECT_TRUE(copy.HasPromotion(b.get()));
    EXPECT_FALSE(copy.HasPromotion(c.get()));

    // Only the first booking of a promotion goes.
    Day twice;
    twice.AddSlot(a);
    twice.AddSlot(b);
    twice.AddSlot(a);
    twice.RemovePromotion(a.get());
    EXPECT_EQ(Names(twice), (std::vector<std::string>{"B", "A", "-"}));

    // Bumping today: the first booking not yet played.
    player().eventsDoneToday = {a};
    // A is in the list of shows already played, so B is the first that can go. It is returned to
    // the caller, and C moves up behind A.
    EXPECT_EQ(day.RemoveOneSlotCurrentDay(), b);
    EXPECT_EQ(Names(day), (std::vector<std::string>{"A", "C", "-"}));
    // With true, shows already played today are left out: C still counts at first, but not once A
    // and C have both been played. With false, played shows count as well.
    EXPECT_TRUE(day.HasPromotionsToRemove(true));
    player().eventsDoneToday = {a, c};
    EXPECT_FALSE(day.HasPromotionsToRemove(true));
    EXPECT_TRUE(day.HasPromotionsToRemove(false));
    // Null tells the caller that nothing could be bumped, and the day stays unchanged.
    EXPECT_EQ(day.RemoveOneSlotCurrentDay(), nullptr);
    EXPECT_EQ(Names(day), (std::vector<std::string>{"A", "C", "-"}));
}

TEST_F(ScheduleDataTest, WeeksCopyAndCompareDayByDay) {
    const auto a = Promotion("A", Region::EUROPE, Country::UNITED_KINGDOM);
    ScheduleData::Week week;
    week.weekdays[4].AddSlot(a);
    ScheduleData::Week copy(week);
    EXPECT_TRUE(copy.IsEqual(week));
    EXPECT_TRUE(week.HasPromotionsToRemove(4));
    EXPECT_FALSE(week.HasPromotionsToRemove(5));
    // The day now holds the same promotion twice. That makes the weeks differ, and it takes two
    // removals to empty the day again.
    copy.weekdays[4].AddSlot(a);
    EXPECT_FALSE(copy.IsEqual(week));
    copy.RemovePromotion(a.get());
    copy.RemovePromotion(a.get());
    // A week emptied by removals equals a new one, so removing leaves nothing behind that the
    // comparison would notice.
    EXPECT_TRUE(copy.IsEqual(ScheduleData::Week()));
    EXPECT_TRUE(week.weekdays[4].HasPromotion(a.get()));  // the original keeps its booking
}

TEST_F(ScheduleDataTest, RemovingAContractKeepsWhatLiesBehind) {
    using WD = Enums::WeekDay;
    // Today is Wednesday of week 5.
    const auto past = Promotion("Past", Region::EUROPE, Country::UNITED_KINGDOM, WD::MONDAY);
    const auto today = Promotion("Today", Region::EUROPE, Country::UNITED_KINGDOM, WD::WEDNESDAY);
    const auto later = Promotion("Later", Region::EUROPE, Country::UNITED_KINGDOM, WD::FRIDAY);

    const auto book = [](ScheduleData& s, int week, const std::shared_ptr<PromotionData>& p) {
        // Indexing the schedule creates a missing week, so a booking needs no preparation. The day
        // comes from the promotion's own weekday.
        s.schedule[week].weekdays[EnumToInt(p->eventWeekday)].AddSlot(p);
    };
    ScheduleData s;
    for (const auto& p : {past, today, later}) {
        book(s, 4, p);
        book(s, 5, p);
        book(s, 6, p);
    }
    const auto booked = [&](int week, const std::shared_ptr<PromotionData>& p) {
        return s.schedule[week].weekdays[EnumToInt(p->eventWeekday)].HasPromotion(p.get());
    };

    // Today's show played: it stays; earlier this week stays; past weeks stay.
    player().eventsDoneToday = {today};
    // Each promotion has a booking in weeks 4, 5 and 6. From Wednesday of week 5, the bookings of
    // week 6 and Friday of week 5 lie ahead and go.
    for (const auto& p : {past, today, later}) s.RemovePromotion(p.get(), 5, WD::WEDNESDAY);
    EXPECT_TRUE(booked(4, past) && booked(4, today) && booked(4, later));
    EXPECT_TRUE(booked(5, past));
    EXPECT_TRUE(booked(5, today));
    EXPECT_FALSE(booked(5, later));
    EXPECT_FALSE(booked(6, past) || booked(6, today) || booked(6, later));
    // What is left in week 5 is Monday, which has passed, and today's show, which has been played.
    // Neither counts as removable.
    EXPECT_FALSE(s.HasPromotionsToRemove(5, WD::WEDNESDAY));

    // Today's show not yet played: it goes, and it counted as removable before.
    player().eventsDoneToday.clear();
    EXPECT_TRUE(s.HasPromotionsToRemove(5, WD::WEDNESDAY));
    // The same call that kept the show before now removes it; the one thing that changed is the
    // list of shows played today.
    s.RemovePromotion(today.get(), 5, WD::WEDNESDAY);
    EXPECT_FALSE(booked(5, today));
    EXPECT_FALSE(s.HasPromotionsToRemove(5, WD::WEDNESDAY));

    // A booking later this week or in a later week is ahead; the current week need not exist.
    book(s, 5, later);
    EXPECT_TRUE(s.HasPromotionsToRemove(5, WD::WEDNESDAY));
    // The same Friday booking counts from Wednesday but not from Saturday, when it lies behind.
    EXPECT_FALSE(s.HasPromotionsToRemove(5, WD::SATURDAY));
    book(s, 9, past);
    // The schedule has no week 7, but the booking in week 9 is still found. Seen from week 10 it
    // is in the past.
    EXPECT_TRUE(s.HasPromotionsToRemove(7, WD::SUNDAY));
    EXPECT_FALSE(s.HasPromotionsToRemove(10, WD::SUNDAY));
}

TEST_F(ScheduleDataTest, TodayComesFromTheGameCalendar) {
    const auto later = Promotion("Later", Region::EUROPE, Country::UNITED_KINGDOM, Enums::WeekDay::FRIDAY);
    ScheduleData s;
    s.schedule[2].weekdays[EnumToInt(Enums::WeekDay::FRIDAY)].AddSlot(later);

    // Without the calendar nothing is removed.
    s.RemovePromotion(later.get());
    EXPECT_FALSE(s.HasPromotionsToRemove());
    EXPECT_TRUE(s.schedule[2].weekdays[5].HasPromotion(later.get()));

    auto* calendar = scene->CreateObject("Calendar")->AddComponent<DateManager>();
    // Days are counted from 1 with seven to a week, so day 10 is the third day of week 2, a
    // Wednesday.
    calendar->SetDateFromTotalDays(7 + 3);  // Wednesday of week 2
    ASSERT_EQ(calendar->GetWeek(), 2);
    EXPECT_TRUE(s.HasPromotionsToRemove());
    calendar->SetDateFromTotalDays(7 + 6);  // Saturday: Friday lies behind
    EXPECT_FALSE(s.HasPromotionsToRemove());
    // On Saturday the Friday booking has passed, so this removal must leave it in place.
    s.RemovePromotion(later.get());
    EXPECT_TRUE(s.schedule[2].weekdays[5].HasPromotion(later.get()));
    // Day 8 is the Monday of week 2. Friday lies ahead again, and the same call now removes the
    // booking.
    calendar->SetDateFromTotalDays(7 + 1);
    s.RemovePromotion(later.get());
    EXPECT_FALSE(s.schedule[2].weekdays[5].HasPromotion(later.get()));
}

}  // namespace
