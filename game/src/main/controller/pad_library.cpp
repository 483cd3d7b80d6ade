/*
 * Samples both pads at most once per vertical blank and answers the game's pad queries from the
 * last sample. The vertical-blank trampoline only marks a sample as due; sov_native_PadChkVsync
 * later copies the packets into the game's buffers, which sov_native_PadGetState decodes. Actuator
 * and mode calls go on to the rumble code with the port turned into an index. The trampoline stays
 * hooked while communication runs or the game has a callback set.
 */
#include "main/controller/pad_library.h"

#include <cstring>

#include "core/session.h"
#include "input/rumble.h"
#include "libpad.h"
#include "ruze/pads.h"
#include "ruze/vblank.h"

namespace {

struct PadLibraryState {
    bool g_ruze_pad_initialized = false;
    std::uint8_t* g_receive_buffers[2] = {};
    bool g_pad_communication_started = false;
    bool g_pad_sample_pending = false;
    ControllerVSyncCallback g_game_vsync_callback = nullptr;
    bool g_vsync_trampoline_installed = false;
    RuzeVSyncCb g_previous_ruze_vsync_callback = nullptr;
};

PadLibraryState s_pad;

// Runs the callback that was hooked before it, then the game's, so both still fire once per blank.
void controller_vsync_trampoline() {
    if (s_pad.g_pad_communication_started) s_pad.g_pad_sample_pending = true;
    if (s_pad.g_previous_ruze_vsync_callback) s_pad.g_previous_ruze_vsync_callback();
    if (s_pad.g_game_vsync_callback) s_pad.g_game_vsync_callback();
}

void install_trampoline() {
    // A second hook would get the trampoline back as its own predecessor, and it would then call
    // itself without end.
    if (s_pad.g_vsync_trampoline_installed) return;
    s_pad.g_previous_ruze_vsync_callback = Ruze_SetVSyncCb(controller_vsync_trampoline);
    s_pad.g_vsync_trampoline_installed = true;
}

void remove_trampoline_unless_needed() {
    // Callers clear their own reason (the callback or the started flag) before calling, or the
    // hook stays.
    if (!s_pad.g_vsync_trampoline_installed || s_pad.g_game_vsync_callback || s_pad.g_pad_communication_started) return;
    Ruze_SetVSyncCb(s_pad.g_previous_ruze_vsync_callback);
    s_pad.g_previous_ruze_vsync_callback = nullptr;
    s_pad.g_vsync_trampoline_installed = false;
}

// Port 0x10 gives 1; a port such as 0x11 gives -1, which the rumble calls receive as it is.
int rumble_index(int port) { return port == 0x00 ? 0 : port == 0x10 ? 1 : -1; }

}  // namespace

void sov_native_PadInitDirect(std::uint8_t* port1_buffer, std::uint8_t* port2_buffer) {
    if (!s_pad.g_ruze_pad_initialized) {
        PadInit(0);
        s_pad.g_ruze_pad_initialized = true;
    }
    sov_native_controller_rumble_reset();
    s_pad.g_receive_buffers[0] = port1_buffer;
    s_pad.g_receive_buffers[1] = port2_buffer;
    // The 0xFF fill makes the first byte nonzero, so sov_native_PadGetState reports 0 until a
    // sample arrives.
    for (std::uint8_t* buffer : s_pad.g_receive_buffers)
        if (buffer) std::memset(buffer, 0xFF, ruze_pad_frame_bytes);
}

void sov_native_PadStartCom(void) {
    s_pad.g_pad_communication_started = true;
    // Marked due at once, so the first check after the start samples without waiting for a blank.
    s_pad.g_pad_sample_pending = true;
    install_trampoline();
}

void sov_native_PadStopCom(void) {
    sov_native_controller_rumble_stop();
    s_pad.g_pad_communication_started = false;
    s_pad.g_pad_sample_pending = false;
    remove_trampoline_unless_needed();
}

int sov_native_PadChkVsync(void) {
    // Several blanks between two calls collapse into one sample, because the flag doesn't count.
    if (!s_pad.g_pad_communication_started || !s_pad.g_pad_sample_pending) return 0;
    for (int port = 0; port < 2; ++port)
        if (s_pad.g_receive_buffers[port]) Ruze_PadsGet(port, s_pad.g_receive_buffers[port], ruze_pad_frame_bytes);
    sov_native_session_pad_sample(s_pad.g_receive_buffers);
    sov_native_controller_rumble_sample();
    s_pad.g_pad_sample_pending = false;
    return 1;
}

int sov_native_PadGetState(int port) {
    const int index = rumble_index(port);
    if (!s_pad.g_pad_communication_started || index < 0) return 0;
    const std::uint8_t* buffer = s_pad.g_receive_buffers[index];
    if (!buffer || buffer[0] != 0) return 0;
    // A multitap's id (0x8000) moves the first packet two bytes on.
    const std::uint8_t* packet = buffer[1] == 0x80 ? buffer + 2 : buffer;
    // Bytes 00 41 give kind 0x41 and state 2; with a multitap, 00 80 00 73 gives kind 0x73 and
    // state 6. A rumble state of 0 or more takes precedence over both.
    const int kind = packet[1];
    if (packet[0] != 0 || kind == 0xFF) return 0;
    const int rumble = sov_native_controller_rumble_state(index, kind);
    if (rumble >= 0) return rumble;
    if (kind == 0x41 || kind == 0x53) return 2;
    return kind == 0x73 ? 6 : 0;
}

int sov_native_PadInfoMode(int port, int term, int offset) {
    if (!s_pad.g_pad_communication_started) return 0;
    return sov_native_controller_rumble_info_mode(rumble_index(port), term, offset);
}

int sov_native_PadInfoAct(int port, int actuator, int term) {
    if (!s_pad.g_pad_communication_started) return 0;
    return sov_native_controller_rumble_info_act(rumble_index(port), actuator, term);
}

int sov_native_PadSetActAlign(int port, const std::uint8_t* alignment) {
    if (!s_pad.g_pad_communication_started) return 0;
    return sov_native_controller_rumble_align(rumble_index(port), alignment);
}

int sov_native_PadSetMainMode(int port, int mode, int lock) {
    if (!s_pad.g_pad_communication_started) return 0;
    return sov_native_controller_rumble_set_mode(rumble_index(port), mode, lock);
}

void sov_native_PadSetAct(int port, const std::uint8_t* data, int length) {
    sov_native_controller_rumble_register(rumble_index(port), data, length);
}

ControllerVSyncCallback sov_native_VSyncCallback(ControllerVSyncCallback callback) {
    const ControllerVSyncCallback previous = s_pad.g_game_vsync_callback;
    s_pad.g_game_vsync_callback = callback;
    if (callback) install_trampoline();
    else remove_trampoline_unless_needed();
    return previous;
}

void sov_native_pad_library_reset(void) {
    s_pad.g_game_vsync_callback = nullptr;
    s_pad.g_pad_communication_started = false;
    // Must run before the state is wiped, since it needs the saved callback to put back.
    remove_trampoline_unless_needed();
    s_pad = PadLibraryState{};
}
