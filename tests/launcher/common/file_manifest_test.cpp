// Trusted file manifests: validation, byte-order sorting and lookup, and the aggregate identity
// recomputed independently with sha256sum.
#include "common/file_manifest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "launcher/common/temp_folder.h"
#include "support/run_process.h"

using sov::launcher::FileManifest;
using sov::launcher::Json;

namespace {

// Builds manifests as JSON values, loads them, and checks the sorted entries, the lookups, the
// aggregate identity and the exact refusal texts. Small helpers make digests, file entries and
// whole documents, so a test can change one member of a valid document and see only that effect.
// The identity is recomputed by writing its lines to a file and running sha256sum. Loading from
// disk and the total size are tested at the end.
std::string hash_of(char digit) {
    return std::string(64, digit);
}

// The size is signed so that a test can also build an entry with a negative one.
Json file(const std::string& path, std::int64_t bytes, const std::string& sha256) {
    Json item;
    item["path"] = Json(path);
    item["bytes"] = Json(bytes);
    item["sha256"] = Json(sha256);
    return item;
}

// Holds just the members these tests treat as required. The stated identity, upstream revision and
// generator are optional and are added where needed.
Json manifest_of(Json::Array files) {
    Json document;
    document["schema"] = Json(1);
    document["release"] = Json("us");
    document["parent_raw_sha1"] = Json(std::string(40, 'c'));
    document["files"] = Json(std::move(files));
    return document;
}

// Deliberately out of order. BIN, BIN/FIELD.BIN and BIN0 check how "/" sorts against the end of a
// name and against a digit; the set also has an empty file, lower case and a non-ASCII path.
Json sample() {
    return manifest_of({file("SYSTEM.CNF", 68, hash_of('1')), file("BIN/FIELD.BIN", 300000, hash_of('2')),
                        file("BIN", 0, hash_of('3')), file("BIN0", 1, hash_of('4')), file("bin/x", 2, hash_of('5')),
                        file("SLUS_047.29", 1234567, hash_of('6')), file("\xC3\xA9.TXT", 9, hash_of('7'))});
}

// Starts from a new manifest each time, so nothing carries over between cases. If the document is
// accepted, the failure is recorded here and the caller's text comparison follows.
std::string refusal(const Json& document) {
    FileManifest manifest;
    std::string error;
    EXPECT_FALSE(manifest.from_json(document, &error));
    return error;
}

TEST(FileManifest, LoadsSortsByBytesAndFindsExactPaths) {
    FileManifest manifest;
    Json document = sample();
    document["upstream_revision"] = Json("r1");
    document["generator"] = Json("test");
    std::string error;
    ASSERT_TRUE(manifest.from_json(document, &error)) << error;
    EXPECT_EQ(manifest.release_id, "us");
    EXPECT_EQ(manifest.parent_raw_sha1, std::string(40, 'c'));
    EXPECT_EQ(manifest.upstream_revision, "r1");
    EXPECT_EQ(manifest.generator, "test");
    std::vector<std::string> paths;
    for (const auto& entry : manifest.entries) {
        paths.push_back(entry.path);
    }
    // "/" (0x2F) sorts before digits and letters; upper case before lower; UTF-8 last.
    EXPECT_EQ(paths, (std::vector<std::string>{"BIN", "BIN/FIELD.BIN", "BIN0", "SLUS_047.29", "SYSTEM.CNF", "bin/x",
                                               "\xC3\xA9.TXT"}));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(manifest.find("BIN/FIELD.BIN"), nullptr);
    EXPECT_EQ(manifest.find("BIN/FIELD.BIN")->bytes, 300000u);
    // Lookup is exact: another case finds nothing, and neither does the beginning of a longer
    // path.
    EXPECT_EQ(manifest.find("bin/field.bin"), nullptr);
    EXPECT_EQ(manifest.find("BIN/FIELD.BI"), nullptr);
    EXPECT_EQ(manifest.find("\xC3\xA9.TXT")->sha256, hash_of('7'));
    EXPECT_EQ(manifest.total_bytes(), 68u + 300000 + 0 + 1 + 2 + 1234567 + 9);
}

TEST(FileManifest, AggregateIdentityMatchesAnIndependentRecomputation) {
    FileManifest manifest;
    ASSERT_TRUE(manifest.from_json(sample()));
    // The same lines written out in path order and hashed by sha256sum.
    TempFolder folder;
    {
        // The inner block closes the stream, so all lines are on disk before sha256sum reads them.
        std::ofstream lines(folder / "lines", std::ios::binary);
        // Path, size and the digit that hash_of repeats 64 times. The rows are sorted by hand, so
        // the expected order does not come from the code under test.
        const char* rows[][3] = {{"BIN", "0", "3"},          {"BIN/FIELD.BIN", "300000", "2"}, {"BIN0", "1", "4"},
                                 {"SLUS_047.29", "1234567", "6"}, {"SYSTEM.CNF", "68", "1"},      {"bin/x", "2", "5"},
                                 {"\xC3\xA9.TXT", "9", "7"}};
        for (const auto& row : rows) {
            // The zero bytes keep the fields apart. Without them, path "A" with size 10 and path
            // "A1" with size 0 would both begin "A10".
            lines << row[0] << '\0' << row[1] << '\0' << hash_of(row[2][0]) << '\n';
        }
    }
    const ProcessResult sum = run_process("/usr/bin/env", {"sha256sum", (folder / "lines").string()});
    ASSERT_EQ(sum.exit_code, 0);
    EXPECT_EQ(manifest.aggregate_sha256(), sum.out.substr(0, 64));

    // Order-independent; sensitive to one size, one hash digit or one path character.
    const std::string identity = manifest.aggregate_sha256();
    // The identity has to sort for itself instead of relying on the order of the entries. The list
    // stays reversed from here on, so entries[0] below is the non-ASCII path.
    std::reverse(manifest.entries.begin(), manifest.entries.end());
    EXPECT_EQ(manifest.aggregate_sha256(), identity);
    FileManifest changed = manifest;
    changed.entries[0].bytes += 1;
    EXPECT_NE(changed.aggregate_sha256(), identity);
    changed = manifest;
    changed.entries[0].sha256.back() = 'f';
    EXPECT_NE(changed.aggregate_sha256(), identity);
    changed = manifest;
    // Flips the case bit of the last letter, turning "T" into "t". Each change starts from a new
    // copy, so it is tested alone.
    changed.entries[0].path.back() ^= 0x20;
    EXPECT_NE(changed.aggregate_sha256(), identity);
}

TEST(FileManifest, StatedIdentityMustMatchAndToJsonWritesTheSameFormat) {
    FileManifest manifest;
    ASSERT_TRUE(manifest.from_json(sample()));
    Json stated = sample();
    // A stated identity is optional, but once present it is checked against the entries.
    stated["aggregate_sha256"] = Json(manifest.aggregate_sha256());
    FileManifest again;
    EXPECT_TRUE(again.from_json(stated));
    stated["aggregate_sha256"] = Json(hash_of('0'));
    EXPECT_EQ(refusal(stated), "manifest aggregate identity does not match its entries");

    const Json written = manifest.to_json();
    EXPECT_EQ(written.find("aggregate_sha256")->as_string(), manifest.aggregate_sha256());
    // Optional texts that were never set are written as empty strings and not left out.
    EXPECT_EQ(written.find("upstream_revision")->as_string(), "");
    EXPECT_EQ(written.find("generator")->type(), Json::Type::String);
    // Entry 0 is BIN although the sample lists it third, so the file list is written sorted. The
    // members come out in alphabetical order.
    EXPECT_EQ(written.find("files")->as_array()[0].dump(), "{\"bytes\":0,\"path\":\"BIN\",\"sha256\":\"" + hash_of('3') + "\"}");
    FileManifest reread;
    std::string error;
    ASSERT_TRUE(reread.from_json(*Json::parse(written.dump(true)), &error)) << error;
    EXPECT_EQ(reread.to_json().dump(), written.dump());
}

TEST(FileManifest, RefusalsAndTheirTexts) {
    Json schema = sample();
    // A schema of 1.0 is refused although it equals 1: the number has to be an integer.
    schema["schema"] = Json(1.0);
    EXPECT_EQ(refusal(schema), "unsupported manifest schema");
    Json no_release = sample();
    no_release["release"] = Json("");
    EXPECT_EQ(refusal(no_release), "manifest is missing its release, parent identity or file list");
    Json no_parent = manifest_of({file("A", 1, hash_of('a'))});
    Json::Object members = no_parent.as_object();
    // Removes the member altogether, which gives the same text as the empty release above.
    members.erase("parent_raw_sha1");
    EXPECT_EQ(refusal(Json(members)), "manifest is missing its release, parent identity or file list");
    Json files_object = sample();
    files_object["files"] = Json(Json::Object{});
    EXPECT_EQ(refusal(files_object), "manifest is missing its release, parent identity or file list");
    // A list that is present but empty has its own text, apart from a missing list.
    EXPECT_EQ(refusal(manifest_of({})), "manifest has no files");

    // In order: an empty path, a negative size, upper-case digest letters, a digest of 63 digits,
    // and an entry that is not an object. Each follows a valid entry below, so one bad entry is
    // enough to refuse the whole manifest.
    const Json bad_entries[] = {
        file("", 1, hash_of('a')),
        file("A", -1, hash_of('a')),
        file("A", 1, hash_of('A')),
        file("A", 1, hash_of('a').substr(1)),
        Json(5),
    };
    for (const Json& bad : bad_entries) {
        EXPECT_EQ(refusal(manifest_of({file("OK", 1, hash_of('b')), bad})), "manifest has an incomplete file entry")
            << bad.dump();
    }
    Json text_size = file("A", 1, hash_of('a'));
    text_size["bytes"] = Json("1");
    EXPECT_EQ(refusal(manifest_of({text_size})), "manifest has an incomplete file entry");
    // The path alone decides: the two entries differ in size and digest and still count as
    // duplicates.
    EXPECT_EQ(refusal(manifest_of({file("A/B", 1, hash_of('a')), file("A/B", 2, hash_of('b'))})),
              "manifest lists A/B twice");

    // Paths differing only in case are two entries; a numeric parent identity reads as empty.
    Json cases = manifest_of({file("a", 1, hash_of('a')), file("A", 1, hash_of('a'))});
    // Unlike a parent identity that is missing, one of the wrong type does not refuse the
    // manifest.
    cases["parent_raw_sha1"] = Json(12);
    FileManifest manifest;
    ASSERT_TRUE(manifest.from_json(cases));
    EXPECT_EQ(manifest.entries.size(), 2u);
    EXPECT_EQ(manifest.parent_raw_sha1, "");
}

TEST(FileManifest, LoadNamesTheFileInParseErrors) {
    TempFolder folder;
    { std::ofstream(folder / "us.json") << "{\"schema\":1,]"; }
    FileManifest manifest;
    std::string error;
    EXPECT_FALSE(manifest.load(folder / "us.json", &error));
    // Byte positions count from zero: in {"schema":1,] the comma is byte 11 and the bracket byte
    // 12. Parse errors give only the file name, while read errors give the full path.
    EXPECT_EQ(error, "us.json: expected an object key at byte 12");
    EXPECT_FALSE(manifest.load(folder / "none.json", &error));
    EXPECT_EQ(error, "cannot read " + (folder / "none.json").string() + ": No such file or directory");
    { std::ofstream(folder / "ok.json") << sample().dump(); }
    EXPECT_TRUE(manifest.load(folder / "ok.json", &error)) << error;
}

TEST(FileManifest, TotalSaturatesInsteadOfWrapping) {
    FileManifest manifest;
    // Set directly, without from_json. A plain 64-bit sum would wrap round to 3.
    manifest.entries = {{"A", UINT64_MAX - 1, hash_of('a')}, {"B", 5, hash_of('b')}};
    EXPECT_EQ(manifest.total_bytes(), UINT64_MAX);
}

}  // namespace
