#pragma once
// Handing folders and web addresses to the desktop's file manager and browser.
#include <QString>
#include <QUrl>

namespace sov::launcher {

class DesktopProvider {
public:
    virtual ~DesktopProvider() = default;
    virtual void open_folder(const QString& folder_text) = 0;
    virtual void open_url(const QUrl& url) = 0;
};

/// QDesktopServices; failures are not reported.
class SystemDesktopProvider final : public DesktopProvider {
public:
    void open_folder(const QString& folder_text) override;
    void open_url(const QUrl& url) override;
};

}  // namespace sov::launcher
