// The base file as a whole: its header, the list of its sections, the trailer, and the
// full save and read.
#include "model/journal.h"
#include "model/base_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>

#include "model/allocation.h"
#include "model/alpha_index.h"
#include "model/atomic_file.h"
#include "model/base_copies.h"
#include "model/base_sections.h"
#include "model/cp1251.h"
#include "model/file_numbering.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/named_sets_file.h"
#include "model/number_text.h"
#include "model/paths.h"
#include "model/password_hash.h"
#include "model/session.h"
#include "model/settings_description.h"
#include "model/settings_sections.h"

namespace model {
namespace {

bool paramMarksPresent(const Session& s) { return s.header.ParamMarksPresent == 1; }
bool forecastsPresent(const Session& s) { return numericValue(s.header.ForecastCount) > 0; }
bool listPresent(const Session& s) { return numericValue(s.header.StoredListCount) > 0; }

constexpr SectionCodec kSections[] = {
    {"parameters", WriteParamSection, ReadParamSection, nullptr, 0},
    {"records", WriteRecordSection, ReadRecordSection, nullptr, 0},
    {"base settings", writeBaseSettingsSection, readBaseSettingsSection, nullptr, 0},
    {"list tables", writeListTableSection, readListTableSection, nullptr, 0},
    {"state table", WriteStateTableSection, ReadStateTableSection, nullptr, 0},
    {"chart ranges", WriteChartRangeSection, ReadChartRangeSection, nullptr, 0},
    {"base options", writeBaseOptionsSection, readBaseOptionsSection, nullptr, 141},
    {"parameter marks", WriteParamMarksSection, ReadParamMarksSection, paramMarksPresent, 0},
    {"card pages", writeCardPageSection, readCardPageSection, nullptr, 0},
    {"forecasts", WriteForecastSection, ReadForecastSection, forecastsPresent, 0},
    {"lists", writeListSection, readListSection, listPresent, 0},
    // Older files keep their documents table in the .fdc file, which the loading reads.
    {"documents", writeDocumentSection, readDocumentSection, nullptr, 146},
    {"record flags", WriteRecordFlagSection, ReadRecordFlagSection, nullptr, 158},
};

std::int32_t recordsWritten(const StorageState& st) {
  const std::int64_t n =
      static_cast<std::int64_t>(st.LastRecordToSave) - std::max<std::int32_t>(1, st.SaveRange[0]) + 1;
  return n > 0 ? static_cast<std::int32_t>(n) : 0;
}

// A password as it goes to the file: always the stored form (one set in plain text by a
// caller is hashed now).
std::string storedForm(std::string& password) {
  if (!password.empty() && !isPasswordHashText(password)) password = PasswordHashText(password);
  return password;
}

// Everything the header's counts ask for must fit in the file, and what its reserves add
// must stay in proportion to what the base holds and fit in memory: a damaged header is a
// failed read, not an allocation of gigabytes.
void checkHeaderCounts(const Base& b, std::size_t fileSize, double memoryBytes) {
  const double size = static_cast<double>(fileSize);
  for (const double count : {static_cast<double>(b.RecordCount), static_cast<double>(b.ParamCount),
                             static_cast<double>(b.MenuRowCount), static_cast<double>(b.PageCount)})
    if (count < 0 || count > size) throw ReadError("bad count in the header");
  try {
    checkReservesBudget(b);
  } catch (const AllocationError&) { throw ReadError("the header's reserves are out of proportion to the base"); }
  checkFitsInMemory(b, memoryBytes);
}

}  // namespace

double numericValue(const Cell& c) {
  if (c.isNumber()) return c.asNumber();
  if (c.isText()) {
    if (const auto v = parseNumber(c.textView())) return *v;
  }
  return 0;
}

std::span<const SectionCodec> baseFileSections() { return kSections; }

namespace {
// The records and their flags are the journal's, not the settings'.
bool describesTheBase(const SectionCodec& section) {
  return section.read != ReadRecordSection && section.read != ReadRecordFlagSection;
}
}  // namespace

SettingsDescription describeSettings(Session& s) {
  // A description, not a file: a password kept plain since the read stays so (hashing each
  // would take as long as a save of the base).
  const PasswordsAsHeld plain;
  SettingsDescription d;
  for (const SectionCodec& section : kSections) {
    if (!describesTheBase(section)) continue;
    ItemWriter w;
    w.markItems();
    if (!section.present || section.present(s)) section.write(s, w);
    SettingsDescription::Section out;
    out.marks = w.marks();
    out.text = w.take();
    out.owned = section.write == WriteParamSection || section.write == writeBaseSettingsSection ||
                section.write == writeBaseOptionsSection || section.write == writeCardPageSection;
    d.sections.push_back(std::move(out));
  }
  d.paramNames.reserve(static_cast<std::size_t>(std::max<int>(s.base.ParamCount, 0)));
  for (int p = 1; p <= s.base.ParamCount; ++p) d.paramNames.push_back(cellText(s.base.ParamNames(p)));
  return d;
}

void readSettingsSections(Session& s, const std::vector<std::optional<std::string>>& texts) {
  std::size_t i = 0;
  for (const SectionCodec& section : kSections) {
    if (!describesTheBase(section)) continue;
    if (i < texts.size() && texts[i] && !texts[i]->empty()) {
      ItemReader r(*texts[i]);
      section.read(s, r);
    }
    ++i;
  }
}

void writeBaseHeader(Session& s, ItemWriter& w, std::int32_t written) {
  const Base& b = s.base;
  BaseHeader& h = s.header;
  w.integer(s.storage.FileVersion);        // 1
  w.integer(written);                      // 2
  w.empty();                               // 3, reserved
  w.integer(b.MenuRowCount);               // 4
  w.cell(b.RecordReserve);                 // 5
  w.cell(b.ParamReserve);                  // 6
  w.integer(b.MenuRowReserve);             // 7
  w.integer(b.PageCount);                  // 8
  w.integer(h.AutoIdOn);                   // 9
  w.cell(h.HeaderItem10);                  // 10
  w.integer(b.ParamCount);                 // 11
  w.cell(h.ForecastCount);                 // 12
  w.integer(h.CardFormEnabled);            // 13
  w.cell(h.StoredListCount);               // 14
  w.integer(h.ParamMarksPresent);          // 15
  w.integer(h.HeaderItem16);               // 16
  w.empty();                               // 17, reserved
  w.integer(h.AutoDateOn);                 // 18
  w.integer(h.LastChangeDate);             // 19
  w.integer(h.IdByDate);                   // 20
  w.integer(h.BaseScrambleOn);             // 21
  w.text(h.JsonFolder);                    // 22
  w.text(h.HistoryFolder);                 // 23
  w.integer(h.HideLockedData);             // 24
  w.integer(h.ListDayMode);                // 25
  w.integer(h.NameUpperCase);              // 26
  w.empty();                               // 27, reserved
  w.text(storedForm(h.ModePassword));      // 28
  w.text(storedForm(h.SettingsPassword));  // 29
  w.integer(h.HeaderItem30);               // 30
  w.integer(h.CardBorderless);             // 31
  w.integer(h.SimpleMainMenu);             // 32
  w.text(h.ExcelArchiveFolder);            // 33
  w.endStatement();
}

void readBaseHeader(Session& s, ItemReader& r) {
  Base& b = s.base;
  BaseHeader& h = s.header;
  s.storage.FileVersion = r.int16();  // 1
  b.RecordCount = r.int32();          // 2
  r.skip();                           // 3
  b.MenuRowCount = r.int16();         // 4
  b.RecordReserve = r.variant();      // 5
  b.ParamReserve = r.variant();       // 6
  b.MenuRowReserve = r.int16();       // 7
  b.PageCount = r.int16();            // 8
  h.AutoIdOn = r.int16();             // 9
  h.HeaderItem10 = r.variant();       // 10
  b.ParamCount = r.int16();           // 11
  h.ForecastCount = r.variant();      // 12
  h.CardFormEnabled = r.byte();       // 13
  h.StoredListCount = r.variant();    // 14
  h.ParamMarksPresent = r.byte();     // 15
  h.HeaderItem16 = r.int16();         // 16
  r.skip();                           // 17
  h.AutoDateOn = r.int16();           // 18
  h.LastChangeDate = r.int32();       // 19
  h.IdByDate = r.int16();             // 20
  h.BaseScrambleOn = r.int16();       // 21
  h.JsonFolder = r.text();            // 22
  h.HistoryFolder = r.text();         // 23
  h.HideLockedData = r.int16();       // 24
  h.ListDayMode = r.int16();          // 25
  h.NameUpperCase = r.int16();        // 26
  r.skip();                           // 27
  // Passwords an older version kept in plain text are hashed as they are read.
  h.ModePassword = storedPasswordFromItem(r.text());      // 28
  h.SettingsPassword = storedPasswordFromItem(r.text());  // 29
  h.HeaderItem30 = r.int32();                             // 30
  h.CardBorderless = r.int16();                           // 31
  h.SimpleMainMenu = r.int16();                           // 32
  h.ExcelArchiveFolder = r.text();                        // 33
}

namespace {
void writeBaseFile(Session& s, ItemWriter& w) {
  const std::int32_t written = recordsWritten(s.storage);
  writeBaseHeader(s, w, written);
  for (const SectionCodec& section : kSections)
    if (!section.present || section.present(s)) section.write(s, w);
  w.statement(written);
}

// The file goes to the disk a few MB at a time as it is written.
constexpr std::size_t kSavePieceBytes = std::size_t{4} << 20;

// The full save's count of parameters: up to the last one with a name, so that a parameter
// of the file whose name was cleared goes. A parameter the file does not have yet (added in
// memory since the file was read or saved) that holds values is written all the same,
// named or not: a column typed into before it was named keeps its values.
void recountParametersForFullSave(Base& b) {
  const int counted = b.ParamCount;
  RecountParameters(b);
  for (int p = std::min<int>(counted, b.ValueTable.paramUpper()); p > b.ParamCount; --p) {
    if (fileParamOf(b, p) >= 0) continue;
    const CellColumn& column = b.ValueTable.column(p);
    // Record 0 holds no record's value.
    if (column.size() < 2 ||
        std::none_of(column.begin() + 1, column.end(), [](const Cell& c) { return c.length() > 0; }))
      continue;
    b.ParamCount = static_cast<std::int16_t>(p);
    b.ParamCountV = Cell::number(b.ParamCount);
    return;
  }
}
}  // namespace

std::string baseFileBytes(Session& s) {
  ItemWriter w;
  // Most of a file is its records: a few bytes a cell.
  w.reserve(static_cast<std::size_t>(recordsWritten(s.storage)) * (static_cast<std::size_t>(s.base.ParamCount) + 2) *
                7 +
            4096);
  writeBaseFile(s, w);
  return w.take();
}

bool SaveDatabase(Session& s, const std::string& path, int mode) {
  StorageState& st = s.storage;
  // Without a base read (or a new one to be written) there is nothing to save.
  if (st.ForceSave <= 0 && numericValue(st.BaseOpenForSave) < 1) return false;
  // A base written over one of its own companion files would destroy that file, and one
  // written over a text base (a base opened from one has that path) would destroy the text.
  const std::string ext = extensionOf(path);
  if (isCompanionExtension(ext) || lowerText(ext) == "txt") return false;
  const std::int16_t forceSave = st.ForceSave;
  st.ForceSave = 0;

  struct BusyPointer {
    ShellHooks& shell;
    explicit BusyPointer(ShellHooks& h) : shell(h) { shell.setBusyPointer(true); }
    ~BusyPointer() { shell.setBusyPointer(false); }
  } busy(s.shell());

  // The counters describe the file on the disk: a save that writes no file leaves them as
  // they were.
  const std::int32_t oldLast = st.LastRecordToSave;
  const std::int32_t oldSaved = st.SavedRecordCount;
  const std::int32_t oldAtLoad = st.RecordsAtLoad;
  auto fail = [&] {
    st.LastRecordToSave = oldLast;
    st.SavedRecordCount = oldSaved;
    st.RecordsAtLoad = oldAtLoad;
    st.ForceSave = forceSave;
    return false;
  };

  const BasePaths& p = st.paths;
  const bool companions = !p.BasePathNoExt.empty();
  // The base's own file, as against a copy written elsewhere.
  const bool toBase = companions && path == p.BasePath;
  // While records or parameters lie elsewhere than in the file, the journal's lines name the
  // file's: only the full save, which maps them, may write the moved base over the file.
  if (toBase && s.base.fileNumbering.moved) mode = 1;
  // Nor may a save in place write cells that were changed without journal lines (pasted,
  // converted, new parameters) while kept lines wait to be replayed over them.
  if (toBase && mode == 0 && s.storage.TableStructureEdited > 0) mode = 1;
  const std::string journal = companions ? baseFolderJournalPath(s) : std::string();
  const std::string allocator = companions ? recordAllocatorPath(s) : std::string();
  JournalState& j = s.journal;

  // Writes the file; throws on a failure of the disk.
  auto writeFile = [&]() -> bool {
    if (mode <= 0) {
      st.LastRecordToSave = st.SavedRecordCount;
    } else {
      recountParametersForFullSave(s.base);
      RecountRecords(s.base, st);
      st.LastRecordToSave = st.SavedRecordCount = s.base.RecordCount;
    }
    st.RecordsAtLoad = st.LastRecordToSave;
    st.FileVersion = st.ProgramFileVersion;
    FileReplacement file(path, st.saveOptions);
    ItemWriter w;
    w.streamTo([&file](std::string_view bytes) { file.write(bytes); }, kSavePieceBytes);
    writeBaseFile(s, w);
    w.flush();
    if (!file.commit()) return false;
    if (mode != 1) st.LastRecordToSave = st.RecordsAtLoad = st.SavedRecordCount;
    return true;
  };
  // The journal's changes are in the file now: the journal and the allocator are emptied.
  // False when one of them could not be (the file stays written; a journal that keeps its
  // lines only replays them again).
  auto emptyFile = [](const std::string& file) {
    try {
      CreateEmptyFile(file);
      return true;
    } catch (const std::exception&) { return false; }
  };
  auto emptyJournal = [&]() -> bool {
    const bool journalEmptied = emptyFile(journal);
    if (journalEmptied && (journal == j.journalPath || j.journalPath.empty())) {
      j.JournalReadOffset = 1;
      j.JournalLength = 0;
    } else if (journalEmptied) {
      j.BaseFolderReadOffset = 1;
    }
    const bool allocatorEmptied = emptyFile(allocator);
    return journalEmptied && allocatorEmptied;
  };

  bool emptied = true;
  try {
    if (!(s.loadFlags.FirstLoadToday > 0 || s.loadFlags.ExitInProgress > 0 || s.baseSettings.NoSaveBackup > 0))
      SaveBackup(s);

    if ((mode == 1 || toBase) && companions && !j.lockPath.empty()) {
      // Every save of the base runs under the lock, and only while the journal is the one
      // this workstation read with its base: after another workstation's full save or fold
      // its cells are older than the file's (the user is told to read the base again).
      // The full save then reads in the lines appended since by others, writes the file and
      // empties the journal under a new generation, so that no line and no record number is
      // lost between.
      bool written = false;
      withJournalLock(
          s,
          [&](LockedJournal& locked) {
            if (!locked.current()) return false;
            if (mode != 1) {
              written = writeFile();
              return written;
            }
            const ReplayResult replay = locked.replay(journal);
            if (replay != ReplayResult::Applied && replay != ReplayResult::NoFile) return false;
            const bool moved = s.base.fileNumbering.moved;
            if (moved) {
              // The journal's lines name the records and parameters of the file being replaced:
              // replayed onto the renumbered file they would land elsewhere. So the journal is
              // emptied first, under a new generation, and put back should the file not be
              // written; a journal that cannot be emptied leaves everything as it was.
              std::string lines;
              try {
                if (fileExists(journal)) lines = readFileContents(journal);
              } catch (const std::exception&) { return false; }
              if (!locked.renewGeneration() || !emptyFile(journal)) return false;
              bool fileWritten = false;
              try {
                fileWritten = writeFile();
              } catch (const std::exception&) {}
              if (!fileWritten) {
                if (!lines.empty()) replaceFileContents(journal, lines);
                return false;
              }
              written = true;
              if (!renumberNamedSetsFile(s, FileNumberLookup(s.base)))
                s.dialogs().message("Не удалось перенумеровать наборы в файле " + namedSetsPath(s));
              st.LastRecordToSave = st.SavedRecordCount = st.RecordsAtLoad = s.base.RecordCount;
              emptied = emptyJournal();
              return true;
            }
            if (!writeFile()) return false;
            written = true;
            st.LastRecordToSave = st.SavedRecordCount = s.base.RecordCount;
            if (!locked.renewGeneration()) {
              // Nothing emptied: the allocator still counts from the records read before.
              st.RecordsAtLoad = oldAtLoad;
              emptied = false;
              return true;
            }
            st.RecordsAtLoad = s.base.RecordCount;
            emptied = emptyJournal();
            return true;
          },
          LockPurpose::Save);
      if (!written) return fail();
    } else {
      // A base whose journal nobody shares yet (its files were never opened here).
      if (!writeFile()) return fail();
      if (mode == 1) {
        st.LastRecordToSave = st.SavedRecordCount = st.RecordsAtLoad = s.base.RecordCount;
        if (companions) emptied = emptyJournal();
      }
    }
  } catch (const std::exception&) {
    // A backup copy or the file could not be written, or the records to write lie outside
    // the arrays.
    return fail();
  }
  removeStaleTemporaryFiles(path, std::chrono::hours(1));
  // The file's numbering and settings are the base's again.
  if (toBase || mode == 1) {
    resetFileNumbering(s.base);
    st.settingsAsRead = describeSettings(s);
    // Everything the base held unsaved is in the file now.
    if (mode == 1 && emptied) s.storage.TableStructureEdited = 0;
  }

  if (st.SaveRange[0] <= 1 && st.SaveRange[1] == s.base.RecordCount) {
    if (s.loadFlags.AutoSearchByName == 1 && companions) {
      // The base is saved; an index that cannot be written is rebuilt at the next load.
      try {
        SaveAlphaIndex(s, alphaIndexPath(s));
      } catch (const std::exception&) {}
    }
    s.windowOptions.MainCaption = s.windowOptions.MainCaptionCopy + "      " + st.paths.BasePath;
    s.shell().setMainCaption(s.windowOptions.MainCaption);
  } else {
    st.SaveRange = {1, s.base.RecordCount};
  }
  return emptied;
}

void ReadDatabase(Session& s, const std::string& path) {
  StorageState& st = s.storage;
  Base& b = s.base;
  if (path.empty()) {
    st.BaseOpenForSave = Cell::number(1);
    st.RecordsAtLoad = 0;
    s.dialogs().message("НЕ УКАЗАН ПУТЬ к базе данных)");
    s.requestQuit();
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(path), ec)) {
    s.dialogs().message("Вы не сохранили базу данных");
    return;
  }
  // A base is open for saving only once it was read to its end: a failed read leaves none
  // (its arrays hold a part of the file, which a save would write over the base).
  st.BaseOpenForSave = Cell();
  st.RecordsAtLoad = 0;

  try {
    InputFile file(path);
    ItemReader r(file);
    readBaseHeader(s, r);
    if (b.RecordReserve.asNumber() < 100 || !b.RecordReserve.isNumber()) b.RecordReserve = Cell::number(100);
    if (st.FileVersion > st.ProgramFileVersion) {
      s.dialogs().message("База данных записана в НОВОЙ версии - ОБНОВИТЕ ПРОГРАММУ ДО ВЕРСИИ - " +
                          std::to_string(st.FileVersion));
      s.requestQuit();
      return;
    }
    if (b.MenuRowReserve < 1) b.MenuRowReserve = 100;
    const LocalDateTime now = s.now();
    if (dayNumber(now.year, now.month, now.day) < s.header.LastChangeDate)
      s.dialogs().message(
          "Сбой системной даты OC Windows - ПРОВЕРЬТЕ и установите системную дату в настройках "
          "OC Windows до ведения новых записей");

    checkHeaderCounts(b, file.sizeAtOpen(), st.readOptions.memoryBytes);
    AllocateAll(b);
    // No selection of the previous base counts any longer: its run and conditions go.
    s.selection = SelectionState{};
    resetFileNumbering(b);
    // Nothing of the previous base survives; the store comes back only from this file.
    b.ForecastStore.redim(-1, -1, -1);
    b.ForecastRows = 0;

    for (const SectionCodec& section : kSections)
      if (st.FileVersion >= section.firstVersionRead && (!section.present || section.present(s))) section.read(s, r);

    st.RecordsAtLoad = r.int32();
    st.SavedRecordCount = b.RecordCount;
    if (st.RecordsAtLoad != b.RecordCount) {
      st.ReadFailed = 1;
      return;
    }

    st.RecordsAtLoad = st.SavedRecordCount = b.RecordCount;
    dropPlainPasswordsOfNoUser(s);
    st.BaseOpenForSave = Cell::number(1);
    s.shell().showAnalysisMenuPicture();
  } catch (const std::exception&) {
    // A read, conversion or allocation error: the arrays keep what was read so far, and the
    // loading recovers the base from its copies.
    st.ReadFailed = 1;
  }
}

}  // namespace model
