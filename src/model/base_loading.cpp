#include "model/exit_copies.h"
#include "model/base_loading.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "model/alpha_index.h"
#include "model/base_companions.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_sections.h"
#include "model/card_colours.h"
#include "model/cp1251.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/item_text.h"
#include "model/journal.h"
#include "model/password_hash.h"
#include "model/program_settings.h"
#include "model/recent_bases.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/settings_description.h"
#include "model/text_base.h"

namespace model {

namespace fs = std::filesystem;

namespace {

std::string withoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string afterLastSlash(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A companion of a base opened as a base would be overwritten by its own companions (the
// name index over the index, the base over its journal): it is refused, with its name.
bool refusedAsBase(Session& s, const std::string& path) {
  if (!isCompanionExtension(extensionOf(path))) return false;
  s.dialogs().message("Файл " + path + " - служебный файл базы данных, его нельзя открыть как базу");
  return true;
}

// A path that names a folder, or a file this user may not read, holds no base to open; and
// nothing there is damaged, so no recovery is offered that would restore an older copy over
// a sound file. Refused with a message naming the path.
bool refusedAsUnreadable(Session& s, const std::string& path) {
  if (folderExists(path)) {
    s.dialogs().message(path + kFolderIsNoFileText);
    return true;
  }
  if (!fileExists(path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  if (errno != EACCES && errno != EPERM) return false;
  s.dialogs().message("нет доступа к файлу базы " + path + " (чтение запрещено)");
  return true;
}

// The path of the base last opened, from the paths derived when it was opened.
std::string openedBasePath(const BasePaths& p) {
  // A text base has no companion paths.
  if (p.BasePathNoExt.empty()) return p.BaseFolder.empty() ? p.BaseFileName : p.BaseFolder + "/" + p.BaseFileName;
  return p.BasePathNoExt + p.BaseFileName.substr(std::min(p.BaseName.size(), p.BaseFileName.size()));
}

// The journal's files of the open base. This computer's copy depends on the base's own
// header, so it is set again once the base is read.
void setJournalPaths(Session& s) {
  const BasePaths& p = s.storage.paths;
  JournalState& j = s.journal;
  j.journalPath = changeJournalPath(s);
  j.baseFolderJournalPath = baseFolderJournalPath(s);
  j.lockPath = lockFilePath(s);
  j.allocatorPath = recordAllocatorPath(s);
  j.localCopyPath.clear();
  if (s.header.JournalCopyOn > 0 && !p.BaseName.empty()) j.localCopyPath = localJournalPath(s);
}

std::string twoDigits(int v) {
  std::string t = std::to_string(v);
  return t.size() < 2 ? "0" + t : t;
}

// Proves that this workstation may write in the folder: a line is written to a fresh file
// there, read back, and the file removed.
bool writeTest(Session& s, const std::string& folder) {
  const std::string n = std::to_string(s.programSettings.ComputerNumber);
  std::string name = folder + "/" + n + "-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const LocalDateTime t = s.now();
  const std::string line = utf8ToCp1251(" Компьютер № " + n + " - " + twoDigits(t.day) + "." + twoDigits(t.month) +
                                        "." + std::to_string(t.year) + " - " + std::to_string(t.hour) + ":" +
                                        twoDigits(t.minute) + ":" + twoDigits(t.second) + "\r\n");
  bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    std::ifstream in(name, std::ios::binary);
    std::string back;
    std::getline(in, back);
    ok = in.good() && !back.empty();
  }
  std::error_code ec;
  fs::remove(name, ec);
  return ok && !ec;
}

enum class Fold { Done, Failed, Stale };

// Keeps copies of the base as it is now, then folds the journal into the base file.
Fold dailyFold(Session& s) {
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  const BaseFileSet copy = autosaveCopy(s);
  // Another workstation may have folded since this one read the base: its automatic copy,
  // of the base before that fold, is not written over, and the base is read again.
  bool folded = false;
  withJournalLock(
      s,
      [&](LockedJournal& locked) {
        folded = locked.generation() != s.journal.generation;
        return true;
      },
      LockPurpose::Open);
  if (folded) {
    s.journal.staleBase = true;
    return Fold::Stale;
  }
  try {
    copyBaseFiles(openBaseFiles(s), copy, p.BaseFolder);
  } catch (const std::exception&) {
    // Without a sound automatic copy the base is not rewritten.
    s.dialogs().message("Не удалось записать файл автоматического восстановления " + copy.base);
    return Fold::Failed;
  }

  const std::int32_t lastChange = s.header.LastChangeDate;
  s.header.LastChangeDate = s.work.TodayDate;
  st.SavedRecordCount = st.LastRecordToSave = s.base.RecordCount;
  if (!SaveDatabase(s, p.BasePath, 1)) {
    // The file on the disk still holds the old date: the next load folds again.
    s.header.LastChangeDate = lastChange;
    // Another workstation folded first (the user was told): nothing of this is an error.
    if (s.journal.staleBase) return Fold::Stale;
    s.dialogs().message(kBaseWriteErrorText);
    return Fold::Failed;
  }
  st.RecordsAtLoad = st.SavedRecordCount = st.LastRecordToSave = s.base.RecordCount;

  const std::string journal = changeJournalPath(s);
  if (!fileExists(journal) && s.programSettings.CardTimerOn > 0) {
    try {
      CreateEmptyFile(journal);
    } catch (const std::exception&) {
      // The main window's timer then finds no journal to measure, as before.
    }
  }
  return Fold::Done;
}

// An older base keeps its documents table in a file of its own: a failed read of it is a
// failed read of the base (ReadFailed), so that the base is recovered and never saved with
// the table cut short.
void readOwnDocumentTable(Session& s) {
  StorageState& st = s.storage;
  if (st.ReadFailed == 1 || st.FileVersion >= 146) return;
  s.loadHooks().LoadDocumentTable(s);
  if (st.ReadFailed == 1) st.BaseOpenForSave = Cell();
}

enum class Recovery { NotNeeded, Restored, Stopped };

// The base could not be read: restore it from its automatic copy and that copy's journal.
Recovery recoverFromAutosave(Session& s, bool askPassword, bool& passwordAsked) {
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  const BaseFileSet copy = autosaveCopy(s);
  if (!fileExists(copy.base)) {
    s.dialogs().message(
        "!!! Отсутствует файл автоматического восстановления !!! Воспользуйтесь "
        "восстановлением c резервных копий");
    s.loadHooks().recoveryNeeded();
    return Recovery::Stopped;
  }
  s.loadFlags.RecoveredFromAutosave = 1;
  st.ReadFailed = 0;
  ReadDatabase(s, copy.base);
  if (s.quitRequested()) return Recovery::Stopped;
  readOwnDocumentTable(s);
  if (st.ReadFailed == 1) {
    // A damaged copy is never written over the base.
    s.dialogs().message(
        "!!! Файл автоматического восстановления повреждён !!! Воспользуйтесь "
        "восстановлением c резервных копий");
    s.loadHooks().recoveryNeeded();
    return Recovery::Stopped;
  }
  st.ReadFailed = 1;
  if (askPassword) {
    passwordAsked = true;
    if (!waitForBasePassword(s)) return Recovery::Stopped;
  }

  s.journal.JournalReadOffset = 1;
  ApplyChanges(s, copy.journal);
  st.RecordsAtLoad = st.SavedRecordCount = st.LastRecordToSave = s.base.RecordCount;

  // The damaged file itself is kept under a new name; the restored base takes its place.
  st.TimeStamp = TimeStampString(s.now());
  RenameFileReplace(p.BasePath, errorCopyPath(s, st.TimeStamp));
  // The restored base is this workstation's read of the base: its journal is replayed next.
  withJournalLock(
      s,
      [](LockedJournal& locked) {
        locked.adopt();
        return true;
      },
      LockPurpose::Open);
  if (!SaveDatabase(s, p.BasePath, 0)) s.dialogs().message(kBaseWriteErrorText);
  return Recovery::Restored;
}

// A text base has no companion files: the journal, lock and allocator of the base read
// before are not its own, and no edit may reach them. It is shared once saved as a base.
void forgetBaseFiles(Session& s) {
  BasePaths& p = s.storage.paths;
  const std::string path = p.BasePath;
  p = BasePaths{};
  p.BasePath = path;
  p.BaseFolder = FolderOf(path);
  p.BaseFileName = afterLastSlash(path);
  p.BaseName = withoutExtension(p.BaseFileName);
  JournalState& j = s.journal;
  j.journalPath.clear();
  j.baseFolderJournalPath.clear();
  j.localCopyPath.clear();
  j.lockPath.clear();
  j.allocatorPath.clear();
  j.JournalReadOffset = j.BaseFolderReadOffset = 1;
  j.JournalLength = j.JournalLengthBefore = 0;
  j.generation.clear();
  j.staleBase = false;
}

void setSummaryModes(Base& b) {
  for (int p = 1; p <= b.ParamCount; ++p) {
    if (b.ParamTypes(p) == ParamType::DynamicDate) b.DynamicSummaryMode(p) = 8;
    else if (b.ParamTypes(p) == ParamType::DynamicNumber && numericValue(b.ParamMarks(p, 0, 0)) > 0)
      b.DynamicSummaryMode(p) = 3;
  }
}

void fillStateValues(Base& b) {
  const auto& names = b.StateNames;
  for (int p = 1; p <= b.ParamCount; ++p)
    for (int k = 1; k <= b.MenuRowCount && k <= names.lastHeld(p); ++k) {
      const Cell& name = names(p, k);
      if (!name.isText()) continue;
      Cell v = stateValueOf(name.textView());
      if (!v.isEmpty()) b.StateValues(p, k) = v;
    }
}

// With the fast folder the journal this workstation appends to is its own, in that folder:
// it holds only its own lines, which are in the base folder's journal as well, in their order
// among the lines of every workstation.
bool fastFolderJournal(const JournalState& j) {
  return !j.baseFolderJournalPath.empty() && j.baseFolderJournalPath != j.journalPath;
}

// The fast folder's journal is never replayed: its lines are in the base already.
void takeOwnJournalAsRead(JournalState& j) {
  std::error_code ec;
  const auto size = fs::file_size(j.journalPath, ec);
  j.JournalLength = ec ? 0 : static_cast<std::int64_t>(size);
  j.JournalReadOffset = j.JournalLength + 1;
}

// Takes the journal as it stands as the one read with the base, and replays the base
// folder's journal from its start.
void takeJournal(Session& s, LockedJournal& locked) {
  JournalState& j = s.journal;
  locked.adopt();
  j.JournalReadOffset = 1;
  j.BaseFolderReadOffset = 1;
  j.JournalLength = 0;
  locked.replay(j.baseFolderJournalPath);
  if (fastFolderJournal(j)) takeOwnJournalAsRead(j);
}

// Reads the base and, on a sound read, replays its journal, while this workstation holds the
// journal lock: no other workstation's full save or fold falls between the two, so the base
// never lacks lines that were folded meanwhile. A damaged base is restored from its automatic
// copy (outside the lock: it may wait for the password) and its journal then replayed. False
// when nothing sound was read.
bool readBase(Session& s, bool askPassword, bool& passwordChecked) {
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  const bool missing = !fileExists(p.BasePath);
  bool damaged = false;
  const bool read = withJournalLock(
      s,
      [&](LockedJournal& locked) {
        ReadDatabase(s, p.BasePath);
        if (s.quitRequested()) return false;
        if (!missing) readOwnDocumentTable(s);
        damaged = st.ReadFailed == 1;
        // A missing file read nothing: its journal is not replayed into the base in memory.
        if (!damaged && !missing) takeJournal(s, locked);
        return true;
      },
      LockPurpose::Open);
  if (!read) return false;
  if (!damaged) return true;
  try {
    if (recoverFromAutosave(s, askPassword, passwordChecked) == Recovery::Stopped) return false;
  } catch (const std::exception&) {
    // The rest of the recovery is skipped; the load goes on with what is in memory.
  }
  withJournalLock(
      s,
      [&](LockedJournal& locked) {
        takeJournal(s, locked);
        return true;
      },
      LockPurpose::Open);
  return true;
}

void buildIndexes(Session& s) {
  BuildIdIndex(s);
  bool indexed = false;
  if (const std::string index = alphaIndexPath(s); fileExists(index)) {
    s.loadFlags.AutoSearchByName = 1;
    try {
      LoadAlphaIndex(s, index);
      indexed = true;
    } catch (const ReadError&) {
      // A damaged index file is no index: the base opens as one without it.
    }
  }
  if (!indexed) {
    // No index beside this base: nothing of the base opened before may answer its searches.
    s.loadFlags.AutoSearchByName = 0;
    s.names = NameIndexState{};
  }
}

void loadBase(Session& s, bool askPassword) {
  StorageState& st = s.storage;
  BasePaths& p = st.paths;
  LoadFlags& f = s.loadFlags;
  LoadHooks& h = s.loadHooks();

  struct BusyPointer {
    ShellHooks& shell;
    explicit BusyPointer(ShellHooks& x) : shell(x) { shell.setBusyPointer(true); }
    ~BusyPointer() { shell.setBusyPointer(false); }
  } busy(s.shell());

  OfferUpdate(s);
  f.BaseLoaded = 1;
  h.loadStarted();
  const LocalDateTime now = s.now();
  s.work.TodayDate = dayNumber(now.year, now.month, now.day);
  st.ReadFailed = 0;
  f.RecoveredFromAutosave = 0;

  if (p.BasePath.empty()) {
    if (s.programSettings.MainBasePath.empty()) {
      s.dialogs().message("НЕ УКАЗАН ПУТЬ к базе данных");
      return;
    }
    if (refusedAsBase(s, s.programSettings.MainBasePath) || refusedAsUnreadable(s, s.programSettings.MainBasePath))
      return;
    p.BasePath = s.programSettings.MainBasePath;
    SetBasePaths(s);
  }
  // The paths are this base's now: the base still in memory is not saved over its file.
  if (!fileExists(p.BasePath) && isNetworkPathText(p.BasePath)) {
    s.dialogs().message("Не вижу файла базы данных (ПРОВЕРЬТЕ наличие доступа в сеть!)");
    st.BaseOpenForSave = Cell();
    return;
  }
  if (refusedAsUnreadable(s, p.BasePath) || !checkBaseFolderWritable(s, p.BaseFolder)) {
    st.BaseOpenForSave = Cell();
    return;
  }

  bool passwordChecked = false;
  if (!readBase(s, askPassword, passwordChecked)) {
    // Nothing sound was read: no base is open for saving over the file.
    st.BaseOpenForSave = Cell();
    return;
  }
  setJournalPaths(s);
  // Nothing is written and no record shown before the base's password is given.
  if (askPassword && !passwordChecked && !waitForBasePassword(s)) {
    st.BaseOpenForSave = Cell();
    return;
  }

  h.baseRead(s.baseSettings.HideTableIcons != 1);
  FillEmptyColours(s);
  // A base restored from its automatic copy is not folded: the copy is all that is left of
  // the day before, and the fold would write over it.
  const bool restored = f.RecoveredFromAutosave == 1;
  const bool otherDay = s.work.TodayDate != s.header.LastChangeDate;
  f.FirstLoadToday = otherDay && !restored ? 1 : 0;
  buildIndexes(s);

  // A path with no file read nothing: the base in memory is not folded into it.
  const Fold fold = numericValue(st.BaseOpenForSave) == 1 && f.FirstLoadToday == 1 && fileExists(p.BasePath)
                        ? dailyFold(s)
                        : Fold::Done;
  // Only the fold's own save makes no backup copies, its automatic copy being this base's copy
  // of the day: every later full save makes them.
  f.FirstLoadToday = 0;
  if (fold == Fold::Stale) {
    // Another workstation folded the base between this read and this fold: its file is
    // read again, and holds today's date.
    bool asked = true;
    if (!readBase(s, false, asked)) {
      st.BaseOpenForSave = Cell();
      return;
    }
    setJournalPaths(s);
    buildIndexes(s);
  }
  // The start copy is of the base as it stands after the fold, for the recovery window.
  writeStartCopy(s);

  Base& b = s.base;
  setSummaryModes(b);
  selectAllRecords(b);
  const Cell& marker = s.baseSettings.MarkerBackColour;
  if (marker.isEmpty() || (marker.isText() && marker.textView().empty())) ResetColours(s);
  b.IdColumn = 1;
  b.RegDateColumn = 2;
  s.header.AutoDateOn = 1;
  ComputeChartRanges(b);
  fillStateValues(b);
  LoadFormSettings(s, "A_KVERON", nullptr, 0);
  ShowLoadTarget(s);
  st.settingsAsRead = describeSettings(s);
}

}  // namespace

void selectAllRecords(Base& b) {
  for (auto* a : {&b.SelectionList, &b.SelectionFlags, &b.ExcludedMarks, &b.ExclusionStatus})
    if (a->upper() < b.RecordCount) a->redimPreserve(b.RecordCount);
  std::int32_t n = 0;
  for (std::int32_t r = 1; r <= b.RecordCount; ++r) {
    const bool excluded = b.ExclusionStatus(r) == 5;
    b.SelectionFlags(r) = excluded ? 1 : 0;
    b.ExcludedMarks(r) = excluded ? 1 : 0;
    if (!excluded) b.SelectionList(++n) = r;
  }
  b.SelectionList(0) = n;
}

void OfferUpdate(Session&) {}

bool checkBaseFolderWritable(Session& s, const std::string& folder) {
  if (writeTest(s, folder)) return true;
  s.dialogs().message("Нет доступа на запись в папку базы данных " + folder);
  return false;
}

Cell stateValueOf(std::string_view text) {
  const std::size_t open = text.find('[');
  if (open == std::string_view::npos) return Cell();
  // Up to, not including, the last character (normally the closing "]").
  std::size_t end = text.size();
  if (end > 0) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string_view rest = end > open ? text.substr(open + 1, end - open - 1) : std::string_view();
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  double v = 0;
  // Digits only: "inf" or "nan" in a state text are no numbers.
  const bool digitFirst =
      !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest.front())) ||
                        (rest.front() == '.' && rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))));
  if (!digitFirst ||
      std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::general).ec != std::errc())
    v = 0;
  return Cell::number(negative ? -v : v);
}

bool acceptTypedPassword(Session& s, std::string_view typed) {
  if (!passwordMatches(s.baseSettings.BasePasswordCode, typed)) return false;
  s.loadFlags.PasswordTyped = 1;
  s.loadHooks().passwordAccepted();
  return true;
}

void endPasswordWait(Session& s) { s.loadFlags.passwordWaitEnded = true; }

bool waitForBasePassword(Session& s) {
  if (s.baseSettings.BasePasswordCode.empty()) return true;
  LoadFlags& f = s.loadFlags;
  LoadHooks& h = s.loadHooks();
  f.PasswordTyped = 0;
  f.passwordWaitEnded = false;
  h.passwordRequested();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (f.PasswordTyped != 1 && !f.passwordWaitEnded) {
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (passed >= f.passwordWait) break;
    const auto left = f.passwordWait - passed;
    h.passwordSecondsLeft(std::round(static_cast<double>(left.count()) / 100.0) / 10.0);
    s.eventPump().pause(std::min(left, std::chrono::milliseconds(100)));
  }
  if (f.PasswordTyped == 1) return true;
  h.passwordTimedOut();
  s.requestQuit();
  return false;
}

void SetBasePaths(Session& s) {
  BasePaths& p = s.storage.paths;
  if (p.BasePath.empty()) return;
  p.BasePathNoExt = withoutExtension(p.BasePath);
  if (charCount(p.BasePathNoExt) > 4 && lowerText(rightChars(p.BasePathNoExt, 4)) == "_arx")
    s.dialogs().message("ЭТОТ ФАЙЛ НЕ ДЛЯ РАБОТЫ");
  p.BaseFolder = FolderOf(p.BasePath);
  // A bare file name lies in the working folder, not at the root.
  if (p.BaseFolder.empty() && p.BasePath.front() != '/') p.BaseFolder = ".";
  p.BackupFolder = s.paths().localPath(s.programSettings.BackupFolder);
  if (p.BackupFolder.empty() || !folderExists(p.BackupFolder)) p.BackupFolder = p.BaseFolder;
  for (const char* sub : {"/PIC", "/GAL", "/DOC", "/XLS"}) {
    std::error_code ec;
    fs::create_directories(p.BaseFolder + sub, ec);
  }
  p.PictureFolder = p.BaseFolder + "/PIC/";
  p.GalleryFolder = p.BaseFolder + "/GAL/";
  p.ExcelTemplateFolder = p.BaseFolder + "/XLS";
  p.BaseFileName = afterLastSlash(p.BasePath);
  p.BaseName = withoutExtension(p.BaseFileName);
  p.JournalBasePath =
      s.programSettings.UseFastFolder == 1 ? s.programSettings.FastFolder + "/" + p.BaseName : p.BasePathNoExt;
  const std::string previousLock = s.journal.lockPath;
  setJournalPaths(s);
  if (s.journal.lockPath != previousLock) {
    // Another base (opened, or saved under a new name): nothing known of the old journal
    // holds for its journal.
    JournalState& j = s.journal;
    j.JournalReadOffset = j.BaseFolderReadOffset = 1;
    j.JournalLength = j.JournalLengthBefore = 0;
    j.generation.clear();
    j.staleBase = false;
  }
}

void LoadDatabase(Session& s) { loadBase(s, false); }

bool readAgainIfStale(Session& s) {
  if (!s.journal.staleBase) return false;
  LoadDatabase(s);
  return true;
}

namespace {

// The settings of this workstation carried into the base as the file holds it now; nullopt
// when a change cannot be carried there. The file is read aside, so that nothing here changes
// while that is found out.
std::optional<std::vector<std::optional<std::string>>> carriedIntoFile(Session& s, const SettingsDescription& asRead,
                                                                       const SettingsDescription& mine) {
  Session fresh(s.paths());
  fresh.storage.ProgramFileVersion = s.storage.ProgramFileVersion;
  fresh.setClock([&s] { return s.now(); });
  ReadDatabase(fresh, s.storage.paths.BasePath);
  if (fresh.storage.ReadFailed != 0 || numericValue(fresh.storage.BaseOpenForSave) < 1) return std::nullopt;
  return carrySettings(asRead, mine, describeSettings(fresh));
}

}  // namespace

bool saveSettingsChange(Session& s) {
  if (SaveDatabase(s, s.storage.paths.BasePath, 0)) return true;
  if (!s.journal.staleBase) return false;
  // Another workstation saved the base in full or folded it (the user was told to read it
  // again). Moved or changed parameters, menus or records describe this workstation's base,
  // not the one in the file: they are not carried into it, and stay here unsaved until the
  // user reads the base again. So does a settings change that has no place in the file's
  // base (its parameter deleted there): nothing in memory is lost.
  if (s.base.fileNumbering.moved || s.storage.TableStructureEdited > 0) return false;
  const SettingsDescription asRead = s.storage.settingsAsRead;
  const SettingsDescription mine = describeSettings(s);
  if (!carriedIntoFile(s, asRead, mine)) return false;
  LoadDatabase(s);
  if (s.journal.staleBase || numericValue(s.storage.BaseOpenForSave) < 1) return false;
  // Carried again into the base as read now, which another full save may have changed since.
  const auto carried = carrySettings(asRead, mine, describeSettings(s));
  if (!carried) return false;
  if (std::none_of(carried->begin(), carried->end(), [](const auto& t) { return t.has_value(); })) return true;
  try {
    readSettingsSections(s, *carried);
  } catch (const std::exception&) {
    // The base read again stays as it was read.
    LoadDatabase(s);
    return false;
  }
  return SaveDatabase(s, s.storage.paths.BasePath, 0);
}

bool journalChanged(Session& s) {
  JournalState& j = s.journal;
  const bool fast = fastFolderJournal(j);
  std::error_code ec;
  const auto size = fs::file_size(fast ? j.baseFolderJournalPath : j.journalPath, ec);
  if (ec) return false;
  j.JournalLengthBefore = static_cast<std::int64_t>(size);
  return j.JournalLengthBefore != (fast ? j.BaseFolderReadOffset - 1 : j.JournalLength);
}

ReplayResult replayJournal(Session& s) {
  JournalState& j = s.journal;
  ReplayResult result;
  if (fastFolderJournal(j)) {
    // Replayed again after a full save of this workstation, its own lines would undo the
    // later lines of the others that the save read in.
    takeOwnJournalAsRead(j);
    result = ApplyChanges(s, j.baseFolderJournalPath);
  } else {
    result = ApplyChanges(s, j.journalPath);
  }
  readAgainIfStale(s);
  return result;
}

void OpenDatabase(Session& s) {
  BasePaths& p = s.storage.paths;
  LoadFlags& f = s.loadFlags;
  LoadHooks& h = s.loadHooks();
  if (refusedAsBase(s, p.BasePath) || refusedAsUnreadable(s, p.BasePath)) {
    // The base that is open stays open, under its own path.
    p.BasePath = openedBasePath(p);
    return;
  }
  Vec<Cell>& options = s.programSettings.ProgramOptions;
  const Cell& newest = options(40);
  if (charCount(p.BasePath) > 1 && (newest.isEmpty() || (newest.isText() && newest.textView().empty())))
    options(40) = Cell::text(p.BasePath);
  s.work.ListLength = 0;
  s.work.CardPosition = 0;
  // Set again only when this opening's password is typed: the main window then opens the
  // load target.
  f.PasswordTyped = 0;

  f.OpenedExtension = lowerText(extensionOf(p.BasePath));
  if (f.OpenedExtension == "txt") {
    if (!ReadTextBase(s, p.BasePath)) {
      p.BasePath = openedBasePath(p);
      return;
    }
    forgetBaseFiles(s);
    f.BaseLoaded = 1;
    s.storage.BaseOpenForSave = Cell::number(1);
    selectAllRecords(s.base);
  } else {
    const std::string own = lowerText(s.programSettings.BaseExtension);
    if (f.OpenedExtension != own && f.OpenedExtension != "arx" && f.OpenedExtension != kDefaultBaseExtension)
      s.dialogs().message("Этот файл - не файл базы данных системы КВЕРОН");
    SetBasePaths(s);
    // Opening asks for the base's password; the reads that follow a save do not.
    loadBase(s, true);
    if (s.quitRequested()) return;
  }
  // The selection's conditions and the analysis were of the base before.
  s.selection = SelectionState{};
  s.startAnalysesOver();

  f.BaseOpened = 1;
  h.baseOpened(s.header.SimpleMainMenu == 1);
}

bool OpenOrUpdateDialog(Session& s, const std::string& fileName) {
  if (s.card() != nullptr) s.loadHooks().openCommandStarted();
  ProgramSettings& ps = s.programSettings;
  const int extLength = charCount(ps.BaseExtension);
  if (extLength > 3 || extLength < 2) {
    ps.BaseExtension = kDefaultBaseExtension;
    ps.BaseExtensionDot = "." + ps.BaseExtension;
  }
  const std::string chosen =
      FileDialog(s, kOpenFileDialog, fileName, " Открыть (зарузить) базу данных",
                 "( *." + ps.BaseExtension + ")|*." + ps.BaseExtension + "|All Files (*.*)|*.*", 1)
          .path;
  if (chosen.empty() || refusedAsUnreadable(s, chosen) || !fileExists(chosen) || refusedAsBase(s, chosen)) return false;

  s.storage.paths.BasePath = chosen;
  InsertRecentBase(ps, chosen);
  SaveProgramSettings(s);
  OpenDatabase(s);
  return true;
}

void ShowLoadTarget(Session& s) {
  static constexpr const char* kCaptions[] = {"Загружать в МЕНЮ", "Загружать в АНКЕТУ", "Загружать в ТАБЛИЦУ"};
  const int target = s.baseSettings.LoadTarget;
  if (target >= 0 && target <= 2) s.loadHooks().loadTargetChanged(kCaptions[target]);
}

}  // namespace model
