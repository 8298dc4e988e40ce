#pragma once
#include <utility>
#include <vector>

#include "engine/Random.h"

// In-place shuffles on the game's shared random generator.
class ListShuffler {
public:
    ListShuffler() = delete;

    // Fisher-Yates from the end: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random& rng = engine::Random::Shared();
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rng.Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
};
