/*
 * Runs a calendar of seven weekday columns in which contracted dates are booked, removed, undone
 * and saved. Add or remove mode is switched on first; choices made in it edit a copy of the week,
 * and UpdateCalendar refills the columns from that copy. Three records move together: the copied
 * weeks, the net change per promotion in _actionLog, and the promotions that lost a date.
 * SaveButton writes the weeks to the player, Undo reverses the counts, and both finish in
 * ResetEdit. AddAllPromotionDaysExternal edits without a mode and may leave its edit waiting for
 * SaveConfirmExternal.
 */
#include "world/WorldBookingsManager.h"

#include "screens/ViewFeed.h"

#include <algorithm>
#include <cstdio>

#include "data/DateManager.h"
#include "data/PlayerDataManager.h"
#include "data/PromotionData.h"
#include "data/PromotionDataManager.h"
#include "engine/Log.h"
#include "home/DailyChallengesDataManager.h"
#include "persistence/SaveManager.h"
#include "shell/state/TutorialInfo.h"
#include "world/UINegotiationResponse.h"

using negotiation_text::World;
using Weekday = ScheduleData::Week::Weekday;

namespace {
const char* const MonthKeys[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first to match the numbering of DayOfWeek(). The months above are indexed with
// Month() - 1, because months count from 1.
const char* const DayKeys[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

// --- Calendar widgets --------------------------------------------------------------------------

void UIBookingsCalendarWeekDay::SetContent(const Weekday* p_day) {
    // A null day means the week has no record, so all its slots are empty and the + may show. The
    // column's add mode is the one set earlier, which is why UpdateCalendar calls SetAddMode again
    // after this.
    bool anyFree = false;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        auto promotion = p_day ? p_day->slots[i] : nullptr;
        _slots[i]._promotion = promotion;
        _slots[i].shown = promotion != nullptr;
        if (!promotion) anyFree = true;
    }
    addShown = _isAddMode && (p_day ? anyFree : true);
}

void UIBookingsCalendarWeekDay::SetAddMode(bool p_active) {
    _isAddMode = p_active;
    // Free slots are judged by what the column shows, so SetContent has to run first when the week
    // has changed. A full day gets no + even in add mode.
    bool anyFree = false;
    for (const auto& s : _slots)
        if (!s.shown) anyFree = true;
    addShown = _isAddMode && anyFree;
}

void UIBookingsCalendarWeekDay::SetRemoveMode(bool p_active, bool p_today) {
    removeMode = p_active;
    isToday = p_today;
}

// --- Manager -----------------------------------------------------------------------------------

PlayerData* WorldBookingsManager::Player() const {
    auto* m = PlayerDataManager::instance;
    return m && m->playerData ? m->playerData.get() : nullptr;
}
// Without a date manager the calendar falls back to week 1 and weekday 0.
int WorldBookingsManager::CurrentWeek() const { return DateManager::instance ? DateManager::instance->GetWeek() : 1; }
int WorldBookingsManager::Today() const {
    return DateManager::instance ? static_cast<int>(DateManager::instance->GetWeekday()) : 0;
}
bool WorldBookingsManager::Tutorial() const { return tutorialInfo && tutorialInfo->isDoingTutorial; }
bool WorldBookingsManager::DoneToday(const PromotionData* p_promotion) const {
    const PlayerData* p = Player();
    if (!p || !p_promotion) return false;
    // Promotions are compared by object identity, not by name.
    return std::any_of(p->eventsDoneToday.begin(), p->eventsDoneToday.end(),
                       [&](const auto& d) { return d.get() == p_promotion; });
}

void WorldBookingsManager::KInitialize() { _presetTitle = World("booking_prefix"); }

void WorldBookingsManager::LangSelect() {
    _presetTitle = World("booking_prefix");
    // The button opposite the active mode serves as undo: in add mode the remove button carries
    // that caption, and in remove mode the add button does.
    removeCaption = World(_inAddMode ? "undo" : "remove_booking_title");
    addCaption = World(_inRemoveMode ? "undo" : "add_booking_title");
    saveCaption = World("save_booking_title");
    warning_title = World("warning_title");
    yes_btn = World("yes_btn");
    no_btn = World("no_btn");
    booking_warning_title = World("booking_warning_title");
    booking_warning_description = World("booking_warning_description");
    if (shown) UpdateCalendarUIDates();
}

// Starts from a clean state at the current week. The log is dropped here without giving any counts
// back, so an edit that should be reversed needs Undo first, as in Deactivate.
void WorldBookingsManager::SetupVariables() {
    _week = CurrentWeek();
    _tmpSchedule = ScheduleData();
    _actionLog.clear();
    _removedPromotions.clear();
    _availablePromotions = PromotionDataManager::instance ? PromotionDataManager::instance->GetPromotionsWithContract()
                                                          : std::vector<std::shared_ptr<PromotionData>>{};
    _inAddMode = _inRemoveMode = false;
    ClosePopups();
    if (_externalEditPending) {
        // The flag is cleared before the event, so a handler that asks ExternalEditPending already
        // gets false.
        _externalEditPending = false;
        editClosed.Invoke();
    }
}

void WorldBookingsManager::ClosePopups() {
    _isAddManagerActive = _isAddAvailableManagerActive = _isCancelConfirmationManagerActive = false;
    addListShown = addAvailableShown = cancelConfirmationShown = false;
    _addAvailablePromotion.reset();
}

void WorldBookingsManager::Activate() {
    const screens::RaiseOnExit raise{changed};
    dayNote.clear();
    dayNoteColumn = -1;
    LangSelect();
    // The order matters: this loads the promotions that ShowAddButton examines, and the column
    // modes must be off before UpdateCalendar fills the columns, since SetContent works out the +
    // from the mode it finds.
    SetupVariables();
    SetCalendarRemoveMode(false, _week);
    for (auto& c : columns) c.SetAddMode(false);
    UpdateCalendar();
    saveShown = false;
    ShowAddButton(World("add_booking_title"), false);
    ShowRemoveButton(World("remove_booking_title"), false);
    leftShown = _week > 1;
    UpdateCalendarUIDates();
    shown = true;
}

void WorldBookingsManager::Deactivate() {
    const screens::RaiseOnExit raise{changed};
    // A pending edit never outlives the tab: its counts are put back and every panel of the tab
    // closes with it, so no answer given later can act on it.
    addListShown = false;
    // Undo comes before SetupVariables because it needs the log that SetupVariables clears. It
    // also ends a waiting external edit, so editClosed is not raised a second time below.
    Undo();
    SetupVariables();
    shown = false;
}

// Back answers the open popup with a refusal and reports true; false means no popup was open and
// the caller may handle the press itself.
bool WorldBookingsManager::BackButton() {
    if (_isAddManagerActive) {
        AddPromotion(nullptr);
        return true;
    }
    if (_isAddAvailableManagerActive) {
        DoAddAvailable(false);
        return true;
    }
    if (_isCancelConfirmationManagerActive) {
        SaveConfirm(false);
        return true;
    }
    return false;
}

const ScheduleData::Week* WorldBookingsManager::ShownWeek(int p_week) const {
    // The working copy is shown only in add or remove mode. An external edit runs in neither, so
    // the calendar keeps showing the saved week while its question is open.
    if (_inAddMode || _inRemoveMode) {
        auto t = _tmpSchedule.schedule.find(p_week);
        if (t != _tmpSchedule.schedule.end()) return &t->second;
    }
    const PlayerData* p = Player();
    if (!p) return nullptr;
    auto s = p->scheduleData.schedule.find(p_week);
    return s == p->scheduleData.schedule.end() ? nullptr : &s->second;
}

// The first touch of a week copies the whole saved week, or a blank one if none exists, and later
// calls return that same copy. The entry alone makes EditPending true, even if nothing in the week
// is changed afterwards.
ScheduleData::Week& WorldBookingsManager::WorkingWeek(int p_week) {
    auto t = _tmpSchedule.schedule.find(p_week);
    if (t != _tmpSchedule.schedule.end()) return t->second;
    ScheduleData::Week copy;
    if (const PlayerData* p = Player()) {
        auto s = p->scheduleData.schedule.find(p_week);
        if (s != p->scheduleData.schedule.end()) copy = s->second;
    }
    return _tmpSchedule.schedule.emplace(p_week, copy).first->second;
}

void WorldBookingsManager::UpdateCalendar() {
    // Contents go in first, then the mode, then the remove buttons, because each step reads what
    // the one before it set.
    const ScheduleData::Week* w = ShownWeek(_week);
    for (int d = 0; d < 7; ++d) columns[static_cast<std::size_t>(d)].SetContent(w ? &w->weekdays[static_cast<std::size_t>(d)] : nullptr);
    if (_inAddMode) SetCalendarAddModeTrue(_week);
    else if (_inRemoveMode) SetCalendarRemoveMode(true, _week);
    // Remove buttons follow each slot's booking.
    for (int d = 0; d < 7; ++d) {
        auto& col = columns[static_cast<std::size_t>(d)];
        // A show already done today cannot be removed, while other bookings of today still can.
        for (auto& slot : col._slots)
            slot.removeShown = col.removeMode && slot.shown && !(col.isToday && DoneToday(slot._promotion.get()));
    }
    promotionRows.clear();
    for (const auto& p : _availablePromotions) {
        // A promotion with no dates left to book gets no row.
        if (p->contractDaysToSchedule() <= 0) continue;
        UIBookingsAddOption row;
        row._promotion = p;
        row._dates = std::to_string(p->contractDaysToSchedule()) + " " + World("date_title");
        promotionRows.push_back(std::move(row));
    }
}

void WorldBookingsManager::ShowAddButton(const std::string& p_text, bool p_forceShow) {
    if (!p_text.empty()) addCaption = p_text;
    // The force flag is for the button's use as undo, which must stay available even when no
    // promotion has dates left.
    addShown = p_forceShow || std::any_of(_availablePromotions.begin(), _availablePromotions.end(),
                                          [](const auto& p) { return p->contractDaysToSchedule() > 0; });
}

void WorldBookingsManager::ShowRemoveButton(const std::string& p_text, bool p_forceShow) {
    if (!p_text.empty()) removeCaption = p_text;
    const PlayerData* p = Player();
    // This asks the saved schedule, not the working copy, so after a save the weeks must already
    // be written to the player when ResetEdit calls it.
    removeShown = p_forceShow || (p && p->scheduleData.HasPromotionsToRemove(
                                           CurrentWeek(), static_cast<Enums::WeekDay>(Today())));
}

void WorldBookingsManager::UpdateCalendarUIDates() {
    if (!DateManager::instance) return;
    const engine::DateTime first = DateManager::instance->GetWeekStartDay(_week);
    const engine::DateTime last = DateManager::instance->GetWeekEndDay(_week);
    // The year is taken from the last day, so a week across New Year shows the new one: after the
    // prefix, "29  Dec - 04 Jan 2025".
    title = _presetTitle + " " + TwoDigits(first.Day()) + "  " + World(MonthKeys[first.Month() - 1]) + " - " +
            TwoDigits(last.Day()) + " " + World(MonthKeys[last.Month() - 1]) + " " + std::to_string(last.Year());
    for (int i = 0; i < 7; ++i) {
        const engine::DateTime day = first.AddDays(i);
        // The day name comes from the date itself rather than from the column number, so it is
        // right whichever day the week starts on.
        columns[static_cast<std::size_t>(i)].title = World(DayKeys[day.DayOfWeek()]) + " " + TwoDigits(day.Day()) + " " +
                                                     World(MonthKeys[day.Month() - 1]);
    }
}

void WorldBookingsManager::LeftButton() {
    const screens::RaiseOnExit raise{changed};
    // The note describes a column of the week being left, so it goes with it. Edits stay, because
    // the working copies are stored by week number.
    dayNote.clear();
    dayNoteColumn = -1;
    --_week;
    // Week 1 is the lowest; stepping left from week 2 lands on it and hides the left button.
    if (_week <= 1) {
        _week = 1;
        leftShown = false;
    }
    UpdateCalendar();
    UpdateCalendarUIDates();
}

void WorldBookingsManager::RightButton() {
    const screens::RaiseOnExit raise{changed};
    dayNote.clear();
    dayNoteColumn = -1;
    ++_week;
    leftShown = true;
    UpdateCalendar();
    UpdateCalendarUIDates();
}

void WorldBookingsManager::AddButton() {
    const screens::RaiseOnExit raise{changed};
    // In remove mode this button reads undo, so a press drops the edit instead of switching modes.
    if (_inRemoveMode) {
        Undo();
        return;
    }
    // The mode is set before the calendar is refreshed, because ShownWeek and UpdateCalendar both
    // choose by it.
    _inAddMode = true;
    SetCalendarAddModeTrue(_week);
    ShowRemoveButton(World("undo"), true);
    UpdateCalendar();
}

void WorldBookingsManager::RemoveButton() {
    const screens::RaiseOnExit raise{changed};
    if (_inAddMode) {
        Undo();
        return;
    }
    _inRemoveMode = true;
    SetCalendarRemoveMode(true, _week);
    ShowAddButton(World("undo"), true);
    UpdateCalendar();
}

// Tests the contract count, the promotion's fixed weekday, then the day's bookings. Past dates and
// full days are not tested here: SetCalendarAddModeTrue rules out the first and SetAddMode the
// second.
bool WorldBookingsManager::IsBookable(const PromotionData& p_promotion, int p_weekday) const {
    if (p_promotion.contractDaysToSchedule() <= 0) return false;
    if (static_cast<int>(p_promotion.eventWeekday) != p_weekday) return false;
    const ScheduleData::Week* w = nullptr;
    // The working copy is read first, whatever the mode, so bookings made in this edit count. A
    // week without a copy is read from the saved schedule, and none is created.
    auto t = _tmpSchedule.schedule.find(_week);
    if (t != _tmpSchedule.schedule.end()) w = &t->second;
    else if (const PlayerData* p = Player()) {
        auto s = p->scheduleData.schedule.find(_week);
        if (s != p->scheduleData.schedule.end()) w = &s->second;
    }
    if (!w) return true;
    const Weekday& day = w->weekdays[static_cast<std::size_t>(p_weekday)];
    if (day.HasPromotion(&p_promotion)) return false;
    // A day that has a region accepts only promotions of that region; NONE leaves the choice open.
    const auto region = day.GetWeekdayRegion();
    if (region != Enums::PromotionRegion::NONE && region != p_promotion.promotionRegion) return false;
    const auto countries = day.GetWeekdayCountries();
    // Once a day lists two countries, no third may join. With X and Y listed, a promotion from X
    // still fits and one from Z does not; with only X listed, Z is accepted.
    if (countries.size() >= 2 &&
        std::find(countries.begin(), countries.end(), p_promotion.promotionCountry) == countries.end())
        return false;
    return true;
}

void WorldBookingsManager::SetCalendarAddModeTrue(int p_week) {
    const int current = CurrentWeek();
    const int today = Today();
    for (int d = 0; d < 7; ++d) {
        bool active = std::any_of(_availablePromotions.begin(), _availablePromotions.end(),
                                  [&](const auto& p) { return IsBookable(*p, d); });
        // Days before today are closed to booking, but today itself stays open.
        if (p_week < current || (p_week == current && d < today)) active = false;
        columns[static_cast<std::size_t>(d)].SetAddMode(active);
    }
}

void WorldBookingsManager::SetCalendarRemoveMode(bool p_active, int p_week) {
    const int current = CurrentWeek();
    const int today = Today();
    for (int d = 0; d < 7; ++d) {
        auto& col = columns[static_cast<std::size_t>(d)];
        // Past days never enter remove mode. Today is marked separately, so that UpdateCalendar
        // can hold back the shows already done.
        if (p_week < current || (p_week == current && d < today)) col.SetRemoveMode(false, false);
        else col.SetRemoveMode(p_active, p_week == current && d == today);
    }
}

void WorldBookingsManager::TapDay(int p_weekday) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || p_weekday < 0 || p_weekday > 6) return;
    const auto& col = columns[static_cast<std::size_t>(p_weekday)];
    // A day without a + falls through to the note even in add mode, so the tap still gets an
    // answer.
    if (_inAddMode && col.addShown) return AddSelected(p_weekday);
    const int current = CurrentWeek();
    const bool past = _week < current || (_week == current && p_weekday < Today());
    std::string shows;
    // Names are joined with commas, so slots holding A and B give "A, B". An empty result also
    // tells the next line that the day is free.
    for (const auto& slot : col._slots)
        if (slot.shown && slot._promotion) shows += (shows.empty() ? "" : ", ") + slot._promotion->promotionName;
    std::string note = World(past ? "booking_day_past" : !shows.empty() ? "booking_day_booked" : "booking_day_free");
    const auto put = [&note](std::string_view tag, const std::string& value) {
        // Only the first occurrence of a tag is replaced, and a text without the tag stays as it
        // is.
        if (auto at = note.find(tag); at != std::string::npos) note.replace(at, tag.size(), value);
    };
    put("[DAY]", col.title);
    put("[SHOWS]", shows);
    dayNote = note;
    dayNoteColumn = p_weekday;
}

void WorldBookingsManager::AddSelected(int p_weekday) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !_inAddMode || p_weekday < 0 || p_weekday > 6) return;
    if (!columns[static_cast<std::size_t>(p_weekday)].addShown) return;
    // AddPromotion receives only the promotion, so the weekday is remembered here until the choice
    // is made.
    _weekdayToAdd = p_weekday;
    addListRows.clear();
    for (const auto& p : _availablePromotions) {
        if (!IsBookable(*p, p_weekday)) continue;
        // A separator goes before each row but the first, so two promotions make three entries:
        // row, separator, row.
        if (!addListRows.empty()) {
            UIBookingsAddOption sep;
            sep.separator = true;
            addListRows.push_back(sep);
        }
        UIBookingsAddOption row;
        row._promotion = p;
        row._dates = std::to_string(p->contractDaysToSchedule()) + " " + World("date_title");
        addListRows.push_back(std::move(row));
    }
    addListShown = true;
    _isAddManagerActive = true;
}

void WorldBookingsManager::Log(const std::shared_ptr<PromotionData>& p_promotion, int p_amount) {
    // The log holds the net change: +1 for a date booked, -1 for one taken away. The promotion's
    // count moves the opposite way, so the count plus its log entry gives the count before the
    // edit.
    _actionLog[p_promotion] += p_amount;
}

void WorldBookingsManager::MarkRemoved(const std::shared_ptr<PromotionData>& p_promotion) {
    // Each promotion is listed once, so several removed dates lead to one penalty at most.
    if (std::find(_removedPromotions.begin(), _removedPromotions.end(), p_promotion) == _removedPromotions.end())
        _removedPromotions.push_back(p_promotion);
}

void WorldBookingsManager::AddPromotion(std::shared_ptr<PromotionData> p_promotion) {
    const screens::RaiseOnExit raise{changed};
    if (!_isAddManagerActive) return;
    addListShown = false;
    // The list closes before the null test, so dismissing it also ends the choice.
    _isAddManagerActive = false;
    if (!p_promotion) return;
    Weekday& day = WorkingWeek(_week).weekdays[static_cast<std::size_t>(_weekdayToAdd)];
    // The count and the log change only when the slot was taken; a refused booking leaves both
    // alone.
    if (day.AddSlot(p_promotion)) {
        saveShown = true;
        Log(p_promotion, +1);
        p_promotion->contractDaysToSchedule(p_promotion->contractDaysToSchedule() - 1);
    }
    UpdateCalendar();
    // If dates remain, the player is offered to have them all booked at once; DoAddAvailable takes
    // the answer.
    if (p_promotion->contractDaysToSchedule() > 0) {
        _addAvailablePromotion = p_promotion;
        addAvailableDescription = World("booking_warning_prefix") + p_promotion->promotionName +
                                  World("booking_warning_surfix");
        addAvailableShown = true;
        _isAddAvailableManagerActive = true;
    }
}

void WorldBookingsManager::DoAddAvailable(bool p_doAdd) {
    const screens::RaiseOnExit raise{changed};
    // A stale answer (the offer was closed with the tab) does nothing.
    if (!_isAddAvailableManagerActive) return;
    // The promotion is copied out because the member is reset before it is used.
    auto promotion = _addAvailablePromotion;
    _isAddAvailableManagerActive = false;
    addAvailableShown = false;
    _addAvailablePromotion.reset();
    // Add mode is checked again because ResetEdit can end it without closing this offer.
    if (p_doAdd && promotion && _inAddMode) AddAllPromotionDays(promotion, _week, false);
}

// Books one date per week on the promotion's weekday, from the given week on, until its count
// reaches zero. Weeks that already hold it, or whose region or country does not fit, are passed
// over without using up a date.
void WorldBookingsManager::AddAllPromotionDays(const std::shared_ptr<PromotionData>& p_promotion, int p_fromWeek,
                                              bool p_external) {
    const int current = CurrentWeek();
    const int today = Today();
    const int weekday = static_cast<int>(p_promotion->eventWeekday);
    // Weeks past every booking are empty, so the loop always ends; the guard only keeps a
    // broken record from spinning.
    int furthest = p_fromWeek;
    if (const PlayerData* p = Player())
        if (!p->scheduleData.schedule.empty()) furthest = std::max(furthest, p->scheduleData.schedule.rbegin()->first);
    // From week 5, with the last saved week 8 and 3 dates to book, the guard is 8 + 3 + 2 = 13.
    const int guard = furthest + p_promotion->contractDaysToSchedule() + 2;
    for (int k = p_fromWeek; p_promotion->contractDaysToSchedule() != 0 && k <= guard; ++k) {
        if (k < current) continue;
        if (k == current && weekday < today) continue;
        (void)p_external;
        Weekday& day = WorkingWeek(k).weekdays[static_cast<std::size_t>(weekday)];
        if (day.HasPromotion(p_promotion.get())) continue;
        const int r = day.AddToSlot(p_promotion);
        if (r == Weekday::OtherRegion || r == Weekday::OtherCountry) continue;
        if (r == Weekday::Full) {
            std::shared_ptr<PromotionData> bumped;
            if (k == current && weekday == today) {
                // Today may hold shows that cannot be bumped, so the day itself picks the booking
                // to drop; if it returns none, the week is skipped.
                bumped = day.RemoveOneSlotCurrentDay();
                if (!bumped) continue;
            } else {
                // The pointer is kept before the slot is emptied, because the bumped promotion's
                // count still has to be corrected.
                bumped = day.slots[0];
                day.RemoveSlot(0);
            }
            if (bumped) {
                // A bumped promotion gets its date back. If its count goes from 0 to 1 the log
                // holds -1, and Undo returns it to 0.
                Log(bumped, -1);
                bumped->contractDaysToSchedule(bumped->contractDaysToSchedule() + 1);
                MarkRemoved(bumped);
            }
            day.AddSlot(p_promotion);
        }
        saveShown = true;
        Log(p_promotion, +1);
        p_promotion->contractDaysToSchedule(p_promotion->contractDaysToSchedule() - 1);
    }
    UpdateCalendar();
}

void WorldBookingsManager::RemoveSelected(int p_weekday, int p_slot) {
    const screens::RaiseOnExit raise{changed};
    if (!shown || !_inRemoveMode || p_weekday < 0 || p_weekday > 6 || p_slot < 0 || p_slot >= Weekday::SlotCount) return;
    const auto& shownSlot = columns[static_cast<std::size_t>(p_weekday)]._slots[static_cast<std::size_t>(p_slot)];
    // The remove button already carries the rules on past days and finished shows, so a slot
    // without one is refused.
    if (!shownSlot.removeShown) return;
    saveShown = true;
    Weekday& day = WorkingWeek(_week).weekdays[static_cast<std::size_t>(p_weekday)];
    auto promotion = day.slots[static_cast<std::size_t>(p_slot)];
    if (!promotion) return;
    Log(promotion, -1);
    MarkRemoved(promotion);
    promotion->contractDaysToSchedule(promotion->contractDaysToSchedule() + 1);
    day.RemoveSlot(p_slot);
    UpdateCalendar();
}

void WorldBookingsManager::Undo() {
    for (const auto& [promotion, n] : _actionLog)
        if (n != 0) promotion->contractDaysToSchedule(promotion->contractDaysToSchedule() + n);
    ResetEdit();
}

// Ends an edit without touching the counts, so Undo can restore them beforehand and SaveButton can
// keep them as they are.
void WorldBookingsManager::ResetEdit() {
    SetCalendarRemoveMode(false, _week);
    for (auto& c : columns) c.SetAddMode(false);
    _inAddMode = _inRemoveMode = false;
    // The working copy and the modes are cleared before UpdateCalendar, so that it fills the
    // columns from the saved schedule.
    _tmpSchedule = ScheduleData();
    _actionLog.clear();
    _removedPromotions.clear();
    UpdateCalendar();
    ShowAddButton(World("add_booking_title"), false);
    ShowRemoveButton(World("remove_booking_title"), false);
    saveShown = false;
    _isCancelConfirmationManagerActive = false;
    cancelConfirmationShown = false;
    if (_externalEditPending) {
        _externalEditPending = false;
        editClosed.Invoke();
    }
}

void WorldBookingsManager::SaveButton() {
    const screens::RaiseOnExit raise{changed};
    // One removed promotion without permission to cancel stops the save before anything is
    // written. SaveConfirm clears this list and calls again.
    for (const auto& p : _removedPromotions) {
        if (!p->hasPermissionToCancelBooking) {
            _isCancelConfirmationManagerActive = true;
            cancelConfirmationShown = true;
            return;
        }
    }
    PlayerData* player = Player();
    // Each copy began as the full saved week, so replacing the whole week keeps the bookings that
    // were not edited.
    if (player)
        for (auto& [k, w] : _tmpSchedule.schedule) player->scheduleData.schedule[k] = w;
    int added = 0;
    for (const auto& [p, n] : _actionLog)
        if (n > 0) added += n;
    if (added >= 1 && DailyChallengesDataManager::instance) {
        auto& c = DailyChallengesDataManager::instance->_challengeNewBooking;
        c.ChallengeProgress(c.ChallengeProgress() + added);
    }
    // During the tutorial the player's schedule changes in memory, but no save is started here.
    if (!Tutorial() && SaveManager::instance) {
        // The challenge data is saved from the first save's callback, whatever result that
        // reports.
        SaveManager::instance->SaveData([](bool, const std::string&) {
            if (SaveManager::instance) SaveManager::instance->SaveDailyChallengesData([](bool, const std::string&) {});
        });
    }
    // The counts already hold the committed values: the log is dropped, not replayed.
    ResetEdit();
}

void WorldBookingsManager::SaveConfirm(bool p_confirm) {
    const screens::RaiseOnExit raise{changed};
    // A stale answer (the warning was closed with the tab or its edit) does nothing.
    if (!_isCancelConfirmationManagerActive) return;
    _isCancelConfirmationManagerActive = false;
    cancelConfirmationShown = false;
    // A refusal only closes the warning. The edit stays pending and can still be changed, saved or
    // undone.
    if (!p_confirm) return;
    for (const auto& p : _removedPromotions)
        if (!p->hasPermissionToCancelBooking && PromotionDataManager::instance)
            PromotionDataManager::instance->ApplyBookingCancelationPenalty(*p);
    // The list is emptied before saving, or SaveButton would find the same promotions and ask
    // again.
    _removedPromotions.clear();
    SaveButton();
}

// Returns true when there is nothing to ask, either because no promotion was given or because the
// edit was saved. False means bookings were bumped and SaveConfirmExternal must settle it; here
// any bump asks, even with permission to cancel.
bool WorldBookingsManager::AddAllPromotionDaysExternal(std::shared_ptr<PromotionData> p_promotion) {
    if (!p_promotion) return true;
    SetupVariables();
    AddAllPromotionDays(p_promotion, CurrentWeek(), true);
    if (!_removedPromotions.empty()) {
        _externalEditPending = true;
        return false;
    }
    SaveButton();
    return true;
}

void WorldBookingsManager::SaveConfirmExternal(bool p_confirm) {
    const screens::RaiseOnExit raise{changed};
    // Only the edit the question was raised for can be answered.
    if (!_externalEditPending) return;
    // Clearing the flag first keeps ResetEdit from raising editClosed for a question that has just
    // been answered.
    _externalEditPending = false;
    if (!p_confirm) {
        // Unlike in SaveConfirm, a refusal here drops the whole edit: the new dates are taken back
        // and the bumped bookings stay.
        Undo();
        return;
    }
    for (const auto& p : _removedPromotions)
        if (!p->hasPermissionToCancelBooking && PromotionDataManager::instance)
            PromotionDataManager::instance->ApplyBookingCancelationPenalty(*p);
    _removedPromotions.clear();
    SaveButton();
}
