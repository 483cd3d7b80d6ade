// Unpacking a downloaded package with the system's own tools and swapping it in (worker thread),
// and finding out whether the running copy can update itself at all.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/files_provider.h"
#include "common/random_provider.h"
#include "common/update_archive.h"
#include "services/path_text.h"
#include "services/update_installer.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Replaces the installed launcher with a downloaded package and works out where that install
// lives. `detect` fills a `Target` with the install's path, tool folder, staging folder and
// restart command, or returns nothing when the copy lacks the expected shape or its folder can't
// be written. `apply` later takes that `Target` and picks the road for its kind: a plain file
// swap, or unpacking into staging, checking the tree and then swapping. Failures travel back as
// text, and an empty string means success.
QString from_utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An empty result means the tool ended normally with code 0. The tests go in this order because
// the exit fields mean something only for a run that both started and finished.
QString run_tool(ToolsProvider& tools, const fs::path& program, const QStringList& arguments) {
    const QString name = text_from_path(program.filename());
    const ToolsProvider::Run run = tools.run(text_from_path(program), arguments, UpdateInstaller::tool_timeout_ms);
    if (!run.started) {
        return QStringLiteral("couldn't start %1: %2").arg(name, run.error);
    }
    if (!run.finished) {
        return QStringLiteral("%1 took too long").arg(name);
    }
    if (run.crashed || run.exit_code != 0) {
        return QStringLiteral("%1 failed: %2").arg(name, run.output.trimmed());
    }
    return {};
}

bool regular_file(const fs::path& path) {
    std::error_code code;
    return files_provider().is_regular_file(path, code);
}

QString apply_windows(const UpdateInstaller::Target& target, const fs::path& package, ToolsProvider& tools) {
    FilesProvider& files = files_provider();
    const fs::path unpacked = target.staging / UpdateInstaller::unpacked_name;
    std::error_code ignored;
    files.create_directories(unpacked, ignored);
    const fs::path tar = target.tools / "tar.exe";
    if (!files.exists(tar, ignored)) {
        return QStringLiteral("Windows' tar.exe is missing, so the download can't be unpacked");
    }
    // The archive's entries are judged before anything is unpacked, the unpacked tree after.
    std::string error;
    if (!UpdateArchive::check_zip(package, &error)) {
        return from_utf8(error);
    }
    QString failure = run_tool(tools, tar, {"-xf", text_from_path(package), "-C", text_from_path(unpacked)});
    if (!failure.isEmpty()) {
        return failure;
    }
    if (!UpdateArchive::check_tree(unpacked, false, &error)) {
        return from_utf8(error);
    }
    // The swap takes this subfolder, not the unpack root, so anything lying beside it in the
    // archive is not installed.
    const fs::path folder = unpacked / UpdateInstaller::windows_folder;
    if (!regular_file(folder / UpdateInstaller::windows_program)) {
        return QStringLiteral("the download doesn't have Song of Veyl Native in it");
    }
    // The journal lies in the staging folder, where `install` and `clean_up` look for it when they
    // call `recover` after an interrupted swap.
    if (!UpdatePackage::replace_folder(target.path, folder, &error, target.staging / UpdateInstaller::journal_name)) {
        return from_utf8(error);
    }
    return {};
}

// The image is mounted read-only inside the staging folder and its bundle copied out, so the check
// and the swap work on the copy after the image is detached.
QString apply_mac(const UpdateInstaller::Target& target, const fs::path& package, ToolsProvider& tools) {
    const fs::path mount = target.staging / UpdateInstaller::mount_name;
    const fs::path copy = target.staging / UpdateInstaller::mac_bundle;
    std::error_code ignored;
    files_provider().create_directories(mount, ignored);
    const fs::path hdiutil = target.tools / "hdiutil";
    QString failure = run_tool(tools, hdiutil,
                               {"attach", text_from_path(package), "-nobrowse", "-readonly", "-noautoopen",
                                "-mountpoint", text_from_path(mount)});
    if (!failure.isEmpty()) {
        return failure;
    }
    const QString copied = run_tool(tools, target.tools / "ditto",
                                    {text_from_path(mount / UpdateInstaller::mac_bundle), text_from_path(copy)});
    // Detaches whether or not the copy worked, because the early return below would otherwise
    // leave the image mounted. The detach's own failure is ignored; the copy's text is what gets
    // reported.
    run_tool(tools, hdiutil, {"detach", text_from_path(mount), "-force"});
    if (!copied.isEmpty()) {
        return copied;
    }
    std::string error;
    if (!UpdateArchive::check_tree(copy, true, &error) ||
        !UpdatePackage::replace_bundle(target.path, copy, &error, target.staging / UpdateInstaller::journal_name)) {
        return from_utf8(error);
    }
    return {};
}

// Whether the launcher may write into `folder`: a protected system folder fails here.
bool writable(const fs::path& folder) {
    // The random number makes a clash with an existing file unlikely, and `clean_up` later finds a
    // forgotten probe by this same prefix and number.
    const fs::path probe =
        folder / (std::string(UpdateInstaller::write_check_name) + std::to_string(RandomProvider::system().next()));
    bool ok = false;
    {
        // The block closes the stream before the removal below, since Windows can refuse to delete
        // a file that is still open.
        std::unique_ptr<std::ostream> out = files_provider().open_write(probe, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(*out);
        out->flush();
        ok = ok && static_cast<bool>(*out);
    }
    std::error_code ignored;
    files_provider().remove(probe, ignored);
    return ok;
}

}  // namespace

QString UpdateInstaller::apply(const Target& target, const fs::path& package, ToolsProvider& tools) {
    switch (target.kind) {
        case UpdatePackage::Kind::AppImage: {
            std::error_code ignored;
            // Mode 755: the image is started directly, and a file freshly written through a stream
            // normally has no execute bit.
            files_provider().permissions(package, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec,
                                         ignored);
            std::string error;
            if (!UpdatePackage::replace_file(target.path, package, &error)) {
                return from_utf8(error);
            }
            return {};
        }
        case UpdatePackage::Kind::WindowsFolder: return apply_windows(target, package, tools);
        case UpdatePackage::Kind::MacBundle: return apply_mac(target, package, tools);
    }
    return QStringLiteral("this kind of install can't be updated");
}

std::optional<UpdateInstaller::Target> UpdateInstaller::detect() {
    Target target;
    target.arguments = QStringList{after_update_argument};
#if defined(_WIN32)
    const fs::path program = path_from_text(QCoreApplication::applicationFilePath());
    if (text_from_path(program.filename()) != QString::fromUtf8(windows_program) || !writable(program.parent_path())) {
        return std::nullopt;
    }
    // The tools come from the system folder Windows reports, never from the environment.
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // Zero means the call failed; MAX_PATH or more means the path didn't fit and `system` holds no
    // usable text.
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    target.kind = UpdatePackage::Kind::WindowsFolder;
    target.path = program.parent_path();
    target.tools = fs::path(std::wstring(system, length));
    target.program = text_from_path(program);
#elif defined(__APPLE__)
    // Song of Veyl Native.app/Contents/MacOS/<program>
    const fs::path program = path_from_text(QCoreApplication::applicationFilePath());
    // Climbs from the program to MacOS, then Contents, then the bundle. The write test is on the
    // bundle's parent, where the staging folder is made.
    const fs::path bundle = program.parent_path().parent_path().parent_path();
    if (text_from_path(bundle.filename()) != QString::fromUtf8(mac_bundle) || !writable(bundle.parent_path())) {
        return std::nullopt;
    }
    target.kind = UpdatePackage::Kind::MacBundle;
    target.path = bundle;
    target.tools = "/usr/bin";
    target.program = text_from_path(program);
#else
    // An AppImage's runtime names the image file it was started from.
    const QString image = qEnvironmentVariable("APPIMAGE");
    const fs::path file = path_from_text(image);
    // The variable is plain text from the environment, so it counts only if it is an absolute path
    // to an existing regular file.
    if (image.isEmpty() || !file.is_absolute() || !regular_file(file) || !writable(file.parent_path())) {
        return std::nullopt;
    }
    target.kind = UpdatePackage::Kind::AppImage;
    target.path = file;
    target.tools = "/usr/bin";
    target.program = text_from_path(file);
#endif
    // Staging lands in the folder that `writable` just tested: beside an image file or bundle, but
    // inside a Windows install. For an image /home/games/app it is a folder in /home/games.
    target.staging = target.path.parent_path() / staging_name;
    if (target.kind == UpdatePackage::Kind::WindowsFolder) {
        target.staging = target.path / staging_name;
    }
    return target;
}

}  // namespace sov::launcher
