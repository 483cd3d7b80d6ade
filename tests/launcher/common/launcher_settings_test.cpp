/*
 * Checks how launcher settings survive the trip to and from a JSON file, both in the good case and
 * when the file is missing, mistyped, damaged, unreadable or impossible to write. The usual path
 * is to write a text or save one settings object, load the file into another object, then compare
 * the returned status, the error text and the fields. Many loads start from an object full of
 * nondefault values, so that a field which load resets can be told from one it leaves alone. For
 * I/O failures a files provider with switches is installed for one block and refuses reads or
 * renames on demand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "common/atomic_file.h"
#include "common/json.h"
#include "common/launcher_settings.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/common/temp_folder.h"

namespace {

using namespace sov::launcher;
namespace fs = std::filesystem;
using Status = LauncherSettings::LoadStatus;

// The stream is a temporary, so it is flushed and closed when the statement ends and the next read
// sees the whole text. Binary mode keeps the bytes exact, which the byte offsets in the expected
// parse messages depend on.
void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A failed read gives a marker text instead of an empty string, so it cannot be mistaken for an
// empty file.
std::string read(const fs::path& path) { return AtomicFile::read(path).value_or("<unreadable>"); }

// Names in the folder that begin with `prefix`.
std::vector<std::string> names_starting(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The iteration order is unspecified, so tests that use an entry first assert that there
    // is exactly one.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename().string());
    return names;
}

// The values fill the fields by position, so their order must follow the declaration of
// Installation. Only release and folder vary, which lets tests tell installations apart by
// data_path.
Installation installation(const std::string& release, const std::string& folder) {
    return {Installation::Kind::Managed, folder, release, std::string(64, 'a'), std::string(40, 'b'), "1-00a3f1"};
}

// The theme and the four flags differ from the defaults checked in the first test, so a reset by
// load is visible. A new setting belongs here too, or the round trip would not notice that it is
// lost.
LauncherSettings everything_set() {
    LauncherSettings s;
    s.ownership_notice_acknowledged = true;
    s.theme = LauncherSettings::Theme::Dark;
    s.games_root = "/games";
    s.active_installation = installation("us", "/games/us/s/1-00a3f1/data");
    // On load the active installation replaces the map entry of its release. Both hold the same
    // value here, because different ones would not come back equal.
    s.installations["us"] = *s.active_installation;
    s.installations["jp"] = {Installation::Kind::External, "/mine/jp disc", "jp", "", "", ""};
    s.save_roots["us"] = "/saves/us";
    // Bytes outside ASCII, written as escapes so that the encoding of the source does not matter.
    // They must appear unchanged in the parsed document.
    s.save_roots["jp"] = "/saves/\xe6\x97\xa5\xe6\x9c\xac";
    s.last_image_directory = "/images";
    s.check_updates_on_startup = false;
    s.last_seen_version = "1.2.3";
    s.record_sessions = true;
    s.use_remaster = false;
    s.remaster_root = "/remaster";
    s.language = "zh_CN";
    return s;
}

class LauncherSettingsTest : public ::testing::Test {
protected:
    // Only names the path; no settings file exists until a test writes or saves one.
    fs::path file() const { return temp_ / "launcher.json"; }
    TempFolder temp_;
};

TEST_F(LauncherSettingsTest, SavedFileRoundTripsAndIsStable) {
    const LauncherSettings fresh;
    EXPECT_FALSE(fresh.ownership_notice_acknowledged);
    EXPECT_EQ(fresh.theme, LauncherSettings::Theme::System);
    EXPECT_TRUE(fresh.check_updates_on_startup);
    EXPECT_FALSE(fresh.record_sessions);
    EXPECT_TRUE(fresh.use_remaster);

    const LauncherSettings saved = everything_set();
    std::string error;
    ASSERT_TRUE(saved.save(file(), &error)) << error;
    const std::string first = read(file());
    // A second save of the same object must give the same bytes, so the output may not depend on
    // what the file held before.
    ASSERT_TRUE(saved.save(file()));
    EXPECT_EQ(read(file()), first);
    const std::optional<Json> document = Json::parse(first);
    ASSERT_TRUE(document);
    EXPECT_EQ(first, document->dump(true));  // two-space indentation, sorted keys, final line feed
    // Thirteen settings and the schema number; adding a setting changes this count.
    EXPECT_EQ(document->as_object().size(), 14u);
    EXPECT_EQ(document->find("schema")->as_int(), 1);
    EXPECT_EQ(document->find("theme")->as_string(), "dark");
    EXPECT_EQ(document->find("save_roots")->find("jp")->as_string(), "/saves/\xe6\x97\xa5\xe6\x9c\xac");

    LauncherSettings loaded;
    EXPECT_EQ(loaded.load(file(), &error), Status::Loaded);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.save_root("jp"), saved.save_roots.at("jp"));

    ASSERT_TRUE(fresh.save(file()));
    const std::optional<Json> empty = Json::parse(read(file()));
    // An unset installation is written as null, not left out. Load clears the field on null but
    // keeps the earlier value when the key is absent.
    EXPECT_EQ(empty->find("active_installation")->type(), Json::Type::Null);
    EXPECT_EQ(empty->find("games_root")->as_string(), "");
    EXPECT_EQ(empty->find("theme")->as_string(), "system");
    // loaded still holds the full set from the first half, so ending equal to fresh shows that the
    // saved empty values overwrite old ones.
    EXPECT_EQ(loaded.load(file()), Status::Loaded);
    EXPECT_EQ(loaded, fresh);
}

TEST_F(LauncherSettingsTest, MissingAndWrongTypedKeysFallBack) {
    write(file(), "{}");
    LauncherSettings settings = everything_set();
    EXPECT_EQ(settings.load(file()), Status::Loaded);
    LauncherSettings expected = everything_set();
    // Absent keys keep what the object held before the load, except for these three folders, which
    // are cleared.
    expected.games_root.clear();
    expected.last_image_directory.clear();
    expected.remaster_root.clear();
    EXPECT_EQ(settings, expected);

    struct Case {
        const char* text;
        std::function<bool(const LauncherSettings&)> holds;
    };
    // Each text is loaded over everything_set(), so a value of the wrong type shows as a return to
    // the default: {"record_sessions":1} turns true into false, and {"use_remaster":0} turns false
    // into true. Theme names are case sensitive, so "Dark" gives System, and a schema of 2 does
    // not stop the load.
    const Case cases[] = {
        {R"({"theme":"Dark"})", [](const LauncherSettings& s) { return s.theme == LauncherSettings::Theme::System; }},
        {R"({"theme":"light"})", [](const LauncherSettings& s) { return s.theme == LauncherSettings::Theme::Light; }},
        {R"({"theme":2})", [](const LauncherSettings& s) { return s.theme == LauncherSettings::Theme::System; }},
        {R"({"check_updates_on_startup":"no"})", [](const LauncherSettings& s) { return s.check_updates_on_startup; }},
        {R"({"record_sessions":1})", [](const LauncherSettings& s) { return !s.record_sessions; }},
        {R"({"use_remaster":0})", [](const LauncherSettings& s) { return s.use_remaster; }},
        {R"({"ownership_notice_acknowledged":"yes"})",
         [](const LauncherSettings& s) { return !s.ownership_notice_acknowledged; }},
        {R"({"last_seen_version":5,"language":null})",
         [](const LauncherSettings& s) { return s.last_seen_version.empty() && s.language.empty(); }},
        {R"({"games_root":7,"remaster_root":"/r"})",
         [](const LauncherSettings& s) { return s.games_root.empty() && s.remaster_root == "/r"; }},
        {R"({"active_installation":null})", [](const LauncherSettings& s) { return !s.active_installation; }},
        {R"({"schema":2,"language":"de"})", [](const LauncherSettings& s) { return s.language == "de"; }},
        {R"({"save_roots":{"us":"","jp":"/j","eu":3}})", [](const LauncherSettings& s) {
             // A JSON object replaces the whole map. The empty us folder and the numeric eu value
             // are dropped, so one of three entries remains. The array in the next case is ignored
             // instead, and the two earlier entries stay.
             return s.save_roots.size() == 1 && s.save_roots.at("jp") == "/j" && s.save_root("us").empty();
         }},
        {R"({"save_roots":[]})", [](const LauncherSettings& s) { return s.save_roots.size() == 2; }},
    };
    for (const Case& c : cases) {
        write(file(), c.text);
        // Built anew for each case, because load keeps values for absent keys and one case would
        // leak into the next.
        LauncherSettings s = everything_set();
        EXPECT_EQ(s.load(file()), Status::Loaded) << c.text;
        EXPECT_TRUE(c.holds(s)) << c.text;
    }
}

TEST_F(LauncherSettingsTest, InstallationsAreFiledUnderTheirOwnRelease) {
    Json document;
    document["active_installation"] = installation("us", "/active").to_json();
    document["installations"]["us"] = installation("us", "/older").to_json();
    // The key says jp but the value says us, and the value decides, so nothing may appear under
    // jp. Among /active, /older and /misfiled, all for us, the active one wins. With the kr text
    // dropped, us and eu are left, hence the size of 2.
    document["installations"]["jp"] = installation("us", "/misfiled").to_json();
    document["installations"]["eu"] = installation("eu", "/eu").to_json();
    document["installations"]["kr"] = "not an installation";
    write(file(), document.dump(true));
    LauncherSettings settings;
    ASSERT_EQ(settings.load(file()), Status::Loaded);
    ASSERT_TRUE(settings.active_installation);
    EXPECT_EQ(settings.active_installation->data_path, "/active");
    ASSERT_EQ(settings.installations.size(), 2u);
    EXPECT_EQ(settings.installations.at("us").data_path, "/active");
    EXPECT_EQ(settings.installations.at("eu").data_path, "/eu");
}

TEST_F(LauncherSettingsTest, DamagedFileIsMovedAside) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The offset in the message counts bytes from 0: the third text is 12 bytes long, so the
    // parser runs out at byte 12. The second text is valid JSON and fails only because its top
    // level is not an object.
    const Case cases[] = {
        {"", "unexpected end of text at byte 0"},
        {"[]", "the settings file is not a JSON object"},
        {"{\"language\":", "unexpected end of text at byte 12"},
    };
    for (const Case& c : cases) {
        write(file(), c.text);
        LauncherSettings settings = everything_set();
        std::string error;
        EXPECT_EQ(settings.load(file(), &error), Status::Corrupt);
        // A corrupt file must leave every field as it was, not half loaded or reset.
        EXPECT_EQ(settings, everything_set());
        const std::vector<std::string> aside = names_starting(temp_.path(), "launcher.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u) << c.text;
        // The digits are not known beforehand, so the test checks their form and then builds the
        // expected message from the name it found.
        EXPECT_TRUE(std::regex_match(aside[0], std::regex("launcher\\.json\\.corrupt-[0-9]+"))) << aside[0];
        EXPECT_EQ(error, c.message + "; the unreadable file was kept as " + aside[0]);
        EXPECT_EQ(read(temp_ / aside[0]), c.text);
        // The move leaves no file under the original name, so a second load reports Missing rather
        // than Corrupt.
        EXPECT_EQ(settings.load(file(), &error), Status::Missing);
        // The next case expects exactly one file set aside, so this one has to go.
        fs::remove(temp_ / aside[0]);
    }

    // Larger than any settings file can be: damaged, not merely unreadable.
    write(file(), "{}");
    // Growing the file pads it with zero bytes to one byte over the read limit.
    fs::resize_file(file(), AtomicFile::max_read_bytes + 1);
    LauncherSettings settings;
    std::string error;
    EXPECT_EQ(settings.load(file(), &error), Status::Corrupt);
    EXPECT_NE(error.find(" is too large; the unreadable file was kept as launcher.json.corrupt-"), std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(file()));
}

// A file that is there but cannot be read may hold the player's games folder, save folders and
// theme: it goes aside like a damaged one, so that the next save cannot replace it. The I/O error
// comes through the files provider; without root a file without read permission is tried too.
TEST_F(LauncherSettingsTest, FileThatCannotBeReadIsMovedAside) {
    // Passes calls on to the provider that was current when it was built, which is fetched before
    // the scope below installs this one. The switches are public so that the test can change them
    // while the provider is in use.
    struct FaultyProvider : ForwardingFilesProvider {
        using ForwardingFilesProvider::ForwardingFilesProvider;
        std::unique_ptr<std::istream> open_read(const fs::path& path, std::ios::openmode mode) override {
            if (!fail_reads) return ForwardingFilesProvider::open_read(path, mode);
            // The failure is carried by the state of a stream that was never opened, not by a null
            // pointer.
            auto stream = std::make_unique<std::ifstream>();
            stream->setstate(std::ios::badbit);  // like an I/O error on the device
            return stream;
        }
        void rename(const fs::path& from, const fs::path& to, std::error_code& code) override {
            if (fail_renames) {
                // Reports the error without touching the disk, so the source file stays where it
                // was.
                code = std::make_error_code(std::errc::permission_denied);
                return;
            }
            ForwardingFilesProvider::rename(from, to, code);
        }
        bool fail_reads = true;
        bool fail_renames = false;
    } files(files_provider());
    const std::string kept = R"({"games_root":"/my games","language":"de"})";
    write(file(), kept);
    {
        const ScopedFilesProvider scope(files);
        LauncherSettings settings;
        std::string error;
        EXPECT_EQ(settings.load(file(), &error), Status::Corrupt);
        EXPECT_EQ(settings, LauncherSettings());
        const std::vector<std::string> aside = names_starting(temp_.path(), "launcher.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(error, "cannot read " + file().string() + "; the unreadable file was kept as " + aside[0]);
        // Reads must work again before the content of the moved file can be compared.
        files.fail_reads = false;
        EXPECT_EQ(read(temp_ / aside[0]), kept);
        // The notice accepted with the defaults writes a new file; the old one stays aside.
        settings.ownership_notice_acknowledged = true;
        ASSERT_TRUE(settings.save(file()));
        EXPECT_EQ(read(temp_ / aside[0]), kept);
        fs::remove(temp_ / aside[0]);

        // Damaged, but it cannot be moved aside: no suffix, and the file stays.
        files.fail_renames = true;
        // write() opens its own std::ofstream, so the provider's switches do not affect it.
        write(file(), "nonsense");
        EXPECT_EQ(settings.load(file(), &error), Status::Corrupt);
        EXPECT_EQ(error, "invalid value at byte 0");
    }
    EXPECT_EQ(read(file()), "nonsense");
    EXPECT_TRUE(names_starting(temp_.path(), "launcher.json.corrupt-").empty());

    // Root ignores permission bits, so the file would load normally and the checks below would
    // fail.
    if (geteuid() != 0) {
        write(file(), kept);
        // Renaming needs rights on the folder, not on the file, so the file can still be moved
        // aside. The moved file keeps its empty permissions, which is why they are widened before
        // it is read.
        fs::permissions(file(), fs::perms::none);
        LauncherSettings settings;
        std::string error;
        EXPECT_EQ(settings.load(file(), &error), Status::Corrupt);
        EXPECT_EQ(error.rfind("cannot read ", 0), 0u) << error;
        const std::vector<std::string> aside = names_starting(temp_.path(), "launcher.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        fs::permissions(temp_ / aside[0], fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(read(temp_ / aside[0]), kept);
        EXPECT_FALSE(fs::exists(file()));
    }
}

TEST_F(LauncherSettingsTest, LanguageIsReadAlone) {
    EXPECT_EQ(LauncherSettings::read_language(file()), "");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"language":"ja"})", "ja"}, {R"({"language":3})", ""}, {R"({"theme":"dark"})", ""},
        {R"(["language"])", ""},        {"{", ""},
    };
    for (const auto& [text, language] : cases) {
        write(file(), text);
        EXPECT_EQ(LauncherSettings::read_language(file()), language) << text;
        // Reading the language has no side effects: even the damaged text "{" stays in place,
        // whereas load would move it aside.
        EXPECT_EQ(read(file()), text);
    }
}

TEST_F(LauncherSettingsTest, FailedSaveKeepsThePreviousFile) {
    ASSERT_TRUE(everything_set().save(file()));
    const std::string before = read(file());
    fs::create_directory(temp_ / "launcher.json.blocked");
    std::string error;
    // A folder in the target's place cannot be replaced by a file.
    EXPECT_FALSE(LauncherSettings().save(temp_ / "launcher.json.blocked", &error));
    EXPECT_EQ(error.rfind("cannot replace ", 0), 0u) << error;
    // A regular file stands where the save needs a folder, so the failure comes before any
    // settings file is written. Only the start of each message is compared, as the rest depends on
    // the path.
    write(temp_ / "plain", "x");
    EXPECT_FALSE(LauncherSettings().save(temp_ / "plain" / "launcher.json", &error));
    EXPECT_EQ(error.rfind("cannot create ", 0), 0u) << error;
    EXPECT_EQ(read(file()), before);
}

}  // namespace
