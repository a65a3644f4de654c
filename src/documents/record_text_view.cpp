#include "documents/record_text_view.h"

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/session.h"
#include "services/clipboard_tables.h"

namespace documents {

namespace {
constexpr const char* kSavedForAll = "OK - сохранено в базе данных УСПЕШНО ! ";
}

void RequestRecordTextExport(model::Session& s) { s.documents.RecordTextExportPending = 1; }

RecordTextController::RecordTextController(model::Session& s, RecordTextView& view,
                                           services::TextClipboard& clipboard, bool documentView)
    : s_(s), view_(view), clipboard_(clipboard), documentView_(documentView) {}

void RecordTextController::activate() {
  labels_ = documentView_ ? CET_ZRT2(s_) : FillCardPreview(s_);
  view_.showLabels(labels_);
  if (!documentView_) return;
  // One write per request: later activations compose the text again and write nothing.
  const bool pending = s_.documents.RecordTextExportPending == 1;
  s_.documents.RecordTextExportPending = 0;
  if (pending && exportOnActivation(s_)) writeNetworkFile();
}

void RecordTextController::copyWithRecordLine() {
  if (!documentView_) {
    // The card page view's copy: the text without the record line, and the editor file.
    copyText_ = copyTextWithoutRecordLine(labels_, view_.editText());
    writeEditorFile(s_, copyText_);
    clipboard_.setText(copyText_);
    return;
  }
  copyText_ = copyTextWithRecordLine(labels_, view_.editText());
  clipboard_.clear();
  clipboard_.setText(copyText_);
}

void RecordTextController::copyWithoutRecordLine() {
  copyText_ = copyTextWithoutRecordLine(labels_, view_.editText());
  clipboard_.setText(copyText_);
}

void RecordTextController::openInEditor() {
  if (documentView_) {
    copyWithRecordLine();
  } else {
    copyText_ = copyTextWithoutRecordLine(labels_, view_.editText());
  }
  openInTextEditor(s_, copyText_);
}

bool RecordTextController::writeNetworkFile() {
  s_.documents.OwnDocRequested = 1;
  copyWithRecordLine();
  if (writeRecordTextFile(s_, copyText_)) return true;
  if (s_.documents.NetExportHintOff != 1) view_.showNetworkErrorPanel();
  return false;
}

float RecordTextController::fontStep(int step) {
  fontSize_ = documents::fontStep(fontSize_, step, documentView_ ? 24.0F : 12.0F);
  return fontSize_;
}

void RecordTextController::headerTyped(int index, const std::string& text) {
  if (documentView_) {
    storeDocumentHeader(s_, index, text);
  } else {
    storeCardPageHeader(s_, index, text);
  }
  view_.showHeader(index, text);
}

bool RecordTextController::saveForAllComputers() {
  const bool saved = model::SaveDatabase(s_, s_.storage.paths.BasePath, 0);
  s_.dialogs().message(saved ? kSavedForAll : model::kBaseWriteErrorText);
  return saved;
}

}  // namespace documents
