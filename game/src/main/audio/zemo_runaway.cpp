// Reports of byte code that ran without a note: the first few are printed, the rest only counted.
#include <cstdio>

#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"

void sov_native_zemo_runaway(const ZemoChannelState* channel, const std::uint8_t* cursor, const char* walk) {
    const std::uint32_t report = g_zemo_host.runaway_reports++;
    if (report >= ZEMO_RUNAWAY_PRINTED || !channel) return;
    std::uint8_t bytes[4] = {};
    // Only bytes of the channel's own sound data: a cursor at its end has nothing after it to show.
    if (cursor)
        for (int i = 0; i < 4 && zemo_extent_holds(channel->extent, cursor + i, 1); ++i) bytes[i] = cursor[i];
    std::fprintf(stderr,
                 "[sov-native] ZEMO %s found no note: channel %p cursor %p depth %u loops %p/%p/%p/%p counts "
                 "%u/%u/%u/%u bytes %02X %02X %02X %02X (tick %u)\n",
                 walk, static_cast<const void*>(channel), static_cast<const void*>(cursor), unsigned{channel->loop_depth},
                 static_cast<const void*>(channel->loop_cursor[0]), static_cast<const void*>(channel->loop_cursor[1]),
                 static_cast<const void*>(channel->loop_cursor[2]), static_cast<const void*>(channel->loop_cursor[3]),
                 unsigned{channel->loop_count[0]}, unsigned{channel->loop_count[1]}, unsigned{channel->loop_count[2]},
                 unsigned{channel->loop_count[3]}, bytes[0], bytes[1], bytes[2], bytes[3], sov_native_zemo_tick_count());
}
