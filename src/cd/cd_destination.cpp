// Where reads may write, and what happens to a finished read: mods' byte edits, then the
// remastered edition's replacement, watched by the field's and world map's hooks.
#include <algorithm>
#include <cstdint>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "mods/mods_host.h"

namespace {

struct DeclaredBuffer {
    std::uint8_t* start;
    std::size_t bytes;
};
constexpr std::size_t kDeclaredMax = 16;
DeclaredBuffer s_declared[kDeclaredMax];

SovNativeCdHooks s_hooks{};
bool s_hooks_installed = false;
SovNativeCdReplacement s_replacement = nullptr;

std::size_t ram_room(const void* destination) {
    const auto* p = static_cast<const std::uint8_t*>(destination);
    const std::uint8_t* end = sov_native_ram + 4 * std::size_t(sov_ps1_ram_bytes);
    return (p >= sov_native_ram && p < end) ? std::size_t(end - p) : 0;
}

std::size_t declared_room(const void* destination) {
    const auto* p = static_cast<const std::uint8_t*>(destination);
    for (const DeclaredBuffer& b : s_declared)
        if (b.start && p >= b.start && p < b.start + b.bytes) return std::size_t(b.start + b.bytes - p);
    return 0;
}

}  // namespace

int sov_native_cd_declare_buffer(void* buffer, std::size_t bytes) {
    if (!buffer || bytes == 0) return -1;
    DeclaredBuffer* free_slot = nullptr;
    for (DeclaredBuffer& b : s_declared) {
        if (b.start == buffer) {
            b.bytes = bytes;
            return 0;
        }
        if (!b.start && !free_slot) free_slot = &b;
    }
    if (!free_slot) return -1;
    *free_slot = {static_cast<std::uint8_t*>(buffer), bytes};
    return 0;
}

void sov_native_cd_forget_buffer(void* buffer) {
    for (DeclaredBuffer& b : s_declared)
        if (b.start == buffer) b = {};
}

void sov_native_cd_set_hooks(const SovNativeCdHooks* hooks) {
    s_hooks_installed = hooks != nullptr;
    s_hooks = hooks ? *hooks : SovNativeCdHooks{};
}

void sov_native_cd_set_replacement(SovNativeCdReplacement replacement) { s_replacement = replacement; }

namespace sov_cd {

// A host pointer outside emulated RAM and the units' globals has room only when its owner
// declared it; nothing is ever assumed to fit. A declared buffer inside them keeps its own room,
// never more than the memory that holds it.
std::size_t known_room(const void* destination) {
    if (!destination) return 0;
    std::size_t room = ram_room(destination);
    if (room == 0) room = sov_unit_host_bytes_left(destination);
    const std::size_t declared = declared_room(destination);
    if (declared == 0) return room;
    return room == 0 ? declared : std::min(room, declared);
}

int32_t apply_replacement(int resource, void* destination, int32_t size) {
    if (!s_replacement || !destination || size <= 0) return size;
    return s_replacement(uint16_t(resource), destination, size, known_room(destination));
}

int32_t finish_read(int resource, void* destination, int32_t size) {
    sov_native_mods_file_load(sov_native_cd_resource_name(resource & 0xFFFF), destination, std::size_t(size));
    return apply_replacement(resource, destination, size);
}

bool hooks_installed(void) { return s_hooks_installed; }

void call_before(SovNativeCdCall call, int32_t resource) {
    if (s_hooks_installed && s_hooks.before) s_hooks.before(call, resource);
}

void call_after(SovNativeCdCall call, int32_t resource, int32_t result) {
    if (s_hooks_installed && s_hooks.after) s_hooks.after(call, resource, result);
}

}  // namespace sov_cd
