// Whole JSON files through AtomicFile.
#include "common/json_file.h"

#include "common/atomic_file.h"
#include "common/files_provider.h"

namespace sov::launcher {

std::optional<Json> read_json_file(const std::filesystem::path& path, std::string* error) {
    const std::optional<std::string> text = AtomicFile::read(path, error);
    if (!text) {
        return std::nullopt;
    }
    std::string parse_error;
    // The parser's message goes to a local text first, because it needs the file name in front and
    // `error` may be null. A failed read returned earlier with its own message.
    std::optional<Json> document = Json::parse(*text, &parse_error);
    if (!document && error != nullptr) {
        *error = path_to_utf8(path.filename()) + ": " + parse_error;
    }
    return document;
}

}  // namespace sov::launcher
