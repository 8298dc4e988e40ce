/*
 * Holds a signed duration as one 64-bit tick count, with conversions, comparison and arithmetic on
 * it. The factories that take a double go through FromUnits, which rounds and clamps, and sums and
 * differences go through SatAdd. Values are read back in three ways: components with the larger
 * units taken out, totals as doubles, and whole units counted exactly on the ticks.
 */
#pragma once
#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time in ticks of 100 ns. Arithmetic saturates at MinValue/MaxValue
// instead of overflowing.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // The tick constants are int64_t, so each product is computed in 64 bits: 1 h 30 min gives
    // 54,000,000,000 ticks.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Fractional amounts are rounded to the nearest tick; NaN gives zero, overflow saturates.
    static TimeSpan FromDays(double v) { return FromUnits(v, TicksPerDay); }
    static TimeSpan FromHours(double v) { return FromUnits(v, TicksPerHour); }
    static TimeSpan FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
    static TimeSpan FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }

    constexpr int64_t Ticks() const { return _ticks; }
    // Components, each truncated toward zero and carrying the sign (-1 day -2 h: Days -1, Hours -2).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder drops whole days: a span of 25 h reads as Days 1, Hours 1, while TotalHours
    // gives 25.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // Whole units, rounded down or up, computed on the ticks exactly (no float error at the edges).
    constexpr int64_t FloorTotalSeconds() const { return FloorDiv(_ticks, TicksPerSecond); }
    constexpr int64_t CeilTotalSeconds() const { return CeilDiv(_ticks, TicksPerSecond); }
    constexpr int64_t FloorTotalMinutes() const { return FloorDiv(_ticks, TicksPerMinute); }
    constexpr int64_t CeilTotalMinutes() const { return CeilDiv(_ticks, TicksPerMinute); }
    constexpr int64_t FloorTotalHours() const { return FloorDiv(_ticks, TicksPerHour); }
    constexpr int64_t CeilTotalHours() const { return CeilDiv(_ticks, TicksPerHour); }
    constexpr int64_t FloorTotalDays() const { return FloorDiv(_ticks, TicksPerDay); }
    constexpr int64_t CeilTotalDays() const { return CeilDiv(_ticks, TicksPerDay); }

    // MinValue gives MaxValue here, through the negation below.
    constexpr TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

    // INT64_MIN has no positive counterpart in 64 bits and negating it is undefined, so it becomes
    // INT64_MAX, one tick short of the exact length.
    constexpr TimeSpan operator-() const { return TimeSpan(_ticks == INT64_MIN ? INT64_MAX : -_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(SatAdd(_ticks, o._ticks)); }
    constexpr TimeSpan operator-(TimeSpan o) const { return *this + (-o); }
    constexpr TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    constexpr TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    // Compares _ticks, and being defaulted it supplies == as well.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    static constexpr int64_t SatAdd(int64_t a, int64_t b) {
        int64_t r = 0;
        // A sum can only overflow when both operands have the same sign, so the sign of b alone
        // tells which end was passed: MaxValue plus one tick stays MaxValue.
        if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
        return r;
    }

private:
    // Needs b > 0, which the tick constants satisfy. Integer division truncates toward zero, so a
    // negative amount with a remainder comes out one too high: -1.5 s is -15,000,000 ticks, the
    // quotient is -1 and the result -2.
    static constexpr int64_t FloorDiv(int64_t a, int64_t b) {
        int64_t q = a / b;
        return (a % b != 0 && a < 0) ? q - 1 : q;
    }
    // The mirror case: truncation already rounds negatives up, so only a positive amount with a
    // remainder needs one more. 1.5 s gives 2, -1.5 s gives -1.
    static constexpr int64_t CeilDiv(int64_t a, int64_t b) {
        int64_t q = a / b;
        return (a % b != 0 && a > 0) ? q + 1 : q;
    }
    static TimeSpan FromUnits(double v, int64_t unit) {
        // NaN is the one value unequal to itself. It must be caught first, since both range tests
        // below are false for it and casting it to an integer is undefined.
        if (v != v) return TimeSpan();
        double t = v * static_cast<double>(unit);
        // The limit lies a little under INT64_MAX (about 9.223e18), so what passes both tests fits
        // the cast. Spans beyond roughly 29,000 years therefore jump to the end of the range.
        if (t >= 9.2e18) return MaxValue();
        if (t <= -9.2e18) return MinValue();
        // The cast truncates, so half a tick is added away from zero first: 2.6 becomes 3.1 and
        // then 3, -2.6 becomes -3.1 and then -3.
        return TimeSpan(static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5));
    }

    int64_t _ticks = 0;
};

}  // namespace engine
