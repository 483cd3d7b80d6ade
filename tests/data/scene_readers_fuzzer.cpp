// Runs the whole reader chain (header, layout, event scripts, facts with resources, battles and
// shops) over arbitrary bytes as a scene file of exactly that size. The corpus is seeded with the
// builder's sample scenes on first use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/event_scripts.h"
#include "data/scene_builder.h"
#include "data/scene_facts.h"
#include "data/scene_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The first argument that is a folder is the corpus: seed it once.
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (arg[0] == '-' || !std::filesystem::is_directory(arg)) continue;
        const std::vector<scene_fixture::Bytes> samples = scene_fixture::sample_scenes();
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const auto path = std::filesystem::path(arg) / ("seed-scene-" + std::to_string(s));
            if (std::filesystem::exists(path)) continue;
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(samples[s].data()), static_cast<std::streamsize>(samples[s].size()));
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);  // exact size: reads past it are caught
    SovSceneHeader header{};
    if (sov_scene_header_read(file.data(), file.size(), &header)) return 0;
    std::int32_t count = 0;
    if (!sov_layout_count(file.data(), &header, &count)) {
        for (std::int32_t r = 0; r < count; ++r) {
            SovLayoutRecord record{};
            sov_layout_record_read(file.data(), &header, static_cast<std::uint32_t>(r), &record);
        }
    }
    SovEventScripts scripts{};
    if (!sov_event_scripts_read(file.data(), &header, &scripts)) {
        std::vector<std::uint8_t> reached(scripts.instruction_count + 1);
        std::vector<std::uint32_t> stack(scripts.instruction_count + 1);
        for (std::uint32_t e = 0; e < scripts.entry_count; ++e) {
            if (sov_event_reach(&scripts, e, reached.data(), stack.data()) > scripts.instruction_count) std::abort();
        }
        SovSceneFacts facts{};
        sov_scene_facts_read(file.data(), &header, &scripts, &facts);
        for (std::uint32_t m = 0; m < facts.battle.monster_count; ++m) {
            for (const SovMonsterDrop& drop : facts.battle.monsters[m].drops) {
                sov_battle_reward_for(&facts.battle, &facts.battle.monsters[m], drop.value);
            }
        }
        sov_scene_facts_free(&facts);
    }
    sov_event_scripts_free(&scripts);
    return 0;
}
