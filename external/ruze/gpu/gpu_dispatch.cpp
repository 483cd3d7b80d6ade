// GP0 packet dispatch: the drawing state the console's GPU keeps, fills and VRAM copies, primitives
// handed to the batcher, and custom commands registered for the free codes.
#include <cstring>

#include "ruze/gpu.h"
#include "ruze/log.h"

namespace {

// Each entry holds two signed 16-bit halves, x or width in the low one: position 0xFFFF0010 is x
// 16, y -1.
PS1_RECT RectFrom(std::uint64_t position, std::uint64_t size) {
    return PS1_RECT{static_cast<short>(position & 0xFFFF), static_cast<short>((position >> 16) & 0xFFFF),
                    static_cast<short>(size & 0xFFFF), static_cast<short>((size >> 16) & 0xFFFF)};
}

// Returns how many entries the handler used, held to 1..left. Zero or less would stall the loop in
// DispatchPackets, and more than left would step past the run, so such a result skips one entry
// instead.
int RunCustom(std::uint32_t code, const std::uint64_t* entry, int left) {
    const UserGpuCommand& user = g_ruze_gpu.user_gpu_commands[code];
    if (user.handler == nullptr) {
        RUZE_LOG(RUZE_LOG_WARN, "unsupported command %02X", code);
        return 1;
    }
    const int used = user.handler(entry, left, user.userdata);
    if (used <= 0 || used > left) {
        RUZE_LOG(RUZE_LOG_WARN, "custom command %02X returned invalid length %d", code, used);
        return 1;
    }
    return used;
}

// Records the primitive's texture page, offers it to the back end's filter, and pushes it to the
// batcher if the filter declines. The result stays within 1..left so that the caller's walk moves
// on and ends inside the run.
int RunPrimitive(const RuzeGpuDrawBackend* backend, const std::uint64_t* entry, int left) {
    const auto cmd = static_cast<std::uint32_t>(entry[0]);
    const std::uint32_t code = cmd >> 24;
    const bool textured = (cmd & (1u << 26)) != 0;
    if (textured && (cmd & (1u << 30)) == 0 && (cmd & (1u << 29)) != 0) {
        // A textured polygon carries its own page; the dithering and display-area bits stay.
        const int at = (cmd & (1u << 28)) ? 5 : 4;
        // The page is in the upper half of the second vertex's texture word. Flat polygons have it
        // at entry 4, after command, position, texture, position; a Gouraud one has a colour
        // before the second vertex, hence 5. A cut-off packet leaves the page unchanged.
        if (at < left) {
            const std::uint32_t page = static_cast<std::uint32_t>(entry[at] >> 16) & 0x1FF;
            g_ruze_gpu.gpu_status = (g_ruze_gpu.gpu_status & ~0x1FFu) | page;
            backend->set_texpage_mode(0xE1000000u | (g_ruze_gpu.gpu_status & 0x600) | page);
        }
    }
    // Matches textured flat quads (0x2C to 0x2F) and textured rectangles of free size (0x64 to
    // 0x67). The quad is the longer, at 1 + 4 + 4 = 9 words, which sets the size of the array.
    if ((code & 0x7C) == 0x2C || (code & 0x7C) == 0x64) {
        std::uint32_t words[9] = {};
        const int n = left < 9 ? left : 9;
        for (int k = 0; k < n; ++k) words[k] = static_cast<std::uint32_t>(entry[k]);
        const int taken = backend->prim_filter(words, n, g_ruze_gpu.gpu_status & 0x1FF);
        // A positive result means the filter has dealt with the primitive, so it must not be
        // pushed as well.
        if (taken > 0) return taken < left ? taken : left;
    }
    const int used = backend->push_prim(entry, left);
    if (used < 1) return 1;
    return used < left ? used : left;
}

}  // namespace

// Tells GPU_Enqueue how a packet's payload is stored: true for consecutive 32-bit words, false for
// 64-bit entries. A wrong answer makes the queue misread the whole packet.
bool Ruze_GpuCodeIsPacked(std::uint32_t code) {
    code &= 0xFF;
    return code == 0x02 || (code >= 0x20 && code <= 0x7F) || g_ruze_gpu.user_gpu_packet_commands[code] != 0;
}

// Works out the length from the command word alone. A textured flat quad, 0x2C, takes 1 + 4 + 4 =
// 9 entries; with Gouraud shading, 0x3C, three more colours make 12, the first colour being in the
// command word.
int Ruze_GpuPrimitiveLength(const std::uint64_t* entries, int count, int* points) {
    const auto cmd = static_cast<std::uint32_t>(entries[0]);
    const bool textured = (cmd & (1u << 26)) != 0;
    const bool gouraud = (cmd & (1u << 28)) != 0;
    int n = 0, words = 1;
    switch ((cmd >> 29) & 3) {
        case 1:  // polygon
            n = (cmd & (1u << 27)) ? 4 : 3;
            words += n + (textured ? n : 0) + (gouraud ? n - 1 : 0);
            break;
        case 2: {  // line; a multi-point line ends in a terminator word
            const std::uint32_t kind = (cmd >> 26) & 3;
            // The point count comes from the command bits, not from a search for the terminator.
            // 0x48 gives kind 2, so 3 points and 1 + 3 + 1 = 5 words; 0x4C gives kind 3, so 4
            // points and 6 words.
            n = kind <= 1 ? 2 : static_cast<int>(kind) + 1;
            words += n + (gouraud ? n - 1 : 0) + (kind != 0 ? 1 : 0);
            break;
        }
        case 3:  // rectangle
            n = 4;
            // Bits 27 and 28 are the size code here, so bit 28 does not mean shading; a size word
            // follows only when both are clear. 0x64 takes 4 words and 0x74 takes 3.
            words += 1 + (textured ? 1 : 0) + (((cmd >> 27) & 3) == 0 ? 1 : 0);
            break;
        default:
            words = 1;
            break;
    }
    // A primitive cut off by the end of the run reports 0 points and the entries that are left, so
    // a caller can step over it without reading its vertices.
    if (points != nullptr) *points = words <= count ? n : 0;
    return words <= count ? words : count;
}

// Walks the run packet by packet; each case sets how many entries it used, with 1 as the default.
// Entries must start on a packet boundary, because a length is known only from the command word
// that opens it.
void DispatchPackets(const std::uint64_t* entries, int count) {
    const RuzeGpuDrawBackend* backend = Ruze_GpuDrawBackend();
    int i = 0;
    while (i < count) {
        const auto word = static_cast<std::uint32_t>(entries[i]);
        const std::uint32_t code = word >> 24;
        const int left = count - i;
        int used = 1;
        switch (code) {
            case 0x00:
            case 0x01:
            case 0xA0:
            case 0xC0:
                break;
            case 0x02: {
                if (left < 3) return;  // a run always holds whole packets; never read past it
                const PS1_RECT rect = RectFrom(entries[i + 1], entries[i + 2]);
                backend->clear_image(&rect, word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
                used = 3;
                break;
            }
            case 0x80: {
                if (left < 4) return;
                // The entries after the command are source, destination and size, so the source
                // rectangle is built from the first and third.
                const PS1_RECT src = RectFrom(entries[i + 1], entries[i + 3]);
                const auto dx = static_cast<short>(entries[i + 2] & 0xFFFF);
                const auto dy = static_cast<short>((entries[i + 2] >> 16) & 0xFFFF);
                backend->move_image(&src, dx, dy);
                backend->image_moved(src.x, src.y, src.w, src.h, dx, dy);
                used = 4;
                break;
            }
            case 0xE1:
                // Replaces all 11 kept bits. RunPrimitive later changes just the low nine and
                // passes them to the filter as the current page.
                g_ruze_gpu.gpu_status = word & 0x7FF;
                backend->set_texpage_mode(word);
                break;
            case 0xE2:
                backend->set_texture_window(word & 0x1F, (word >> 5) & 0x1F, (word >> 10) & 0x1F,
                                            (word >> 15) & 0x1F);
                break;
            case 0xE3:
                backend->set_area_start(word & 0x3FF, (word >> 10) & 0x3FF);
                break;
            case 0xE4:
                backend->set_area_end(word & 0x3FF, (word >> 10) & 0x3FF);
                break;
            case 0xE5:
                // Two signed 11-bit fields, x in bits 0 to 10 and y in bits 11 to 21.
                backend->set_offset(Ruze_GpuSignExtend11(word), Ruze_GpuSignExtend11(word >> 11));
                break;
            case 0xE6:
                backend->set_mask(word & 1, (word >> 1) & 1);
                break;
            default:
                if (code >= 0x20 && code <= 0x7F) {
                    used = RunPrimitive(backend, entries + i, left);
                } else {
                    // Only codes without a case above and outside 0x20 to 0x7F get here, so a
                    // handler registered for any other code is not called.
                    used = RunCustom(code, entries + i, left);
                }
                break;
        }
        i += used;
    }
}

int Ruze_GpuDisplayCommand(std::uint32_t word) {
    const RuzeGpuDrawBackend* backend = Ruze_GpuDrawBackend();
    // Only six bits of the code count, so 0x43 acts as 0x03.
    const std::uint32_t code = (word >> 24) & 0x3F;
    switch (code) {
        case 0x00:
            backend->display_reset();
            break;
        case 0x01:
        case 0x02:
        case 0x04:
            break;
        case 0x03:
            backend->display_enable((word & 1) == 0);
            break;
        case 0x05:
            // The mask 0x3FE makes the horizontal start even: 321 becomes 320.
            backend->display_area(word & 0x3FE, (word >> 10) & 0x3FF);
            break;
        case 0x06:
            backend->display_horizontal_range(word & 0xFFF, (word >> 12) & 0xFFF);
            break;
        case 0x07:
            backend->display_vertical_range(word & 0x3FF, (word >> 10) & 0x3FF);
            break;
        case 0x08:
            backend->set_display_mode(word & 0xFFFFFF);
            break;
        default:
            RUZE_LOG(RUZE_LOG_WARN, "unhandled ctl %02X (%08X)", code, word);
            break;
    }
    return 0;
}

int Ruze_GpuRegisterCommandHandler(int code, RuzeGpuCommandHandler handler, void* userdata) {
    if (code < 0 || code > 255) return -1;
    // A null handler removes the command and drops its userdata too, so no stale pointer stays in
    // the table.
    g_ruze_gpu.user_gpu_commands[code] = UserGpuCommand{handler, handler != nullptr ? userdata : nullptr};
    return 0;
}

int sov_ruze_gpu_command_is_packet(int code, int packet) {
    if (code < 0 || code >= 256) return -1;
    g_ruze_gpu.user_gpu_packet_commands[code] = packet != 0 ? 1 : 0;
    return 0;
}

int Ruze_GpuSetHorizontalGrid(int source_width, int target_width) {
    return Ruze_GpuDrawBackend()->set_horizontal_grid(source_width, target_width);
}
