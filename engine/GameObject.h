#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Weak.h"

namespace engine {

class Scene;

// A named node of the one scene tree: parent, ordered children, active flag, rect, components.
class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene* scene() const { return _scene; }

    std::string tag;
    RectTransform rect;

    // Tree.
    GameObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::vector<GameObject*> children() const;
    // A relative path of child names, "Panel/OkButton"; the first match at each step.
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    // Moves this object under another one (at the end, or at index).
    void SetParent(GameObject* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject* ancestor) const;
    std::string Path() const;

    // Activation.
    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : _children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Destruction takes effect at the end of the frame.
    void Destroy();
    // Leaves its parent at once (child counts exclude it this frame), destroyed at frame end.
    void DetachAndDestroy();
    void DestroyChildren();
    bool IsBeingDestroyed() const { return _pendingDestroy; }

    // Deep copy under a parent (this one's parent when null). Components are copied through
    // Component::Clone; handlers and routines are never copied.
    GameObject* Clone(GameObject* newParent = nullptr) const;

    std::weak_ptr<void> aliveToken() const { return _alive; }

    // The frame on which this object last became active in the hierarchy.
    int activatedFrame() const { return _activatedFrame; }

private:
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActive();
    void SetDetached(bool detached);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : _children) ch->CollectInChildren(out, includeInactive);
    }
    std::unique_ptr<GameObject> TakeChild(GameObject* child);
    GameObject* CloneInto(GameObject* newParent, CloneMap& map) const;

    Scene* _scene;
    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _detached = false;
    bool _pendingDestroy = false;
    int _activatedFrame = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
