#include "demo/demo_view_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_run.h"
#include "demo/demo_still.h"
#include "demodisc/demo_texts.h"

namespace demo_play {

namespace fs = std::filesystem;

void expect_still_screens(const fs::path& out, const fs::path& marks) {
    std::map<std::string, std::string> results;
    for (const std::string& line : read_lines(out / "still.txt")) results[line.substr(0, line.find(' '))] = line;
    int screens = 0;
    for (const std::string& mark : read_lines(marks)) {
        const std::string name = mark.substr(0, mark.find('@'));
        if (still_screen(name) == nullptr) continue;
        ++screens;
        const auto found = results.find(name);
        ASSERT_NE(found, results.end()) << name << " was not compared";
        std::istringstream fields(found->second);
        std::string shown;
        int frames = -1, differing = -1;
        fields >> shown >> frames >> differing;
        EXPECT_EQ(frames, 8) << found->second;
        EXPECT_EQ(differing, 0) << "a frame before the picture lacks what it shows: " << found->second;
    }
    EXPECT_GE(screens, 25) << "still screens looked at";
}

void expect_field_vram_kept(const fs::path& out) {
    std::map<std::string, int> met;
    for (const std::string& line : read_lines(out / "vram.txt")) {
        std::istringstream fields(line);
        std::string screens, changed;
        fields >> screens >> changed;
        EXPECT_EQ(changed, "0") << "the room's textures or palettes changed: " << line;
        std::istringstream names(screens);
        for (std::string name; std::getline(names, name, ',');) ++met[name];
    }
    for (const char* screen : {"menu", "ring", "drop-list", "workshop", "crafting", "encyclopedia", "shop"})
        EXPECT_GT(met[screen], 0) << "the field never gave its room back after the " << screen;
}

void expect_card_texts(const fs::path& out) {
    using namespace demo_disc::demo_card_text;
    const std::string caution = std::string(k_caution) + "|" + k_caution_2;
    // What every run meets, and what it may meet.
    const std::map<std::string, std::string> always = {
        {"save: title", k_save_title},
        {"save: card labels", std::string(k_card_1) + "|" + k_card_2},
        {"save: checking", std::string(k_checking) + "|" + caution},
        {"save: card error", k_card_error},
        {"save: new save row", k_new_save_label},
        {"save: new save details", std::string(k_new_save_details) + "|" + k_new_save_details_2},
        {"save: new save prompt", k_new_save_prompt},
        {"save: saving", std::string(k_saving) + "|" + caution},
        {"save: saved", k_saved},
        {"save: save row", std::string(k_save_label) + "|" + k_number},
        {"continue: title", k_load_title},
        {"continue: card labels", std::string(k_card_1) + "|" + k_card_2},
        {"continue: checking", std::string(k_checking) + "|" + caution},
        {"continue: card error", k_card_error},
        {"continue: no card", k_no_card},
        {"continue: save row", std::string(k_continue_kind_lead) + k_save_label + "|" + k_continue_number},
        {"continue: load prompt", k_load_prompt},
        {"continue: loading", std::string(k_loading) + "|" + caution},
    };
    const std::map<std::string, std::string> maybe = {
        {"save: failed", std::string(k_save_failed) + "|" + k_failure_2},
    };
    std::map<std::string, std::string> met;
    for (const std::string& line : read_lines(out / "card_texts.txt")) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        met[line.substr(0, tab)] = line.substr(tab + 1);
    }
    for (const auto& [role, texts] : always) {
        const auto found = met.find(role);
        ASSERT_NE(found, met.end()) << "the card screens never showed their " << role;
        EXPECT_EQ(found->second, texts) << role;
    }
    for (const auto& [role, texts] : met)
        if (always.count(role) == 0) {
            const auto known = maybe.find(role);
            ASSERT_NE(known, maybe.end()) << role;
            EXPECT_EQ(texts, known->second) << role;
        }
}

void expect_continue_bands_alike(const fs::path& out) {
    std::map<std::string, std::string> bands;
    std::string all;
    for (const std::string& line : read_lines(out / "continue_bands.txt")) all += line + "\n";
    SCOPED_TRACE("continue_bands.txt:\n" + all);
    for (const std::string& line : read_lines(out / "continue_bands.txt")) {
        std::istringstream fields(line);
        std::string state, frames, pictures;
        std::getline(fields, state, '\t');
        std::getline(fields, frames, '\t');
        std::getline(fields, pictures);
        EXPECT_GT(std::stoul(frames), 0u) << line;
        bands[state] = pictures;
    }
    const auto listed = bands.find("listed");
    ASSERT_NE(listed, bands.end()) << "the continue screen never listed a save";
    EXPECT_EQ(listed->second.find(','), std::string::npos) << "the bands changed while a save was listed";
    for (const char* state : {"checking", "card error", "no card"}) {
        const auto found = bands.find(state);
        ASSERT_NE(found, bands.end()) << "the continue screen was never in its " << state << " state";
        EXPECT_EQ(found->second, listed->second) << "the margin bands in the " << state << " state";
    }
}

}  // namespace demo_play
