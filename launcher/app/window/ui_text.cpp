// Language choice and the loading of translations from the resource bundle.
#include "window/ui_text.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <mutex>


#include "common/json.h"

// Resource initialisers live in the global namespace. The library is static, so the bundle is
// registered by reference here rather than left to a constructor the linker could drop.
static void register_translations() {
    // Each translation read passes through here; the once flag keeps repeated and concurrent calls
    // down to a single registration.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(launcher_translations); });
}

namespace sov::launcher::ui_text {

namespace {

// Function-local, so the vector is built when the first Text registers, whichever file's static
// objects are initialised first. It holds bare pointers, so a registered Text must outlive any use
// of all().
std::vector<const Text*>& registry() {
    static std::vector<const Text*> texts;
    return texts;
}

QString& current_language() {
    static QString code = QStringLiteral("en");
    return code;
}

// Holds the non-empty strings of the current translation; an empty table means English. It has no
// lock, so set_language must not run while another thread converts a Text.
QHash<QByteArray, QString>& current_texts() {
    static QHash<QByteArray, QString> texts;
    return texts;
}

QString& translation_folder() {
    static QString folder = QStringLiteral(":/launcher/translations");
    return folder;
}

// The match is exact and case-sensitive: "zh_CN" passes, "zh" and "zh_cn" do not.
bool is_language_code(const QString& code) {
    for (const Language& language : languages()) {
        if (code == QLatin1String(language.code)) {
            return true;
        }
    }
    return false;
}

// The top-level object of one translation resource; an empty object when it can't be used.
Json::Object read_translation(const QString& code) {
    register_translations();
    // The two-argument arg() fills both markers in one pass, so a "%1" inside the folder name is
    // not replaced. With the default folder, "de" gives ":/launcher/translations/de.json".
    QFile file(QStringLiteral("%1/%2.json").arg(translation_folder(), code));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const std::optional<Json> document = Json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!document) {
        return {};
    }
    // Returned by value, because the parsed document ends with this call.
    return document->as_object();
}

}  // namespace

Text::Text(const char* key, const char* english) : key_(key), english_(english) {
    registry().push_back(this);
}

Text::operator QString() const {
    const QHash<QByteArray, QString>& texts = current_texts();
    if (!texts.isEmpty()) {
        // fromRawData wraps key_ without copying it, which is enough for a lookup that is over
        // before this function returns.
        const auto found = texts.constFind(QByteArray::fromRawData(key_, static_cast<qsizetype>(qstrlen(key_))));
        if (found != texts.constEnd()) {
            return *found;
        }
    }
    // english_ is also null when a Text is read during static initialisation before its own
    // constructor has run; the result is then an empty string.
    return english_ == nullptr ? QString() : QString::fromUtf8(english_);
}

const std::vector<const Text*>& all() {
    return registry();
}

const std::vector<Language>& languages() {
    // Apart from "en", a code doubles as the stem of a JSON file name, so a new row needs a
    // matching resource.
    static const std::vector<Language> list = {
        {"en", "English"},           {"de", "Deutsch"},          {"fr", "Fran\u00e7ais"},
        {"es", "Espa\u00f1ol"},      {"ja", "\u65e5\u672c\u8a9e"}, {"ko", "\ud55c\uad6d\uc5b4"},
        {"zh_CN", "\u7b80\u4f53\u4e2d\u6587"}, {"zh_TW", "\u7e41\u9ad4\u4e2d\u6587"},
    };
    return list;
}

// The first usable entry wins: {"pt-BR", "de-AT"} gives "de", as "pt" is not offered, and
// {"zh-Hant-HK"} gives "zh_TW".
QString language_for(const QStringList& preferred) {
    for (QString entry : preferred) {
        entry.replace(QLatin1Char('_'), QLatin1Char('-'));
        const QStringList parts = entry.split(QLatin1Char('-'), Qt::KeepEmptyParts);
        const QString base = parts.isEmpty() ? QString() : parts.first().toLower();
        if (base == QLatin1String("zh")) {
            // Traditional characters are written in Taiwan, Hong Kong and Macau; every other
            // Chinese locale gets the simplified texts.
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const QString part = parts[i].toLower();
                if (part == QLatin1String("hant") || part == QLatin1String("tw") || part == QLatin1String("hk") ||
                    part == QLatin1String("mo")) {
                    return QStringLiteral("zh_TW");
                }
            }
            return QStringLiteral("zh_CN");
        }
        if (is_language_code(base)) {
            return base;
        }
    }
    return QStringLiteral("en");
}

QString system_language() {
    return language_for(QLocale().uiLanguages());
}

void set_language(const QString& code) {
    const QString wanted = code.isEmpty() ? system_language() : code;
    current_language() = is_language_code(wanted) ? wanted : QStringLiteral("en");
    QHash<QByteArray, QString>& texts = current_texts();
    // Cleared before the early return below, so that a switch to English drops the previous
    // translation.
    texts.clear();
    if (current_language() == QLatin1String("en")) {
        return;
    }
    for (const auto& [key, value] : read_translation(current_language())) {
        // Empty strings and values of other types are left out, so their keys fall back to
        // English.
        if (value.type() == Json::Type::String && !value.as_string().empty()) {
            texts.insert(QByteArray::fromStdString(key), QString::fromStdString(value.as_string()));
        }
    }
}

void detail::set_translation_folder(const QString& folder) {
    translation_folder() = folder;
}

QString language() {
    return current_language();
}

// Reads the resource afresh and leaves the current language alone; unlike set_language, it keeps
// empty texts.
QList<QPair<QString, QString>> translation(const QString& code) {
    QList<QPair<QString, QString>> pairs;
    for (const auto& [key, value] : read_translation(code)) {
        pairs.append({QString::fromStdString(key), QString::fromStdString(value.as_string())});
    }
    return pairs;
}

}  // namespace sov::launcher::ui_text
