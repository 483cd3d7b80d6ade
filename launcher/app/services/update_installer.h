#pragma once
// The self-update installer: replaces the running launcher with a newer release.
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace sov::launcher {

class DownloadProvider;
class ToolsProvider;

class UpdateInstaller : public QObject {
    Q_OBJECT

public:
    /// Where and how this copy of the launcher is installed.
    struct Target {
        std::filesystem::path path;
        std::filesystem::path staging;
        std::filesystem::path tools;
        QString program;
        QStringList arguments;
    };

    /// The running copy's installation, when it can update itself.
    static std::optional<Target> detect();
    UpdateInstaller(std::optional<Target> target, DownloadProvider& downloads, ToolsProvider& tools,
                    QObject* parent = nullptr);

    const std::optional<Target>& target() const { return target_; }

private:
    std::optional<Target> target_;
    DownloadProvider& downloads_;
    ToolsProvider& tools_;
};

}  // namespace sov::launcher
