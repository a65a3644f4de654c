#pragma once
// The sections of a base file that hold the parameters, the records and the whole tables
// of the in-memory base. Writers take what is in memory; readers fill the freshly
// allocated arrays and throw ReadError (or std::out_of_range for an index outside the
// arrays) on failure.

namespace model {

class Session;
class ItemWriter;
class ItemReader;
struct Base;

// Types, the two parameter-section options, names, menu rows with the users' passwords.
void WriteParamSection(Session& s, ItemWriter& w);
// Also repairs names that begin with a digit (with a message) and computes StateCounts.
void ReadParamSection(Session& s, ItemReader& r);
// After a sound read: only the rows of users (the states of ResponsibleColumn) hold
// passwords, so a plain text an older file kept in another row is no one's and is dropped.
// The users' plain passwords stay as read, accepted as they stand, and are hashed once each
// when the base is next written: a read hashes nothing, however many rows the file holds.
void dropPlainPasswordsOfNoUser(Session& s);

// While one lives on this thread, the parameter section writes the users' passwords as memory
// holds them, a plain one unhashed: for comparing settings texts, never for a file.
class PasswordsAsHeld {
 public:
  PasswordsAsHeld();
  ~PasswordsAsHeld();
  PasswordsAsHeld(const PasswordsAsHeld&) = delete;
  PasswordsAsHeld& operator=(const PasswordsAsHeld&) = delete;
};

// The values of records SaveRange(0)..LastRecordToSave, plain or scrambled.
void WriteRecordSection(Session& s, ItemWriter& w);
// RecordCount records into rows 1..RecordCount, converting each value by its type.
void ReadRecordSection(Session& s, ItemReader& r);

// SavedExclusions of the records written.
void WriteRecordFlagSection(Session& s, ItemWriter& w);
void ReadRecordFlagSection(Session& s, ItemReader& r);

// StateExtras, menu rows 0..MenuRowCount.
void WriteStateTableSection(Session& s, ItemWriter& w);
void ReadStateTableSection(Session& s, ItemReader& r);

// ChartMinSetting and ChartMaxSetting of every parameter.
void WriteChartRangeSection(Session& s, ItemWriter& w);
void ReadChartRangeSection(Session& s, ItemReader& r);

// ParamMarks, menu rows 0..MenuRowCount by marks 0..3.
void WriteParamMarksSection(Session& s, ItemWriter& w);
void ReadParamMarksSection(Session& s, ItemReader& r);

// ForecastStore, cell by cell.
void WriteForecastSection(Session& s, ItemWriter& w);
void ReadForecastSection(Session& s, ItemReader& r);

// ChartMin and ChartMax of every number parameter from the settings or, when the maximum
// setting is 0, from the data.
void ComputeChartRanges(Base& base);

}  // namespace model
