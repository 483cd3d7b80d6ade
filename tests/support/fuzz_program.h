#pragma once
// What the program-image fuzz targets share past their input form (fuzz_images.h): the edited
// image's disc file (stored, not packed: StoredImage) is served and streamed through the game's
// own stream, which decodes the unit (code and data pointers translated) as a streamed overlay is;
// the screen then runs inside the field's guard, so that a refusal stops the field and not the run.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "cd/cd_test_compressor.h"
#include "core/game_loop.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "field/field_host.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"

namespace fuzz {

/// The console address where the field streams its secondary overlays.
constexpr std::uint32_t secondary_overlay_address = 0x80140000;

/// One overlay resource served from memory at its disc path.
class ProgramDisc {
public:
    ProgramDisc(std::int32_t resource, const char* path) : row_{resource, path, 0}, disc_(&row_, 1) {}

    /// Streams the image in disc file `file` into the fixed address `address` as the game does
    /// and, unless the stream refused it, runs `screen` inside the field's guard; all of it on the
    /// game's own coroutine, so that a decode that refuses the image stops the game there and the
    /// next input starts clean. The unit slots are emptied before and after.
    void run(std::vector<std::uint8_t> file, std::uint32_t address, int (*screen)(void)) {
        sov_unit_reset();
        disc_.put(row_.relative_path, std::move(file));
        cdrom_reset();
        s_run = Run{row_.resource_index, address, screen};
        sov_native_game_loop_reset();
        while (sov_native_game_loop_step(body) == 0) {
        }
        sov_native_game_loop_reset();
        sov_unit_reset();
    }

private:
    struct Run {
        std::int32_t resource;
        std::uint32_t address;
        int (*screen)(void);
    };
    static inline Run s_run{};

    static int body(void) {
        const std::int32_t length = cdrom_stream(s_run.resource, sov_native_fixed_address(s_run.address));
        cdrom_wait_queue_empty();
        if (length > 0) {
            int next = 0;
            sov_native_field_run_entry(s_run.screen, &next);
        }
        return 1;
    }

    SovNativeCdResourcePath row_;
    MemoryDisc disc_;
};

}  // namespace fuzz
