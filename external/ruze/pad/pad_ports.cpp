// The two controller ports as the SDK sees them: their frames, channel kinds, the buffers filled
// at every vertical blank, and the SDK's pad entry points.
#include <cstring>

#include "libpad.h"
#include "ruze/log.h"
#include "ruze/pads.h"

namespace {

// Keeps the latest frame of both ports and serves it to the SDK calls. The first read or buffer
// delivery after Ruze_PadsNewBlank polls the devices, and later ones in the same blank reuse that
// result, so all readers agree. Ruze_PadsSet stores a frame and marks the blank as sampled, which
// also lets outside frames take the place of device input.
struct PortsState {
    ControllerPort ports[2];
    std::uint8_t* buffers[2] = {};
    int lengths[2] = {};
    bool sampled = false;
};

// Frames start as 0xFF, the pattern for no controller. Channel 0 starts as a digital pad on both
// ports, and the other channels are disconnected.
PortsState make_ports() {
    PortsState s;
    for (ControllerPort& p : s.ports) {
        std::memset(p.frame, 0xFF, sizeof p.frame);
        p.kinds[0] = RUZE_CTRL_DIGITAL_PAD;
        p.kinds[1] = p.kinds[2] = p.kinds[3] = RUZE_CTRL_DISCONNECTED;
    }
    return s;
}

PortsState s_ports = make_ports();

// Limits just the upper end; callers exclude zero and negative lengths beforehand.
int clamp_length(int length) { return length < ruze_pad_frame_bytes ? length : ruze_pad_frame_bytes; }

// Up with Down, or Left with Right, can't both be pressed on the first pad.
std::uint32_t port_bits(int port) {
    std::uint8_t frame[ruze_pad_frame_bytes];
    Ruze_PadsGet(port, frame, sizeof frame);
    const std::uint8_t kind = frame[1];
    // Buttons are taken from a present controller of three known kinds; anything else reads as
    // nothing pressed.
    if (frame[0] != 0 || (kind != 0x41 && kind != 0x53 && kind != 0x73)) return 0;
    // Frames are active low: bytes 0xFF, 0xBF become 0x0040.
    return ~((static_cast<std::uint32_t>(frame[2]) << 8) | frame[3]) & 0xFFFFu;
}

// Polls unless the frames of this blank were already taken or set.
void sample_once() {
    if (s_ports.sampled) return;
    // Set before polling, so that a read made from inside the poll doesn't start another.
    s_ports.sampled = true;
    Ruze_PadsPoll();
}

}  // namespace

void Ruze_PadsNewBlank(void) { s_ports.sampled = false; }

void Ruze_PadsGet(int port, std::uint8_t* destination, int length) {
    // Bad arguments return before sampling and leave the destination untouched. A short length
    // receives the start of the frame.
    if (port < 0 || port > 1 || !destination || length <= 0) return;
    sample_once();
    std::memcpy(destination, s_ports.ports[port].frame, static_cast<std::size_t>(clamp_length(length)));
}

void Ruze_PadsSet(int port, const std::uint8_t* source, int length) {
    if (port < 0 || port > 1 || !source || length <= 0) return;
    std::memcpy(s_ports.ports[port].frame, source, static_cast<std::size_t>(clamp_length(length)));
    // Without this, the next read in the same blank would poll and overwrite the frame just
    // stored.
    s_ports.sampled = true;
}

// Kind 0 changes nothing, which makes it a query. The previous kind is returned in either case,
// and 0 for a bad port or channel.
int Ruze_PadsSetKind(int port, int channel, int kind) {
    if (port < 0 || port > 1 || channel < 0 || channel > 3) return 0;
    const int previous = s_ports.ports[port].kinds[channel];
    if (kind != 0) s_ports.ports[port].kinds[channel] = static_cast<std::uint8_t>(kind);
    return previous;
}

// The pointers are kept, so the buffers must outlive the registration. A null pointer or a length
// of zero or less turns that port's delivery off.
void Ruze_PadsRegisterBuffers(std::uint8_t* a, int length_a, std::uint8_t* b, int length_b) {
    s_ports.buffers[0] = a && length_a > 0 ? a : nullptr;
    s_ports.lengths[0] = a && length_a > 0 ? length_a : 0;
    s_ports.buffers[1] = b && length_b > 0 ? b : nullptr;
    s_ports.lengths[1] = b && length_b > 0 ? length_b : 0;
}

void Ruze_PadsDeliverBuffers(void) {
    for (int port = 0; port < 2; ++port) {
        if (!s_ports.buffers[port]) continue;
        // Sits behind the buffer check, so nothing is polled when no buffer is registered.
        sample_once();
        std::memcpy(s_ports.buffers[port], s_ports.ports[port].frame,
                    static_cast<std::size_t>(clamp_length(s_ports.lengths[port])));
    }
}

// Also forgets the registered buffers, so delivery stops until they are registered again.
void Ruze_PadsResetPorts(void) { s_ports = make_ports(); }

// Buffers are zeroed and stay so until the first delivery. A null buffer is logged but isn't an
// error; its port is skipped.
int InitPAD(std::uint8_t* buffer_a, int length_a, std::uint8_t* buffer_b, int length_b) {
    PadInit(0);
    if (buffer_a && length_a > 0) std::memset(buffer_a, 0, static_cast<std::size_t>(length_a));
    if (buffer_b && length_b > 0) std::memset(buffer_b, 0, static_cast<std::size_t>(length_b));
    if (!buffer_a) RUZE_LOG(RUZE_LOG_WARN, "bufA is NULL");
    if (!buffer_b) RUZE_LOG(RUZE_LOG_WARN, "bufB is NULL");
    Ruze_PadsRegisterBuffers(buffer_a, length_a, buffer_b, length_b);
    return 1;
}

int InitTAP(std::uint8_t* buffer_a, int length_a, std::uint8_t* buffer_b, int length_b) {
    return InitPAD(buffer_a, length_a, buffer_b, length_b);
}

int StartPAD(void) { return 1; }
int StartTAP(void) { return 1; }

int PAD_init(void) {
    PadInit(0);
    return 1;
}

// The destination must hold a full frame, as no length is passed; 0 means that nothing was
// written.
int PAD_dr(int port, std::uint8_t* destination) {
    if (port < 0 || port > 1 || !destination) return 0;
    Ruze_PadsGet(port, destination, ruze_pad_frame_bytes);
    return ruze_pad_frame_bytes;
}

std::uint32_t PadRead(int) {
    std::uint32_t first = port_bits(0);
    // Opposite directions cancel each other and leave the other buttons: 0xA040, Left and Right
    // with Cross, becomes 0x0040.
    if ((first & 0xA000u) == 0xA000u) first &= ~0xA000u;  // Left (15) with Right (13)
    if ((first & 0x5000u) == 0x5000u) first &= ~0x5000u;  // Down (14) with Up (12)
    // The second pad takes the upper 16 bits, without the filtering of opposite directions.
    return first | (port_bits(1) << 16);
}

void PadStop(void) {}
void StopPAD(void) {}
void PadInitMtap(std::uint8_t*, std::uint8_t*) {}
void PadStartCom(void) {}
void ChangeClearPAD(int) {}
int PadGetState(int) { return 0; }
int PadSetActAlign(int, const std::uint8_t*) { return 0; }
int ReadInitPadFlag(void) { return 0; }
