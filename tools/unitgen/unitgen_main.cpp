// unitgen --out DIR --images FILE --types FILE [--types FILE...] [--index] MANIFEST...
// Writes DIR/<unit>_globals.cpp for every manifest and, with --index, DIR/units_index.cpp.
// Files are replaced only when their text changes, and always through a temporary and a rename.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "unitgen.h"

namespace {

// A file that can't be opened counts as missing and is written. Each stream has its own block so
// that it is closed before the rename, since some platforms refuse to replace or move an open
// file. If writing fails, the throw comes before the rename and the old file stays as it was.
void write_if_changed(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::ostringstream have;
            have << old.rdbuf();
            if (have.str() == text) return;
        }
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error(temporary.string() + ": can't write");
    }
    std::filesystem::rename(temporary, path);
}

// Status 2 marks a wrong command line; main returns 1 when reading, checking or writing fails.
int usage() {
    std::cerr << "usage: unitgen --out DIR --images FILE --types FILE [--types FILE...] [--index] MANIFEST...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out_dir;
    std::string images_file;
    std::vector<std::string> type_files, manifest_files;
    bool index = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails the i + 1 test, falls through to the
        // '-' test and ends in usage().
        if (a == "--out" && i + 1 < argc) out_dir = argv[++i];
        else if (a == "--types" && i + 1 < argc) type_files.push_back(argv[++i]);
        else if (a == "--images" && i + 1 < argc) images_file = argv[++i];
        else if (a == "--index") index = true;
        else if (!a.empty() && a[0] == '-') return usage();
        else manifest_files.push_back(a);
    }
    if (out_dir.empty() || type_files.empty() || images_file.empty()) return usage();
    try {
        unitgen::Images images;
        unitgen::parse_images(images_file, images);
        unitgen::Types types;
        // The files fill one set, and a record has to be known when a member names it, so a file
        // can use records from the files before it.
        for (const std::string& f : type_files) unitgen::parse_types(f, types);
        std::vector<unitgen::Manifest> manifests;
        for (const std::string& f : manifest_files) {
            manifests.push_back(unitgen::parse_manifest(f, types, &images));
            const unitgen::Manifest& m = manifests.back();
            unitgen::check_manifest(m, images);
            if (std::filesystem::path(f).stem() != m.unit)
                throw std::runtime_error(f + ": the file is named after its unit \"" + m.unit + "\"");
            // Output names are built from the unit, so two manifests of one unit would write the
            // same file.
            for (std::size_t j = 0; j + 1 < manifests.size(); ++j)
                if (manifests[j].unit == m.unit) throw std::runtime_error(f + ": unit " + m.unit + " listed twice");
        }
        unitgen::check_totals(manifests, images);
        // Parsing and checks are done by now, so a bad manifest stops the run before any output is
        // touched.
        std::filesystem::create_directories(out_dir);
        // Names that several images carry (the card kit, frame counters) are separate storage per image.
        std::set<std::string> seen, shared;
        // The set has to be complete before the first emit_unit call, as a later manifest can make
        // an earlier one's name shared.
        for (const unitgen::Manifest& m : manifests)
            for (const unitgen::Global& g : m.globals)
                if (!seen.insert(g.name).second) shared.insert(g.name);
        for (const unitgen::Manifest& m : manifests)
            write_if_changed(out_dir / (m.unit + "_globals.cpp"), unitgen::emit_unit(m, types, shared));
        if (index) write_if_changed(out_dir / "units_index.cpp", unitgen::emit_index(manifests));
    } catch (const std::exception& e) {
        std::cerr << "unitgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
