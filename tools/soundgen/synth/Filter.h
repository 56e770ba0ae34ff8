#pragma once

namespace soundgen {

// First-order low- and high-pass: gentle 6 dB/octave slopes for taming or thinning a sound.
class OnePole {
public:
    float lowPass(float x, double hz);
    float highPass(float x, double hz);

private:
    double coefficientFor(double hz);

    float state_ = 0.0f;
    double hz_ = -1.0;
    double coefficient_ = 0.0;
};

// A state-variable filter (topology-preserving form), which stays stable while its cutoff is
// swept every sample: the workhorse for whooshes, formants and wah.
class Svf {
public:
    struct Outputs {
        float low;
        float band;
        float high;
    };

    Outputs process(float x, double hz, double q);

    float lowPass(float x, double hz, double q = 0.707) { return process(x, hz, q).low; }
    float highPass(float x, double hz, double q = 0.707) { return process(x, hz, q).high; }
    // Band-pass with unity gain at the centre, whatever the q.
    float bandPass(float x, double hz, double q);

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
    // Coefficients for the last cutoff and q, kept because most calls repeat them.
    double hz_ = -1.0;
    double q_ = -1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double k_ = 0.0;
};

}  // namespace soundgen
