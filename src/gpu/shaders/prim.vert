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
    gl_Position = vec4(p.x / target_size.x * 2.0 - 1.0, 1.0 - p.y / target_size.y * 2.0, 0.0, 1.0);
    v_uv = vec2(a_uvct.xy);
    v_color = a_color;
    v_ct = a_uvct.zw;
    v_twin = a_twin;
    v_res = 0.5 / half_texel.y;
}
