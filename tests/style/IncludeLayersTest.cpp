// The folders of src/ stand on floors written in README's table of layers: a folder includes its
// own files and the folders its row names, each of which stands on a lower floor. This test reads
// that table and every #include "..." of src/, and fails on an include the table does not allow, on
// a row that names a folder on its own floor or above, and on a cycle between folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = DRAUGHTS_SOURCE_DIR;

struct Floor {
    int level = 0;
    std::set<std::string> mayInclude;
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        std::string clean;
        for (char c : word) {
            if (c != '`' && c != ',') {
                clean += c;
            }
        }
        if (!clean.empty() && clean != "-" && clean != "—") {
            words.push_back(clean);
        }
    }
    return words;
}

// The rows of README's table between the two layer markers: | floor | folder | may include |.
std::map<std::string, Floor> ReadFloors() {
    std::ifstream readme(kRoot / "README.md");
    std::map<std::string, Floor> floors;
    bool inside = false;
    const std::regex row(R"(^\|\s*([0-9]+)\s*\|([^|]*)\|([^|]*)\|\s*$)");
    for (std::string line; std::getline(readme, line);) {
        if (line.find("<!-- layers -->") != std::string::npos) {
            inside = true;
        } else if (line.find("<!-- /layers -->") != std::string::npos) {
            break;
        } else if (std::smatch m; inside && std::regex_match(line, m, row)) {
            const int level = std::stoi(m[1].str());
            const std::vector<std::string> allowed = Words(m[3].str());
            for (const std::string& folder : Words(m[2].str())) {
                floors[folder] = Floor{level, {allowed.begin(), allowed.end()}};
            }
        }
    }
    return floors;
}

struct Include {
    std::string file;    // relative to src/
    std::string target;  // the included file's top folder
    std::string header;
};

// Every quoted include of src/ whose first path part is a folder of src/, keyed by the including
// file's top folder.
std::map<std::string, std::vector<Include>> ReadIncludes() {
    std::set<std::string> topFolders;
    for (const auto& entry : fs::directory_iterator(kRoot / "src")) {
        if (entry.is_directory()) {
            topFolders.insert(entry.path().filename().string());
        }
    }
    std::map<std::string, std::vector<Include>> includes;
    const std::regex quoted(R"re(^\s*#\s*include\s*"(([A-Za-z0-9_]+)/[^"]*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), kRoot / "src");
        const std::string folder = relative.begin()->string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (std::smatch m; std::regex_search(line, m, quoted) && topFolders.count(m[2].str())) {
                includes[folder].push_back({relative.generic_string(), m[2].str(), m[1].str()});
            }
        }
        includes.try_emplace(folder);
    }
    return includes;
}

TEST(IncludeLayers, EveryFolderHasAFloorAndNamesOnlyLowerFloors) {
    const auto floors = ReadFloors();
    ASSERT_FALSE(floors.empty())
        << "README.md has no table between <!-- layers --> and <!-- /layers -->";
    for (const auto& [folder, includes] : ReadIncludes()) {
        EXPECT_TRUE(floors.count(folder))
            << "src/" << folder << " has no row in README's table of layers";
    }
    for (const auto& [folder, floor] : floors) {
        EXPECT_TRUE(fs::is_directory(kRoot / "src" / folder))
            << "README names src/" << folder << ", which is not there";
        for (const std::string& below : floor.mayInclude) {
            const auto it = floors.find(below);
            ASSERT_NE(it, floors.end())
                << folder << " may include " << below << ", which has no row";
            EXPECT_LT(it->second.level, floor.level)
                << folder << " (floor " << floor.level << ") may include " << below << " (floor "
                << it->second.level << "): a row names only lower floors";
        }
    }
}

TEST(IncludeLayers, EveryIncludeKeepsToTheFloors) {
    const auto floors = ReadFloors();
    for (const auto& [folder, includes] : ReadIncludes()) {
        const auto floor = floors.find(folder);
        if (floor == floors.end()) {
            continue;  // reported by the test above
        }
        for (const Include& include : includes) {
            if (include.target != folder) {
                EXPECT_TRUE(floor->second.mayInclude.count(include.target))
                    << "src/" << include.file << " includes " << include.header
                    << ": README's row for " << folder << " does not name " << include.target;
            }
        }
    }
}

TEST(IncludeLayers, FoldersIncludeEachOtherWithoutACycle) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [folder, includes] : ReadIncludes()) {
        for (const Include& include : includes) {
            if (include.target != folder) {
                edges[folder].insert(include.target);
            }
        }
    }
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) {
                    cycle += *it + " -> ";
                }
                ADD_FAILURE() << "folders include each other in a cycle: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges) {
        if (state[folder] == 0) {
            visit(folder);
        }
    }
}

}  // namespace
