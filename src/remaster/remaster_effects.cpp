// The edition's sound effects: module state, start-up and the game's stop calls.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ps1_memory.h"
#include "remaster/remaster.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_internal.h"
#include "ruze/spu.h"

namespace sov_effects {

namespace {

// Zero-initialised, so `forced` is 0 and enabled() answers 0 until start or reset() gives it
// another value.
State s_state{};

// Unset, empty and exactly "0" count as off; any other text, even "00", counts as on.
bool env_on(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

State& state() { return s_state; }

// A forced 0 or 1 wins. Any other value falls through to the edition's own switch, which is asked
// again on each call, so a change during play takes effect.
int enabled() {
    const int forced = s_state.forced;
    return forced == 0 || forced == 1 ? forced : sov_native_remaster_effects();
}

void reset() {
    State& s = s_state;
    // The source is detached before the recordings it plays are freed.
    sov_native_spu_set_effect_source(nullptr);
    if (s.lock) SDL_DestroyMutex(s.lock);
    if (s.wake) SDL_DestroySemaphore(s.wake);
    s.lock = nullptr;
    s.wake = nullptr;
    s.set.store(0);
    s.forced = -1;
    s.log = 0;
    s.stops.store(0);
    s.loaded.store(0);
    s.blocks_off.store(0);
    s.was_enabled = 0;
    std::memset(s.effects, 0, sizeof s.effects);
    for (std::uint8_t*& file : s.files) {
        std::free(file);
        file = nullptr;
    }
    for (Archive& a : s.archives) {
        std::free(a.data);
        std::memset(a.name, 0, sizeof a.name);
        a.ready.store(0);
        a.group = 0;
        a.data = nullptr;
        a.count = 0;
    }
    s.archive_count = 0;
    for (TableFile& t : s.table_files) {
        std::free(t.bytes);
        t = TableFile{};
    }
    s.table_next = 0;
    for (int i = 0; i < kPending; ++i) {
        s.pending_effect[i].store(nullptr);
        s.pending_id[i].store(0);
    }
    s.pending_next.store(0);
    for (Playing& p : s.playing) p.effect = nullptr;
    std::memset(s.seen, 0, sizeof s.seen);
}

}  // namespace sov_effects

using namespace sov_effects;

void sov_remaster_effects_start(void) {
    State& s = state();
    // The mutex doubles as the started flag, so a second call returns before creating another
    // thread.
    if (s.lock) return;
    s.lock = SDL_CreateMutex();
    s.wake = SDL_CreateSemaphore(0);
    if (!s.lock || !s.wake) return;
    const char* forced = std::getenv("SOV_REMASTER_EFFECTS");
    // Only the first character counts: "1" forces on, other text forces off, and unset or empty
    // follows the switch.
    s.forced = forced && *forced ? (forced[0] == '1' ? 1 : 0) : -1;
    s.log = env_on("SOV_REMASTER_EFFECT_LOG");
    // A data block is known from an effect number by its address: emulated RAM must hold none
    // whose low 32 bits are below 1,024.
    if (addresses_pass_for_numbers(reinterpret_cast<std::uintptr_t>(sov_native_ram), std::size_t(sov_ps1_ram_bytes) * 4)) {
        s.blocks_off.store(1);
        std::fprintf(stderr, "[sov-native] The Remaster's effects from data can't be told apart here; the PS1's play.\n");
    }
    if (!sov_native_remaster_found()) return;
    if (SDL_Thread* thread = SDL_CreateThread(load, "sov-remaster-effects", nullptr)) SDL_DetachThread(thread);
    // The source may be called before the banks are read; effect_frame() returns 0 until `loaded`
    // is set.
    sov_native_spu_set_effect_source(effect_frame);
}

// A running count rather than a flag: the mixer compares it with the count each slot remembers, so
// nobody has to clear it and several slots can notice the same stop.
void sov_remaster_effects_stopped(void) { state().stops.fetch_add(1); }
