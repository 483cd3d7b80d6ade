// The model renderer. A model pack is disc data: a directory of model offsets, then per model its
// vertices, faces and face attributes. Every offset, count and vertex index is checked against
// the pack before it is read; what is bad goes to the error hook and is skipped.
//
// blend_mode: bit 12 draws both sides (back faces 4 entries further); the rest of the value is the
// blend: negative for opaque untextured faces and no blend-mode packets, else bits 0-1 are the
// semi-transparency rate. color_scale: channel * scale / 128 with wrap, -1 keeps untextured
// colours, bit 16 makes textured faces opaque. z_divisor: -1 keeps z, else divides it (0 as 1)
// for the textured kinds and the Gouraud triangle.
#include "overlays/wmap/render/wmap_models.h"

#include <cstring>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "ruze/gte.h"

namespace {

// These are GTE command words: RTPT projects three loaded points, RTPS one, and NCLIP takes the
// signed screen area of the last three projected points. draw_face relies on the order RTPT,
// NCLIP, RTPS.
constexpr std::uint32_t k_rtps = 0x180001;
constexpr std::uint32_t k_rtpt = 0x280030;
constexpr std::uint32_t k_nclip = 0x1400006;
constexpr std::int32_t k_two_sided = 0x1000;
constexpr std::int32_t k_textured_opaque = 0x10000;
constexpr std::int32_t k_back_face_entries = 4;
constexpr std::uint8_t k_semi_bit = 0x02;
/// The blend-mode packet: an off-screen textured triangle that carries the rate's page word.
constexpr std::int16_t k_off_screen_x = 400;
constexpr std::int32_t k_blend_console_bytes = 32;

// The untagged bytes a console packet of this kind takes are one colour per face or per vertex,
// then position and texture words; console_bytes adds the 4-byte tag. A flat textured triangle has
// 1 + 3 + 3 = 7 words, so 32 bytes.
struct FaceKind {
    std::uint8_t code;
    int vertices;
    bool gouraud;
    bool textured;
    bool divided;  ///< takes the z divisor
    std::int32_t console_bytes;
};

constexpr FaceKind k_kinds[] = {
    {0x20, 3, false, false, false, 20}, {0x24, 3, false, true, true, 32}, {0x28, 4, false, false, false, 24},
    {0x2C, 4, false, true, true, 40},   {0x30, 3, true, false, true, 28}, {0x34, 3, true, true, true, 40},
    {0x38, 4, true, false, false, 36},  {0x3C, 4, true, true, true, 52},
};

// The match is exact, so a pack code that already carries the semi-transparency bit, such as 0x26,
// finds no kind and its face is dropped.
const FaceKind* kind_of(std::uint8_t code) {
    for (const FaceKind& kind : k_kinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

/// A primitive as its words: colour, position and texture words per vertex after the tag.
struct Packet {
    u_long tag = 0;
    u_long len = 0;
    // Twelve words are exactly what the largest kind needs: a Gouraud textured quad writes three
    // words for each of its four vertices. A larger kind would overrun the array.
    std::uint32_t words[12] = {};
};

struct Model {
    const std::uint8_t* vertices;
    const std::uint8_t* faces;
    const std::uint8_t* attributes;
    std::int32_t vertex_count;
    std::int32_t face_count;
};

// Copying the bytes out lets `at` have any alignment, which pack offsets do not guarantee. There
// is no bounds check here, so callers must have proved the range first.
template <typename T>
T read(const std::uint8_t* at) {
    T value{};
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The pack starts with a 32-bit count and that many offsets, measured from the pack's start. Each
// model is two 16-bit counts, then vertices, faces and attributes back to back. On failure the
// model may be partly filled and must not be used.
bool find_model(const std::uint8_t* pack, std::int32_t index, Model* model) {
    const std::size_t size = pack ? wmap_bytes_left(pack) : 0;
    if (size < 4 || index < 0) return false;
    const std::int32_t count = read<std::int32_t>(pack);
    // The whole directory entry must fit before it is read: index 2 needs 4 + 4 * 3 = 16 bytes.
    if (index >= count || 4 + 4 * (std::size_t(index) + 1) > size) return false;
    const std::int32_t offset = read<std::int32_t>(pack + 4 + 4 * std::size_t(index));
    if (offset < 0 || std::size_t(offset) + 4 > size) return false;
    const std::uint8_t* at = pack + offset;
    model->vertex_count = read<std::int16_t>(at);
    model->face_count = read<std::int16_t>(at + 2);
    if (model->vertex_count < 0 || model->face_count < 0) return false;
    const std::size_t vertex_bytes = sizeof(WmapMeshVertex) * std::size_t(model->vertex_count);
    const std::size_t face_bytes = sizeof(WmapMeshFace) * std::size_t(model->face_count);
    const std::size_t attribute_bytes = sizeof(WmapFaceAttributes) * std::size_t(model->face_count);
    // One test covers all three arrays, so later reads need no pack check as long as the face
    // number is below face_count and the vertex index below vertex_count.
    if (std::size_t(offset) + 4 + vertex_bytes + face_bytes + attribute_bytes > size) return false;
    model->vertices = at + 4;
    model->faces = model->vertices + vertex_bytes;
    model->attributes = model->faces + face_bytes;
    return true;
}

// Red is the low byte and the top byte stays clear, which leaves room for the primitive code:
// (0x10, 0x20, 0x30) gives 0x302010.
std::uint32_t color_word(const WmapFaceColor& c) { return c.r | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16; }

std::int32_t divide_z(std::int32_t z, std::int32_t divisor) { return divisor == -1 ? z : z / (divisor == 0 ? 1 : divisor); }

// Holds the settings shared by a model's faces. The caller must have loaded the GTE rotation and
// translation, since nothing here sets them.
class ModelDrawer {
public:
    // Removing bit 12 leaves the sign intact: 0x1002 means two-sided with blend 2, while -1 has
    // bit 12 set too, so it gives two-sided and a blend of -4097, still negative and so opaque.
    ModelDrawer(std::int32_t ot_index, std::int32_t tpage, std::int32_t clut, std::int32_t blend_mode,
                std::int32_t color_scale, std::int32_t x_offset, std::int32_t y_offset, std::int32_t z_divisor)
        : ot_index_(ot_index), tpage_(std::uint16_t(tpage)), clut_(std::uint16_t(clut)),
          two_sided_((blend_mode & k_two_sided) != 0), blend_(blend_mode & ~k_two_sided), scale_(color_scale),
          x_offset_(x_offset), y_offset_(y_offset), z_divisor_(z_divisor) {}

    void draw_face(const Model& model, std::int32_t i) {
        const auto face = read<WmapMeshFace>(model.faces + sizeof(WmapMeshFace) * std::size_t(i));
        const FaceKind* kind = kind_of(face.primitive_code);
        if (kind == nullptr) return wmap_report_error();
        SVECTOR points[4]{};
        // Only as many indices as the kind has vertices are checked, so a triangle's unused fourth
        // index may hold anything.
        for (int v = 0; v < kind->vertices; ++v) {
            const std::int16_t index = face.vertex_indices[v];
            if (index < 0 || index >= model.vertex_count) return wmap_report_error();
            const auto vertex = read<WmapMeshVertex>(model.vertices + sizeof(WmapMeshVertex) * std::size_t(index));
            const std::int32_t z = kind->divided ? divide_z(vertex.z, z_divisor_) : vertex.z;
            points[v] = SVECTOR{vertex.x, vertex.y, static_cast<short>(z), 0};
        }
        std::uint32_t sxy[4] = {};
        Ruze_GteLdv3(&points[0], &points[1], &points[2]);
        Ruze_GteCommand(k_rtpt);
        Ruze_GteStsxy3(&sxy[0], &sxy[1], &sxy[2]);
        // NCLIP must run before the fourth point is projected: RTPS pushes a new point into the
        // GTE's three-entry screen queue and would change which triangle is measured.
        Ruze_GteCommand(k_nclip);
        std::int32_t nclip = 0;
        Ruze_GteStopz(&nclip);
        // A zero area counts as front-facing and is still queued. For a quad, the first three
        // corners alone decide the facing.
        if (nclip < 0 && !two_sided_) return;
        const std::int32_t depth = nclip < 0 ? ot_index_ + k_back_face_entries : ot_index_;
        if (kind->vertices == 4) {
            Ruze_GteLdv0(&points[3]);
            Ruze_GteCommand(k_rtps);
            Ruze_GteStsxy(&sxy[3]);
        }
        const auto attributes = read<WmapFaceAttributes>(model.attributes + sizeof(WmapFaceAttributes) * std::size_t(i));
        std::uint8_t code = kind->code;
        // Textured faces follow their own flag, untextured ones the model's blend. A color_scale
        // of -1 also has bit 16 set, so it makes textured faces opaque as well. Setting the bit
        // turns code 0x24 into 0x26.
        if (kind->textured ? face.semi_transparent != 0 && !(scale_ & k_textured_opaque) : blend_ >= 0) code |= k_semi_bit;
        const bool keep_colors = !kind->textured && scale_ == -1;
        Packet packet;
        int n = 0;
        for (int v = 0; v < kind->vertices; ++v) {
            if (v == 0 || kind->gouraud) {
                const std::uint32_t color = color_word(attributes.colors[v]);
                // The mask applies to the scaled colour only and clears the byte where the code
                // goes. The code belongs in the first word alone; later Gouraud colours leave that
                // byte zero.
                packet.words[n++] = (keep_colors ? color : wmap_scale_color(color, scale_) & 0xFFFFFF) |
                                    (v == 0 ? std::uint32_t(code) << 24 : 0);
            }
            // The halves are offset separately so that a carry from x cannot reach y: x = -16 is
            // 0xFFF0, and adding 32 gives 16 with y untouched.
            const auto x = static_cast<std::uint16_t>((sxy[v] & 0xFFFF) + std::uint32_t(x_offset_));
            const auto y = static_cast<std::uint16_t>((sxy[v] >> 16) + std::uint32_t(y_offset_));
            packet.words[n++] = x | std::uint32_t(y) << 16;
            if (kind->textured) {
                // In a textured polygon packet the CLUT word rides above the first vertex's
                // texture coordinates and the page word above the second's; the remaining high
                // halves are zero.
                const std::uint16_t high = v == 0 ? clut_ : v == 1 ? tpage_ : 0;
                packet.words[n++] = attributes.uv[v] | std::uint32_t(high) << 16;
            }
        }
        add(depth, packet, n, kind->console_bytes);
    }

    // Untextured packets have no page word and blend at whatever rate the GPU last received, so
    // this sets it. Two copies are needed because back faces are queued at a different depth from
    // front faces.
    void add_blend_packets(void) {
        if (blend_ < 0) return;
        Packet packet;
        const std::uint32_t corner = std::uint16_t(k_off_screen_x);
        // The rate goes to bits 5-6 of the page word: blend 2 gives 2 * 32 + 12 = 76. All three
        // corners are the same point, so the triangle covers no pixels.
        const std::uint32_t page = std::uint32_t((blend_ & 3) * 32 + 12) << 16;
        const std::uint32_t words[7] = {0x24u << 24, corner, 0, corner, page, corner, 0};
        std::memcpy(packet.words, words, sizeof words);
        add(ot_index_, packet, 7, k_blend_console_bytes);
        add(ot_index_ + k_back_face_entries, packet, 7, k_blend_console_bytes);
    }

private:
    static void add(std::int32_t depth, Packet& packet, int words, std::int32_t console_bytes) {
        packet.len = u_long(words);
        // The 16 counts tag and len at eight bytes each, and the sum is rounded up to a multiple
        // of eight: 7 words give 16 + 28 = 44, so 48.
        const std::size_t native = (16 + 4 * std::size_t(words) + 7) & ~std::size_t(7);
        wmap_add_packet(depth, &packet, native, console_bytes);
    }

    std::int32_t ot_index_;
    std::uint16_t tpage_, clut_;
    bool two_sided_;
    std::int32_t blend_, scale_, x_offset_, y_offset_, z_divisor_;
};

}  // namespace

// A bad model draws nothing, not even the blend packets, whereas a bad face is reported and the
// loop goes on with the next one.
void wmap_draw_model(const void* resource_table, std::int32_t resource_index, std::int32_t ot_index,
                     std::int32_t tpage, std::int32_t clut, std::int32_t blend_mode, std::int32_t color_scale,
                     std::int32_t x_offset, std::int32_t y_offset, std::int32_t z_divisor) {
    Model model{};
    if (!find_model(static_cast<const std::uint8_t*>(resource_table), resource_index, &model)) return wmap_report_error();
    ModelDrawer drawer(ot_index, tpage, clut, blend_mode, color_scale, x_offset, y_offset, z_divisor);
    for (std::int32_t i = 0; i < model.face_count; ++i) drawer.draw_face(model, i);
    drawer.add_blend_packets();
}
