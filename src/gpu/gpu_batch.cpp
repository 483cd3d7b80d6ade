// The primitive batcher: console polygons, lines and rectangles become vertices and triangle
// indices, drawn in one render pass per flush into the VRAM image.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "ruze/gpu.h"
#include "ruze/log.h"

SovGpuBatch g_gpu_batch;

namespace {

SovGpuBatch& B() { return g_gpu_batch; }

bool Overlaps(SovGpuRect a, SovGpuRect b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// Draws the batch when the next primitive would not fit. A batch that cannot be drawn (no command
// buffer) is dropped rather than overrun.
void MakeRoom(int vertices, int indices) {
    auto fits = [&] {
        return B().n_vertices + vertices <= SOV_GPU_MAX_VERTICES && B().n_indices + indices <= SOV_GPU_MAX_INDICES;
    };
    if (fits()) return;
    Draw_FlushBuffer();
    if (!fits()) {
        RUZE_LOG(RUZE_LOG_WARN, "batch could not be drawn, dropping %d vertices", B().n_vertices);
        Draw_ResetBuffer();
    }
}

bool DitherOn() { return B().dither_mode != RUZE_DITHER_OFF && B().s_dither; }

struct RectSize {
    int w, h;
};

// A rectangle's size: from its size word (width in the low, height in the high 16 bits) when it is
// free, else 1, 8 or 16 square.
RectSize RectangleSize(std::uint32_t cmd, const std::uint64_t* size_word) {
    switch ((cmd >> 27) & 3) {
        case 0: {
            const auto size = static_cast<std::uint32_t>(*size_word);
            return {static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16)};
        }
        case 1:
            return {1, 1};
        case 2:
            return {8, 8};
        default:
            return {16, 16};
    }
}

// The texel rows and columns a primitive reads, from its corners' texture coordinates (the console
// steps them between the corners' own values) or its rectangle's corner and size; one that wraps in
// its page, or runs under a texture window, reads the whole page as far as it is known here.
struct TexelSpan {
    int u0 = 0, u1 = 255, v0 = 0, v1 = 255;
};

TexelSpan SampledTexels(const std::uint64_t* e, int count, std::uint32_t cmd) {
    TexelSpan span;
    if (B().cur_twin != 0x0000FFFF) return span;
    auto take = [&](std::uint32_t tex, bool first) {
        const int u = static_cast<int>(tex & 0xFF), v = static_cast<int>((tex >> 8) & 0xFF);
        span.u0 = first ? u : std::min(span.u0, u);
        span.u1 = first ? u : std::max(span.u1, u);
        span.v0 = first ? v : std::min(span.v0, v);
        span.v1 = first ? v : std::max(span.v1, v);
    };
    if (((cmd >> 29) & 3) == 1) {
        const bool gouraud = (cmd & (1u << 28)) != 0;
        const int points = (cmd & (1u << 27)) ? 4 : 3;
        int k = 1;
        for (int j = 0; j < points; ++j) {
            k += (j > 0 && gouraud) ? 2 : 1;
            if (k >= count) return TexelSpan{};
            take(static_cast<std::uint32_t>(e[k++]), j == 0);
        }
        return span;
    }
    if (((cmd >> 27) & 3) == 0 && count <= 3) return span;
    const RectSize size = RectangleSize(cmd, e + 3);
    const int w = size.w, h = size.h;
    if (w <= 0 || h <= 0) return span;
    take(static_cast<std::uint32_t>(e[2]), true);
    // A rectangle that runs past texel 255 wraps to the page's first texels.
    const auto extend = [](int& low, int& high, int size) {
        high = low + size - 1;
        if (high > 255) low = 0, high = 255;
    };
    extend(span.u0, span.u1, w);
    extend(span.v0, span.v1, h);
    return span;
}

// A textured primitive that samples what the pending batch will draw must see those pixels. Only
// the texels it reads count: the field's menu windows take their frame pieces from rows of a page
// that lie below the lower drawing buffer, and a page-wide test would draw the batch before each.
void CheckTextureHazard(const std::uint64_t* e, int count, std::uint32_t cmd) {
    const bool polygon = ((cmd >> 29) & 3) == 1;
    const bool rectangle = ((cmd >> 29) & 3) == 3;
    if (!polygon && !rectangle) return;
    std::uint32_t page = B().cur_tpage;
    if (polygon) {
        const int at = (cmd & (1u << 28)) ? 5 : 4;
        if (at >= count) return;
        page = static_cast<std::uint32_t>(e[at] >> 16);
    }
    if (count <= 2) return;
    const std::uint32_t depth = (page >> 7) & 3;
    // Texels per VRAM word: four at 4 bits, two at 8 bits, one at 15 bits.
    const int shift = depth == 0 ? 2 : depth == 1 ? 1 : 0;
    const TexelSpan span = SampledTexels(e, count, cmd);
    const int page_x = static_cast<int>(page & 0xF) * 64, page_y = static_cast<int>(page & 0x10) * 16;
    const SovGpuRect page_rect{page_x + (span.u0 >> shift), page_y + span.v0,
                               (span.u1 >> shift) - (span.u0 >> shift) + 1, span.v1 - span.v0 + 1};
    // Where the pending batch will draw, or what a canvas drew and VRAM does not hold yet.
    auto stale = [](SovGpuRect r) {
        return (B().n_vertices != 0 && Overlaps(r, B().scissor_rect)) || sov_video_canvas_dirty_meets(r);
    };
    bool hazard = stale(page_rect);
    if (!hazard && depth <= 1) {
        const std::uint32_t clut = static_cast<std::uint32_t>(e[2] >> 16) & 0xFFFF;
        const SovGpuRect clut_rect{static_cast<int>(clut & 0x3F) * 16, static_cast<int>((clut >> 6) & 0x1FF),
                                   depth == 0 ? 16 : 256, 1};
        hazard = stale(clut_rect);
    }
    if (hazard) {
        Draw_FlushBuffer();
        sov_video_sync_canvases(false);
    }
}

Vertex MakeVertex(std::uint32_t pos, std::uint32_t colour, std::uint8_t a) {
    Vertex v{};
    v.x = static_cast<std::int16_t>(Ruze_GpuSignExtend11(pos));
    v.y = static_cast<std::int16_t>(Ruze_GpuSignExtend11(pos >> 16));
    v.r = colour & 0xFF;
    v.g = (colour >> 8) & 0xFF;
    v.b = (colour >> 16) & 0xFF;
    v.a = a;
    v.c = 0xFFFF;
    v.twin = B().cur_twin;
    return v;
}

bool Fits(const Vertex& a, const Vertex& b, const Vertex& c) {
    const int w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const int h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return w < 1024 && h < 512;
}

// The console steps a triangle's colours and texture coordinates from its leftmost corner in 12-bit
// fixed point: that corner's value plus one half, then per pixel right and down the plane's slopes
// cut toward zero, from the cross products of the corners (a, b, c in the console's order).
// The programs take the stepping from `start`, the vertex the triangle is drawn from; inside the
// triangle the stepped values stay between the corners' own.
VertexSteps ConsoleSteps(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& start) {
    VertexSteps s{};
    const std::int64_t area = static_cast<std::int64_t>(b.x - a.x) * (c.y - b.y) - static_cast<std::int64_t>(c.x - b.x) * (b.y - a.y);
    if (area == 0) return s;
    // Of two leftmost corners the console keeps the later one, except the last over the first.
    const Vertex& base = b.x <= a.x ? (c.x <= b.x ? c : b) : (c.x < a.x ? c : a);
    auto values = [](const Vertex& v) { return std::array<std::int64_t, 5>{v.r, v.g, v.b, v.u & 0xFF, v.v & 0xFF}; };
    const auto va = values(a), vb = values(b), vc = values(c), at_base = values(base);
    for (int i = 0; i < 5; ++i) {
        const std::int64_t dx = ((vb[i] - va[i]) * (c.y - b.y) - (vc[i] - vb[i]) * (b.y - a.y)) * 4096 / area;
        const std::int64_t dy = ((b.x - a.x) * (vc[i] - vb[i]) - (c.x - b.x) * (vb[i] - va[i])) * 4096 / area;
        s.dx[i] = static_cast<std::int32_t>(dx);
        s.dy[i] = static_cast<std::int32_t>(dy);
        s.at[i] = static_cast<std::int32_t>((at_base[i] << 12) + 2048 + dx * (start.x - base.x) + dy * (start.y - base.y));
        const auto low = static_cast<std::uint8_t>(std::min({va[i], vb[i], vc[i]}));
        const auto high = static_cast<std::uint8_t>(std::max({va[i], vb[i], vc[i]}));
        if (i < 4) {
            s.low[i] = low;
            s.high[i] = high;
        } else {
            s.v_low = low;
            s.v_high = high;
        }
    }
    return s;
}

void PushPolygon(const std::uint64_t* e, int points, std::uint32_t cmd, std::uint8_t a) {
    const bool textured = (cmd & (1u << 26)) != 0;
    const bool gouraud = (cmd & (1u << 28)) != 0;
    const bool raw = textured && (cmd & (1u << 24)) != 0;
    const std::uint32_t base_colour = raw ? 0x808080u : (cmd & 0xFFFFFF);
    Vertex v[4];
    std::uint32_t clut = 0xFFFF, page = B().cur_tpage;
    int k = 1;
    for (int j = 0; j < points; ++j) {
        std::uint32_t colour = base_colour;
        if (j > 0 && gouraud) {
            const auto word = static_cast<std::uint32_t>(e[k++]);
            if (!raw) colour = word & 0xFFFFFF;
        }
        v[j] = MakeVertex(static_cast<std::uint32_t>(e[k++]), colour, a);
        if (textured) {
            const auto tex = static_cast<std::uint32_t>(e[k++]);
            v[j].u = tex & 0xFF;
            v[j].v = (tex >> 8) & 0xFF;
            if (j == 0) clut = tex >> 16;
            if (j == 1) page = (tex >> 16) & 0x1FF;
        }
    }
    std::uint16_t t = textured ? static_cast<std::uint16_t>(page) : static_cast<std::uint16_t>(B().cur_tpage | 0x8000);
    t |= 0x2000;
    if (DitherOn() && (gouraud || (textured && !raw))) t |= 0x4000;
    const bool first = Fits(v[0], v[1], v[2]);
    const bool second = points == 4 && Fits(v[1], v[3], v[2]);
    if (!first && !second) return;
    const auto base = B().n_vertices;
    for (int j = 0; j < points; ++j) {
        v[j].c = static_cast<std::uint16_t>(textured ? clut : 0xFFFF);
        v[j].t = t;
        B().vertex_buf[base + j] = v[j];
    }
    // The console draws a quad as corners 0, 1, 2 then 1, 2, 3; the second is indexed from corner 1.
    B().steps_buf[base] = ConsoleSteps(v[0], v[1], v[2], v[0]);
    if (points == 4) B().steps_buf[base + 1] = ConsoleSteps(v[1], v[2], v[3], v[1]);
    B().n_vertices = static_cast<std::uint16_t>(base + points);
    std::uint16_t* idx = B().index_buf + B().n_indices;
    int n = 0;
    if (first) {
        idx[n++] = base;
        idx[n++] = static_cast<std::uint16_t>(base + 1);
        idx[n++] = static_cast<std::uint16_t>(base + 2);
    }
    if (second) {
        idx[n++] = static_cast<std::uint16_t>(base + 1);
        idx[n++] = static_cast<std::uint16_t>(base + 3);
        idx[n++] = static_cast<std::uint16_t>(base + 2);
    }
    B().n_indices += n;
}

void PushLine(const std::uint64_t* e, int points, std::uint32_t cmd, std::uint8_t a) {
    const bool gouraud = (cmd & (1u << 28)) != 0;
    std::uint32_t colours[4];
    std::uint32_t positions[4];
    int k = 1;
    for (int j = 0; j < points; ++j) {
        colours[j] = cmd & 0xFFFFFF;
        if (j > 0 && gouraud) colours[j] = static_cast<std::uint32_t>(e[k++]) & 0xFFFFFF;
        positions[j] = static_cast<std::uint32_t>(e[k++]);
    }
    const int segments = points - 1;
    MakeRoom(segments * 4, segments * 6);
    std::uint16_t t = static_cast<std::uint16_t>(B().cur_tpage | 0x8000);
    if (DitherOn()) t |= 0x4000;
    for (int s = 0; s < segments; ++s) {
        const Vertex p = MakeVertex(positions[s], colours[s], a);
        const Vertex q = MakeVertex(positions[s + 1], colours[s + 1], a);
        const int dx = q.x - p.x, dy = q.y - p.y;
        int ex, ey;
        if (std::abs(dx) < std::abs(dy)) {
            ex = 0;
            ey = dy < 0 ? -1 : 1;
        } else {
            ex = dx < 0 ? -1 : 1;
            ey = 0;
        }
        const int wx = std::abs(ey), wy = std::abs(ex);
        Vertex corner[4] = {p, q, q, p};
        corner[1].x = static_cast<std::int16_t>(q.x + ex);
        corner[1].y = static_cast<std::int16_t>(q.y + ey);
        corner[2].x = static_cast<std::int16_t>(q.x + ex + wx);
        corner[2].y = static_cast<std::int16_t>(q.y + ey + wy);
        corner[3].x = static_cast<std::int16_t>(p.x + wx);
        corner[3].y = static_cast<std::int16_t>(p.y + wy);
        const auto base = B().n_vertices;
        for (int j = 0; j < 4; ++j) {
            corner[j].t = t;
            B().vertex_buf[base + j] = corner[j];
        }
        B().n_vertices = static_cast<std::uint16_t>(base + 4);
        std::uint16_t* idx = B().index_buf + B().n_indices;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int j = 0; j < 6; ++j) idx[j] = static_cast<std::uint16_t>(base + order[j]);
        B().n_indices += 6;
    }
}

void PushRectangle(const std::uint64_t* e, std::uint32_t cmd, std::uint8_t a) {
    const bool textured = (cmd & (1u << 26)) != 0;
    const bool raw = textured && (cmd & (1u << 24)) != 0;
    Vertex v = MakeVertex(static_cast<std::uint32_t>(e[1]), raw ? 0x808080u : (cmd & 0xFFFFFF), a);
    int k = 2;
    if (textured) {
        const auto tex = static_cast<std::uint32_t>(e[k++]);
        v.u = tex & 0xFF;
        v.v = (tex >> 8) & 0xFF;
        v.c = static_cast<std::uint16_t>(tex >> 16);
        v.t = B().cur_tpage;
    } else {
        v.t = static_cast<std::uint16_t>(B().cur_tpage | 0x8000);
    }
    const RectSize size = RectangleSize(cmd, e + k);
    const int w = size.w, h = size.h;
    const auto base = B().n_vertices;
    for (int j = 0; j < 4; ++j) {
        Vertex c = v;
        const int ox = (j & 1) ? w : 0, oy = (j & 2) ? h : 0;
        c.x = static_cast<std::int16_t>(v.x + ox);
        c.y = static_cast<std::int16_t>(v.y + oy);
        c.u = static_cast<std::uint16_t>(v.u + ox);
        c.v = static_cast<std::uint16_t>(v.v + oy);
        B().vertex_buf[base + j] = c;
    }
    B().n_vertices = static_cast<std::uint16_t>(base + 4);
    std::uint16_t* idx = B().index_buf + B().n_indices;
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int j = 0; j < 6; ++j) idx[j] = static_cast<std::uint16_t>(base + order[j]);
    B().n_indices += 6;
}

}  // namespace

void sov_gpu_batch_make_room(int vertices, int indices) { MakeRoom(vertices, indices); }

int Draw_PushPrim(const std::uint64_t* entries, int count) {
    const auto cmd = static_cast<std::uint32_t>(entries[0]);
    int points = 0;
    const int used = Ruze_GpuPrimitiveLength(entries, count, &points);
    const std::uint32_t kind = (cmd >> 29) & 3;
    if (kind == 0 || cmd >> 24 > 0x7F) {
        RUZE_LOG(RUZE_LOG_WARN, "code %02X not supported", cmd >> 24);
        return 1;
    }
    if (points == 0) return used;  // cut off by the end of the run
    if (cmd & (1u << 26)) CheckTextureHazard(entries, count, cmd);
    // Room for the largest primitive, four vertices and six indices.
    if (B().n_vertices > SOV_GPU_MAX_VERTICES - 5 || B().n_indices > SOV_GPU_MAX_INDICES - 6) MakeRoom(5, 7);
    const std::uint8_t a = (cmd & (1u << 25)) ? 0x80 : 0xFF;
    switch (kind) {
        case 1:
            PushPolygon(entries, points, cmd, a);
            break;
        case 2:
            PushLine(entries, points, cmd, a);
            break;
        default:
            PushRectangle(entries, cmd, a);
            break;
    }
    if (cmd & (1u << 26)) B().batch_has_texture = true;
    return used;
}

void Draw_ResetBuffer(void) {
    B().n_vertices = 0;
    B().n_indices = 0;
    B().batch_has_texture = false;
}

void sov_gpu_batch_reset_state(void) {
    Draw_ResetBuffer();
    B().cur_tpage = 0;
    B().s_dither = false;
    B().cur_twin = 0x0000FFFF;
    B().draw_area_start = SovGpuRect{0, 0, 0, 0};
    B().draw_area_end = SovGpuRect{SOV_VRAM_WIDTH - 1, SOV_VRAM_HEIGHT - 1, 0, 0};
    B().scissor_rect = SovGpuRect{0, 0, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT};
    B().draw_offset_x = 0;
    B().draw_offset_y = 0;
    B().dither_mode = RUZE_DITHER_AUTO;
    B().draw_grid_source_width = 1;
    B().draw_grid_target_width = 1;
}

void Draw_SetTexpageMode(std::uint32_t word) {
    B().s_dither = (word >> 9) & 1;
    B().cur_tpage = static_cast<std::uint16_t>(word & 0x1FF);
}

void Draw_SetTextureWindow(std::uint32_t mask_x, std::uint32_t mask_y, std::uint32_t off_x, std::uint32_t off_y) {
    B().cur_twin = (~(mask_x * 8) & 0xFF) | ((~(mask_y * 8) & 0xFF) << 8) | (((off_x & mask_x) * 8) << 16) |
                   (((off_y & mask_y) * 8) << 24);
}

void Draw_SetAreaStart(int x, int y) {
    B().draw_area_start.x = x;
    B().draw_area_start.y = y;
}

void Draw_SetAreaEnd(int x, int y) {
    B().draw_area_end.x = x;
    B().draw_area_end.y = y;
    const int w = x - B().draw_area_start.x, h = y - B().draw_area_start.y;
    if (w < 0 || h < 0 || !InitPlatform()) return;
    Draw_FlushBuffer();
    B().scissor_rect = SovGpuRect{B().draw_area_start.x, B().draw_area_start.y, w + 1, h + 1};
}

void Draw_SetOffset(int x, int y) {
    Draw_FlushBuffer();
    B().draw_offset_x = x % 1024;
    B().draw_offset_y = y % 512;
}

void Draw_SetMask(int, int) {}

int Draw_SetHorizontalGrid(int source_width, int target_width) {
    if (source_width == 0 || target_width == 0) return -1;
    if (source_width != B().draw_grid_source_width || target_width != B().draw_grid_target_width) {
        Draw_FlushBuffer();
        B().draw_grid_source_width = source_width;
        B().draw_grid_target_width = target_width;
    }
    return 0;
}

int Ruze_VideoSetDitheringMode(int mode) {
    if (mode < 0 || mode > 1) return -1;
    const bool before = DitherOn();
    const auto next = static_cast<RuzeDitherMode>(mode);
    if (before != (next != RUZE_DITHER_OFF && B().s_dither)) Draw_FlushBuffer();
    B().dither_mode = next;
    return 0;
}

int Ruze_VideoGetDitheringMode(void) { return B().dither_mode; }
