// Writes the demo disc into the folder named on the command line; `--movie RGB PCM` names
// ffmpeg's raw clip of the opening movie.
#include <cstdio>
#include <cstring>

#include "demo_disc.h"

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "sov_demo_disc";
    demo_disc::Options options;
    int at = 1;
    if (argc > 3 && std::strcmp(argv[1], "--movie") == 0) {
        options.movie_rgb = argv[2];
        options.movie_pcm = argv[3];
        at = 4;
    }
    if (argc != at + 1) {
        std::fprintf(stderr, "usage: %s [--movie RGB-FILE PCM-FILE] OUTPUT-FOLDER\n", program);
        return 2;
    }
    if (!demo_disc::write(argv[at], options)) {
        std::fprintf(stderr, "%s: the demo disc could not be written in %s\n", program, argv[at]);
        return 1;
    }
    return 0;
}
