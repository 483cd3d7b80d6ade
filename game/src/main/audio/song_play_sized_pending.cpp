// Stands for the command interface's sized song start until that is built: the song plays when
// its descriptor head lies within the data. Weak, so the command interface's own definition wins.
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_formats.h"

__attribute__((weak)) std::int32_t zemo_play_song_sized(const void* data, std::uint32_t size) {
    if (size < offsetof(ZemoSongDescriptor, channel_offsets)) return -1;
    return zemo_play_song(data);
}
