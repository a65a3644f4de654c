#include "model/form_settings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "model/item_text.h"
#include "model/number_text.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "model/settings_sections.h"

namespace model {
namespace {

// A twips value as a 16-bit item: to the nearest whole number (halves to even), clamped
// into the range rather than failing the save.
std::int16_t toTwips16(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

const LayoutItem* findItem(const FormSettingsLayout& l, int line, int item) {
  const LayoutItem* found = nullptr;
  for (const LayoutItem& it : l.items)
    if (it.line == line && it.item == item) found = &it;
  return found;
}

// The items of each line of a settings file, as they stand (a text with its quotes), the
// geometry line first.
using FileItems = std::vector<std::vector<std::string>>;

FileItems itemsOfFile(std::string_view bytes) {
  FileItems lines(1);
  bool quoted = false;
  std::string item;
  bool haveItem = false;
  const auto endItem = [&] {
    lines.back().push_back(std::move(item));
    item.clear();
    haveItem = false;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\r' || c == '\n')) {
      if (haveItem || !lines.back().empty()) endItem();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    if (!quoted && c == ',') {
      endItem();
      continue;
    }
    item.push_back(c);
    haveItem = true;
  }
  if (haveItem || !lines.back().empty()) endItem();
  return lines;
}

// An item the window does not write keeps what its file holds, whatever wrote it there
// (another layout of the same key, a later version): nothing a window does not know is lost.
void keepItem(ItemWriter& w, const FileItems& old, int line, int item) {
  const auto l = static_cast<std::size_t>(line - 1);
  const auto i = static_cast<std::size_t>(item - 1);
  if (l < old.size() && i < old[l].size()) w.verbatim(old[l][i]);
  else w.empty();
}

void writeItem(Session& s, ItemWriter& w, const LayoutItem* it) {
  if (!it || it->kind == ItemKind::Spare) {
    w.empty();
    return;
  }
  if (it->kind == ItemKind::SpareZero) {
    w.integer(0);
    return;
  }
  WindowOptions& o = s.windowOptions;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::monostate>) {
          w.empty();
        } else if constexpr (std::is_same_v<F, BaseCellElement>) {
          w.cell((s.base.*field.array)(field.index));
        } else if constexpr (std::is_same_v<F, float WindowOptions::*>) {
          w.single(o.*field);
        } else if constexpr (std::is_same_v<F, std::string WindowOptions::*>) {
          w.text(o.*field);
        } else if constexpr (std::is_same_v<F, Cell WindowOptions::*>) {
          w.cell(o.*field);
        } else {
          w.integer(o.*field);
        }
      },
      it->field);
}

void readItem(Session& s, ItemReader& r, const LayoutItem* it) {
  if (!it || it->kind == ItemKind::Spare || it->kind == ItemKind::SpareZero) {
    r.skip();
    return;
  }
  WindowOptions& o = s.windowOptions;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::monostate>) {
          r.skip();
        } else if constexpr (std::is_same_v<F, BaseCellElement>) {
          Cell v = r.variant();
          (s.base.*field.array)(field.index) = std::move(v);
        } else if constexpr (std::is_same_v<F, std::int16_t WindowOptions::*>) {
          o.*field = r.int16();
        } else if constexpr (std::is_same_v<F, std::int32_t WindowOptions::*>) {
          o.*field = r.int32();
        } else if constexpr (std::is_same_v<F, float WindowOptions::*>) {
          o.*field = r.single();
        } else if constexpr (std::is_same_v<F, std::string WindowOptions::*>) {
          o.*field = r.text();
        } else {
          o.*field = r.variant();
        }
      },
      it->field);
}

void writeListRows(Session& s, ItemWriter& w, const FormSettingsLayout& l) {
  const int n = s.base.ParamCount;
  w.statement(n);
  for (int j = 0; j <= n; ++j) {
    for (int k = 0; k < l.listRowWidth; ++k) {
      if (k >= static_cast<int>(l.listRow.size())) {
        w.empty();
        continue;
      }
      const ListRowItem& it = l.listRow[static_cast<std::size_t>(k)];
      if (it.singles) w.single((s.base.*it.singles)(j));
      else if (it.cells) w.cell(std::as_const(s.base.*it.cells)(0, j));
      else w.empty();
    }
    w.endStatement();
  }
}

void readListRows(Session& s, ItemReader& r, const FormSettingsLayout& l) {
  // The stored count drives the loop; it is written into no variable.
  const int n = r.int16();
  for (int j = 0; j <= n; ++j) {
    for (int k = 0; k < l.listRowWidth; ++k) {
      if (k >= static_cast<int>(l.listRow.size())) {
        r.skip();
        continue;
      }
      const ListRowItem& it = l.listRow[static_cast<std::size_t>(k)];
      if (it.singles) {
        const float v = r.single();
        (s.base.*it.singles)(j) = v;
      } else if (it.cells) {
        (s.base.*it.cells).set(0, j, r.variant());
      } else {
        r.skip();
      }
    }
  }
}

// The card window's copy of the card page lines differs from the base's section in its
// counts line (line 7 of the section): item 29 holds ParamCount beside PageCount in 30.
constexpr int kCardCountsLine = 7;

std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(bytes.substr(start));
      break;
    }
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

std::string cardPageBytes(Session& s) {
  ItemWriter section;
  writeCardPageSection(s, section);
  std::vector<std::string> lines = splitLines(section.bytes());
  if (lines.size() >= kCardCountsLine) {
    std::string& counts = lines[kCardCountsLine - 1];
    // The counts line holds 29 empty reserved items and the page count.
    if (counts.find('"') == std::string::npos && std::count(counts.begin(), counts.end(), ',') == 29 &&
        counts.rfind(',') == 28) {
      counts = std::string(28, ',') + std::to_string(s.base.ParamCount) + counts.substr(28);
    }
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Restores the counts and the version that a card file read borrows.
struct CardReadScope {
  Session& s;
  std::int16_t pageCount, paramCount, fileVersion;
  explicit CardReadScope(Session& session)
      : s(session),
        pageCount(session.base.PageCount),
        paramCount(session.base.ParamCount),
        fileVersion(session.storage.FileVersion) {}
  ~CardReadScope() {
    s.base.PageCount = pageCount;
    s.base.ParamCount = paramCount;
    s.storage.FileVersion = fileVersion;
  }
};

void readCardPages(Session& s, const std::string& bytes, std::size_t sectionStart) {
  const std::vector<std::string> lines = splitLines(bytes.substr(sectionStart));
  if (lines.size() < kCardCountsLine) throw ReadError("card page lines cut short");
  ItemReader counts(lines[kCardCountsLine - 1]);
  counts.skip(28);
  // Without its own count the positions follow the open base.
  const ItemReader::RawItem paramItem = counts.raw();
  int storedParams = s.base.ParamCount;
  if (!paramItem.bytes.empty()) {
    const auto v = parseNumber(paramItem.bytes);
    if (!v || *v != std::floor(*v) || *v > 32767) throw ReadError("bad card counts");
    storedParams = static_cast<int>(*v);
  }
  const int storedPages = counts.int16();
  if (storedParams < 0 || storedPages < 0) throw ReadError("bad card counts");

  const int pageLimit = s.base.PageNames.upper();
  const int positionLimit = s.base.PageColumns.upper1();
  CardReadScope scope(s);
  // A file with more pages or positions than the arrays hold reads what fits and then
  // stops, as if the read had failed at the first element beyond them.
  bool cut = false;
  int pages = storedPages;
  int params = storedParams;
  if (params > positionLimit) {
    params = positionLimit;
    pages = 0;
    cut = true;
  }
  if (pages > pageLimit) {
    pages = pageLimit;
    cut = true;
  }
  if (pages < 0 || params < 0) throw ReadError("no card arrays");
  s.base.PageCount = static_cast<std::int16_t>(pages);
  s.base.ParamCount = static_cast<std::int16_t>(params);
  s.storage.FileVersion = s.storage.ProgramFileVersion;
  ItemReader r(std::string_view(bytes).substr(sectionStart));
  readCardPageSection(s, r);
  if (cut) throw ReadError("card pages beyond the arrays");
}

FormGeometry geometryForSave(Session& s, const std::string& key, const PlacedWindow* window, int takeGeometry) {
  WindowOptions& o = s.windowOptions;
  if (takeGeometry == 1 && window) {
    FormGeometry g;
    g.FormLeft = window->Left() < 0 ? std::int16_t{1} : toTwips16(window->Left());
    g.FormTop = toTwips16(window->Top());
    g.FormHeight = toTwips16(window->Height());
    g.FormWidth = toTwips16(window->Width());
    return g;
  }
  if (const auto it = o.geometry.find(key); it != o.geometry.end()) return it->second;
  // Not loaded or saved in this run: keep what its file holds.
  FormGeometry g;
  if (const auto old = readSettingsFile(formSettingsPath(s, key))) {
    try {
      ItemReader r(*old);
      FormGeometry read;
      read.FormLeft = r.int16();
      read.FormTop = r.int16();
      read.FormHeight = r.int16();
      read.FormWidth = r.int16();
      g = read;
    } catch (const std::exception&) {}
  }
  return g;
}

}  // namespace

std::string formSettingsPath(const Session& s, std::string_view key) {
  return s.paths().programFolderSlash() + s.storage.paths.BaseName + std::string(key) + ".ini";
}

SettingsWrite SaveFormSettings(Session& s, std::string_view keyView, const PlacedWindow* window, int takeGeometry) {
  WindowOptions& o = s.windowOptions;
  if (o.FormSettingsFrozen == 1) return SettingsWrite::Frozen;
  const std::string key(keyView);
  try {
    const FormGeometry g = geometryForSave(s, key, window, takeGeometry);
    o.geometry[key] = g;
    o.lastGeometry = g;

    ItemWriter w;
    w.statement(g.FormLeft, g.FormTop, g.FormHeight, g.FormWidth);
    const FormSettingsLayout& l = formSettingsLayout(key);
    if (!l.cardPages) {
      const auto oldBytes = readSettingsFile(formSettingsPath(s, key));
      const FileItems old = oldBytes ? itemsOfFile(*oldBytes) : FileItems{};
      for (std::size_t li = 0; li < l.lineWidths.size(); ++li) {
        const int line = static_cast<int>(li) + 2;
        for (int item = 1; item <= l.lineWidths[li]; ++item) {
          const LayoutItem* it = findItem(l, line, item);
          if (!it || it->kind == ItemKind::Spare) keepItem(w, old, line, item);
          else writeItem(s, w, it);
        }
        const auto l0 = static_cast<std::size_t>(line - 1);
        for (std::size_t item = static_cast<std::size_t>(l.lineWidths[li]); l0 < old.size() && item < old[l0].size();
             ++item)
          w.verbatim(old[l0][item]);
        w.endStatement();
      }
      if (l.listRowWidth > 0) {
        writeListRows(s, w, l);
      } else {
        for (std::size_t line = l.lineWidths.size() + 1; line < old.size(); ++line) {
          for (const std::string& item : old[line]) w.verbatim(item);
          if (!old[line].empty()) w.endStatement();
        }
      }
    }
    std::string bytes = w.take();
    if (l.cardPages) bytes += cardPageBytes(s);
    writeSettingsFile(formSettingsPath(s, key), bytes);
  } catch (const std::exception&) {
    // The old file stays as it was; most callers go on silently.
    return SettingsWrite::Failed;
  }
  return SettingsWrite::Written;
}

namespace {

// The main window's caption: the start caption, then the base unless it is to be hidden.
void setMainCaption(Session& s, PlacedWindow* window) {
  WindowOptions& o = s.windowOptions;
  o.MainCaption = o.HideBasePathOnMain == 1 ? o.MainCaptionCopy : o.MainCaptionCopy + "    " + s.storage.paths.BasePath;
  if (window) window->setCaption(o.MainCaption);
}

}  // namespace

void LoadFormSettings(Session& s, std::string_view keyView, PlacedWindow* window, int applyGeometry) {
  WindowOptions& o = s.windowOptions;
  o.NoFormSettings = 0;
  const std::string key(keyView);
  const auto bytes = readSettingsFile(formSettingsPath(s, key));
  if (!bytes) {
    o.NoFormSettings = 1;
    // A base opened on a machine without its main-window file still names itself.
    if (key == "A_KVERON") setMainCaption(s, window);
    if (o.CorrelationSymbol.empty()) o.CorrelationSymbol = "Rxy";
    return;
  }
  const FormSettingsLayout& l = formSettingsLayout(key);
  try {
    ItemReader r(*bytes);
    FormGeometry& g = o.geometry[key];
    g.FormLeft = r.int16();
    g.FormTop = r.int16();
    g.FormHeight = r.int16();
    g.FormWidth = r.int16();
    o.lastGeometry = g;
    if (l.cardPages) {
      readCardPages(s, *bytes, r.position());
    } else {
      for (std::size_t li = 0; li < l.lineWidths.size(); ++li) {
        const int line = static_cast<int>(li) + 2;
        for (int item = 1; item <= l.lineWidths[li]; ++item) readItem(s, r, findItem(l, line, item));
      }
      if (l.listRowWidth > 0) readListRows(s, r, l);
    }
  } catch (const std::exception&) {
    // Items read before the fault keep their values; the window is not placed.
    o.NoFormSettings = 1;
    return;
  }

  if (key == "A_KVERON") {
    setMainCaption(s, window);
  } else if (key == "FA" && o.TextEditorPath.empty()) {
    o.TextEditorPath = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe";
  }

  FormGeometry& g = o.geometry[key];
  if (applyGeometry < 1 || g.FormWidth < 1) return;
  if (key == "A_KVERON") return;  // the main window is never placed from its file
  if (window) {
    o.ResizeSuspended = 1;
    std::optional<double> left;
    if (g.FormLeft < 0) {
      g.FormLeft = 10;
      o.lastGeometry.FormLeft = 10;
    } else {
      left = g.FormLeft;
    }
    window->place(left, g.FormTop, g.FormHeight, g.FormWidth);
    o.ResizeSuspended = 0;
  }
  if (o.CorrelationSymbol.empty()) o.CorrelationSymbol = "Rxy";
}

}  // namespace model
