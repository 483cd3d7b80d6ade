// libFuzzer target: any bytes through the JSON reader, and whatever reads through the writer, the
// catalogue and the manifest validation. Crashes, leaks and undefined behaviour are the findings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/file_manifest.h"
#include "common/json.h"
#include "common/release_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sov::launcher::Json;
    std::string error;
    const auto value = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!value) {
        return 0;
    }
    const auto again = Json::parse(value->dump(true));
    if (!again) {
        std::abort();
    }
    sov::launcher::ReleaseCatalog catalog;
    catalog.from_json(*value, "/base", &error);
    sov::launcher::FileManifest manifest;
    if (manifest.from_json(*value, &error)) {
        manifest.find("SYSTEM.CNF");
        manifest.to_json().dump();
    }
    return 0;
}
