/*
 * Draws numbers and ids from a 64-bit generator, except UniqueGuid, which reads the operating
 * system's entropy. Below is the base of the integer, float, chance and index draws, and it may
 * use up several generator outputs when a draw is rejected. Adding or reordering draws therefore
 * changes what a seeded run yields afterwards.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t OsSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

std::string GuidText(const uint8_t (&b)[16]) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

void MarkVersion4(uint8_t (&b)[16]) {
    // The top four bits of byte 6 become 4 and the top two of byte 8 become binary 10: 0xAB turns
    // into 0x4B, 0xFF into 0xBF. The other 122 bits stay random.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
}
}  // namespace

Random::Random() : _engine(OsSeed()) {}
Random::Random(uint64_t seed) : _engine(seed) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) { Shared().Reseed(seed); }

void Random::Reseed(uint64_t seed) { _engine.seed(seed); }

uint64_t Random::Below(uint64_t n) {
    if (n <= 1) return 0;
    // Rejection sampling: draws in the incomplete last stretch are thrown away, so every
    // residue is equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
    // With n = 10 the limit is 18446744073709551610, a multiple of 10; the six draws from there up
    // are repeated.
    uint64_t x;
    do {
        x = _engine();
    } while (x >= limit);
    return x % n;
}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    // Widened before subtracting, because b - a overflows int for far-apart ends such as INT_MIN
    // and INT_MAX.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
    if (a >= b) return a;
    // The + 1 makes b reachable; the full int range gives 2^32, which fits only because the span
    // has 64 bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
    // 2^24 + 1 equally likely steps from 0 to 1: every one is exact in a float, both ends included.
    constexpr uint64_t steps = 1u << 24;
    return static_cast<float>(Below(steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float a, float b) {
    // std::lerp is exact at both ends, so t == 1 gives b itself.
    return std::lerp(a, b, Value());
}

bool Random::Chance(float p) {
    if (!(p > 0.0f)) return false;  // also NaN
    if (p >= 1.0f) return true;
    return Value() < p;
}

std::optional<int> Random::PickIndex(int n) {
    if (n <= 0) return std::nullopt;
    return static_cast<int>(Below(static_cast<uint64_t>(n)));
}

std::vector<int> Random::DistinctIndexes(int n, int k) {
    std::vector<int> out;
    if (n <= 0 || k <= 0) return out;
    if (k > n) k = n;
    std::vector<int> pool(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pool[static_cast<size_t>(i)] = i;
    // Partial Fisher-Yates: the first k slots end up a uniform draw without replacement.
    for (int i = 0; i < k; ++i) {
        // With n = 5 and k = 2, j comes from 0..4 and then from 1..4, so a slot already filled is
        // not touched again.
        size_t j = static_cast<size_t>(i) + static_cast<size_t>(Below(static_cast<uint64_t>(n - i)));
        std::swap(pool[static_cast<size_t>(i)], pool[j]);
    }
    pool.resize(static_cast<size_t>(k));
    return pool;
}

std::string Random::NewGuid() {
    uint8_t b[16];
    uint64_t hi = _engine(), lo = _engine();
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(hi >> (56 - 8 * i));
        b[8 + i] = static_cast<uint8_t>(lo >> (56 - 8 * i));
    }
    MarkVersion4(b);
    return GuidText(b);
}

std::string Random::UniqueGuid() {
    std::random_device rd;
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        // Four 32-bit words fill the 16 bytes; the shared generator is not advanced, so a seeded
        // run replays unchanged.
        uint32_t v = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    MarkVersion4(b);
    return GuidText(b);
}

}  // namespace engine
