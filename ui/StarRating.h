#pragma once
#include <vector>

namespace ui {

// Ratings of 0 to 5 in half steps drawn as a row of stars. With t the rating times ten,
// truncated: stars 0 .. t / 10 - 1 are full, the next one is half when t mod 10 is 5 or more,
// the rest empty.
class StarRating {
public:
    enum class Star { Empty, Half, Full };
    static std::vector<Star> Stars(float rating, int count = 5);
};

}  // namespace ui
