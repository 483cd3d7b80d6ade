// scripts/run.sh builds only what it starts: the targets it names exist in this build, and building
// them makes the three programs, both demo disc folders with their SYSTEM.CNF, their images and the
// build's catalogue filled with the images' identities, while no test program is among the files
// they need. Read from ninja's own graph of this build, so nothing is built here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

// The words of the `run_targets=(...)` line of scripts/run.sh.
std::vector<std::string> run_targets() {
    std::ifstream script(SOV_SOURCE_DIR "/scripts/run.sh");
    EXPECT_TRUE(script.good());
    const std::string start = "run_targets=(";
    for (std::string line; std::getline(script, line);) {
        if (line.rfind(start, 0) != 0) continue;
        const std::size_t end = line.find(')');
        EXPECT_NE(end, std::string::npos) << line;
        std::istringstream words(line.substr(start.size(), end - start.size()));
        std::vector<std::string> targets;
        for (std::string word; words >> word;) targets.push_back(word);
        return targets;
    }
    ADD_FAILURE() << "scripts/run.sh has no run_targets line";
    return {};
}

std::vector<std::string> ninja_lines(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"-C", SOV_BUILD_DIR};
    all.insert(all.end(), args.begin(), args.end());
    const ProcessResult result = run_process(SOV_NINJA, all);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream text(result.out);
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

struct Graph {
    std::set<std::string> targets;      // every output and phony name of the build
    std::set<std::string> executables;  // the outputs that a linker step makes a program of
};

Graph build_graph() {
    Graph graph;
    for (const std::string& line : ninja_lines({"-t", "targets", "all"})) {
        const std::size_t colon = line.rfind(": ");
        if (colon == std::string::npos) continue;
        const std::string output = line.substr(0, colon);
        graph.targets.insert(output);
        if (line.find("_EXECUTABLE_LINKER__", colon) != std::string::npos) graph.executables.insert(output);
    }
    return graph;
}

TEST(RunScript, BuildsTheProgramsAndTheDemoDiscsAndNoTestProgram) {
    const std::vector<std::string> targets = run_targets();
    ASSERT_FALSE(targets.empty());
    const Graph graph = build_graph();
    for (const std::string& target : targets) EXPECT_TRUE(graph.targets.count(target)) << target;

    // What building the targets makes: every file of their part of the graph, the targets
    // themselves and everything they are made from (ninja's graph tool names each file once as
    // `"<id>" [label="<path>"]`; its rules are nodes drawn as ellipses, its edges lines with "->").
    std::vector<std::string> query = {"-t", "graph"};
    query.insert(query.end(), targets.begin(), targets.end());
    const std::string label = " [label=\"";
    std::set<std::string> built;
    for (const std::string& line : ninja_lines(query)) {
        const std::size_t at = line.find(label);
        if (line[0] != '"' || at == std::string::npos || line.find(" -> ") != std::string::npos ||
            line.compare(line.size() - 2, 2, "\"]") != 0)
            continue;
        built.insert(line.substr(at + label.size(), line.size() - 2 - at - label.size()));
    }

    // In the build folder: the programs run.sh starts or the launcher starts, the demo folders as
    // extracted discs, their images and the catalogue copy that knows them.
    const char* needed[] = {
        "sov", "sov-jp", "sov-launcher",
        "demo-disc/SLUS_047.29", "demo-disc/SYSTEM.CNF", "demo-disc.bin", "demo-disc.cue",
        "demo-disc-jp/SLPS_039.58", "demo-disc-jp/SYSTEM.CNF", "demo-disc-jp.bin", "demo-disc-jp.cue",
        "launcher-data/supported-discs.json", "tools/demodisc/demo-catalog.stamp",
    };
    for (const char* file : needed) EXPECT_TRUE(built.count(file)) << file;

    // Programs among them are the three and the build's own tools (the demo disc writers, the table
    // generators), never one of the tests.
    int programs = 0;
    for (const std::string& file : built) {
        if (!graph.executables.count(file)) continue;
        ++programs;
        EXPECT_NE(file.rfind("tests/", 0), 0u) << file;
    }
    EXPECT_GE(programs, 3);
    int test_programs = 0;
    for (const std::string& program : graph.executables) test_programs += program.rfind("tests/", 0) == 0;
    EXPECT_GT(test_programs, 0) << "the test programs are expected under tests/ in the build folder";
}

}  // namespace
