#pragma once
// A files provider that refuses to open files for writing, as a read-only medium would (tests may
// run with rights that ignore permission bits): everywhere, or only directly inside one folder.
#include <filesystem>
#include <fstream>
#include <memory>

#include "forwarding_files_provider.h"

class ReadOnlyFiles : public ForwardingFilesProvider {
public:
    explicit ReadOnlyFiles(sov::launcher::FilesProvider& base, std::filesystem::path folder = {})
        : ForwardingFilesProvider(base), folder_(std::move(folder)) {}
    std::unique_ptr<std::ostream> open_write(const std::filesystem::path& p, std::ios::openmode m) override {
        if (!folder_.empty() && p.parent_path() != folder_) return ForwardingFilesProvider::open_write(p, m);
        auto stream = std::make_unique<std::ofstream>();
        stream->setstate(std::ios::failbit);
        return stream;
    }

private:
    std::filesystem::path folder_;
};
