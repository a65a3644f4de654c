#pragma once
// The record text views as controllers over a small view: the own-format document view (with
// the network export) and the card page view. The windows show what the controller composes
// and pass their commands on.

#include <string>

#include "documents/record_text.h"

namespace model {
class Session;
}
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
};

inline constexpr float kRecordTextStartFont = 11;

class RecordTextController {
 public:
  // documentView: the own-format document with its network export; else the card page.
  RecordTextController(model::Session& s, RecordTextView& view, services::TextClipboard& clipboard,
                       bool documentView);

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

 private:
  model::Session& s_;
  RecordTextView& view_;
  services::TextClipboard& clipboard_;
  bool documentView_;
  RecordTextLabels labels_;
  std::string copyText_;
  float fontSize_ = kRecordTextStartFont;
};

// The request of an own-format document: the next activation of the document view writes the
// record text file once (when the export options allow).
void RequestRecordTextExport(model::Session& s);

}  // namespace documents
