/*
 * Runs the lifecycle of behaviours and the deferred destruction of objects. Awake and OnEnable run
 * at once on activation, Start is queued for RunPendingStarts, and only started behaviours get
 * Update. Destroy merely queues; FlushDestroyed later runs OnDisable and OnDestroy through
 * RetireBehaviour, then frees the objects. Because hooks may create, disable or destroy things,
 * the loops around them go by index or over snapshots of Ref handles and check again before use.
 * Flags on the behaviour keep Awake and Start to one run and pair OnDisable with OnEnable.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;

// Destroying can trigger more destroying (OnDestroy destroys a partner); stop a runaway loop.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

World::World()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("Untitled", 0)) {}

World::~World() {
    // Makes this World the current one while its objects are freed, so a destructor that asks for
    // World::Current() gets the World it belongs to.
    Scope scope(*this);
    // Routine frames and tween calls hold pointers into behaviours: they go first.
    routines_.StopEverything();
    tweens_.Clear();
    for (auto* scene : {active_.get(), persistent_.get()}) {
        scene->roots_.clear();
    }
}

// Precondition: HasCurrent() is true, as the pointer is not checked here.
World& World::Current() {
    return *g_current;
}
bool World::HasCurrent() {
    return g_current != nullptr;
}

// Scopes must end in reverse order of creation, or an outer one would restore the wrong World.
World::Scope::Scope(World& world) : previous_(g_current) {
    g_current = &world;
}
World::Scope::~Scope() {
    g_current = previous_;
}

Scene& World::ReplaceActiveScene(std::string name, int buildIndex) {
    // Runs while active_ is still the old scene, so roots added by OnDestroy land where the rounds
    // of TearDown pick them up.
    TearDown(*active_);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    return *active_;
}

void World::TearDown(Scene& scene) {
    // OnDestroy may create roots in this very scene: they go in the next round, hooks and all.
    for (int round = 0; round < kMaxDestroyRounds && !scene.roots_.empty(); ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : scene.roots_) {
            roots.emplace_back(root.get());
        }
        DestroyNow(roots);
    }
}

SceneObject& World::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    ref.parent_ = nullptr;
    active_->roots_.push_back(std::move(root));
    // The object is owned and has its scene before it wakes, because activeInHierarchy() is false
    // outside a loaded scene and Awake may already search for it.
    ref.SetSceneInTree(active_.get());
    if (ref.activeInHierarchy()) {
        OnBecameActive(ref);
    }
    return ref;
}

void World::AddRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<Ref<SceneObject>> added;
    for (auto& root : roots) {
        root->parent_ = nullptr;
        root->SetSceneInTree(active_.get());
        added.emplace_back(root.get());
        active_->roots_.push_back(std::move(root));
    }
    for (auto& root : added) {
        if (root && root->activeInHierarchy()) {
            OnBecameActive(*root);
        }
    }
}

void World::Destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds > 0) {
        // The deadline is in scaled game time, so it comes no nearer while timeScale is 0. The
        // object is not marked as destroying until FlushDestroyed finds the deadline reached.
        delayedDestroys_.push_back({Ref<SceneObject>(&object), clock_.time + delaySeconds});
        return;
    }
    // Queues an object once. RetireTree sets the same flag on a whole dying tree, so a hook that
    // destroys part of that tree adds nothing.
    if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        destroyQueue_.emplace_back(&object);
    }
}

void World::Destroy(Component& component) {
    // May be queued twice: the second entry reads null once the first has freed the component, and
    // is skipped.
    componentDestroyQueue_.emplace_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.parent()) {
        Log::Warning("DontDestroyOnLoad only keeps root objects; '{}' has a parent", object.name);
        return;
    }
    // Already kept, or dormant and so without a scene to leave.
    if (object.scene_ == persistent_.get() || !object.scene_) {
        return;
    }
    std::unique_ptr<SceneObject> self = object.DetachFromOwner();
    persistent_->roots_.push_back(std::move(self));
    object.SetSceneInTree(persistent_.get());
}

Component* World::FindComponent(const std::function<bool(const Component&)>& match) const {
    Component* found = nullptr;
    for (const Scene* scene : {persistent_.get(), active_.get()}) {
        for (const auto& root : scene->roots_) {
            root->ForEachInTree([&](SceneObject& o) {
                // ForEachInTree cannot stop early, so after a match the remaining visits return at
                // once. Only the object must be active; a disabled component on it can still
                // match.
                if (found || !o.activeInHierarchy()) {
                    return;
                }
                for (const auto& c : o.components_) {
                    if (match(*c)) {
                        found = c.get();
                        return;
                    }
                }
            });
            if (found) {
                return found;
            }
        }
    }
    return nullptr;
}

void World::OnBecameActive(SceneObject& root) {
    // By reference through Ref: an Awake may destroy or deactivate what comes after it.
    std::vector<Ref<SceneObject>> objects;
    root.ForEachInTree([&](SceneObject& o) { objects.emplace_back(&o); });
    for (auto& object : objects) {
        if (!object || !object->activeInHierarchy()) {
            continue;
        }
        // The size is read again each turn because Awake may attach components. One that was
        // already activated on attachment is not woken twice, since ActivateComponent checks its
        // flags.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            ActivateComponent(*object->components_[i]);
            if (!object) {
                break;
            }
        }
    }
}

void World::OnBecameInactive(SceneObject& root) {
    tweens_.EndUnder(root);
    // Collected before any hook runs, since OnDisable may change the tree being walked.
    std::vector<Ref<Behaviour>> behaviours;
    root.ForEachInTree([&](SceneObject& o) {
        for (const auto& c : o.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours.emplace_back(b);
            }
        }
    });
    for (auto& b : behaviours) {
        if (b) {
            DisableBehaviour(*b);
            routines_.StopAll(b.Get());
        }
    }
}

void World::OnComponentAttached(Component& component) {
    ActivateComponent(component);
}

void World::OnEnabledChanged(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) {
        return;
    }
    if (component.isActiveAndEnabled()) {
        ActivateComponent(component);
    } else {
        // Routines are not stopped here, unlike in OnBecameInactive.
        DisableBehaviour(*behaviour);
    }
}

void World::ActivateComponent(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) {
        return;
    }
    Ref<Behaviour> alive(behaviour);
    if (!behaviour->awoken_) {
        // Set before the call, so an Awake that leads back here does not run again. Awake runs
        // even if isActiveAndEnabled() is false; OnEnable does not.
        behaviour->awoken_ = true;
        behaviour->updateSlot_ = behaviours_.size();
        behaviours_.emplace_back(behaviour);
        behaviour->Awake();
    }
    // Awake may have destroyed or disabled the behaviour, or a nested activation may have called
    // OnEnable already. `alive` must be tested first, as the raw pointer may dangle.
    if (!alive || !behaviour->isActiveAndEnabled() || behaviour->enabledCalled_) {
        return;
    }
    behaviour->enabledCalled_ = true;
    behaviour->OnEnable();
    if (alive && !behaviour->started_ && !behaviour->startQueued_) {
        behaviour->startQueued_ = true;
        pendingStarts_.push_back(alive);
    }
}

void World::DisableBehaviour(Behaviour& behaviour) {
    if (behaviour.enabledCalled_) {
        // Cleared before the hook, so a nested disable does not call OnDisable again.
        behaviour.enabledCalled_ = false;
        behaviour.OnDisable();
    }
}

void World::RunPendingStarts() {
    // Starts may enable more behaviours; those start here too, in order.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // A copy of the handle, because Start may append to pendingStarts_ and reallocate it.
        Ref<Behaviour> behaviour = pendingStarts_[i];
        if (!behaviour) {
            continue;
        }
        // Cleared even when Start is skipped, so a behaviour disabled before its Start is queued
        // again by its next OnEnable.
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        behaviour->started_ = true;
        behaviour->Start();
    }
    pendingStarts_.clear();
}

void World::RunUpdates() {
    // Behaviours awoken during this pass wait for their Start on the next tick.
    updating_ = true;
    // Update may wake behaviours and so append to the list; fixing the count and going by index
    // keeps the pass valid.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].Get();
        if (behaviour && behaviour->started_ && behaviour->isActiveAndEnabled()) {
            behaviour->Update();
        }
    }
    updating_ = false;
    CompactBehaviours();
}

void World::CompactBehaviours() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (Behaviour* behaviour = behaviours_[i].Get()) {
            // With [A, null, C], C moves from slot 2 to slot 1 and must record that, or
            // RetireBehaviour would not find its entry.
            behaviour->updateSlot_ = kept;
            if (kept != i) {
                behaviours_[kept] = std::move(behaviours_[i]);
            }
            ++kept;
        }
    }
    behaviours_.resize(kept);
}

void World::RunRoutines() {
    routines_.ResumeDue(RoutineNow());
}

void World::RunTweens() {
    tweens_.Advance(clock_);
}

RoutineClock World::RoutineNow() const {
    return {clock_.time, clock_.realtime, clock_.frame};
}

std::size_t World::BehaviourCount() const {
    // Destroyed behaviours keep a null entry until the next compaction, so the list's size would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(),
                      [](const Ref<Behaviour>& b) { return static_cast<bool>(b); }));
}

void World::FlushDestroyed() {
    for (auto& delayed : delayedDestroys_) {
        // Game time is a sum of rounded steps and may fall just short of the deadline. Without the
        // tolerance, a 0.5 second delay could take 31 ticks at normal speed instead of 30.
        if (delayed.object && clock_.time + 1e-9 >= delayed.at) {
            Destroy(*delayed.object);
            delayed.object = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
            return;
        }
        // Taken out of the member first, since the hooks may queue more; those wait for the next
        // round of this loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& component : components) {
            if (component) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        DestroyNow(objects);
    }
    Log::Error("Destruction did not settle after {} rounds; the rest waits for the next tick",
               kMaxDestroyRounds);
}

void World::RetireBehaviour(Behaviour& behaviour) {
    // Set first, so later rounds of RetireTree pass over this behaviour.
    behaviour.retired_ = true;
    DisableBehaviour(behaviour);
    routines_.StopAll(&behaviour);
    if (behaviour.awoken_) {
        behaviour.OnDestroy();
    }
    // Again, because OnDestroy may have started new routines.
    routines_.StopAll(&behaviour);
    const std::size_t slot = behaviour.updateSlot_;
    // A behaviour that never woke has no entry of its own, hence the identity check. The entry is
    // nulled, not erased, so the other slots stay valid even during RunUpdates.
    if (slot < behaviours_.size() && behaviours_[slot] == &behaviour) {
        behaviours_[slot] = nullptr;
    }
}

void World::DestroyNow(const std::vector<Ref<SceneObject>>& objects) {
    // Hooks for all the trees run before anything leaves its list, so they still see the hierarchy
    // whole.
    for (const auto& object : objects) {
        if (object) {
            RetireTree(*object);
        }
    }
    // All of them leave their lists together, one pass per list: taking each out on its own
    // would search and shift its list once per object.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (const auto& object : objects) {
        if (object) {
            object->detaching_ = true;
        }
    }
    for (const auto& object : objects) {
        // Freed along with its ancestor: given a panel and a button inside it, only the list
        // holding the panel is compacted.
        if (!object || DiesWithParent(*object)) {
            continue;
        }
        if (auto* list = object->OwnerList()) {
            lists.push_back(list);
        }
    }
    // Siblings contribute the same list several times; sorting brings the repeats together so that
    // each list gets one pass.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // Keeps the objects alive until the lists are whole again; they are freed on return, so their
    // destructors see no half-compacted list.
    std::vector<std::unique_ptr<SceneObject>> doomed;
    for (auto* list : lists) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto& entry = (*list)[i];
            // Every entry here has the list's owner as parent, and that one stays.
            if (entry->detaching_) {
                entry->parent_ = nullptr;
                doomed.push_back(std::move(entry));
            } else {
                if (kept != i) {
                    (*list)[kept] = std::move(entry);
                }
                ++kept;
            }
        }
        list->resize(kept);
    }
}

bool World::DiesWithParent(const SceneObject& object) {
    for (const SceneObject* p = object.parent_; p; p = p->parent_) {
        if (p->detaching_) {
            return true;
        }
    }
    return false;
}

void World::RetireTree(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    // The hooks may add children or components to the dying tree: those are retired in the
    // next round, so everything that woke hears OnDestroy.
    for (int round = 0; alive && round < kMaxDestroyRounds; ++round) {
        std::vector<Ref<Behaviour>> behaviours;
        alive->ForEachInTree([&](SceneObject& o) {
            // Marks the whole tree, behaviours or not, so Destroy on any part of it from a hook
            // queues nothing.
            o.destroyQueued_ = true;
            for (const auto& c : o.components_) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (b && !b->retired_) {
                    behaviours.emplace_back(b);
                }
            }
        });
        if (behaviours.empty()) {
            break;
        }
        for (auto& b : behaviours) {
            if (b) {
                RetireBehaviour(*b);
            }
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        RetireBehaviour(*b);
    }
    // Fetched before the erase, which frees `component`.
    SceneObject& owner = component.sceneObject();
    std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

}  // namespace engine
