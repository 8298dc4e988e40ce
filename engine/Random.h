#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The game's random numbers, with the conventions its rules are written in:
//  - whole numbers from Range(a, b) lie in [a, b) and never reach b (a >= b yields a);
//  - RangeInclusive(a, b) lies in [a, b] (a > b yields a), safe up to INT_MAX;
//  - floats from Value() and Range(float, float) may reach BOTH ends.
// One shared generator serves the game (Random::Shared(), seeded with Random::Seed); tests may
// also build their own instance. The output depends only on the seed: the generator is the
// standard 64-bit Mersenne Twister and every draw below is our own arithmetic on its output, so
// a seed replays the same game on any compiler. Main thread only.
class Random {
public:
    Random();                        // seeded from the operating system
    explicit Random(uint64_t seed);

    // The one generator the game shares.
    static Random& Shared();
    // Re-seeds the shared generator (the harness and tests use a fixed seed).
    static void Seed(uint64_t seed);

    void Reseed(uint64_t seed);

    // Raw 64 random bits.
    uint64_t NextU64() { return _engine(); }
    // Uniform in [0, n); n == 0 yields 0.
    uint64_t Below(uint64_t n);

    int Range(int a, int b);           // [a, b); a >= b yields a
    int RangeInclusive(int a, int b);  // [a, b]; a > b yields a
    float Value();                     // [0, 1], both ends possible
    float Range(float a, float b);     // between a and b, both ends possible (a > b allowed)
    // A chance test ("draw < p"), except that p >= 1 always wins and p <= 0 (or NaN) never does,
    // so a certain outcome is never lost on a draw of exactly 1.
    bool Chance(float p);

    // A uniformly chosen element; nullptr for an empty list.
    template <class T>
    const T* Pick(const std::vector<T>& list) {
        if (list.empty()) return nullptr;
        return &list[static_cast<size_t>(Below(list.size()))];
    }
    template <class T>
    T* Pick(std::vector<T>& list) {
        if (list.empty()) return nullptr;
        return &list[static_cast<size_t>(Below(list.size()))];
    }
    // The same as a copy; none for an empty list.
    template <class T>
    std::optional<T> PickValue(const std::vector<T>& list) {
        if (const T* p = Pick(list)) return *p;
        return std::nullopt;
    }
    // A uniformly chosen index in [0, n); none when n <= 0.
    std::optional<int> PickIndex(int n);

    // k distinct indexes of [0, n) in random order; k > n gives all n shuffled, k <= 0 none.
    std::vector<int> DistinctIndexes(int n, int k);
    // k distinct elements (distinct positions of the list) in random order; k > size gives the
    // whole list shuffled, k <= 0 none.
    template <class T>
    std::vector<T> Distinct(const std::vector<T>& list, int k) {
        std::vector<T> out;
        for (int i : DistinctIndexes(static_cast<int>(list.size()), k)) out.push_back(list[static_cast<size_t>(i)]);
        return out;
    }

    // In-place uniform permutation (Fisher-Yates).
    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Below(i));
            using std::swap;
            swap(list[i - 1], list[j]);
        }
    }

    // A random (version 4) GUID as lowercase 8-4-4-4-12 text, drawn from this generator, so a
    // seeded run repeats its ids.
    std::string NewGuid();
    // The same form from the operating system's entropy, for ids that must differ between
    // installations whatever the seed (shared queue ids).
    static std::string UniqueGuid();

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
