#pragma once
#include <string>
#include <vector>

#include "engine/Random.h"

// Random picks from lists, and the first names that sign the fans' comments.
class ListUtilities {
public:
    ListUtilities() = delete;

    static const std::vector<std::string>& MaleNames();
    static const std::vector<std::string>& FemaleNames();

    // elementsCount distinct positions of the list in random order; the whole list shuffled
    // when it holds fewer, nothing for a count of 0 or less or an empty list.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int elementsCount) {
        return engine::Random::Shared().Distinct(list, elementsCount);
    }
};
