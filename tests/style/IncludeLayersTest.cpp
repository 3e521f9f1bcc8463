// The folders of src/ stand on floors written in the table of layers in docs/ARCHITECTURE.md: a
// folder includes its own files and the folders its row names, each of which stands on a lower
// floor. A row may name a part of a folder ("engine/base"), and then allows that part only. This
// test reads that table and every #include "..." of src/, and fails on an include the table does
// not allow, on a row that names a folder on its own floor or above, and on a cycle between
// folders.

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

// The rows of a table of docs/ARCHITECTURE.md between two markers: | floor | folder | may include
// |. The folders' table by default; the platform layer's parts have a table of their own.
std::map<std::string, Floor> ReadFloors(const std::string& marker = "layers") {
    std::ifstream table(kRoot / "docs" / "ARCHITECTURE.md");
    std::map<std::string, Floor> floors;
    bool inside = false;
    const std::regex row(R"(^\|\s*([0-9]+)\s*\|([^|]*)\|([^|]*)\|\s*$)");
    for (std::string line; std::getline(table, line);) {
        if (line.find("<!-- " + marker + " -->") != std::string::npos) {
            inside = true;
        } else if (line.find("<!-- /" + marker + " -->") != std::string::npos) {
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

// The folder a row names: "engine" for "engine/base".
std::string TopFolder(const std::string& named) {
    return named.substr(0, named.find('/'));
}

// Whether a row allows an include: it names the included file's top folder, or the part of it
// that holds the file ("engine/base" for "engine/base/Files.h").
bool Allows(const Floor& floor, const Include& include) {
    if (floor.mayInclude.count(include.target)) {
        return true;
    }
    const std::size_t slash = include.header.find('/', include.target.size() + 1);
    return slash != std::string::npos && floor.mayInclude.count(include.header.substr(0, slash));
}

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
        << "docs/ARCHITECTURE.md has no table between <!-- layers --> and <!-- /layers -->";
    for (const auto& [folder, includes] : ReadIncludes()) {
        EXPECT_TRUE(floors.count(folder))
            << "src/" << folder << " has no row in the table of layers in docs/ARCHITECTURE.md";
    }
    for (const auto& [folder, floor] : floors) {
        EXPECT_TRUE(fs::is_directory(kRoot / "src" / folder))
            << "docs/ARCHITECTURE.md names src/" << folder << ", which is not there";
        for (const std::string& below : floor.mayInclude) {
            EXPECT_TRUE(fs::is_directory(kRoot / "src" / below))
                << folder << " may include src/" << below << ", which is not there";
            const auto it = floors.find(TopFolder(below));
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
                EXPECT_TRUE(Allows(floor->second, include))
                    << "src/" << include.file << " includes " << include.header
                    << ": the table's row for " << folder << " does not name " << include.target
                    << " or the part of it that holds the file";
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

TEST(IncludeLayers, ARowThatNamesAPartOfAFolderAllowsThatPartOnly) {
    const Floor wholeEngine{1, {"engine"}};
    const Floor engineBase{1, {"engine/base", "rules"}};
    const struct {
        const Floor& floor;
        std::string target;
        std::string header;
        bool allowed;
    } cases[] = {
        {wholeEngine, "engine", "engine/sdl/SdlPlatform.h", true},
        {engineBase, "engine", "engine/base/Files.h", true},
        {engineBase, "engine", "engine/sdl/SdlPlatform.h", false},
        {engineBase, "engine", "engine/baseline/Files.h", false},
        {engineBase, "engine", "engine/Files.h", false},
        {engineBase, "rules", "rules/CheckersLogic.h", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Allows(c.floor, {"cli/X.cpp", c.target, c.header}), c.allowed) << c.header;
    }
}

// The companion runs where there is no display: through every row it may reach, it reaches no
// screen floor and no part of the platform that draws, plays sound or includes SDL.
TEST(IncludeLayers, TheCompanionReachesNoScreenAndNoSdl) {
    const auto floors = ReadFloors();
    ASSERT_TRUE(floors.count("cli"));
    std::set<std::string> reached;
    std::vector<std::string> open{"cli"};
    while (!open.empty()) {
        const auto row = floors.find(open.back());
        open.pop_back();
        if (row == floors.end()) {
            continue;
        }
        for (const std::string& below : row->second.mayInclude) {
            if (reached.insert(below).second) {
                open.push_back(below);
            }
        }
    }
    for (const char* forbidden :
         {"engine", "engine/sdl", "engine/world", "engine/ui", "engine/audio", "engine/input",
          "shell", "settings", "screens", "match", "game", "menu", "scenes", "app"}) {
        EXPECT_FALSE(reached.count(forbidden)) << "the companion may reach " << forbidden;
    }
}

// "engine/core" for "engine/core/Tween.h" or "engine/core/Tween.cpp".
std::string PartOf(const std::string& path) {
    const std::size_t first = path.find('/');
    return path.substr(0, path.find('/', first + 1));
}

// The platform layer's parts stand on floors of their own: each part includes only the parts its
// row names, all on lower floors.
TEST(IncludeLayers, EveryPartOfThePlatformKeepsToItsFloors) {
    const auto parts = ReadFloors("engine layers");
    ASSERT_FALSE(parts.empty()) << "docs/ARCHITECTURE.md has no table between <!-- engine layers "
                                   "--> and <!-- /engine layers -->";
    for (const auto& entry : fs::directory_iterator(kRoot / "src" / "engine")) {
        if (entry.is_directory()) {
            const std::string part = "engine/" + entry.path().filename().string();
            EXPECT_TRUE(parts.count(part)) << "src/" << part << " has no row in the parts' table";
        }
    }
    for (const auto& [part, floor] : parts) {
        for (const std::string& below : floor.mayInclude) {
            const auto it = parts.find(below);
            ASSERT_NE(it, parts.end()) << part << " may include " << below << ", which has no row";
            EXPECT_LT(it->second.level, floor.level)
                << part << " (floor " << floor.level << ") may include " << below << " (floor "
                << it->second.level << "): a row names only lower floors";
        }
    }
    const auto includes = ReadIncludes();
    const auto engine = includes.find("engine");
    ASSERT_NE(engine, includes.end());
    for (const Include& include : engine->second) {
        const std::string from = PartOf(include.file);
        const std::string to = PartOf(include.header);
        const auto row = parts.find(from);
        if (to == from || row == parts.end()) {
            continue;  // a part's own files; a part with no row is reported above
        }
        EXPECT_TRUE(row->second.mayInclude.count(to))
            << "src/" << include.file << " includes " << include.header << ": the row of " << from
            << " does not name " << to;
    }
}

}  // namespace
