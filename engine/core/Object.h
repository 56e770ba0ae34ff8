#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; the object clears it when it dies.
struct Handle {
    Object* target = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at: scene objects and components.
// Not copyable: copies are made with Instantiate, which knows how to remap references.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run; never reused.
    std::uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<detail::Handle>& Handle() const { return handle_; }

private:
    std::shared_ptr<detail::Handle> handle_;
    std::uint64_t id_;
};

// A weak reference that reads as null once its target has been destroyed. This is how a
// destroyed object is "no object" everywhere: singleton slots, optional references, caches.
// Main thread only: a Ref may be copied to another thread and copied or destroyed there, but it
// is read (Get, bool, ->, ==) only on the main thread, where its target lives and dies.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->Handle() : nullptr) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        return handle_ && handle_->target ? static_cast<T*>(handle_->target) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Set to a target that has been destroyed since; a Ref set to null is not expired.
    bool expired() const { return handle_ && !handle_->target; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
