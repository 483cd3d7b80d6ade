// Reads any input as a music recording and as a sound-effect file, converts and decodes what it
// accepts; nothing may read outside the data (the address sanitizer watches an exact-size copy).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "remaster/fuzz_seeds.h"
#include "remaster/remaster_adpcm.h"
#include "remaster/remaster_audio_fixtures.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_music_internal.h"

namespace {

// Limits the work and memory per input, whatever frame count a header claims: 65536 stereo frames
// are 131072 samples, or 256 KiB.
constexpr std::uint32_t kFramesMax = 1 << 16;

void music(const std::vector<std::uint8_t>& bytes) {
    sov_music::Parsed p{};
    if (sov_music::parse_recording(bytes.data(), bytes.size(), &p) != 0) return;
    // What an accepted recording must promise: at least one frame, and either loop_end 0 or start
    // < end <= count. With 100 frames a loop 40 to 100 passes, while 40 to 101 aborts so the
    // fuzzer reports it.
    if (p.count == 0 || (p.loop_end != 0 && (p.loop_start >= p.loop_end || p.loop_end > p.count))) std::abort();
    const std::uint32_t frames = std::min(p.count, kFramesMax);
    std::vector<std::int16_t> out(2 * std::size_t(frames));
    sov_music::convert(p.source, 0, frames, out.data());
    sov_music::start_frame(out.data(), frames, p.count, p.loop_start, p.loop_end);
}

void effect(const SovPsb* psb, std::size_t entry) {
    sov_effects::Effect e{};
    if (sov_effects::read_effect(psb, entry, &e) != 0) return;
    if (e.format != 2) return;
    std::vector<std::int16_t> block(sov_effects::kSlotSamples);
    // Rounds up so that a partial last block is decoded too: 130 bytes at align 64 make 3 blocks.
    // The division needs an align above 0 in every format 2 effect that read_effect accepts. At
    // most 64 blocks are tried.
    const std::size_t blocks = std::min<std::size_t>((e.size + std::size_t(e.adpcm.align) - 1) / std::size_t(e.adpcm.align), 64);
    // Each block that lies at least partly in the data must decode, the short last one included.
    for (std::size_t b = 0; b < blocks; ++b)
        if (sov_remaster_adpcm_block(e.adpcm, e.data, e.size, std::int64_t(b), block.data(), block.size()) != 0) std::abort();
}

void effects(const std::vector<std::uint8_t>& bytes) {
    SovPsb psb{};
    if (sov_psb_open(&psb, bytes.data(), bytes.size()) != 0) return;
    std::size_t voice = 0;
    if (sov_psb_member(&psb, psb.root, "voice", &voice) == 0) {
        // The count comes from the input, so only the first 64 entries are tried.
        const std::size_t members = std::min<std::size_t>(sov_psb_members(&psb, voice), 64);
        for (std::size_t i = 0; i < members; ++i) {
            const char* name = nullptr;
            std::size_t entry = 0;
            if (sov_psb_member_at(&psb, voice, i, &name, &entry) == 0) effect(&psb, entry);
        }
    }
    // Closing has to wait until the entries are done, since effect() reads through psb.
    sov_psb_close(&psb);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace remaster_audio;
    // Accepted files of both sorts let mutation start behind the header checks. The sound file has
    // an ADPCM and a wave entry.
    write_seeds_if_empty(*argc, *argv,
                         {music_file(wave_format(2, 48000, 16), ramp(64, 5, 300)),
                          music_file(wave_format(2, 22050, 24), ramp(60, -300, 7)),
                          voice_file({{"010005", effect_object(adpcm_format(2, 22050, 64, 52), ramp(100, 9, 77), true)},
                                      {"010006", effect_object(wave_format(1, 8000, 16), ramp(10, 1, 1))}})});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    music(bytes);
    effects(bytes);
    return 0;
}
