#pragma once
// The record text views as controllers over a small view: the own-format document view (with
// the network export) and the card page view. The windows show what the controller composes
// and pass their commands on.

#include <array>
#include <string>
#include <vector>

#include "documents/record_text.h"

namespace model {
class PlacedWindow;
class Session;
}  // namespace model
namespace services {
class TextClipboard;
}

namespace documents {

class RecordTextView {
 public:
  virtual ~RecordTextView() = default;
  // Fills the header, record, body and signature labels and the edit box.
  virtual void showLabels(const RecordTextLabels& labels) = 0;
  // The edit box's text as the user left it.
  virtual std::string editText() const = 0;
  // The third header label after an edit.
  virtual void showHeader(int index, const std::string& text) = 0;
  // The panel that tells the network write failed.
  virtual void showNetworkErrorPanel() {}
  // The window's place and size, for its settings file and the size commands.
  virtual model::PlacedWindow* placedWindow() { return nullptr; }
  // The header labels as they stand (the settings panel's header boxes start from them).
  virtual std::string headerText(int /*index*/) const { return {}; }
};

// What the settings panel shows when it opens.
struct RecordTextSettingsPanel {
  std::string separator;   // Trrr
  int layout = 0;          // the Rank label shown white
  std::string editorPath;  // Tredakt
  std::string filePath;    // PUT_F
  // Both signature lists: item k is parameter k ("0не задано", "1. <short name>", ...).
  std::vector<std::string> signatureItems;
  std::array<int, 2> signatureParam{};       // the lists' selections
  std::array<bool, 2> signatureOn{};         // podp11, podp22
  std::array<std::string, 2> signatureText;  // Tmsg1, Tmsg2
  std::array<std::string, 3> headers;        // ZAG(0..2)
};

// The captions of the settings panel's messages.
extern const char* const kSavedForThisComputer;
extern const char* const kNotSavedForThisComputer;

inline constexpr float kRecordTextStartFont = 11;

class RecordTextController {
 public:
  // documentView: the own-format document with its network export; else the card page.
  RecordTextController(model::Session& s, RecordTextView& view, services::TextClipboard& clipboard, bool documentView);

  // The activation: the labels composed anew; the document view then writes the record text
  // file once for the document requested last.
  void activate();
  const RecordTextLabels& labels() const { return labels_; }

  // "Копия в карман" of the document view: clipboard emptied, then the text with the record
  // line. The card page view's copy: the text without it, also written into the editor file.
  void copyWithRecordLine();
  // "Копия  всего текста": the text without the record line replaces the clipboard's text.
  void copyWithoutRecordLine();
  // The text editor on the copy text.
  void openInEditor();
  // "З Р Т": the copy, then the record text file; the error panel unless NetExportHintOff.
  bool writeNetworkFile();
  const std::string& copyText() const { return copyText_; }

  // ▲ (step 0) and ▼ (step 1); the new size.
  float fontStep(int step);
  float fontSize() const { return fontSize_; }

  // A header typed in place (index 0..2).
  void headerTyped(int index, const std::string& text);

  // "Сохранить для всех компьютеров в сети": the whole base saved; the message tells the outcome.
  bool saveForAllComputers();

  // ---- the settings panel ----
  RecordTextSettingsPanel openSettings();
  void closeSettings() { settingsOpen_ = false; }
  bool settingsOpen() const { return settingsOpen_; }
  // The header boxes: 0 and 1 as the headers typed in place, 2 the page header of page 0 and
  // the document's name.
  void panelHeaderTyped(int index, const std::string& text);
  void setLayout(int layout);
  void separatorTyped(const std::string& text);
  // k 0 or 1: the first or second signature line.
  void setSignatureOn(int k, bool on);
  void setSignatureParam(int k, int param);
  void signatureTextTyped(int k, const std::string& text);
  // The editor's path and the file path kept, then the window's settings saved.
  void saveEditorPath(const std::string& path);
  void saveFilePath(const std::string& path);
  // This computer's window settings ("FA") with the window's place; true when written.
  bool saveWindowSettings();
  // "Сохранить для этого компьютера": the document view tells the outcome, the card page
  // view says nothing.
  bool saveForThisComputer();
  // The card page view's "сохр для всех компьютеров": the window's size becomes the size of
  // "Установки по умолчанию", stored with the card settings and the base.
  void keepSizeForAllComputers();
  // "Установки по умолчанию": the size kept for all computers; the document view also takes
  // the default separator and the full names. Nothing is saved.
  void defaults();
  // ▼ (300) and "мах высоту формы" (100): taller, then saved.
  void taller(int twips);
  // "для узких экранов": the window's top above the screen or back at 0, then saved.
  void narrowScreenTop();

 private:
  model::Session& s_;
  RecordTextView& view_;
  services::TextClipboard& clipboard_;
  bool documentView_;
  RecordTextLabels labels_;
  std::string copyText_;
  float fontSize_ = kRecordTextStartFont;
  bool settingsOpen_ = false;
};

// The request of an own-format document: the next activation of the document view writes the
// record text file once (when the export options allow).
void RequestRecordTextExport(model::Session& s);

}  // namespace documents
