#pragma once
// The program-image fuzz targets' first inputs: lists of byte edits (tests/support/fuzz_images.h)
// to the image a target builds from the demo disc's writers. Each image's file registers a
// function that writes its seeds; sov_fuzz_seeds (NTSC-U) and sov_fuzz_seeds_jp (NTSC-J) run every
// one registered in their edition's build into <folder>/<image>[_jp]_fuzzer/.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/unit.h"

namespace fuzz_seeds {

using Bytes = std::vector<std::uint8_t>;

/// Writes `edits` as input `name` of the current image's target; false on failure.
bool write(const std::string& name, const Bytes& edits);

/// A word written at byte `offset` of a global of the image's unit.
struct Word {
    const char* global;
    std::uint32_t offset;
    std::uint32_t value;
};

/// Writes input `name`: the byte `mode`, then an edit for each word at its global's place in
/// `unit`'s image; false on failure.
bool write_words(const std::string& name, const SovUnit& unit, std::uint8_t mode, std::initializer_list<Word> words);

/// Registers an image's seed writer under the image's base name ("menu_program" gives the targets
/// menu_program_fuzzer and menu_program_jp_fuzzer).
struct Register {
    Register(const char* image, bool (*write_seeds)(void));
};

/// Writes every registered image's seeds into `folder`, for the edition this program was built
/// for: true when all were written.
bool write_image_seeds(const std::string& folder);

}  // namespace fuzz_seeds
