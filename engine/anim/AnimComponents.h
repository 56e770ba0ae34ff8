#pragma once

namespace engine {

// Describes SkeletalAnimator and StateAnimator (fields and methods by name) in the registry.
// Needs the render components described first (SkeletalAnimator is a Renderer).
void RegisterAnimComponents();

}  // namespace engine
