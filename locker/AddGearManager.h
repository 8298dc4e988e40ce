#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "shell/language/LanguageCtrl.h"

namespace engine {
class Sprite;
}
namespace ui {
class Image;
class Text;
}

// The guest-gear pop-up: on a few dates of the year it announces the outfit of a guest
// wrestler, with the guest's name, picture and a line naming the month.
class AddGearManager : public LanguageCtrl {
public:
    // The guests, by the month their gear arrives.
    static inline const std::string Apr_gear_name = "Rook Calloway";
    static inline const std::string May_gear_name = "Marisol Vance";
    static inline const std::string Nov_gear_name = "Brannoch Hale";
    static inline const std::string Dec_gear_name = "Sigrun Ashby";
    static inline const std::string Jan_gear_name = "Teodor Krail";
    static inline const std::string Feb_gear_name = "Juniper Sol";

    // The month names as keys of the "Date" section, January first.
    const std::array<const char*, 12> monthStr = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};

    struct Guest {
        std::string name;
        int month = 0;  // 1 to 12
    };
    // The guest whose window holds the date: 1 April, 1 May, or the 1st to the 4th of November,
    // December, January or February; none outside them.
    static std::optional<Guest> GuestOn(const engine::DateTime& date);

    // Scene fields (any may be missing): the title, the guest's name, the line and the picture.
    ui::Text* _new_gear_added = nullptr;
    ui::Text* _gear_Name = nullptr;
    ui::Text* _gear_description = nullptr;
    ui::Image* _characterImg = nullptr;

    // What the pop-up shows, also when it has no labels (the last guest filled in).
    std::string shownName;
    std::string shownDescription;

    // Asks the connection service for a fresh check, then fills the pop-up for the server date
    // (whatever the check's answer); outside every window nothing changes.
    void ShowNewGearPopUp();
    // Fills the pop-up for that date; answers whether a guest was shown.
    bool ShowGuestFor(const engine::DateTime& date);

    void LangSelect() override;

protected:
    void Start() override;
};
