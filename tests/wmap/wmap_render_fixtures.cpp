#include "wmap_render_fixtures.h"

#include <cstring>

#include "libgte.h"

namespace wmap_test {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::int16_t value) { std::memcpy(out.data() + at, &value, 2); }

std::uint8_t* place(const std::vector<std::uint8_t>& bytes, std::size_t from_end) {
    std::uint8_t* at = from_end == 0 ? g_wmap_load_buffer : g_wmap_load_buffer + wmap_load_buffer_bytes - from_end;
    std::memcpy(at, bytes.data(), bytes.size());
    return at;
}

}  // namespace

std::uint8_t* write_bank(const BankSpec& spec, std::size_t from_end) {
    std::vector<std::uint8_t> bank(2 * (32 + spec.frames.size()), 0);
    for (std::size_t s = 0; s < spec.sequences.size(); ++s) {
        put16(bank, 2 * s, static_cast<std::int16_t>(bank.size()));
        for (const FrameRecord& r : spec.sequences[s]) bank.insert(bank.end(), {r.frame, r.duration, 0, 0});
    }
    for (std::size_t f = 0; f < spec.frames.size(); ++f) {
        put16(bank, 2 * (32 + f), static_cast<std::int16_t>(bank.size()));
        const int count = f < spec.forced_counts.size() && spec.forced_counts[f] >= 0 ? spec.forced_counts[f]
                                                                                      : int(spec.frames[f].size());
        bank.push_back(static_cast<std::uint8_t>(count));
        for (const WmapSpritePart& part : spec.frames[f]) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&part);
            bank.insert(bank.end(), bytes, bytes + sizeof part);
        }
    }
    return place(bank, from_end);
}

std::uint8_t* write_pack(const std::vector<ModelSpec>& models, std::size_t from_end) {
    std::vector<std::uint8_t> pack(4 + 4 * models.size(), 0);
    const auto count = static_cast<std::int32_t>(models.size());
    std::memcpy(pack.data(), &count, 4);
    for (std::size_t m = 0; m < models.size(); ++m) {
        const auto offset = static_cast<std::int32_t>(pack.size());
        std::memcpy(pack.data() + 4 + 4 * m, &offset, 4);
        const ModelSpec& model = models[m];
        const std::int16_t head[2] = {static_cast<std::int16_t>(model.vertices.size()),
                                      static_cast<std::int16_t>(model.faces.size())};
        const auto append = [&pack](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            pack.insert(pack.end(), bytes, bytes + size);
        };
        append(head, sizeof head);
        for (const WmapMeshVertex& v : model.vertices) append(&v, sizeof v);
        for (const Face& f : model.faces) {
            const WmapMeshFace face{f.code, f.semi, {f.v[0], f.v[1], f.v[2], f.v[3]}};
            append(&face, sizeof face);
        }
        for (const Face& f : model.faces) append(&f.attributes, sizeof f.attributes);
    }
    return place(pack, from_end);
}

std::vector<const P_TAG*> entry_packets(const WmapFrame& frame, int entry) {
    std::vector<const P_TAG*> packets;
    const auto table_start = reinterpret_cast<u_long>(&frame.ordering_table[0]);
    const auto table_end = reinterpret_cast<u_long>(&frame.ordering_table[179]);
    for (u_long at = frame.ordering_table[entry].tag; at != RUZE_OT_END && at != 0;) {
        if (at >= table_start && at < table_end) break;  // the next entry of the table
        const auto* tag = reinterpret_cast<const P_TAG*>(at);
        packets.push_back(tag);
        at = tag->addr;
    }
    return packets;
}

void start_frame(void) {
    g_wmap_current_frame = &g_wmap_frames[0];
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0;
    g_wmap_packet_bytes = 0;
    ClearOTagR(g_wmap_frames[0].ordering_table, 179);
}

void flat_camera(void) {
    MATRIX camera{};
    camera.m[0][0] = camera.m[1][1] = camera.m[2][2] = 4096;
    camera.t[2] = 1000;
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
    SetGeomOffset(160, 120);
    SetGeomScreen(1000);
}

}  // namespace wmap_test
