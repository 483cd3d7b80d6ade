/*
 * Answers memory-card calls by raising kernel events at once, while the block number and the data
 * in the buffers go nowhere. A call for a valid channel raises its events before it returns, and
 * the channel alone decides between I/O end and timeout. Separately, descriptors opened on a "bu"
 * device with the async flag are kept in a small table, and finished file I/O raises a card event
 * only for a descriptor found there. The table and the last queried channel share one global
 * state, which Ruze_CardResetState clears.
 */
#include <cstring>
#include <sys/stat.h>

#include "libcard.h"
#include "libetc.h"
#include "ruze/kernel.h"
#include "ruze/log.h"

namespace {
constexpr std::uint32_t kSoftwareCard = 0xF4000001;
constexpr std::uint32_t kHardwareCard = 0xF0000011;
constexpr std::uint32_t kIoEnd = 0x0004;
constexpr std::uint32_t kTimeout = 0x0100;
constexpr int kAsyncFlag = 0x8000;
constexpr int kMaxAsyncFds = 16;
constexpr int kSectorAttempts = 8;

struct RuzeCardState {
    int last_channel;
    // Only the first async_count entries are in use, in no fixed order.
    int async_fds[kMaxAsyncFds];
    int async_count;
};
RuzeCardState g_ruze_card = {};

// Bits 0, 1 and 4 may be set, which admits 0x00 to 0x03 and 0x10 to 0x13. 0x04 fails, and so does
// a negative number because of its high bits.
bool channel_valid(int chan) { return (chan & ~0x13) == 0; }

// Multitap sub-ports (chan & 3) have no card here: they answer with a timeout.
std::uint32_t channel_spec(int chan) { return (chan & 3) ? kTimeout : kIoEnd; }
}  // namespace

void InitCARD(int val) {
    ChangeClearPAD(0);
    PS1_EnterCriticalSection();
    InitCARD2(ReadInitPadFlag() ? val : 0);
    PS1_ExitCriticalSection();
}
int StartCARD(void) {
    PS1_EnterCriticalSection();
    StartCARD2();
    ChangeClearPAD(0);
    PS1_ExitCriticalSection();
    return 1;
}
int StopCARD(void) { return StopCARD2(); }
void InitCARD2(int) {}
int StartCARD2(void) { return 1; }
int StopCARD2(void) { return 1; }
void _new_card(void) {}
void _ExitCard(void) {}
int _card_status(int) { return 1; }
int _card_wait(int) { return 1; }
int _card_auto(int val) { return val; }

void _bu_init(void) {
    ::mkdir("bu00", 0755);
    ::mkdir("bu10", 0755);
}

int _card_info(int chan) {
    if (!channel_valid(chan)) return 0;
    // Stored only after the check, so _card_chan keeps the last valid channel when a call is
    // refused.
    g_ruze_card.last_channel = chan;
    Ruze_KernelRaise(kSoftwareCard, channel_spec(chan));
    Ruze_KernelRaise(kHardwareCard, channel_spec(chan));
    return 1;
}
int _card_load(int chan) { return _card_info(chan); }

int _card_read(int chan, int, std::uint8_t*) {
    if (!channel_valid(chan)) return 0;
    Ruze_KernelRaise(kHardwareCard, channel_spec(chan));
    return 1;
}
int _card_write(int chan, int block, std::uint8_t* buf) { return _card_read(chan, block, buf); }

int _card_clear(int chan) {
    _new_card();
    return _card_write(chan, 63, nullptr);
}

int _card_sector_write(int chan, int block, std::uint8_t* buf) {
    if (!buf) return 0;
    std::uint8_t check = 0;
    // Byte 127 becomes the XOR of bytes 0 to 126, written into the caller's own buffer, which must
    // therefore hold 128 writable bytes.
    for (int i = 0; i < 127; ++i) check ^= buf[i];
    buf[127] = check;
    for (int attempt = 0; attempt < kSectorAttempts; ++attempt) {
        if (channel_valid(chan)) {
            _card_write(chan, block, buf);
            _card_write(chan, block, buf);
        }
        if (buf[127] == 0) return 1;
    }
    return 0;
}

int _card_chan(void) { return g_ruze_card.last_channel; }

void open_card_fd(int fd, const char* devname, int flag) {
    if (!devname || std::strncmp(devname, "bu", 2) != 0 || !(flag & kAsyncFlag)) return;
    if (g_ruze_card.async_count >= kMaxAsyncFds) {
        RUZE_LOG(RUZE_LOG_WARN, "too many FASYNC file descriptors, %s stays synchronous", devname);
        return;
    }
    g_ruze_card.async_fds[g_ruze_card.async_count++] = fd;
}

void close_card_fd(int fd) {
    for (int i = 0; i < g_ruze_card.async_count; ++i) {
        if (g_ruze_card.async_fds[i] != fd) continue;
        // The last entry fills the gap, so removal needs no shifting. If a descriptor is listed
        // twice, one call removes one entry.
        g_ruze_card.async_fds[i] = g_ruze_card.async_fds[--g_ruze_card.async_count];
        return;
    }
}

void raise_card_io_end(int fd) {
    for (int i = 0; i < g_ruze_card.async_count; ++i) {
        if (g_ruze_card.async_fds[i] != fd) continue;
        Ruze_KernelRaise(kSoftwareCard, kIoEnd);
        return;
    }
}

void Ruze_CardResetState(void) { g_ruze_card = {}; }
