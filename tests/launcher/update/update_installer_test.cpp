// The self-update installer end to end: downloads from a fake provider, the digest check, the
// AppImage swap, and the Windows and macOS roads through the stand-in tar.exe, hdiutil and ditto.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "common/sha256.h"
#include "common/update_journal.h"
#include "launcher/common/file_tree.h"
#include "launcher/common/temp_folder.h"
#include "services/update_installer.h"
#include "support/run_process.h"
#include "update_fakes.h"

namespace {

namespace fs = std::filesystem;
using sov::launcher::UpdateInstaller;
using sov::launcher::UpdatePackage;

// Runs the real installer on temporary installations and compares the files on disk afterwards.
// Downloads come from FakeDownloads, either at once through the event loop or held open for the
// test to drive, while unpacking runs real processes. start() begins an install and collects its
// callbacks in an Outcomes; install() also turns the event loop until the outcome arrives. The
// fixtures publish a package together with a matching checksum list, and the failure tests then
// change one part of that.
const QString sums_url = QStringLiteral("https://example.test/SHA256SUMS");
const QString package_url = QStringLiteral("https://example.test/package");

std::string digest_of(const QByteArray& bytes) {
    sov::launcher::Sha256 hash;
    hash.update(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return hash.hex_digest();
}

// One line of a checksum list: hex digest, two spaces, file name. The name must be the one the
// installer expects for the version, or the package counts as not listed.
QByteArray sums_for(const std::string& name, const QByteArray& bytes) {
    return QByteArray::fromStdString(digest_of(bytes) + "  " + name + "\n");
}

QByteArray zip_of(const fs::path& folder, const std::vector<std::string>& entries, const fs::path& archive) {
    // The option y stores symbolic links as links; without it zip would pack the files they point
    // to, and the link tests would have nothing to find. r takes in folders and q keeps the output
    // quiet.
    std::vector<std::string> args{"-qry", archive.string()};
    args.insert(args.end(), entries.begin(), entries.end());
    // zip runs inside the folder, so the entries get paths relative to it and the first folder
    // named becomes the top one in the archive.
    EXPECT_EQ(run_process("/usr/bin/zip", args, {}, folder.string()).exit_code, 0);
    return QByteArray::fromStdString(read_file(archive));
}

UpdateInstaller::Request request_for(const QString& version = QStringLiteral("1.8.0")) {
    // The order is version, package address, checksum address; both addresses are of the same
    // type, so the compiler wouldn't notice a swap.
    return {version, QUrl(package_url), QUrl(sums_url)};
}

// Shared between the test and the callbacks, so a callback that comes after a failed wait still
// writes to live memory. The call count shows an outcome that is reported twice or not at all.
struct Outcomes {
    bool done = false;
    int calls = 0;
    UpdateInstaller::Outcome outcome;
    std::vector<UpdateInstaller::Progress> progress;
};

// Starts an install whose callbacks fill `run`.
void start(UpdateInstaller& installer, const std::shared_ptr<Outcomes>& run,
           const UpdateInstaller::Request& request = request_for()) {
    installer.install(
        request, [run](const UpdateInstaller::Progress& step) { run->progress.push_back(step); },
        [run](const UpdateInstaller::Outcome& outcome) {
            run->done = true;
            ++run->calls;
            run->outcome = outcome;
        });
}

std::shared_ptr<Outcomes> install(UpdateInstaller& installer, const UpdateInstaller::Request& request = request_for()) {
    auto run = std::make_shared<Outcomes>();
    start(installer, run, request);
    // The installer reports through the event loop, so the wait has to turn it. The long limit
    // leaves room for the real processes that some installs run; the wait ends as soon as the
    // outcome is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run->done; }, 60000));
    return run;
}

// The staging folder sits beside the file it will replace, the same place detect() picks, so both
// are on one file system. The restart program is the full path of the AppImage.
UpdateInstaller::Target appimage_target(const TempFolder& temp) {
    return {UpdatePackage::Kind::AppImage, temp / "Song.AppImage", temp / ".sov-native-update", "/usr/bin",
            QString::fromStdString((temp / "Song.AppImage").string()), {"--after-update"}};
}

class AppImageTest : public testing::Test {
protected:
    void SetUp() override {
        write_file(temp / "Song.AppImage", "old launcher");
        // The old file starts without any execute bit, so a later mode of 0755 can't have been
        // carried over from it.
        fs::permissions(temp / "Song.AppImage", fs::perms::owner_read | fs::perms::owner_write);
        package = QByteArray(10'500, 'n');
        // List and package match here; tests that need a failure replace one of the two.
        downloads.files[sums_url] = sums_for(name, package);
        downloads.files[package_url] = package;
    }

    // The folder is declared first and so removed last, after everything that works in it is gone.
    TempFolder temp;
    FakeDownloads downloads;
    ProcessTools tools;
    const std::string name = "sov-native-1.8.0-linux-x86_64.AppImage";
    QByteArray package;
};

TEST_F(AppImageTest, DownloadsChecksAndReplacesTheFileWithMode0755) {
    UpdateInstaller installer(appimage_target(temp), downloads, tools);
    EXPECT_EQ(installer.package_name("1.8.0").toStdString(), name);
    const auto run = install(installer);
    EXPECT_TRUE(run->outcome.ok) << run->outcome.error.toStdString();
    EXPECT_EQ(run->calls, 1);
    // The list comes first, since the package can't be judged without it.
    EXPECT_EQ(downloads.requested, (QStringList{sums_url, package_url}));
    EXPECT_EQ(read_file(temp / "Song.AppImage"), package.toStdString());
    EXPECT_EQ(fs::status(temp / "Song.AppImage").permissions() & fs::perms::all, static_cast<fs::perms>(0755));
    EXPECT_FALSE(fs::exists(temp / ".sov-native-update"));
    ASSERT_GE(run->progress.size(), 2u);
    // The first step already speaks of the package: 1000 of 10,500 bytes is one chunk. The list is
    // only about a hundred bytes long, so progress on it would show up here as a much smaller
    // number.
    EXPECT_EQ(run->progress.front().received, 1000);
    EXPECT_EQ(run->progress.front().total, 10'500);
    EXPECT_TRUE(run->progress.back().installing);
    // The last step announces the swap, so the one before it must carry the full byte count: ten
    // chunks of 1000 and one of 500.
    EXPECT_EQ(run->progress[run->progress.size() - 2].received, 10'500);

    EXPECT_TRUE(installer.restart());
    // The restart is recorded and not carried out: program first, then its arguments.
    EXPECT_EQ(tools.detached, (QStringList{QString::fromStdString((temp / "Song.AppImage").string()), "--after-update"}));
}

TEST_F(AppImageTest, FailuresLeaveTheInstalledFileAndNoStaging) {
    // The right line is in this list, but behind 70,001 other bytes. The installer is expected to
    // treat the package as not listed and not to search that far.
    QByteArray long_sums(70'000, '#');
    long_sums.append('\n');
    long_sums.append(sums_for(name, package));
    QByteArray wrong = sums_for(name, package);
    // Changes one digit of the digest and keeps it valid hex: "a" becomes "b" and anything else
    // becomes "a", so the result differs whatever the digit was.
    wrong[5] = wrong[5] == 'a' ? 'b' : 'a';
    struct Case {
        // An unset value leaves the address out of the fake's files, which makes that download
        // fail with "boom".
        std::optional<QByteArray> sums;
        std::optional<QByteArray> package;
        std::string error;
    };
    const Case cases[] = {
        {std::nullopt, package, "couldn't download SHA256SUMS: boom"},
        {sums_for("other.AppImage", package), package, "the release's SHA256SUMS doesn't list " + name},
        {long_sums, package, "the release's SHA256SUMS doesn't list " + name},
        {wrong, package, "the download didn't match its checksum, so it wasn't installed"},
        {sums_for(name, package), std::nullopt, "couldn't download " + name + ": boom"},
    };
    for (const Case& item : cases) {
        downloads.files.clear();
        if (item.sums) downloads.files[sums_url] = *item.sums;
        if (item.package) downloads.files[package_url] = *item.package;
        // Each case gets a new installer on the same folder, which works because every failure
        // must leave the old file in place and no staging folder behind.
        UpdateInstaller installer(appimage_target(temp), downloads, tools);
        const auto run = install(installer);
        EXPECT_FALSE(run->outcome.ok);
        EXPECT_FALSE(run->outcome.cancelled);
        EXPECT_EQ(run->outcome.error.toStdString(), item.error);
        EXPECT_EQ(read_file(temp / "Song.AppImage"), "old launcher");
        EXPECT_FALSE(fs::exists(temp / ".sov-native-update"));
    }
}

TEST_F(AppImageTest, OnlyHttpsAddressesAreDownloaded) {
    UpdateInstaller installer(appimage_target(temp), downloads, tools);
    // The same installer is used for three installs in a row, so a refused one must leave it ready
    // for the next.
    const auto plain_sums = install(installer, {"1.8.0", QUrl(package_url), QUrl("http://example.test/SHA256SUMS")});
    EXPECT_EQ(plain_sums->outcome.error.toStdString(), "couldn't download SHA256SUMS: its address isn't https");
    // An empty address has no scheme and is refused with the same message.
    const auto no_sums = install(installer, {"1.8.0", QUrl(package_url), QUrl()});
    EXPECT_EQ(no_sums->outcome.error.toStdString(), "couldn't download SHA256SUMS: its address isn't https");
    const QString plain_package = "http://example.test/package";
    // The fake could serve this address, so a failure here comes from the scheme and not from a
    // missing file.
    downloads.files[plain_package] = package;
    const auto plain = install(installer, {"1.8.0", QUrl(plain_package), QUrl(sums_url)});
    EXPECT_EQ(plain->outcome.error.toStdString(), "couldn't download " + name + ": its address isn't https");
    // The one request is the list of the third install. The first two stopped before any download,
    // and the third before its package.
    EXPECT_EQ(downloads.requested, QStringList{sums_url});
    EXPECT_EQ(read_file(temp / "Song.AppImage"), "old launcher");
}

TEST_F(AppImageTest, WithoutATargetNothingIsDownloaded) {
    // No target means this copy can't be updated: there is no package name, no download and no
    // restart, but install() still reports an outcome.
    UpdateInstaller installer(std::nullopt, downloads, tools);
    EXPECT_TRUE(installer.package_name("1.8.0").isEmpty());
    const auto run = install(installer);
    EXPECT_EQ(run->outcome.error.toStdString(), "this copy of the launcher can't update itself");
    EXPECT_TRUE(downloads.requested.isEmpty());
    EXPECT_FALSE(installer.restart());
    EXPECT_TRUE(tools.detached.isEmpty());
}

TEST_F(AppImageTest, ASecondInstallWhileBusyIsIgnored) {
    UpdateInstaller installer(appimage_target(temp), downloads, tools);
    auto first = std::make_shared<Outcomes>();
    auto second = std::make_shared<Outcomes>();
    start(installer, first);
    // The fake serves files from a zero timer, so the first install can't have advanced between
    // the two calls and is surely still busy.
    start(installer, second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->done; }, 60000));
    // Gives a stray callback of the second install time to show up. Being ignored means no error
    // either: its callbacks must not run at all.
    QTest::qWait(20);
    EXPECT_TRUE(first->outcome.ok);
    EXPECT_EQ(second->calls, 0);
    EXPECT_TRUE(second->progress.empty());
    // One list and one package; the second install asked for nothing.
    EXPECT_EQ(downloads.requested.size(), 2);
}

TEST_F(AppImageTest, CancellingADownloadEndsCancelledAndTheSwapIgnoresIt) {
    downloads.hold = true;
    // Stage 0 cancels during the checksum list, stage 1 after 100 bytes of the package.
    for (int stage = 0; stage < 2; ++stage) {
        UpdateInstaller installer(appimage_target(temp), downloads, tools);
        auto run = std::make_shared<Outcomes>();
        start(installer, run);
        if (stage == 1) {
            downloads.received(downloads.files[sums_url]);
            // Ending the list makes the installer request the package within this call, so the
            // next bytes go to the package download.
            downloads.finish({true, false, {}});
            downloads.received(package.left(100));
        }
        // The staging folder exists as soon as an install has started, which gives meaning to the
        // check further down that the cancel removed it.
        ASSERT_TRUE(fs::exists(temp / ".sov-native-update"));
        installer.cancel();
        // The fake reports the cancel from a zero timer, so the outcome can't be there before the
        // event loop turns.
        ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 10000));
        EXPECT_TRUE(run->outcome.cancelled);
        EXPECT_FALSE(run->outcome.ok);
        EXPECT_TRUE(run->outcome.error.isEmpty());
        EXPECT_FALSE(fs::exists(temp / ".sov-native-update"));
        EXPECT_EQ(read_file(temp / "Song.AppImage"), "old launcher");
    }
    // A cancel once the files are being swapped changes nothing.
    downloads.hold = false;
    UpdateInstaller installer(appimage_target(temp), downloads, tools);
    auto run = std::make_shared<Outcomes>();
    // Calls install() directly because the cancel has to come from inside the progress callback,
    // at the step that announces the swap. By then the update must run to its end and report
    // success.
    installer.install(
        request_for(),
        [&installer](const UpdateInstaller::Progress& step) {
            if (step.installing) installer.cancel();
        },
        [run](const UpdateInstaller::Outcome& outcome) {
            run->done = true;
            run->outcome = outcome;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 60000));
    EXPECT_TRUE(run->outcome.ok);
    EXPECT_EQ(read_file(temp / "Song.AppImage"), package.toStdString());
}

TEST_F(AppImageTest, FourGibibytesAreAllowedAndOneByteMoreIsTooBig) {
    downloads.hold = true;
    UpdateInstaller installer(appimage_target(temp), downloads, tools);
    auto run = std::make_shared<Outcomes>();
    start(installer, run);
    downloads.received(downloads.files[sums_url]);
    downloads.finish({true, false, {}});
    // The limit is 4 GiB, which is 4 x 1024 x 1024 x 1024 = 4,294,967,296 bytes. Only the reported
    // count is that large, so no such data is needed; the total of 0 stands for an unknown size.
    downloads.progress(4'294'967'296, 0);
    ASSERT_EQ(run->progress.size(), 1u);
    EXPECT_EQ(run->progress[0].received, 4'294'967'296);
    downloads.progress(4'294'967'297, 0);
    // The step over the limit isn't passed on, so the number of steps stays at one.
    EXPECT_EQ(run->progress.size(), 1u);
    // Even a download that then ends as successful must give the size error. finish() calls back
    // directly, so the outcome can be checked without a wait.
    downloads.finish({true, false, {}});
    ASSERT_TRUE(run->done);
    EXPECT_EQ(run->outcome.error.toStdString(), "the download is too big");
    EXPECT_EQ(read_file(temp / "Song.AppImage"), "old launcher");
}

TEST_F(AppImageTest, DestroyedInstallerCallsNothingBack) {
    downloads.hold = true;
    auto run = std::make_shared<Outcomes>();
    {
        // The inner scope destroys the installer while its first download is still open. The fake
        // keeps the callbacks it was given, as a network layer with data still on its way might.
        UpdateInstaller installer(appimage_target(temp), downloads, tools);
        start(installer, run);
    }
    // Both callbacks now run after their installer is gone. They must do nothing, neither touch
    // the old object nor report an outcome.
    downloads.received("late");
    downloads.finish({true, false, {}});
    QTest::qWait(20);
    EXPECT_EQ(run->calls, 0);
}

TEST(UpdateInstallerDetectTest, AnAppImageUpdatesTheFileItWasStartedFrom) {
    TempFolder temp;
    write_file(temp / "Song.AppImage", "image");
    // The AppImage runtime sets this variable to the path of the image that was started, which is
    // how detect() learns what to replace.
    qputenv("APPIMAGE", QByteArray::fromStdString((temp / "Song.AppImage").string()));
    const auto target = UpdateInstaller::detect();
    // Unset before the first ASSERT, which could leave the test early and pass the variable on to
    // later tests.
    qunsetenv("APPIMAGE");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->kind, UpdatePackage::Kind::AppImage);
    EXPECT_EQ(target->path, temp / "Song.AppImage");
    EXPECT_EQ(target->staging, temp / ".sov-native-update");
    EXPECT_EQ(target->arguments, QStringList{"--after-update"});
    EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"Song.AppImage"});  // the write probe is gone
    // Without the variable this test program isn't an installation that can be updated, so there
    // is no target.
    EXPECT_FALSE(UpdateInstaller::detect());
    // A relative path depends on the current folder, so it is refused and not resolved.
    qputenv("APPIMAGE", "relative/Song.AppImage");
    EXPECT_FALSE(UpdateInstaller::detect());
    qunsetenv("APPIMAGE");
}

class FolderTest : public testing::Test {
protected:
    // user.ini isn't part of any package here. It stands for a file the user added, which an
    // update must leave alone.
    void SetUp() override {
        write_file(temp / "app/Song of Veyl Native.exe", "old exe");
        write_file(temp / "app/data/theme.json", "old theme");
        write_file(temp / "app/user.ini", "mine");
    }

    UpdateInstaller::Target target(const fs::path& tools_folder = SOV_UPDATE_TOOLS) const {
        // For a folder installation the staging folder lies inside the folder being updated, so a
        // forgotten one would show up in the tree comparisons below.
        return {UpdatePackage::Kind::WindowsFolder, temp / "app", temp / "app/.sov-native-update", tools_folder,
                "Song of Veyl Native.exe", {"--after-update"}};
    }

    void serve(const QByteArray& package) {
        // The digest is computed from whatever is served, so a bad package still passes the
        // checksum and has to be caught when it is unpacked.
        downloads.files[sums_url] = sums_for("sov-native-1.8.0-windows-x64.zip", package);
        downloads.files[package_url] = package;
    }

    TempFolder temp;
    FakeDownloads downloads;
    ProcessTools tools;
    const std::map<std::string, std::string> old_set{
        {"Song of Veyl Native.exe", "old exe"}, {"data/theme.json", "old theme"}, {"user.ini", "mine"}};
};

TEST_F(FolderTest, WindowsPackageIsUnpackedWithTarAndSwappedFileByFile) {
    write_file(temp / "zip/Song of Veyl Native/Song of Veyl Native.exe", "new exe");
    write_file(temp / "zip/Song of Veyl Native/data/theme.json", "new theme");
    write_file(temp / "zip/Song of Veyl Native/plugins/a.dll", "plugin");
    serve(zip_of(temp / "zip", {"Song of Veyl Native"}, temp / "p.zip"));
    UpdateInstaller installer(target(), downloads, tools);
    const auto run = install(installer);
    ASSERT_TRUE(run->outcome.ok) << run->outcome.error.toStdString();
    EXPECT_EQ(read_file(temp / "app/Song of Veyl Native.exe"), "new exe");
    // The old program stays beside the new one under another name, because Windows lets a running
    // program be renamed but not deleted. clean_up() removes it later.
    EXPECT_EQ(read_file(temp / "app/Song of Veyl Native.exe.old-update"), "old exe");
    EXPECT_FALSE(fs::exists(temp / "app/.sov-native-update"));
    // A write test cut off by a kill goes too; a file that only looks like one stays.
    write_file(temp / "app/.sov-native-write-check-4000000000", "");
    // The ending ".txt" keeps this from being a pure number after the prefix, so it must count as
    // the user's file.
    write_file(temp / "app/.sov-native-write-check-12.txt", "mine");
    installer.clean_up();
    // The whole tree is compared, so any leftover would fail the test. The plugin is new, the
    // theme replaced and user.ini kept.
    EXPECT_EQ(tree(temp / "app"), (std::map<std::string, std::string>{{".sov-native-write-check-12.txt", "mine"},
                                                                        {"Song of Veyl Native.exe", "new exe"},
                                                                        {"data/theme.json", "new theme"},
                                                                        {"plugins/a.dll", "plugin"},
                                                                        {"user.ini", "mine"}}));
}

TEST_F(FolderTest, BadWindowsPackagesLeaveTheInstallationUntouched) {
    // The program lies at the top of this archive, without the folder that a package must have
    // around it.
    write_file(temp / "flat/Song of Veyl Native.exe", "new exe");
    write_file(temp / "linked/Song of Veyl Native/Song of Veyl Native.exe", "new exe");
    // The link is packed as a link, so the refusal must come from its kind and not from the
    // content it points to.
    fs::create_symlink("/etc/passwd", temp / "linked/Song of Veyl Native/passwd");
    // An empty folder in place of the tools; the second case pairs it with the flat archive and
    // expects the missing tool to be reported, not the layout.
    fs::create_directories(temp / "no-tools");
    const QByteArray flat = zip_of(temp / "flat", {"Song of Veyl Native.exe"}, temp / "flat.zip");
    const QByteArray linked = zip_of(temp / "linked", {"Song of Veyl Native"}, temp / "linked.zip");
    struct Case {
        QByteArray package;
        fs::path tools;
        std::string error;
    };
    const Case cases[] = {
        {flat, SOV_UPDATE_TOOLS, "the download doesn't have Song of Veyl Native in it"},
        {flat, temp / "no-tools", "Windows' tar.exe is missing, so the download can't be unpacked"},
        {linked, SOV_UPDATE_TOOLS, "has a symbolic link: Song of Veyl Native/passwd"},
        {"not a zip, but long enough to be taken for one", SOV_UPDATE_TOOLS, "isn't a zip archive"},
    };
    for (const Case& item : cases) {
        serve(item.package);
        UpdateInstaller installer(target(item.tools), downloads, tools);
        const auto run = install(installer);
        EXPECT_FALSE(run->outcome.ok);
        // Some messages have more text around the part that matters, so it is enough that the
        // expected words occur.
        EXPECT_NE(run->outcome.error.toStdString().find(item.error), std::string::npos)
            << run->outcome.error.toStdString();
        EXPECT_EQ(tree(temp / "app"), old_set);
        EXPECT_FALSE(fs::exists(temp / "app/.sov-native-update"));
    }
}

TEST_F(FolderTest, CleanUpSettlesASwapCutShortBeforeRemovingLeftovers) {
    // The state a crash leaves after the program file was moved aside and the new one put in place.
    const fs::path staging = temp / "app/.sov-native-update";
    // The theme still waits in staging while the new program file is no longer there, because it
    // has already been moved into place.
    write_file(staging / "unpacked/data/theme.json", "new theme");
    fs::create_directories(staging / "unpacked/Song of Veyl Native");
    std::string error;
    // The journal lists both moves of the swap, done or not. It is what lets clean_up() find out
    // how far the swap came.
    ASSERT_TRUE(sov::launcher::update_journal::write(
        staging / "swap-journal.json",
        {{staging / "unpacked/Song of Veyl Native.exe", temp / "app/Song of Veyl Native.exe", true},
         {staging / "unpacked/data/theme.json", temp / "app/data/theme.json", true}},
        &error));
    fs::rename(temp / "app/Song of Veyl Native.exe", temp / "app/Song of Veyl Native.exe.old-update");
    write_file(temp / "app/Song of Veyl Native.exe", "new exe");
    UpdateInstaller installer(target(), downloads, tools);
    installer.clean_up();
    // The swap is undone: the old program returns and the staged theme is dropped. Had the
    // leftovers been removed first, the only copy of the old program would be gone and a new
    // program would run with an old theme.
    EXPECT_EQ(tree(temp / "app"), old_set);
}

TEST(MacBundleTest, DiskImageIsAttachedCopiedWithDittoAndSwappedWhole) {
    TempFolder temp;
    write_file(temp / "Applications/Song of Veyl Native.app/Contents/MacOS/launcher", "old");
    write_file(temp / "dmg/Song of Veyl Native.app/Contents/MacOS/launcher", "new");
    write_file(temp / "dmg/Song of Veyl Native.app/Contents/Frameworks/Q.framework/Versions/A/Q", "lib");
    // Frameworks in a bundle reach their current version through such a link, so the copy has to
    // keep it as a link.
    fs::create_directory_symlink("A", temp / "dmg/Song of Veyl Native.app/Contents/Frameworks/Q.framework/Versions/Current");
    const QByteArray image = zip_of(temp / "dmg", {"Song of Veyl Native.app"}, temp / "p.dmg");
    FakeDownloads downloads;
    downloads.files[sums_url] = sums_for("sov-native-1.8.0-macos-arm64.dmg", image);
    downloads.files[package_url] = image;
    ProcessTools tools;
    const fs::path bundle = temp / "Applications/Song of Veyl Native.app";
    // The staging folder lies beside the bundle and not inside it, because the bundle is replaced
    // as a whole.
    UpdateInstaller installer(UpdateInstaller::Target{UpdatePackage::Kind::MacBundle, bundle,
                                                      temp / "Applications/.sov-native-update", SOV_UPDATE_TOOLS,
                                                      "launcher", {"--after-update"}},
                              downloads, tools);
    const auto run = install(installer);
    ASSERT_TRUE(run->outcome.ok) << run->outcome.error.toStdString();
    EXPECT_EQ(read_file(bundle / "Contents/MacOS/launcher"), "new");
    EXPECT_TRUE(fs::is_symlink(bundle / "Contents/Frameworks/Q.framework/Versions/Current"));
    // The old bundle is kept complete under another name until clean_up() removes it.
    EXPECT_EQ(read_file(temp / "Applications/Song of Veyl Native.app.old-update/Contents/MacOS/launcher"), "old");
    installer.clean_up();
    std::vector<std::string> names;
    // The directory listing includes names that start with a dot, so a staging folder left behind
    // would be noticed.
    for (const auto& entry : fs::directory_iterator(temp / "Applications")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Song of Veyl Native.app"});

    // An image the tool cannot attach ends with its message, the bundle untouched.
    downloads.files[sums_url] = sums_for("sov-native-1.8.0-macos-arm64.dmg", "garbage");
    // The list was made for these bytes, so the checksum passes and the failure comes from
    // attaching the image.
    downloads.files[package_url] = "garbage";
    const auto failed = install(installer);
    // The first 15 characters are exactly "hdiutil failed:"; what follows is the tool's own
    // message and isn't compared.
    EXPECT_EQ(failed->outcome.error.left(15).toStdString(), "hdiutil failed:");
    EXPECT_EQ(read_file(bundle / "Contents/MacOS/launcher"), "new");
}

}  // namespace

int main(int argc, char** argv) {
    // Timers and waits need an application object for their event loop. Nothing here shows a
    // widget, so the core application is enough.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
