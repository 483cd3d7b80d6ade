// SHA-1 and SHA-256 throughput over a 256 MiB buffer, beside sha1sum/sha256sum hashing the same
// bytes from a file in the page cache (their time includes starting the process).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/hash_block.h"
#include "common/sha1.h"
#include "common/sha256.h"
#include "support/run_process.h"

namespace {

constexpr std::size_t buffer_bytes = 256u << 20;

struct Fixture {
    std::string data;
    std::filesystem::path file;

    Fixture() : data(buffer_bytes, '\0') {
        // The fixed seed gives the same bytes in every run. The size is a multiple of 8, so the
        // last word ends exactly at the end of the buffer.
        std::mt19937_64 random(99);
        for (std::size_t i = 0; i < data.size(); i += 8) {
            const std::uint64_t word = random();
            std::memcpy(data.data() + i, &word, 8);
        }
        file = std::filesystem::temp_directory_path() / ("sov-hash-benchmark-" + std::to_string(std::random_device{}()));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a tool reads it.
        std::ofstream(file, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    ~Fixture() { std::filesystem::remove(file); }
};

// Built on the first call and then shared, so the 256 MiB are generated and written once for both
// hashes and both arguments.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

template <class Hash>
void hash_throughput(benchmark::State& state, const char* tool) {
    Fixture& f = fixture();
    sov::launcher::hash_block::portable_only = state.range(0) != 0;
    double ours_seconds = 0;
    double tool_seconds = 0;
    for (auto _ : state) {
        // Three time stamps split each pass: start to middle covers hashing and the hex text,
        // middle to end the whole child process.
        const auto start = std::chrono::steady_clock::now();
        Hash hash;
        hash.update(f.data.data(), f.data.size());
        std::string ours = hash.hex_digest();
        const auto middle = std::chrono::steady_clock::now();
        const ProcessResult result = run_process("/usr/bin/env", {tool, f.file.string()});
        const auto end = std::chrono::steady_clock::now();
        // The tool prints the file name after the digest, so only the leading characters are
        // compared.
        if (result.out.compare(0, ours.size(), ours) != 0) {
            state.SkipWithError("digest differs from the system tool's");
            return;
        }
        const double ours_time = std::chrono::duration<double>(middle - start).count();
        ours_seconds += ours_time;
        tool_seconds += std::chrono::duration<double>(end - middle).count();
        // Reports our part alone; with UseManualTime the tool's run does not count towards the
        // benchmark's time.
        state.SetIterationTime(ours_time);
    }
    // 256 MiB for each pass, so 768 for the three registered iterations.
    const double mib = static_cast<double>(buffer_bytes) / (1 << 20) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(buffer_bytes) * state.iterations());
    state.counters["ours_MiB/s"] = mib / ours_seconds;
    state.counters["tool_MiB/s"] = mib / tool_seconds;
    // A ratio of speeds, so the times are swapped: 0.6 s for the tool against 0.3 s here gives 2,
    // and above 1 means this code is faster.
    state.counters["ours/tool"] = tool_seconds / ours_seconds;
    sov::launcher::hash_block::portable_only = false;
}

void BM_Sha1(benchmark::State& state) {
    hash_throughput<sov::launcher::Sha1>(state, "sha1sum");
}

void BM_Sha256(benchmark::State& state) {
    hash_throughput<sov::launcher::Sha256>(state, "sha256sum");
}

// Argument 0: the processor's SHA instructions where present; 1: the portable code.
BENCHMARK(BM_Sha1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Sha256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
