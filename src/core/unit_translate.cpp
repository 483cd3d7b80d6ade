/*
 * Translates between console addresses and native pointers or functions, in both directions, using
 * the units in the shared slots. Data lookups try a unit's globals, then its raw image window, and
 * after all the units the fixed memory. When a translation fails, the lenient flag gives null or
 * 0; otherwise a line is printed and sov_unit_fail throws to the loader during a decode or aborts.
 * The bytes-left functions tell how much room remains behind a native pointer.
 */
#include <cstdio>
#include <cstdlib>

#include "core/ps1_memory.h"
#include "core/unit.h"
#include "core/unit_runtime.h"

namespace {

bool lenient() { return sov_unit_runtime().lenient; }

// Comparing the distance avoids computing an end that could overflow. The position just past the
// last byte is outside, and an empty range contains nothing.
bool inside(std::uintptr_t p, std::uintptr_t start, std::size_t bytes) { return p >= start && p - start < bytes; }

// Native place of `address` within one global. A global that isn't plain has native places only at its
// start and at its element boundaries; inside an element there is none.
void* place_in_global(const SovUnitGlobal& g, std::uint32_t address, const char* where) {
    // The caller has already checked that the address lies within the global, so this can't wrap.
    const std::uint32_t offset = address - g.address;
    auto* host = static_cast<std::uint8_t*>(g.host);
    if (g.plain) return host + offset;
    if (offset == 0) return host;
    // Element sizes differ between console and host: with a ps1_stride of 12 and a host_stride of
    // 16, offset 36 is element 3 and lands at host + 48.
    if (g.ps1_stride != 0 && offset % g.ps1_stride == 0)
        return host + static_cast<std::size_t>(offset / g.ps1_stride) * g.host_stride;
    if (lenient()) return nullptr;
    std::fprintf(stderr, "unit decode: %s: points %u bytes into %s, inside an element\n", where, offset, g.name);
    sov_unit_fail_line(where, "can't place", address);
}

// Matches entry addresses only; an address in the middle of a function isn't found.
const SovUnitFunction* find_function(std::uint32_t address) {
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        if (slot.unit == nullptr) continue;
        for (std::size_t i = 0; i < slot.unit->function_count; ++i)
            if (slot.unit->functions[i].address == address) return &slot.unit->functions[i];
    }
    return nullptr;
}

}  // namespace

void sov_unit_fail(void) {
    // abort need not flush open streams, so the lines already printed are pushed out first.
    std::fflush(stderr);
    // A set `decoding` means that sov_unit_load_checked is on the stack to catch this.
    if (sov_unit_runtime().decoding != nullptr) throw SovUnitImageFault{};
    std::abort();
}

void sov_unit_fail_line(const char* where, const char* what, std::uint32_t address) {
    std::fprintf(stderr, "unit decode: %s: %s 0x%08X\n", where, what, address);
    sov_unit_fail();
}

// Address 0 is the null pointer and is no failure, lenient or not.
void* sov_unit_host_address(std::uint32_t address, const char* where) {
    if (address == 0) return nullptr;
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        const SovUnit* unit = slot.unit;
        if (unit == nullptr) continue;
        // Globals go before the window because they hold the live native values, while the window
        // holds the image's bytes in console layout.
        for (std::size_t i = 0; i < unit->global_count; ++i) {
            const SovUnitGlobal& g = unit->globals[i];
            if (address >= g.address && address - g.address < g.size) return place_in_global(g, address, where);
        }
        if (slot.window != nullptr && address >= unit->vram && address - unit->vram < unit->image_size)
            return slot.window + (address - unit->vram);
    }
    // Tried after every slot, so a loaded unit takes precedence over the plain memory at the same
    // address.
    if (void* fixed = sov_native_fixed_address(address)) return fixed;
    if (lenient()) return nullptr;
    sov_unit_fail_line(where, "no loaded unit has", address);
}

void* sov_unit_decode_pointer(const SovUnitDecodeContext*, std::uint32_t address, const char* where) {
    return sov_unit_host_address(address, where);
}

// Null comes back for address 0 and, in lenient mode, for an unknown function or one without
// native code. Otherwise those two cases fail with different messages.
SovUnitCode sov_unit_host_code(std::uint32_t address, const char* where) {
    if (address == 0) return nullptr;
    const SovUnitFunction* f = find_function(address);
    if (f == nullptr) {
        if (lenient()) return nullptr;
        sov_unit_fail_line(where, "no loaded unit has a function at", address);
    }
    if (f->code != nullptr || lenient()) return f->code;
    std::fprintf(stderr, "unit decode: %s: %s isn't built natively\n", where, f->name);
    sov_unit_fail_line(where, "no code for", address);
}

SovUnitCode sov_unit_decode_code(const SovUnitDecodeContext*, std::uint32_t address, SovUnitCodeKind kind,
                                 const char* where) {
    const SovUnitCode code = sov_unit_host_code(address, where);
    // Covers address 0 as well as the lenient failures, neither of which has a kind to check.
    if (code == nullptr) return nullptr;
    // Only a built function has a kind; the generated setter casts to the slot's type, so a function
    // of another signature would be called with the wrong arguments.
    const SovUnitFunction* f = find_function(address);
    // `f` can't be null here: sov_unit_host_code returned code, so the same lookup has just found
    // this function.
    if (f->kind == kind) return code;
    if (lenient()) return nullptr;
    // This may be null when the call comes from outside a unit load, hence the fallback text
    // below.
    const SovUnit* image = sov_unit_runtime().decoding;
    std::fprintf(stderr, "unit decode: %s: %s: %s is a function of another kind than the slot holds\n",
                 image != nullptr ? image->name : "(no image)", where, f->name);
    sov_unit_fail_line(where, "wrong kind of function at", address);
}

// The reverse of sov_unit_host_address for units, without its fixed memory step. It prints nothing
// and returns 0 when the pointer has no console address.
std::uint32_t sov_unit_ps1_address(const void* host) {
    const auto p = reinterpret_cast<std::uintptr_t>(host);
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        const SovUnit* unit = slot.unit;
        if (unit == nullptr) continue;
        for (std::size_t i = 0; i < unit->global_count; ++i) {
            const SovUnitGlobal& g = unit->globals[i];
            const auto start = reinterpret_cast<std::uintptr_t>(g.host);
            if (!inside(p, start, g.host_size)) continue;
            const std::uintptr_t offset = p - start;
            if (g.plain) return g.address + static_cast<std::uint32_t>(offset);
            // Handled apart from the strides so that a global without elements still has an
            // address for its start.
            if (offset == 0) return g.address;
            // Reverses the step in place_in_global: with the strides 16 and 12, host offset 48 is
            // element 3 and gives console offset 36.
            if (g.host_stride != 0 && offset % g.host_stride == 0)
                return g.address + static_cast<std::uint32_t>(offset / g.host_stride) * g.ps1_stride;
            return 0;  // inside an element: no console address
        }
        if (slot.window != nullptr && inside(p, reinterpret_cast<std::uintptr_t>(slot.window), unit->image_size))
            return unit->vram + static_cast<std::uint32_t>(p - reinterpret_cast<std::uintptr_t>(slot.window));
    }
    return 0;
}

// A pointer into the middle of an element gets 0 from the unit lookup, so it is still tried as
// fixed memory before it counts as a failure.
std::uint32_t sov_unit_ps1_pointer(const void* host, const char* where) {
    if (host == nullptr) return 0;
    if (std::uint32_t a = sov_unit_ps1_address(host)) return a;
    if (std::uint32_t a = sov_native_fixed_ps1_address(host)) return a;
    if (lenient()) return 0;
    std::fprintf(stderr, "unit decode: %s: %p isn't in a loaded unit\n", where, host);
    sov_unit_fail();
}

// Null must be handled first, or it would match the first listed function that has no native code.
// When several entries share the same code, the first one's address is returned.
std::uint32_t sov_unit_ps1_code_address(SovUnitCode code, const char* where) {
    if (code == nullptr) return 0;
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        if (slot.unit == nullptr) continue;
        for (std::size_t i = 0; i < slot.unit->function_count; ++i)
            if (slot.unit->functions[i].code == code) return slot.unit->functions[i].address;
    }
    if (lenient()) return 0;
    std::fprintf(stderr, "unit decode: %s: %p isn't a function of a loaded unit\n", where,
                 reinterpret_cast<void*>(code));
    sov_unit_fail();
}

// Counts in native bytes, not console bytes: a pointer 16 bytes into a global of 64 has 48 left.
std::size_t sov_unit_host_bytes_left(const void* host) {
    const auto p = reinterpret_cast<std::uintptr_t>(host);
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        if (slot.unit == nullptr) continue;
        for (std::size_t i = 0; i < slot.unit->global_count; ++i) {
            const SovUnitGlobal& g = slot.unit->globals[i];
            const auto start = reinterpret_cast<std::uintptr_t>(g.host);
            if (inside(p, start, g.host_size)) return g.host_size - (p - start);
        }
    }
    return 0;
}

// A pointer that is found has at least 1 byte left, so 0 can stand for "not found" and lets the
// search move on to the windows.
std::size_t sov_unit_image_bytes_left(const void* host) {
    if (const std::size_t in_global = sov_unit_host_bytes_left(host)) return in_global;
    const auto p = reinterpret_cast<std::uintptr_t>(host);
    for (const SovUnitSlot& slot : sov_unit_runtime().slots) {
        if (slot.unit == nullptr || slot.window == nullptr) continue;
        const auto start = reinterpret_cast<std::uintptr_t>(slot.window);
        if (inside(p, start, slot.unit->image_size)) return slot.unit->image_size - (p - start);
    }
    return 0;
}

// The widest of the three limits: globals, then image windows, then fixed memory.
std::size_t sov_unit_place_bytes_left(const void* host) {
    if (const std::size_t in_image = sov_unit_image_bytes_left(host)) return in_image;
    return sov_native_fixed_bytes_left(host);
}

// Stops at the first byte that isn't zero. During a unit load this refuses the image; at any other
// time it aborts.
void sov_unit_expect_zero(const std::uint8_t* bytes, std::size_t size, const char* name) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) continue;
        std::fprintf(stderr, "unit decode: %s is listed as run-time state, but its byte %u in the file is 0x%02X\n",
                     name, static_cast<unsigned>(i), bytes[i]);
        sov_unit_fail();
    }
}
