#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The z of a position
// orders drawing; physics uses x and y. A 180° turn about y mirrors the object in x.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    SceneObject& sceneObject() const { return owner_; }

    // Local-to-world matrix, composed through the parents.
    glm::mat4 LocalToWorld() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    // Euler angles in degrees (x, y, z), as templates write them.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Copies the local pose (not the owner) from another transform.
    void CopyLocal(const Transform& other);

private:
    glm::mat4 LocalMatrix() const;
    SceneObject& owner_;
};

}  // namespace engine
