#pragma once
// The whole sound driver for the fuzz targets of the sound files: started once from the fixture
// resident image on the virtual audio clock (nothing ticks unless asked: zemo_test::tick runs
// ticks), the disc's sound files served from memory.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_support.h"

namespace zemo_fuzz {

/// Starts the driver (once per process) and installs the memory disc with the resource rows of the
/// sound files: songs (147 + n), field songs (23 + n), effect sets (81 + n), weapon effect tables
/// (131 + n), each named by its number.
fuzz::MemoryDisc& start(void);
/// Stops every song and effect and runs a few ticks so that the next input starts from silence.
void settle(void);

}  // namespace zemo_fuzz
