/*
 * Holds the process-wide decoding switch, which is off at start.
 */
#include "engine/video/Video.h"

namespace engine {

namespace {
bool decoding = false;
}  // namespace

void Video::UseDecoding(bool decode) {
    decoding = decode;
}

bool Video::Decoding() {
    return decoding;
}

}  // namespace engine
