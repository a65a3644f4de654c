#pragma once
// The open base exported as a workbook sheet (row 1 the parameters' short names from B1,
// record r in row r + 1, parameter j in column j + 1) and its questionnaire as the paragraphs
// of a document, with the anonymisation options acting on the exported copy only: IDs and
// names replaced by neutral ones, the digits of the IDs scrambled by a permutation drawn for
// each export, one parameter left empty. The base itself never changes. A record the card
// would cover for the user logged in leaves its row empty.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "services/sheet_writer.h"

namespace model {
class Session;
}

namespace exchange {

inline constexpr int kLastSheetColumn = 16384;

// digits[d] replaces digit d (1..9); 0 stays.
using DigitMap = std::array<char, 10>;
DigitMap identityDigits();
// A random permutation of 1..9, never stored.
DigitMap randomDigits();

struct ExportOptions {
  // The last parameter exported: ParamCount, or L - 1 for a column limit of L.
  int lastParam = 0;
  bool anonymise = false;  // "Обезличить ID № и Name"
  bool scramble = false;   // "Зашифровать номера"
  DigitMap digits = identityDigits();
  int emptied = 0;  // "Обнулить заданный параметр": 0 none
};

// The IDs (parameter 1) of records 1..RecordCount as the export writes them: anonymised to
// "17-<i>" (i the first record holding that ID) and then scrambled, as the options say.
std::vector<std::string> exportedIds(const model::Session& s, const ExportOptions& options);

// Fills the sheet. progress(r, RecordCount) after each record.
void writeBaseSheet(const model::Session& s, services::SheetWriter& sheet, const ExportOptions& options,
                    const std::function<void(int, int)>& progress = {});

// The questionnaire: for each parameter from 1 until an empty short name, its name (after
// " <j>." when numbered), then each state on a paragraph of its own after 20 blanks.
std::vector<std::string> questionnaireParagraphs(const model::Session& s, bool numbered);

}  // namespace exchange
