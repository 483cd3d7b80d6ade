#pragma once
// The words of the Problem page for a failed identification, installation or folder check: a
// translated title and body for players, and English details (paths, measured facts, the core's
// own reason) for passing on when asking for help. Wording only; it never looks at the disk.
#include <QString>
#include <cstddef>

#include "common/release_catalog.h"
#include "disc/disc_importer.h"
#include "disc/folder_verifier.h"

namespace sov::launcher {

class ProblemText {
public:
    struct Message {
        QString title;
        QString body;
        QString details;  ///< empty: the page offers no details
    };

    /// At most this many paths of one list go into the details.
    static constexpr std::size_t max_listed_paths = 40;

    ProblemText() = delete;

    /// An image that is not a supported edition; the catalogue's raw images are listed.
    static Message for_image(const DiscImporter::Identification& identification, const ReleaseCatalog& catalog);
    /// An installation that did not complete; `games_root` as display text.
    static Message for_install(const DiscImporter::InstallResult& result, const QString& games_root);
    /// A folder that did not verify; `previously_verified` for the active installation.
    static Message for_folder(const FolderVerifier::Result& result, const QString& folder, bool previously_verified);
};

}  // namespace sov::launcher
