#pragma once
// Stand-ins for the driver parts the effect, bank and stream tests do not test: the format
// helpers, the command dispatcher, the locks, the shadow batch and the register writers. They are
// linked before the game libraries and win over the real definitions.
#include <cstdint>
#include <vector>

#include "main/audio/zemo_formats.h"

namespace zemo_c_test {

struct Seen {
    int lock_depth = 0;          ///< data lock depth now
    int locks_taken = 0;         ///< data locks taken from depth 0
    int last_command = -1;
    std::uint32_t silenced = 0;  ///< voices silenced for a pause
};
extern Seen g_seen;

/// `size` bytes of the emulated sound RAM from `address`.
std::vector<std::uint8_t> sound_ram(std::uint32_t address, std::uint32_t size);
/// Two articulation records with bank-relative addresses.
extern const std::vector<ZemoArticulation> k_two_records;

/// Fresh driver state, register image, emulated SPU and sound library, and no fakes' history.
void reset(void);

}  // namespace zemo_c_test
