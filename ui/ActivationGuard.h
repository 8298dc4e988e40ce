#pragma once

namespace ui {

// Sub-screens take presses one frame after they are shown: Activate() arms the guard, the
// screen's next per-frame update (Tick) makes it active, and guarded handlers ignore presses
// until then, so the tap that opened a panel cannot also press a button on it.
class ActivationGuard {
public:
    void Activate() {
        _pending = true;
        _active = false;
    }
    void Deactivate() { _pending = _active = false; }
    // Call at the top of the per-frame update.
    void Tick() {
        if (_pending) {
            _pending = false;
            _active = true;
        }
    }
    bool isActive() const { return _active; }
    bool isPending() const { return _pending; }

private:
    bool _pending = false;
    bool _active = false;
};

}  // namespace ui
