// doc/WINDOWS.md against the program: the windows the registry knows, their form codes, the
// folder of each class, its caption in the folder's sources and the controller its windows
// include. A window added, renamed or moved fails here, by name, until the list says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/form.h"
#include "services/form_codes.h"
#include "shell/forms/window_catalogue.h"

namespace window_list_test {

namespace fs = std::filesystem;

// Two parent steps lead from the test data folder to the root: "/p/tests/data" gives "/p". A
// trailing slash in the macro would use up one of the steps.
const fs::path kRoot = fs::path(VORTELA_TEST_DATA).parent_path().parent_path();

// A file that can't be opened reads as empty text, so a later search in it finds nothing and no
// exception is raised.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Strips spaces only; tabs and carriage returns stay. A cell of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

struct Row {
  std::string name, codes, caption, folder, controller;
};

// The table's rows in their order; its header and rule are left out.
std::vector<Row> listedWindows() {
  std::vector<Row> rows;
  std::istringstream doc(fileText(kRoot / "doc/WINDOWS.md"));
  std::string line;
  while (std::getline(doc, line)) {
    // The rule is skipped only while no space follows its first bar, as in "|---|"; written "| ---
    // |" it would be taken for a row.
    if (line.rfind("| ", 0) != 0 || line.rfind("| window |", 0) == 0) continue;
    std::vector<std::string> cells;
    std::size_t from = 1;
    // A cell ends at a space followed by a bar, and the next starts just after that bar. "| A | 12
    // |" is cut at positions 3 and 8 into "A" and "12"; text after the last bar is ignored.
    for (std::size_t bar; (bar = line.find(" |", from)) != std::string::npos; from = bar + 2)
      cells.push_back(trimmed(line.substr(from, bar - from)));
    // A row with another number of cells fails the test but is left out, so the callers can rely
    // on five fields and the other rows are still read.
    if (cells.size() == 5) rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
    else ADD_FAILURE() << "doc/WINDOWS.md: a row of " << cells.size() << " cells: " << line;
  }
  return rows;
}

// Every .h and .cpp below a folder of the sources.
std::vector<fs::path> sourcesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  // The directory iterator would throw on a missing folder; an empty list lets the caller's own
  // expectation report it.
  if (!fs::is_directory(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
  }
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end());
  return files;
}

// An empty text is found in any file, so a caller has to rule it out first.
bool anyContains(const std::vector<fs::path>& files, const std::string& text) {
  return std::any_of(files.begin(), files.end(),
                     [&](const fs::path& f) { return fileText(f).find(text) != std::string::npos; });
}

// The form codes that open a window, as the table writes them ("12, 30", or "—").
std::string codesOf(const std::string& name) {
  std::string codes;
  // Codes are tried upwards from 1 to 999, so a table cell must give them in ascending order,
  // joined by a comma and a space.
  for (int code = 1; code < 1000; ++code) {
    const auto opened = services::formNameForCode(code);
    if (opened && *opened == name) codes += (codes.empty() ? "" : ", ") + std::to_string(code);
  }
  return codes.empty() ? "—" : codes;
}

// The text between the first pair of backquotes, or nothing.
std::string quoted(const std::string& cell) {
  const auto open = cell.find('`');
  // A missing opening quote is carried over as npos, so a cell with no backquote or just one gives
  // an empty string.
  const auto close = open == std::string::npos ? open : cell.find('`', open + 1);
  return close == std::string::npos ? std::string() : cell.substr(open + 1, close - open - 1);
}

TEST(WindowList, ListsEveryRegisteredWindowInTheRegistrysOrder) {
  model::Session s{model::Paths("/nonexistent-root")};
  platform::WindowRegistry& windows = platform::windowsOf(s);
  shell::registerWindows(windows);
  const std::vector<std::string> registered = windows.registeredNames();
  std::vector<std::string> listed;
  for (const Row& r : listedWindows()) listed.push_back(r.name);

  // The sets compare membership by name; the vectors keep the order and the repeats for the two
  // checks at the end.
  const std::set<std::string> inRegistry(registered.begin(), registered.end());
  const std::set<std::string> inList(listed.begin(), listed.end());
  for (const std::string& name : registered)
    EXPECT_TRUE(inList.count(name)) << name << " is registered but missing from doc/WINDOWS.md";
  for (const std::string& name : listed)
    EXPECT_TRUE(inRegistry.count(name)) << name << " is in doc/WINDOWS.md but no window is registered by that name";
  EXPECT_EQ(listed.size(), inList.size()) << "doc/WINDOWS.md lists a window twice";
  // Order is compared only once both sides hold the same names, since a missing name would shift
  // the rest and fail a second time.
  if (inList == inRegistry) { EXPECT_EQ(listed, registered) << "doc/WINDOWS.md lists the windows in another order"; }
}

TEST(WindowList, EachRowsCodesFolderCaptionAndControllerAreTheSources) {
  const std::vector<Row> rows = listedWindows();
  // With no rows the loop would check nothing and the test would pass.
  ASSERT_FALSE(rows.empty());
  std::map<std::string, std::vector<fs::path>> folders;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.codes, codesOf(r.name)) << r.name << ": the form codes";

    const fs::path folder = kRoot / "src" / r.folder;
    // Rows that share a folder reuse one scan of it.
    auto& sources = folders[r.folder];
    if (sources.empty()) sources = sourcesBelow(folder);
    std::vector<fs::path> windowFiles = sourcesBelow(folder / "forms");
    // The closing quote belongs to the searched text, so "Info" isn't satisfied by a header that
    // declares "Info2".
    const bool declared = std::any_of(windowFiles.begin(), windowFiles.end(), [&](const fs::path& f) {
      return f.extension() == ".h" && fileText(f).find("ClassName = \"" + r.name + "\"") != std::string::npos;
    });
    EXPECT_TRUE(declared) << r.name << " is not a window class of src/" << r.folder << "/forms";

    // A caption cell without backquotes is not checked against the sources.
    const std::string caption = quoted(r.caption);
    if (!caption.empty()) {
      EXPECT_TRUE(anyContains(sources, caption))
          << r.name << ": the caption \"" << caption << "\" is nowhere in src/" << r.folder;
    }

    // The dash ends the row's checks, so a check meant for every window must stand above this
    // line.
    if (r.controller == "—") continue;
    // The cell is either a bare header path or a class followed by its path in parentheses:
    // "`a::B` (x/b.h)" gives "x/b.h".
    const auto open = r.controller.find('(');
    const std::string header =
        open == std::string::npos ? r.controller : r.controller.substr(open + 1, r.controller.find(')') - open - 1);
    // A missing header ends the whole test here, and the rows after it are not checked.
    ASSERT_TRUE(fs::is_regular_file(kRoot / "src" / header)) << r.name << ": no file src/" << header;
    EXPECT_TRUE(anyContains(windowFiles, "#include \"" + header + "\""))
        << r.name << ": no window of src/" << r.folder << "/forms includes " << header;
    const std::string cls = quoted(r.controller);
    if (!cls.empty()) {
      // Cuts the qualification after the last colon, "a::B" to "B", because a declaration inside
      // its namespace carries the bare name.
      const std::string bare = cls.substr(cls.rfind(':') == std::string::npos ? 0 : cls.rfind(':') + 1);
      const std::string text = fileText(kRoot / "src" / header);
      EXPECT_TRUE(text.find("class " + bare) != std::string::npos || text.find("struct " + bare) != std::string::npos)
          << r.name << ": " << header << " declares no " << cls;
    }
  }
}

}  // namespace window_list_test
