#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ScheduleData.h"
#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

class PromotionData;
class PlayerData;
struct TutorialInfo;

// One slot of a calendar column.
struct UIBookingsCalendarEvent {
    std::shared_ptr<PromotionData> _promotion;
    bool shown = false;
    bool removeShown = false;
};

// One column (weekday) of the calendar.
struct UIBookingsCalendarWeekDay {
    std::array<UIBookingsCalendarEvent, ScheduleData::Week::Weekday::SlotCount> _slots{};
    bool _isAddMode = false;
    bool addShown = false;
    bool removeMode = false;
    bool isToday = false;
    std::string title;

    void SetContent(const ScheduleData::Week::Weekday* p_day);
    void SetRemoveMode(bool p_active, bool p_today);
    void SetAddMode(bool p_active);
};

// A row of a promotion with dates still to book.
struct UIBookingsAddOption {
    std::shared_ptr<PromotionData> _promotion;
    bool separator = false;
    std::string _dates;
};

// The bookings tab: contracted dates turned into dated bookings, week by week. Edits are made
// on a working copy of the weeks they touch and committed only by Save; the promotions' counts
// of dates to book follow every edit at once and are put back by Undo.
class WorldBookingsManager : public LanguageCtrl {
public:
    // Raised after each step that may change what the world screen shows of it.
    engine::Action changed;
    TutorialInfo* tutorialInfo = nullptr;
    // The pending edit was dropped or committed: whatever question was raised for it is void.
    engine::Action editClosed;

    void KInitialize();
    void LangSelect() override;
    void Activate();
    void Deactivate();
    bool BackButton();

    // Controls.
    void LeftButton();
    void RightButton();
    void AddButton();
    void RemoveButton();
    void SaveButton();
    void AddSelected(int p_weekday);
    void AddPromotion(std::shared_ptr<PromotionData> p_promotion);  // null: the list was dismissed
    void RemoveSelected(int p_weekday, int p_slot);
    void DoAddAvailable(bool p_doAdd);
    void SaveConfirm(bool p_confirm);

    // The talk to the promoter after a signed contract.
    bool AddAllPromotionDaysExternal(std::shared_ptr<PromotionData> p_promotion);
    void SaveConfirmExternal(bool p_confirm);
    // An edit raised by AddAllPromotionDaysExternal is waiting for the player's answer.
    bool ExternalEditPending() const { return _externalEditPending; }

    // Is the promotion bookable on that day of the week on show.
    bool IsBookable(const PromotionData& p_promotion, int p_weekday) const;

    // What the tab shows.
    bool shown = false;
    std::string title;
    std::array<UIBookingsCalendarWeekDay, 7> columns{};
    std::vector<UIBookingsAddOption> promotionRows;
    std::vector<UIBookingsAddOption> addListRows;
    bool saveShown = false;
    bool addShown = false;
    bool removeShown = false;
    std::string addCaption, removeCaption, saveCaption;
    bool leftShown = false;
    bool addListShown = false;
    bool addAvailableShown = false;
    std::string addAvailableDescription;
    bool cancelConfirmationShown = false;
    std::string warning_title, yes_btn, no_btn, booking_warning_title, booking_warning_description;

    int week() const { return _week; }
    // A tap on a day of the calendar (its free space or a booked slot): in add mode it books
    // as the day's + does, in remove mode a slot's x removes; otherwise the day note says what
    // the day holds, that it has passed, or how to book it.
    void TapDay(int p_weekday);
    std::string dayNote;
    int dayNoteColumn = -1;
    // The column of today in the week shown; -1 when another week is shown.
    int TodayColumn() const { return _week == CurrentWeek() ? Today() : -1; }
    bool inAddMode() const { return _inAddMode; }
    bool inRemoveMode() const { return _inRemoveMode; }
    bool EditPending() const { return !_tmpSchedule.schedule.empty() || !_actionLog.empty(); }
    const std::map<std::shared_ptr<PromotionData>, int>& actionLog() const { return _actionLog; }
    const std::vector<std::shared_ptr<PromotionData>>& removedPromotions() const { return _removedPromotions; }
    const ScheduleData& tmpSchedule() const { return _tmpSchedule; }

private:
    void SetupVariables();
    void UpdateCalendar();
    void ShowAddButton(const std::string& p_text, bool p_forceShow);
    void ShowRemoveButton(const std::string& p_text, bool p_forceShow);
    void UpdateCalendarUIDates();
    void Undo();
    void ResetEdit();
    void SetCalendarAddModeTrue(int p_week);
    void SetCalendarRemoveMode(bool p_active, int p_week);
    void AddAllPromotionDays(const std::shared_ptr<PromotionData>& p_promotion, int p_fromWeek, bool p_external);
    ScheduleData::Week& WorkingWeek(int p_week);
    const ScheduleData::Week* ShownWeek(int p_week) const;
    void Log(const std::shared_ptr<PromotionData>& p_promotion, int p_amount);
    void MarkRemoved(const std::shared_ptr<PromotionData>& p_promotion);
    void ClosePopups();
    PlayerData* Player() const;
    int CurrentWeek() const;
    int Today() const;
    bool DoneToday(const PromotionData* p_promotion) const;
    bool Tutorial() const;

    std::vector<std::shared_ptr<PromotionData>> _availablePromotions;
    int _week = 1;
    bool _inAddMode = false;
    bool _inRemoveMode = false;
    int _weekdayToAdd = 0;
    bool _isAddManagerActive = false;
    bool _isAddAvailableManagerActive = false;
    bool _isCancelConfirmationManagerActive = false;
    std::shared_ptr<PromotionData> _addAvailablePromotion;
    ScheduleData _tmpSchedule;
    std::map<std::shared_ptr<PromotionData>, int> _actionLog;
    std::string _presetTitle = "BOOKING:";
    std::vector<std::shared_ptr<PromotionData>> _removedPromotions;
    bool _externalEditPending = false;
};
