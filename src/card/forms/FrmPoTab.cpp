/*
 * Lets the user choose which columns one of the card's record lists shows, and in what order. The
 * constructor builds the controls and wires each one to a handler of settings_; settings_ answers
 * through the view interface, filling the parameter list, naming the kind of list and asking
 * listGrid for the grid being configured. Clicks that may change that grid run inside quietly,
 * except for the save button. Loading is refused without the settings rights, and closing hides
 * the window first and unloads it later.
 */
#include "card/forms/FrmPoTab.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMetaObject>

#include "card/forms/A_A.h"
#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/nPOST.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "services/record_lists.h"
#include "services/settings_gate.h"

namespace card {

// Puts a bold, bordered label in the row at 6300 twips and files it under its name, which is how
// control() finds it. The caller hangs the click handler on the returned label.
platform::Label* FrmPoTab::button(const std::string& name, const std::string& caption, int left, int width) {
  auto* b = new platform::Label(this);
  b->setCaption(caption);
  b->setFont(platform::makeFont("Arial", 9, true));
  static_cast<QLabel*>(b)->setAlignment(Qt::AlignCenter);
  b->setBorder(true);
  b->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*b, left, 6300, width, 400);
  controls_[name] = b;
  return b;
}

FrmPoTab::FrmPoTab(model::Session& session) : Form(session, ClassName), settings_(session, *this) {
  setCaption(ListTableSettings::kCaption);
  setBorderStyle(BorderStyle::SizableToolWindow);
  setWidth(9600);
  setHeight(7140);
  const auto label = [this](const std::string& name, const std::string& caption, int left, int top, int width) {
    auto* l = new platform::Label(this);
    l->setCaption(caption);
    l->setFont(platform::makeFont("Arial", 8));
    l->setWordWrap(true);
    // As many lines as the text takes at that width.
    const QFontMetrics metrics(l->font());
    const int px = platform::twipsToPixels(width);
    // The 10000 pixels only leave room for wrapping; the height used is that of the wrapped text
    // plus two pixels, but at least 260 twips. LNabA starts with an empty caption and so gets the
    // 260.
    const QRect text = metrics.boundingRect(QRect(0, 0, px, 10000), Qt::TextWordWrap, l->text());
    static_cast<QLabel*>(l)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setTwipsGeometry(*l, left, top, width, std::max(260, platform::pixelsToTwips(text.height() + 2)));
    controls_[name] = l;
    return l;
  };
  label("Label2", "АНКЕТА", 120, 60, 3000)->setFont(platform::makeFont("Arial", 9, true));
  label("Label1", "Таблица", 3600, 60, 3000)->setFont(platform::makeFont("Arial", 9, true));
  lNabA_ = label("LNabA", "", 4800, 60, 4500);
  lNabA_->setFont(platform::makeFont("Arial", 9, true));
  lTex_ = new platform::ListBox(this);
  platform::setTwipsGeometry(*lTex_, 120, 360, 3300, 5300);
  lTex_->onClick = [this] {
    // An index of -1 means that no parameter is selected, as setParameterList leaves it, and such
    // a click is dropped.
    if (lTex_->ListIndex() >= 0) quietly([this] { settings_.LTex_Click(lTex_->ListIndex()); });
  };
  table_ = new platform::FlexGrid(this);
  table_->setRows(1);
  table_->setCols(3);
  table_->setFixedRows(1);
  table_->setFixedCols(0);
  table_->setTextMatrix(0, 0, "N");
  table_->setTextMatrix(0, 1, "параметр");
  platform::setTwipsGeometry(*table_, 3600, 360, 5800, 4900);
  table_->onClick = [this] {
    // Only a negative row is dropped here. A click on the header, row 0, still reaches
    // FlexGrTex_Click.
    if (table_->mouseRow() >= 0) quietly([this] { settings_.FlexGrTex_Click(table_->mouseRow()); });
  };
  label("Метка1", "Задаются параметры мышью из списка <АНКЕТА>", 120, 5760, 3300);
  label("Метка2", "Удаляются параметры мышью по списку <ТАБЛИЦА>", 3600, 5300, 5800);
  label("Me1", "Задайте параметры в нужном порядке и ширину столбцов на самой таблице", 3600, 5600, 5800);
  button("ComUM", "по умолчанию", 120, 2000)->onClick = [this] { quietly([this] { settings_.ComUM_Click(); }); };
  button("COXR", "СОХРАНИТЬ", 3600, 2400)->onClick = [this] {
    // Widths dragged on the list meanwhile are taken first, as the window's activation does.
    settings_.NASTR_TABB();
    settings_.COXR_Click();
  };
  button("OTME", "ОТМЕНИТЬ изменения", 6200, 3200)->onClick = [this] { quietly([this] { settings_.OTME_Click(); }); };
}

// Silences the grid of the list kind the session now holds while change runs; the guard ends with
// the function. If its window isn't found, or the grid is no FlexGrid, the cast gives null and
// change runs all the same.
void FrmPoTab::quietly(const std::function<void()>& change) {
  auto* list = dynamic_cast<platform::FlexGrid*>(listGrid(session().cardState.ListTableKind));
  if (!list) return change();
  platform::Silently quiet(*list);
  change();
}

// Refills the list under the guard so that clearing and adding don't pass for clicks, and ends
// with nothing selected.
void FrmPoTab::setParameterList(const std::vector<std::string>& items) {
  platform::Silently quiet(*lTex_);
  lTex_->Clear();
  for (const std::string& item : items) lTex_->AddItem(item);
  lTex_->setListIndex(-1);
}

// Finds the grid through the window registered under the class name, so each name must stand for
// exactly the class it is cast to. The result is null for an unknown kind or when the registry has
// no such window, and callers must check it.
services::Grid* FrmPoTab::listGrid(int kind) {
  platform::WindowRegistry& windows = platform::windowsOf(session());
  switch (kind) {
    case services::ListTableKind::CardNameSearch:
      if (auto* card = static_cast<A_A*>(windows.find(A_A::ClassName))) return &card->newRecordPanels().AVTO_FIO();
      return nullptr;
    case services::ListTableKind::SearchByParameters:
      if (auto* search = static_cast<APOISK_OTD*>(windows.find(APOISK_OTD::ClassName))) return &search->grP();
      return nullptr;
    case services::ListTableKind::RecordsOfId:
      if (auto* list = static_cast<nPOST*>(windows.find(nPOST::ClassName))) return &list->GR_P();
      return nullptr;
    case services::ListTableKind::RecordList:
      if (auto* list = static_cast<APOISK*>(windows.find(APOISK::ClassName))) return &list->grA();
      return nullptr;
    default: return nullptr;
  }
}

void FrmPoTab::close() {
  // The flag is never set back, so a second call before the unload queues nothing more.
  if (closing_) return;
  closing_ = true;
  // Unloaded after the save's message, outside the button's own event.
  later([this] { Unload(); });
  Hide();
}

void FrmPoTab::onLoad() {
  // The columns of the lists are settings of the base, changed behind its settings password,
  // wherever the window is opened from.
  if (!services::RequireSettingsRights(session())) {
    refuseLoad();
    return;
  }
  settings_.Loaad();
}

void FrmPoTab::onActivate(bool) { settings_.Form_Activate(); }

void FrmPoTab::onResize() {
  const ListTableSettingsLayout l = settings_.Form_Resize(Height());
  // If the layout wants another height, only the height is changed, and the lists are left for the
  // resize this brings. Form_Resize must therefore accept a height it has itself returned, or the
  // two would keep correcting each other.
  if (l.height != Height()) {
    setHeight(l.height);
    return;
  }
  // A very low window could give a negative height, which is cut to zero.
  platform::setTwipsHeight(*lTex_, std::max(0, l.listHeight));
  platform::setTwipsHeight(*table_, std::max(0, l.tableHeight));
}

void FrmPoTab::onUnload() { settings_.Form_Unload(); }

}  // namespace card
