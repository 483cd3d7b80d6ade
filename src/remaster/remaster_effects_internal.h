#pragma once
// The remastered sound effects' records and module state, shared by their files and tests.
#include <SDL3/SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "remaster/remaster_adpcm.h"
#include "remaster/remaster_psb.h"

namespace sov_effects {

constexpr int kChannels = 12;      // the driver's effect channels, bits 12 to 23
constexpr int kFirstBit = 12;
constexpr int kNumbers = 1024;     // effects by number 1 to 1,023; ids from 1,024 on are block addresses
constexpr int kSlots = 16;         // recordings mixed at once
constexpr int kPending = 8;        // data-block recordings handed to the audio thread
constexpr int kArchives = 64;
constexpr int kArchiveEffects = 64;
constexpr int kTableFiles = 16;
constexpr int kSlotSamples = 8192;  // 4,096 frames of stereo: the largest block the reader accepts
constexpr int kFadeFrames = 441;    // 10 milliseconds

/// One recording, pointing into an edition file kept for the rest of the run.
struct Effect {
    const std::uint8_t* data;  ///< the data chunk; nullptr: no recording
    std::size_t size;
    int format;  ///< 1 PCM (16-bit), 2 Microsoft ADPCM
    int rate;
    int loops;
    SovAdpcmFormat adpcm;  ///< channels for both formats; align, block frames and coefficients for ADPCM
};

/// One edition sound archive, named after the disc effect files it records.
struct Archive {
    char name[24];
    std::atomic<int> ready;  ///< 0 not loaded yet, 1 loaded, -1 failed
    int group;               ///< land effects: the key's ten-thousands; else 0
    std::uint8_t* data;
    int count;
    int keys[kArchiveEffects];
    Effect effects[kArchiveEffects];
};

/// One effect file the game read from the disc.
struct TableFile {
    char name[16];
    int sets;       ///< a monster file: several tables
    int spell_key;  ///< a land-effect file's key, else 0
    std::uint8_t* bytes;
    std::size_t size;
    Archive* archive;
};

/// One row of the recordings of the game's effect files.
struct TableEffect {
    const char* file;
    int table;
    int entry;
    int recording;
};

/// One mixing slot.
struct Playing {
    const Effect* effect;  ///< nullptr: free
    std::uint32_t channels;
    std::uint32_t stops;
    int fading;
    int fade;
    std::int64_t position;  ///< 16.16 sample frames
    std::int64_t step;
    int block;       ///< ADPCM block held in frames(), -1 none
    int next_block;  ///< ADPCM block held in next(), -1 none
    int current;     ///< which buffer is `frames`
    std::int16_t buffers[2][kSlotSamples];
    int volume;
    int pan;

    std::int16_t* frames() { return buffers[current]; }
    std::int16_t* next() { return buffers[current ^ 1]; }
};

struct ChannelSeen {
    int live;
    std::uint32_t id;
    int age;
};

/// The module's state, one record.
struct State {
    SDL_Mutex* lock;
    SDL_Semaphore* wake;
    std::atomic<int> set;
    int forced;  ///< -1 follow the switch, 0 off, 1 on
    int log;
    std::atomic<unsigned> stops;
    std::atomic<int> loaded;
    /// Block addresses whose low 32 bits could pass for effect numbers: matching stays off.
    std::atomic<int> blocks_off;
    int was_enabled;
    Effect effects[2][kNumbers];
    std::uint8_t* files[2];
    Archive archives[kArchives];
    int archive_count;
    TableFile table_files[kTableFiles];
    int table_next;
    std::atomic<const Effect*> pending_effect[kPending];
    std::atomic<std::uint32_t> pending_id[kPending];
    std::atomic<unsigned> pending_next;
    Playing playing[kSlots];
    ChannelSeen seen[kChannels];
};

State& state();

/// The 632 rows, in table order.
extern const TableEffect kTableEffects[];
extern const int kTableEffectCount;

/// Reads one recording object (its "channelList/0/archData"); 0, or -1 with `effect` untouched.
int read_effect(const SovPsb* psb, std::size_t entry, Effect* effect);
/// Reads the two bank files and publishes them (`loaded`).
void load_banks();
/// Loads the first archive a noted file waits for; false when none waits.
bool load_next_archive();
/// The loader thread's body.
int load(void* unused);
/// 1 when the edition's effects are to be heard.
int enabled();
/// The effect source: mixes the recordings into `frame` and marks the voices they replace.
int effect_frame(std::int32_t frame[2], std::uint32_t* left_out);
/// Land-effect key of a ".STV" base name (without the extension) and its archive name; 0 when none.
int land_effect_key(const char* base, char* archive, std::size_t archive_size);
/// 1 when some address in [base, base + size) has low 32 bits below 1,024.
int addresses_pass_for_numbers(std::uintptr_t base, std::size_t size);
/// Frees everything and returns the module to its state before start (tests; no thread running).
void reset();

}  // namespace sov_effects
