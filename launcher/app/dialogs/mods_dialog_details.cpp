// What the mods dialog says about one mod. Every text from a mod is escaped: a manifest is
// written by anyone, and the label shows rich text.
#include <QStringList>

#include "dialogs/dialog_texts.h"
#include "dialogs/mods_dialog.h"

namespace sov::launcher {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QString joined(const std::vector<std::string>& list) {
    QStringList parts;
    for (const std::string& item : list) parts << utf8(item);
    return parts.join(QStringLiteral(", "));
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }
QString bold(const QString& text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>"); }

}  // namespace

QString mod_details_html(const ModEntry& entry) {
    QStringList lines;
    QString head = bold(escaped(utf8(entry.name)));
    if (!entry.version.empty()) head += QStringLiteral(" ") + escaped(utf8(entry.version));
    if (!entry.author.empty()) head += QStringLiteral(", ") + escaped(QString(dialog_text::mod_by).arg(utf8(entry.author)));
    lines << head;
    if (!entry.description.empty()) lines << escaped(utf8(entry.description));
    if (entry.bundled) lines << escaped(dialog_text::mod_example);
    if (!entry.refused.empty()) lines << escaped(QString(dialog_text::mod_refused).arg(utf8(entry.refused)));
    if (!entry.clashes.empty())
        lines << bold(escaped(QString(dialog_text::mod_clashes).arg(joined(entry.clashes))));
    if (!entry.unmet.empty()) lines << escaped(QString(dialog_text::mod_unmet).arg(utf8(entry.unmet)));
    for (const std::string& warning : entry.warnings)
        lines << escaped(QString(dialog_text::mod_warning).arg(utf8(warning)));
    if (entry.changes_gameplay) lines << escaped(dialog_text::mod_changes_gameplay);
    if (entry.manifest && entry.manifest->in_game_toggle) lines << escaped(dialog_text::mod_in_game_toggle);
    if (entry.off_in_game) lines << bold(escaped(dialog_text::mod_off_in_game));
    if (!entry.switches.empty()) lines << escaped(QString(dialog_text::mod_sets_switches).arg(joined(entry.switches)));
    if (!entry.overridden_switches.empty())
        lines << escaped(QString(dialog_text::mod_overridden).arg(joined(entry.overridden_switches)));
    if (!entry.overridden_by.empty())
        lines << escaped(QString(dialog_text::mod_overrides).arg(joined(entry.overridden_by)));
    return lines.join(QStringLiteral("<br>"));
}

}  // namespace sov::launcher
