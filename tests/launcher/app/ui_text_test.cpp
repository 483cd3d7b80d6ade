// The UI text catalogue: registry, language choice, loading and fallback, and the shipped
// translation files checked against the catalogue.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <fstream>

#include "launcher/common/temp_folder.h"
#include "window/ui_text.h"

namespace ui_text = sov::launcher::ui_text;

namespace {

// Checks how a catalogue Text turns into a string for the chosen language. set_language picks the
// language and loads its JSON file from the translation folder, and a text without a usable
// translation falls back to english(). Language, folder and default locale are shared by the whole
// process, so the fixture puts them back after each test. Later tests compare the shipped files
// with the catalogue. The codes listed here are those with a shipped file; English is absent
// because its texts are the catalogue itself.
const QStringList translated_codes = {"de", "es", "fr", "ja", "ko", "zh_CN", "zh_TW"};

// Reads the catalogue's own text, whatever language is set, which makes it the reference for
// fallback checks.
QString english(const ui_text::Text& text) {
    return QString::fromUtf8(text.english());
}

// Restores English and the system locale after a test.
class UiText : public testing::Test {
protected:
    // The folder is restored before the language is set, so nothing from a test's temporary folder
    // remains in use.
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        ui_text::detail::set_translation_folder(QStringLiteral(":/launcher/translations"));
        ui_text::set_language(QStringLiteral("en"));
    }
};

}  // namespace

// Runs first in this program: nothing has chosen a language yet.
TEST_F(UiText, EnglishBeforeAnyLanguageIsSet) {
    EXPECT_EQ(ui_text::language(), "en");
    for (const ui_text::Text* text : ui_text::all()) {
        EXPECT_EQ(QString(*text), english(*text)) << text->key();
    }
}

TEST_F(UiText, RegistryHoldsEveryKeyOnceInCatalogueOrder) {
    const auto& all = ui_text::all();
    // A new text changes this count and also the 255 expected of each shipped file, which is this
    // number less the untranslated window title.
    ASSERT_EQ(all.size(), 256u);
    // Compares addresses: the registry points at the very objects the rest of the code uses.
    EXPECT_EQ(all.front(), &ui_text::window_title);
    EXPECT_EQ(all[1], &ui_text::notice_title);
    EXPECT_EQ(all.back(), &ui_text::whats_new_all_releases);
    QSet<QString> keys;
    // Lower-case letters and underscores only; a key with a digit or a hyphen fails.
    const QRegularExpression key_form(QStringLiteral("^[a-z_]+$"));
    for (const ui_text::Text* text : all) {
        const QString key = QString::fromUtf8(text->key());
        EXPECT_TRUE(key_form.match(key).hasMatch()) << text->key();
        EXPECT_FALSE(keys.contains(key)) << text->key();
        keys.insert(key);
    }
    // Keys must be unique, but texts need not be: these are two entries with the same wording.
    EXPECT_EQ(QString(ui_text::theme_system), QString(ui_text::language_system));
    EXPECT_EQ(QString(ui_text::progress_bytes).arg("1 MB", "2 MB"), "1 MB of 2 MB");
}

TEST_F(UiText, LanguageList) {
    const auto& languages = ui_text::languages();
    // Must stop the test on a mismatch, since the loop below indexes this list by the expected
    // entries.
    ASSERT_EQ(languages.size(), 8u);
    const std::vector<std::pair<QString, QString>> expected = {
        {"en", "English"}, {"de", "Deutsch"}, {"fr", QString::fromUtf8("Fran\u00e7ais")},
        {"es", QString::fromUtf8("Espa\u00f1ol")}, {"ja", QString::fromUtf8("\u65e5\u672c\u8a9e")},
        {"ko", QString::fromUtf8("\ud55c\uad6d\uc5b4")}, {"zh_CN", QString::fromUtf8("\u7b80\u4f53\u4e2d\u6587")},
        {"zh_TW", QString::fromUtf8("\u7e41\u9ad4\u4e2d\u6587")},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(QString::fromLatin1(languages[i].code), expected[i].first);
        EXPECT_EQ(QString::fromUtf8(languages[i].name), expected[i].second);
    }
}

TEST_F(UiText, LanguageForLocaleNames) {
    // The first preferred name with a supported language wins: pt-BR, fr-CA gives fr, while en-GB,
    // de stops at en. Case is ignored, and both hyphen and underscore separate the parts. For
    // Chinese, Hant or the regions TW, HK and MO give zh_TW; plain zh, Hans and SG give zh_CN. An
    // empty name is passed over, and with no match the answer is en.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"en-US"}, "en"},
        {{"de_DE"}, "de"},
        {{"zh-Hant-HK"}, "zh_TW"},
        {{"zh_TW"}, "zh_TW"},
        {{"zh-MO"}, "zh_TW"},
        {{"ZH-hant"}, "zh_TW"},
        {{"zh"}, "zh_CN"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh-SG"}, "zh_CN"},
        {{"pt-BR", "fr-CA"}, "fr"},
        {{"pt-BR"}, "en"},
        {{"en-GB", "de"}, "en"},
        {{"DE-de"}, "de"},
        {{"", "ko-KR"}, "ko"},
        {{"-ja"}, "en"},
        {{}, "en"},
        {{"zh_CN"}, "zh_CN"},
    };
    for (const auto& [preferred, expected] : cases) {
        EXPECT_EQ(ui_text::language_for(preferred), expected) << preferred.join(",").toStdString();
    }
}

TEST_F(UiText, EmptyCodeFollowsTheSystemLanguages) {
    const std::vector<std::pair<QLocale, QString>> cases = {
        {QLocale(QStringLiteral("fr_CH")), "fr"},
        {QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan), "zh_TW"},
        {QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China), "zh_CN"},
        {QLocale(QStringLiteral("pt_PT")), "en"},
    };
    for (const auto& [locale, expected] : cases) {
        // Replaces the default locale, from which system_language() takes its answer, so the
        // result does not depend on the machine running the test.
        QLocale::setDefault(locale);
        EXPECT_EQ(ui_text::system_language(), expected) << locale.name().toStdString();
        // An empty code means "follow the system". language() then returns the resolved code, not
        // the empty one.
        ui_text::set_language(QString());
        EXPECT_EQ(ui_text::language(), expected) << locale.name().toStdString();
    }
}

TEST_F(UiText, CodesAreExactAndSwitchingBackLeavesNothingBehind) {
    ui_text::set_language(QStringLiteral("zh_CN"));
    EXPECT_EQ(ui_text::language(), "zh_CN");
    // Checks only that the text differs from English, so rewording a translation does not break
    // the test.
    EXPECT_NE(QString(ui_text::play), "Play");
    // Unlike language_for(), set_language() does no matching: zh-CN with a hyphen or DE in
    // capitals counts as unknown and gives English. The first round also shows that the Chinese
    // texts are dropped.
    for (const char* code : {"zh-CN", "EN", "DE", "pt", "xx"}) {
        ui_text::set_language(QString::fromLatin1(code));
        EXPECT_EQ(ui_text::language(), "en") << code;
        EXPECT_EQ(QString(ui_text::play), "Play") << code;
    }
    ui_text::set_language(QStringLiteral("de"));
    EXPECT_NE(QString(ui_text::cancel), "Cancel");
    ui_text::set_language(QStringLiteral("en"));
    // Goes through the whole catalogue, as a single German text left behind would be easy to miss.
    for (const ui_text::Text* text : ui_text::all()) {
        EXPECT_EQ(QString(*text), english(*text)) << text->key();
    }
}

TEST_F(UiText, ProductNameIsNeverTranslated) {
    // The shipped files leave the title out, so it comes from the English fallback in each
    // language.
    for (const ui_text::Language& language : ui_text::languages()) {
        ui_text::set_language(QString::fromLatin1(language.code));
        EXPECT_EQ(ui_text::language(), QString::fromLatin1(language.code));
        EXPECT_EQ(QString(ui_text::window_title), "Song of Veyl Native") << language.code;
    }
}

TEST_F(UiText, EmptyOrNonStringMembersFallBackOneByOne) {
    TempFolder folder;
    // One good string among an empty one, a number, a null, an object and a key the catalogue does
    // not have.
    std::ofstream(folder / "fr.json") << R"({"play": "Jouer", "cancel": "", "back": 3, "close": null,
        "details": {"x": "y"}, "not_a_key": "ignored"})";
    std::ofstream(folder / "de.json") << R"(["not", "an", "object"])";
    // The closing brace is left out on purpose, so parsing fails although the one member is fine.
    std::ofstream(folder / "es.json") << R"({"play": "Jugar")";
    // Has to come before set_language(), which loads from the folder set at that time.
    ui_text::detail::set_translation_folder(QString::fromStdString(folder.path().string()));

    ui_text::set_language(QStringLiteral("fr"));
    EXPECT_EQ(QString(ui_text::play), "Jouer");
    // Each unusable member falls back by itself; the good translation of "play" above stays in
    // use.
    EXPECT_EQ(QString(ui_text::cancel), "Cancel");
    EXPECT_EQ(QString(ui_text::back), "Back");
    EXPECT_EQ(QString(ui_text::close), "Close");
    EXPECT_EQ(QString(ui_text::details), "Details");

    const auto pairs = ui_text::translation(QStringLiteral("fr"));
    // All six members are returned, even the unknown key: translation() gives what the file holds,
    // without checking it against the catalogue.
    ASSERT_EQ(pairs.size(), 6);
    // Pairs come sorted by key, not in file order: "back" is first and "play" last, though the
    // file starts with "play". The number 3 reads as an empty string.
    EXPECT_EQ(pairs[0], qMakePair(QStringLiteral("back"), QString()));
    EXPECT_EQ(pairs[5], qMakePair(QStringLiteral("play"), QStringLiteral("Jouer")));

    // A file that is no object, doesn't parse or is missing: the language stays, in English.
    for (const char* code : {"de", "es", "ko"}) {
        // The folder has no ko.json, which covers the missing file.
        ui_text::set_language(QString::fromLatin1(code));
        EXPECT_EQ(ui_text::language(), QString::fromLatin1(code));
        EXPECT_EQ(QString(ui_text::play), "Play") << code;
        EXPECT_TRUE(ui_text::translation(QString::fromLatin1(code)).isEmpty()) << code;
    }
}

TEST_F(UiText, ShippedTranslationsFollowTheCatalogue) {
    const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const auto sorted_matches = [](const QRegularExpression& pattern, const QString& text) {
        QStringList found;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            found << it.next().captured();
        }
        // Sorting lets a translation reorder its placeholders: "%2 ... %1" matches "%1 ... %2",
        // while a lost or doubled one does not.
        found.sort();
        return found;
    };
    for (const QString& code : translated_codes) {
        const QString path = QStringLiteral(":/launcher/translations/%1.json").arg(code);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << code.toStdString();
        // The raw bytes are kept for the order check below, since the parsed pairs no longer show
        // the order in the file.
        const QByteArray raw = file.readAll();
        const auto pairs = ui_text::translation(code);
        ASSERT_EQ(pairs.size(), 255) << code.toStdString();
        QHash<QString, QString> texts;
        for (const auto& [key, text] : pairs) {
            texts.insert(key, text);
        }
        // Starts at -1, so a first member at any position passes, while a failed search, which
        // also gives -1, does not.
        qsizetype last_position = -1;
        int translated = 0;
        for (const ui_text::Text* text : ui_text::all()) {
            const QString key = QString::fromUtf8(text->key());
            if (text == &ui_text::window_title) {
                // A translated title would take the place of the product name, so the key must be
                // missing altogether.
                EXPECT_FALSE(texts.contains(key)) << code.toStdString();
                continue;
            }
            // Together with the count of 255, finding each catalogue key leaves no room for an
            // unknown one in the file.
            ASSERT_TRUE(texts.contains(key)) << code.toStdString() << " " << text->key();
            const QString value = texts.value(key);
            const QString source = english(*text);
            EXPECT_FALSE(value.isEmpty()) << code.toStdString() << " " << text->key();
            EXPECT_EQ(sorted_matches(placeholder, value), sorted_matches(placeholder, source))
                << code.toStdString() << " " << text->key();
            EXPECT_EQ(sorted_matches(tag, value), sorted_matches(tag, source)) << code.toStdString() << " " << text->key();
            // Fails in both directions: a translation may neither lose the leading blank line nor
            // gain one.
            EXPECT_EQ(value.startsWith("\n\n"), source.startsWith("\n\n")) << code.toStdString() << " " << text->key();
            // Members are listed in catalogue order.
            const qsizetype position = raw.indexOf("\"" + QByteArray(text->key()) + "\":");
            // The search text includes the quotes and the colon, so a key does not match inside a
            // longer one. A space before the colon would make the search fail.
            EXPECT_GT(position, last_position) << code.toStdString() << " " << text->key();
            last_position = position;
            translated += value != source ? 1 : 0;
        }
        // A few texts (file-dialog patterns, "%1 of %2" in some languages) may stay the same.
        EXPECT_GT(translated, 230) << code.toStdString();
    }
}

TEST_F(UiText, JapaneseAndKoreanAreStoredCompressed) {
    for (const QString& code : translated_codes) {
        const QResource resource(QStringLiteral(":/launcher/translations/%1.json").arg(code));
        ASSERT_TRUE(resource.isValid()) << code.toStdString();
        // Checked both ways: the other five files must be stored uncompressed.
        const bool compressed = code == "ja" || code == "ko";
        EXPECT_EQ(resource.compressionAlgorithm(),
                  compressed ? QResource::ZstdCompression : QResource::NoCompression)
            << code.toStdString();
    }
}
