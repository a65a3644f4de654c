#pragma once
// The card's in-place value editor: the clicks on the card's name and value labels, the
// editor window's preparation by the parameter's type, its text box with the keys of every
// type, the state list of a quality parameter, dates with the calendar, long texts, the
// paragraph templates of a text parameter and the price links of states. Everything the
// editor shows is kept here as a view model (EditorModel) that the windows draw; every value
// is stored through the card's commit gateway.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/card_controller.h"
#include "card/card_hosts.h"
#include "model/cell.h"
#include "model/locale_formats.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace card {

using services::TwipsRect;

// The system's key codes the editor acts on.
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
constexpr int F3 = 114, F5 = 116, F10 = 121;
}  // namespace key

// Colour pairs of a value label: data being entered, data at rest.
constexpr int kPairEntering = 3;
constexpr int kPairData = 4;

// The value box Text2: its text, the caret (in characters) and a selection from the caret.
struct TextBoxState {
  std::string text;
  int caret = 0;
  int selLength = 0;
  // The letters typed into a quality's box name no state: the box says so in red.
  bool unmatched = false;
};

// One line of a list (a state, a template, a price): its number label and its text label.
struct ListItem {
  std::string number;
  std::string text;
  TwipsRect numberRect;
  TwipsRect textRect;
  bool shown = false;
};

// The state list panel Picture3 inside the editor window.
struct StateListPanel {
  bool shown = false;
  int width = 0, height = 0;
  double fontSize = 10;
  std::vector<ListItem> items;  // items[i - 1] is state i
  int marked = 0;               // the state whose number is red; 0 none
  int hovered = 0;              // underlined and bold
  // The frame pieces p1(0..7) around the editor window, shown while the lists have frames.
  std::array<TwipsRect, 8> frame{};
  bool frameShown = false;
};

// The paragraph list KACH_Text (or its twin inside the editor) and its view ABZAC.
struct ParagraphList {
  bool shown = false;
  TwipsRect rect;
  double fontSize = 10;
  std::vector<ListItem> items;
  int hovered = 0;
  // The frame pieces p1(0..7) around the list, shown while the card's lists have frames.
  std::array<TwipsRect, 8> frame{};
  bool frameShown = false;
  bool viewShown = false;  // ABZAC
  TwipsRect viewRect;
  std::string viewText;
};

// The price panel PicPrice of the card window.
struct PricePanel {
  bool shown = false;
  TwipsRect rect;
  std::string title;  // SHABL
  int titleWidth = 0;
  std::vector<ListItem> items;
};

// What the card window shows for the editor: frames, hints, the backdrop, the price panel.
struct CardOverlay {
  std::optional<TwipsRect> hoverFrame;     // Shape1(1)
  std::optional<TwipsRect> nameUnderline;  // Pod
  std::optional<TwipsRect> editFrame;      // Shape1(0)
  std::optional<TwipsRect> listFrame;      // Shape1(3)
  std::optional<TwipsRect> backdrop;       // e100
  bool textHint = false;                   // LMaxText "F3 Text"
  bool galleryHint = false;                // F2_12
  PricePanel prices;
  std::string controlText;   // TT1
  int enteringPosition = 0;  // the value label in colour pair 3; 0 none
};

// The editor window KACH and its satellites as the windows draw them.
struct EditorModel {
  bool shown = false;
  TwipsRect window;
  TwipsRect box;  // Text2 inside the window
  bool boxLeftAligned = true;
  double boxFontSize = 10;
  TextBoxState text;
  StateListPanel states;
  bool calendarShown = false;  // R_DATE
  TwipsRect calendarRect;      // R_DATE on the screen, beside the card
  std::int32_t calendarDay = 0;
  std::string expandArrow = "5";  // DopRed: "5" compact, "6" expanded
  ParagraphList paragraphs;       // KACH_Text
  ParagraphList ownParagraphs;    // Pic_KACH_Text, built but never shown
  CardOverlay card;
};

// The card window as the editor reads it, and where the editor's model is drawn.
class EditorViews {
 public:
  virtual ~EditorViews() = default;
  // The card window: place, size and the height of its title bar and borders.
  virtual TwipsRect cardRect() const = 0;
  virtual int cardFrameHeight() const = 0;
  virtual TwipsRect valueLabelRect(int position) const = 0;
  virtual TwipsRect nameLabelRect(int position) const = 0;
  virtual double valueLabelFontSize(int position) const = 0;
  // The list of records with the same ID beside the card, when it is loaded.
  virtual std::optional<TwipsRect> sameIdListRect() const { return std::nullopt; }
  // Draws the model.
  virtual void render(const EditorModel& model) = 0;
  virtual void setValueColourPair(int position, int pair) = 0;
  // Puts the keyboard into Text2.
  virtual void focusBox() = 0;
};

// What the editor asks of the windows of other subsystems; each does nothing by default.
class EditorNeighbours {
 public:
  virtual ~EditorNeighbours() = default;
  // The field-settings window adjusts the field at a position.
  virtual void VIS_CTR(int /*position*/) {}
  // The record's gallery of a parameter.
  virtual void ShowRecordGallery(std::int32_t /*record*/, int /*param*/) {}
  // The picture editor for the position (a picture parameter); false while there is none,
  // and the picture is then edited as text.
  virtual bool openPictureEditor(int /*position*/) { return false; }
  virtual void hidePictureEditor() {}
  // The list settings NstMenu, placed with its right edge at a left and its top at a top.
  virtual void showListSettings(int /*right*/, int /*top*/, bool /*fromTextList*/) {}
  // The parameter editor ANKET.
  virtual void showParameterEditor() {}
  // The gallery's card of a picture with its text (KACH_F2), opened from the editor's arrow.
  virtual void showPictureTextCard() {}
};

// The day number of a date typed in the date box, which shows the locale's short date: day,
// month and year in the locale's order (blanks, ".", "/" and "-" separate them as well as the
// locale's separator), or day and month alone of the current year; nothing when it is none.
std::optional<std::int32_t> readTypedDate(const std::string& text, const model::LocaleFormats& formats,
                                          int currentYear);

// A template's text as it is inserted: what follows the first "#" when that "#" stands
// within the first 41 characters, the whole template otherwise.
std::string templateBody(const std::string& line);

class ValueEditorController : public ValueEditor {
 public:
  ValueEditorController(model::Session& s, CardController& card, EditorViews& views,
                        EditorNeighbours* neighbours = nullptr);

  const EditorModel& model() const { return m_; }

  // ---- the card's labels ----
  void Lab2_Click(int position) override;
  void Lab1_Click(int position);
  void labelMouseMove(int position);
  void UKAZ();
  void Podd();
  void UKAZ0() override;
  void DDDEAKT() override {}
  void Tex2_lab2_AKTIV();
  void Label8_Click(int line);  // a price line of PicPrice
  // A value cell of the charts table was clicked: the editor opens on its position and slot.
  void openChartCell();
  void F2_12_Click();
  void e100_Click();
  int HoverPosition = 0;

  // ---- the editor ----
  void NEW_ZNACH();
  // Closes the edit at the current position, committing it when pending; false when the
  // value could not be journalled (the edit stays pending and nothing moves).
  bool azap_UX();
  void Text2_GotFocus();
  void Text2_LostFocus();
  void Text2_Click();
  void Text2_DblClick();
  void hideEditor();
  void showEditor();
  bool boxFocused() const { return focused_; }
  // The widget changed the box by the user's typing.
  void boxEdited(const std::string& text, int caret);
  void boxCaretMoved(int caret, int selLength = 0);
  void Form_Unload();
  void R_DATE_Click();
  void NNNa_Click();
  void NASTT_Click();
  // Appends a text to the value being edited (the gallery's picture-with-text card).
  void appendToEditedText(const std::string& text);

  // ---- keys of Text2 ----
  // True when the key did its work (a move, a commit in place, a clearing): the box then does
  // nothing more with it.
  bool Text2_KeyDown(int keyCode, int shift = 0);
  // Returns the character to type instead, or 0 to drop the key.
  int Text2_KeyPress(int keyAscii);
  void Text2_KeyUp(int keyCode, int shift = 0);

  // ---- the state list ----
  void widds();
  void kach_zap();
  void LLLL(int value);
  void stateClick(int state);  // Label8(i) of the list
  void stateHover(int state);

  // ---- dates ----
  void MENU_Date0();
  void MV_DateClick(std::int32_t day);

  // ---- long texts ----
  void ToggleTextExpansion();
  void NEW_ZNACH88();
  void DopRed_Click();
  void ownTemplateClick(int line);  // Label88(i)

  // ---- paragraph templates (KACH_Text) ----
  void buildParagraphList();  // KACH_Text.NEW_ZNACH
  void paragraphClick(int line);
  void paragraphHover(int line);
  void paragraphBackgroundMove();

  // ---- price links ----
  void RrMenu(int state);
  void NEW_ZN_Price_2();
  void NEW_ZNACH_Price();
  void vibOPL();
  // A letter (or Backspace) typed into a quality's box: the first state whose name begins
  // with the letters typed is chosen; letters that match none leave the value as it was.
  void chooseStateByLetters(int c);
  void layOutPricePanel();
  // After the card stored a state of a quality parameter: its old price link is cleared and
  // the new price entered (called by the commit gateway).
  void valueStored(int param, const model::Cell& before, std::int32_t record) override;

  // The state list's and the paragraph list's settings changed: each re-lays out only the
  // list that is open.
  void relayOutStateList();
  void relayOutParagraphList();

  // The state last clicked in the list.
  std::int16_t ChosenState = 0;
  // Flags of the window itself.
  std::int16_t CaretPlacementPending = 0;
  std::int16_t SkipNextFocusRebuild = 0;
  int ListColumnWidth = 0;
  double ListFontSize = 0;
  int ListRowHeight = 0;

 private:
  int param() const;
  int type() const;
  int pageKind() const;
  bool onCardPage() const { return pageKind() == 0; }
  model::Cell& editCell();
  model::Cell shownCell() const;
  std::string boxTextOf(const model::Cell& value) const;
  void setBox(const std::string& text, int caret);
  void setBoxCaretEnd();
  // The keyboard into the box; its focus event runs when it was elsewhere.
  void giveBoxFocus();
  void render();
  void setPair(int position, int pair);
  // Commits EditBuffer(CurrentColumn) through the card; the list's mark and the box follow
  // a value that stays stored.
  CommitOutcome commit();
  void afterRefusal();
  // Stores a value of a second parameter (a price) into the record shown.
  bool storeLinked(int param, const model::Cell& value);
  int linkOf(int param, int state) const;
  bool automaticEntry() const;
  std::int32_t paymentType() const;
  void showStateText(int state);
  void listGeometry(int& w, double& f, int& h, bool forTemplates) const;
  // The frame of a list window while the card's lists have frames.
  void layListFrame(std::array<TwipsRect, 8>& pieces, bool& shown, const TwipsRect& window) const;
  void buildTemplateItems(ParagraphList& list, int p, int w, double f, int h, bool trimmed) const;
  void prepareDate();
  void takeTypedValue();
  void deleteKey();
  void moveToPosition(int position);
  // Enter (or Tab) where it moves nowhere: the value is stored and stays in the editor.
  void commitInPlace();
  // Left and Right on the charts page: the previous or next dated slot.
  void previousSlot();
  void nextSlot();
  // Left and Right between records: the editor follows onto the record the bar moves to.
  void moveRecord(int scrollValue);
  bool onRecordShown() const;

  model::Session& s_;
  CardController& card_;
  EditorViews& views_;
  EditorNeighbours* neighbours_;
  EditorModel m_;
  bool focused_ = false;
  bool pictureEditorShown_ = false;
  // The value shown when a typed state was chosen, for the link of the state stored before.
  bool committing_ = false;
};

}  // namespace card
