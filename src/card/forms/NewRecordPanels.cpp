/*
 * Builds the controls for entering a new record over the card window and ties them to a
 * NewRecordController. Events run one way, from a control to the bound controller; state runs the
 * other way, when render() is given a NewRecordPanel and sets texts, visibility, positions and
 * stacking from it. rendering_ separates the two directions, so that changes made while drawing
 * are not reported as the user's. The panels, calendars and user labels start hidden, and nothing
 * answers an event until bind() has supplied the controller.
 */
#include "card/forms/NewRecordPanels.h"

#include <QHeaderView>
#include <QLabel>
#include <algorithm>

#include "card/window_layout.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {
namespace {

constexpr const char* kFont = "Arial";
constexpr std::uint32_t kEntryBack = 0xE0FFFFu;
constexpr std::uint32_t kPanelBack = 0xF4F0ECu;

const char* const kCreateHint = "СОЗДАТЬ ЗАПИСЬ - заполните поля и нажмите <СТРЕЛКА ВНИЗ> или <ENTER>";
const char* const kEscapeHint = "Esc - выхо без сохранения";

}  // namespace

// Files the control under its name for named() and gives it its designed rectangle. A name the
// design does not know is still filed, but keeps the geometry it has.
void NewRecordPanels::place(QWidget& w, const std::string& name) {
  named_[name] = &w;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end())
    platform::setTwipsGeometry(w, it->second.left, it->second.top, it->second.width, it->second.height);
}

platform::Label* NewRecordPanels::label(QWidget* parent, const std::string& name, const std::string& caption,
                                        double size, bool bold) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont(kFont, size, bold));
  place(*l, name);
  return l;
}

// Wires one entry box to the controller, index telling the controller which box speaks. entry_ is
// tested at each event and not here, because the constructor calls this before bind() can have
// run. Key codes are passed on by reference, and the character NewE_KeyPress() returns replaces
// the typed one, so the controller can alter the input.
void NewRecordPanels::bindBox(platform::TextBox& box, int index) {
  box.setFont(platform::makeFont(kFont, 12, true));
  platform::setBackColour(box, kEntryBack);
  box.keys.onKeyDown = [this, index](int& code, int) {
    if (entry_) entry_->NewE_KeyDown(index, code);
  };
  box.keys.onKeyPress = [this, index](int& ascii) {
    if (entry_) ascii = entry_->NewE_KeyPress(index, ascii);
  };
  box.keys.onKeyUp = [this, index](int& code, int) {
    if (entry_) entry_->NewE_KeyUp(index, code);
  };
  box.onChange = [this, index, &box] {
    // render() sets text and focus itself; without the rendering_ test those changes would come
    // back to the controller as the user's own.
    if (entry_ && !rendering_) entry_->NewE_Change(index, box.text(), box.cursorPosition());
  };
  box.onGotFocus = [this, index] {
    if (entry_ && !rendering_) entry_->NewE_GotFocus(index);
  };
  box.onDblClick = [this, index] {
    if (entry_) entry_->NewE_DblClick(index);
  };
}

// The controls are created with the card or one of its panels as parent, so Qt deletes them with
// the card; the pointers here do not own them. lookup is already called at the end of the
// constructor, so the card's date labels must exist by then to get their click handlers.
NewRecordPanels::NewRecordPanels(QWidget& card, ControlLookup lookup) : card_(card), lookup_(std::move(lookup)) {
  // The header panel over the record's ID and name.
  picNewE_ = new platform::Panel(&card);
  picNewE_->setBorder(true);
  platform::setBackColour(*picNewE_, kPanelBack);
  place(*picNewE_, "PicNewE");
  for (const char* frame : {"Fo1E", "Fo2E"}) {
    auto* f = new platform::Shape(picNewE_);
    f->setShape(0);
    f->setBorderColor(0x0000C0u);
    place(*f, frame);
  }
  newEId_ = new platform::TextBox(picNewE_);
  place(*newEId_, "NewE(1)");
  bindBox(*newEId_, NewBox::Id);
  newEName_ = new platform::TextBox(picNewE_);
  place(*newEName_, "NewE(0)");
  bindBox(*newEName_, NewBox::Name);
  label(picNewE_, "La1", "ID", 9, true);
  label(picNewE_, "la2", "ФИО", 9, true);
  platform::Label* hint = label(picNewE_, "Label15", kCreateHint, 8);
  platform::setForeColour(*hint, 0x800000u);
  label6_ = label(picNewE_, "Label6", kEscapeHint, 8, true);
  label6_->hide();
  // The hints stand on a line of their own under the name box, where they are read whole;
  // the layout does not move them over the ID box.
  named_.erase("Label15");
  named_.erase("Label6");
  // Both hints take the size of their text before they are placed, because the second one's
  // position depends on the first one's width: a hint 6000 twips wide puts Label6 at 700 + 6000 +
  // 300 = 7000.
  hint->adjustSize();
  label6_->adjustSize();
  platform::setTwipsTop(*hint, 930);
  platform::setTwipsLeft(*hint, 700);
  platform::setTwipsTop(*label6_, 930);
  platform::setTwipsLeft(*label6_, 700 + platform::pixelsToTwips(hint->width()) + 300);
  picNewE_->hide();

  // The automatic search panel below it.
  picNew_ = new platform::Panel(&card);
  picNew_->setBorder(true);
  platform::setBackColour(*picNew_, kPanelBack);
  place(*picNew_, "PicNew");
  auto* heading = new platform::Label(picNew_);
  heading->setCaption("Ранее зарегистрированные записи (щелчок - перейти к записи, + - новая запись этого человека)");
  heading->setFont(platform::makeFont(kFont, 8));
  platform::setTwipsGeometry(*heading, 500, 150, 9000, 260);
  avtoFio_ = new platform::FlexGrid(picNew_);
  avtoFio_->setRows(1);
  avtoFio_->setCols(2);
  avtoFio_->setFixedRows(1);
  avtoFio_->setFixedCols(0);
  // The list has no selection of its own; rows are marked by the underline and the icon panel that
  // render() places.
  avtoFio_->setSelectionMode(QAbstractItemView::NoSelection);
  place(*avtoFio_, "AVTO_FIO");
  avtoFio_->mouse.onMouseMove = [this](int, int, double, double) {
    const int row = avtoFio_->mouseRow();
    if (!entry_ || row < 0) return;
    // The row's position is counted from below the grid's heading, so the heading's height and the
    // grid's own top are added. The sum is in the coordinates of picNew_, the parent of both the
    // icon panel and the underline. With a grid top of 600 twips, and heading and row offset
    // together 450, it is 1050.
    const int top = platform::twipsTop(*avtoFio_) + platform::pixelsToTwips(avtoFio_->rowViewportPosition(row) +
                                                                            avtoFio_->horizontalHeader()->height());
    entry_->AVTO_FIO_MouseMove(row, top);
  };
  avtoFio_->onClick = [this] {
    if (entry_) entry_->AVTO_FIO_Click(avtoFio_->mouseRow());
  };
  pod3_ = label(picNew_, "Pod3", "", 8);
  // The underline is a captionless label filled with black, so it has to be opaque to be seen.
  pod3_->setTransparent(false);
  platform::setBackColour(*pod3_, 0x000000u);
  pod3_->hide();
  picPo_ = new platform::Panel(picNew_);
  place(*picPo_, "PicPo");
  imNew_ = new platform::Label(picPo_);
  imNew_->setCaption("+");
  imNew_->setFont(platform::makeFont(kFont, 12, true));
  static_cast<QLabel*>(imNew_)->setAlignment(Qt::AlignCenter);
  imNew_->setToolTip("новая запись этого человека");
  platform::setTwipsGeometry(*imNew_, 0, 0, 300, 300);
  imNew_->setCursor(Qt::PointingHandCursor);
  imNew_->onClick = [this] {
    if (entry_) entry_->ImNew_Click();
  };
  imNew_->mouse.onMouseMove = [this](int, int, double, double) {
    if (entry_) entry_->ImNew_MouseMove();
  };
  picPo_->hide();
  platform::Label* zakr = label(picNew_, "ZakrP0", "x", 10, true);
  static_cast<QLabel*>(zakr)->setAlignment(Qt::AlignCenter);
  zakr->setBorderOnHover(true);
  zakr->onClick = [this] {
    if (entry_) entry_->ZakrP0_Click();
  };
  picNew_->hide();

  // The registration date's calendar, and the day calendar of the bottom bar.
  mv2_ = new platform::Calendar(&card);
  place(*mv2_, "MV2");
  mv2_->hide();
  // The calendar is also the context object of the connection, which therefore ends when the
  // calendar is deleted.
  QObject::connect(mv2_, &QCalendarWidget::clicked, mv2_, [this](const QDate& d) {
    if (entry_) entry_->MV2_DateClick(platform::dayNumberOf(d));
  });
  mv1_ = new platform::Calendar(&card);
  place(*mv1_, "MV1");
  mv1_->hide();
  QObject::connect(mv1_, &QCalendarWidget::clicked, mv1_, [this](const QDate& d) {
    if (entry_) entry_->MV1_DateClick(platform::dayNumberOf(d));
  });
  kal_ = label(&card, "Kal", "▦", 12);
  kal_->setToolTip("календарь: к первой записи дня");
  kal_->setBorderOnHover(true);
  kal_->onClick = [this] {
    if (entry_) entry_->Kal_Click();
  };

  // The logged-in user.
  ffii_ = label(&card, "FFii", "", 10);
  ffii_->setBorder(true);
  ffio_ = label(&card, "FFio", "", 10, true);
  ffio_->onClick = [this] {
    if (entry_) entry_->FFio_Click();
  };
  labZZ_ = label(&card, "LabZZ", "x", 9, true);
  labZZ_->onClick = [this] {
    if (entry_) entry_->FFio_Click();
  };
  picIIII_ = label(&card, "PicIIII", "", 10);
  for (QWidget* w : {static_cast<QWidget*>(ffii_), static_cast<QWidget*>(ffio_), static_cast<QWidget*>(labZZ_),
                     static_cast<QWidget*>(picIIII_)})
    w->hide();

  if (QWidget* date = lookup_("DA_TI")) {
    if (auto* l = dynamic_cast<platform::Label*>(date)) {
      l->onClick = [this] {
        if (entry_) entry_->DA_TI_Click();
      };
    }
  }
  // A dynamic_cast of a null pointer gives null, so a control that lookup does not find is skipped
  // just like one that is not a Label.
  if (auto* l = dynamic_cast<platform::Label*>(lookup_("LabDA_TI"))) {
    l->onClick = [this] {
      if (entry_) entry_->LabDA_TI_Click();
    };
  }
}

void NewRecordPanels::hideUserCover() {
  // Once a hider is set it does the whole job; until then the two controls are hidden directly,
  // each only if the card has it.
  if (hideCover_) return hideCover_();
  for (const char* name : {"PRL_IND", "IIII"})
    if (QWidget* w = lookup_(name)) w->hide();
}

// Draws the whole state on every call. The order of the raise() calls matters, since the control
// raised last among siblings lies on top: the date panel comes after the header panel, and the
// calendars after both. rendering_ must be cleared on every way out, or the boxes would stop
// reporting changes.
void NewRecordPanels::render(const NewRecordPanel& p) {
  rendering_ = true;
  const auto setBox = [](platform::TextBox& box, const std::string& text, int caret) {
    platform::Silently quiet(box);
    if (box.text() != text) box.setText(text);
    // The caret is limited by the length of the Qt string, which counts UTF-16 units and not the
    // bytes of the std::string: "Иван" has 4 units but 8 bytes in UTF-8, so a caret of 9 becomes
    // 4.
    box.setCursorPosition(std::clamp(caret, 0, static_cast<int>(box.QLineEdit::text().size())));
  };
  setBox(*newEId_, p.idText, p.idCaret);
  setBox(*newEName_, p.nameText, p.nameCaret);
  label6_->setVisible(p.escapeHint);
  picNewE_->setVisible(p.headerShown);
  picNew_->setVisible(p.searchShown);
  if (p.headerShown) picNewE_->raise();
  if (p.searchShown) picNew_->raise();
  if (p.headerShown) {
    if (p.focus == NewBox::Id || p.focus == NewBox::Name) {
      platform::TextBox& box = NewE(p.focus);
      // Focus is asked for only when the box lacks it, so redrawing during typing does not disturb
      // it. A focus value that names neither box leaves the focus where it is.
      if (!box.hasFocus()) box.setFocus();
    }
  }
  picPo_->setVisible(p.iconPanelShown);
  picPo_->setFrameShape(p.iconPanelBorder ? QFrame::Box : QFrame::NoFrame);
  if (p.iconPanelShown) {
    // The net shift is 100 twips below iconPanelTop: 600 gives 700.
    platform::setTwipsTop(*picPo_, p.iconPanelTop + 250 - 150);
    picPo_->raise();
  }
  pod3_->setVisible(p.underlineShown);
  if (p.underlineShown) {
    platform::setTwipsTop(*pod3_, p.underlineTop + 240);
    pod3_->raise();
  }
  // The captions are written only when the version differs from the last one drawn, so other
  // redraws leave alone what the card has put there itself. The stored version begins at 0, so a
  // panel still at version 0 writes nothing.
  if (p.dateVersion != dateVersion_) {
    dateVersion_ = p.dateVersion;
    if (auto* date = dynamic_cast<platform::Label*>(lookup_("DA_TI"))) date->setCaption(p.dateText);
    // A change of the date's text shows on the card's date label.
    if (auto* shown = dynamic_cast<platform::Label*>(lookup_("LabDA_TI"))) shown->setCaption(p.dateText);
  }
  if (QWidget* panel = lookup_("PiDA")) {
    // Without the header panel the visibility of the date panel stays as the card has set it.
    if (p.headerShown) panel->setVisible(p.datePanelShown);
    // Over the header panel it is as high as its date, and hides nothing of the name box.
    platform::setTwipsHeight(*panel, 420);
    // The date stays in sight over the header panel.
    if (panel->isVisible()) panel->raise();
  }
  if (p.dayCounterSet && p.dayCounterVersion != dayCounterVersion_) {
    dayCounterVersion_ = p.dayCounterVersion;
    if (auto* counter = dynamic_cast<platform::Label*>(lookup_("Lab2n"))) counter->setCaption(p.dayCounterText);
  }
  mv2_->setVisible(p.regCalendarShown);
  if (p.regCalendarShown) {
    platform::Silently quiet(*mv2_);
    mv2_->setValue(p.regCalendarDay);
    mv2_->raise();
  }
  mv1_->setVisible(p.dayCalendarShown);
  if (p.dayCalendarShown) {
    platform::Silently quiet(*mv1_);
    // A day of 0 or less is not passed on, and the calendar keeps the day it shows.
    if (p.dayCalendarDay > 0) mv1_->setValue(p.dayCalendarDay);
    mv1_->raise();
  }
  for (QWidget* w : {static_cast<QWidget*>(ffii_), static_cast<QWidget*>(ffio_), static_cast<QWidget*>(labZZ_)})
    w->setVisible(p.userShown);
  picIIII_->setVisible(p.userIconShown);
  rendering_ = false;
}

}  // namespace card
