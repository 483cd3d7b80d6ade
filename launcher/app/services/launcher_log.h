#pragma once
// launcher.log: one line per diagnostic message of the launcher ("<local ISO time> <level>
// <text>"), written from any thread. The file is emptied at start when it has grown past 1 MiB,
// and during a run it is moved aside to "launcher.log.1" as soon as a line takes it past 1 MiB.
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <filesystem>

namespace sov::launcher::launcher_log {

inline constexpr std::uint64_t max_log_bytes = 1'048'576;
inline constexpr const char* rotated_suffix = ".1";

/// Creates the logs folder and opens the log (appending, or truncated when past the cap); true
/// when it is open and good. Replaces a log opened before.
bool open(const std::filesystem::path& logs_directory, const std::filesystem::path& log_file);
/// Closes the log; later messages are dropped.
void close();
/// The Qt message handler: one line per message, the stream flushed after each.
void write_log(QtMsgType type, const QMessageLogContext& context, const QString& message);

}  // namespace sov::launcher::launcher_log
