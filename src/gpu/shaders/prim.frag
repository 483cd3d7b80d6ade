#version 450
// Texel fetch with the console's colour depths, CLUT look-up, texture window, modulation and
// dithering. Outputs realise the semi-transparency modes through the fixed blend states:
// opaque (F, 1); mode 0 (F/2, 1/2); mode 1 (F, 0); mode 2 (F, 0) for the subtractive passes;
// mode 3 (F/4, 0). A texel with its mask bit clear stays opaque inside a semi-transparent
// primitive, and the texel value 0 is never drawn.
layout(location = 0) noperspective in vec2 v_uv;
layout(location = 1) noperspective in vec4 v_color;
layout(location = 2) flat in uvec2 v_ct;
layout(location = 3) flat in uvec4 v_twin;
layout(location = 4) flat in float v_res;
layout(location = 5) noperspective in vec2 v_pos;
layout(location = 6) flat in ivec2 v_start;
layout(location = 7) flat in ivec4 v_at;  // r, g, b, u
layout(location = 8) flat in ivec4 v_dx;
layout(location = 9) flat in ivec4 v_dy;
layout(location = 10) flat in ivec3 v_v_steps;  // v: at, dx, dy
layout(location = 11) flat in ivec4 v_low;
layout(location = 12) flat in ivec4 v_high;
layout(location = 13) flat in ivec2 v_v_range;

layout(set = 2, binding = 0) uniform sampler2D vram;
layout(set = 2, binding = 1) uniform sampler2DArray hd0;
layout(set = 2, binding = 2) uniform sampler2DArray hd1;

layout(location = 0) out vec4 o_color;

// Lines, rectangles and HD quads cut interpolated colours and texture coordinates to whole steps;
// the bias keeps a value the plane gives exactly from falling one step short through rounding in
// the interpolator.
const float kCutBias = 1.0 / 4096.0;

// Polygons step their values as the console does, in 1/4096 from the triangle's first vertex, and
// read the value at each console pixel. Above internal resolution 1 the steps go on in proportion
// between pixels, centred on the console's pixel so that textures keep their place, and held
// between the corners' values where that reaches half a pixel past a left or top edge.
ivec4 Stepped(ivec4 at, ivec4 dx, ivec4 dy, ivec4 low, ivec4 high, vec2 whole, vec2 part) {
    ivec4 sum = at + dx * int(whole.x) + dy * int(whole.y);
    vec4 value = vec4(sum) + vec4(dx) * part.x + vec4(dy) * part.y;
    return clamp(ivec4(floor(value / 4096.0)), low, high);
}

const int kDither[16] = int[16](-4, 0, -3, 1, 2, -2, 3, -1, -3, 1, -4, 0, 3, -1, 2, -2);

uint fetch16(uint x, uint y) {
    vec4 t = texelFetch(vram, ivec2(int(x & 1023u), int(y & 511u)), 0);
    uvec4 c = uvec4(round(t * 255.0));
    uvec3 c5 = (c.rgb * 31u + 127u) / 255u;
    return c5.r | (c5.g << 5) | (c5.b << 10) | ((c.a >> 7) << 15);
}

void main() {
    uint clut = v_ct.x;
    uint t = v_ct.y;
    uint hd = (t >> 11) & 3u;
    if (hd >= 2u) {
        vec4 tint = v_color / 255.0;
        if (hd == 3u) {
            // Pictures are stored blue, green, red, alpha and premultiplied; a tint of 128 is
            // neutral, as on the console.
            vec4 p = texture(hd1, vec3(v_uv / vec2(textureSize(hd1, 0).xy), float(clut))).bgra;
            vec3 lit = min(p.rgb * tint.rgb * (255.0 / 128.0), vec3(p.a));
            o_color = vec4(lit, p.a) * tint.a;
            return;
        }
        // A page cell: the clut word holds layer x 256 + cell, the cell's 64 x 64 texels sit at
        // column (cell & 15) and row (cell >> 4) of the page, kept half a texel inside so that
        // filtering never reaches the neighbouring cell. Pages are stored like pictures.
        uint cell = clut & 0xFFu;
        vec2 texel = vec2(float(cell & 15u), float(cell >> 4)) * 64.0 + clamp(v_uv, vec2(0.5), vec2(63.5));
        vec4 s = texture(hd0, vec3(texel / vec2(textureSize(hd0, 0).xy), float(clut >> 8))).bgra;
        vec3 lit = min(s.rgb * tint.rgb * (255.0 / 128.0), vec3(s.a));
        o_color = vec4(lit, s.a) * tint.a;
        return;
    }

    bool textured = (t & 0x8000u) == 0u;
    bool semi = v_color.a < 192.0;
    uint mode = (t >> 5) & 3u;
    bool polygon = (t & 0x2000u) != 0u;
    vec3 col = clamp(floor(v_color.rgb + kCutBias), 0.0, 255.0);
    uvec2 uv = uvec2(max(floor(v_uv + kCutBias), 0.0)) & 0xFFu;
    if (polygon) {
        // Where the value is read, from the first vertex: whole console pixels at resolution 1.
        vec2 q = round((v_pos - vec2(v_start)) * 64.0) / 64.0 - (0.5 - 0.5 / v_res);
        vec2 whole = floor(q);
        ivec4 rgbu = Stepped(v_at, v_dx, v_dy, v_low, v_high, whole, q - whole);
        ivec4 v = Stepped(ivec4(v_v_steps.x, 0, 0, 0), ivec4(v_v_steps.y, 0, 0, 0), ivec4(v_v_steps.z, 0, 0, 0),
                          ivec4(v_v_range.x, 0, 0, 0), ivec4(v_v_range.y, 0, 0, 0), whole, q - whole);
        col = vec3(rgbu.rgb);
        uv = uvec2(rgbu.a, v.x);
    }
    vec3 rgb8 = col;
    bool texel_semi = true;
    if (textured) {
        uv = (uv & v_twin.xy) | v_twin.zw;
        uint px = (t & 0xFu) * 64u;
        uint py = ((t >> 4) & 1u) * 256u;
        uint depth = (t >> 7) & 3u;
        uint cx = (clut & 0x3Fu) * 16u;
        uint cy = (clut >> 6) & 0x1FFu;
        uint texel;
        if (depth == 0u) {
            uint w = fetch16(px + (uv.x >> 2), py + uv.y);
            texel = fetch16(cx + ((w >> ((uv.x & 3u) * 4u)) & 0xFu), cy);
        } else if (depth == 1u) {
            uint w = fetch16(px + (uv.x >> 1), py + uv.y);
            texel = fetch16(cx + ((w >> ((uv.x & 1u) * 8u)) & 0xFFu), cy);
        } else {
            texel = fetch16(px + uv.x, py + uv.y);
        }
        if (texel == 0u) discard;
        texel_semi = (texel & 0x8000u) != 0u;
        vec3 t5 = vec3(uvec3(texel & 31u, (texel >> 5) & 31u, (texel >> 10) & 31u));
        rgb8 = t5 * col / 16.0;
    }
    if ((t & 0x4000u) != 0u) {
        ivec2 p = ivec2(floor(gl_FragCoord.xy / v_res));
        rgb8 += float(kDither[(p.y & 3) * 4 + (p.x & 3)]);
    }
    uvec3 c5 = uvec3(clamp(floor(rgb8 / 8.0), 0.0, 31.0));
    vec3 f = vec3((c5 * 255u + 15u) / 31u) / 255.0;
    if (!(semi && texel_semi)) {
        o_color = vec4(f, 1.0);
    } else if (mode == 0u) {
        o_color = vec4(f * 0.5, 0.5);
    } else if (mode == 3u) {
        o_color = vec4(f * 0.25, 0.0);
    } else {
        o_color = vec4(f, 0.0);
    }
}
