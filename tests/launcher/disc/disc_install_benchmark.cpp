// Installing a 700 MB raw disc image (extraction, SHA-256 of every file, flush to the disk,
// receipt, publish) beside the physical floor for the same bytes: `cp` of the image followed by
// `sha256sum` of the copy; and the same with the copy flushed to the disk (`sync` of the file) in
// between, as installation flushes its files before it calls them complete.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/clock_provider.h"
#include "common/file_manifest.h"
#include "common/progress.h"
#include "common/random_provider.h"
#include "common/release_catalog.h"
#include "common/sha256.h"
#include "disc/disc_importer.h"
#include "launcher/disc/disc_fixture.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;
namespace fx = disc_fixture;
using namespace sov::launcher;

constexpr int file_count = 305;
constexpr std::uint32_t file_bytes = 2'000'000;  // about 610 MB of files, 700 MB of raw sectors
// The directories written at sectors 20 and 30 have to end before this sector, where file content
// begins.
constexpr std::uint32_t first_content_lba = 64;
// 4096 sectors are 8 MiB of user data, so the image is written without holding all of it in
// memory.
constexpr std::size_t sectors_per_chunk = 4096;

std::uint32_t sectors_for(std::uint64_t bytes) {
    // Rounds up: 300000 bytes give 302047 / 2048 = 147 sectors, and 0 bytes give none.
    return static_cast<std::uint32_t>((bytes + fx::sector_bytes - 1) / fx::sector_bytes);
}

// A raw Mode 2 image: SYSTEM.CNF and the boot file at the top, the bulk in DATA/, every file of
// pseudo-random bytes; and the manifest of those files.
struct Fixture {
    fs::path folder;
    fs::path image;
    FileManifest manifest;
    // Filled in by hand and not by identify, so its fields have to agree with the image and the
    // manifest.
    DiscImporter::Identification identification;

    Fixture() {
        folder = fs::temp_directory_path() / ("sov-install-benchmark-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        image = folder / "game.bin";

        struct File {
            std::string name;
            std::uint32_t lba;
            std::uint32_t bytes;
        };
        std::vector<File> files;
        std::uint32_t lba = first_content_lba;
        // Places the files one after another without gaps. The content loop relies on this: the
        // sector after the end of one file is the first of the next.
        auto add = [&](std::string name, std::uint32_t bytes) {
            files.push_back({std::move(name), lba, bytes});
            lba += sectors_for(bytes);
        };
        // These two must be added first: the code below treats indices 0 and 1 as root files and
        // the rest as files in DATA/.
        add("SYSTEM.CNF", static_cast<std::uint32_t>(fx::standard_system_cnf.size()));
        add("SLUS_047.29", 300'000);
        for (int i = 0; i < file_count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%04d.BIN", i);
            // The 37 extra bytes per step give every data file its own size; 2000037 bytes, for
            // example, end 1189 bytes into their 977th sector.
            add(name, file_bytes + static_cast<std::uint32_t>(i) * 37);
        }
        const std::uint32_t total_sectors = lba;

        fx::Iso iso(first_content_lba);
        std::vector<fx::Record> data_records;
        for (std::size_t i = 2; i < files.size(); ++i)
            data_records.push_back({files[i].name + ";1", files[i].lba, files[i].bytes, 0});
        // DATA is written before the root because its record there needs its size; the descriptor
        // in turn needs the size of the root.
        const std::uint32_t data_dir = iso.directory(30, 20, data_records);
        const std::uint32_t root = iso.directory(20, 20,
                                                 {{"DATA", 30, data_dir, 0x02},
                                                  {files[1].name + ";1", files[1].lba, files[1].bytes, 0},
                                                  {files[0].name + ";1", files[0].lba, files[0].bytes, 0}});
        iso.descriptor(20, root);

        // Content by chunks of sectors, turned raw chunk by chunk (the readers do not look at the
        // sector addresses in the headers).
        std::ofstream out(image, std::ios::binary | std::ios::trunc);
        // The fixed seed gives the same file contents, and so the same hashes, in every run.
        std::mt19937_64 random(7);
        std::size_t file_index = 0;
        std::uint64_t file_offset = 0;
        Sha256 hash;
        fx::Bytes chunk;
        for (std::uint32_t start = 0; start < total_sectors; start += sectors_per_chunk) {
            const std::uint32_t count = std::min<std::uint32_t>(sectors_per_chunk, total_sectors - start);
            chunk.assign(std::size_t{count} * fx::sector_bytes, 0);
            for (std::uint32_t s = 0; s < count; ++s) {
                const std::uint32_t sector = start + s;
                std::uint8_t* bytes = chunk.data() + std::size_t{s} * fx::sector_bytes;
                if (sector < first_content_lba) {
                    std::copy_n(iso.bytes().data() + std::size_t{sector} * fx::sector_bytes, fx::sector_bytes, bytes);
                    continue;
                }
                const File& file = files[file_index];
                // The last sector of a file may be taken in part: 300000 bytes are 146 full
                // sectors and 992 bytes. The rest of the sector stays zero from assign and is not
                // hashed.
                const std::uint64_t take = std::min<std::uint64_t>(fx::sector_bytes, file.bytes - file_offset);
                if (file_index == 0) {
                    std::copy_n(fx::standard_system_cnf.data(), take, bytes);
                } else {
                    // Writes 8 bytes at a time and cuts the last copy to fit: of 1189 bytes, 148
                    // words leave 5.
                    for (std::size_t i = 0; i < take; i += 8) {
                        const std::uint64_t word = random();
                        std::memcpy(bytes + i, &word, std::min<std::size_t>(8, take - i));
                    }
                }
                hash.update(bytes, take);
                file_offset += take;
                // A file can run across chunks, so index, offset and hash live outside the chunk
                // loop and are moved on only here, at the end of a file.
                if (file_offset == file.bytes) {
                    const std::string path = file_index < 2 ? file.name : "DATA/" + file.name;
                    manifest.entries.push_back({path, file.bytes, hash.hex_digest()});
                    hash = Sha256();
                    file_offset = 0;
                    ++file_index;
                }
            }
            const fx::Bytes raw = fx::to_raw(chunk, fx::RawMode::Mode2Form1);
            out.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
        }
        // Closing flushes what is still buffered; file_size below and the later installation need
        // the complete image.
        out.close();

        manifest.release_id = "us";
        // Has to equal the release's raw_sha1, or install refuses with NoManifest. The image's own
        // hash may differ, since the basis is FileContents.
        manifest.parent_raw_sha1 = std::string(40, 'a');
        manifest.sort_entries();
        identification.status = DiscImporter::Identification::Status::Supported;
        identification.basis = DiscImporter::Identification::Basis::FileContents;
        identification.selected = image;
        identification.layout = "single-track-raw-2352";
        identification.sha1 = std::string(40, 'b');
        identification.bytes = fs::file_size(image);
        ReleaseCatalog::Release release;
        release.id = "us";
        release.raw_sha1 = manifest.parent_raw_sha1;
        identification.release = release;
    }
    ~Fixture() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Fixture& fixture() {
    // Built on first use and once per process, so writing the image stays out of the measured
    // times. Its destructor removes the folder at exit.
    static Fixture instance;
    return instance;
}

void BM_InstallImage(benchmark::State& state) {
    Fixture& f = fixture();
    const ReleaseCatalog catalog;
    const DiscImporter importer(catalog, ClockProvider::system(), RandomProvider::system());
    const fs::path games = f.folder / "games";
    const fs::path copy = f.folder / "copy.bin";
    double ours_seconds = 0;
    double tools_seconds = 0;
    double sync_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DiscImporter::InstallResult result = importer.install(f.identification, f.manifest, games, Progress());
        const auto middle = std::chrono::steady_clock::now();
        const ProcessResult copied = run_process("/usr/bin/env", {"cp", f.image.string(), copy.string()});
        const auto copied_at = std::chrono::steady_clock::now();
        const ProcessResult synced = run_process("/usr/bin/env", {"sync", copy.string()});
        const auto synced_at = std::chrono::steady_clock::now();
        const ProcessResult summed = run_process("/usr/bin/env", {"sha256sum", copy.string()});
        const auto end = std::chrono::steady_clock::now();
        if (result.status != DiscImporter::InstallResult::Status::Installed || copied.exit_code != 0 ||
            synced.exit_code != 0 || summed.exit_code != 0) {
            state.SkipWithError(("install failed: " + result.error).c_str());
            return;
        }
        const double ours = std::chrono::duration<double>(middle - start).count();
        ours_seconds += ours;
        sync_seconds += std::chrono::duration<double>(synced_at - copied_at).count();
        // The time after install less the sync: cp 1 s, sync 2 s and sha256sum 3 s give 6 - 2 = 4
        // s here and 2 s in sync_seconds.
        tools_seconds += std::chrono::duration<double>(end - middle).count() -
                         std::chrono::duration<double>(synced_at - copied_at).count();
        // Only the installation counts as the iteration's time; UseManualTime at the registration
        // makes the library take this value.
        state.SetIterationTime(ours);
        // The next iteration again starts without a games folder, and the copies do not pile up on
        // the disk.
        fs::remove_all(games);
        fs::remove(copy);
    }
    const double image_mib = static_cast<double>(f.identification.bytes) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(f.identification.bytes) * state.iterations());
    state.counters["image_MiB"] = image_mib;
    state.counters["install_s"] = ours_seconds / static_cast<double>(state.iterations());
    state.counters["cp+sha256sum_s"] = tools_seconds / static_cast<double>(state.iterations());
    state.counters["install/cp+sha256sum"] = ours_seconds / tools_seconds;
    state.counters["install/cp+sync+sha256sum"] = ours_seconds / (tools_seconds + sync_seconds);
}

BENCHMARK(BM_InstallImage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
