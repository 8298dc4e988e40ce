#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace artgen {

// The show night's pictures, written under "Show/": the arena behind its panels, the versus
// mark, and the pictures of the four kinds of segment.
std::optional<Canvas> ShowPicture(std::string_view name);
const std::vector<std::string>& ShowPictureNames();

}  // namespace artgen
