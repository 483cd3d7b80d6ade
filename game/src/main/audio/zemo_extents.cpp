// The declared sound data and the bounded reads of the channels' byte code.
#include "main/audio/zemo_extents.h"

#include <cstdio>

#include "main/audio/zemo_host.h"

namespace {

/// The game has a handful of sound buffers; a new one takes a free entry, or the last.
constexpr std::uint32_t k_extents = 32;

struct Extent {
    const std::uint8_t* begin;
    const std::uint8_t* loaded;  ///< end of the data loaded
    const std::uint8_t* room;    ///< end of the buffer
};

// Entry 0 stands for "not declared".
Extent s_extents[k_extents + 1];

const std::uint8_t* bytes(const void* at) { return static_cast<const std::uint8_t*>(at); }

}  // namespace

void sov_native_zemo_declare_data(const void* buffer, std::size_t room, std::size_t loaded) {
    if (buffer == nullptr) return;
    if (loaded > room) loaded = room;
    sov_native_zemo_data_lock();
    std::uint32_t slot = 0;
    for (std::uint32_t i = 1; i <= k_extents && slot == 0; ++i)
        if (s_extents[i].begin == buffer) slot = i;
    for (std::uint32_t i = 1; i <= k_extents && slot == 0 && room != 0; ++i)
        if (s_extents[i].begin == nullptr) slot = i;
    if (slot == 0 && room != 0) slot = k_extents;
    if (slot != 0)
        s_extents[slot] = room == 0 ? Extent{} : Extent{bytes(buffer), bytes(buffer) + loaded, bytes(buffer) + room};
    sov_native_zemo_data_unlock();
}

std::size_t sov_native_zemo_loaded_bytes(const void* buffer, std::size_t room) {
    for (std::uint32_t i = 1; i <= k_extents; ++i)
        if (s_extents[i].begin == buffer) return static_cast<std::size_t>(s_extents[i].loaded - s_extents[i].begin);
    return room;
}

void zemo_forget_declared_data(void) {
    for (Extent& e : s_extents) e = {};
}

std::uint32_t zemo_extent_of(const void* at) {
    std::uint32_t found = 0;
    for (std::uint32_t i = 1; i <= k_extents; ++i) {
        const Extent& e = s_extents[i];
        // The end counts as inside: a table or bank that starts there holds nothing.
        if (e.begin == nullptr || bytes(at) < e.begin || bytes(at) > e.room) continue;
        if (found == 0 || e.begin > s_extents[found].begin) found = i;
    }
    return found;
}

bool zemo_extent_holds(std::uint32_t extent, const void* at, std::size_t count) {
    // Channel records decoded from the image may carry any value there: it counts as undeclared.
    if (extent == 0 || extent > k_extents || s_extents[extent].begin == nullptr) return true;
    const Extent& e = s_extents[extent];
    const auto* p = bytes(at);
    return p >= e.begin && p <= e.loaded && count <= static_cast<std::size_t>(e.loaded - p);
}

std::uint8_t zemo_code_byte(const ZemoChannelState* channel, const std::uint8_t* at) {
    // Stopped and idle channels run out on the driver's silent sequence, whatever they played.
    const bool silent = at >= g_zemo_silent_sequence && at < g_zemo_silent_sequence + sizeof g_zemo_silent_sequence;
    if (silent || zemo_extent_holds(channel->extent, at, 1)) return *at;
    static bool noted = false;
    if (!noted) std::fprintf(stderr, "[sov-native] ZEMO: a channel's byte code runs past its sound data; the channel ends there\n");
    noted = true;
    return 0xA0;
}
