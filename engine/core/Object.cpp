/*
 * Gives each object a rising id and a shared handle that its destructor nulls.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(g_nextInstanceId++) {
    handle_->target = this;
}

Object::~Object() {
    handle_->target = nullptr;
}

}  // namespace engine
