#version 450
// Console primitives: positions in VRAM pixels before the drawing offset, texture coordinates in
// texels of the page; the page, CLUT and window travel with each vertex.
layout(location = 0) in ivec2 a_pos;
layout(location = 1) in uvec4 a_uvct;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uvec4 a_twin;
// How the console steps a polygon triangle's colours (r, g, b) and texture coordinates (u, v),
// read from the vertex the triangle is drawn from: the value there, the steps right and down, and
// the corners' lowest and highest values.
layout(location = 4) in ivec3 a_rgb_at;
layout(location = 5) in ivec2 a_uv_at;
layout(location = 6) in ivec3 a_rgb_dx;
layout(location = 7) in ivec2 a_uv_dx;
layout(location = 8) in ivec3 a_rgb_dy;
layout(location = 9) in ivec2 a_uv_dy;
layout(location = 10) in uvec4 a_low;
layout(location = 11) in uvec4 a_high;
layout(location = 12) in uvec2 a_v_range;

layout(set = 1, binding = 0) uniform Params {
    vec2 offset;
    vec2 half_texel;
    vec2 target_size;
};

layout(location = 0) noperspective out vec2 v_uv;
layout(location = 1) noperspective out vec4 v_color;
layout(location = 2) flat out uvec2 v_ct;
layout(location = 3) flat out uvec4 v_twin;
layout(location = 4) flat out float v_res;
layout(location = 5) noperspective out vec2 v_pos;
layout(location = 6) flat out ivec2 v_start;
layout(location = 7) flat out ivec4 v_at;
layout(location = 8) flat out ivec4 v_dx;
layout(location = 9) flat out ivec4 v_dy;
layout(location = 10) flat out ivec3 v_v_steps;
layout(location = 11) flat out ivec4 v_low;
layout(location = 12) flat out ivec4 v_high;
layout(location = 13) flat out ivec2 v_v_range;

void main() {
    vec2 p = vec2(a_pos) + offset;
    // The console samples a polygon's pixel at its top-left corner. Moved half a target pixel
    // right and down, a polygon puts that corner on the GPU's pixel centre: both keep the pixels
    // on a left or top edge, and colours and texture coordinates are interpolated where the
    // console reads them. Line quads and rectangles are laid out for centres, and HD quads keep
    // them for their filtering.
    if ((a_uvct.w & 0x2000u) != 0u) p += half_texel;
    gl_Position = vec4(p.x / target_size.x * 2.0 - 1.0, 1.0 - p.y / target_size.y * 2.0, 0.0, 1.0);
    v_uv = vec2(a_uvct.xy);
    // Whole 8-bit steps, so that a flat or integer-valued plane stays exact.
    v_color = round(a_color * 255.0);
    v_ct = a_uvct.zw;
    v_twin = a_twin;
    v_res = 0.5 / half_texel.y;
    v_pos = vec2(a_pos);
    v_start = a_pos;
    v_at = ivec4(a_rgb_at, a_uv_at.x);
    v_dx = ivec4(a_rgb_dx, a_uv_dx.x);
    v_dy = ivec4(a_rgb_dy, a_uv_dy.x);
    v_v_steps = ivec3(a_uv_at.y, a_uv_dx.y, a_uv_dy.y);
    v_low = ivec4(a_low);
    v_high = ivec4(a_high);
    v_v_range = ivec2(a_v_range);
}
