// Builds the disc layer's resource table from its data file: cd_table_gen OUT.cpp TABLE.tsv
// [OVERRIDES.tsv]. Rows are "number<TAB>path<TAB>size[<TAB>note]"; '#' starts a comment line.
// Override rows replace the rows with the same number. The table must be strictly ascending and
// every path a plain relative path, so the program can trust it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Row {
    std::string path;
    long long size;
};

bool valid_path(const std::string& p) {
    if (p.empty() || p.size() > 255 || p.front() == '/' || p.back() == '/') return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-')) return false;
        start = end + 1;
    }
    return true;
}

bool read_rows(const char* file, std::map<long long, Row>& rows, bool overrides) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot open\n";
        return false;
    }
    std::string line;
    long long previous = -1;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string index_text, path, size_text;
        if (!std::getline(fields, index_text, '\t') || !std::getline(fields, path, '\t') ||
            !std::getline(fields, size_text, '\t')) {
            std::cerr << file << ":" << number << ": expected number, path and size\n";
            return false;
        }
        long long index = -1, size = -1;
        try {
            std::size_t used = 0;
            index = std::stoll(index_text, &used);
            if (used != index_text.size()) index = -1;
            size = std::stoll(size_text, &used);
            if (used != size_text.size()) size = -1;
        } catch (...) {
        }
        if (index < 0 || index > 0xFFFE || size < 0 || size > 0x7FFFFFFF || !valid_path(path)) {
            std::cerr << file << ":" << number << ": bad row\n";
            return false;
        }
        if (index <= previous) {
            std::cerr << file << ":" << number << ": rows must be strictly ascending\n";
            return false;
        }
        previous = index;
        if (overrides && !rows.count(index)) {
            std::cerr << file << ":" << number << ": overrides a row that does not exist\n";
            return false;
        }
        rows[index] = {path, size};
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: cd_table_gen OUT.cpp TABLE.tsv [OVERRIDES.tsv]\n";
        return 2;
    }
    std::map<long long, Row> rows;
    if (!read_rows(argv[2], rows, false)) return 1;
    if (argc == 4 && !read_rows(argv[3], rows, true)) return 1;

    std::ostringstream out;
    out << "// Generated from " << argv[2] << " by cd_table_gen; do not edit.\n"
        << "#include \"cd/cd_disc.h\"\n\n"
        << "const SovNativeCdResourcePath g_resource_paths[] = {\n";
    for (const auto& [index, row] : rows) out << "    {" << index << ", \"" << row.path << "\", " << row.size << "},\n";
    out << "};\nconst std::size_t g_resource_path_count = " << rows.size() << ";\n";

    const std::string text = out.str();
    std::ifstream existing(argv[1], std::ios::binary);
    std::stringstream old;
    old << existing.rdbuf();
    if (existing && old.str() == text) return 0;
    const std::string temp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << temp << ": cannot write\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[1]) != 0) {
        std::cerr << argv[1] << ": cannot replace\n";
        return 1;
    }
    return 0;
}
