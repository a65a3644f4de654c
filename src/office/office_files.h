#pragma once
// The office files of the documents behind one facade: workbooks and documents opened and saved
// by their extension (.xlsx and .docx directly; .xls and .doc converted there and back by an
// office suite run without windows, found at run time), printed by that suite, and shown with
// the desktop's default program. Nothing in a template is ever run: the suite keeps its own
// macro security and only converts and prints.

#include <chrono>
#include <optional>
#include <string>

#include "office/docx_document.h"
#include "office/xlsx_workbook.h"
#include "model/outside_programs.h"

namespace office {

enum class OfficeStatus {
  Done,
  NoOffice,    // a conversion or printing needs the office suite, which is not installed
  CannotOpen,  // missing, unreadable, or not converted
  CannotWrite,
  CannotPrint,
};

class OfficeFiles {
 public:
  // profileFolder: the suite's own settings for this program, apart from the user's.
  OfficeFiles(model::ProcessRunner& runner, model::DocumentOpener& opener, std::string profileFolder);

  // The suite's program, when installed.
  std::optional<std::string> officeProgram() const;

  OfficeStatus openWorkbook(const std::string& path, std::optional<XlsxWorkbook>& out);
  // Written as path: in the format its extension names (.xls through the suite).
  OfficeStatus saveWorkbook(XlsxWorkbook& workbook, const std::string& path);
  OfficeStatus openDocument(const std::string& path, std::optional<DocxDocument>& out);
  OfficeStatus saveDocument(DocxDocument& document, const std::string& path);
  // An .xlsx/.docx file converted into target's format (.xls, .doc), target replaced whole.
  OfficeStatus convertInto(const std::string& source, const std::string& target);

  // Prints the file on the default printer.
  OfficeStatus print(const std::string& path);
  // Opens the file with the desktop's default program; false when there is none.
  bool show(const std::string& path);

  static constexpr std::chrono::seconds kTimeout{120};

 private:
  // The suite's conversion of source into format ext ("xlsx", "xls", ...) inside folder; the
  // converted file's path, or nullopt.
  std::optional<std::string> convert(const std::string& source, const std::string& ext, const std::string& folder,
                                     OfficeStatus& status);
  // A file opened by its extension: the legacy one converted to the modern format first.
  template <class Opened>
  OfficeStatus openThrough(const std::string& path, const std::string& legacyExt, const std::string& modern,
                           std::optional<Opened>& out);
  template <class Save>
  OfficeStatus saveThrough(const std::string& path, const std::string& modernExt, Save save);

  model::ProcessRunner& runner_;
  model::DocumentOpener& opener_;
  std::string profile_;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// Copies source over target as a whole (a temporary file beside target, then renamed).
bool copyFileWhole(const std::string& source, const std::string& target);

}  // namespace office
