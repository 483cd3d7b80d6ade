// The install road: checksum list, package download streamed to disk and hashed, the digest check,
// then the swap on a worker thread. Every road ends in `finish`, which removes the staging folder.
#include "services/update_installer.h"

#include <QThread>
#include <fstream>
#include <string_view>

#include "common/files_provider.h"
#include "common/random_provider.h"
#include "services/path_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;
namespace {

// Carries one update from request to swapped-in package. `install` prepares the staging folder,
// `download_checksums` finds the package's digest, `download_package` writes and hashes the file,
// and `put_in_place` runs `apply` on a worker thread. `busy_` admits one install at a time, while
// `downloading_` marks the stretches in which `cancel` has an effect. Download callbacks hold a
// weak `alive_` flag, so one that arrives after destruction does nothing.
bool live(const std::weak_ptr<bool>& alive) {
    const std::shared_ptr<bool> flag = alive.lock();
    return flag && *flag;
}

QString checksums_text() {
    return QString::fromUtf8(UpdatePackage::checksums_name.data(),
                             static_cast<qsizetype>(UpdatePackage::checksums_name.size()));
}

}  // namespace

UpdateInstaller::UpdateInstaller(std::optional<Target> target, DownloadProvider& downloads, ToolsProvider& tools,
                                 QObject* parent)
    : QObject(parent),
      target_(std::move(target)),
      downloads_(downloads),
      tools_(tools),
      alive_(std::make_shared<bool>(true)) {}

// The flag is lowered first, since `cancel` may call back at once and those callbacks must see a
// dead object. A running swap is waited for, not cut off, and the thread is deleted by hand
// because its `finished` handler won't run any more.
UpdateInstaller::~UpdateInstaller() {
    *alive_ = false;
    if (downloading_) {
        downloads_.cancel();
    }
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

QString UpdateInstaller::package_name(const QString& version) const {
    if (!target_) {
        return {};
    }
    return QString::fromStdString(UpdatePackage::asset_name(target_->kind, version.toStdString()));
}

// A call while another install runs is dropped and its callbacks are never called. On an early
// failure `done` runs before `install` returns.
void UpdateInstaller::install(const Request& request, ProgressCallback progress, DoneCallback done) {
    if (busy_) {
        return;
    }
    busy_ = true;
    cancelled_ = false;
    write_error_.clear();
    request_ = request;
    progress_ = std::move(progress);
    done_ = std::move(done);
    if (!target_) {
        finish_error(QStringLiteral("this copy of the launcher can't update itself"));
        return;
    }
    FilesProvider& files = files_provider();
    // A swap cut short by a crash is settled before its staging folder goes.
    UpdatePackage::recover(target_->staging / journal_name);
    std::error_code code;
    files.remove_all(target_->staging, code);
    // Failing to clear the old folder is let pass; only a folder that can't be made stops the run.
    code.clear();
    files.create_directories(target_->staging, code);
    if (code) {
        finish_error(QStringLiteral("couldn't make %1: %2")
                         .arg(text_from_path(target_->staging), QString::fromStdString(code.message())));
        return;
    }
    package_path_ = target_->staging / path_from_text(package_name(request.version));
    checksums_.clear();
    downloading_ = true;
    download_checksums();
}

void UpdateInstaller::download_checksums() {
    if (!secure(request_.checksums, checksums_text())) {
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    downloads_.get(
        request_.checksums,
        [this, alive](const QByteArray& chunk) {
            if (!live(alive)) {
                return;
            }
            // A list longer than any real release's is cut, never an error.
            const qsizetype room = static_cast<qsizetype>(max_checksums_bytes) - checksums_.size();
            if (room > 0) {
                // With 10 bytes of room, a chunk of 25 adds its first 10.
                checksums_.append(chunk.left(room));
            }
        },
        [](std::int64_t, std::int64_t) {},
        [this, alive](const DownloadProvider::Done& result) {
            if (!live(alive)) {
                return;
            }
            downloading_ = false;
            // Judged before `result.ok`, so a cancelled download is reported as cancelled and not
            // as a network error.
            if (cancelled_) {
                finish({false, true, {}});
                return;
            }
            const QString sums_name = checksums_text();
            if (!result.ok) {
                finish_error(QStringLiteral("couldn't download %1: %2").arg(sums_name, result.error));
                return;
            }
            const QString name = package_name(request_.version);
            const std::optional<std::string> digest = UpdatePackage::checksum(
                std::string_view(checksums_.constData(), static_cast<std::size_t>(checksums_.size())),
                name.toStdString());
            if (!digest) {
                finish_error(QStringLiteral("the release's %1 doesn't list %2").arg(sums_name, name));
                return;
            }
            download_package(*digest);
        });
}

void UpdateInstaller::download_package(const std::string& digest) {
    if (!secure(request_.package, package_name(request_.version))) {
        return;
    }
    file_ = files_provider().open_write(package_path_, std::ios::binary | std::ios::trunc);
    if (!*file_) {
        file_.reset();
        finish_error(QStringLiteral("couldn't write %1").arg(text_from_path(package_path_)));
        return;
    }
    hash_ = std::make_unique<Sha256>();
    written_ = 0;
    downloading_ = true;
    const std::weak_ptr<bool> alive = alive_;
    downloads_.get(
        request_.package,
        [this, alive](const QByteArray& chunk) {
            if (!live(alive) || !write_error_.isEmpty()) {
                return;
            }
            // The size cap holds even when the provider reports no progress.
            written_ += chunk.size();
            if (written_ > max_package_bytes) {
                // The reason is stored before `cancel`, because the done callback may run inside
                // that call and reads it.
                write_error_ = QStringLiteral("the download is too big");
                downloads_.cancel();
                return;
            }
            hash_->update(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            file_->write(chunk.constData(), chunk.size());
            if (!*file_) {
                write_error_ = QStringLiteral("couldn't write %1").arg(text_from_path(package_path_));
                downloads_.cancel();
            }
        },
        [this, alive](std::int64_t received, std::int64_t total) {
            if (!live(alive) || !write_error_.isEmpty()) {
                return;
            }
            if (received > max_package_bytes) {
                write_error_ = QStringLiteral("the download is too big");
                downloads_.cancel();
                return;
            }
            if (progress_) {
                progress_({received, total, false});
            }
        },
        [this, alive, digest](const DownloadProvider::Done& result) {
            if (!live(alive)) {
                return;
            }
            downloading_ = false;
            // The file must be flushed and closed before a tool opens it, and a full disk may show
            // up only here. The provider returns a plain stream, so the cast reaches `close` when
            // it is a file stream.
            file_->flush();
            bool failed = !*file_;
            if (auto* disk = dynamic_cast<std::ofstream*>(file_.get())) {
                disk->close();
                failed = failed || !*disk;
            }
            file_.reset();
            if (failed && write_error_.isEmpty()) {
                write_error_ = QStringLiteral("couldn't write %1").arg(text_from_path(package_path_));
            }
            // The order picks the most telling reason: a download stopped for its size is reported
            // as too big, whatever `result` says. The digest is compared only for a complete,
            // fully written file.
            if (cancelled_) {
                finish({false, true, {}});
            } else if (!write_error_.isEmpty()) {
                finish_error(write_error_);
            } else if (!result.ok) {
                finish_error(QStringLiteral("couldn't download %1: %2")
                                 .arg(package_name(request_.version), result.error));
            } else if (hash_->hex_digest() != digest) {
                finish_error(QStringLiteral("the download didn't match its checksum, so it wasn't installed"));
            } else {
                put_in_place();
            }
        });
}

// False means the install has already been finished with an error, so the caller just returns. An
// empty address has no scheme and is refused too.
bool UpdateInstaller::secure(const QUrl& url, const QString& name) {
    // Whatever the feed says, nothing that will be run comes over a connection open to tampering.
    if (url.scheme() == QLatin1String("https")) {
        return true;
    }
    // `finish` doesn't touch this flag, and `install` set it before the checksum address was
    // judged.
    downloading_ = false;
    finish_error(QStringLiteral("couldn't download %1: its address isn't https").arg(name));
    return false;
}

// From here `downloading_` is false, so `cancel` has no effect and the swap runs to its end.
void UpdateInstaller::put_in_place() {
    if (progress_) {
        progress_({0, 0, true});
    }
    auto result = std::make_shared<QString>();
    // The worker gets copies and the shared `result` instead of members, and the result is read
    // only after the thread has finished, so no lock is needed.
    const Target target = *target_;
    const fs::path package = package_path_;
    ToolsProvider* tools = &tools_;
    worker_ = QThread::create([result, target, package, tools] { *result = apply(target, package, *tools); });
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        finish({result->isEmpty(), false, *result});
    });
    worker_->start();
}

void UpdateInstaller::finish(Outcome outcome) {
    busy_ = false;
    if (target_) {
        std::error_code ignored;
        files_provider().remove_all(target_->staging, ignored);
    }
    // The callbacks are moved out and cleared before the call, so `done` can start a new install
    // without its callbacks being wiped.
    DoneCallback done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    if (done) {
        done(outcome);
    }
}

void UpdateInstaller::cancel() {
    if (downloading_) {
        // The flag is set first because the done callback may run inside `cancel`.
        cancelled_ = true;
        downloads_.cancel();
    }
}

// Starts the new copy but doesn't end this process; that is left to the caller.
bool UpdateInstaller::restart() {
    return target_ && tools_.start_detached(target_->program, target_->arguments);
}

void UpdateInstaller::clean_up() {
    if (!target_ || busy_) {
        return;
    }
    // Recovery comes first because it needs the journal, which goes with the staging folder.
    UpdatePackage::recover(target_->staging / journal_name);
    UpdatePackage::remove_leftovers(target_->path);
    std::error_code ignored;
    files_provider().remove_all(target_->staging, ignored);
    // A write test of `detect` that a kill cut off before it removed its file.
    const fs::path folder = target_->kind == UpdatePackage::Kind::WindowsFolder ? target_->path
                                                                                 : target_->path.parent_path();
    // A file goes only if its name is the prefix followed by text that `random_number_text`
    // accepts, so other files in the folder stay.
    remove_files_named(folder, [](std::string_view name) {
        const std::string_view prefix = write_check_name;
        return name.starts_with(prefix) && random_number_text(name.substr(prefix.size()));
    });
}

void UpdateInstaller::wait_for_work() {
    // Waiting ends with the thread; `finish` still needs this object's event loop to deliver the
    // `finished` signal.
    if (worker_) {
        worker_->wait();
    }
}

}  // namespace sov::launcher
