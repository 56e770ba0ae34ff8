/*
 * Start only requests the load; the scenes change at the tick's end.
 */
#include "engine/app/SceneLoader.h"

#include "engine/app/SceneManager.h"

namespace engine {

void SceneLoader::Start() {
    SceneManager::LoadScene(buildIndex);
}

}  // namespace engine
