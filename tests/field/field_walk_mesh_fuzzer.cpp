// Arbitrary walk meshes: polygons of any outline, spans per row, heights and kinds, built into spans
// and groups and then walked over by movers, so that malformed maps are seen to stay in bounds.
#include <cstddef>
#include <cstdint>

#include "field/field_walk_mesh_fixture.h"
#include "overlays/field/world/field_collision.h"

namespace {

// Past the end of the input each byte reads as 0, so short inputs still yield a complete mesh.
struct Reader {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    // Gives -16 to 143, so outlines can also reach negative coordinates; a byte of 255 becomes 79.
    std::int16_t small() { return static_cast<std::int16_t>(byte() % 160) - 16; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    walk_mesh::Mesh mesh;
    // Zero nodes is a valid outcome and builds an empty scene.
    const int nodes = in.byte() % 12;
    for (int n = 0; n < nodes; ++n) {
        walk_mesh::NodeShape shape;
        const int runs = 1 + in.byte() % 3;
        for (int r = 0; r < runs; ++r) {
            walk_mesh::Run run;
            run.marked = (in.byte() & 1) != 0;
            const int points = 1 + in.byte() % 9;
            // The braces evaluate left to right, so x always takes the earlier byte.
            for (int p = 0; p < points; ++p) run.points.push_back({in.small(), in.small()});
            shape.runs.push_back(run);
        }
        // The mask leaves bits 5 and 7 clear; the spans per row go in separately through the
        // shape's own field.
        shape.flags = in.byte() & 0x5F;
        shape.spans_per_row = in.byte() % 4;
        shape.height0 = static_cast<std::int16_t>(in.byte() % 40);
        shape.height1 = static_cast<std::int16_t>(in.byte() % 40);
        shape.id_min = static_cast<std::int16_t>(in.byte() % 40);
        // These may exceed the number of points, since add wraps them around.
        shape.c = in.byte(), shape.b = in.byte(), shape.a = in.byte();
        shape.active = (in.byte() & 3) != 0;
        mesh.add(shape);
    }
    // Adding 1 keeps width and depth between 1 and 256, never zero.
    mesh.build(static_cast<std::uint16_t>(in.byte() + 1), static_cast<std::uint16_t>(in.byte() + 1), (in.byte() & 1) != 0);
    for (int k = 0; k < 6 && in.at < in.size; ++k) {
        FieldCollisionMover m{};
        // Mover positions are vertex coordinates times 256, so they start between -4096 and 36608,
        // on or near the mesh.
        m.x = in.small() * 256;
        m.z = in.small() * 256;
        m.height = -static_cast<std::int32_t>(in.byte() % 32) * 256;
        // The signed byte gives -8192 to 8128, up to 32 vertex units either way.
        m.move_x = static_cast<std::int8_t>(in.byte()) * 64;
        m.move_z = static_cast<std::int8_t>(in.byte()) * 64;
        m.move_height = static_cast<std::int8_t>(in.byte()) * 16;
        m.footprint_width = static_cast<std::uint16_t>(in.byte() % 16);
        m.mode = (in.byte() % 12) | ((in.byte() & 1) ? 0x10000u : 0u);
        m.height_bias = 16;
        m.collision_node = field_collision_node_unknown;
        field_collision_resolve_move(&m);
        // The second call goes on from whatever the first left in the mover, so a resolved state
        // is tried as well as the unknown starting node.
        field_collision_resolve_move(&m);
    }
    return 0;
}
