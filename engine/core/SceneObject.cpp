/*
 * Keeps the tree of scene objects: who owns whom, which scene each belongs to and whether it is
 * active. An object is owned by its parent's child list or by its scene's root list, and the
 * parent_ and scene_ pointers must agree with that list. Operations that can change the effective
 * active state finish the links first and then tell the World, whose hooks may look at the tree.
 * An object without a scene is a detached template and never counts as active.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components first: their destructors may still look at the object.
    components_.clear();
    children_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto object = CreateDetached(std::move(name));
    return parent ? parent->AddChild(std::move(object))
                  : World::Current().AddRoot(std::move(object));
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

// One inactive ancestor is enough to make the whole branch below it inactive.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return scene_ != nullptr;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Compares the effective state before and after, not the flag: switching a child on below an
    // inactive parent stores the flag but tells the World nothing.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    const bool isActive = activeInHierarchy();
    if (!World::HasCurrent() || wasActive == isActive) {
        return;
    }
    if (isActive) {
        World::Current().OnBecameActive(*this);
    } else {
        World::Current().OnBecameInactive(*this);
    }
}

// A queued ancestor counts as well, because destroying it destroys its children.
bool SceneObject::IsDestroying() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->destroyQueued_) {
            return true;
        }
    }
    return false;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Walks one name at a time and takes the first child that matches, active or not. Empty parts and
// "." stay on the current object, so "A//B" equals "A/B" and an empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* current = this;
    while (current && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        auto it = std::find_if(current->children_.begin(), current->children_.end(),
                               [&](const auto& child) { return child->name == part; });
        current = it == current->children_.end() ? nullptr : it->get();
    }
    return current;
}

// Collects names upwards and joins them in reverse: for a Button below Menu below root, parts
// holds Button, Menu and the result is "Menu/Button". The result is empty both for root itself and
// when root is not an ancestor.
std::string SceneObject::PathFrom(const SceneObject& root) const {
    std::vector<const std::string*> parts;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &root) {
            std::string path;
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                if (!path.empty()) {
                    path += '/';
                }
                path += **it;
            }
            return path;
        }
        parts.push_back(&o->name);
    }
    return {};
}

// Null for a detached object without a parent, whose unique_ptr is held by the caller.
std::vector<std::unique_ptr<SceneObject>>* SceneObject::OwnerList() {
    if (parent_) {
        return &parent_->children_;
    }
    return scene_ ? &scene_->roots_ : nullptr;
}

void SceneObject::SetAsLastSibling() {
    auto* list = OwnerList();
    if (!list) {
        return;
    }
    auto it = std::find_if(list->begin(), list->end(),
                           [this](const auto& entry) { return entry.get() == this; });
    if (it != list->end()) {
        // Shifts the later siblings one place forward and keeps their order: moving A in A, B, C
        // gives B, C, A. Ownership never leaves the list, so no hooks run.
        std::rotate(it, it + 1, list->end());
    }
}

// Hands ownership to the caller and clears parent_, but leaves scene_ as it was; SetParent sets it
// afterwards for the whole tree.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto* list = OwnerList();
    if (!list) {
        return nullptr;
    }
    auto it = std::find_if(list->begin(), list->end(),
                           [this](const auto& entry) { return entry.get() == this; });
    if (it == list->end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::SetSceneInTree(Scene* scene) {
    ForEachInTree([scene](SceneObject& o) { o.scene_ = scene; });
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Looks for this object among the new parent and its ancestors. A cycle would cut the branch
    // off from its scene and make the upward walks endless.
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent would put '{}' below itself", name);
            return;
        }
    }
    Scene* targetScene = parent ? parent->scene_ : scene_;
    if (!scene_ && targetScene) {
        Log::Error("SetParent cannot move the template '{}' into a scene; instantiate it", name);
        return;
    }
    // Read before relinking, since the same local values mean another place under a new parent.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) {
        Log::Error("SetParent on '{}', which has no owner", name);
        return;
    }
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        targetScene->roots_.push_back(std::move(self));
    }
    SetSceneInTree(targetScene);
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    // Moving a live object below a template clears its scene, so it becomes inactive here even
    // though its own flag is unchanged.
    const bool isActive = activeInHierarchy();
    if (World::HasCurrent() && wasActive != isActive) {
        if (isActive) {
            World::Current().OnBecameActive(*this);
        } else {
            World::Current().OnBecameInactive(*this);
        }
    }
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    // The whole subtree gets the scene before the World hears of it, as activeInHierarchy depends
    // on scene_.
    ref.SetSceneInTree(scene_);
    if (ref.activeInHierarchy() && World::HasCurrent()) {
        World::Current().OnBecameActive(ref);
    }
    return ref;
}

std::vector<std::unique_ptr<SceneObject>> SceneObject::ReleaseChildren() {
    if (IsLive()) {
        Log::Error("ReleaseChildren on '{}', which is in a scene", name);
        return {};
    }
    // The children become roots of their own, so no parent_ is left pointing at this object.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    return std::move(children_);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before the World is told, so hooks can already reach the object through the
    // component.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy() && World::HasCurrent()) {
        World::Current().OnComponentAttached(ref);
    }
    return ref;
}

}  // namespace engine
