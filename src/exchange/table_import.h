#pragma once
// The import of a table as a new base, step by step with one button: step 1 reads the
// table (the clipboard's, or a workbook block) and lays it out in the preview, step 2
// decides the column types and the states, step 3 installs names and values, lays out the
// card's pages, has the new base named and written, and opens it.
//
// The new base is built beside the open base and takes its place only for the save; a
// cancelled or failed save puts the open base back, untouched, and the next "далее" asks for
// the name again. Closing the window drops the import. The window (exchange/forms/frmIMPORT1)
// binds its controls to TableImport.

#include <string>

#include "exchange/column_types.h"
#include "exchange/source_table.h"
#include "model/base.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace services {
class TextClipboard;
}

namespace exchange {

inline constexpr const char* kNoTableCopyText =
    "ВЫ НЕ СДЕЛАЛИ КОПИЮ ТАБЛИЦЫ (БАЗЫ) ДАННЫХ в EXCEL\r\rВ EXCEL выделить область таблицы и нажать CTRL+C\r"
    "или правой кнопкой мыши <копировать> \r\r И НАЖМИТЕ < OK > ";
inline constexpr const char* kLayoutFailedText =
    "СБОЙ ЗАГРУЗКИ - ПРОВЕРЬТЕ таблицу данных и УДАЛИТЕ ЛЮБЫЕ СПЕЦ-СИМФОЛЫ и НЕДЕСЯТИЧНЫЕ ЗАПЯТЫЕ В ТЕКСТОВЫХ "
    "ЯЧЕЙКАХ - и повторите установку";
inline constexpr const char* kImportDoneText =
    "Установка прошла успешно - теперь сохраните базу в программе VORTELA и перезагрузите для работы";
inline constexpr const char* kTooLargeText = "Таблица не помещается в памяти компьютера - установка не выполнена";
inline constexpr const char* kImportNotDoneText = "Установка таблицы не выполнена - новая база не создана";
inline constexpr const char* kImportCaption = "СОЗДАТЬ БАЗУ по таблице данных приложений Windows (Excel, Access...)";
inline constexpr const char* kReadHint = "Считать данные из буфера";
inline constexpr const char* kLayoutHint = " Скорректировать по необходимости назначение 1-й строки и 1-го столбца";
inline constexpr const char* kTypesHint =
    " При несоответствии, статус столбца (число, качество, текст, дата) можно изменить щелчком кнопки мыши по "
    "столбцу";
inline constexpr const char* kStepRead = "установить таблицу";
inline constexpr const char* kStepRecognise = "распознать столбцы - число,качество,дата,текст";
inline constexpr const char* kStepInstall = "установить данные в систему";
// The name proposed for the new base beside the open one.
inline constexpr const char* kImportedBaseSuffix = "_таблица";

// A table is at least this many characters of clipboard text.
inline constexpr int kMinTableChars = 10;
// More lines than this: the preview shows the first 1000 rows.
inline constexpr int kFullPreviewLines = 10000;
inline constexpr int kShortPreviewRows = 1000;
// A row may hold this many cells more than the first; they are neither shown nor installed.
inline constexpr int kExtraCells = 6;
// Progress bar width, twips.
inline constexpr int kProgressFull = 10000;

// What the logic needs of the window.
class ImportView {
 public:
  virtual ~ImportView() = default;
  virtual services::Grid& grid() = 0;                     // Grid4
  virtual void setHint(const std::string& text) = 0;      // Label7
  virtual void setNextStep(const std::string& text) = 0;  // M44
  virtual void showGrid(bool on) = 0;
  virtual void showStepPanel(bool on) = 0;   // Panel3D10
  virtual void showCheckBoxes(bool on) = 0;  // Check3D1, Check3D4
  virtual void showProgress(bool on) = 0;    // PProc
  virtual void setProgress(int twips) = 0;   // Procc, 0..10000
  virtual void setBusy(bool on) = 0;
  virtual void showWorkbookPanel(bool on) = 0;  // IIMPP
  virtual void closeWindow() = 0;
  // The new-base window closes when the new base is saved.
  virtual void closeNewBaseWindow() = 0;
};

class TableImport {
 public:
  TableImport(model::Session& s, ImportView& view, const services::TextClipboard& clipboard);

  // 1: the window runs its three steps at once, hidden.
  int OneStepImport = 0;
  // The user's locale's short date form, in which (besides day.month.year) dates are read.
  DateForm LocaleDates;

  void Form_Load();
  // "далее": the next step.
  void Command8_Click();
  // The check boxes: checked, the first row holds the names / the first column the names.
  void Check3D1_Click(bool checked);
  void Check3D4_Click(bool checked);
  // A click on preview column col after step 2 moves its type round the cycle.
  void Grid4_Click(int col);
  // The three steps at once; true when the new base was written and opened.
  bool runAllSteps();
  // Step 1 from a workbook block: laid out as a copied table of the same cells; the steps
  // after it need nothing on the clipboard.
  bool takeWorkbookTable(SourceTable table);

  int ImportStep() const { return step_; }
  int NoHeaderRow() const { return noHeader_; }
  int NoNameColumn() const { return noName_; }
  const SourceTable& source() const { return source_; }
  WorkTable workTable() const { return WorkTable(source_, noHeader_, noName_); }
  // The base being built (after step 2).
  const model::Base& imported() const { return imported_; }
  bool savedAndOpened() const { return saved_; }

 private:
  void nextStep();
  // The clipboard's text, read once for a press of "далее" or for the three steps at once.
  const std::string& clipboardText();
  bool clipboardHoldsTable();
  // Reads the clipboard's table; false (told) when the text is no table.
  bool ustan7();
  bool izmen();
  void afterRead();
  bool recognise();
  bool install();
  bool saveAndOpen();
  void progress(int done, int of, int from, int to);

  model::Session& s_;
  ImportView& view_;
  const services::TextClipboard& clipboard_;
  SourceTable source_;
  model::Base imported_;
  int step_ = 0;
  int noHeader_ = 0;
  int noName_ = 0;
  bool fromWorkbook_ = false;
  bool runningAll_ = false;
  bool heldRead_ = false;
  std::string held_;
  bool installed_ = false;
  bool saved_ = false;
};

}  // namespace exchange
