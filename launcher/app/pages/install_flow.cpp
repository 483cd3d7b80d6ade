// The install and verify flows. Every long step runs on the background worker behind the Progress
// page over copies of its inputs and one shared result; the continuation reads that result on the
// GUI thread once the worker has finished.
#include "pages/install_flow.h"

#include <QDir>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "common/files_provider.h"
#include "window/ui_text.h"
#include "services/path_text.h"

namespace sov::launcher {
namespace fs = std::filesystem;

QString InstallFlow::text(const ui_text::Text& text) { return text; }

void InstallFlow::go_home() {
    expected_release_.clear();
    services_.window.show_home();
}

void InstallFlow::show_problem(InstallMessage message, const ui_text::Text& primary,
                               std::function<void()> on_primary, const ui_text::Text* secondary,
                               std::function<void()> on_secondary) {
    services_.window.show_problem({std::move(message), text(primary), std::move(on_primary),
                                   secondary != nullptr ? text(*secondary) : QString(), std::move(on_secondary)});
}

void InstallFlow::choose_another_or_back(InstallMessage message) {
    show_problem(std::move(message), ui_text::choose_another, [this] { services_.window.show_welcome(); },
                 &ui_text::back, [this] { go_home(); });
}

void InstallFlow::runtime_missing(const ReleaseCatalog::Release& release) {
    choose_another_or_back({text(ui_text::runtime_title),
                            text(ui_text::runtime_body).arg(QString::fromStdString(release.display_name)),
                            QString()});
}

void InstallFlow::manifest_missing(const ReleaseCatalog::Release& release) {
    choose_another_or_back({text(ui_text::region_title),
                            text(ui_text::region_body).arg(QString::fromStdString(release.display_name)),
                            QString()});
}

InstallMessage InstallFlow::folder_changed(const QString& folder) const {
    return {text(ui_text::folder_changed_title), text(ui_text::folder_changed_body).arg(folder), QString()};
}

void InstallFlow::choose_image() {
    if (services_.background.running()) return;
    const fs::path last = services_.window.settings().last_image_directory;
    const QString start = last.empty() ? QDir::homePath() : text_from_path(last);
    const QString chosen = services_.dialogs.choose_disc_image(start);
    if (chosen.isEmpty()) return;
    services_.window.set_image_path(QDir::toNativeSeparators(chosen));
    identify_image(path_from_text(chosen));
}

void InstallFlow::identify_image(const fs::path& path) {
    services_.window.begin_progress(text(ui_text::checking_image), text_from_path(path.filename()));
    services_.window.show_progress();
    auto result = std::make_shared<DiscImporter::Identification>();
    const ReleaseCatalog& catalog = services_.window.catalog();
    const ClockProvider& clock = services_.clock;
    RandomProvider& random = services_.random;
    services_.background.run(
        [result, path, &catalog, &clock, &random](const Progress& progress) {
            *result = DiscImporter(catalog, clock, random).identify(path, progress);
        },
        [this, result, path] {
            using Status = DiscImporter::Identification::Status;
            const DiscImporter::Identification& identification = *result;
            if (identification.status == Status::Cancelled) {
                services_.window.show_welcome();
                return;
            }
            if (identification.status != Status::Supported || !identification.release) {
                choose_another_or_back(services_.window.problem_for_image(identification));
                return;
            }
            const ReleaseCatalog::Release& release = *identification.release;
            if (release.runtime.empty()) {
                runtime_missing(release);
                return;
            }
            if (wrong_edition(release)) return;
            services_.window.settings().last_image_directory = path.parent_path();
            install_image(identification);
        });
}

void InstallFlow::install_image(const DiscImporter::Identification& identification) {
    const ReleaseCatalog::Release& release = *identification.release;
    const FileManifest* manifest = manifest_for(release);
    if (manifest == nullptr) {
        manifest_missing(release);
        return;
    }
    const fs::path root = games_root();
    services_.window.begin_progress(text(ui_text::extracting), text_from_path(identification.selected.filename()));
    services_.window.set_progress_edition(
        text(ui_text::recognized_edition).arg(QString::fromStdString(release.display_name)));
    services_.window.show_progress();

    auto result = std::make_shared<DiscImporter::InstallResult>();
    const ReleaseCatalog& catalog = services_.window.catalog();
    const ClockProvider& clock = services_.clock;
    RandomProvider& random = services_.random;
    services_.background.run(
        [result, identification, manifest = *manifest, root, &catalog, &clock, &random](const Progress& progress) {
            *result = DiscImporter(catalog, clock, random).install(identification, manifest, root, progress);
        },
        [this, result, root] {
            using Status = DiscImporter::InstallResult::Status;
            if (result->status == Status::Installed) {
                const Installation& installation = result->installation;
                if (result->snapshot)
                    save_snapshot(*result->snapshot,
                                  services_.paths.snapshot_file(installation.data_path, installation.manifest_sha256));
                activate(installation);
                return;
            }
            if (result->status == Status::Cancelled) {
                services_.window.show_welcome();
                return;
            }
            show_problem(services_.window.problem_for_install(*result, text_from_path(root)),
                         ui_text::choose_another, [this] { services_.window.show_welcome(); },
                         &ui_text::change_folder, [this] {
                             if (change_games_root()) services_.window.show_welcome();
                         });
        });
}

void InstallFlow::choose_folder() {
    if (services_.background.running()) return;
    const QString chosen = services_.dialogs.choose_game_folder();
    if (chosen.isEmpty()) return;
    verify_folder(path_from_text(chosen));
}

void InstallFlow::verify_folder(const fs::path& path) {
    const QString folder = text_from_path(path);
    services_.window.begin_progress(text(ui_text::checking_folder), folder);
    services_.window.show_progress();
    auto result = std::make_shared<FolderVerifier::Result>();
    const ReleaseCatalog& catalog = services_.window.catalog();
    services_.background.run(
        [result, path, &catalog](const Progress& progress) { *result = FolderVerifier(catalog).verify(path, progress); },
        [this, result, path, folder] {
            using Status = FolderVerifier::Result::Status;
            if (result->status == Status::Cancelled) {
                services_.window.show_welcome();
                return;
            }
            if (result->status != Status::Verified || result->release == nullptr) {
                choose_another_or_back(services_.window.problem_for_folder(*result, folder, false));
                return;
            }
            const ReleaseCatalog::Release& release = *result->release;
            if (release.runtime.empty()) {
                runtime_missing(release);
                return;
            }
            if (wrong_edition(release)) return;
            const FileManifest* manifest = manifest_for(release);
            if (manifest == nullptr) {
                manifest_missing(release);
                return;
            }
            Installation installation;
            installation.kind = Installation::Kind::External;
            installation.data_path = path;
            installation.release_id = release.id;
            installation.manifest_sha256 = manifest->aggregate_sha256();
            save_snapshot(result->snapshot, services_.paths.snapshot_file(path, installation.manifest_sha256));
            activate(installation);
        });
}

void InstallFlow::validate_installation(bool full_check) {
    LauncherSettings& settings = services_.window.settings();
    if (!settings.active_installation) return;
    const Installation installation = *settings.active_installation;
    const ReleaseCatalog::Release* release = services_.window.catalog().by_id(installation.release_id);
    const FileManifest* manifest = release != nullptr ? manifest_for(*release) : nullptr;
    const QString folder = text_from_path(installation.data_path);
    if (manifest == nullptr || manifest->aggregate_sha256() != installation.manifest_sha256) {
        show_problem(folder_changed(folder), ui_text::choose_another, [this] { services_.window.show_welcome(); },
                     nullptr, nullptr);
        return;
    }
    bool receipt = true;
    if (installation.kind == Installation::Kind::Managed) {
        std::error_code code;
        receipt = files_provider().exists(
            installation.data_path.parent_path() / std::string(DiscImporter::receipt_file), code);
    }
    const fs::path snapshot_file = services_.paths.snapshot_file(installation.data_path, installation.manifest_sha256);
    std::optional<FileSnapshot> trusted;
    if (!full_check) trusted = FileSnapshot::load(snapshot_file);

    services_.window.begin_progress(
        text(full_check ? ui_text::checking_folder : ui_text::checking_installed), folder);
    services_.window.show_progress();
    auto result = std::make_shared<FolderVerifier::Result>();
    services_.background.run(
        [result, installation, manifest = *manifest, trusted](const Progress& progress) {
            *result = FolderVerifier::check(installation.data_path, manifest, trusted ? &*trusted : nullptr, progress);
        },
        [this, result, receipt, snapshot_file, folder, full_check] {
            using Status = FolderVerifier::Result::Status;
            const auto retry = [this, full_check] { validate_installation(full_check); };
            const auto welcome = [this] { services_.window.show_welcome(); };
            if (result->status == Status::Verified && receipt) {
                save_snapshot(result->snapshot, snapshot_file);
                go_home();
            } else if (result->status == Status::Cancelled) {
                show_problem(folder_changed(folder), ui_text::retry, retry, &ui_text::choose_another, welcome);
            } else {
                show_problem(services_.window.problem_for_folder(*result, folder, true), ui_text::retry, retry,
                             &ui_text::choose_another, welcome);
            }
        });
}

void InstallFlow::save_snapshot(const FileSnapshot& snapshot, const fs::path& file) {
    std::string error;
    if (!snapshot.save(file, &error))
        services_.window.log_warning(QString("could not save the verification snapshot: %1").arg(QString::fromStdString(error)));
}

void InstallFlow::activate(const Installation& installation) {
    LauncherSettings& settings = services_.window.settings();
    const std::optional<Installation> previous_active = settings.active_installation;
    const std::map<std::string, Installation> previous_installations = settings.installations;
    settings.active_installation = installation;
    settings.installations[installation.release_id] = installation;
    expected_release_.clear();
    std::string error;
    if (services_.window.save_settings(&error)) {
        go_home();
        return;
    }
    settings.active_installation = previous_active;
    settings.installations = previous_installations;
    show_problem({text(ui_text::settings_save_failed), QString::fromStdString(error), QString()},
                 ui_text::retry, [this, installation] { activate(installation); }, &ui_text::back,
                 [this] { go_home(); });
}

bool InstallFlow::switch_version(const std::string& release_id) {
    LauncherSettings& settings = services_.window.settings();
    const auto it = settings.installations.find(release_id);
    if (it == settings.installations.end() || services_.window.game_running()) return false;
    const std::optional<Installation> previous = settings.active_installation;
    settings.active_installation = it->second;
    const bool saved = services_.window.save_settings_or_warn();
    if (!saved) settings.active_installation = previous;
    return saved;
}

void InstallFlow::set_up_edition(const std::string& release_id) {
    expected_release_ = release_id;
    services_.window.show_welcome();
}

bool InstallFlow::wrong_edition(const ReleaseCatalog::Release& release) {
    if (expected_release_.empty() || expected_release_ == release.id) return false;
    const ReleaseCatalog::Release* expected = services_.window.catalog().by_id(expected_release_);
    if (expected == nullptr) return false;
    const QString found = QString::fromStdString(release.display_name);
    const QString wanted = QString::fromStdString(expected->display_name);
    choose_another_or_back(
        {text(ui_text::wrong_edition_title), text(ui_text::wrong_edition_body).arg(found, wanted), QString()});
    return true;
}

bool InstallFlow::change_games_root() {
    const QString chosen = services_.dialogs.choose_games_root(text_from_path(games_root()));
    if (chosen.isEmpty()) return false;
    const fs::path folder = path_from_text(chosen);
    FilesProvider& files = files_provider();
    std::error_code code;
    files.create_directories(folder, code);
    bool writable = !code;
    if (writable) {
        const fs::path probe = folder / write_probe_name;
        {
            const auto stream = files.open_write(probe, std::ios::binary);
            writable = stream && stream->good();
        }
        if (writable) files.remove(probe, code);
    }
    if (!writable) {
        services_.window.set_banner(text(ui_text::destination_body).arg(chosen));
        return false;
    }
    LauncherSettings& settings = services_.window.settings();
    const fs::path previous = settings.games_root;
    settings.games_root = folder;
    if (!services_.window.save_settings_or_warn()) {
        settings.games_root = previous;
        return false;
    }
    services_.window.set_banner(QString());
    services_.window.set_destination(text_from_path(folder));
    return true;
}

fs::path InstallFlow::games_root() const {
    const fs::path& chosen = services_.window.settings().games_root;
    return chosen.empty() ? services_.paths.default_games_root() : chosen;
}

const ReleaseCatalog::Release* InstallFlow::active_release() const {
    const auto& active = services_.window.settings().active_installation;
    return active ? services_.window.catalog().by_id(active->release_id) : nullptr;
}

const FileManifest* InstallFlow::manifest_for(const ReleaseCatalog::Release& release) {
    if (const auto it = manifests_.find(release.id); it != manifests_.end()) return &it->second;
    if (release.manifest.empty()) return nullptr;
    FileManifest manifest;
    if (!manifest.load(release.manifest) || manifest.release_id != release.id ||
        manifest.parent_raw_sha1 != release.raw_sha1)
        return nullptr;
    return &manifests_.emplace(release.id, std::move(manifest)).first->second;
}

void InstallFlow::refresh_ready() {
    const ReleaseCatalog::Release* release = active_release();
    if (release == nullptr) return;
    services_.window.set_ready(QString::fromStdString(release->display_name),
                               text_from_path(services_.window.save_root()));
}

}  // namespace sov::launcher
