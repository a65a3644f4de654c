#pragma once
// Appending the rows of a table copied in another program (cells separated by TABs, lines by
// line ends) to the base as new records: the table shown in a grid with two rows of mapping
// above it, the first line taken as titles or as data, the first column as record names or
// as data, a proposed mapping of table columns to parameters that the user may change or
// skip, missing states added to the menus of mapped quality parameters, and one new record
// per data row.
//
// Every record takes its number from the record allocator and is journalled as one line, so
// the other workstations see it and hand out no number twice. The states added to menus are
// a change of the structure, which reaches the file with the full save that ends such an
// append. The window (table/forms/DobDDD) binds the controls to ClipboardAppend.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/clipboard_tables.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace services {
class TextClipboard;
}

namespace table {

// The table a clipboard text holds (services/clipboard_tables.h).
using services::ClipboardTableText;
using services::readClipboardTable;

inline constexpr const char* kNewStatesText =
    "В меню параметров будут добавлены новые состояния: после добавления записей база будет "
    "сохранена полностью (ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ). Продолжить?";

// The kind a column's data cells suggest.
enum class ColumnGuess { QualityText, Number, Date };
ColumnGuess guessColumn(const model::Session& s, const std::vector<std::string>& cells);

// The grid's colours (&HBBGGRR).
inline constexpr std::uint32_t kShadeColour = 0xE0E0E0;
inline constexpr std::uint32_t kMarkedColour = 0xFFFFFF;
inline constexpr std::uint32_t kSkippedColour = 0xC0C0C0;
inline constexpr std::uint32_t kMappedColour = 0xC0FFC0;

inline constexpr const char* kNoClipboardTableText = "Нет копии импортируемой таблицы";
inline constexpr const char* kSkipText = "пропустить";

// What the logic needs of the window beside its grid Grid4.
class AppendView {
 public:
  virtual ~AppendView() = default;
  virtual services::Grid& grid() = 0;
  virtual void setGridHighlight(bool on) = 0;
  // Label7.
  virtual void setHint(const std::string& text) = 0;
  virtual void showGrid(bool on) = 0;
  // Panel3D10 with "далее" and the two check boxes.
  virtual void showPanel(bool on) = 0;
  virtual void setBusy(bool on) = 0;
  // ANKDOP: a line per parameter, its position the parameter's number.
  virtual void setParameterList(const std::vector<std::string>& lines) = 0;
  virtual void closeWindow() = 0;
};

class ClipboardAppend {
 public:
  ClipboardAppend(model::Session& s, AppendView& view, const services::TextClipboard& clipboard);

  // Asks whether to read the clipboard; lays the table out, or closes when it holds none.
  void Form_Load();
  // The check boxes: checked, the first line holds titles / the first column names.
  void Check3D1_Click(bool checked);
  void Check3D4_Click(bool checked);
  // "далее": the parameter list and the proposed mapping.
  void Command8_Click();
  // The grid's current column is marked for mapping.
  void Grid4_Click();
  // Delete (46) skips the current column.
  void Grid4_KeyDown(int keyCode);
  // Maps the marked column to parameter `param` (the clicked line of the list).
  void ANKDOP_Click(int param);
  // "ДОПИСАТЬ  В  БАЗУ": missing states added, then one record per data row. States added to
  // the menus are a change of the structure: the user is asked first, and the base is saved
  // in full after the records are appended.
  void DOBA_Click();

  // Lays the grid out anew by the current flags; every mapping is cleared.
  void izmen();
  void ProposeColumnMapping();
  // The parameter a grid column is mapped to; -1 when it is not written.
  int mappedParam(int col) const;
  // Whether a mapped quality column holds a text that is no state of its menu.
  bool statesMissing() const;
  // Missing states of the mapped quality columns added to their menus (the menu rows grow by
  // 10 when every row is taken).
  void addMissingStates();
  // One record per data row; the numbers the records got.
  std::vector<std::int32_t> AppendClipboardRows();

  int titleFlag() const { return titleFlag_; }
  int nameFlag() const { return nameFlag_; }
  int markedColumn() const { return marked_; }
  bool tableRead() const { return read_; }

 private:
  void paint(int row, int col, std::uint32_t colour);
  // Each text of the data rows in a column mapped to a quality parameter, with the parameter.
  void forEachQualityText(const std::function<void(int, const std::string&)>& f) const;
  int firstDataRow() const { return 4; }

  model::Session& s_;
  AppendView& view_;
  const services::TextClipboard& clipboard_;
  ClipboardTableText table_;
  bool read_ = false;
  int titleFlag_ = 0;
  int nameFlag_ = 0;
  int marked_ = 0;
};

}  // namespace table
