// Writes the demo disc into the folder named on the command line and, when a second folder is
// named, a memory-card folder with a formatted, empty card 1 there.
#include <cstdio>

#include "demo_disc.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DISC-FOLDER [CARD-FOLDER]\n", argc > 0 ? argv[0] : "sov_demo_disc");
        return 2;
    }
    if (!demo_disc::write(argv[1])) {
        std::fprintf(stderr, "%s: the demo disc could not be written in %s\n", argv[0], argv[1]);
        return 1;
    }
    if (argc == 3 && !demo_disc::write_cards(argv[2])) {
        std::fprintf(stderr, "%s: the memory-card folder could not be written in %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
