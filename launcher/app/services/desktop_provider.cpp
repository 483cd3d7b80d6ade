// The desktop's default handlers.
#include "services/desktop_provider.h"

#include <QDesktopServices>

namespace sov::launcher {

void SystemDesktopProvider::open_folder(const QString& folder_text) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder_text));
}

void SystemDesktopProvider::open_url(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

}  // namespace sov::launcher
