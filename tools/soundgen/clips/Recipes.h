#pragma once

#include "synth/Signal.h"

namespace soundgen {

// Music.
Audio menuTune();

// Interface.
Audio buttonClick();
Audio penScratch();
Audio coinChime();
Audio decoDing();
Audio hintSparkle();
Audio skinShimmer();
Audio newLevelWhoosh();

// Jingles.
Audio penFail();
Audio levelComplete();
Audio dialogWinFanfare();
Audio dialogWinVariant();

// Hazards that hit.
Audio bombExplosion();
Audio cannonShot();
Audio gunShot();
Audio rockRumble();

// Hazards that move or live.
Audio carDrive();
Audio helicopterRotor();
Audio rainFall();
Audio knifeSwish();
Audio knifeDoubleSwish();
Audio wolfHowl();

}  // namespace soundgen
