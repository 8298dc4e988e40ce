#pragma once
#include <cstdint>

namespace engine::MathUtil {

// Rounding to the nearest whole number with an exact half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the game's default. Independent of the FPU rounding mode.
double RoundHalfEven(double x);
float RoundHalfEven(float x);
// To `digits` decimals, half to even on the scaled value: x * 10^digits is rounded, then
// divided back (2.1666 -> 2.17, 2.125 -> 2.12). A float argument is widened to double first.
double RoundHalfEven(double x, int digits);
// Halves away from zero (2.5 -> 3, -2.5 -> -3), only where a rule says so.
double RoundHalfAwayFromZero(double x);
double RoundHalfAwayFromZero(double x, int digits);

// Rounded (half to even) and converted with SafeToInt.
int RoundToInt(double x);
int RoundToInt(float x);

// A float -> int conversion that is always defined (a plain cast is undefined for these):
//   NaN -> `nanValue` (0 unless given); +inf or above INT_MAX -> INT_MAX;
//   -inf or below INT_MIN -> INT_MIN; otherwise truncated toward zero like a cast.
int SafeToInt(double x, int nanValue = 0);
int64_t SafeToInt64(double x, int64_t nanValue = 0);
// Floor and ceiling with the same guarantees.
int FloorToInt(double x);
int CeilToInt(double x);

int Clamp(int v, int lo, int hi);          // lo > hi yields lo
int64_t Clamp(int64_t v, int64_t lo, int64_t hi);
float Clamp(float v, float lo, float hi);  // NaN yields lo
double Clamp(double v, double lo, double hi);
float Clamp01(float v);
// a + (b - a) * t with t clamped to [0, 1]; exact at both ends.
float Lerp(float a, float b, float t);
double Lerp(double a, double b, double t);
// Where t lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);

// 64-bit products and sums for values whose 32-bit product overflows (level x 100000).
inline int64_t Mul64(int64_t a, int64_t b) { return a * b; }
// An int64 brought back into int range by clamping.
int ClampToInt(int64_t v);

}  // namespace engine::MathUtil
