// The swap journal: JSON written through AtomicFile, so a crash leaves either no journal or a
// whole one, never a torn plan.
#include "common/update_journal.h"

#include "common/atomic_file.h"
#include "common/files_provider.h"
#include "common/json.h"

namespace sov::launcher::update_journal {
namespace fs = std::filesystem;
namespace {

bool path_exists(const fs::path& path) {
    std::error_code code;
    return files_provider().exists(path, code);
}

fs::path aside(const fs::path& path) {
    fs::path old = path;
    old += std::string(UpdatePackage::leftover_suffix);
    return old;
}

}  // namespace

bool write(const fs::path& journal, const std::vector<UpdatePackage::Placed>& plan, std::string* error) {
    Json document;
    document["schema"] = Json(1);
    Json::Array entries;
    for (const UpdatePackage::Placed& step : plan) {
        Json entry;
        entry["source"] = Json(path_to_utf8(step.source));
        entry["destination"] = Json(path_to_utf8(step.destination));
        entry["kept_old"] = Json(step.kept_old);
        entries.push_back(std::move(entry));
    }
    document["swap"] = Json(std::move(entries));
    std::string reason;
    if (AtomicFile::write(journal, document.dump(), &reason)) {
        return true;
    }
    if (error) {
        *error = "couldn't make " + path_to_utf8(journal) + ": " + reason;
    }
    return false;
}

bool read(const fs::path& journal, std::vector<UpdatePackage::Placed>& plan) {
    plan.clear();
    const std::optional<std::string> text = AtomicFile::read(journal);
    if (!text) {
        return false;
    }
    const std::optional<Json> document = Json::parse(*text);
    const Json* swap = document ? document->find("swap") : nullptr;
    if (!swap || swap->type() != Json::Type::Array) {
        return false;
    }
    for (const Json& entry : swap->as_array()) {
        const Json* source = entry.find("source");
        const Json* destination = entry.find("destination");
        const Json* kept_old = entry.find("kept_old");
        if (!source || !destination || source->as_string().empty() || destination->as_string().empty()) {
            plan.clear();
            return false;
        }
        plan.push_back({path_from_utf8(source->as_string()), path_from_utf8(destination->as_string()),
                        kept_old && kept_old->as_bool()});
    }
    return true;
}

void roll_back(const std::vector<UpdatePackage::Placed>& plan) {
    // Each step of the plan is "move the old destination aside, then move the source in". A source
    // that is gone while its destination exists was put in place; a destination that is gone while
    // its aside copy exists was moved aside. Undo both, newest step first.
    FilesProvider& files = files_provider();
    for (auto step = plan.rbegin(); step != plan.rend(); ++step) {
        std::error_code ignored;
        if (!path_exists(step->source) && path_exists(step->destination)) {
            files.rename(step->destination, step->source, ignored);
        }
        if (step->kept_old && !path_exists(step->destination) && path_exists(aside(step->destination))) {
            files.rename(aside(step->destination), step->destination, ignored);
        }
    }
}

void close(const fs::path& journal) {
    std::error_code ignored;
    files_provider().remove(journal, ignored);
}

}  // namespace sov::launcher::update_journal
