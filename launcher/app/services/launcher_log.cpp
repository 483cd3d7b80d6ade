// The launcher's own log file.
#include "services/launcher_log.h"

#include <QDateTime>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>

#include "common/files_provider.h"

namespace sov::launcher::launcher_log {
namespace fs = std::filesystem;

namespace {

// Indexed by Qt's message type numbers 0 to 4.
constexpr const char* levels[] = {"debug", "warning", "critical", "fatal", "info"};

std::mutex log_mutex;
std::unique_ptr<std::ostream> log_file;
fs::path log_path;
std::uint64_t log_bytes = 0;

// Called with log_mutex held once a line took the log past the cap: the full log becomes
// launcher.log.1 and a fresh one starts, so a long session never fills the disk.
void rotate() {
    FilesProvider& files = files_provider();
    log_file.reset();
    fs::path rotated = log_path;
    rotated += rotated_suffix;
    std::error_code code;
    files.rename(log_path, rotated, code);
    log_file = files.open_write(log_path, code ? std::ios::trunc : std::ios::app);
    log_bytes = 0;
}

}  // namespace

bool open(const fs::path& logs_directory, const fs::path& file) {
    FilesProvider& files = files_provider();
    std::error_code code;
    files.create_directories(logs_directory, code);
    code.clear();
    const std::uint64_t size = files.file_size(file, code);
    const bool truncate = !code && size > max_log_bytes;
    std::unique_ptr<std::ostream> stream = files.open_write(file, truncate ? std::ios::trunc : std::ios::app);
    const std::lock_guard<std::mutex> lock(log_mutex);
    log_file = std::move(stream);
    log_path = file;
    log_bytes = truncate || code ? 0 : size;
    return log_file && log_file->good();
}

void close() {
    const std::lock_guard<std::mutex> lock(log_mutex);
    log_file.reset();
}

void write_log(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const int index = static_cast<int>(type);
    std::string line = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    line += ' ';
    line += index >= 0 && index < 5 ? levels[index] : "info";
    line += ' ';
    line += message.toStdString();
    // One message never takes more than the whole log.
    if (line.size() >= max_log_bytes) {
        line.resize(max_log_bytes - 1);
    }
    line += '\n';
    const std::lock_guard<std::mutex> lock(log_mutex);
    if (!log_file || !log_file->good()) {
        return;
    }
    log_file->write(line.data(), static_cast<std::streamsize>(line.size()));
    log_file->flush();
    log_bytes += line.size();
    if (log_bytes > max_log_bytes) {
        rotate();
    }
}

}  // namespace sov::launcher::launcher_log
