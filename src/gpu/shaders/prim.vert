#version 450
// Console primitives: positions in VRAM pixels before the drawing offset, texture coordinates in
// texels of the page; the page, CLUT and window travel with each vertex.
layout(location = 0) in ivec2 a_pos;
layout(location = 1) in uvec4 a_uvct;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uvec4 a_twin;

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
}
