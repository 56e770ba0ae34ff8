#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/resources/Resources.h"

namespace engine_test {

// Names each case of a parameterised test after its `name` member.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

// Shows a case by its name wherever a parameter is printed (test listings, failures).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A bare World made current and stepped through the tick phases in the application's order, with
// the tick clock standing in for the wall clock as in a headless run.
class TickingWorld {
public:
    TickingWorld() : scope_(world_) {}

    engine::World& world() { return world_; }
    std::uint64_t frame() { return world_.clock().frame; }

    void Tick() { engine::TickWorld(world_); }
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            Tick();
        }
    }

private:
    engine::World world_;
    engine::World::Scope scope_;
};

// Runs its action once, from its Update on the given tick: how a test acts inside a tick.
class Cue : public engine::Behaviour {
public:
    std::uint64_t frame = 0;
    std::function<void()> action;

    void Update() override {
        if (!done_ && engine::Time::frameCount() == frame) {
            done_ = true;
            action();
        }
    }

private:
    bool done_ = false;
};

// A new root object whose cue runs `action` on tick `frame`.
inline Cue& CueAt(std::uint64_t frame, std::function<void()> action) {
    Cue& cue = engine::SceneObject::Create("Cue").AddComponent<Cue>();
    cue.frame = frame;
    cue.action = std::move(action);
    return cue;
}

// A fresh assets folder that Resources reads from, removed with everything in it.
class AssetsFolder {
public:
    AssetsFolder() {
        std::filesystem::create_directories(root());
        engine::Resources::Reset(root());
    }
    ~AssetsFolder() { engine::Resources::Reset({}); }
    AssetsFolder(const AssetsFolder&) = delete;
    AssetsFolder& operator=(const AssetsFolder&) = delete;

    std::filesystem::path root() const { return scratch_.path() / "assets"; }
    // Beside the assets folder, for files that must stay out of reach.
    std::filesystem::path outside() const { return scratch_.path(); }

    // Writes the template of resource path `resource` ("Scenes/First").
    void Write(std::string_view resource, std::string_view text) const {
        WriteFile(root() / (std::string(resource) + ".json"), text);
    }
    static void WriteFile(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    engine::ScratchFolder scratch_{"inkguard-engine-"};
};

}  // namespace engine_test
