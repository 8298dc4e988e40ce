/*
 * Supplies the current time from the system or from a clock that is set by hand. One atomic
 * pointer selects the clock, and null stands for the system clock, so readings work before
 * anything is installed. The hand-set clock stores only the UTC instant and an offset under a
 * mutex, and works out local time at each reading.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}
std::atomic<IClock*> g_current{nullptr};
}  // namespace

DateTime SystemClock::NowUtc() const {
    using namespace std::chrono;
    // system_clock counts from 1970-01-01 UTC; our ticks are 100 ns.
    int64_t ticks100ns = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
                             system_clock::now().time_since_epoch())
                             .count();
    return DateTime(DateTime::UnixEpochTicks + ticks100ns, DateTimeKind::Utc);
}

DateTime SystemClock::NowLocal() const { return NowUtc().ToLocalTime(); }

FakeClock::FakeClock() : FakeClock(DateTime(2020, 10, 11, 12, 0, 0, DateTimeKind::Utc)) {}

FakeClock::FakeClock(DateTime utc, TimeSpan utcOffset)
    : _utc(utc.SpecifyKind(DateTimeKind::Utc)), _offset(utcOffset) {}

DateTime FakeClock::NowLocal() const {
    std::lock_guard lock(_mutex);
    return (_utc + _offset).SpecifyKind(DateTimeKind::Local);
}

DateTime FakeClock::NowUtc() const {
    std::lock_guard lock(_mutex);
    return _utc;
}

void FakeClock::SetUtc(DateTime utc) {
    std::lock_guard lock(_mutex);
    _utc = utc.SpecifyKind(DateTimeKind::Utc);
}

// The inverse of NowLocal: with an offset of two hours, a local 14:00 is stored as 12:00 UTC.
void FakeClock::SetLocal(DateTime local) {
    std::lock_guard lock(_mutex);
    _utc = (local - _offset).SpecifyKind(DateTimeKind::Utc);
}

void FakeClock::SetUtcOffset(TimeSpan offset) {
    std::lock_guard lock(_mutex);
    _offset = offset;
}

void FakeClock::Advance(TimeSpan by) {
    std::lock_guard lock(_mutex);
    _utc = _utc + by;
}

IClock& Clock::current() {
    // Acquire pairs with the release in SetCurrent, so a thread that sees the pointer also sees
    // the clock fully built.
    IClock* c = g_current.load(std::memory_order_acquire);
    return c ? *c : TheSystemClock();
}

void Clock::SetCurrent(IClock* clock) { g_current.store(clock, std::memory_order_release); }

// Nested scopes must end in reverse order, as each restores the pointer it found.
ScopedClock::ScopedClock(IClock& clock) : _previous(g_current.load()) { Clock::SetCurrent(&clock); }
ScopedClock::~ScopedClock() { Clock::SetCurrent(_previous); }

}  // namespace engine
