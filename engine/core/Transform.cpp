/*
 * Converts between an object's local pose and world space by recursing through its parents.
 * Nothing is cached, so a world query costs one step per ancestor and reflects the local fields as
 * they are now. The world setters store whatever local value gives the requested result under the
 * present parent.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    // Points are scaled first, then rotated, then moved: unrotated, with scale 2 and position x =
    // 5, local x = 1 lands at 7.
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    const SceneObject* parent = owner_.parent();
    localPosition = parent ? parent->transform().InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const SceneObject* parent = owner_.parent();
    // World is parent * local, so the parent's inverse goes on the left; quaternion products do
    // not commute.
    localRotation = parent ? glm::inverse(parent->transform().rotation()) * world : world;
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::CopyLocal(const Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
}

}  // namespace engine
