// The disc files behind the edition's effects: noting the banks and effect files as the game reads
// them, and matching an effect data block against the noted files.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ps1_memory.h"
#include "remaster/remaster_bytes.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_effects_internal.h"

namespace sov_effects {

namespace {

// At most this many leading bytes decide a match. readable() also assumes this length for blocks
// outside emulated RAM.
constexpr std::size_t kCompareBytes = 48;
constexpr std::size_t kMinEntryBytes = 16;
constexpr int kMonsterTables = 16;
constexpr std::uint32_t kZemoMagic = 0x4F4D455A;  // "ZEMO" read as a little-endian word

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool ends_with(const char* text, const char* suffix) {
    const std::size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Digits only, at least one, as a number below 1,000,000; -1 otherwise.
int whole_number(const char* text) {
    if (!*text || std::strlen(text) > 6) return -1;
    int value = 0;
    for (; *text; ++text) {
        if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
        value = value * 10 + (*text - '0');
    }
    return value;
}

// A range of VV numbers that shares one group. The ranges are inclusive, and numbers in no row get
// no key.
struct WaterRow {
    int first, last;
    const char* archive;  // a %d takes the number
    int group;
    int base;  // the n the numbers count from
};

// The last two rows share group 36 and base 122, so their numbers run on: 122 to 127 give 1 to 3,
// and 128 to 135 give 4 to 7.
constexpr WaterRow kVvRows[] = {
    {38, 51, "effect_water", 32, 38}, {52, 65, "effect_wind", 34, 52},   {66, 79, "effect_jimen", 38, 66},
    {80, 93, "effect_wood", 37, 80},  {94, 107, "effect_gold", 39, 94},  {122, 127, "effect_y%d", 36, 122},
    {128, 135, "effect_yami%d", 36, 122},
};

// Builds the key of a file's first effect. Group 33 with number 3 gives 330024, or 330020 with
// minus_four. Numbers outside 1 to 7 give 0, which callers read as "not a land-effect file".
int key_of(int group, int number, bool minus_four) {
    if (number < 1 || number > 7) return 0;
    return group * 10000 + number * 8 - (minus_four ? 4 : 0);
}

// How many bytes starting at `data` may be read: inside emulated RAM up to its end, elsewhere the
// caller's block is taken to hold the compared bytes.
std::size_t readable(const void* data) {
    const auto p = reinterpret_cast<std::uintptr_t>(data);
    const auto ram = reinterpret_cast<std::uintptr_t>(sov_native_ram);
    const std::size_t ram_size = std::size_t(sov_ps1_ram_bytes) * 4;
    // The p >= ram test comes first because the unsigned subtraction would wrap for a lower
    // address.
    if (p >= ram && p - ram < ram_size) return ram_size - (p - ram);
    return kCompareBytes;
}

// Gives nullptr until the loader has stored 1 in `ready`. That load must come before `count`,
// `keys` and `effects` are read, since the loader fills them without the lock.
const Effect* archive_effect(const Archive* archive, int key) {
    if (!archive || archive->ready.load() != 1) return nullptr;
    for (int i = 0; i < archive->count; ++i)
        if (archive->keys[i] == key) return &archive->effects[i];
    return nullptr;
}

// The length test comes first, so a block near the end of emulated RAM is not read past that end.
bool same(const std::uint8_t* block, std::size_t block_bytes, const std::uint8_t* at, std::size_t n) {
    return n <= block_bytes && std::memcmp(block, at, n) == 0;
}

// A land-effect file: its effects are the driver headers found in it, in file order.
const Effect* match_land(const TableFile& t, const std::uint8_t* block, std::size_t block_bytes) {
    int index = 0;
    // Headers are tried at every 4-byte step. Requiring 32 bytes keeps the three words read below
    // inside the file and makes each comparison at least 32 bytes long.
    for (std::size_t offset = 0; offset + 32 <= t.size; offset += 4) {
        const std::uint8_t* p = t.bytes + offset;
        const std::uint32_t kind = sov_remaster_le32(p + 4);
        if (sov_remaster_le32(p) != kZemoMagic || kind < 1 || kind > 4 || sov_remaster_le32(p + 8) > 0xFFFF) continue;
        if (same(block, block_bytes, p, std::min(kCompareBytes, t.size - offset)))
            return archive_effect(t.archive, t.spell_key + 2 * index);
        // Only accepted headers advance the index, so it numbers effects and not offsets. In a
        // file with key 330020 the first header maps to 330020 and the second to 330022.
        ++index;
    }
    return nullptr;
}

// The -1 for a missing row lets match_table() tell an entry without a recording from one that has
// one.
int table_recording(const char* file, int table, int entry) {
    for (int i = 0; i < kTableEffectCount; ++i) {
        const TableEffect& row = kTableEffects[i];
        if (row.table == table && row.entry == entry && std::strcmp(row.file, file) == 0) return row.recording;
    }
    return -1;
}

// One table of an effect file: 1 with *found set when an entry equals the block, else 0.
int match_table(const TableFile& t, int table, std::size_t at, const std::uint8_t* block, std::size_t block_bytes,
                const Effect** found) {
    // Written as a subtraction after the first test, so a huge `at` from the file can't overflow
    // the sum.
    if (at > t.size || t.size - at < 8) return 0;
    const std::uint8_t* head = t.bytes + at;
    const std::int32_t n = static_cast<std::int32_t>(sov_remaster_le32(head));
    // Word 0 holds n, words 1 to n - 1 are entry offsets and word n is the end offset, so n = 3
    // means two entries. The size test covers all n + 1 words before any offset is read.
    if (n < 2 || n > 256 || at + 4 + 4 * std::size_t(n) > t.size) return 0;
    const std::uint64_t end = sov_remaster_le32(head + 4 * std::size_t(n));
    for (int e = 0; e + 1 < n; ++e) {
        const std::uint64_t offset = sov_remaster_le32(head + 4 * std::size_t(e + 1));
        // Skips entries with under 16 bytes before the end, and also keeps `end - offset` below
        // from wrapping when an offset lies past the end.
        if (end < offset + kMinEntryBytes) continue;
        // The length runs to the end of the whole table, not to the next entry, so comparing a
        // short entry also covers the bytes that follow it.
        const std::uint64_t length = std::min<std::uint64_t>(kCompareBytes, end - offset);
        if (at + offset + length > t.size) continue;
        if (!same(block, block_bytes, t.bytes + at + offset, std::size_t(length))) continue;
        const int recording = table_recording(t.name, table, e);
        *found = recording < 0 ? nullptr : archive_effect(t.archive, recording);
        // An equal entry settles the search even when it has no recording or its archive isn't
        // ready. *found is then nullptr, and later tables and files are not tried.
        return 1;
    }
    return 0;
}

// An effect file: one table, or a monster file's tables. 1 when an entry decided.
int match_effect_file(const TableFile& t, const std::uint8_t* block, std::size_t block_bytes, const Effect** found) {
    if (!t.sets) return match_table(t, 0, 0, block, block_bytes, found);
    if (t.size < 4) return 0;
    const std::int32_t count = static_cast<std::int32_t>(sov_remaster_le32(t.bytes));
    // The count is signed, so a negative one runs no iterations, and a large one is capped at 16
    // tables.
    for (int table = 0; table < std::min(count, kMonsterTables); ++table) {
        const std::size_t at = 4 + 4 * std::size_t(table);
        if (at + 4 > t.size) break;
        if (match_table(t, table, sov_remaster_le32(t.bytes + at), block, block_bytes, found)) return 1;
    }
    return 0;
}

// The caller holds the lock, because sov_remaster_effects_file() may free and replace the noted
// bytes. Files are tried in slot order, which need not be the order they were read in.
const Effect* match(const State& s, const std::uint8_t* block) {
    const std::size_t block_bytes = readable(block);
    for (const TableFile& t : s.table_files) {
        if (!t.bytes) continue;
        if (t.spell_key) {
            if (const Effect* e = match_land(t, block, block_bytes)) return e;
            // Unlike an effect file, a land-effect file without a usable recording leaves the
            // search open for the files after it.
            continue;
        }
        const Effect* found = nullptr;
        if (match_effect_file(t, block, block_bytes, &found)) return found;
    }
    return nullptr;
}

// Archive name, sets and key of a disc file whose blocks are matched; false for other files.
bool classify(const char* name, char* archive, std::size_t archive_size, int* sets, int* key) {
    const char* base = base_name(name);
    *sets = 0;
    *key = 0;
    if (starts_with(name, "ANA/EFFECT/") && ends_with(name, ".STV")) {
        char stem[32];
        // The ".STV" ending holds no slash, so `base` has at least those four characters and the
        // subtraction can't wrap.
        const std::size_t n = std::strlen(base) - 4;
        if (n >= sizeof stem) return false;
        std::memcpy(stem, base, n);
        stem[n] = 0;
        *key = land_effect_key(stem, archive, archive_size);
        return *key != 0;
    }
    const bool monster = starts_with(name, "SND_MON/");
    if (!(monster || starts_with(name, "SND_HERO/")) || !ends_with(name, ".EFF")) return false;
    *sets = monster;
    std::size_t length = std::strlen(monster ? "ef_" : "hero_");
    std::memcpy(archive, monster ? "ef_" : "hero_", length);
    // Lower-cases the base name up to its first dot and cuts it to fit: "SND_MON/ABC.EFF" becomes
    // "ef_abc".
    for (const char* c = base; *c && *c != '.' && length + 1 < archive_size; ++c)
        archive[length++] = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    archive[length] = 0;
    return true;
}

// Call with the lock held. Entries stay in place until reset(), so the pointers kept in TableFile
// remain valid. With all 64 in use a new name gets nullptr, and the file is then noted without an
// archive.
Archive* find_or_add_archive(State& s, const char* name, int group) {
    for (int i = 0; i < s.archive_count; ++i)
        if (std::strcmp(s.archives[i].name, name) == 0) return &s.archives[i];
    if (s.archive_count >= kArchives) return nullptr;
    Archive& a = s.archives[s.archive_count++];
    std::snprintf(a.name, sizeof a.name, "%s", name);
    a.group = group;
    return &a;
}

}  // namespace

int land_effect_key(const char* base, char* archive, std::size_t archive_size) {
    const std::size_t n = std::strlen(base);
    if (n == 6 && starts_with(base, "FIRE") && std::isdigit(static_cast<unsigned char>(base[4])) &&
        (base[5] == 'U' || base[5] == 'L')) {
        std::snprintf(archive, archive_size, "effect_fire");
        // "FIRE3U" gives 330024 and "FIRE3L" gives 330020.
        return key_of(33, base[4] - '0', base[5] == 'L');
    }
    if (starts_with(base, "VV")) {
        // Text that isn't a plain number comes back as -1, which lies below every row and ends in
        // the return of 0.
        const int v = whole_number(base + 2);
        for (const WaterRow& row : kVvRows) {
            if (v < row.first || v > row.last) continue;
            // Numbers go in pairs, the even one taking the lower key. VV40 is (40 - 38) / 2 + 1 =
            // 2 with key 320012, and VV41 is also 2 with key 320016.
            const int number = (v - row.base) / 2 + 1;
            // Rows without a %d ignore the extra argument.
            std::snprintf(archive, archive_size, row.archive, number);
            return key_of(row.group, number, v % 2 == 0);
        }
        return 0;
    }
    if (n == 3 && (base[0] == 'L' || base[0] == 'S') && std::isdigit(static_cast<unsigned char>(base[1])) &&
        std::strchr("LRU", base[2]) && base[2]) {
        const int digit = base[1] - '0';
        static constexpr const char* kNames[] = {nullptr, "effect_l1", "effect_s2rlv1", "effect_s3rlv1", "effect_s4"};
        if (digit >= 1 && digit <= 4)
            std::snprintf(archive, archive_size, "%s", kNames[digit]);
        else
            std::snprintf(archive, archive_size, "effect_l%d", digit);
        // The digit alone picks archive and key; L or S in front makes no difference. "S2R" gives
        // 350012 and "S2U" 350016. Digits 0, 8 and 9 write an archive name too, but key_of() turns
        // them down with 0.
        return key_of(35, digit, base[2] != 'U');
    }
    return 0;
}

int addresses_pass_for_numbers(std::uintptr_t base, std::size_t size) {
    if (size == 0) return 0;
    const std::uint64_t low = std::uint64_t(base) & 0xFFFFFFFFu;
    // The second test catches a range that crosses a 4 GiB boundary, where the low bits restart at
    // 0. A base with low bits 0xFFFFF000 and size 0x2000 crosses it; with size 0x1000 it ends
    // exactly there and passes.
    return low < kNumbers || low + size > (std::uint64_t(1) << 32) ? 1 : 0;
}

}  // namespace sov_effects

using namespace sov_effects;

void sov_remaster_effects_file(const char* disc_name, const void* data, std::size_t size) {
    State& s = state();
    if (!disc_name || !data || size == 0) return;
    // The bank choice comes before the lock test, so it is recorded even when the game reads these
    // files before start.
    if (std::strcmp(disc_name, "SND_HERO/EFFECT00.DAT") == 0) {
        s.set.store(0);
        return;
    }
    if (std::strcmp(disc_name, "SND_HERO/EFFECT01.DAT") == 0 || std::strcmp(disc_name, "SOUND/EFFECT.SET") == 0) {
        s.set.store(1);
        return;
    }
    if (!s.lock) return;
    char archive[sizeof(Archive::name)];
    int sets = 0, key = 0;
    if (!classify(disc_name, archive, sizeof archive, &sets, &key)) return;
    // Allocating and copying happen before the lock is taken, which keeps the locked part short.
    // The slot owns the copy from then on.
    auto* copy = static_cast<std::uint8_t*>(std::malloc(size));
    if (!copy) return;
    std::memcpy(copy, data, size);
    char base[sizeof(TableFile::name)];
    std::snprintf(base, sizeof base, "%s", base_name(disc_name));

    SDL_LockMutex(s.lock);
    // The division recovers the group from the key: 330020 gives 33, and the key 0 of an effect
    // file gives 0.
    Archive* a = find_or_add_archive(s, archive, key / 10000);
    TableFile* slot = nullptr;
    // A file read again replaces its earlier copy instead of taking a second slot. Otherwise the
    // slots are reused in turn, so the seventeenth different file pushes out the first.
    for (TableFile& t : s.table_files)
        if (t.bytes && std::strcmp(t.name, base) == 0) slot = &t;
    if (!slot) {
        slot = &s.table_files[s.table_next];
        s.table_next = (s.table_next + 1) % kTableFiles;
    }
    // Frees the slot's former bytes, or nullptr for an unused slot. Recordings already playing are
    // unaffected, as they point into archive data and not into these bytes.
    std::free(slot->bytes);
    std::memcpy(slot->name, base, sizeof base);
    slot->sets = sets;
    slot->spell_key = key;
    slot->bytes = copy;
    slot->size = size;
    slot->archive = a;
    SDL_UnlockMutex(s.lock);
    // Signalled after unlocking, so the loader doesn't wake only to wait for the lock.
    SDL_SignalSemaphore(s.wake);
}

void sov_remaster_effects_data(const void* data) {
    State& s = state();
    if (!data || !s.lock || !enabled() || s.blocks_off.load()) return;
    SDL_LockMutex(s.lock);
    const Effect* found = match(s, static_cast<const std::uint8_t*>(data));
    SDL_UnlockMutex(s.lock);
    if (s.log) std::fprintf(stderr, "[sov-native] effect from data%s\n", found ? ", the Remaster's" : "");
    if (!found) return;
    // The slots are used in turn, so a ninth hand-over overwrites the oldest even if it was never
    // picked up.
    const unsigned slot = s.pending_next.fetch_add(1) % kPending;
    // The effect is stored before the id because data_effect() looks for the id first; once it
    // sees the new id, the recording is already there.
    s.pending_effect[slot].store(found);
    s.pending_id[slot].store(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)));
}
