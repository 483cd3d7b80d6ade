#pragma once
// The self-update installer: downloads the release's checksum list and package, checks the
// package's SHA-256 against the list, swaps it in on a worker thread and restarts into it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "common/sha256.h"
#include "common/update_package.h"
#include "services/download_provider.h"
#include "services/tools_provider.h"

class QThread;

namespace sov::launcher {

class UpdateInstaller : public QObject {
    Q_OBJECT

public:
    /// Where and how this copy of the launcher is installed.
    struct Target {
        UpdatePackage::Kind kind = UpdatePackage::Kind::AppImage;
        std::filesystem::path path;     ///< program folder, program file or application bundle
        std::filesystem::path staging;  ///< work folder on the same volume as `path`
        std::filesystem::path tools;    ///< folder of the system tools `apply` runs
        QString program;                ///< started after the update
        QStringList arguments;
    };
    struct Request {
        QString version;  ///< normal form
        QUrl package;
        QUrl checksums;
    };
    struct Progress {
        std::int64_t received = 0;
        std::int64_t total = 0;  ///< 0 when not known
        bool installing = false;  ///< download over, files being swapped
    };
    struct Outcome {
        bool ok = false;
        bool cancelled = false;
        QString error;  ///< empty when ok or cancelled
    };
    using ProgressCallback = std::function<void(const Progress&)>;
    using DoneCallback = std::function<void(const Outcome&)>;

    static constexpr const char* after_update_argument = "--after-update";
    static constexpr const char* windows_program = "Song of Veyl Native.exe";
    static constexpr const char* windows_folder = "Song of Veyl Native";
    static constexpr const char* mac_bundle = "Song of Veyl Native.app";
    static constexpr const char* staging_name = ".sov-native-update";
    static constexpr const char* write_check_name = ".sov-native-write-check-";
    static constexpr const char* unpacked_name = "unpacked";
    static constexpr const char* mount_name = "mount";
    /// Journal of the swap in the staging folder; a leftover one marks an interrupted swap.
    static constexpr const char* journal_name = "swap-journal.json";
    static constexpr int tool_timeout_ms = 600000;
    static constexpr std::int64_t max_checksums_bytes = 65536;
    static constexpr std::int64_t max_package_bytes = 4294967296;

    /// The running copy's installation, when it can update itself.
    static std::optional<Target> detect();
    UpdateInstaller(std::optional<Target> target, DownloadProvider& downloads, ToolsProvider& tools,
                    QObject* parent = nullptr);
    /// Late download callbacks are dropped, a running download is cancelled, the swap is waited for.
    ~UpdateInstaller() override;

    const std::optional<Target>& target() const { return target_; }
    /// The asset to download and to look up in "SHA256SUMS"; empty without a target.
    QString package_name(const QString& version) const;
    /// Starts an install; ignored entirely while one is busy. `done` is called exactly once.
    void install(const Request& request, ProgressCallback progress, DoneCallback done);
    /// Cancels a running download; no effect during the swap.
    void cancel();
    /// Starts the installed launcher detached; the caller quits after true.
    bool restart();
    /// Settles an interrupted swap, then removes the leftovers of an earlier update and the staging
    /// folder; nothing without a target or while busy.
    void clean_up();
    /// Blocks until the swap's worker thread, if any, has ended.
    void wait_for_work();

    /// Unpacks `package` and swaps it in for the target (worker thread); empty text on success.
    static QString apply(const Target& target, const std::filesystem::path& package, ToolsProvider& tools);

private:
    void download_checksums();
    void download_package(const std::string& digest);
    /// False, with the install finished, unless `url` is an https address.
    bool secure(const QUrl& url, const QString& name);
    void put_in_place();
    void finish(Outcome outcome);
    void finish_error(const QString& error) { finish({false, false, error}); }

    std::optional<Target> target_;
    DownloadProvider& downloads_;
    ToolsProvider& tools_;
    std::shared_ptr<bool> alive_;
    std::unique_ptr<std::ostream> file_;
    QByteArray checksums_;
    QThread* worker_ = nullptr;
    QString write_error_;
    std::unique_ptr<Sha256> hash_;
    std::int64_t written_ = 0;  ///< package bytes received, checked against the cap
    Request request_;
    std::filesystem::path package_path_;
    ProgressCallback progress_;
    DoneCallback done_;
    bool busy_ = false;
    bool downloading_ = false;
    bool cancelled_ = false;
};

}  // namespace sov::launcher
