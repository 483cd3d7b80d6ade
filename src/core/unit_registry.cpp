/*
 * Keeps the table of loaded program units and moves bytes between their console images and the
 * native globals. A load first takes a slot, which drops any loaded unit whose addresses overlap,
 * and then decodes the image one global at a time. While that runs, `decoding` is set, so a
 * translation failure is thrown back to the checked load instead of aborting. Reads and writes by
 * console address work on the native globals, encoding those that aren't plain into one shared
 * scratch buffer with failures made lenient. The slots, flags and buffer all live in `s_units`.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/game_lifecycle.h"
#include "core/unit.h"
#include "core/unit_runtime.h"

namespace {

// Static storage starts zeroed, so before the first load the slots are empty, nothing is lenient
// and there is no scratch buffer.
SovUnitRuntime s_units;

// Sets the lenient flag for one call and puts back what was there.
class LenientScope {
public:
    // Keeping the old value lets scopes nest: an inner one that ends inside an outer one leaves
    // the flag set. The destructor also runs when a decode fault is thrown through the scope.
    LenientScope() : previous_(s_units.lenient) { s_units.lenient = true; }
    ~LenientScope() { s_units.lenient = previous_; }
    LenientScope(const LenientScope&) = delete;
    LenientScope& operator=(const LenientScope&) = delete;

private:
    bool previous_;
};

// The ranges are half-open, so units that only touch don't overlap: one at 0x80010000 of 0x1000
// bytes ends at 0x80011000, where another may start.
bool ranges_overlap(const SovUnit& a, const SovUnit& b) {
    const std::uint32_t a_end = a.vram + a.image_size;
    const std::uint32_t b_end = b.vram + b.image_size;
    return a.vram < b_end && b.vram < a_end;
}

// Gives the unit a slot. Its own earlier entry is dropped along with the overlapping ones, so a
// reload never leaves the same unit in two slots.
void place(const SovUnit* unit, std::uint8_t* window) {
    for (SovUnitSlot& slot : s_units.slots)
        if (slot.unit != nullptr && (slot.unit == unit || ranges_overlap(*slot.unit, *unit))) slot = {};
    for (SovUnitSlot& slot : s_units.slots) {
        if (slot.unit == nullptr) {
            // The window counts as complete here; sov_unit_limit_window lowers the figure after
            // the load of a short file.
            slot = {unit, window, unit->image_size};
            return;
        }
    }
    // Reached when every slot holds a unit that doesn't overlap this one. With no decode under
    // way, the failure aborts.
    sov_unit_fail_line(unit->name, "too many units loaded at once, loading at", unit->vram);
}

// Fills the unit's native globals from `image`, which must hold image_size readable bytes.
void decode_globals(const SovUnit* unit, const std::uint8_t* image) {
    const std::uint32_t image_end = unit->vram + unit->image_size;
    for (std::size_t i = 0; i < unit->global_count; ++i) {
        const SovUnitGlobal& g = unit->globals[i];
        const SovUnitDecodeContext context{&g};
        // A global that starts at or past the image's end has no bytes in the file, and one
        // without a decoder can't use them; both start as zeros. This test also keeps the
        // subtraction in the next branch from wrapping.
        if (g.address >= image_end || g.decode == nullptr) {
            std::memset(g.host, 0, g.host_size);
        } else if (g.size <= image_end - g.address) {
            g.decode(image + (g.address - unit->vram), &context);
        } else {
            // The global runs past the image's end: its tail is the program's zero-initialised data.
            std::unique_ptr<std::uint8_t, decltype(&std::free)> copy(
                static_cast<std::uint8_t*>(std::calloc(g.size, 1)), &std::free);
            if (!copy) {
                // Clearing `decoding` first makes the failure abort: running out of memory must
                // not be reported as a damaged image.
                s_units.decoding = nullptr;
                sov_unit_fail_line(g.name, "out of memory decoding the global at", g.address);
            }
            // For an image that ends at 0x80010100, a global of 0x20 bytes at 0x800100F0 gets 0x10
            // bytes from here and keeps 0x10 zeros from calloc.
            std::memcpy(copy.get(), image + (g.address - unit->vram), image_end - g.address);
            g.decode(copy.get(), &context);
        }
    }
}

// First global of the loaded units that covers `address` and can serve it.
const SovUnitGlobal* covering_global(std::uint32_t address, bool for_write) {
    for (const SovUnitSlot& slot : s_units.slots) {
        if (slot.unit == nullptr) continue;
        for (std::size_t i = 0; i < slot.unit->global_count; ++i) {
            const SovUnitGlobal& g = slot.unit->globals[i];
            // The lower bound is tested first, so the subtraction can't wrap, and no end address
            // is computed that could overflow.
            if (address < g.address || address - g.address >= g.size) continue;
            // A write needs both directions, because the global is encoded, patched and decoded
            // back. A covering global that can't serve is passed over and the search goes on.
            if (g.plain || (g.encode != nullptr && (!for_write || g.decode != nullptr))) return &g;
        }
    }
    return nullptr;
}

}  // namespace

SovUnitRuntime& sov_unit_runtime(void) { return s_units; }

// The buffer is shared and its old contents are not cleared, so callers zero what they use. A
// later call for a larger size may move it, which makes earlier pointers stale.
std::uint8_t* sov_unit_scratch(std::size_t size, const char* where, std::uint32_t address) {
    if (s_units.encoded_size < size) {
        auto* grown = static_cast<std::uint8_t*>(std::realloc(s_units.encoded, size));
        if (grown == nullptr) {
            // As in decode_globals, this makes the failure abort rather than blame the image.
            s_units.decoding = nullptr;
            sov_unit_fail_line(where, "out of memory encoding the global at", address);
        }
        s_units.encoded = grown;
        s_units.encoded_size = size;
    }
    return s_units.encoded;
}

// Loads a unit; -1 when its image can't be decoded (the lines are printed and the slot is emptied).
int sov_unit_load_checked(const SovUnit* unit, const std::uint8_t* image, std::uint8_t* window) {
    // The slot is filled before decoding so that pointers in the image that lead into this same
    // unit can already be resolved.
    place(unit, window);
    s_units.decoding = unit;
    try {
        decode_globals(unit, image);
    } catch (const SovUnitImageFault&) {
        // Only the slot is undone: globals decoded before the fault keep their new values, and
        // units that were dropped to make room stay unloaded.
        s_units.decoding = nullptr;
        for (SovUnitSlot& slot : s_units.slots)
            if (slot.unit == unit) slot = {};
        return -1;
    }
    s_units.decoding = nullptr;
    return 0;
}

// Comes back only after a successful load; a refused image ends in sov_unit_stop_refused, which
// doesn't return.
void sov_unit_load(const SovUnit* unit, const std::uint8_t* image, std::uint8_t* window) {
    if (sov_unit_load_checked(unit, image, window) == 0) return;
    sov_unit_stop_refused(unit);
}

void sov_unit_stop_refused(const SovUnit* unit) {
    // A damaged or edited disc file is not a fault of the program: stop the game instead of crashing.
    std::fprintf(stderr, "[sov-native] The %s program image can't be decoded; its file may be damaged or modified.\n",
                 unit->name);
    std::fflush(stderr);
    sov_native_game_stop(SOV_NATIVE_GAME_ERROR);
}

int sov_unit_is_loaded(const char* name) {
    for (const SovUnitSlot& slot : s_units.slots)
        if (slot.unit != nullptr && std::strcmp(slot.unit->name, name) == 0) return 1;
    return 0;
}

// Must follow the load, which sets the figure back to the full image. A unit that isn't loaded is
// left alone.
void sov_unit_limit_window(const SovUnit* unit, std::size_t bytes) {
    for (SovUnitSlot& slot : s_units.slots)
        if (slot.unit == unit) slot.window_bytes = std::min<std::size_t>(bytes, unit->image_size);
}

// Copies a table's raw bytes out of the loaded image. The output is zeroed first, so every early
// return leaves zeros, and the result is 1 only when all `size` bytes came from the window.
int sov_unit_read_table(const SovUnitTable* table, void* out, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(out);
    std::memset(bytes, 0, size);
    const SovUnitSlot* held = nullptr;
    for (const SovUnitSlot& slot : s_units.slots)
        if (slot.unit == table->unit && slot.window != nullptr) held = &slot;
    const SovUnit& unit = *table->unit;
    // The sums are 64-bit because a 32-bit one could wrap: 0xFFFFFFF0 + 0x20 would give 0x10 and
    // pass as inside.
    const bool inside = table->address >= unit.vram &&
                        std::uint64_t{table->address} + table->size <= std::uint64_t{unit.vram} + unit.image_size;
    if (held == nullptr) {
        std::fprintf(stderr, "[sov-native] The %s image isn't loaded, so its table %s reads as 0.\n", unit.name,
                     table->name);
        return 0;
    }
    if (!inside) {
        std::fprintf(stderr, "[sov-native] The %s image's table %s at 0x%08X lies outside the image; it reads as 0.\n",
                     unit.name, table->name, table->address);
        return 0;
    }
    // Whatever a short file left out reads as 0, as the decoders see it.
    const std::size_t offset = table->address - unit.vram;
    const std::size_t wanted = std::min<std::size_t>(size, table->size);
    // With 0x180 bytes in the window, an offset of 0x100 and 0xC0 wanted, 0x80 are present and the
    // last 0x40 stay 0. The comparison keeps the subtraction from wrapping when the table starts
    // past the window's end.
    const std::size_t present = held->window_bytes > offset ? std::min(wanted, held->window_bytes - offset) : 0;
    std::memcpy(bytes, held->window + offset, present);
    if (present < wanted)
        std::fprintf(stderr,
                     "[sov-native] The %s image as streamed holds %zu of the %zu bytes of its table %s; the rest "
                     "reads as 0.\n",
                     unit.name, present, wanted, table->name);
    // Asking for more than the table's own size also gives 0, even when the whole table was
    // copied.
    return present == size ? 1 : 0;
}

// Any address inside the image selects the unit. Only the slot is emptied; the native globals keep
// their values.
void sov_unit_unload_at(std::uint32_t address) {
    for (SovUnitSlot& slot : s_units.slots)
        if (slot.unit != nullptr && address >= slot.unit->vram && address - slot.unit->vram < slot.unit->image_size)
            slot = {};
}

// Searches the units built into the program, loaded or not; sov_unit_is_loaded looks at the slots
// instead.
const SovUnit* sov_unit_find(const char* name) {
    for (std::size_t i = 0; i < sov_unit_image_count; ++i)
        if (std::strcmp(sov_unit_images[i]->name, name) == 0) return sov_unit_images[i];
    return nullptr;
}

namespace {

// Walks the console bytes [address, address + size) over the loaded globals that can serve them,
// calling `span(global, offset in it, bytes done, count)` for each run inside one global. A byte that
// no global serves is skipped and makes the result 0.
template <class Span>
int walk_globals(std::uint32_t address, std::size_t size, bool for_write, Span span) {
    int result = 1;
    std::size_t done = 0;
    // Take 8 bytes at 0x80010002, with one 4-byte global at 0x80010000 and another at 0x80010006.
    // The first span has offset 2, done 0, count 2; two bytes are skipped; the second has offset
    // 0, done 4, count 4. The result is 0 because of the gap.
    while (done < size) {
        const std::uint32_t cursor = address + static_cast<std::uint32_t>(done);
        const SovUnitGlobal* g = covering_global(cursor, for_write);
        if (g == nullptr) {
            result = 0;
            ++done;
            continue;
        }
        const std::uint32_t offset = cursor - g->address;
        // covering_global guarantees that the offset is below the size, so the count is at least 1
        // and the loop advances.
        const std::size_t count = std::min<std::size_t>(g->size - offset, size - done);
        span(*g, offset, done, count);
        done += count;
    }
    return result;
}

}  // namespace

int sov_unit_read_ps1(std::uint32_t address, void* out, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(out);
    std::memset(bytes, 0, size);
    return walk_globals(address, size, false, [&](const SovUnitGlobal& g, std::uint32_t offset, std::size_t done,
                                                  std::size_t count) {
        if (g.plain) {
            std::memcpy(bytes + done, static_cast<const std::uint8_t*>(g.host) + offset, count);
            return;
        }
        // Bytes an encoder leaves unwritten read as 0, not as what the last encode left there.
        std::uint8_t* scratch = sov_unit_scratch(g.size, "sov_unit_read_ps1", g.address);
        std::memset(scratch, 0, g.size);
        {
            // A pointer that sov_unit_ps1_pointer can't translate encodes as 0 here instead of
            // aborting the game.
            LenientScope lenient;
            g.encode(scratch);
        }
        std::memcpy(bytes + done, scratch + offset, count);
    });
}

// Bytes that no global serves are dropped and make the result 0, but the runs that were served are
// still written.
int sov_unit_write_ps1(std::uint32_t address, const void* in, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    return walk_globals(address, size, true, [&](const SovUnitGlobal& g, std::uint32_t offset, std::size_t done,
                                                 std::size_t count) {
        if (g.plain) {
            std::memcpy(static_cast<std::uint8_t*>(g.host) + offset, bytes + done, count);
            return;
        }
        // Re-coded whole: encoded afresh, patched, and decoded back from the patched image.
        std::uint8_t* scratch = sov_unit_scratch(g.size, "sov_unit_write_ps1", g.address);
        std::memset(scratch, 0, g.size);
        LenientScope lenient;
        // Encoding the current value first keeps the bytes around the patch as they are when the
        // whole global is decoded back.
        g.encode(scratch);
        std::memcpy(scratch + offset, bytes + done, count);
        g.decode(scratch, nullptr);
    });
}

// For a single element outside a unit load: addresses that can't be translated become null instead
// of ending the program.
void sov_unit_decode_lenient(SovUnitElementDecodeFn decode, const std::uint8_t* source, void* destination) {
    LenientScope lenient;
    decode(source, destination);
}

void sov_unit_encode_lenient(SovUnitElementEncodeFn encode, const void* source, std::uint8_t* destination) {
    LenientScope lenient;
    encode(source, destination);
}

// Forgets the loaded units, so the resident image can be loaded again. The scratch buffer and its
// size are kept for reuse, and the native globals aren't touched.
void sov_unit_reset(void) {
    for (SovUnitSlot& slot : s_units.slots) slot = {};
    s_units.lenient = false;
    s_units.decoding = nullptr;
    s_units.resident_loaded = false;
}
