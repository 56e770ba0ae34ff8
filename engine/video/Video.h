#pragma once

namespace engine {

// Whether VideoPlayers decode and show their videos. Until a run turns decoding on, a player
// only records what it was asked to play (the trace channel "video"), as headless runs and
// tests want: no worker thread, no picture. The windowed run turns it on. Main thread only.
namespace Video {
void UseDecoding(bool decode);
bool Decoding();
}  // namespace Video

}  // namespace engine
