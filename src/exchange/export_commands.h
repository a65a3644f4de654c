#pragma once
// The export window's commands: the workbook of the base and the questionnaire document,
// written as files in the program's EXCEL folder and shown by the desktop, and the options
// that anonymise the next export. The window (exchange/forms/KOPII) binds its controls to
// ExportCommands.

#include <string>
#include <vector>

#include "exchange/base_export.h"

namespace model {
class Session;
}

namespace exchange {

// The short window ends under its "more" link: the designed 2700 twips held the title bar too,
// and the note below the link is the full window's.
inline constexpr int kShortHeight = 2400;
inline constexpr int kFullHeight = 4545;
inline constexpr const char* kChooseParamText = "Задайте параметр";

class ExportView {
 public:
  virtual ~ExportView() = default;
  virtual void setParamList(const std::vector<std::string>& lines) = 0;  // ChParNul
  virtual void setFullHeight(bool full) = 0;                             // Ch77 and TExlMax shown, Mw122 hidden
  virtual void enableLimit(bool on) = 0;                                 // TExlMax
  virtual void showProgress(bool on) = 0;                                // PProc
  virtual void setProgress(int done, int of) = 0;
};

class ExportCommands {
 public:
  ExportCommands(model::Session& s, ExportView& view);

  void Form_Load();
  void ChParNul_Click(int line);
  void Ch77_Click(bool ticked);
  void TExlMax_Change(const std::string& text) { limitText_ = text; }
  void Label1_Click();
  // The anonymisation of the next exports.
  void CClls_Click();
  void Koddi_Click() { options_.anonymise = true; }
  void ZZZZZ_Click() { options_.scramble = true; }
  // "Экспорт таблицы в Excel", "Экспорт анкеты в Word" ticked; the path written, empty when
  // nothing was.
  std::string ExportTable();
  // KOPII.ANKET: numbered with "нумерация" ticked.
  std::string ANKET(bool numbered);

  int chosenParam() const { return chosen_; }
  const ExportOptions& options() const { return options_; }
  bool fullHeight() const { return full_; }

 private:
  std::string fileStem() const;

  model::Session& s_;
  ExportView& view_;
  ExportOptions options_;
  int chosen_ = 0;
  bool limit_ = false;
  std::string limitText_ = "256";
  bool full_ = false;
};

}  // namespace exchange
