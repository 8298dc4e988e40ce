#pragma once
#include <string>
#include <vector>

// What the negotiation panels show, kept apart from how it is drawn: the screen reads these and
// draws them; tests read them to see what the player would see.

// A button that fades: shown is opaque and pressable, faded transparent and inert; an object that
// is not active is not there at all.
struct NegotiationButtonView {
    bool active = true;
    bool shown = true;
    bool Pressable() const { return active && shown; }
};

// A field of the contract form that can be faded out as a whole.
struct NegotiationDropdownView {
    std::vector<std::string> options;
    int value = 0;
    bool enabled = false;  // enabled container, arrow shown, dropdown interactive
    bool hidden = false;
};

struct NegotiationValueView {
    std::string text;
    bool enabled = false;       // enabled container and both arrows
    bool insufficient = false;  // the insufficient container, plus and minus sprites
    bool hidden = false;
    bool minusShown = true;
    bool plusShown = true;
    bool centred = false;       // editable values are centred, fixed ones left-aligned
};
