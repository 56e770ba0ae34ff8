#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// An entity of the scene graph: name, tag, active flag, transform, parent and children,
// components. A parent owns its children and their components; a scene owns its roots.
// An object outside every scene (a loaded template) is dormant: its behaviours never run.
class SceneObject final : public Object {
public:
    // A new active root object of the current World's active scene, or a child of `parent`.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A dormant object owned by the caller; templates are built this way.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    // Active itself, every parent active, and in a loaded scene.
    bool activeInHierarchy() const;
    // Activation runs Awake/OnEnable on what becomes active, deactivation OnDisable.
    void SetActive(bool active);
    // In a loaded scene (not a template).
    bool IsLive() const { return scene_ != nullptr; }
    Scene* scene() const { return scene_; }
    // Destroy has been called on this object or a parent; it goes at the end of the tick.
    bool IsDestroying() const;

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* Child(std::size_t index) const;
    // Child by path ("Canvas/MainMenu"); "" and "." name this object. Null when absent.
    SceneObject* Find(std::string_view path);
    // Path from `root` to this object ("" for root itself, and when this is not below root).
    std::string PathFrom(const SceneObject& root) const;
    // Moves under `parent`, or makes it a root of its own scene when `parent` is null. With
    // `worldPositionStays` the world pose is kept, otherwise the local pose. A dormant object
    // cannot be moved into a loaded scene this way (Instantiate copies it there).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    // Moves this object after all its siblings (its parent's children, or its scene's roots),
    // so UI draws it on top of them. Not while the sibling list is being walked.
    void SetAsLastSibling();

    // Takes a tree that belongs to no one (CreateDetached, a copy) as the last child. Below a
    // live object it joins the scene and, when active, wakes (Awake/OnEnable).
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);

    // Hands every child over to the caller; for a dormant object only (a copied scene).
    std::vector<std::unique_ptr<SceneObject>> ReleaseChildren();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Takes ownership of a component built elsewhere (the template loader, Instantiate).
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object first, then its children depth first; inactive ones too.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Visits this object and everything below it, parents before children.
    template <class F>
    void ForEachInTree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->ForEachInTree(visit);
        }
    }

private:
    friend class World;
    friend class Scene;
    explicit SceneObject(std::string objectName);

    // The list that owns this object: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<SceneObject>>* OwnerList();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void SetSceneInTree(Scene* scene);

    Transform transform_;
    bool active_ = true;
    bool destroyQueued_ = false;
    // Its destruction hooks have run and it is about to leave its owner's list.
    bool detaching_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
