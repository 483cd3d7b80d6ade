// launcher.log: the size rule at start, the line format, and the cap kept during a run.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/common/temp_folder.h"
#include "launcher/text_file.h"
#include "services/launcher_log.h"

namespace fs = std::filesystem;
namespace log_ = sov::launcher::launcher_log;

namespace {

void write(QtMsgType type, const QString& text) {
    log_::write_log(type, QMessageLogContext(), text);
}

class LauncherLog : public testing::Test {
protected:
    void TearDown() override { log_::close(); }
    TempFolder folder_;
    fs::path logs_ = folder_ / "data" / "logs";
    fs::path file_ = logs_ / "launcher.log";
};

}  // namespace

TEST_F(LauncherLog, SizeAtStartDecidesBetweenAppendAndTruncate) {
    struct Case {
        std::uint64_t size;
        bool kept;
    };
    for (const Case c : {Case{log_::max_log_bytes, true}, Case{log_::max_log_bytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        fs::create_directories(logs_);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(c.size - 1, 'x') << '\n';
        std::error_code code;
        fs::remove(logs_ / "launcher.log.1", code);
        ASSERT_TRUE(log_::open(logs_, file_));
        write(QtInfoMsg, "after start");
        log_::close();
        // Kept: the line went after the old text, which then moved aside as the log was full.
        const std::string text = read_text(c.kept ? logs_ / "launcher.log.1" : file_);
        EXPECT_EQ(text.size() > log_::max_log_bytes, c.kept);
        const std::string last = " info after start\n";
        ASSERT_GE(text.size(), last.size());
        EXPECT_EQ(text.substr(text.size() - last.size()), last);
        EXPECT_EQ(text.front(), c.kept ? 'x' : '2');
    }
}

TEST_F(LauncherLog, MissingFileAndFolderAreCreated) {
    ASSERT_TRUE(log_::open(logs_, file_));
    EXPECT_TRUE(fs::is_regular_file(file_));
}

TEST_F(LauncherLog, OneLinePerMessageWithTimeAndLevel) {
    ASSERT_TRUE(log_::open(logs_, file_));
    write(QtDebugMsg, "one");
    write(QtWarningMsg, "two");
    write(QtCriticalMsg, "three");
    write(QtInfoMsg, QString::fromUtf8("vier \xc3\xbc"));
    const QString text = QString::fromStdString(read_text(file_));
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].isEmpty());
    const QString time = QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(Z|[+-]\\d\\d:\\d\\d)? ");
    const char* expected[] = {"debug one", "warning two", "critical three", "info vier \xc3\xbc"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(QRegularExpression("^" + time + QRegularExpression::escape(QString::fromUtf8(expected[i])) + "$")
                        .match(lines[i])
                        .hasMatch())
            << lines[i].toStdString();
    }
}

TEST_F(LauncherLog, StaysUnderTheCapDuringARun) {
    ASSERT_TRUE(log_::open(logs_, file_));
    const QString line(1000, QLatin1Char('y'));
    std::uint64_t largest = 0;
    for (int i = 0; i < 1200; ++i) {
        write(QtInfoMsg, QStringLiteral("%1 %2").arg(i).arg(line));
        largest = std::max<std::uint64_t>(largest, fs::file_size(file_));
    }
    write(QtInfoMsg, "last");
    EXPECT_LE(largest, log_::max_log_bytes);
    // The older lines moved aside once; the newest are in launcher.log.
    const fs::path rotated = logs_ / "launcher.log.1";
    ASSERT_TRUE(fs::exists(rotated));
    // It moved aside with the line that took it past the cap.
    EXPECT_GT(fs::file_size(rotated), log_::max_log_bytes);
    EXPECT_LE(fs::file_size(rotated), log_::max_log_bytes + 1100);
    const std::string current = read_text(file_);
    EXPECT_NE(current.find(" info 1199 "), std::string::npos);
    EXPECT_NE(current.find(" info last\n"), std::string::npos);
    EXPECT_EQ(current.rfind(" info 0 ", 0), std::string::npos);
    EXPECT_EQ(read_text(rotated).find(" info 1199 "), std::string::npos);

    // One message bigger than the cap is cut rather than growing the file past it.
    write(QtWarningMsg, QString(2'000'000, QLatin1Char('z')));
    EXPECT_LE(fs::file_size(file_), log_::max_log_bytes);
}

TEST_F(LauncherLog, NothingIsWrittenWithoutAnOpenLog) {
    write(QtInfoMsg, "dropped");
    EXPECT_FALSE(fs::exists(file_));
    // A logs "folder" that is a file: the log can't be opened and start-up goes on.
    fs::create_directories(folder_.path());
    std::ofstream(folder_ / "blocked") << "file";
    EXPECT_FALSE(log_::open(folder_ / "blocked", folder_ / "blocked" / "launcher.log"));
    write(QtInfoMsg, "dropped too");
}
