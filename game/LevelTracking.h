#pragma once

namespace inkguard {

// The analytics events of a level's outcome, sent through the tracking manager as full events
// (to the analytics service, and to the attribution service only where a rule turns them into
// an attribution event). "character" is the name of the protagonist template being played.
namespace LevelTracking {
// "level_up" {"character", "level"}: the level just won.
void Won(int level);
// "post_score" {"character", "level", "score": 0}: the level just lost.
void Lost(int level);
// "select_content" {"content_type": "skiplevel", "item_id": the level skipped, as text}.
void Skipped(int level);
}  // namespace LevelTracking

}  // namespace inkguard
