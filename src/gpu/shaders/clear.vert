#version 450
// Solid rectangles: pixel positions of a target of the given size to clip space.
layout(location = 0) in ivec2 a_pos;
layout(location = 1) in vec4 a_color;

layout(set = 1, binding = 0) uniform Params {
    vec2 target_size;
};

layout(location = 0) out vec4 v_color;

void main() {
    vec2 p = vec2(a_pos);
    gl_Position = vec4(p.x / target_size.x * 2.0 - 1.0, 1.0 - p.y / target_size.y * 2.0, 0.0, 1.0);
    v_color = a_color;
}
