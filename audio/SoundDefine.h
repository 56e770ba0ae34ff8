/*
 * Holds the keys by which sounds are looked up. The sound manager compares them with the names of
 * its loaded clips character by character, so case counts: "Bomb" and "bomb" are different sounds.
 */
#pragma once

namespace inkguard {

// Every sound name the game plays, as the callers write them.
namespace SoundDefine {
inline constexpr const char* k_BackgroundName = "menu";
inline constexpr const char* k_ButtonClickSFXName = "common_button";
inline constexpr const char* k_FailName = "pen_fail";
inline constexpr const char* k_VictoryName = "level_complete";
inline constexpr const char* k_PenDraw = "pen";
inline constexpr const char* k_Coin_collect = "Coins_Notification_01";
inline constexpr const char* k_UpdateDeco = "Deco";
inline constexpr const char* k_AdsWin = "dialog_win_2";
inline constexpr const char* k_ShowHint = "hint";
inline constexpr const char* k_NextLevelClick = "new_level";
inline constexpr const char* k_UpdateSkin = "Skin";
inline constexpr const char* k_dialogWin = "dialog_win_1";
inline constexpr const char* k_Bomb = "Bomb";
inline constexpr const char* k_Cannon = "Cannon";
inline constexpr const char* k_Car = "car";
// Must equal the loaded clip's name exactly as spelled. Changing the string here alone leaves the
// helicopter source without a clip, and PlaySFXHeli then warns instead of playing.
inline constexpr const char* k_Helicoper = "helicoper";
inline constexpr const char* k_Killer1 = "killer1";
inline constexpr const char* k_Killer2 = "killer2";
inline constexpr const char* k_Mafia = "mafia";
inline constexpr const char* k_Rain = "rain";
inline constexpr const char* k_Rock = "rock";
inline constexpr const char* k_SoiVo = "SoiVo";
}  // namespace SoundDefine

}  // namespace inkguard
