/*
 * Turns the status of a failed image identification, installation or folder check into the texts
 * of the problem page. Each entry point works in two steps: a switch picks the translated title
 * and body, then the English details are built up line by line from the measured fields of the
 * result. That order matters, because the switch assigns a whole new Message with empty details
 * and would wipe anything written earlier. Statuses without a case of their own fall to a default
 * wording. Nothing is kept between calls.
 */
#include "pages/problem_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pages/data_size_text.h"
#include "services/path_text.h"
#include "window/ui_text.h"

namespace sov::launcher {

namespace {

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// An empty list adds nothing, not even its heading. The heading gives the full count even when the
// list is cut: 45 paths give a heading with 45, then 40 lines and a closing "...", while exactly
// 40 paths are listed without the dots.
void append_list(QString& out, const char* title, const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    out += QStringLiteral("%1 (%2):\n").arg(QLatin1String(title)).arg(paths.size());
    const std::size_t shown = std::min(paths.size(), ProblemText::max_listed_paths);
    for (std::size_t i = 0; i < shown; ++i) out += QStringLiteral("  ") + utf8(paths[i]) + QLatin1Char('\n');
    if (paths.size() > ProblemText::max_listed_paths) out += QStringLiteral("  ...\n");
}

// The layout names are compared exactly, so a new layout reads "unknown" here until it gets its
// own line. The caller leaves the whole line out when the layout is empty.
QString detected_form(const std::string& layout) {
    if (layout == "cooked-2048") return QStringLiteral("2048-byte sectors (ISO)");
    if (layout == "single-track-raw-2352") return QStringLiteral("raw 2352-byte sectors (BIN)");
    return QStringLiteral("unknown");
}

ProblemText::Message words(const ui_text::Text& title, const ui_text::Text& body) {
    return {title, body, {}};
}

// For bodies with one place marker. An empty fill still removes the marker, so the player does not
// see a bare "%1".
ProblemText::Message words(const ui_text::Text& title, const ui_text::Text& body, const QString& fill) {
    return {title, QString(body).arg(fill), {}};
}

}  // namespace

ProblemText::Message ProblemText::for_image(const DiscImporter::Identification& identification,
                                            const ReleaseCatalog& catalog) {
    using Status = DiscImporter::Identification::Status;
    Message message;
    switch (identification.status) {
    // The edition may not have been recognized, so its presence is tested before its name is read;
    // without it the marker is filled with nothing.
    case Status::NoTrustedFileList:
        message = words(ui_text::region_title, ui_text::region_body,
                        identification.recognized ? utf8(identification.recognized->display_name) : QString());
        break;
    case Status::Malformed:
    case Status::UnsupportedFormat:
        message = words(ui_text::malformed_title, ui_text::malformed_body);
        break;
    case Status::MissingTrackFile:
        message = words(ui_text::missing_track_title, ui_text::missing_track_body);
        break;
    case Status::UnsupportedLayout:
        message = words(ui_text::layout_title, ui_text::layout_body);
        break;
    case Status::NotFound:
    case Status::Unreadable:
        message = words(ui_text::unreadable_title, ui_text::unreadable_body);
        break;
    // Also catches any status added later, which then reads as an unsupported image until it gets
    // a case here.
    default:
        message = words(ui_text::unsupported_title, ui_text::unsupported_body);
        break;
    }

    // A reference into the message that is returned, so every line added below lands there
    // directly.
    QString& details = message.details;
    details = QStringLiteral("File: %1\n").arg(text_from_path(identification.selected));
    if (!identification.layout.empty()) {
        details += QStringLiteral("Detected form: %1\n").arg(detected_form(identification.layout));
    }
    // Size and hash appear together or not at all: without a computed hash the byte count is left
    // out too. Both markers are filled in one pass.
    if (!identification.sha1.empty()) {
        details += QStringLiteral("Size: %1 bytes\nComputed SHA-1: %2\n")
                       .arg(QString::number(identification.bytes), utf8(identification.sha1));
    }
    // A copy that stopped early (an interrupted rip) holds fewer sectors than its volume says it has.
    if (identification.volume_sectors != 0 && identification.sectors < identification.volume_sectors) {
        // Reached with, for example, 300000 sectors where the volume states 350000. A stated size
        // of 0 leaves nothing to compare with, and an image holding more sectors than stated gets
        // no remark.
        details += QStringLiteral("The image looks incomplete (%1 of %2 sectors); make it again from the disc.\n")
                       .arg(QString::number(identification.sectors), QString::number(identification.volume_sectors));
    }
    if (identification.recognized) {
        details += QStringLiteral("Disc serial seen: %1 (diagnostic only; it does not change the result)\n")
                       .arg(utf8(identification.recognized->serial));
    }
    // Only the ISO form is judged file by file, so only it lists differing files. Every other
    // form, an unknown or empty one included, gets the catalogue's raw images with their SHA-1,
    // which can be held against the computed one above.
    if (identification.layout == "cooked-2048") {
        details += QStringLiteral(
            "\nISO images are accepted when every file matches the trusted file list of a supported edition.\n");
        append_list(details, "Files that differ from the supported edition", identification.problems);
    } else {
        details += QStringLiteral("\nAccepted raw images:\n");
        for (const ReleaseCatalog::Release& release : catalog.releases()) {
            details += QStringLiteral("  %1 (%2): %3\n")
                           .arg(utf8(release.region), utf8(release.serial), utf8(release.raw_sha1));
        }
    }
    if (!identification.error.empty()) details += QStringLiteral("\n%1\n").arg(utf8(identification.error));
    return message;
}

// The status decides only the title and body; the reason and the list of files are added for every
// status, as far as the result holds them.
ProblemText::Message ProblemText::for_install(const DiscImporter::InstallResult& result, const QString& games_root) {
    using Status = DiscImporter::InstallResult::Status;
    Message message;
    switch (result.status) {
    case Status::NoManifest:
        message = words(ui_text::region_title, ui_text::region_body, QStringLiteral("This edition"));
        break;
    case Status::DestinationUnavailable:
        message = words(ui_text::destination_title, ui_text::destination_body, games_root);
        break;
    // This body has two markers, so it is filled here and not through words(). Filling both in one
    // call keeps a "%1" or "%2" inside the folder's name from being taken for a marker.
    case Status::InsufficientSpace:
        message = {ui_text::space_title,
                   QString(ui_text::space_body).arg(data_size_text(result.required_bytes), games_root), {}};
        break;
    case Status::SourceChanged:
        message = words(ui_text::source_changed_title, ui_text::source_changed_body);
        break;
    default:
        message = words(ui_text::extraction_title, ui_text::extraction_body);
        break;
    }
    // Always at least a line break, so the page offers the details even without a reason.
    message.details = utf8(result.error) + QLatin1Char('\n');
    append_list(message.details, "Files that did not match", result.problems);
    return message;
}

// The details open with the folder line whatever the status, so they are never empty, and the page
// can offer them even when the check gave no reason and no lists.
ProblemText::Message ProblemText::for_folder(const FolderVerifier::Result& result, const QString& folder,
                                             bool previously_verified) {
    using Status = FolderVerifier::Result::Status;
    Message message;
    switch (result.status) {
    case Status::NotFound:
        message = words(ui_text::folder_missing_title, ui_text::folder_missing_body, folder);
        break;
    case Status::NotAGameFolder:
        message = words(ui_text::not_game_folder_title, ui_text::not_game_folder_body);
        break;
    // When the release is not known, the folder's path stands in for the edition's name, so the
    // sentence still has a subject.
    case Status::RegionUnavailable:
        message = words(ui_text::region_title, ui_text::region_body,
                        result.release ? utf8(result.release->display_name) : folder);
        break;
    case Status::LayoutUnsupported:
        message = words(ui_text::layout_names_title, ui_text::layout_names_body);
        break;
    case Status::UnsafeLink:
        message = words(ui_text::unsafe_title, ui_text::unsafe_body);
        break;
    case Status::Unreadable:
        message = words(ui_text::unreadable_title, ui_text::unreadable_body);
        break;
    case Status::ChangedDuringCheck:
        message = words(ui_text::changed_during_title, ui_text::changed_during_body);
        break;
    // The same failed check reads differently by history: a folder that verified before is said to
    // have changed, while one being chosen for the first time is called unsupported.
    default:
        message = previously_verified ? words(ui_text::folder_changed_title, ui_text::folder_changed_body, folder)
                                      : words(ui_text::unsupported_title, ui_text::unsupported_body);
        break;
    }

    QString& details = message.details;
    details = QStringLiteral("Folder: %1\n").arg(folder);
    if (!result.error.empty()) details += utf8(result.error) + QLatin1Char('\n');
    // The lists do not depend on the status: whichever the check filled are shown, in this order.
    // The limit of 40 holds for each list separately, so up to 200 paths can appear.
    append_list(details, "Missing", result.missing);
    append_list(details, "Not part of the game", result.unexpected);
    append_list(details, "Different contents or size", result.mismatched);
    append_list(details, "Unreadable", result.unreadable);
    append_list(details, "Different names", result.renamed);
    return message;
}

}  // namespace sov::launcher
