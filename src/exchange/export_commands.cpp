/*
 * Carries out the export window's clicks: the option clicks record choices, and ExportTable and
 * ANKET write a file and hand it to the desktop to open. A parameter has to be chosen through
 * ChParNul_Click before CClls_Click accepts it as the one to empty. These options stay in options_
 * for later table exports, while ExportTable puts what holds for one run into its own copy; ANKET
 * does not use them. Both exports return an empty string when the write fails and otherwise the
 * path, even if no program opened the file.
 */
#include "exchange/export_commands.h"

#include <filesystem>

#include "office/docx_writer.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/value_format.h"

namespace exchange {

ExportCommands::ExportCommands(model::Session& s, ExportView& view) : s_(s), view_(view) {}

void ExportCommands::Form_Load() {
  full_ = false;
  view_.setFullHeight(false);
  view_.enableLimit(limit_);
  std::vector<std::string> lines;
  for (int j = 1; j <= s_.base.ParamCount; ++j)
    lines.push_back(std::to_string(j) + ". " + model::cellText(s_.base.ParamNames(j)));
  view_.setParamList(lines);
}

void ExportCommands::ChParNul_Click(int line) {
  if (line >= 0) chosen_ = line + 1;
}

void ExportCommands::Ch77_Click(bool ticked) {
  limit_ = ticked;
  view_.enableLimit(ticked);
}

void ExportCommands::Label1_Click() {
  full_ = !full_;
  view_.setFullHeight(full_);
}

void ExportCommands::CClls_Click() {
  if (chosen_ < 1 || chosen_ > s_.base.ParamCount) {
    s_.dialogs().message(kChooseParamText);
    return;
  }
  // One number is held, so a second parameter replaces the first. The base itself does not change
  // here.
  options_.emptied = chosen_;
  s_.dialogs().message("OK -  " + model::cellText(s_.base.ParamNames(chosen_)) + " -  обнулено");
}

std::string ExportCommands::fileStem() const {
  const std::string& name = s_.storage.paths.BaseName;
  return services::FileSafeId(name.empty() ? std::string("VORTELA") : name);
}

std::string ExportCommands::ExportTable() {
  ExportOptions o = options_;
  o.lastParam = s_.base.ParamCount;
  // The starting text "256" gives lastParam 255; a number below 1 leaves it at ParamCount.
  if (limit_) {
    // A limit that is no number exports every parameter.
    if (const auto l = model::parseNumber(limitText_); l && *l >= 1) o.lastParam = static_cast<int>(*l) - 1;
  }
  // A new permutation for every export.
  if (o.scramble) o.digits = randomDigits();
  const std::string path = services::sheetExportPath(s_, fileStem());
  view_.showProgress(true);
  const auto outcome = services::writeSheetFile(
      s_, path,
      [&](services::SheetWriter& sheet) {
        // With 600 records the bar moves at 256, 512 and 600; without the r == n test it would
        // stop short of the end.
        writeBaseSheet(s_, sheet, o, [&](int r, int n) {
          if (r % 256 == 0 || r == n) view_.setProgress(r, n);
        });
      },
      services::openXlsxSheet, [this](const std::string& p) { return s_.opener().open(p); });
  view_.showProgress(false);
  if (outcome == services::SheetFileOutcome::WriteFailed) return {};
  // The desktop may open the file in a program of its own or in none: the user is told where
  // it lies either way (a file it could not open was told with its path).
  if (outcome == services::SheetFileOutcome::Opened) s_.dialogs().message("OK - " + path);
  return path;
}

std::string ExportCommands::ANKET(bool numbered) {
  const std::string path = services::sheetExportPath(s_, fileStem() + "_анкета", ".docx");
  // A folder that cannot be made is not reported here: the write below then fails and tells the
  // user the path.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!office::writeNewDocument(path, questionnaireParagraphs(s_, numbered))) {
    s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + path);
    return {};
  }
  if (!s_.opener().open(path))
    s_.dialogs().message("Анкета записана в файл " + path +
                         ", но на компьютере нет программы, которая открывает файлы Word");
  return path;
}

}  // namespace exchange
