#include "ui/StarRating.h"

#include <cmath>

namespace ui {

std::vector<StarRating::Star> StarRating::Stars(float rating, int count) {
    std::vector<Star> out(static_cast<std::size_t>(count > 0 ? count : 0), Star::Empty);
    if (!(rating > 0.0f)) return out;  // also NaN
    // In float, as the rating is kept: 2.3f * 10 is 23, not 22.99...
    const float scaled = rating * 10.0f;
    const long t = scaled >= 1e6f ? 1000000L : static_cast<long>(scaled);
    const long full = t / 10;
    for (long i = 0; i < count; ++i) {
        if (i < full) out[static_cast<std::size_t>(i)] = Star::Full;
        else if (i == full && t % 10 >= 5) out[static_cast<std::size_t>(i)] = Star::Half;
    }
    return out;
}

}  // namespace ui
