#pragma once

#include "engine/core/Behaviour.h"

namespace Tamsel {

// The messaging service's place in a scene; it has no operations.
class FirebaseMessaging : public engine::Behaviour {};

}  // namespace Tamsel
