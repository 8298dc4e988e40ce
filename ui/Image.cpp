/*
 * Clamps the fill amount, so 1.2 is stored as 1.
 */
#include "ui/Image.h"

#include <algorithm>

namespace ui {

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace ui
