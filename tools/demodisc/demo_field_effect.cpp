#include "demodisc/demo_field_effect.h"

#include <array>
#include <cstring>

#include "demo_sound.h"
#include "demodisc/demo_bytes.h"
#include "demodisc/demo_canvas.h"
#include "demodisc/demo_effect_parts.h"
#include "demodisc/demo_files.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"
#include "title/title_image.h"

namespace demo_disc {

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace effect;

// The opening's instruction: op 0x4E (start an animation) with a byte and a u16 operand: the actor
// key and, with bit 15 set, the streamed animation to load bound to that actor.
constexpr std::uint8_t k_start_animation = 0x4E;
constexpr std::uint8_t k_byte_and_u16 = 0x10;
constexpr std::uint16_t k_bound = 0x8000;
using demo_field::script::k_no_script;

// The ring's track flags turn it a quarter about x: it lies in the screen's plane, squeezed to an
// ellipse by its own y scale. The crystal turns about y (axis 0 of a mesh) by `k_spin` 256ths of a
// turn a frame.
constexpr std::uint32_t k_spin = 2;
// A mesh part lit by no light record (light byte 8 or more) is drawn unlit.
constexpr std::uint32_t k_unlit = 8u << 24;
constexpr std::uint8_t k_neutral = 128;

// Curves: the ring's colour (red, green, blue) fading to black and its size from a quarter to whole.
enum Curve : std::uint8_t { k_red, k_green, k_blue, k_size, k_curves };
constexpr std::uint16_t k_full_level = 32u << 10;

// The definition: its own duration and the loop flag, no flash, no vibration, and one sound event:
// a spawn (type 2) of the ring part plays the resource's sound block 0 (kind 2).
constexpr std::uint16_t k_spawn_event = 2;
constexpr std::uint16_t k_own_sound_block = 2u << 10;

// The texture: a 4-bit TIM with a 256-entry palette (only the first 16 are used), 64 x 32 pixels.
constexpr int k_texture_width = 64, k_texture_height = 32;
constexpr int k_palette_entries = 256;

using title_test::put16;
using title_test::put32;

void put8(Bytes& b, std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); }
template <typename T>
void put(Bytes& b, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    b.insert(b.end(), p, p + sizeof value);
}

// The ring: its inner edge at two thirds of the outer, so that the colour runs from it to black at
// both edges.
FieldObjectPart ring_part(void) {
    return floor_ring_part(k_size, k_red, k_green, k_blue, 170, k_demo_ring_start, k_demo_ring_frames, false);
}

FieldObjectPart crystal_part(void) {
    FieldObjectPart p{};
    p.track_flags = k_spin_by_age | 0u << k_spin_axis_shift | k_spin << k_spin_shift;
    p.behavior_flags = k_attached;
    p.effect_kind = k_mesh;
    p.effect_count = 1;
    p.tint_red = p.tint_green = p.tint_blue = k_neutral;
    p.motion_scale = 256;
    p.rotation_extent = k_unlit;
    p.appearance = std::uint32_t{k_unit_scale} << 16;
    p.scale_y = k_unit_scale;
    p.placement_flags = k_at_owner | k_literal_count | k_spawn_limit;
    // Floating above the shrine's top.
    p.offset_y = -44;
    return p;
}

FieldAnimationDef definition(void) {
    FieldAnimationDef d{};
    d.vibration_curves[0] = d.vibration_curves[1] = k_no_curve;
    d.sound_subtypes[0] = k_demo_ring_part;
    d.sound_events[0] = k_spawn_event;
    d.sound_events[2] = k_own_sound_block | 0;
    d.flags = k_extension | k_no_flash;
    d.duration = k_demo_shrine_frames;
    return d;
}

// The chime: a rising arpeggio of the effect bank's bright instrument, played twice.
Bytes chime(void) {
    return demo_sound::tune_list(demo_sound::kEffectFirstSlot + 1, 5, {0, 4, 7, 11}, 2, 2, demo_sound::kEffectBankKey);
}

// An octahedron, taller than wide: a top and bottom point and four around its middle. Each face is
// wound counter-clockwise seen from outside, as the field's view draws the faces that face it. The
// upper faces take the texture's light half, the lower ones its dark half.
struct Vertex {
    std::int16_t x, y, z;
};
void put_vertex(Bytes& b, const Vertex& v) {
    put16(b, static_cast<std::uint16_t>(v.x));
    put16(b, static_cast<std::uint16_t>(v.y));
    put16(b, static_cast<std::uint16_t>(v.z));
}
void put_mesh(Bytes& b) {
    constexpr Vertex top{0, -15, 0}, bottom{0, 15, 0};
    const Vertex ring[4] = {{9, 0, 0}, {0, 0, 9}, {-9, 0, 0}, {0, 0, -9}};
    struct Face {
        Vertex a, b, c;
        bool upper;
    };
    std::vector<Face> faces;
    for (int k = 0; k < 4; ++k) {
        const Vertex& p = ring[k];
        const Vertex& q = ring[(k + 1) % 4];
        faces.push_back({p, top, q, true});
        faces.push_back({p, q, bottom, false});
    }
    // Outward is from the centre through the face: the winding is fixed from it, and the normals
    // (read only when a mesh is lit) point that way.
    const auto count = static_cast<std::uint32_t>(faces.size());
    put16(b, static_cast<std::uint16_t>(count));
    put16(b, 0);
    put8(b, 0);  // no texture parts
    put8(b, 0);
    put16(b, 0);
    std::vector<std::array<Vertex, 3>> wound;
    std::vector<Vertex> normals;
    for (const Face& f : faces) {
        const int cx = f.a.x + f.b.x + f.c.x, cy = f.a.y + f.b.y + f.c.y, cz = f.a.z + f.b.z + f.c.z;
        const int ux = f.b.x - f.a.x, uy = f.b.y - f.a.y, uz = f.b.z - f.a.z;
        const int vx = f.c.x - f.a.x, vy = f.c.y - f.a.y, vz = f.c.z - f.a.z;
        const int nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const bool outward = nx * cx + ny * cy + nz * cz > 0;
        wound.push_back(outward ? std::array<Vertex, 3>{f.a, f.b, f.c} : std::array<Vertex, 3>{f.a, f.c, f.b});
        normals.push_back({static_cast<std::int16_t>(cx * 4096 / 40), static_cast<std::int16_t>(cy * 4096 / 40),
                           static_cast<std::int16_t>(cz * 4096 / 40)});
    }
    for (const auto& face : wound)
        for (const Vertex& v : face) put_vertex(b, v);
    for (const Vertex& n : normals) put_vertex(b, n);
    for (std::uint32_t i = 0; i < count; ++i) put_vertex(b, {0, 0, 0});  // no explosion offsets
    for (const Face& f : faces) {
        // Textured faces (kind 0): the corners' u, v in the 4-bit page the texture is uploaded to.
        const int u = f.upper ? 0 : 32;
        put16(b, static_cast<std::uint16_t>(u + 16));
        put16(b, static_cast<std::uint16_t>((u + 1) | 30 << 8));
        put16(b, static_cast<std::uint16_t>((u + 31) | 30 << 8));
        put8(b, 0);
        for (int k = 0; k < 9; ++k) put8(b, k_neutral);
    }
}

// The crystal's texture: facets of blue-green light, brighter to the top, with a white glint line;
// the right half is the same a few steps darker. Its blocks' places are 0 (ignored: the field
// uploads to the owner's own place).
Bytes texture(void) {
    std::vector<std::uint16_t> palette(k_palette_entries, 0);
    // Entry 0 stays clear; 1 to 15 run from deep blue to white.
    for (int n = 1; n < 16; ++n)
        palette[static_cast<std::size_t>(n)] = n == 15 ? rgb15(31, 31, 31) : rgb15(n, 8 + n, 14 + n);
    Canvas c(k_texture_width, k_texture_height, 4);
    for (int y = 0; y < k_texture_height; ++y)
        for (int x = 0; x < k_texture_width; ++x) {
            const int dark = x >= 32 ? 5 : 0;
            const int local = x % 32;
            int index = 14 - y * 10 / k_texture_height - dark;
            if ((local + y) % 11 == 0) index = 15 - dark;  // the glint
            if (index < 1) index = 1;
            c.put(x, y, index);
        }
    return canvas_tim(c, palette, k_palette_entries);
}

}  // namespace

void add_demo_shrine(demo_field::Room& room) {
    demo_field::RoomActor shrine;
    shrine.at = k_demo_shrine_at;
    shrine.scripts.fill(k_no_script);
    shrine.width = 20;
    shrine.height = 20;
    shrine.colour = rgb15(18, 18, 20);
    room.actors.push_back(shrine);
    const std::uint16_t animation = k_bound | k_demo_shrine_animation;
    room.opening.insert(room.opening.end(), {k_start_animation, k_byte_and_u16, static_cast<std::uint8_t>(k_demo_shrine_key),
                                             static_cast<std::uint8_t>(animation), static_cast<std::uint8_t>(animation >> 8)});
}

std::vector<std::uint8_t> shrine_animation(void) {
    Bytes b;
    put16(b, 0);  // the texture's offset, set below
    put16(b, 0);  // no track data
    put16(b, 0);
    put16(b, 1);  // one mesh
    const std::size_t mesh_offset_at = b.size();
    put16(b, 0);

    // The body: the duration, the curves and their one segment, the parts and the definition.
    put16(b, static_cast<std::uint16_t>(k_demo_shrine_frames));
    put8(b, k_curves);
    const std::int16_t ends[k_curves][2] = {{250, 0}, {210, 0}, {90, 0}, {64, 256}};
    for (const auto& e : ends) {
        put8(b, 1);  // one segment, from word 0
        put8(b, 0);
        put16(b, static_cast<std::uint16_t>(e[1]));
        put16(b, static_cast<std::uint16_t>(e[0]));
    }
    put8(b, 1);
    // One straight segment a little longer than the ring lives: past its end a curve reads its start.
    put16(b, static_cast<std::uint16_t>((k_demo_ring_frames + 8) | k_full_level));
    const FieldObjectPart parts[2] = {ring_part(), crystal_part()};
    constexpr std::uint32_t k_one_sound_block = 1u << 6;
    put8(b, 2 | k_one_sound_block);
    for (const FieldObjectPart& p : parts) put(b, p);
    put(b, definition());
    while (b.size() % 4 != 0) put8(b, 0);
    const Bytes sound = chime();
    put32(b, static_cast<std::uint32_t>(sound.size()));
    b.insert(b.end(), sound.begin(), sound.end());

    while (b.size() % 4 != 0) put8(b, 0);
    set16(b, mesh_offset_at, static_cast<std::uint32_t>(b.size()));
    put_mesh(b);
    while (b.size() % 4 != 0) put8(b, 0);
    set16(b, 0, static_cast<std::uint32_t>(b.size()));
    const Bytes tim = texture();
    b.insert(b.end(), tim.begin(), tim.end());
    return b;
}

bool write_demo_field_effect(const std::filesystem::path& disc_root) {
    return write_disc_resource(disc_root, k_demo_shrine_resource, shrine_animation());
}

}  // namespace demo_disc
