// videogen FILE [WIDTHxHEIGHT] [FRAMES]: writes a short mp4 of colour bars with a sliding block,
// for trying the promotion player by hand.
#include <cstdio>
#include <string>

#include "tools/videogen/TestVideo.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: videogen FILE [WIDTHxHEIGHT] [FRAMES]\n");
        return 2;
    }
    videogen::VideoSpec spec{{320, 180}, 120, 30, videogen::SlidingBlock()};
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &spec.size.x, &spec.size.y) != 2) {
        std::fprintf(stderr, "videogen: the size is WIDTHxHEIGHT\n");
        return 2;
    }
    if (argc > 3) {
        spec.frames = std::atoi(argv[3]);
    }
    const std::string error = videogen::WriteVideo(argv[1], spec);
    if (!error.empty()) {
        std::fprintf(stderr, "videogen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
