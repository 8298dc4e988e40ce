/*
 * Keeps the ownership, activation and copying of scene nodes in step. A node owns its children and
 * components through unique_ptr, while _parent and _scene are plain back pointers; moving a node
 * hands its unique_ptr from one list to another. Structural changes are reported to the scene
 * through TreeChanged. Flag changes and moves to another parent end in RefreshActive, which
 * derives the state from the parent and walks downwards. Component hooks may change the tree
 * meanwhile, so that walk uses copied pointer lists.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "Panel//OkButton" finds the same object as "Panel/OkButton", and an
// empty path gives this object itself. A failed step makes cur null, which ends the loop and is
// returned.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = _parent; g; g = g->_parent)
        if (g == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    // The topmost node's name is left out: for root > Panel > OkButton the result is
    // "Panel/OkButton". The topmost node itself still returns its own name.
    if (!_parent || !_parent->_parent) return _name;
    return _parent->Path() + "/" + _name;
}

// Hands ownership to the caller, who must store the pointer: dropping it deletes the child and its
// whole subtree. Null means it was not a direct child.
std::unique_ptr<GameObject> GameObject::TakeChild(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            _scene->TreeChanged();
            return owned;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, int index) {
    if (!newParent) newParent = _scene->root();
    // A node placed below itself would form a cycle that no outside list owns, and the upward
    // walks over _parent would not end.
    if (newParent == this || newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + _name + "' cannot become a child of its own descendant");
        return;
    }
    std::unique_ptr<GameObject> self;
    if (_parent) {
        self = _parent->TakeChild(this);
    } else {
        // A parentless object may be owned by the scene's detached list; moving it back into the
        // tree also lifts the flag that forces it inactive.
        auto& det = _scene->_detached;
        for (auto it = det.begin(); it != det.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                det.erase(it);
                break;
            }
        }
        _detached = false;
    }
    if (!self) return;
    _parent = newParent;
    auto& kids = newParent->_children;
    // The index counts positions after removal. Moving A to index 1 within A, B, C first leaves B,
    // C and then gives B, A, C; a negative or too large index appends.
    if (index < 0 || index >= static_cast<int>(kids.size()))
        kids.push_back(std::move(self));
    else
        kids.insert(kids.begin() + index, std::move(self));
    _scene->TreeChanged();
    RefreshActive();
}

int GameObject::GetSiblingIndex() const {
    if (!_parent) return 0;
    for (std::size_t i = 0; i < _parent->_children.size(); ++i)
        if (_parent->_children[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& kids = _parent->_children;
    int cur = GetSiblingIndex();
    std::unique_ptr<GameObject> self = std::move(kids[cur]);
    kids.erase(kids.begin() + cur);
    // Clamped after the erase, when the list is one shorter, so the old last index (2 of three
    // children) still means the end.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, std::move(self));
    _scene->TreeChanged();
}

void GameObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

// Recomputes this node's state from its parent's current state, so that changes made from
// inside OnEnable/OnDisable (even of an ancestor) settle on the right answer.
void GameObject::RefreshActive() {
    bool parentActive = _parent ? _parent->_activeInHierarchy : (this == _scene->root() && !_detached);
    bool want = parentActive && _activeSelf && !_detached;
    // An unchanged state stops the walk here, so a subtree below an inactive node costs nothing
    // and hooks do not run twice for one state.
    if (want == _activeInHierarchy) return;
    _activeInHierarchy = want;
    _scene->TreeChanged();
    if (want) _activatedFrame = _scene->time().frameCount;
    // Plain pointers are copied because a hook may add a component, which can reallocate
    // _components during the loop.
    std::vector<Component*> comps;
    comps.reserve(_components.size());
    for (auto& c : _components) comps.push_back(c.get());
    if (!want) _scene->StopRoutinesOfObject(this);
    for (Component* c : comps) {
        if (_activeInHierarchy != want) break;  // changed again from inside a hook
        c->RefreshEnabledState();
    }
    for (GameObject* child : children()) {
        // A hook may have moved this child since the list was copied; SetParent has then already
        // refreshed it under its new parent.
        if (child->_parent == this) child->RefreshActive();
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    _scene->TreeChanged();
    // In a scene that has not started, the component is only stored. Afterwards it is woken at
    // once, and Awake runs before its enabled state is first worked out.
    if (_scene->started()) {
        raw->_awoken = true;
        raw->Awake();
        raw->RefreshEnabledState();
    }
}

void GameObject::Destroy() {
    if (_pendingDestroy) return;
    _scene->QueueDestroy(this);
}

void GameObject::DetachAndDestroy() {
    if (!_parent) {
        Destroy();
        return;
    }
    // Queued first, then moved: the detached list keeps the object alive after it leaves its
    // parent. With _detached set, RefreshActive computes inactive, so the disabling happens now
    // and not at the end of the frame.
    Destroy();
    GameObject* oldParent = _parent;
    std::unique_ptr<GameObject> self = oldParent->TakeChild(this);
    _detached = true;
    GameObject* raw = self.get();
    _scene->_detached.push_back(std::move(self));
    raw->RefreshActive();
}

void GameObject::DestroyChildren() {
    for (GameObject* c : children()) c->Destroy();
}

GameObject* GameObject::Clone(GameObject* newParent) const {
    if (!newParent) newParent = _parent ? _parent : _scene->root();
    CloneMap map;
    GameObject* copy = CloneInto(newParent, map);
    // Runs only when the whole subtree is copied, so the map already holds each original with its
    // copy and a component can look up any object in it.
    for (auto& [orig, cl] : map)
        for (auto& comp : cl->_components) comp->OnCloned(map);
    if (_scene->started()) {
        // Wake the copies, then let activation flow from the parent.
        std::vector<GameObject*> stack{copy};
        std::vector<Component*> comps;
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->_components) comps.push_back(c.get());
            // Pushed in reverse so that the first child is popped first: components wake parent
            // before child and siblings in order.
            for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
        }
        for (Component* c : comps) {
            c->_awoken = true;
            c->Awake();
        }
    }
    copy->_activeInHierarchy = false;
    copy->RefreshActive();
    return copy;
}

// Copies parent before children and records each pair in map. No hooks run here; the copies stay
// inactive until Clone refreshes them. Components whose Clone gives null and children already
// queued for destruction are left out.
GameObject* GameObject::CloneInto(GameObject* newParent, CloneMap& map) const {
    auto obj = std::make_unique<GameObject>(_scene, _name);
    GameObject* raw = obj.get();
    raw->tag = tag;
    raw->rect = rect;
    raw->_activeSelf = _activeSelf;
    raw->_parent = newParent;
    newParent->_children.push_back(std::move(obj));
    _scene->TreeChanged();
    map[this] = raw;
    for (const auto& c : _components) {
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) continue;
        cc->_gameObject = raw;
        raw->_components.push_back(std::move(cc));
    }
    for (const auto& ch : _children) {
        if (ch->_pendingDestroy) continue;
        ch->CloneInto(raw, map);
    }
    return raw;
}

}  // namespace engine
