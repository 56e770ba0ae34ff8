#pragma once

#include <filesystem>

#include "synth/Signal.h"

namespace soundgen {

// Writes 16-bit PCM at k_sample_rate, one channel per entry of audio.channels, little-endian
// whatever the host. Samples are rounded, not dithered, so silence stays exactly zero and the
// same input always gives the same bytes. Throws std::runtime_error when the file can't be
// written.
void writeWav(const std::filesystem::path& path, const Audio& audio);

}  // namespace soundgen
