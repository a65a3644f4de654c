/*
 * Opens, saves, converts and prints office files, handing the legacy formats to an external suite
 * started through the process runner. Opening a legacy file converts it into a temporary folder
 * and reads the result; saving one writes the modern format there first and converts that into the
 * target. Each of these paths uses a TemporaryFolder whose destructor clears the intermediate
 * files, so they must be finished with before it goes out of scope. Conversions and printing share
 * the suite profile given at construction and the same time limit.
 */
#include "office/office_files.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "model/cp1251.h"

namespace office {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "vortela-office-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards. On
  // failure path_ stays empty, which is what ok() reports and what keeps the destructor from
  // removing anything.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

bool copyFileWhole(const std::string& source, const std::string& target) {
  std::error_code ec;
  // The temporary file stands beside the target so that the rename stays within one file system
  // and replaces the target in a single step. The process id keeps two running programs from
  // sharing the name.
  const std::string temp = target + "." + std::to_string(::getpid()) + ".part";
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, target, ec);
  if (ec) {
    // A second error code, so that the cleanup does not depend on or overwrite the first one;
    // target is left as it was.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

OfficeFiles::OfficeFiles(model::ProcessRunner& runner, model::DocumentOpener& opener, std::string profileFolder)
    : runner_(runner), opener_(opener), profile_(std::move(profileFolder)) {}

std::optional<std::string> OfficeFiles::officeProgram() const {
  if (auto p = runner_.findProgram("soffice")) return p;
  return runner_.findProgram("libreoffice");
}

// Sets status on every path, which is why callers may pass it uninitialized.
std::optional<std::string> OfficeFiles::convert(const std::string& source, const std::string& ext,
                                                const std::string& folder, OfficeStatus& status) {
  const auto program = officeProgram();
  if (!program) {
    status = OfficeStatus::NoOffice;
    return std::nullopt;
  }
  const std::string profile = fs::absolute(profile_).string();
  const model::ProcessOutcome outcome =
      runner_.run(*program,
                  {"--headless", "--norestore", "-env:UserInstallation=file://" + profile, "--convert-to", ext,
                   "--outdir", folder, source},
                  kTimeout);
  // The output is expected under the input's stem: "a.b.xls" converted to "xlsx" gives "a.b.xlsx"
  // in folder. The file must exist as well; an exit code of 0 alone is not enough.
  const std::string made = (fs::path(folder) / fs::path(source).stem()).string() + "." + ext;
  std::error_code ec;
  if (!outcome.started || outcome.timedOut || outcome.exitCode != 0 || !fs::is_regular_file(made, ec)) {
    status = OfficeStatus::CannotOpen;
    return std::nullopt;
  }
  status = OfficeStatus::Done;
  return made;
}

namespace {

std::string lowerExt(const std::string& path) { return model::lowerText(fs::path(path).extension().string()); }

}  // namespace

template <class Opened>
OfficeStatus OfficeFiles::openThrough(const std::string& path, const std::string& legacyExt, const std::string& modern,
                                      std::optional<Opened>& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return OfficeStatus::CannotOpen;
  if (lowerExt(path) == legacyExt) {
    // The folder lives only for this branch, so the converted file is gone once open has returned.
    TemporaryFolder temp;
    if (!temp.ok()) return OfficeStatus::CannotOpen;
    OfficeStatus status;
    const auto converted = convert(path, modern, temp.path(), status);
    if (!converted) return status;
    out = Opened::open(*converted);
  } else {
    out = Opened::open(path);
  }
  return out ? OfficeStatus::Done : OfficeStatus::CannotOpen;
}

OfficeStatus OfficeFiles::openWorkbook(const std::string& path, std::optional<XlsxWorkbook>& out) {
  return openThrough(path, ".xls", "xlsx", out);
}

OfficeStatus OfficeFiles::openDocument(const std::string& path, std::optional<DocxDocument>& out) {
  return openThrough(path, ".doc", "docx", out);
}

// For a source report.docx and a target Act.doc, the copy is Act.docx and the result out/Act.doc,
// which is then copied over the target. The separate out folder keeps result and input apart.
OfficeStatus OfficeFiles::convertInto(const std::string& source, const std::string& target) {
  if (!officeProgram()) return OfficeStatus::NoOffice;
  TemporaryFolder temp;
  if (!temp.ok()) return OfficeStatus::CannotWrite;
  // The suite names its output after its input: the input takes the target's name.
  const std::string named =
      (fs::path(temp.path()) / fs::path(target).stem()).string() + fs::path(source).extension().string();
  std::error_code ec;
  fs::copy_file(source, named, ec);
  if (ec) return OfficeStatus::CannotWrite;
  const std::string outFolder = (fs::path(temp.path()) / "out").string();
  fs::create_directory(outFolder, ec);
  std::string ext = fs::path(target).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  OfficeStatus status;
  const auto converted = convert(named, model::lowerText(ext), outFolder, status);
  // A failed conversion comes back from convert as CannotOpen; here the caller asked for a file to
  // be written, so it is reported as CannotWrite.
  if (!converted) return status == OfficeStatus::NoOffice ? status : OfficeStatus::CannotWrite;
  return copyFileWhole(*converted, target) ? OfficeStatus::Done : OfficeStatus::CannotWrite;
}

template <class Save>
OfficeStatus OfficeFiles::saveThrough(const std::string& path, const std::string& modernExt, Save save) {
  const std::string ext = lowerExt(path);
  // Any other extension, or none, is saved directly in the modern format.
  if (ext != ".xls" && ext != ".doc") return save(path) ? OfficeStatus::Done : OfficeStatus::CannotWrite;
  // Checked before saving, so that no intermediate file is produced when nothing could convert it.
  if (!officeProgram()) return OfficeStatus::NoOffice;
  TemporaryFolder temp;
  if (!temp.ok()) return OfficeStatus::CannotWrite;
  const std::string modern = (fs::path(temp.path()) / fs::path(path).stem()).string() + modernExt;
  if (!save(modern)) return OfficeStatus::CannotWrite;
  return convertInto(modern, path);
}

OfficeStatus OfficeFiles::saveWorkbook(XlsxWorkbook& workbook, const std::string& path) {
  return saveThrough(path, ".xlsx", [&](const std::string& p) { return workbook.save(p); });
}

OfficeStatus OfficeFiles::saveDocument(DocxDocument& document, const std::string& path) {
  return saveThrough(path, ".docx", [&](const std::string& p) { return document.save(p); });
}

OfficeStatus OfficeFiles::print(const std::string& path) {
  const auto program = officeProgram();
  if (!program) return OfficeStatus::NoOffice;
  const std::string profile = fs::absolute(profile_).string();
  const model::ProcessOutcome outcome = runner_.run(
      *program, {"--headless", "--norestore", "-env:UserInstallation=file://" + profile, "-p", path}, kTimeout);
  return outcome.started && !outcome.timedOut && outcome.exitCode == 0 ? OfficeStatus::Done : OfficeStatus::CannotPrint;
}

bool OfficeFiles::show(const std::string& path) { return opener_.open(path); }

}  // namespace office
