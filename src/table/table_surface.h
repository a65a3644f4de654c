#pragma once
// What the table editor's logic needs of its window: the four grids, the controls it places,
// shows and captions, the column labels, the three scroll bars it mirrors, and the window's
// own geometry; what it needs of the neighbouring windows (the save-changes dialog, the
// gallery, the help windows); and the two journal lines that may still be pending. The
// window implements the surface over its controls; tests implement it with fakes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/grid.h"
#include "services/placement.h"

namespace model {
class PlacedWindow;
}

namespace table {

// The controls of the table window that the logic places or shows.
enum class Control {
  Grid1,
  Grid2,
  Grid5,
  Grid8,
  VScroll1,
  HScroll1,
  HScroll2,
  CN0,
  CKon,
  ComN,
  ComKon,
  Command5,
  Label7,
  ComCol,
  CoHH0,
  CoHH1,
  Image1600,
  Image16,
  Image8,
  Image7,
  Image24,
  Image15,
  Image10,
  NNastr,
  Label3,
  LabKA7,
  LabKR,
  F2_12,
  FON0,
  Fon20,
  ImNIZ,
  ZAL20,
  PicT1,
  Text1,
  LTxt2,
  SSPanel1,
  Text14,
  SSPanel3,
  Text3,
  LNaim0,
  LNaim1,
  PicRedAnk,
  PicANK,
  Pic_ctolb,
  SSPanel2,
  Pic_Forex,
  Met65,
  // The panels of the structure commands and their boxes: column deletion (Text5, Text6),
  // row deletion (Текст1, Текст2, spelled Tekst1, Tekst2), the parameter reserve (Текст14,
  // spelled Tekst14), the copy panel (Label37, Vibch1..3), the row cells (Text8..Text11),
  // decomposition (Label21, List2), the dated import (Grid4, ColSt, Tnazv, Tsimv1, Tsimv2).
  SSPanel5,
  SSPanel6,
  CopPan,
  Panel3D4,
  Panel4,
  Text5,
  Text6,
  Tekst1,
  Tekst2,
  Tekst14,
  Label37,
  Vibch1,
  Vibch2,
  Vibch3,
  Text8,
  Text9,
  Text10,
  Text11,
  Label21,
  List2,
  Grid4,
  ColSt,
  Tnazv,
  Tsimv1,
  Tsimv2,
  Menus,  // the menu bar
};

// The window's place and state, in twips. The place is the window's own, inside the frame
// the window manager puts around it; the layout goes by the outer size, frame included, so
// that the bottom band ends at the window's bottom as the layout's arithmetic intends.
struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;
  int innerWidth = 0;  // 0 while minimised
  bool maximised = false;
  // What the frame adds to the width (its two borders) and to the height (title bar and
  // borders).
  int frameWidth = 0, frameHeight = 0;
  int outerWidth() const { return width + frameWidth; }
  int outerHeight() const { return height + frameHeight; }
};

class TableSurface {
 public:
  virtual ~TableSurface() = default;

  // Grid1 (data), Grid2 (states), Grid5 (record numbers), Grid8 (record names). Moves of a
  // grid's current cell made here start nothing.
  virtual services::Grid& grid(Control which) = 0;
  virtual void setHighlight(Control grid, bool on) = 0;
  virtual bool highlighted(Control grid) const = 0;
  // The back colour (none keeps it) and the text colour of a grid's cells.
  virtual void setGridColours(Control grid, std::optional<std::uint32_t> back, std::uint32_t fore) = 0;
  virtual void setGridFontSize(Control grid, double points) = 0;

  // Any control: -1 leaves a coordinate as it is.
  virtual void place(Control c, int left, int top, int width, int height) = 0;
  virtual services::TwipsRect bounds(Control c) const = 0;
  virtual void setVisible(Control c, bool on) = 0;
  virtual bool visible(Control c) const = 0;
  virtual void setEnabled(Control c, bool on) = 0;
  virtual void setCaption(Control c, const std::string& text) = 0;
  // The bold type of a label, the frame of an icon.
  virtual void setBold(Control c, bool on) = 0;
  virtual void setFramed(Control c, bool on) = 0;
  // The background picture FON0 from a file; false when it cannot be read.
  virtual bool loadBackground(const std::string& path) = 0;
  virtual void setFocus(Control c) = 0;
  // The text of a text box (Text1, Text14, Text3); the caret after its last character.
  virtual std::string text(Control box) const = 0;
  virtual void setText(Control box, const std::string& text) = 0;
  virtual void setCaretToEnd(Control box) = 0;

  // A check box's state.
  virtual bool checked(Control box) const {
    (void)box;
    return false;
  }
  // A list box of several choices: its entries, and which are chosen. Setting them here
  // raises nothing.
  virtual void setListItems(Control list, const std::vector<std::string>& items) {
    (void)list;
    (void)items;
  }
  virtual bool listSelected(Control list, int index) const {
    (void)list;
    (void)index;
    return false;
  }
  virtual void setListSelected(Control list, int index, bool on) {
    (void)list;
    (void)index;
    (void)on;
  }
  // The text on the clipboard.
  virtual std::string clipboardText() const { return {}; }

  // The quick column-count labels Label5(1..10).
  virtual void setQuickCountsVisible(bool on) = 0;
  virtual void placeQuickCounts(int top) = 0;

  // The column labels La01(1..): labels up to count exist afterwards.
  virtual void createColumnLabels(int count) = 0;
  virtual void placeColumnLabel(int index, int left, int top, int width, int height) = 0;
  virtual void setColumnLabelCaption(int index, const std::string& caption) = 0;
  virtual void setColumnLabelVisible(int index, bool on) = 0;

  // The scroll bars show what the logic holds; setting them here raises nothing.
  virtual void showScroll(Control bar, int min, int max, int value, int largeChange) = 0;

  // The window itself.
  virtual WindowPlace window() const = 0;
  virtual void setWindowLeft(int left) = 0;
  virtual void setWindowWidth(int width) = 0;
  virtual void setWindowCaption(const std::string& caption) = 0;
  virtual void showWindow() = 0;
  virtual void closeWindow() = 0;
  virtual model::PlacedWindow& placed() = 0;
};

// The neighbouring windows the table opens.
class TableNeighbours {
 public:
  virtual ~TableNeighbours() = default;
  // The save-changes dialog: modal when the table closes as part of the program's end.
  // False when there is no such window.
  virtual bool showSaveChanges(bool modal) = 0;
  // The gallery is loaded with the table and shown when the table is left.
  virtual void loadGallery() = 0;
  virtual void showGallery() = 0;
  // The help window, and the help page of a topic.
  virtual void showHelpWindow() = 0;
  virtual void showHelpTopic(const std::string& topic) = 0;
  // The gallery label: the gallery hidden, the card's value editor and frame hidden, the
  // gallery filled for the table's cell (GalleryRecord, GalleryParameter).
  virtual void hideGallery() = 0;
  virtual void hideCardEditor() = 0;
  virtual void fillGallery() = 0;
  // The picture window of a picture cell, with the record's ID and name in its captions and
  // the cell's picture file (empty: no picture, the "load" label); shown again on Enter's
  // release.
  virtual void openPictureWindow(std::int32_t record, int param, const std::string& pictureFile) = 0;
  virtual void showPictureWindow() = 0;
  // The picture window shows a cell of the table: it closes with the table.
  virtual void closePictureWindow() {}
  // The window of the base's reserves of empty records and parameters (modeless).
  virtual void showReserves() {}
};

// A journal line that may still be pending: a record name's or a data cell's.
class PendingLine {
 public:
  virtual ~PendingLine() = default;
  virtual bool pending() const = 0;
  // Writes the line; it stays pending when it could not be written.
  virtual void write() = 0;
  // Gives the line up (the user chose so when it could not be written): what it would have
  // carried is undone in memory, so the base in memory holds what the journal holds.
  virtual void discard() {}
};

}  // namespace table
