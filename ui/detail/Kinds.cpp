/*
 * Works out which kinds a component belongs to by trying a cast to each. The answer is kept in a
 * map by concrete type, so only the first component of a type pays for the casts. It is also
 * stored on the component, where KindsOf reads it without coming here again.
 */
#include "ui/detail/Kinds.h"

#include <typeindex>
#include <unordered_map>

#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/LayoutGroup.h"
#include "ui/PointerHandler.h"
#include "ui/RectMask.h"
#include "ui/ScrollRect.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/VirtualList.h"

namespace ui::detail {

std::uint32_t KindsOfSlow(const engine::Component* c) {
    if (!c) return 0;
    // Not guarded by a lock, so calls must not overlap from several threads.
    static std::unordered_map<const std::type_info*, std::uint32_t> cache;
    const std::type_info* t = &typeid(*c);
    auto it = cache.find(t);
    if (it != cache.end()) {
        c->SetCachedKinds(it->second);
        return it->second;
    }
    std::uint32_t k = 0;
    auto* m = const_cast<engine::Component*>(c);
    // The bits add up: a class derived from two of these types gets both. A new kind needs its bit
    // in the enum and its cast here.
    if (dynamic_cast<CanvasGroup*>(m)) k |= kCanvasGroup;
    if (dynamic_cast<Canvas*>(m)) k |= kCanvas;
    if (dynamic_cast<RectMask*>(m)) k |= kRectMask;
    if (dynamic_cast<ScrollRect*>(m)) k |= kScrollRect;
    if (dynamic_cast<Graphic*>(m)) k |= kGraphic;
    if (dynamic_cast<Image*>(m)) k |= kImage;
    if (dynamic_cast<Text*>(m)) k |= kText;
    if (dynamic_cast<Selectable*>(m)) k |= kSelectable;
    if (dynamic_cast<IPointerHandler*>(m)) k |= kPointerHandler;
    if (dynamic_cast<LayoutGroup*>(m)) k |= kLayoutGroup;
    if (dynamic_cast<ContentSizeFitter*>(m)) k |= kFitter;
    if (dynamic_cast<Slider*>(m)) k |= kSlider;
    if (dynamic_cast<InputField*>(m)) k |= kInputField;
    if (dynamic_cast<VirtualList*>(m)) k |= kVirtualList;
    cache.emplace(t, k);
    c->SetCachedKinds(k);
    return k;
}

}  // namespace ui::detail
