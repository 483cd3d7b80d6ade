// The edition's effect recordings: reading one recording object, and the loader thread that reads
// the two banks once and each archive once the game has read its first effect file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "remaster/remaster.h"
#include "remaster/remaster_bytes.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_load.h"

namespace sov_effects {

namespace {

constexpr std::size_t kPathBytes = 4096;

// An opened edition file: the bytes (malloc'd) and the container over them.
struct Opened {
    // Freed here only when opening fails. After success the caller keeps it for as long as Effect
    // records point into it, although the container over it is closed.
    std::uint8_t* data = nullptr;
    SovPsb psb{};
    std::size_t voice = 0;
};

// Loads, opens and finds "voice"; on failure nothing is kept.
bool open_voices(const char* path, Opened* opened) {
    std::size_t size = 0;
    auto* data = static_cast<std::uint8_t*>(sov_remaster_load(path, &size));
    if (!data) return false;
    if (sov_psb_open(&opened->psb, data, size) != 0) {
        std::free(data);
        return false;
    }
    if (sov_psb_member(&opened->psb, opened->psb.root, "voice", &opened->voice) != 0) {
        sov_psb_close(&opened->psb);
        std::free(data);
        return false;
    }
    opened->data = data;
    return true;
}

int read_member(const Opened& opened, int key, Effect* effect) {
    char name[16];
    // Member names are keys padded to six digits: effect 5 of bank 1 is key 10005 and is looked up
    // as "010005".
    std::snprintf(name, sizeof name, "%06d", key);
    std::size_t entry = 0;
    if (sov_psb_member(&opened.psb, opened.voice, name, &entry) != 0) return -1;
    return read_effect(&opened.psb, entry, effect);
}

void load_bank(State& s, int bank) {
    char path[kPathBytes];
    std::snprintf(path, sizeof path, "%s/sound/save%02d.psb", sov_native_remaster_root(), bank);
    Opened opened;
    // On failure the bank's records keep their null data, so bank_effect() finds nothing in it and
    // the game's own voices are heard.
    if (!open_voices(path, &opened)) {
        std::fprintf(stderr, "[sov-native] The Remaster's sound/save%02d.psb couldn't be read.\n", bank);
        return;
    }
    int count = 0;
    // The effect number is the index, so a missing recording leaves a zeroed gap rather than
    // shifting the later ones.
    for (int number = 1; number < kNumbers; ++number)
        if (read_member(opened, bank * 10000 + number, &s.effects[bank][number]) == 0) ++count;
    sov_psb_close(&opened.psb);
    s.files[bank] = opened.data;
    std::fprintf(stderr, "[sov-native] The Remaster's sound/save%02d.psb, %d effects.\n", bank, count);
}

bool has_key(const Archive& archive, int key) {
    for (int i = 0; i < archive.count; ++i)
        if (archive.keys[i] == key) return true;
    return false;
}

void add_recording(const Opened& opened, Archive& archive, int key) {
    // Table rows may name the same recording more than once; it is stored only the first time.
    // Recordings beyond the 64th are dropped.
    if (archive.count >= kArchiveEffects || has_key(archive, key)) return;
    if (read_member(opened, key, &archive.effects[archive.count]) != 0) return;
    // The count moves only after a successful read, so the next attempt reuses the place of a
    // failed one.
    archive.keys[archive.count++] = key;
}

// Under the lock: the first remembered file's archive still waiting, with its name and the file's.
Archive* next_archive(State& s, char* name, char* file) {
    SDL_LockMutex(s.lock);
    Archive* found = nullptr;
    for (const TableFile& t : s.table_files) {
        if (t.archive && t.archive->ready.load() == 0) {
            found = t.archive;
            // Both names are copied under the lock because the slot may be given to another file
            // as soon as it is released. The archive pointer can be used afterwards, since
            // archives don't move.
            std::memcpy(name, t.archive->name, sizeof t.archive->name);
            std::memcpy(file, t.name, sizeof t.name);
            break;
        }
    }
    SDL_UnlockMutex(s.lock);
    return found;
}

}  // namespace

int read_effect(const SovPsb* psb, std::size_t entry, Effect* effect) {
    std::size_t arch = 0, fmt_value = 0, data_value = 0;
    if (sov_psb_path(psb, entry, "channelList/0/archData", &arch) != 0) return -1;
    const std::uint8_t *fmt = nullptr, *data = nullptr;
    std::size_t fmt_size = 0, data_size = 0;
    // The chunk is laid out like a WAVE format header: format at byte 0, channels at 2, rate at 4,
    // block align at 12 and bits at 14, hence at least 16 bytes.
    if (sov_psb_member(psb, arch, "fmt", &fmt_value) != 0 || sov_psb_chunk(psb, fmt_value, &fmt, &fmt_size) != 0 ||
        fmt_size < 16)
        return -1;
    if (sov_psb_member(psb, arch, "data", &data_value) != 0 || sov_psb_chunk(psb, data_value, &data, &data_size) != 0)
        return -1;
    Effect e{};
    e.format = int(sov_remaster_le16(fmt));
    const int channels = int(sov_remaster_le16(fmt + 2));
    const std::uint32_t rate = sov_remaster_le32(fmt + 4);
    const int align = int(sov_remaster_le16(fmt + 12));
    const int bits = int(sov_remaster_le16(fmt + 14));
    // One or two channels is what the mixer and its buffers can handle. Checking the rate while it
    // is unsigned also keeps the conversion to int in range.
    if (channels < 1 || channels > 2 || rate < 8000 || rate > 96000) return -1;
    e.rate = int(rate);
    e.adpcm.channels = channels;
    if (e.format == 1) {
        if (bits != 16) return -1;
    } else if (e.format == 2) {
        // A Microsoft ADPCM block opens with 7 bytes per channel: predictor, delta and two
        // samples. The 22 bytes of format data reach just past the coefficient count at byte 20.
        if (fmt_size < 22 || align < 7 * channels) return -1;
        const int block_frames = int(sov_remaster_le16(fmt + 18));
        const std::size_t coefs = sov_remaster_le16(fmt + 20);
        // 4,096 frames of stereo fill kSlotSamples exactly, so a longer block would not fit a
        // slot's buffer. Seven coefficient pairs need 22 + 28 = 50 bytes of format data.
        if (block_frames < 2 || block_frames > 4096 || coefs < 7 || fmt_size < 22 + 4 * coefs) return -1;
        e.adpcm.align = align;
        e.adpcm.block_frames = block_frames;
        // Only the first seven pairs are kept, even when the file declares more.
        for (int i = 0; i < 7; ++i) {
            e.adpcm.coefs[i][0] = sov_remaster_le16s(fmt + 22 + 4 * i);
            e.adpcm.coefs[i][1] = sov_remaster_le16s(fmt + 24 + 4 * i);
        }
    } else {
        return -1;
    }
    std::size_t loop = 0;
    const char* loopstr = nullptr;
    if (sov_psb_member(psb, entry, "loopstr", &loop) == 0) loopstr = sov_psb_string(psb, loop);
    // Only the text "all" makes a recording loop; a missing or different value plays it once.
    e.loops = loopstr && std::strcmp(loopstr, "all") == 0;
    e.data = data;
    e.size = data_size;
    *effect = e;
    return 0;
}

void load_banks() {
    State& s = state();
    for (int bank = 0; bank < 2; ++bank) load_bank(s, bank);
    // Set last, because the audio thread reads the bank records without a lock once it sees this.
    // It is set even if a bank failed, so that the other bank and the archives can still be heard.
    s.loaded.store(1);
}

bool load_next_archive() {
    State& s = state();
    char name[sizeof(Archive::name)];
    char file[sizeof(TableFile::name)];
    Archive* archive = next_archive(s, name, file);
    if (!archive) return false;
    char path[kPathBytes];
    std::snprintf(path, sizeof path, "%s/sound/%s.psb", sov_native_remaster_root(), name);
    Opened opened;
    if (!open_voices(path, &opened)) {
        // Marks the failure for good, so next_archive() won't pick it again. The result is still
        // true, which makes load() go on to the next waiting archive.
        archive->ready.store(-1);
        return true;
    }
    // Only this thread writes the recordings, and nothing reads them before `ready` says so.
    if (archive->group) {
        // Land-effect keys start at group x 10000 + 4 to 56 and rise by 2 per effect, so all of 1
        // to 99 are tried and the absent ones skipped.
        for (int j = 1; j <= 99; ++j) add_recording(opened, *archive, archive->group * 10000 + j);
    } else {
        // Effect files name their recordings through the table instead; only rows of the file
        // found waiting are loaded.
        for (int i = 0; i < kTableEffectCount; ++i)
            if (std::strcmp(kTableEffects[i].file, file) == 0) add_recording(opened, *archive, kTableEffects[i].recording);
    }
    sov_psb_close(&opened.psb);
    // The archive now owns the bytes its effects point into; reset() frees them.
    archive->data = opened.data;
    std::fprintf(stderr, "[sov-native] The Remaster's sound/%s.psb, %d effects.\n", name, archive->count);
    // Stored after everything else, since it is what lets archive_effect() read the keys and
    // effects.
    archive->ready.store(1);
    return true;
}

int load(void*) {
    load_banks();
    State& s = state();
    for (;;) {
        // One signal arrives per noted file, but the inner loop empties the whole queue, so a
        // later wake-up may find nothing to do. The loop has no exit.
        SDL_WaitSemaphore(s.wake);
        while (load_next_archive()) {
        }
    }
}

}  // namespace sov_effects
