#pragma once

namespace soundgen {

// A phase-accumulating oscillator. The frequency is given on every call, so glides, vibrato and
// engine revs need no extra machinery. Saw and square are band-limited (polyBLEP) so that high,
// bright notes do not alias into grit.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase_(phase) {}

    // phaseShift (radians) lets another oscillator modulate this one: FM bells and brass.
    float sine(double hz, double phaseShift = 0.0);
    float triangle(double hz);
    float saw(double hz);
    float square(double hz, double duty = 0.5);

    double phase() const { return phase_; }

private:
    // Returns the phase before stepping it on by one sample.
    double advance(double hz);

    double phase_;
};

// Pitch of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

}  // namespace soundgen
