#pragma once
// A log of the sound driver calls the field makes, and a small disc of sound resources read
// through the disc queue's calls.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sound_log {

struct State {
    std::vector<std::string> calls;                    ///< "name arg arg ..." in order
    std::map<int, std::vector<std::uint8_t>> disc;     ///< resource → bytes
    std::vector<int> reads;                            ///< resources read, in order
    std::uint32_t busy_voices = 0;                     ///< tags whose effect still plays
    int transfer_state = 0;                            ///< what the bank transfer state answers
    int song_handle = 5;                               ///< what song starts answer
    std::vector<std::vector<std::uint8_t>> chunks;     ///< bank chunks streamed
    const void* last_effect_data = nullptr;
};

State& state(void);
/// Clears the log and the disc.
void reset(void);
/// The log entries starting with `prefix`.
std::vector<std::string> entries(const std::string& prefix);

}  // namespace sound_log
