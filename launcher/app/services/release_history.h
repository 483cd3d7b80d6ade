#pragma once
// The releases of the what's-new panel, read from the feed's release list, newest first.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace sov::launcher {

class ReleaseHistory {
public:
    struct Release {
        QString version;  ///< normal form
        QString notes;
        QDate published;  ///< UTC date; invalid when the feed gives none
        QUrl page;        ///< https only, else empty
    };

    /// The stable published releases, newest first; nothing when the list is malformed.
    static std::optional<QList<Release>> interpret(const QByteArray& body, QString* error = nullptr);
    /// Version order of two texts; texts that are no version order below every version.
    static int compare(const QString& a, const QString& b);
    /// A version without a prerelease part or build suffix.
    static bool is_release(const QString& version);
};

}  // namespace sov::launcher
