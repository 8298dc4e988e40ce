/*
 * Rounding, clamping, interpolation and float-to-integer conversion with defined results at the
 * edges. The int helpers first round, floor or ceil in double and then pass through SafeToInt,
 * which handles NaN and out-of-range values before casting.
 */
#include "engine/MathUtil.h"

#include <climits>
#include <cmath>

namespace engine::MathUtil {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double f = std::floor(x);
    // The difference lies from 0 up to 1 for negative input too: -2.5 has floor -3 and difference
    // 0.5, and as -3 is odd the result is -2.
    double diff = x - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

float RoundHalfEven(float x) { return static_cast<float>(RoundHalfEven(static_cast<double>(x))); }

namespace {
double Pow10(int digits) {
    double p = 1.0;
    for (int i = 0; i < digits; ++i) p *= 10.0;
    return p;
}
}  // namespace

double RoundHalfEven(double x, int digits) {
    // Zero or negative digits round to a whole number, not to tens or hundreds.
    if (digits <= 0 || !std::isfinite(x)) return RoundHalfEven(x);
    if (std::fabs(x) >= 1e16) return x;  // no fractional digits left to round
    double p = Pow10(digits);
    return RoundHalfEven(x * p) / p;
}

double RoundHalfAwayFromZero(double x) { return std::round(x); }

double RoundHalfAwayFromZero(double x, int digits) {
    if (digits <= 0 || !std::isfinite(x)) return std::round(x);
    if (std::fabs(x) >= 1e16) return x;
    double p = Pow10(digits);
    return std::round(x * p) / p;
}

int RoundToInt(double x) { return SafeToInt(RoundHalfEven(x)); }
int RoundToInt(float x) { return RoundToInt(static_cast<double>(x)); }

int SafeToInt(double x, int nanValue) {
    if (std::isnan(x)) return nanValue;
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    return static_cast<int>(x);
}

int64_t SafeToInt64(double x, int64_t nanValue) {
    if (std::isnan(x)) return nanValue;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (x >= 9223372036854775808.0) return INT64_MAX;
    // The lowest value, -2^63, fits exactly, so it passes this test and is cast.
    if (x < -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(x);
}

int FloorToInt(double x) { return SafeToInt(std::floor(x)); }
int CeilToInt(double x) { return SafeToInt(std::ceil(x)); }

int Clamp(int v, int lo, int hi) {
    // The lower bound is applied last, so it wins when the bounds are crossed: Clamp(5, 10, 0)
    // goes to 0, then to 10.
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

float Clamp(float v, float lo, float hi) {
    // NaN compares false with both bounds and would otherwise pass through unchanged.
    if (std::isnan(v)) return lo;
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

double Clamp(double v, double lo, double hi) {
    if (std::isnan(v)) return lo;
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// A NaN t is clamped to 0 and so gives a.
float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }
double Lerp(double a, double b, double t) { return std::lerp(a, b, Clamp(t, 0.0, 1.0)); }

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives -7.5
    // / -10 = 0.75.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

int ClampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace engine::MathUtil
