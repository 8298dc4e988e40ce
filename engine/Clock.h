#pragma once
#include <mutex>

#include "engine/DateTime.h"

namespace engine {

// The device's wall clock. Game code reads "now" only through Clock::current(), so tests and the
// headless harness can set the date the game believes it is.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime NowLocal() const = 0;  // Kind Local
    virtual DateTime NowUtc() const = 0;    // Kind Utc
};

// The real clock: the system time, converted to local time by the C library's time zone.
class SystemClock : public IClock {
public:
    DateTime NowLocal() const override;
    DateTime NowUtc() const override;
};

// A clock that stands still until told otherwise. It holds a UTC instant and a fixed offset of
// local time from UTC (zero unless set), so its two readings never depend on the machine's time
// zone. (DateTime::ToLocalTime/ToUniversalTime still use the machine's zone: code that needs
// both readings asks the clock for both.)
class FakeClock : public IClock {
public:
    FakeClock();  // 2020-10-11 12:00:00 UTC, offset zero
    explicit FakeClock(DateTime utc, TimeSpan utcOffset = TimeSpan());

    DateTime NowLocal() const override;
    DateTime NowUtc() const override;

    void SetUtc(DateTime utc);
    void SetLocal(DateTime local);  // keeps the offset
    void SetUtcOffset(TimeSpan offset);
    void Advance(TimeSpan by);

private:
    mutable std::mutex _mutex;
    DateTime _utc;
    TimeSpan _offset;
};

class Clock {
public:
    // The clock in use: the system clock unless one was set.
    static IClock& current();
    // Sets the clock in use (not owned; it must outlive its use). nullptr restores the system clock.
    static void SetCurrent(IClock* clock);
    static DateTime NowLocal() { return current().NowLocal(); }
    static DateTime NowUtc() { return current().NowUtc(); }
};

// Installs a clock for the lifetime of a scope, then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(IClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    IClock* _previous;
};

}  // namespace engine
