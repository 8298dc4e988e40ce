#pragma once
#include <cstddef>
#include <functional>

#include "engine/Event.h"
#include "shell/language/LanguageCtrl.h"

namespace screens {

// The listening side of a screen's view. The manager raises its change event whenever what the
// view shows changed; the feed redraws the view at once, and after every language change, but
// only while the screen is live (between Start and Stop). Nothing redraws a view by polling: a
// frame in which the manager changed nothing writes nothing.
//
// A view drawn from many parts, whose one step may raise several changes on its way, is drawn
// once those settle instead: at the manager's Flush in its next update, so in the same frame as
// a tap and never half-way through one.
class ViewFeed {
public:
    enum class When { AtOnce, AtFlush };

    ViewFeed() = default;
    ViewFeed(const ViewFeed&) = delete;
    ViewFeed& operator=(const ViewFeed&) = delete;
    ~ViewFeed() { Stop(); }

    // The manager's change event and the view's drawing; set once, when the screen is built.
    void Listen(engine::Action& p_changed, std::function<void()> p_draw, When p_when = When::AtOnce) {
        Stop();
        _changed = &p_changed;
        _draw = std::move(p_draw);
        _when = p_when;
    }

    // The screen opens: the view is drawn from the manager's state and follows it from now on.
    void Start() {
        if (!_changed || _live) return;
        _live = true;
        _changeListener = _changed->AddListener([this] { Heard(); });
        _langListener = LanguageCtrl::goLangSelect.AddListener([this] { Heard(); });
        _dirty = false;
        Draw();
    }

    // Draws a view that waits for its changes to settle, when one came since the last draw.
    void Flush() {
        if (!_live || !_dirty) return;
        _dirty = false;
        Draw();
    }

    // The screen closes: it no longer listens.
    void Stop() {
        if (!_live) return;
        _live = false;
        if (_changed) _changed->RemoveListener(_changeListener);
        LanguageCtrl::goLangSelect.RemoveListener(_langListener);
    }

    bool live() const { return _live; }
    // How many times the view was drawn since the screen was built.
    std::size_t draws() const { return _draws; }

private:
    engine::Action* _changed = nullptr;
    std::function<void()> _draw;
    engine::ListenerId _changeListener = 0;
    engine::ListenerId _langListener = 0;
    bool _live = false;
    bool _dirty = false;
    When _when = When::AtOnce;
    std::size_t _draws = 0;

    void Heard() {
        if (_when == When::AtOnce) Draw();
        else _dirty = true;
    }

    void Draw() {
        ++_draws;
        if (_draw) _draw();
    }
};

// Raises a manager's change event when the step it guards ends, whichever way it returns: put
// at the top of each step that may change what the view shows (a button, a routine's turn).
class RaiseOnExit {
public:
    explicit RaiseOnExit(engine::Action& p_changed) : _changed(p_changed) {}
    RaiseOnExit(const RaiseOnExit&) = delete;
    RaiseOnExit& operator=(const RaiseOnExit&) = delete;
    ~RaiseOnExit() { _changed.Invoke(); }

private:
    engine::Action& _changed;
};

}  // namespace screens
