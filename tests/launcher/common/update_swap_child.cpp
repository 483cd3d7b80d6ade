// Swaps a new program folder or bundle in with a journal and dies by SIGKILL right after the Nth
// rename, standing in for a launcher that crashes or loses power in the middle of an update.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "common/files_provider.h"
#include "common/update_package.h"
#include "forwarding_files_provider.h"

namespace {

class DyingFilesProvider final : public ForwardingFilesProvider {
public:
    DyingFilesProvider(sov::launcher::FilesProvider& base, std::filesystem::path journal, int renames_left)
        : ForwardingFilesProvider(base), journal_(std::move(journal)), renames_left_(renames_left) {}

    void rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& code) override {
        ForwardingFilesProvider::rename(from, to, code);
        // Journal writes rename their temporary file too; only the swap's own renames count.
        if (to != journal_ && !code && --renames_left_ == 0) {
            std::raise(SIGKILL);
        }
    }

private:
    std::filesystem::path journal_;
    int renames_left_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: update_swap_child folder|bundle TARGET REPLACEMENT JOURNAL RENAMES\n";
        return 2;
    }
    const std::string mode = argv[1];
    DyingFilesProvider files(sov::launcher::files_provider(), argv[4], std::atoi(argv[5]));
    sov::launcher::use_files_provider(&files);
    std::string error;
    const bool ok = mode == "bundle"
                        ? sov::launcher::UpdatePackage::replace_bundle(argv[2], argv[3], &error, argv[4])
                        : sov::launcher::UpdatePackage::replace_folder(argv[2], argv[3], &error, argv[4]);
    sov::launcher::use_files_provider(nullptr);
    if (!ok) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}
