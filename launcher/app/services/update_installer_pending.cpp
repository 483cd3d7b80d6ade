// Placeholder until the self-update installer is built: no copy can update itself yet.
#include <QDebug>
#include <utility>

#include "services/update_installer.h"

namespace sov::launcher {

std::optional<UpdateInstaller::Target> UpdateInstaller::detect() {
    static bool reported = false;
    if (!reported) {
        reported = true;
        qWarning("[sov-launcher] self-update installer: not built yet");
    }
    return std::nullopt;
}

UpdateInstaller::UpdateInstaller(std::optional<Target> target, DownloadProvider& downloads, ToolsProvider& tools,
                                 QObject* parent)
    : QObject(parent), target_(std::move(target)), downloads_(downloads), tools_(tools) {}

}  // namespace sov::launcher
