#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/resources/Traced.h"

namespace {

enum class FuzzMood { Calm, Eager, Gone };

}  // namespace

template <>
struct engine::EnumNames<FuzzMood> {
    static constexpr std::array<std::string_view, 3> names{"Calm", "Eager", "Gone"};
};

namespace {

volatile std::size_t g_sink = 0;

// Carries a field of every kind a template can set. Its hooks follow every reference, so one
// left dangling by the loader, by Instantiate or by destruction shows up under ASan.
class FuzzProbe final : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    std::uint8_t small = 0;
    float amount = 0.0f;
    double precise = 0.0;
    std::string text;
    FuzzMood mood = FuzzMood::Calm;
    engine::Traced<FuzzMood> tracedMood{"fuzz.mood"};
    glm::vec2 offset{0.0f};
    glm::vec3 point{0.0f};
    glm::vec4 color{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Camera> camera;
    engine::Ref<FuzzProbe> partner;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::vector<int> numbers;
    std::vector<std::string> words;

    void Awake() override { Touch(); }
    void Start() override { Touch(); }
    void Update() override { Touch(); }
    void OnDestroy() override { Touch(); }

private:
    void Touch() const {
        std::size_t seen = text.size() + words.size() + numbers.size();
        if (target) {
            seen += target->name.size() + target->components().size();
        }
        if (camera) {
            seen += static_cast<std::size_t>(camera->orthographicSize != 0.0f);
        }
        if (partner) {
            seen += partner->text.size();
        }
        for (const auto& t : targets) {
            if (t) {
                seen += t->name.size();
            }
        }
        seen += static_cast<std::size_t>(transform().position().x == 0.0f);
        g_sink = g_sink + seen;
    }
};

// Holds a reference every template must set; a tree that loads has it set.
class FuzzHold final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> anchor;

    void Update() override { g_sink = g_sink + (anchor ? anchor->name.size() : 0); }
};

// Templates that inputs may reach through "@" references and place as prefabs: one that
// loads, one that places another with overrides, one that refers to itself and one that
// places itself. A private folder keeps the run hermetic.
class ResourceFolder {
public:
    ResourceFolder() {
        Write("Prefab.json",
              R"({"name": "Prefab", "tag": "Wall", "components": [{"type": "FuzzProbe",
                  "target": "Lens", "camera": "Lens", "partner": ".", "turn": 30}],
                  "children": [{"name": "Lens", "components": [{"type": "Camera"},
                      {"type": "FuzzHold", "anchor": "."}]}]})");
        Write("Pair.json",
              R"({"name": "Pair", "children": [{"prefab": "@Prefab", "mirror": true,
                  "overrides": {"": {"FuzzProbe": {"target": "/", "turn": [0, 180, 0]}}}},
                  {"prefab": "@Prefab", "name": "Second", "position": [1, 0, 0]}]})");
        Write("Loop.json",
              R"({"name": "Loop", "components": [{"type": "FuzzProbe", "target": "@Loop"}]})");
        Write("Ring.json", R"({"name": "Ring", "children": [{"prefab": "@Ring"}]})");
    }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    void Write(const char* name, std::string_view text) const {
        std::ofstream(path() / name, std::ios::binary) << text;
    }

    engine::ScratchFolder folder_{"inkguard-fuzz-"};
};

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A tree in depth-first order, with each object's child count taken at that moment: copying a
// live object below itself adds a child to the original afterwards.
struct Snapshot {
    std::vector<engine::SceneObject*> objects;
    std::vector<std::size_t> childCounts;
};

Snapshot Take(engine::SceneObject& root) {
    Snapshot snapshot;
    root.ForEachInTree([&snapshot](engine::SceneObject& o) {
        snapshot.objects.push_back(&o);
        snapshot.childCounts.push_back(o.children().size());
    });
    return snapshot;
}

// Where a copied reference must point: the copy of its target when the target was copied
// along, the target itself otherwise.
class Correspondence {
public:
    Correspondence(Snapshot originals, Snapshot copies)
        : originals_(std::move(originals.objects)),
          originalChildCounts_(std::move(originals.childCounts)),
          copies_(std::move(copies.objects)),
          copyChildCounts_(std::move(copies.childCounts)) {}

    engine::SceneObject* Expected(engine::SceneObject* original) const {
        auto it = std::find(originals_.begin(), originals_.end(), original);
        return it == originals_.end() ? original : copies_[Index(it)];
    }

    template <class C>
    C* Expected(C* original) const {
        if (!original) {
            return nullptr;
        }
        engine::SceneObject* owner = &original->sceneObject();
        engine::SceneObject* copiedOwner = Expected(owner);
        if (copiedOwner == owner) {
            return original;
        }
        const auto& from = owner->components();
        auto it = std::find_if(from.begin(), from.end(),
                               [original](const auto& c) { return c.get() == original; });
        Require(it != from.end());
        const auto& to = copiedOwner->components();
        Require(to.size() == from.size());
        return dynamic_cast<C*>(to[static_cast<std::size_t>(it - from.begin())].get());
    }

    // Same shape, same data, and every reference remapped as Instantiate promises.
    void Check() const {
        Require(originals_.size() == copies_.size());
        for (std::size_t i = 0; i < originals_.size(); ++i) {
            const engine::SceneObject& o = *originals_[i];
            const engine::SceneObject& c = *copies_[i];
            Require(o.name == c.name && o.tag == c.tag && o.activeSelf() == c.activeSelf());
            Require(originalChildCounts_[i] == copyChildCounts_[i]);
            Require(o.components().size() == c.components().size());
            for (std::size_t k = 0; k < o.components().size(); ++k) {
                const engine::Component& oc = *o.components()[k];
                const engine::Component& cc = *c.components()[k];
                Require(typeid(oc) == typeid(cc) && oc.enabled() == cc.enabled());
                if (const auto* op = dynamic_cast<const FuzzProbe*>(&oc)) {
                    CheckProbe(*op, dynamic_cast<const FuzzProbe&>(cc));
                }
            }
        }
    }

private:
    std::size_t Index(std::vector<engine::SceneObject*>::const_iterator it) const {
        return static_cast<std::size_t>(it - originals_.begin());
    }

    void CheckProbe(const FuzzProbe& o, const FuzzProbe& c) const {
        Require(o.text == c.text && o.count == c.count && o.numbers == c.numbers);
        Require(o.mood == c.mood && o.tracedMood.get() == c.tracedMood.get());
        Require(o.turn == c.turn);
        Require(c.target.Get() == Expected(o.target.Get()));
        Require(c.camera.Get() == Expected(o.camera.Get()));
        Require(c.partner.Get() == Expected(o.partner.Get()));
        Require(o.targets.size() == c.targets.size());
        for (std::size_t i = 0; i < o.targets.size(); ++i) {
            Require(c.targets[i].Get() == Expected(o.targets[i].Get()));
        }
    }

    std::vector<engine::SceneObject*> originals_;
    std::vector<std::size_t> originalChildCounts_;
    std::vector<engine::SceneObject*> copies_;
    std::vector<std::size_t> copyChildCounts_;
};

void Tick(engine::World& world) {
    engine::TickWorld(world);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Get()
        .Describe<FuzzProbe>("FuzzProbe")
        .Base<engine::Behaviour>()
        .Field("flag", &FuzzProbe::flag)
        .Field("count", &FuzzProbe::count)
        .Field("small", &FuzzProbe::small)
        .Field("amount", &FuzzProbe::amount)
        .Field("precise", &FuzzProbe::precise)
        .Field("text", &FuzzProbe::text)
        .Field("mood", &FuzzProbe::mood)
        .Field("tracedMood", &FuzzProbe::tracedMood)
        .Field("offset", &FuzzProbe::offset)
        .Field("point", &FuzzProbe::point)
        .Field("color", &FuzzProbe::color)
        .Field("turn", &FuzzProbe::turn)
        .Field("target", &FuzzProbe::target)
        .Field("camera", &FuzzProbe::camera)
        .Field("partner", &FuzzProbe::partner)
        .Field("targets", &FuzzProbe::targets)
        .Field("numbers", &FuzzProbe::numbers)
        .Field("words", &FuzzProbe::words);
    engine::ComponentRegistry::Get()
        .Describe<FuzzHold>("FuzzHold")
        .Base<engine::Behaviour>()
        .Field("anchor", &FuzzHold::anchor)
        .Required();
    engine::ComponentRegistry::Get().RegisterTags({"Wall", "Level"});
    static const ResourceFolder resources;
    engine::Resources::Reset(resources.path());
    // Missing "@" templates and scene loads without an application log errors; printed, they
    // would drown the fuzzer's output.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

// Any text ends in a tree or in errors, never both and never neither; a tree has every required
// reference set. A tree must instantiate
// into a World as an exact copy with its references remapped, survive a tick, copy again from
// the live copy, and leave nothing behind once destroyed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TemplateLoadResult result = engine::BuildTemplateFromText(text, "Fuzz.json");
    if (!result.root) {
        Require(!result.errors.empty());
        return 0;
    }
    Require(result.errors.empty());
    result.root->ForEachInTree([](engine::SceneObject& o) {
        for (const FuzzHold* hold : o.GetComponents<FuzzHold>()) {
            Require(static_cast<bool>(hold->anchor));
        }
    });

    engine::World world;
    engine::World::Scope scope(world);
    Snapshot originals = Take(*result.root);
    engine::SceneObject& copy = engine::Instantiate(*result.root);
    Correspondence(std::move(originals), Take(copy)).Check();
    Tick(world);

    Snapshot live = Take(copy);
    engine::SceneObject& nested = engine::Instantiate(copy, &copy);
    Require(nested.parent() == &copy);
    Correspondence(std::move(live), Take(nested)).Check();
    Tick(world);

    engine::Destroy(copy);
    world.FlushDestroyed();
    Require(world.activeScene().roots().empty() && world.BehaviourCount() == 0);
    return 0;
}
