#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"

namespace screens {

// The panels opened over one screen (dialogs, credits, a reveal, a booking), top last. An open
// panel is modal: it is drawn and hit-tested above everything else of the screen, and the
// backdrop it is built on catches every tap meant for what lies beneath, tab bar included.
// The back key closes the top panel first (ScreenState), and only with none open does the
// screen's own back run. A panel hidden by other code simply leaves the stack.
class PanelStack : public engine::Component {
public:
    // Canvas order of the first panel; each further one lies above the one before.
    int baseOrder = 100;
    static constexpr int OrderStep = 10;

    // Shows the panel on top of the others; `onClosed` runs when the stack closes it (back key,
    // CloseTop, Close). Opening a panel that is already open brings it to the top.
    void Open(engine::GameObject* panel, std::function<void()> onClosed = {});
    // Closes the top panel; false when none is open.
    bool CloseTop();
    // Closes this panel and every panel above it; false when it is not open.
    bool Close(engine::GameObject* panel);
    void CloseAll();

    bool IsOpen(const engine::GameObject* panel) const;
    engine::GameObject* Top() const;
    std::size_t Count() const;

    // The stack of the screen an object belongs to: the nearest one on it or above it.
    static PanelStack* Of(const engine::GameObject* obj);

private:
    struct Entry {
        engine::GameObject* panel = nullptr;
        std::function<void()> onClosed;
    };
    // Drops the panels someone else hid or destroyed.
    void Prune() const;
    void CloseEntry(Entry entry);
    void Reorder();

    mutable std::vector<Entry> _open;
};

}  // namespace screens
