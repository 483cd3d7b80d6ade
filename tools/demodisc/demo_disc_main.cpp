// Writes the demo disc into the folder named on the command line and, when a second folder is
// named, a memory-card folder with a formatted, empty card 1 there, and when a third is, the demo's
// mods folder; `--movie RGB PCM` names ffmpeg's raw clip of the opening movie.
#include <cstdio>
#include <cstring>
#include <filesystem>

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
    if (argc < at + 1 || argc > at + 3) {
        std::fprintf(stderr, "usage: %s [--movie RGB-FILE PCM-FILE] DISC-FOLDER [CARD-FOLDER [MODS-FOLDER]]\n", program);
        return 2;
    }
    const bool written = demo_disc::write(argv[at], options) && demo_disc::write_game(argv[at]);
    if (!written) {
        std::fprintf(stderr, "%s: the demo disc could not be written in %s\n", program, argv[at]);
        return 1;
    }
    if (argc >= at + 2) {
        const bool cards = demo_disc::write_cards(argv[at + 1]);
        if (!cards) {
            std::fprintf(stderr, "%s: the memory-card folder could not be written in %s\n", program, argv[at + 1]);
            return 1;
        }
    }
    if (argc == at + 3 && !demo_disc::write_mods(argv[at + 2])) {
        std::fprintf(stderr, "%s: the mods folder could not be written in %s\n", program, argv[at + 2]);
        return 1;
    }
    return 0;
}
