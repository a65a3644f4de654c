/*
 * Draws the value editor window from an EditorModel and reports keys, caret, clicks and focus to
 * the controller set by bind. The two directions are kept apart: syncBox carries the box's text
 * and caret to the controller before a key or click is handled, and renderModel carries the model
 * back to the widgets with rendering_ set, so that its own changes don't return as edits. Until an
 * editor is bound, the handlers do nothing. ListLabels and ListFrame draw numbered lists and their
 * frames from reusable widgets.
 */
#include "card/forms/KACH.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "design/forms/card_skin_paint.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/true_place.h"
#include "platform/units.h"

namespace card {
namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kHeading = "к а ч е с т в о";
constexpr std::uint32_t kWhite = 0xFFFFFFu;
// Colours here hold red in the lowest byte, so 192 is a dark red.
constexpr std::uint32_t kMarkRed = 192;
constexpr std::uint32_t kPanelBack = 0xF4F0ECu;

// A size below 1 is raised to 1, since Qt takes no font size of zero or less.
QFont editorFont(double size, bool bold, bool underline = false) {
  QFont f = platform::makeFont(kFont, std::max(1.0, size), bold);
  f.setUnderline(underline);
  return f;
}

void place(QWidget& w, const TwipsRect& r) { platform::setTwipsGeometry(w, r.left, r.top, r.width, r.height); }

// A position of the box's text in characters.
int charsBefore(const QPlainTextEdit& box, int units) {
  // Qt counts positions in UTF-16 units, while the model counts whole characters. In "A😀B" the
  // position before B is unit 3, and the three units to its left make 2 characters.
  return static_cast<int>(box.toPlainText().left(units).toStdU32String().size());
}
// The caret (the start of a selection) in characters.
int caretOf(const QPlainTextEdit& box) { return charsBefore(box, box.textCursor().selectionStart()); }
// Both ends are converted before subtracting, so a selected emoji counts as one character although
// it spans two units.
int selectionOf(const QPlainTextEdit& box) {
  const QTextCursor c = box.textCursor();
  return charsBefore(box, c.selectionEnd()) - charsBefore(box, c.selectionStart());
}

// The reverse of caretOf and selectionOf: takes characters and sets units. In "A😀B" a caret of 2
// becomes unit 3; with a selLength of 5 the end would be 7, is cut to the 3 characters there are
// and becomes unit 4. The start is set first and stays the anchor of the selection.
void setCaret(QPlainTextEdit& box, int caret, int selLength) {
  const std::u32string all = box.toPlainText().toStdU32String();
  const auto units = [&](int chars) {
    chars = std::clamp(chars, 0, static_cast<int>(all.size()));
    return static_cast<int>(QString::fromStdU32String(all.substr(0, static_cast<std::size_t>(chars))).size());
  };
  QTextCursor c = box.textCursor();
  c.setPosition(units(caret));
  if (selLength > 0) c.setPosition(units(caret + selLength), QTextCursor::KeepAnchor);
  box.setTextCursor(c);
}

}  // namespace

// The labels form a pool that grows to the longest list seen and never shrinks. A label keeps the
// onClick and onHover of the call that created it; later calls pass theirs only to labels they
// add. The callbacks must therefore mean the same at each call and stay valid as long as the
// labels live.
void ListLabels::render(QWidget& parent, const std::vector<ListItem>& items, double fontSize, int marked, int hovered,
                        bool boldAll, const std::function<void(int)>& onClick,
                        const std::function<void(int)>& onHover) {
  while (texts.size() < items.size()) {
    // Items are numbered from 1: the label at index 0 reports 1 to the callbacks.
    const int i = static_cast<int>(texts.size()) + 1;
    auto* number = new platform::Label(&parent);
    number->setTransparent(false);
    auto* text = new platform::Label(&parent);
    text->setCursor(Qt::PointingHandCursor);
    text->onClick = [onClick, i] {
      if (onClick) onClick(i);
    };
    text->mouse.onMouseMove = [onHover, i](int, int, double, double) {
      if (onHover) onHover(i);
    };
    numbers.push_back(number);
    texts.push_back(text);
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    // Hides both surplus labels and items not shown. With five labels and three items, the last
    // two disappear; an item that is hidden in the middle keeps its number, so those after it
    // don't shift.
    const bool shown = k < items.size() && items[k].shown;
    numbers[k]->setVisible(shown);
    texts[k]->setVisible(shown);
    if (!shown) continue;
    const ListItem& item = items[k];
    const int i = static_cast<int>(k) + 1;
    place(*numbers[k], item.numberRect);
    place(*texts[k], item.textRect);
    numbers[k]->setCaption(item.number);
    texts[k]->setCaption(item.text);
    numbers[k]->setFont(editorFont(fontSize, false));
    texts[k]->setFont(editorFont(fontSize, boldAll || i == hovered, i == hovered));
    // As numbers begin at 1, a marked value of 0 marks no item.
    platform::setBackColour(*numbers[k], i == marked ? kMarkRed : kWhite);
    platform::setForeColour(*numbers[k], i == marked ? kWhite : 0u);
  }
}

// The pieces are made when the frame is first shown; until then a hidden frame costs no widgets.
// Each is raised after placing, so that it lies over the panels it surrounds.
void ListFrame::render(QWidget& parent, const std::array<TwipsRect, 8>& rects, bool shown) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) {
      if (!shown) continue;
      pieces[i] = new platform::Panel(&parent);
      platform::setBackColour(*pieces[i], 0x404040u);
    }
    pieces[i]->setVisible(shown);
    if (!shown) continue;
    place(*pieces[i], rects[i]);
    pieces[i]->raise();
  }
}

KACH::KACH(model::Session& s) : Form(s, ClassName) {
  setBorderStyle(BorderStyle::None);
  setWindowFlag(Qt::Tool, true);
  setCaption("качество");
  platform::setBackColour(*this, kPanelBack);

  picture3_ = new platform::Panel(this);
  picture3_->setBorder(true);
  platform::setBackColour(*picture3_, kWhite);
  heading_ = new platform::Label(picture3_);
  heading_->setCaption(kHeading);
  heading_->setFont(editorFont(8, false));
  platform::setTwipsGeometry(*heading_, 250, 20, 3000, 240);
  const auto icon = [this](const char* caption, const char* tip, void (ValueEditorController::*click)()) {
    auto* l = new platform::Label(picture3_);
    l->setCaption(caption);
    l->setFont(platform::makeFont(kFont, 11, true));
    static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(tip);
    // The editor is looked up at the click and not at construction, because it is bound only
    // later.
    l->onClick = [this, click] {
      if (editor_) (editor_->*click)();
    };
    return l;
  };
  nnna_ = icon("⚙", "настройка списка", &ValueEditorController::NNNa_Click);
  nastt_ = icon("✎", "анкетный редактор", &ValueEditorController::NASTT_Click);
  picture3_->hide();

  // The calendar panel is a window of its own beside the card, which never takes the
  // keyboard from the box: the values below the date stay in sight while a date is typed.
  rDate_ = new platform::Panel(this);
  rDate_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  rDate_->setAttribute(Qt::WA_ShowWithoutActivating);
  platform::keepTruePlace(*rDate_);
  rDate_->setBorder(true);
  platform::setBackColour(*rDate_, kPanelBack);
  // Being a window, the panel is placed in screen coordinates, although it is owned by this one.
  platform::setTwipsGeometry(*rDate_, 0, 0, 3405, 4365);
  auto* hint = new platform::Label(rDate_);
  hint->setCaption("набор даты через пробелы");
  hint->setFont(editorFont(9, false));
  platform::setTwipsGeometry(*hint, 90, 360, 3195, 260);
  mv_ = new platform::Calendar(rDate_);
  platform::setTwipsGeometry(*mv_, 90, 630, 3195, 3660);
  connect(mv_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
    if (editor_) editor_->MV_DateClick(platform::dayNumberOf(d));
  });
  rDate_->onClick = [this] {
    if (editor_) editor_->R_DATE_Click();
  };
  rDate_->hide();

  dopRed_ = new platform::Label(this);
  dopRed_->setFont(editorFont(12, true));
  platform::setTwipsGeometry(*dopRed_, 1620, 6690, 400, 300);
  dopRed_->onClick = [this] {
    if (editor_) editor_->DopRed_Click();
  };
  rrdo_ = new platform::Label(this);
  rrdo_->setCaption("< F2...F12 >");
  rrdo_->setFont(editorFont(8, false));
  platform::setTwipsGeometry(*rrdo_, 3270, 6720, 1500, 240);

  text2_ = new platform::TextArea(this);
  text2_->setFrameShape(QFrame::NoFrame);
  // One line fills a box of a label's height without calling for the scroll bar.
  text2_->document()->setDocumentMargin(1);
  text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Two filters are needed: in a Qt scroll area the focus events go to the box itself and the
  // mouse events to its viewport.
  text2_->installEventFilter(this);
  text2_->viewport()->installEventFilter(this);
  text2_->keys.onKeyDown = [this](int& keyCode, int shift) { onKeyDown(keyCode, shift); };
  text2_->keys.onKeyPress = [this](int& ascii) {
    if (!editor_) return;
    syncBox();
    ascii = editor_->Text2_KeyPress(ascii);
    // Enter types a line only into a text that stays where it is.
    const int t = session().base.ParamTypes.inBounds(session().work.CurrentColumn)
                      ? session().base.ParamTypes(session().work.CurrentColumn)
                      : -1;
    // The type is read after the editor has handled the key, so if that changed the current
    // column, the new column decides. A column out of bounds gives -1, which is no text type, and
    // Enter is dropped there too.
    if (ascii == key::Enter && t != model::ParamType::Text && t != model::ParamType::DynamicText) ascii = 0;
  };
  text2_->keys.onKeyUp = [this](int& keyCode, int shift) {
    if (!editor_) return;
    // The box has applied the key by now, so this hands over the text as typed.
    syncBox();
    editor_->Text2_KeyUp(keyCode, shift);
  };
  text2_->onChange = [this] {
    if (!rendering_) syncBox();
  };
}

KACH::~KACH() = default;

// Lets the editor act on a key first and swallows it if the box must not act on it too. The
// position, record and text are noted after syncBox, as an edit not yet passed on would otherwise
// look like a change made by the editor. If a key takes CardPosition from 4 to 5, for instance,
// keyCode becomes 0 and the value now shown stays untouched.
void KACH::onKeyDown(int& keyCode, int shift) {
  if (!editor_) return;
  syncBox();
  const auto& w = session().work;
  const int position = w.CardPosition;
  const std::int32_t record = w.CurrentRecord;
  const std::string before = editor_->model().text.text;
  const bool handled = editor_->Text2_KeyDown(keyCode, shift);
  // A key that moved the editor, stored the value in place or cleared it does nothing more
  // in the value now shown.
  const bool moved = w.CardPosition != position || w.CurrentRecord != record;
  // The box has not yet applied Delete at this point, so a different text can only come from the
  // editor.
  const bool cleared = keyCode == key::Delete && editor_->model().text.text != before;
  if (handled || moved || cleared) keyCode = 0;
}

// An edit and a mere caret move are told apart by comparing the box with the model: a changed text
// goes out with its caret, an unchanged one reports only caret and selection.
void KACH::syncBox() {
  if (!editor_ || rendering_) return;
  const std::string text = text2_->text();
  if (text != editor_->model().text.text) editor_->boxEdited(text, caretOf(*text2_));
  else editor_->boxCaretMoved(caretOf(*text2_), selectionOf(*text2_));
}

// Brings all the widgets in line with the model. Text and caret are written only where they
// differ, so a redraw with nothing new doesn't disturb typing or a selection.
void KACH::renderModel(const EditorModel& m) {
  rendering_ = true;
  {
    platform::Silently quiet(*text2_);
    if (text2_->text() != m.text.text) {
      text2_->setText(m.text.text);
      setCaret(*text2_, m.text.caret, m.text.selLength);
    } else if (caretOf(*text2_) != m.text.caret || selectionOf(*text2_) != m.text.selLength) {
      setCaret(*text2_, m.text.caret, m.text.selLength);
    }
  }
  platform::MoveControl(*this, m.window.left, m.window.top, m.window.width, m.window.height);
  // The box of a quality lies out of sight: the list's heading tells that the letters typed
  // name no state.
  if (m.text.unmatched != boxUnmatched_ || m.text.unmatched) {
    // While nothing matches, this runs at every render because the heading quotes the typed text;
    // after that it runs once more to bring back the plain heading.
    boxUnmatched_ = m.text.unmatched;
    heading_->setCaption(boxUnmatched_ ? "нет состояния «" + m.text.text + "»" : std::string(kHeading));
    platform::setForeColour(*heading_, boxUnmatched_ ? 0x0000FFu : 0u);
  }
  place(*text2_, m.box);
  text2_->document()->setDefaultFont(editorFont(m.boxFontSize, session().baseSettings.CardBoldAll != 0));

  picture3_->setVisible(m.states.shown);
  if (m.states.shown) {
    platform::setTwipsGeometry(*picture3_, 0, 0, m.states.width, m.states.height);
    // The editor's icons at the list's top right corner, the heading left of them.
    const int nasttLeft = m.states.width - 400, nnnaLeft = nasttLeft - 300;
    platform::setTwipsGeometry(*nastt_, nasttLeft, 30, 270, 270);
    platform::setTwipsGeometry(*nnna_, nnnaLeft, 30, 270, 270);
    // At a list width of 3000 the icons stand at 2600 and 2300, and the heading is 2000 wide,
    // ending at 2250, just short of them. In a very narrow list the width stops at zero.
    platform::setTwipsGeometry(*heading_, 250, 20, std::clamp(nnnaLeft - 300, 0, 3000), 240);
    nnna_->raise();
    nastt_->raise();
    states_.render(
        *picture3_, m.states.items, m.states.fontSize, m.states.marked, m.states.hovered,
        session().baseSettings.CardBoldAll != 0,
        [this](int i) {
          if (editor_) editor_->stateClick(i);
        },
        [this](int i) {
          if (editor_) editor_->stateHover(i);
        });
  }
  frame_.render(*this, m.states.frame, m.states.frameShown);
  // The calendar is a separate window, so it must also be tied to m.shown, or it could stay on the
  // screen alone.
  const bool calendar = m.calendarShown && m.shown;
  if (calendar) {
    platform::setTwipsGeometry(*rDate_, m.calendarRect.left, m.calendarRect.top, m.calendarRect.width,
                               m.calendarRect.height);
    // Setting the day from the model must not look like a choice by the user.
    const QSignalBlocker block(mv_);
    platform::Silently quiet(*mv_);
    mv_->setValue(m.calendarDay);
  }
  if (rDate_->isVisible() != calendar) rDate_->setVisible(calendar);
  dopRed_->setCaption(m.expandArrow == "6" ? "▼" : "▲");
  // The box lies in front of the panels.
  text2_->raise();
  // Showing and raising happen only on the change from hidden to shown, after everything is
  // placed; later renders don't push the window to the front again.
  if (m.shown && !isVisible()) {
    show();
    raise();
  } else if (!m.shown && isVisible()) {
    hide();
  }
  rendering_ = false;
}

// The window is activated first, because a widget gets the keyboard only in the active window. A
// call while the window is hidden is ignored and not made up for later.
void KACH::focusText2() {
  if (!isVisible()) return;
  activateWindow();
  text2_->setFocus(Qt::OtherFocusReason);
}

bool KACH::eventFilter(QObject* watched, QEvent* event) {
  if (editor_ && (watched == text2_ || watched == text2_->viewport())) {
    switch (event->type()) {
      case QEvent::FocusIn:
        // boxFocused keeps the reports in pairs: a gain is passed on only if the editor doesn't
        // yet hold the focus, a loss only if it does and the window is still visible.
        if (watched == text2_ && !editor_->boxFocused()) editor_->Text2_GotFocus();
        break;
      case QEvent::FocusOut:
        if (watched == text2_ && editor_->boxFocused() && isVisible()) editor_->Text2_LostFocus();
        break;
      case QEvent::MouseButtonRelease:
        if (watched == text2_->viewport()) {
          // The press has already moved the caret, so the editor must learn of it before it
          // handles the click.
          syncBox();
          editor_->Text2_Click();
        }
        break;
      case QEvent::MouseButtonDblClick:
        if (watched == text2_->viewport()) editor_->Text2_DblClick();
        break;
      default: break;
    }
  }
  return Form::eventFilter(watched, event);
}

void KACH::hideEvent(QHideEvent* event) {
  // Covers every way of hiding the editor, not only the one through renderModel.
  rDate_->hide();
  Form::hideEvent(event);
}

void KACH::onLoad() { design::paintBesideCard(*this); }

void KACH::onUnload() {
  if (editor_) editor_->Form_Unload();
}

}  // namespace card
