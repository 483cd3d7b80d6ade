/*
 * Turns test descriptions of animation banks and model packs into byte vectors. Both builders
 * reserve a zeroed table first, then append the data, and take each item's offset from the
 * vector's current size just before its bytes go in.
 */
#include "wmap_disc_data.h"

#include <cstring>

namespace wmap_test {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::int16_t value) { std::memcpy(out.data() + at, &value, 2); }

void append(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> bank_bytes(const BankSpec& spec) {
    // Up to 32 sequences fit; a further one would write into the frame offsets. A sequence slot
    // not filled stays 0. With one frame the table takes 66 bytes, so the first sequence starts at
    // 66.
    std::vector<std::uint8_t> bank(2 * (32 + spec.frames.size()), 0);
    for (std::size_t s = 0; s < spec.sequences.size(); ++s) {
        put16(bank, 2 * s, static_cast<std::int16_t>(bank.size()));
        for (const FrameRecord& r : spec.sequences[s]) bank.insert(bank.end(), {r.frame, r.duration, 0, 0});
    }
    for (std::size_t f = 0; f < spec.frames.size(); ++f) {
        put16(bank, 2 * (32 + f), static_cast<std::int16_t>(bank.size()));
        // A missing or negative forced count keeps the real one; the parts are written either way.
        const int count = f < spec.forced_counts.size() && spec.forced_counts[f] >= 0 ? spec.forced_counts[f]
                                                                                      : int(spec.frames[f].size());
        bank.push_back(static_cast<std::uint8_t>(count));
        for (const WmapSpritePart& part : spec.frames[f]) append(bank, &part, sizeof part);
    }
    return bank;
}

std::vector<std::uint8_t> pack_bytes(const std::vector<ModelSpec>& models) {
    std::vector<std::uint8_t> pack(4 + 4 * models.size(), 0);
    const auto count = static_cast<std::int32_t>(models.size());
    std::memcpy(pack.data(), &count, 4);
    for (std::size_t m = 0; m < models.size(); ++m) {
        const auto offset = static_cast<std::int32_t>(pack.size());
        // Indexed through pack.data() anew because append can move the storage.
        std::memcpy(pack.data() + 4 + 4 * m, &offset, 4);
        const ModelSpec& model = models[m];
        const std::int16_t head[2] = {static_cast<std::int16_t>(model.vertices.size()),
                                      static_cast<std::int16_t>(model.faces.size())};
        append(pack, head, sizeof head);
        for (const WmapMeshVertex& v : model.vertices) append(pack, &v, sizeof v);
        for (const Face& f : model.faces) {
            const WmapMeshFace face{f.code, f.semi, {f.v[0], f.v[1], f.v[2], f.v[3]}};
            append(pack, &face, sizeof face);
        }
        // Attributes follow in face order, so the index pairs the two.
        for (const Face& f : model.faces) append(pack, &f.attributes, sizeof f.attributes);
    }
    return pack;
}

}  // namespace wmap_test
