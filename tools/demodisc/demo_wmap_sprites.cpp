// The world map's animated pictures: the lands' pictures and their animations (the land image
// pack and land 31's resident picture), the party's walking figure, land effect 03's textures,
// banks and models, and the arrival event's flying figures.
#include <cmath>
#include <cstring>

#include "demo_wmap_canvas.h"
#include "demo_wmap_places.h"
#include "wmap/wmap_disc_data.h"

namespace demo_wmap {

namespace {

using wmap_test::BankSpec;
using wmap_test::FrameRecord;

constexpr std::uint8_t k_restart = 255, k_hold = 255;
/// Behind each picture in the land image pack lie 8,196 bytes before its animation data.
constexpr std::size_t k_animation_offset = 8196;
constexpr std::size_t k_pack_offsets = 37;

// A part of a frame at (x, y) from its anchor (each -128 to 127), texels (u, v), w x h.
WmapSpritePart part(int x, int y, int u, int v, int w, int h, int blend = 0) {
    WmapSpritePart p{};
    p.x = static_cast<std::uint8_t>(x);
    p.y = static_cast<std::uint8_t>(y);
    p.x_high = static_cast<std::int8_t>(x < 0 ? -1 : 0);
    p.y_high = static_cast<std::int8_t>(y < 0 ? -1 : 0);
    p.u = static_cast<std::uint8_t>(u);
    p.v = static_cast<std::uint8_t>(v);
    p.width = static_cast<std::uint8_t>(w);
    p.height = static_cast<std::uint8_t>(h);
    p.blend = static_cast<std::int8_t>(blend);
    return p;
}

// A land picture's animation: sequence 0 shows its two frames by turns, 15 frames each. The quads
// are laid out as sprite parts are (x, y, u, v, width, height, palette slot, blend at byte 9).
Bytes land_animation(void) {
    BankSpec spec;
    spec.sequences = {{{0, 15}, {1, 15}, {k_restart, 0}}};
    for (int f = 0; f < 2; ++f) spec.frames.push_back({part(-32, -40, k_land_frame_texels * f, 0, k_land_frame_texels, k_land_picture_rows)});
    return wmap_test::bank_bytes(spec);
}

// A land's picture: two frames of 64 x 48 (the ground, and what stands on it, moving a little),
// with the 16 colours below them. Index 1 outline, 2 ground, 3 ground shade, 4-9 the land's own.
struct LandLook {
    std::uint16_t ground, shade, colours[6];
};
const LandLook k_looks[] = {
    {rgb15(10, 22, 8), rgb15(6, 15, 5), {rgb15(26, 6, 4), rgb15(28, 26, 20), rgb15(14, 8, 4), rgb15(24, 24, 26), rgb15(30, 28, 8), 0}},
    {rgb15(8, 20, 8), rgb15(5, 13, 5), {rgb15(4, 16, 6), rgb15(6, 24, 8), rgb15(12, 8, 4), rgb15(20, 28, 12), 0, 0}},
    {rgb15(14, 18, 20), rgb15(9, 12, 15), {rgb15(10, 14, 28), rgb15(20, 26, 31), rgb15(31, 31, 31), rgb15(6, 8, 20), 0, 0}},
    {rgb15(16, 18, 10), rgb15(11, 12, 7), {rgb15(18, 18, 17), rgb15(11, 11, 11), rgb15(31, 26, 8), rgb15(31, 31, 20), 0, 0}},
};

void draw_land_frame(Canvas& c, int x0, int look, int frame) {
    Canvas f(k_land_frame_texels, k_land_picture_rows);
    f.ellipse(32, 38, 28, 9, 2);
    f.ellipse(32, 40, 26, 6, 3);
    switch (look) {
    case 0:  // the home land: a house whose chimney smokes
        f.rect(20, 22, 40, 36, 5);
        f.peak(30, 10, 22, 14, 4);
        f.rect(28, 28, 32, 36, 6);
        f.rect(36, 12, 39, 20, 6);
        f.ellipse(38 + frame, 8 - frame, 3, 2, 7);
        break;
    case 1:  // land 10: a grove whose crowns sway
        for (int k = 0; k < 3; ++k) {
            f.rect(15 + 14 * k, 24, 18 + 14 * k, 36, 6);
            f.ellipse(16 + 14 * k + (k % 2 == frame ? 1 : -1), 18, 7, 8, k == 1 ? 5 : 4);
        }
        break;
    case 2:  // land 3: a crystal tower that glints
        f.peak(32, 4, 36, 9, 4);
        f.peak(32, 10, 36, 4, 5);
        f.set(29 + 4 * frame, 14 + 6 * frame, 6);
        f.set(30 + 4 * frame, 14 + 6 * frame, 6);
        break;
    default:  // land 31: a ring of stones round a beacon that flickers
        for (int k = 0; k < 5; ++k) f.rect(12 + 9 * k, 26 - (k % 2) * 2, 16 + 9 * k, 36 - (k % 2) * 2, k % 2 == 0 ? 4 : 5);
        f.ellipse(32, 24, 4 + frame, 5 + frame, 6);
        f.ellipse(32, 24, 2, 3, 7);
        break;
    }
    f.outline(2, 0, 1);
    c.paste(f, x0, 0);
}

// The picture's halfwords: two frames in 4 bits, then the row of the palette.
std::vector<std::uint16_t> land_picture_words(int look) {
    Canvas c(2 * k_land_frame_texels, k_land_picture_rows);
    for (int frame = 0; frame < 2; ++frame) draw_land_frame(c, k_land_frame_texels * frame, look, frame);
    std::vector<std::uint16_t> words = pack_texels(c, 4);
    std::vector<std::uint16_t> palette(k_land_picture_words, 0);
    const LandLook& l = k_looks[look];
    palette[1] = rgb15(3, 3, 3);
    palette[2] = l.ground;
    palette[3] = l.shade;
    for (int k = 0; k < 6; ++k) palette[static_cast<std::size_t>(4 + k)] = l.colours[k];
    words.insert(words.end(), palette.begin(), palette.end());
    return words;
}

void append(Bytes& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// A 16-bit canvas of sprites: a figure drawn with its colour `body` and a light `face`.
void figure(Canvas& c, int x, int y, std::uint16_t body, std::uint16_t face, int step) {
    Canvas f(16, 20);
    f.ellipse(8, 5, 4, 4, face);
    f.rect(4, 9, 12, 16, body);
    f.rect(4 + step, 16, 7 + step, 20, body);
    f.rect(9 - step, 16, 12 - step, 20, body);
    f.outline(face, 0, rgb15(3, 2, 2));
    f.outline(body, 0, rgb15(3, 2, 2));
    c.paste(f, x, y);
}

// A glowing star of radius r in `colour`, brighter at its heart.
void star(Canvas& c, int cx, int cy, int r, std::uint16_t colour, std::uint16_t heart) {
    for (int k = 0; k < 4; ++k) {
        const double a = k * std::acos(-1.0) / 4;
        for (int t = -r; t <= r; ++t) c.set(cx + int(t * std::cos(a)), cy + int(t * std::sin(a)), colour);
    }
    c.ellipse(cx, cy, r / 3 + 1, r / 3 + 1, colour);
    c.ellipse(cx, cy, r / 5 + 1, r / 5 + 1, heart);
}

// A model of `faces` Gouraud faces (code 0x30 triangles or 0x38 quads).
wmap_test::Face gouraud(std::uint8_t code, std::initializer_list<std::int16_t> v, std::uint32_t top, std::uint32_t bottom) {
    wmap_test::Face f{};
    f.code = code;
    int k = 0;
    for (std::int16_t i : v) f.v[k++] = i;
    const std::uint32_t colours[4] = {top, top, bottom, bottom};
    for (int c = 0; c < 4; ++c) {
        f.attributes.colors[c] = {static_cast<std::uint8_t>(colours[c]), static_cast<std::uint8_t>(colours[c] >> 8),
                                  static_cast<std::uint8_t>(colours[c] >> 16), code};
    }
    return f;
}

}  // namespace

Bytes land_image_pack(void) {
    Bytes pack(4 * k_pack_offsets, 0xFF);
    int look = 0;
    for (int land : k_pack_lands) {
        while (pack.size() % 4 != 0) pack.push_back(0);
        const auto offset = static_cast<std::uint32_t>(pack.size());
        std::memcpy(pack.data() + 4 * land, &offset, 4);
        const std::vector<std::uint16_t> words = land_picture_words(look++);
        append(pack, words.data(), 2 * words.size());
        pack.resize(offset + k_animation_offset, 0);
        const Bytes animation = land_animation();
        pack.insert(pack.end(), animation.begin(), animation.end());
    }
    return pack;
}

Bytes resident_land_picture(void) {
    Canvas block(k_land_picture_words, k_land_slot_rows);
    block.px = land_picture_words(3);
    return tim(16, land_slot_x(16), land_slot_y(16), block);
}

Bytes resident_land_animation(void) {
    Bytes animation = land_animation();
    animation.resize(8192, 0);
    return animation;
}

Bytes hero_picture(void) {
    // Nine frames of 16 x 20, four to a row: standing, then two steps each going down, right,
    // left and up.
    Canvas sheet(64, 64);
    const std::uint16_t body = rgb15(28, 8, 6), face = rgb15(31, 26, 20);
    for (int f = 0; f < 9; ++f) figure(sheet, 16 * (f % 4), 20 * (f / 4), body, face, f == 0 ? 0 : (f % 2 == 0 ? 1 : -1));
    return tim(16, k_hero_sheet_x, 0, sheet);
}

Bytes hero_animation(void) {
    BankSpec spec;
    spec.sequences = {{{0, k_hold}}};
    for (int s = 0; s < 4; ++s)
        spec.sequences.push_back({{std::uint8_t(1 + 2 * s), 8}, {std::uint8_t(2 + 2 * s), 8}, {k_restart, 0}});
    for (int f = 0; f < 9; ++f) spec.frames.push_back({part(-8, -20, 16 * (f % 4), 20 * (f / 4), 16, 20)});
    Bytes bank = wmap_test::bank_bytes(spec);
    bank.resize(1024, 0);
    return bank;
}

Bytes effect_texture(int n) {
    // Texture 0: stars for the effect's sprite and its sparks; 1: a halo; 2: its sparks' colours.
    Canvas c(64, 64);
    if (n == 0) {
        star(c, 31, 31, 28, glow(rgb15(20, 24, 31)), glow(rgb15(31, 31, 31)));
    } else if (n == 1) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5);
                if (d > 18 && d < 30) c.set(x, y, glow(rgb15(10, int(12 + (30 - d) / 2), 31)));
            }
    } else {
        const std::uint16_t sparks[4] = {rgb15(31, 20, 8), rgb15(8, 31, 12), rgb15(12, 16, 31), rgb15(31, 31, 18)};
        for (int k = 0; k < 4; ++k) star(c, 8 + 16 * k, 8, 7, glow(sparks[k]), glow(rgb15(31, 31, 31)));
    }
    return tim(16, k_effect_page_x, 64 * n, c);
}

Bytes effect_bank(int n) {
    // Bank 0: the big star turning (the parts' angle); bank 1: the halo; bank 2: four sparks
    // (sequences 0 to 3), one for each fountain.
    BankSpec spec;
    if (n == 0) {
        spec.sequences = {{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {k_restart, 0}}};
        for (int f = 0; f < 4; ++f) {
            WmapSpritePart p = part(-32, -32, 0, 0, 64, 64, 1);
            p.angle = static_cast<std::int8_t>(8 * f);
            spec.frames.push_back({p});
        }
    } else if (n == 1) {
        spec.sequences = {{{0, k_hold}}};
        spec.frames.push_back({part(-32, -32, 0, 64, 64, 64, 1)});
    } else {
        for (int s = 0; s < 4; ++s) {
            spec.sequences.push_back({{std::uint8_t(s), k_hold}});
            spec.frames.push_back({part(-8, -8, 16 * s, 128, 16, 16, 1)});
        }
    }
    return wmap_test::bank_bytes(spec);
}

Bytes effect_base_model(void) {
    // A hexagon of light over the screen's middle, fading out: drawn without the map camera, so its
    // points are the camera's own (16,384 deep, where a unit is a pixel).
    wmap_test::ModelSpec disc;
    disc.vertices.push_back({0, -10, 16384, 0});
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::acos(-1.0) / 3;
        disc.vertices.push_back(
            {static_cast<std::int16_t>(80 * std::cos(a)), static_cast<std::int16_t>(-10 + 56 * std::sin(a)), 16384, 0});
    }
    for (int k = 0; k < 6; ++k) {
        const auto a = static_cast<std::int16_t>(1 + k), b = static_cast<std::int16_t>(1 + (k + 1) % 6);
        disc.faces.push_back(gouraud(0x30, {0, a, b}, 0xF0D080, 0x402010));
        disc.faces.push_back(gouraud(0x30, {0, b, a}, 0xF0D080, 0x402010));
    }
    return wmap_test::pack_bytes({disc});
}

Bytes effect_model_pack(void) {
    // A four-sided crystal standing on the focused cell (height is +z), turning: two pyramids
    // base to base, pale blue (colours are packed blue, green, red from the top byte down).
    wmap_test::ModelSpec crystal;
    crystal.vertices = {{0, 0, 96, 0}, {20, 0, 48, 0}, {0, 20, 48, 0}, {-20, 0, 48, 0}, {0, -20, 48, 0}, {0, 0, 8, 0}};
    for (int k = 0; k < 4; ++k) {
        const auto a = static_cast<std::int16_t>(1 + k), b = static_cast<std::int16_t>(1 + (k + 1) % 4);
        const std::uint32_t light = k % 2 == 0 ? 0xFFA070 : 0xC06030;
        crystal.faces.push_back(gouraud(0x30, {0, a, b}, 0xFFF0E0, light));
        crystal.faces.push_back(gouraud(0x30, {0, b, a}, 0xFFF0E0, light));
        crystal.faces.push_back(gouraud(0x30, {5, a, b}, 0x802010, light));
        crystal.faces.push_back(gouraud(0x30, {5, b, a}, 0x802010, light));
    }
    return wmap_test::pack_bytes({crystal});
}

Bytes arrival_animation(void) {
    // Sequences 1 to 4, one for each side the figures come from: a spirit beating its wings.
    BankSpec spec;
    spec.sequences.push_back({{0, k_hold}});
    for (int s = 0; s < 4; ++s) spec.sequences.push_back({{0, 6}, {1, 6}, {k_restart, 0}});
    for (int f = 0; f < 2; ++f) spec.frames.push_back({part(-16, -16, 32 * f, 0, 32, 32)});
    return wmap_test::bank_bytes(spec);
}

Bytes arrival_picture(void) {
    // Two frames of 32 x 32: a bright spirit with its wings up, then down.
    Canvas c(64, 64);
    for (int f = 0; f < 2; ++f) {
        Canvas s(32, 32);
        const int wing = f == 0 ? 4 : 14;
        s.peak(7, wing, 22, 6, rgb15(20, 26, 31));
        s.peak(24, wing, 22, 6, rgb15(20, 26, 31));
        s.ellipse(16, 16, 5, 8, rgb15(31, 30, 22));
        s.ellipse(16, 9, 4, 4, rgb15(31, 31, 31));
        s.outline(rgb15(20, 26, 31), 0, rgb15(4, 8, 16));
        s.outline(rgb15(31, 30, 22), 0, rgb15(16, 12, 4));
        c.paste(s, 32 * f, 0);
    }
    // The figures fade in and out drawn semi-transparent (their brightness below full): every texel
    // of theirs blends, so a dim spirit is a faint light over the map, not a dark shape on it.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.get(x, y) != 0) c.set(x, y, glow(c.get(x, y)));
    return tim(16, k_effect_page_x, k_arrival_v, c);
}

}  // namespace demo_wmap
