#pragma once

#include <string>
#include <vector>

namespace engine {

// Scenes by build index: index i is the scene template at the application's i-th scene path.
namespace SceneManager {
// Loads at the end of this tick (after destruction): the active scene's objects are destroyed,
// those kept across loads stay, and the new scene's roots all wake. A bad index logs an error.
void LoadScene(int buildIndex);
int ActiveBuildIndex();
}  // namespace SceneManager

}  // namespace engine
