/*
 * Picks a guest wrestler by calendar date and fills a pop-up with the name, a line naming the
 * month and a picture. ShowNewGearPopUp gets the date, from the server after a connection check or
 * from the device clock when there is no connection service, and ShowGuestFor turns it into texts
 * through GuestOn. The check answers through a callback, so the pop-up may be filled later than
 * the call.
 */
#include "locker/AddGearManager.h"

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "persistence/InternetConnectionManager.h"
#include "shell/language/LanguageDataManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched word cannot loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

std::optional<AddGearManager::Guest> AddGearManager::GuestOn(const engine::DateTime& date) {
    const int month = date.Month();
    const int day = date.Day();
    if (month == 4 && day == 1) return Guest{Apr_gear_name, 4};
    if (month == 5 && day == 1) return Guest{May_gear_name, 5};
    if (day >= 1 && day <= 4) {
        if (month == 11) return Guest{Nov_gear_name, 11};
        if (month == 12) return Guest{Dec_gear_name, 12};
        if (month == 1) return Guest{Jan_gear_name, 1};
        if (month == 2) return Guest{Feb_gear_name, 2};
    }
    return std::nullopt;
}

void AddGearManager::Start() { LangSelect(); }

void AddGearManager::LangSelect() {
    if (_new_gear_added && LanguageDataManager::instance)
        _new_gear_added->SetText(LanguageDataManager::instance->AddNewGear("new_gear_added"));
}

void AddGearManager::ShowNewGearPopUp() {
    InternetConnectionManager* connection = InternetConnectionManager::instance;
    if (!connection) {
        ShowGuestFor(engine::Clock::NowUtc());
        return;
    }
    // The callback may run after this manager is gone, so it holds a weak reference and gives up
    // when that is empty.
    auto self = engine::MakeWeak(this);
    connection->CheckInternetConnection([self](bool) {
        AddGearManager* me = self.Get();
        if (!me || !InternetConnectionManager::instance) return;
        me->ShowGuestFor(InternetConnectionManager::instance->GetServerUtcNowTime());
    });
}

bool AddGearManager::ShowGuestFor(const engine::DateTime& date) {
    const auto guest = GuestOn(date);
    if (!guest) return false;
    LanguageDataManager* texts = LanguageDataManager::instance;
    // Months count from 1 and the array from 0: April is 4 and takes entry 3. Without the language
    // manager the key itself is shown, and the line below shrinks to just that month.
    const std::string month = texts ? texts->GetMonthText(monthStr[static_cast<std::size_t>(guest->month - 1)]) : monthStr[guest->month - 1];
    shownName = guest->name;
    shownDescription = Replaced(texts ? texts->AddNewGear("gear_description") : std::string("mth"), "mth", month);
    if (_gear_Name) _gear_Name->SetText(shownName);
    if (_gear_description) _gear_description->SetText(shownDescription);
    // The texts come first: a missing picture leaves the old one.
    if (_characterImg)
        if (auto picture = engine::Resources::LoadSprite("NewGear/" + guest->name)) _characterImg->sprite = picture;
    return true;
}
