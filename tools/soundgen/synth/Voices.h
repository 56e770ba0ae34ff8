#pragma once

#include <initializer_list>

#include "synth/Noise.h"
#include "synth/Signal.h"

namespace soundgen {

// One mode of a struck object: a sine at ratio * pitch, with its own level and decay time.
struct Partial {
    double ratio;
    double level;
    double tau;
};

// A struck bar, bell or pot: a sum of exponentially decaying modes. Modes at or above the
// Nyquist limit are left out.
Mono modal(double hz, double seconds, std::initializer_list<Partial> partials,
           double attack = 0.002);

// Soft wooden bar: a strong fundamental plus the partials two octaves and three octaves and a
// third above it, which die quickly; a harder hit (velocity towards 1) brings them out more.
Mono marimba(double hz, double seconds, double velocity);

// Small bright metal bell, for chimes and dings.
Mono bell(double hz, double seconds, double tau);

// Plucked string (Karplus-Strong). brightness in (0, 1]: how much of the pick's noise survives.
Mono pluck(double hz, double seconds, double brightness, Rng& rng);

// A sine whose pitch falls from fromHz towards toHz: kick drums, booms, the thud of a rotor.
Mono thump(double fromHz, double toHz, double sweepTau, double decayTau, double seconds);

// Noise burst through a band-pass, decaying with tau: snaps, knocks, mallet ticks.
Mono tick(double hz, double q, double tau, double seconds, Rng& rng);

}  // namespace soundgen
