#pragma once
// The record as printable text: the card page as the card shows it (the record text view) and
// the own-format document in its print order (the record text view with network export). Both
// windows show the same labels: three header lines, the record line, the body and two
// signature lines; their copy texts, the record text file of the network folder and the editor
// file are made from those labels as they stand.

#include <array>
#include <optional>
#include <string>

namespace model {
class Session;
}

namespace documents {

// What the record text views show.
struct RecordTextLabels {
  std::array<std::string, 3> headers;  // Zgl(0..2)
  std::string name;                    // Mfio: two blanks, then the record's name
  std::string id;                      // Mist
  std::string date;                    // Mdata
  bool dateShown = true;
  std::string body;        // AANK and AANK2
  std::string signature1;  // Mpodpi1
  std::string signature2;  // Mpodpi2
};

// The separator of a short line when the setting is empty, as the separator box starts.
inline constexpr const char* kDefaultRecordTextSeparator = "   -   ";

// The current record as the current card page shows it: the page's positions from 3 on that
// have a form row and column, the signature parameters left out.
RecordTextLabels FillCardPreview(const model::Session& s);

// The current record as the current document: PrintOrder's parameters in order. separatorBox
// is the text of the separator box, used when the separator setting is empty.
RecordTextLabels CET_ZRT2(const model::Session& s, const std::string& separatorBox = kDefaultRecordTextSeparator);

// The copy texts, from the labels and the edit box's text as they stand (line ends CR LF).
// With the record line: "Копия в карман"; without it: "Копия  всего текста" and the copy
// text of the card page view.
std::string copyTextWithRecordLine(const RecordTextLabels& labels, const std::string& editText);
std::string copyTextWithoutRecordLine(const RecordTextLabels& labels, const std::string& editText);

// The record text file of the current record and document in NetworkExportFolder:
// <folder>/<safe ID>-<DocumentName>.txt; nullopt when the folder or the ID is empty or the
// name would leave the folder.
std::optional<std::string> recordTextFilePath(const model::Session& s);
// Writes the copy text and one line end (Windows-1251) into the record text file as a whole:
// the collector never reads a part of it. OwnDocRequested := 1. False on any failure.
bool writeRecordTextFile(model::Session& s, const std::string& copyText);
// True when an activation of the record text view with network export writes the file.
bool exportOnActivation(const model::Session& s);

// The editor file (FAST/FWordPad.txt under the program root).
std::string editorFilePath(const model::Session& s);
// Writes the copy text and one line end (Windows-1251) into the editor file, readable by the
// user only, and starts the editor on it: TextEditorPath when it names a program here, else
// the desktop's default program. Every failure shows the editor message; false then.
bool openInTextEditor(model::Session& s, const std::string& copyText);
// Writes the editor file only; false when it could not be written.
bool writeEditorFile(const model::Session& s, const std::string& copyText);
extern const char* const kEditorFailed;

// The font size after a click on ▲ (step 0) or ▼ (step 1), between 4 and maxSize.
float fontStep(float size, int step, float maxSize);

// The width the record text view takes when it has none: its resize rule's width for a window
// narrower than 1000, and its opening width without a stored place.
inline constexpr int kRecordTextWindowWidth = 10800;

// The window's size by the resize rule of the record text view with network export: a width
// above 32000 is 32000, one below 1000 is kRecordTextWindowWidth, a height below 1000 is 12000.
struct TwipExtent {
  int width = 0;
  int height = 0;
};
TwipExtent recordTextWindowExtent(TwipExtent size);

// The header being edited, stored by its index: 0 organisation, 1 department, 2 the name of
// the current document in the document table (third header of the document view).
void storeDocumentHeader(model::Session& s, int index, const std::string& text);
// The panel's third header box: PagePrintHeader(0) and the document's name in the table.
void storePanelThirdHeader(model::Session& s, const std::string& text);
// The card page view's headers: 0, 1 as above, 2 PagePrintHeader of the current card page.
void storeCardPageHeader(model::Session& s, int index, const std::string& text);

}  // namespace documents
