#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/core/Log.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Every index names a vertex and every vertex is a real point: a bad one would reach the
// renderer.
void CheckMesh(const engine::Mesh& mesh) {
    Require(mesh.indices.size() % 3 == 0);
    for (int index : mesh.indices) {
        Require(index >= 0 && static_cast<std::size_t>(index) < mesh.vertices.size());
    }
    for (const auto& v : mesh.vertices) {
        Require(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Unknown names log errors by design; printed, they would drown the fuzzer's output.
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

// Any text ends in skeleton data or in errors, never both and never neither. Data that loads
// must survive wearing all its skins, every animation played, queued and layered on three
// tracks, and being drawn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::BuildSkeletonFromText(text, "Fuzz", "Skeletons/Fuzz.json");
    if (!result.data) {
        Require(!result.errors.empty());
        return 0;
    }
    Require(result.errors.empty());

    engine::Skeleton skeleton(result.data);
    engine::Skin everything("everything");
    for (const auto& [name, skin] : result.data->skins) {
        everything.AddSkin(&skin);
    }
    skeleton.SetSkin(everything);

    engine::AnimationState state(result.data);
    int played = 0;
    for (const auto& [name, animation] : result.data->animations) {
        const int track = played % 3;
        const bool loop = played % 2 == 0;
        Require(state.SetAnimation(track, name, loop) != nullptr);
        Require(state.AddAnimation(track, name, !loop, 0.05f * static_cast<float>(played)));
        for (int step = 0; step < 4; ++step) {
            state.Update(0.07f * static_cast<float>(step + 1));
            state.Apply(skeleton);
        }
        Require(state.CurrentName(track) == name);
        ++played;
    }
    // A phone-sized view: 48 pixels per unit, y down, the origin mid-screen.
    engine::Mesh mesh;
    engine::DrawSkeleton(skeleton, glm::mat3(48, 0, 0, 0, -48, 0, 270, 480, 1), 48.0f, mesh);
    CheckMesh(mesh);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    mesh.Clear();
    engine::DrawSkeleton(skeleton, glm::mat3(48, 0, 0, 0, -48, 0, 270, 480, 1), 48.0f, mesh);
    CheckMesh(mesh);
    return 0;
}
