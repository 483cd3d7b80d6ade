// The command dispatcher: one entry for every request, run under the driver's critical section.
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"

namespace {

void run(int command, ZemoCommandParam* params) {
    // A table entry the host has no native function for runs nothing.
    if (ZemoCommandHandler handler = zemo_command_handler(command)) handler(params);
}

// Only the first `count` entries are replaced; later dispatch entries keep what an earlier command
// left there.
void copy_params(int count) {
    for (int i = 0; i < count; ++i) g_zemo_dispatch_params[i] = g_zemo_cmd_params[i];
}

/// Checks and packs a song command; false when nothing is to run: `result` is then -1 for data
/// that is not a sequence and 0 for the song already playing, else the song id.
bool prepare_song_command(std::int32_t command, std::int32_t* result) {
    const void* data = g_zemo_cmd_params[0].data;
    *result = -1;
    // The order matters: the extent must be known to cover a header before the magic check and the
    // reads below touch it.
    if (data == nullptr || !zemo_extent_holds(zemo_extent_of(data), data, sizeof(ZemoHeader)) ||
        zemo_check_magic(data) != 0)
        return false;
    const auto* header = static_cast<const ZemoHeader*>(data);
    const ZemoSongState* secondary = g_zemo_seq_channel1;
    *result = 0;
    // A request for the current primary is dropped only if there is no secondary or the secondary
    // has the same id. While a different song plays as the secondary, the command still runs.
    if (header->id == g_zemo_seq_master_state.song_id && (secondary == nullptr || secondary->song_id == header->id))
        return false;
    sdk_long reverb_type = 0;
    SpuGetReverbModeType(&reverb_type);
    // The reverb mode is switched only when it differs, and before the handler starts the song.
    if (header->reverb_type != reverb_type) zemo_switch_reverb_mode_type(header->reverb_type);
    g_zemo_dispatch_params[0].data = data;
    g_zemo_dispatch_params[2].value = header->id;
    if (command == ZEMO_CMD_PLAY_SONG_WITH_TICKS) {
        // This command has no channel mask, so its parameter 1 is the measure count and goes to
        // entry 4, where the other song commands put parameter 2.
        g_zemo_dispatch_params[4] = g_zemo_cmd_params[1];
    } else {
        const std::int32_t mask = g_zemo_cmd_params[1].value;
        // Bit 0 is always included: mask 6 becomes 7. A mask of 0 becomes -1, which has every bit
        // set.
        g_zemo_dispatch_params[3].value = mask != 0 ? (mask | 1) : -1;
        g_zemo_dispatch_params[4] = g_zemo_cmd_params[2];
    }
    *result = header->id;
    return true;
}

}  // namespace

void zemo_ignore_command(ZemoCommandParam*) {}

// Every case leaves through `break`, so the event is enabled again at the end; a `return` inside
// the switch would skip that.
std::int32_t zemo_send_command(std::int32_t command) {
    sov_native_zemo_disable_event(0);
    std::int32_t result = 0;
    ZemoCommandParam* dispatch = g_zemo_dispatch_params;
    switch (command) {
    case ZEMO_CMD_PLAY_SONG:
    case ZEMO_CMD_PLAY_SONG_WITH_TICKS:
    case ZEMO_CMD_START_SONG_CHANNELS:
    case ZEMO_CMD_SWITCH_SONG:
        if (prepare_song_command(command, &result)) run(command, dispatch);
        break;
    case ZEMO_CMD_RESUME_ALL:
        run(ZEMO_CMD_RESUME_SONG, dispatch);
        run(ZEMO_CMD_RESUME_SFX, dispatch);
        // The nested send disables and enables the event itself and takes the default case, which
        // copies six parameters. The two handlers above run on the dispatch block as it stood.
        zemo_send_command(ZEMO_CMD_RESUME_XA);
        break;
    case ZEMO_CMD_PAUSE_ALL:
        run(ZEMO_CMD_PAUSE_SONG, dispatch);
        run(ZEMO_CMD_PAUSE_SFX, dispatch);
        zemo_send_command(ZEMO_CMD_PAUSE_XA);
        break;
    case ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER_AND_VOLUME:
        // Both handlers read the same dispatch block, so one value sets the tempo modifier and the
        // master volume.
        copy_params(1);
        run(ZEMO_CMD_SET_MASTER_TEMPO_MODIFIER, dispatch);
        run(ZEMO_CMD_SET_MASTER_VOLUME, dispatch);
        break;
    case ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME:
        copy_params(2);
        run(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER, dispatch);
        run(ZEMO_CMD_FADE_MASTER_VOLUME, dispatch);
        break;
    case ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_AND_VOLUME_FROM:
        copy_params(3);
        run(ZEMO_CMD_FADE_MASTER_TEMPO_MODIFIER_FROM, dispatch);
        run(ZEMO_CMD_FADE_MASTER_VOLUME_FROM, dispatch);
        break;
    default:
        copy_params(6);
        run(command, dispatch);
        break;
    }
    sov_native_zemo_enable_event(0);
    return result;
}
