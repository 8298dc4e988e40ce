#pragma once
#include <cstdint>
#include <typeinfo>

#include "engine/Component.h"

namespace ui::detail {

// What a component is, as far as the frame passes care, found once per concrete type: the
// passes run over every object each frame and a chain of dynamic_casts per component adds up.
enum Kind : std::uint32_t {
    kCanvasGroup = 1u << 0,
    kCanvas = 1u << 1,
    kRectMask = 1u << 2,
    kScrollRect = 1u << 3,
    kGraphic = 1u << 4,
    kImage = 1u << 5,
    kText = 1u << 6,
    kSelectable = 1u << 7,
    kPointerHandler = 1u << 8,
    kLayoutGroup = 1u << 9,
    kFitter = 1u << 10,
    kSlider = 1u << 11,
    kInputField = 1u << 12,
    kVirtualList = 1u << 13,
};

// Found once per concrete type, then kept on the component itself.
std::uint32_t KindsOfSlow(const engine::Component* c);
inline std::uint32_t KindsOf(const engine::Component* c) {
    if (!c) return 0;
    const std::uint32_t known = c->cachedKinds();
    return known != engine::Component::kKindsUnknown ? known : KindsOfSlow(c);
}

// A downcast to a type the kinds say it is (single inheritance from Component first).
template <class T>
T* As(engine::Component* c) {
    return static_cast<T*>(c);
}

}  // namespace ui::detail
