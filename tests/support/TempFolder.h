#pragma once

#include "engine/platform/ScratchFolder.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
using TempFolder = engine::ScratchFolder;

}  // namespace testing_support
