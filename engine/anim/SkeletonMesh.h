#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Skeleton;

// Appends what every slot of `skeleton` shows, in slot order, to `mesh`, tinted by the slot
// colours and using the world transforms of its last UpdateWorldTransform. `toScreen` maps
// skeleton space to screen pixels; outlines are `pixelsPerUnit` pixels per world unit wide
// however the skeleton is scaled. Attachments scaled to nothing or fully transparent are
// skipped. Main thread only (it reuses scratch storage).
void DrawSkeleton(const Skeleton& skeleton, const glm::mat3& toScreen, float pixelsPerUnit,
                  Mesh& mesh);

}  // namespace engine
