#pragma once
// The record card's state that outlives one showing of the card or that other windows read
// and set: its life flags, the open marks of the settings and design windows, the page list
// and record bar state, the value editor's flags, and the layout grid shared with the
// forecast window. The card's edit itself (record, parameter, position, pending edit, rights)
// is in WorkState.

#include <array>
#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"

namespace services {

// The layout of the card page last laid out; the forecast window lays its panel out with
// the same values. The row height never changes.
struct CardLayoutGrid {
  std::int16_t ColumnWidth = 2500;
  std::int16_t RowsPerColumn = 30;
  std::int16_t ColumnCount = 2;
  std::int16_t RowHeight = 240;
  std::int16_t LabelFontSize = 10;
};

struct CardState {
  // ---- life of the card window ----
  std::uint8_t CardCreated = 0;    // 1 once the window was created; never cleared
  std::int16_t CardLoaded = 0;     // 1 from the start of loading to the unload
  std::int16_t CardActivated = 0;  // 1 after the first completed activation
  std::int16_t CardOpen = 0;       // 1 while loaded with journal polling on

  // 1 after the user closed the registration-order list or the same-ID list; reset at load.
  std::int16_t RegListClosed = 0;
  std::int16_t SameIdListClosed = 0;

  // Open marks: each window sets its own to 1 while it is open. The card brings the marked
  // windows to the front in this order (FrmPoTab, ANKET, NASTR_NAUKA, NASTR07, NASTR_PANEL3).
  std::int16_t ListTableSettingsOpen = 0;
  std::int16_t AnketOpen = 0;
  std::int16_t SettingsWindowOpen = 0;
  std::int16_t AppearanceSettingsOpen = 0;
  std::int16_t FieldSettingsOpen = 0;
  std::array<std::int16_t, 5> WindowOpenMarks() const {
    return {ListTableSettingsOpen, AnketOpen, SettingsWindowOpen, AppearanceSettingsOpen, FieldSettingsOpen};
  }

  // Set by the first activation; from then on every layout pass stores the geometry.
  std::int16_t TrackWindowGeometry = 0;
  // The record bar's value when the card last showed a record.
  std::int32_t LastScrollValue = 1;
  // 1 after the first jump to the first or last record of the run; never cleared.
  std::int16_t EdgeJumpDone = 0;
  // 1 = the page list is shown (stored inverted as CardPageListHidden).
  std::int16_t CardPageListShown = 1;
  std::string TemplateExtension = ".xls";
  std::string DocumentTemplateExtension = ".xlsx";
  // 1 = a change of the page list's current cell selects no page.
  std::int16_t PageSwitchLock = 0;
  // Last position opened on each page; made anew whenever a record is shown.
  model::Vec<std::int16_t> PageLastPosition;
  std::int16_t IconsAtRest = 0;
  CardLayoutGrid LayoutGrid;

  // ---- the value editor and its satellites ----
  std::int16_t DynamicSlot = 0;
  std::string TypedPrefix;
  std::int16_t CaretEditMode = 0;
  std::int16_t SubEditorOpen = 0;
  std::int16_t KeepEditorOnFocus = 0;
  std::int16_t FocusFromPictureEditor = 0;
  std::int16_t KeepEditorOpen = 0;
  std::int16_t TextExpanded = 0;
  std::int16_t PopupSettingsOpen = 0;
  std::int16_t SettingsFromTextList = 0;
  std::int16_t FirstFieldEditPending = 0;
  model::Cell FieldAdjustMode;  // 1 while the field-settings window adjusts single fields
  std::int16_t ListClickMark = 0;

  // ---- users and locks (the design windows set them) ----
  std::int16_t CurrentUser = 0;
  std::int16_t UserLoggedIn = 0;
  std::int16_t RecordUser = 0;
  std::string PendingPassword;
  // 1 from the switch to the refusing rights mode until the mode password is typed; it
  // outlives the card, so that reopening the card does not end the mode.
  std::int16_t RefusingModeHeld = 0;
  std::int16_t NameClickHighlight = 0;
  std::int16_t CardLayoutSavedMark = 0;

  // Set by the documents window while it is loaded: the documents panel stays where it is.
  std::int16_t PrintWindowLoaded = 0;

  // The day last picked in the card's day calendar, and the first and last record of it.
  std::int32_t CalendarPickedDate = 0;
  std::int32_t CalendarDayFirst = 0;
  std::int32_t CalendarDayLast = 0;
  // The record-list table the list-table settings window configures.
  std::int16_t ListTableKind = 0;
};

}  // namespace services
