// The NTSC-J program images' fuzz seeds (the disc files' targets run the NTSC-U build only).
#include <cstdio>

#include "fuzz_image_seeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s seeds-folder\n", argv[0]);
        return 2;
    }
    return fuzz_seeds::write_image_seeds(argv[1]) ? 0 : 1;
}
