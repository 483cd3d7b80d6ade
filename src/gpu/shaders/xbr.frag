#version 450
// xBR upscaler (first level: 45-degree edges). Each output pixel looks at the source pixel E under
// it and the corner of E it lies in. Along the corner's diagonal the weighted colour distances of
// the 4x4 neighbourhood decide whether an edge runs across the corner; if so the corner is cut
// with a line at 45 degrees and filled with the closer of the two neighbours, anti-aliased over
// one output pixel. Works at any output size, not only whole factors.
layout(set = 2, binding = 0) uniform sampler2D u_source;
layout(set = 3, binding = 0) uniform Params {
    vec4 sizes;  // source width, source height, output width, output height
};

layout(location = 0) in vec2 v_uv;
layout(location = 0) out vec4 o_color;

ivec2 g_base;
ivec2 g_dir;
ivec2 g_max;

vec3 P(int dx, int dy) {
    ivec2 at = clamp(g_base + ivec2(dx * g_dir.x, dy * g_dir.y), ivec2(0), g_max);
    return texelFetch(u_source, at, 0).rgb;
}

// Distance in a luma-weighted space: edges between colours of equal brightness still count.
float d(vec3 a, vec3 b) {
    vec3 k = a - b;
    float y = dot(k, vec3(0.299, 0.587, 0.114));
    float u = dot(k, vec3(-0.169, -0.331, 0.5));
    float v = dot(k, vec3(0.5, -0.419, -0.081));
    return abs(y) * 48.0 + abs(u) * 7.0 + abs(v) * 6.0;
}

bool same(vec3 a, vec3 b) { return d(a, b) < 0.5; }

void main() {
    vec2 pos = v_uv * sizes.xy;
    g_base = ivec2(floor(pos));
    g_max = ivec2(sizes.xy) - 1;
    g_base = clamp(g_base, ivec2(0), g_max);
    vec2 f = pos - vec2(g_base);
    g_dir = ivec2(f.x < 0.5 ? -1 : 1, f.y < 0.5 ? -1 : 1);
    // Position inside E mirrored so the corner being examined is always the lower right one.
    vec2 q = vec2(g_dir.x > 0 ? f.x : 1.0 - f.x, g_dir.y > 0 ? f.y : 1.0 - f.y);

    vec3 B = P(0, -1), C = P(1, -1);
    vec3 D = P(-1, 0), E = P(0, 0), F = P(1, 0);
    vec3 G = P(-1, 1), H = P(0, 1), I = P(1, 1);
    vec3 F4 = P(2, 0), I4 = P(2, 1), H5 = P(0, 2), I5 = P(1, 2);

    vec3 colour = E;
    float across = d(E, C) + d(E, G) + d(I, F4) + d(I, H5) + 4.0 * d(H, F);
    float along = d(H, D) + d(H, I5) + d(F, I4) + d(F, B) + 4.0 * d(E, I);
    if (across < along && !same(E, F) && !same(E, H)) {
        vec3 fill = d(E, F) <= d(E, H) ? F : H;
        float pixel = max(sizes.x / sizes.z, sizes.y / sizes.w);
        float t = clamp((q.x + q.y - 1.5) / max(pixel, 1e-4) + 0.5, 0.0, 1.0);
        colour = mix(E, fill, t);
    }
    o_color = vec4(colour, 1.0);
}
