/*
 * Holds the table that drives the generator: each row joins a file name and folder with the way
 * the sound is played, its loudness and the recipe function that renders it. The generator walks
 * the rows in order, so a new sound needs a row here and a recipe to point to.
 */
#include "clips/Clip.h"
#include "clips/Recipes.h"

namespace soundgen {

const std::vector<Clip>& catalogue() {
    using enum Folder;
    using enum Playback;
    // Built on the first call and kept until exit, so the returned reference stays valid. Rows
    // sharing folder and name would overwrite each other's file.
    static const std::vector<Clip> clips = {
        {"menu", Music, Loop, -18.0, menuTune},
        {"common_button", Sfx, Once, -16.0, buttonClick},
        {"pen", Sfx, Loop, -22.0, penScratch},
        {"pen_fail", Sfx, Once, -15.0, penFail},
        {"level_complete", Sfx, Once, -14.0, levelComplete},
        {"dialog_win_1", Sfx, Once, -14.0, dialogWinFanfare},
        {"dialog_win_2", Sfx, Once, -14.0, dialogWinVariant},
        {"new_level", Sfx, Once, -16.0, newLevelWhoosh},
        {"Coins_Notification_01", Sfx, Once, -17.0, coinChime},
        {"hint", Sfx, Once, -17.0, hintSparkle},
        {"Skin", Sfx, Once, -16.0, skinShimmer},
        {"Deco", Sfx, Once, -17.0, decoDing},
        {"Bomb", Sfx, Once, -10.0, bombExplosion},
        {"Cannon", Sfx, Once, -10.0, cannonShot},
        {"car", Sfx, Once, -15.0, carDrive},
        {"helicoper", Sfx, Once, -17.0, helicopterRotor},
        {"killer1", Sfx, Once, -14.0, knifeSwish},
        {"killer2", Sfx, Once, -14.0, knifeDoubleSwish},
        {"mafia", Sfx, Once, -11.0, gunShot},
        {"rain", Sfx, Once, -20.0, rainFall},
        {"rock", Sfx, Once, -12.0, rockRumble},
        {"SoiVo", Sfx, Once, -15.0, wolfHowl},
    };
    return clips;
}

const char* folderPath(Folder folder) {
    return folder == Folder::Music ? "Sounds/Musics" : "Sounds/SFX";
}

}  // namespace soundgen
