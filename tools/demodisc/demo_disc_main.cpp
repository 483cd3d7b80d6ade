// Writes the demo disc into the folder named on the command line.
#include <cstdio>

#include "demo_disc.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argc > 0 ? argv[0] : "sov_demo_disc");
        return 2;
    }
    if (!demo_disc::write(argv[1])) {
        std::fprintf(stderr, "%s: the demo disc could not be written in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
