// Writes a folder as a single-track CD image and its cue sheet:
//   sov_disc_image [--volume NAME] [--add NAME=FILE]... FOLDER IMAGE.bin SHEET.cue
#include <cstdio>
#include <cstring>
#include <string>

#include "disc_image_writer.h"

// Reads option pairs up to the first word that isn't one, needs exactly three words after them and
// leaves the work to disc_image::write(). Exits with 2 for bad usage and 1 for a failed write.
int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "sov_disc_image";
    disc_image::Options options;
    int at = 1;
    for (; at + 1 < argc; at += 2) {
        const std::string value = argv[at + 1];
        if (std::strcmp(argv[at], "--volume") == 0) {
            options.volume_id = value;
        } else if (std::strcmp(argv[at], "--add") == 0 && value.find('=') != std::string::npos) {
            // Split at the first '=', so a path may hold more of them: A.TXT=b=c adds the file b=c
            // as A.TXT.
            options.extra_files.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
        } else {
            break;
        }
    }
    if (argc - at != 3) {
        std::fprintf(stderr, "usage: %s [--volume NAME] [--add NAME=FILE]... FOLDER IMAGE.bin SHEET.cue\n", program);
        return 2;
    }
    std::string error;
    if (!disc_image::write(argv[at], options, argv[at + 1], argv[at + 2], error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    return 0;
}
