/*
 * Drives the record text window in one of two modes fixed by documentView_: the own-format
 * document or the card page. activate() composes labels_, and the copy commands join them with the
 * edit box's current text into copyText_, which then goes to the clipboard, the editor or the
 * record text file. A pending export is a flag in the session, set by RequestRecordTextExport and
 * taken by the next activation of the document view. The settings commands change the session's
 * window options and base settings at once, while writing them to disk is left to the save
 * methods.
 */
#include "documents/record_text_view.h"

#include <algorithm>
#include <cmath>

#include "documents/state.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "services/clipboard_tables.h"

namespace documents {

// The extern declaration in the header gives these two external linkage; a const at namespace
// scope would otherwise be local to this source file.
const char* const kSavedForThisComputer = "OK - сохранено НА ЭТОМ КОМПЬЮТЕРЕ успешно ! ";
const char* const kNotSavedForThisComputer = "ОШИБКА - настройки окна НЕ сохранены на этом компьютере";

namespace {
constexpr const char* kSavedForAll = "OK - сохранено в базе данных УСПЕШНО ! ";
constexpr const char* kWindowSettingsKey = "FA";
constexpr const char* kNoParameterItem = "0не задано";
}  // namespace

// Requests do not add up: two of them before the next activation still lead to one write.
void RequestRecordTextExport(model::Session& s) { s.documents.RecordTextExportPending = 1; }

// The session, the view and the clipboard are held by reference and must outlive the controller.
RecordTextController::RecordTextController(model::Session& s, RecordTextView& view, services::TextClipboard& clipboard,
                                           bool documentView)
    : s_(s), view_(view), clipboard_(clipboard), documentView_(documentView) {}

void RecordTextController::activate() {
  labels_ = documentView_ ? CET_ZRT2(s_) : FillCardPreview(s_);
  view_.showLabels(labels_);
  if (!documentView_) return;
  // One write per request: later activations compose the text again and write nothing.
  const bool pending = s_.documents.RecordTextExportPending == 1;
  // Cleared before the write and whatever exportOnActivation answers, so a refused or failed
  // export is not tried again until a new request sets the flag.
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

// The document view goes through copyWithRecordLine, so opening the editor there replaces the
// clipboard's text too. The card page view only refreshes copyText_ and leaves the clipboard
// alone.
void RecordTextController::openInEditor() {
  if (documentView_) {
    copyWithRecordLine();
  } else {
    copyText_ = copyTextWithoutRecordLine(labels_, view_.editText());
  }
  openInTextEditor(s_, copyText_);
}

// The text comes from copyWithRecordLine, so the clipboard is replaced as well, also when
// activate() calls this for a pending export. NetExportHintOff silences only the panel: a failed
// write still returns false.
bool RecordTextController::writeNetworkFile() {
  s_.documents.OwnDocRequested = 1;
  copyWithRecordLine();
  if (writeRecordTextFile(s_, copyText_)) return true;
  if (s_.documents.NetExportHintOff != 1) view_.showNetworkErrorPanel();
  return false;
}

float RecordTextController::fontStep(int step) {
  // The namespace must be spelled out: the plain name would find this member and hide the free
  // function.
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

// ---- the settings panel ----

RecordTextSettingsPanel RecordTextController::openSettings() {
  const model::BaseSettings& c = s_.baseSettings;
  RecordTextSettingsPanel p;
  p.separator = c.RecordTextSeparator;
  p.layout = s_.windowOptions.RecordTextLayout;
  p.editorPath = s_.windowOptions.TextEditorPath;
  p.filePath = c.RecordTextFilePath;
  p.signatureItems.emplace_back(kNoParameterItem);
  const model::Base& b = s_.base;
  // Each parameter gets an item even when it has no name, which keeps item k on parameter k. With
  // ParamCount 3 and names up to 2, the last item is "3. ".
  for (int k = 1; k <= b.ParamCount; ++k)
    p.signatureItems.push_back(std::to_string(k) + ". " +
                               (k <= b.ParamNames.upper() ? model::cellText(b.ParamNames(k)) : ""));
  // A parameter the base no longer has: the list shows item 0.
  const auto item = [&](int param) { return param >= 0 && param <= b.ParamCount ? param : 0; };
  // Only the panel's selection falls back; the stored setting stays. With 40 parameters a stored
  // 57 selects item 0, and a stored 40 selects item 40.
  p.signatureParam = {item(c.Signature1Param), item(c.Signature2Param)};
  p.signatureOn = {c.Signature1On == 1, c.Signature2On == 1};
  p.signatureText = {c.Signature1Text, c.Signature2Text};
  for (int i = 0; i < 3; ++i) p.headers[static_cast<std::size_t>(i)] = view_.headerText(i);
  settingsOpen_ = true;
  return p;
}

// Unlike headerTyped, this stores headers 0 and 1 through storeDocumentHeader in both views.
void RecordTextController::panelHeaderTyped(int index, const std::string& text) {
  if (index == 2) {
    storePanelThirdHeader(s_, text);
  } else {
    storeDocumentHeader(s_, index, text);
  }
  view_.showHeader(index, text);
}

void RecordTextController::setLayout(int layout) {
  s_.windowOptions.RecordTextLayout = static_cast<std::int16_t>(layout);
}

void RecordTextController::separatorTyped(const std::string& text) {
  // Kept for this computer and for all: the window's settings and the card settings both hold it.
  s_.baseSettings.RecordTextSeparator = text;
  s_.windowOptions.RecordTextSeparator = text;
}

// Any k other than 0 means the second signature. The flag is stored as 1 or 0 because openSettings
// tests it against exactly 1.
void RecordTextController::setSignatureOn(int k, bool on) {
  (k == 0 ? s_.baseSettings.Signature1On : s_.baseSettings.Signature2On) = on ? 1 : 0;
}

void RecordTextController::setSignatureParam(int k, int param) {
  (k == 0 ? s_.baseSettings.Signature1Param : s_.baseSettings.Signature2Param) = static_cast<std::int16_t>(param);
}

void RecordTextController::signatureTextTyped(int k, const std::string& text) {
  (k == 0 ? s_.baseSettings.Signature1Text : s_.baseSettings.Signature2Text) = text;
}

void RecordTextController::saveEditorPath(const std::string& path) {
  s_.windowOptions.TextEditorPath = path;
  saveWindowSettings();
}

void RecordTextController::saveFilePath(const std::string& path) {
  s_.baseSettings.RecordTextFilePath = path;
  saveWindowSettings();
}

// Any outcome other than Written counts as a failure.
bool RecordTextController::saveWindowSettings() {
  // The separator in force goes into this computer's file too.
  s_.windowOptions.RecordTextSeparator = s_.baseSettings.RecordTextSeparator;
  return model::SaveFormSettings(s_, kWindowSettingsKey, view_.placedWindow(), 1) == model::SettingsWrite::Written;
}

bool RecordTextController::saveForThisComputer() {
  const bool saved = saveWindowSettings();
  if (documentView_) s_.dialogs().message(saved ? kSavedForThisComputer : kNotSavedForThisComputer);
  return saved;
}

// Changes the settings in the session only; nothing is written here.
void RecordTextController::keepSizeForAllComputers() {
  const model::PlacedWindow* w = view_.placedWindow();
  if (!w) return;
  // Clamped before rounding so that the 16-bit cast cannot overflow: a width of 40000 is kept as
  // 32767.
  s_.baseSettings.RecordTextDefaultWidth = static_cast<std::int16_t>(std::lround(std::clamp(w->Width(), 0.0, 32767.0)));
  s_.baseSettings.RecordTextDefaultHeight =
      static_cast<std::int16_t>(std::lround(std::clamp(w->Height(), 0.0, 32767.0)));
}

void RecordTextController::defaults() {
  // place() takes the height before the width. The window keeps its left and top; with no window
  // the size step is skipped, and the document view still resets its other settings.
  if (model::PlacedWindow* w = view_.placedWindow())
    w->place(w->Left(), w->Top(), s_.baseSettings.RecordTextDefaultHeight, s_.baseSettings.RecordTextDefaultWidth);
  if (!documentView_) return;
  // Only the base settings are reset here; the window options take over this separator in the next
  // saveWindowSettings.
  s_.baseSettings.RecordTextSeparator = kDefaultRecordTextSeparator;
  s_.windowOptions.RecordTextLayout = 1;
}

void RecordTextController::taller(int twips) {
  model::PlacedWindow* w = view_.placedWindow();
  if (!w) return;
  w->place(w->Left(), w->Top(), w->Height() + twips, w->Width());
  saveWindowSettings();
}

void RecordTextController::narrowScreenTop() {
  model::PlacedWindow* w = view_.placedWindow();
  if (!w) return;
  // Works as a toggle: a top of 0 or 300 goes to -1440, and -1440 comes back to 0. A top of -5
  // still counts as on the screen.
  w->place(w->Left(), w->Top() > -10 ? -1440 : 0, w->Height(), w->Width());
  saveWindowSettings();
}

}  // namespace documents
