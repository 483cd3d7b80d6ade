// Release catalogue: validation refuses the whole file on one bad entry; lookups scan in file
// order; identity needs the raw 2352 layout.
#include "common/release_catalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "launcher/common/temp_folder.h"

namespace fs = std::filesystem;
using sov::launcher::Json;
using sov::launcher::ReleaseCatalog;

namespace {

// Forty lowercase hex digits, the form the catalogue accepts. The same length in capitals, or 39
// digits, is refused further down.
const std::string sha_a(40, 'a');
const std::string sha_b = "0123456789abcdef0123456789abcdef01234567";

// Builds a complete entry that tests then alter. Entries share serial, executable and card prefix
// unless a test changes them, which matters for lookups that take the first match.
Json release(const std::string& id, const std::string& sha1, std::int64_t bytes = 0) {
    Json entry;
    entry["id"] = Json(id);
    entry["region"] = Json("NTSC-U");
    entry["serial"] = Json("SLUS-04729");
    // Lowercase here, while the catalogue is expected to hold SLUS_047.29, so reading has to
    // convert it to capitals.
    entry["executable"] = Json("slus_047.29");
    entry["display_name"] = Json("North American edition");
    entry["runtime"] = Json("sov");
    entry["card_prefix"] = Json("BASLUS-04729");
    entry["raw"]["sha1"] = Json(sha1);
    // A negative size leaves the key out, whereas 0 writes it. This gives tests both an absent
    // size and a size of zero.
    if (bytes >= 0) {
        entry["raw"]["bytes"] = Json(bytes);
    }
    entry["raw"]["layout"] = Json("single-track-raw-2352");
    entry["manifest"] = Json("manifests/" + id + ".json");
    return entry;
}

// Wraps entries in a document that passes the schema check, so a refusal comes from the entries
// unless a test changes the top level.
Json catalog_of(Json::Array releases) {
    Json document;
    document["schema"] = Json(1);
    document["releases"] = Json(std::move(releases));
    document["upstream_revision"] = Json("rev 7");
    return document;
}

// Uses a new catalogue for each document and returns the message for the caller to compare. A
// refusal must leave no releases, so good entries listed before the bad one are discarded as well.
std::string refusal(const Json& document) {
    ReleaseCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.from_json(document, "/base", &error));
    EXPECT_TRUE(catalog.releases().empty());
    return error;
}

TEST(ReleaseCatalog, ReadsEveryFieldAndJoinsTheManifestToItsFolder) {
    ReleaseCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.from_json(catalog_of({release("us", sha_a, 123)}), "/data", &error)) << error;
    ASSERT_EQ(catalog.releases().size(), 1u);
    const ReleaseCatalog::Release& us = catalog.releases()[0];
    EXPECT_EQ(us.id, "us");
    EXPECT_EQ(us.region, "NTSC-U");
    EXPECT_EQ(us.serial, "SLUS-04729");
    EXPECT_EQ(us.executable, "SLUS_047.29");
    EXPECT_EQ(us.display_name, "North American edition");
    EXPECT_EQ(us.raw_sha1, sha_a);
    EXPECT_EQ(us.raw_bytes, 123u);
    EXPECT_EQ(us.raw_layout, "single-track-raw-2352");
    EXPECT_EQ(us.manifest, fs::path("/data/manifests/us.json"));
    EXPECT_EQ(us.runtime, "sov");
    EXPECT_EQ(us.card_prefix, "BASLUS-04729");
    EXPECT_EQ(catalog.upstream_revision(), "rev 7");
}

TEST(ReleaseCatalog, MissingAndMistypedFieldsReadAsEmpty) {
    Json entry;
    entry["id"] = Json("jp");
    entry["raw"]["sha1"] = Json(sha_b);
    entry["raw"]["bytes"] = Json(-5);
    entry["region"] = Json(3);
    entry["manifest"] = Json("");
    Json other;
    other["id"] = Json("x");
    // Two entries may share a hash; only a repeated id counts as a duplicate. The size 2.5 is not
    // an integer and reads as 0, like the negative one above, without refusing the entry.
    other["raw"]["sha1"] = Json(sha_b);
    other["raw"]["bytes"] = Json(2.5);
    ReleaseCatalog catalog;
    ASSERT_TRUE(catalog.from_json(catalog_of({entry, other}), "/data"));
    EXPECT_EQ(catalog.releases()[0].raw_bytes, 0u);
    EXPECT_EQ(catalog.releases()[0].region, "");
    // An empty manifest stays empty and does not become the base folder /data.
    EXPECT_TRUE(catalog.releases()[0].manifest.empty());
    EXPECT_EQ(catalog.releases()[1].raw_bytes, 0u);

    Json empty_list = catalog_of({});
    // A successful read replaces the earlier content, so the two releases from above are gone.
    EXPECT_TRUE(catalog.from_json(empty_list, "/data"));
    EXPECT_TRUE(catalog.releases().empty());
    Json not_a_list = catalog_of({});
    // The key has to be present, but a value that is not a list is accepted. A document without
    // the key is refused in the next test.
    not_a_list["releases"] = Json("none");
    EXPECT_TRUE(catalog.from_json(not_a_list, "/data"));
}

TEST(ReleaseCatalog, OneBadEntryRefusesTheWholeFile) {
    // The hashes differ, so the repeated id alone causes the refusal.
    EXPECT_EQ(refusal(catalog_of({release("us", sha_a), release("us", sha_b)})),
              "release catalog entry 'us' is incomplete or duplicated");
    EXPECT_EQ(refusal(catalog_of({release("us", sha_a), release("jp", std::string(40, 'A'))})),
              "release catalog entry 'jp' is incomplete or duplicated");
    EXPECT_EQ(refusal(catalog_of({release("us", sha_a), release("jp", sha_a.substr(1))})),
              "release catalog entry 'jp' is incomplete or duplicated");
    EXPECT_EQ(refusal(catalog_of({release("", sha_a)})), "release catalog entry '' is incomplete or duplicated");
    // An entry that is not an object has no id to report, so the message shows an empty one.
    EXPECT_EQ(refusal(catalog_of({Json(5)})), "release catalog entry '' is incomplete or duplicated");

    Json real_schema = catalog_of({release("us", sha_a)});
    // The schema must be an integer: 1.0 is refused although it equals 1.
    real_schema["schema"] = Json(1.0);
    EXPECT_EQ(refusal(real_schema), "unsupported release catalog schema");
    Json schema_two = catalog_of({});
    schema_two["schema"] = Json(2);
    EXPECT_EQ(refusal(schema_two), "unsupported release catalog schema");
    Json no_releases;
    no_releases["schema"] = Json(1);
    EXPECT_EQ(refusal(no_releases), "unsupported release catalog schema");
    EXPECT_EQ(refusal(Json(Json::Array{})), "unsupported release catalog schema");

    // A refused validation empties a catalogue that held releases.
    ReleaseCatalog catalog;
    ASSERT_TRUE(catalog.from_json(catalog_of({release("us", sha_a)}), "/"));
    EXPECT_FALSE(catalog.from_json(catalog_of({release("us", "bad")}), "/"));
    EXPECT_TRUE(catalog.releases().empty());
}

TEST(ReleaseCatalog, IdentifyNeedsTheRawLayoutAndTheSizeWhenGiven) {
    // Without a size, any length matches, as the lookup with 12345 shows. The third entry has the
    // same hash and is hidden by this one.
    Json any_size = release("first", sha_a, -1);
    Json sized = release("second", sha_b, 1000);
    Json same_sha = release("third", sha_a, 0);
    Json cooked = release("cooked", sha_b, 0);
    cooked["raw"]["layout"] = Json("cooked-2048");
    ReleaseCatalog catalog;
    ASSERT_TRUE(catalog.from_json(catalog_of({any_size, sized, same_sha, cooked}), "/"));

    ASSERT_NE(catalog.identify("single-track-raw-2352", sha_a, 12345), nullptr);
    EXPECT_EQ(catalog.identify("single-track-raw-2352", sha_a, 12345)->id, "first");  // listed first wins
    EXPECT_EQ(catalog.identify("single-track-raw-2352", sha_b, 1000)->id, "second");
    // The second entry asks for 1000 bytes, so 1001 fails. The cooked entry has the same hash and
    // no size to compare, but its layout keeps it from matching.
    EXPECT_EQ(catalog.identify("single-track-raw-2352", sha_b, 1001), nullptr);
    EXPECT_EQ(catalog.identify("single-track-raw-2352", std::string(40, 'A'), 0), nullptr);
    // Layout and hash both equal those of the cooked entry, yet the result is null, because only
    // the raw layout identifies a disc.
    EXPECT_EQ(catalog.identify("cooked-2048", sha_b, 0), nullptr);
}

TEST(ReleaseCatalog, LookupsByExecutableCardPrefixAndId) {
    Json us = release("us", sha_a);
    Json jp = release("jp", sha_b);
    jp["executable"] = Json("SLPS_039.58");
    jp["card_prefix"] = Json("BISLPS-03958");
    Json no_prefix = release("plain", sha_b);
    no_prefix["card_prefix"] = Json("");
    ReleaseCatalog catalog;
    ASSERT_TRUE(catalog.from_json(catalog_of({no_prefix, us, jp}), "/"));

    // The plain and us entries share this executable, and plain is listed first. Case is ignored,
    // but the whole name must match: SLUS_047.2 finds nothing.
    EXPECT_EQ(catalog.by_executable("slus_047.29")->id, "plain");
    EXPECT_EQ(catalog.by_executable("Slps_039.58")->id, "jp");
    EXPECT_EQ(catalog.by_executable(""), nullptr);
    EXPECT_EQ(catalog.by_executable("SLUS_047.2"), nullptr);

    // The card prefix only has to begin the file name, and here case counts. The plain entry comes
    // first with an empty prefix, which would begin any name, so it must be skipped for us to be
    // found.
    EXPECT_EQ(catalog.by_card_filename("BASLUS-04729GAME0")->id, "us");
    EXPECT_EQ(catalog.by_card_filename("BISLPS-03958")->id, "jp");
    EXPECT_EQ(catalog.by_card_filename("BASLUS-0472"), nullptr);
    EXPECT_EQ(catalog.by_card_filename("baslus-04729GAME0"), nullptr);
    EXPECT_EQ(catalog.by_card_filename(""), nullptr);

    // The jp entry still carries the helper's serial, so this shows that the entry was found by
    // its id.
    EXPECT_EQ(catalog.by_id("jp")->serial, "SLUS-04729");
    EXPECT_EQ(catalog.by_id("JP"), nullptr);
}

TEST(ReleaseCatalog, LoadReportsUnreadableAndMalformedFiles) {
    TempFolder folder;
    ReleaseCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.load(folder / "missing.json", &error));
    EXPECT_EQ(error, "cannot read " + (folder / "missing.json").string() + ": No such file or directory");

    {
        std::ofstream(folder / "supported-discs.json") << catalog_of({release("us", sha_a)}).dump(true);
    }
    ASSERT_TRUE(catalog.load(folder / "supported-discs.json", &error)) << error;
    // Loading from a file uses the folder of that file as the base for manifests.
    EXPECT_EQ(catalog.by_id("us")->manifest, folder / "manifests" / "us.json");

    { std::ofstream(folder / "broken.json") << "{\"schema\": 1,"; }
    EXPECT_FALSE(catalog.load(folder / "broken.json", &error));
    // The text is 13 bytes long, so byte 13 is its end, where a key should follow the comma.
    EXPECT_EQ(error, "broken.json: expected an object key at byte 13");
    EXPECT_EQ(catalog.releases().size(), 1u);  // a file that does not parse changes nothing
}

}  // namespace
