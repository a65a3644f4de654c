/*
 * Writes the open base as plain text and reads a base back from such text, item by item through
 * ItemWriter and ItemReader. Both directions share one body order: parameter types, parameter
 * names, numbered menu rows, an empty line, then the records. The reader first takes a head line
 * of six numbers, which sizes the arrays the body is read into. Each direction does its work
 * aside, in a buffer or a local Base, and commits only at the end, so a failure met before that
 * leaves the target file or the open base as it was. Failures are told in a dialog and returned as
 * false.
 */
#include "model/text_base.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "model/allocation.h"
#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/record_ids.h"
#include "model/session.h"

namespace model {
namespace {

// The counts and reserves of the head line.
struct HeadLine {
  std::int32_t records = 0;
  std::int16_t params = 0;
  std::int16_t menuRows = 0;
  double recordReserve = 0;
  double paramReserve = 0;
  std::int16_t menuRowReserve = 0;
};

// Six numbers, none negative, each within the width of what it counts; nothing else.
std::optional<HeadLine> readHeadLine(std::string_view line) {
  ItemReader r(line);
  double v[6];
  int n = 0;
  try {
    while (!r.atEnd()) {
      const auto item = r.raw();
      // Testing n before the store keeps a seventh item from being written past the end of v.
      if (n == 6 || item.quoted) return std::nullopt;
      const auto number = parseNumber(item.bytes);
      // Written as a negated comparison so that NaN, for which every comparison is false, is
      // refused too.
      if (!number || !(*number >= 0)) return std::nullopt;
      v[n++] = std::nearbyint(*number);
    }
  } catch (const ReadError&) { return std::nullopt; }
  if (n != 6) return std::nullopt;
  constexpr double int16Max = std::numeric_limits<std::int16_t>::max();
  constexpr double int32Max = std::numeric_limits<std::int32_t>::max();
  // The limits are tested after rounding and before the casts, since converting a double outside
  // the target's range to an integer is undefined. With the default rounding 32767.4 params become
  // 32767 and pass, while 32767.5 becomes 32768 and is refused.
  if (v[0] > int32Max || v[1] > int16Max || v[2] > int16Max || v[3] > int32Max || v[4] > int16Max || v[5] > int16Max)
    return std::nullopt;
  return HeadLine{
      static_cast<std::int32_t>(v[0]), static_cast<std::int16_t>(v[1]), static_cast<std::int16_t>(v[2]), v[3], v[4],
      static_cast<std::int16_t>(v[5])};
}

// A failure of the body, told with its reason.
struct BodyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills arrays that AllocateAll has already sized from the head line's counts. The items carry no
// names, so the order of these loops is the format and must match ExportTextBase.
void readBody(Base& b, ItemReader& r) {
  const int np = b.ParamCount;
  for (int p = 0; p <= np; ++p) b.ParamTypes(p) = r.int16();
  for (int p = 0; p <= np; ++p) b.ParamNames(p) = r.variant();
  // Each row line carries its own number; the rows end with the last one the head line counts.
  int row = 0;
  // The loop ends on the row number read, not on the number of lines: with MenuRowCount 3, lines
  // numbered 0, 2, 3 end it after three lines, and row 1 keeps what the allocation gave it.
  do {
    row = r.int16();
    // The number comes from the file and becomes an index, so it is held to the allocated
    // capacity, which may exceed MenuRowCount, before anything is stored.
    if (row < 0 || row > b.MenuRowCapacity)
      throw BodyError("номер строки меню " + std::to_string(row) + " вне допустимых 0 - " +
                      std::to_string(b.MenuRowCapacity));
    for (int p = 1; p <= np; ++p) b.StateNames.set(p, row, r.variant());
  } while (row < b.MenuRowCount);
  r.skip();  // the empty line
  for (std::int32_t rec = 1; rec <= b.RecordCount; ++rec)
    for (int p = 0; p <= np; ++p) b.ValueTable(p, rec) = r.variant();
}

}  // namespace

bool isProtectedFromTextExport(const Session& s, const std::string& path) {
  if (isSameFile(path, s.storage.paths.BasePath)) return true;
  const std::string ext = lowerText(extensionOf(path));
  const std::string& own = s.programSettings.BaseExtension;
  // An empty configured extension is left out of the comparison; otherwise it would match each
  // path that has no extension.
  if (isCompanionExtension(ext) || ext == "kvr" || (!own.empty() && ext == lowerText(own))) return true;
  // The program's own settings and the settings files of its windows.
  return (ext == "ini" || ext == "ust") && isSameFile(FolderOf(path), s.paths().programFolder());
}

// Any mode other than the two tested below writes the parameters and menu rows without records.
bool ExportTextBase(Session& s, int mode, const std::string& path, const DisplayValue& display) {
  if (isProtectedFromTextExport(s, path)) {
    s.dialogs().message("Файл " + path +
                        " - файл базы данных или её служебный файл: текстовую базу в него записать нельзя");
    return false;
  }
  const Base& b = s.base;
  const int np = b.ParamCount;
  ItemWriter w;
  try {
    for (int p = 0; p <= np; ++p) w.integer(b.ParamTypes(p));
    w.endStatement();
    for (int p = 0; p <= np; ++p) w.cell(b.ParamNames(p));
    w.endStatement();
    for (int k = 0; k <= b.MenuRowCount; ++k) {
      w.integer(k);
      for (int p = 1; p <= np; ++p) w.cell(b.StateNames(p, k));
      w.endStatement();
    }
    w.endStatement();
    if (mode == kTextBaseStored || mode == kTextBaseDisplayed) {
      // Without a display function the displayed mode falls back to the stored cells.
      const bool shown = mode == kTextBaseDisplayed && display;
      for (std::int32_t r = 1; r <= b.RecordCount; ++r) {
        for (int p = 0; p <= np; ++p) {
          const Cell& v = b.ValueTable(p, r);
          if (shown) w.cell(display(s, v, p));
          else w.cell(v);
        }
        w.endStatement();
      }
    }
  } catch (const std::exception&) {
    // Counts beyond the arrays: nothing is written.
    s.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА  " + path);
    return false;
  }
  // The file is touched only here, once the whole text is in memory, so an exception while
  // composing it cannot leave half a file.
  if (!replaceFileContents(path, w.bytes())) {
    s.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА  " + path);
    return false;
  }
  return true;
}

bool ReadTextBase(Session& s, const std::string& path) {
  std::string bytes;
  try {
    bytes = readFileContents(path);
  } catch (const std::exception&) {
    s.dialogs().message("Не могу прочитать файл " + path);
    return false;
  }
  const std::size_t lineEnd = bytes.find_first_of("\r\n");
  const std::string_view all(bytes);
  const auto head = readHeadLine(all.substr(0, lineEnd));
  if (!head) {
    s.dialogs().message("Файл " + path +
                        " - не текстовая база данных: её первая строка должна содержать шесть чисел "
                        "(число записей, параметров и строк меню и три резерва)");
    return false;
  }
  // Without a line end the whole file is the head line and the body is empty.
  std::size_t bodyStart = all.size();
  // CR LF counts as one line end: with CR at 20 and LF at 21 the body starts at 22. A lone CR or
  // LF moves it by one.
  if (lineEnd != std::string_view::npos)
    bodyStart = lineEnd + (all[lineEnd] == '\r' && lineEnd + 1 < all.size() && all[lineEnd + 1] == '\n' ? 2 : 1);

  // The open base stays as it is until the whole file is read.
  const Base& old = s.base;
  Base b;
  b.RecordCount = head->records;
  b.ParamCount = head->params;
  b.MenuRowCount = head->menuRows;
  b.RecordReserve = Cell::number(head->recordReserve);
  b.ParamReserve = Cell::number(head->paramReserve);
  b.MenuRowReserve = head->menuRowReserve;
  // What this format does not hold is the base's as before.
  b.PageCount = old.PageCount;
  b.IdColumn = old.IdColumn;
  b.RegDateColumn = old.RegDateColumn;

  ItemReader r(all.substr(bodyStart));
  // Stays empty only on success, so each handler must set a text. The specific handlers come
  // before std::exception because the first matching one is taken.
  std::string reason;
  try {
    // The counts are only claims of the head line, and a tiny file can claim two billion records,
    // so both checks come before the allocation.
    checkFitsInMemory(b, s.storage.readOptions.memoryBytes);
    checkReservesBudget(b);
    AllocateAll(b);
    readBody(b, r);
  } catch (const BodyError& e) { reason = e.what(); } catch (const ReadError&) {
    // The reader's position tells the two causes apart: nothing left means a short file, otherwise
    // an item could not be read as the number expected.
    reason = r.atEnd() ? "файл кончился раньше, чем прочитано всё, что указано в его первой строке"
                       : "в файле стоит не число там, где должно быть число";
  } catch (const AllocationError&) {
    reason = "база такого размера не помещается в памяти компьютера";
  } catch (const std::exception&) { reason = "файл повреждён"; }
  if (!reason.empty()) {
    s.dialogs().message("ОШИБКА ЧТЕНИЯ ТЕКСТОВОЙ БАЗЫ " + path + "\r\r" + reason + "\r\rФайл не загружен");
    return false;
  }

  recountStateCounts(b);
  // The forecast functions are not in this format and are carried over. They must be moved before
  // s.base is replaced, and only after the last failure return, or a failed read would strip the
  // open base of them.
  b.ForecastStore = std::move(s.base.ForecastStore);
  b.ForecastRows = s.base.ForecastRows;
  s.base = std::move(b);
  StorageState& st = s.storage;
  // The record counters now describe the base just read; the paths in s.storage are left
  // unchanged.
  st.RecordsAtLoad = st.SavedRecordCount = st.LastRecordToSave = s.base.RecordCount;
  st.SaveRange = {1, s.base.RecordCount};
  // The indexes of the base read before describe other records.
  BuildIdIndex(s);
  s.names = NameIndexState{};
  s.loadFlags.AutoSearchByName = 0;
  return true;
}

}  // namespace model
