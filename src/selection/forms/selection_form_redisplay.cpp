// The selection windows' redisplay: the window state shown in the controls after every event.
#include "selection/forms/selection_form.h"

#include <QPushButton>
#include <algorithm>

#include "platform/colours.h"
#include "platform/fonts.h"

namespace selection::forms {

// Places the main window's controls from the positions in the view. None of the pointers is tested
// for null, so the return for the other kind must stay ahead of the first use, and the main window
// must have built all of them.
void SelectionForm::applyAround() {
  const auto& v = window_->view();
  if (kind_ != WindowKind::Main) return;
  const AroundGrid& a = v.around;
  // A left of -1 means that the control keeps its horizontal place and gets a new top alone, as
  // for texKach_, command1_ and vexl_.
  auto at = [](QWidget* w, const ControlPos& p) {
    if (p.left != -1) platform::setTwipsLeft(*w, p.left);
    platform::setTwipsTop(*w, p.top);
  };
  at(imN_, a.ImN);
  at(image7_, a.Image7);
  at(vibo_, a.VIBO);
  at(label10_, a.Label10);
  at(ssCheck1_, a.SSCheck1);
  at(cNo_, a.CNo);
  at(gScroll1_, a.GScroll1);
  at(comAll_, a.ComALL);
  at(labvib_, a.Labvib);
  at(clsOgr_, a.ClsOGR);
  // The panel stands above the row of buttons at the bottom, which it would cover.
  at(texKach_, {-1, a.texKach.top - platform::twipsHeight(*texKach_)});
  at(viboIskl_, a.VIBOiskl);
  // Reads the left edge that the line above has just given to viboIskl_, so the two lines must
  // keep their order.
  at(lvide_, {platform::twipsLeft(*viboIskl_) + 550, a.LVIDE.top});
  at(command1_, {-1, a.ImN.top + 480});
  at(vexl_, {-1, a.ImN.top + 500});
  // The cells' scroll bar stands at the parameter list's left, between the last column of
  // cells and the list, which begins right of it.
  const int bar = platform::twipsWidth(*vScroll1_);
  // The list gives up the bar's width on its left and keeps its right edge: with left 6000, width
  // 3000 and a bar of 250 it runs from 6250 to 9250. A bar wider than the list gives width 0, not
  // a negative one. A positive height in the view overrides the computed one.
  platform::setTwipsGeometry(*fgr7_, a.FGr7.left + bar, a.FGr7.top, std::max(0, a.FGr7Width - bar),
                             v.FGr7Height > 0 ? v.FGr7Height : a.FGr7Height);
  at(oochis_, v.OOCHISTop > 0 ? ControlPos{a.OOCHIS.left, v.OOCHISTop} : a.OOCHIS);
  platform::setTwipsLeft(*vScroll1_, a.FGr7.left);
  platform::setTwipsTop(*vScroll1_, std::max(0, a.VScroll1Top));
  platform::setTwipsTop(*picNastr_, std::max(0, a.PicNastrTop));
}

// Copies the window's state into the controls. The costlier parts carry a serial number in the
// view and are redone when it differs from the one kept here. Cells are created and placed first,
// because painting, styles, box texts, focus and the calendar all address them by number.
void SelectionForm::apply() {
  const auto& v = window_->view();
  if (caption() != v.caption) setCaption(v.caption);
  // Stays true until the cells are finished, focus included. A return added in between would leave
  // the flag set.
  painting_ = true;
  if (v.layoutSerial != layoutSerial_) {
    // The larger of the two demands wins: with NextCellToCreate 13 and 10 positions, 12 cells
    // exist and the last two are created without being placed here. Surplus cells are kept when
    // the demand falls.
    const int wanted = std::max(v.NextCellToCreate - 1, static_cast<int>(v.cellPos.size()));
    while (createdCells() < wanted) {
      cells_.push_back(makeCell(createdCells() + 1));
      wireCell(createdCells());
    }
    for (std::size_t k = 0; k < v.cellPos.size(); ++k)
      placeCell(static_cast<int>(k) + 1, v.cellPos[k].left, v.cellPos[k].top);
    layoutSerial_ = v.layoutSerial;
  }
  if (v.listHeightSerial != heightSerial_) {
    for (CellControls& c : cells_) platform::setTwipsHeight(*c.List1, v.stateListHeight);
    heightSerial_ = v.listHeightSerial;
  }
  if (v.listFontSerial != fontSerial_) {
    // A size of 0 or less leaves the fonts as they are, yet the serial is taken over, so the same
    // view is not tried again.
    if (v.listFontSize > 0)
      for (CellControls& c : cells_) c.List1->setFont(platform::makeFont("Arial", v.listFontSize));
    fontSerial_ = v.listFontSerial;
  }
  if (v.paintSerial != paintSerial_) {
    // Cells are numbered from 1, the page's vector from 0. Cells beyond the page get a null
    // pointer: with 12 cells and 10 on the page, cells 11 and 12 do.
    for (int i = 1; i <= createdCells(); ++i)
      applyCell(i, static_cast<std::size_t>(i) <= v.page.cells.size() ? &v.page.cells[static_cast<std::size_t>(i - 1)]
                                                                      : nullptr);
    paintSerial_ = v.paintSerial;
  }
  for (int i : window_->takeRestyled())
    if (i >= 1 && i <= createdCells() && static_cast<std::size_t>(i) <= v.page.cells.size())
      applyStyle(i, v.page.cells[static_cast<std::size_t>(i - 1)]);
  // Text, fore colour and back colour are each optional, and an absent one leaves the box as it
  // is. Entries for cells not created are dropped.
  for (const auto& b : window_->takeBoxTexts()) {
    if (b.cell < 1 || b.cell > createdCells()) continue;
    platform::TextBox* t = b.box == 1 ? cellControls(b.cell).Text1 : cellControls(b.cell).Text2;
    if (b.text) {
      platform::Silently quiet(*t);
      t->setText(*b.text);
    }
    if (b.fore) platform::setForeColour(*t, *b.fore);
    if (b.back) platform::setBackColour(*t, *b.back);
  }
  // Focus comes after the texts and colours, when the box it goes to exists and is up to date.
  if (const auto focus = window_->takeFocusBox(); focus && focus->first <= createdCells())
    (focus->second == 1 ? cellControls(focus->first).Text1 : cellControls(focus->first).Text2)->setFocus();
  painting_ = false;

  label10_->setCaption(v.Label10);
  if (v.grid3Serial != grid3Serial_) {
    const model::Base& b = session().base;
    grid3_->setCols(4);
    // Rows follow the capacity, not the number of parameters: capacity 200 with 120 parameters
    // gives 201 rows, of which the heading and rows 1 to 120 are filled.
    grid3_->setRows(std::max<int>(b.ParamCapacity, 0) + 1);
    grid3_->setFixedRows(1);
    const char* heads[] = {"№", "АНКЕТА", "n", "н/д"};
    const int widths[] = {500, 3600, 700, 700};
    for (int c = 0; c < 4; ++c) {
      grid3_->setTextMatrix(0, c, heads[c]);
      grid3_->setColWidth(c, widths[c]);
      grid3_->setFixedAlignment(c, services::GridAlign::CenterCenter);
      if (c != 1) grid3_->setColAlignment(c, services::GridAlign::CenterCenter);
    }
    for (int p = 1; p <= b.ParamCount && p < grid3_->rows(); ++p) {
      grid3_->setTextMatrix(p, 0, std::to_string(p));
      grid3_->setTextMatrix(p, 1, model::cellText(b.ParamNames(p)));
      // A parameter beyond the view's list gets two empty texts. The reference is bound to a
      // temporary pair, which lives to the end of the loop body.
      const auto& row = static_cast<std::size_t>(p) <= v.grid3.size() ? v.grid3[static_cast<std::size_t>(p - 1)]
                                                                      : std::pair<std::string, std::string>{};
      grid3_->setTextMatrix(p, 2, row.first);
      grid3_->setTextMatrix(p, 3, row.second);
    }
    grid3Serial_ = v.grid3Serial;
  }
  if (fgr7_ && v.FGr7Serial != fgr7Serial_) {
    platform::Silently quiet(*fgr7_);
    // Items are loaded again when their number differs; otherwise a new serial copies just the
    // selection marks.
    if (fgr7_->ListCount() != static_cast<int>(v.FGr7Items.size())) {
      fgr7_->Clear();
      for (const std::string& item : v.FGr7Items) fgr7_->AddItem(item);
    }
    for (std::size_t k = 0; k < v.FGr7Selected.size(); ++k) fgr7_->setSelected(static_cast<int>(k), v.FGr7Selected[k]);
    fgr7Serial_ = v.FGr7Serial;
  }
  {
    platform::Silently quiet(*vScroll1_);
    // The maximum goes first so that the value meets the new range, not the old one. A step of 0
    // in the view becomes 1.
    vScroll1_->setMax(v.VScroll1.max);
    vScroll1_->setSmallChange(std::max(1, v.VScroll1.smallChange));
    vScroll1_->setValue(v.VScroll1.value);
    vScroll1_->setVisible(v.VScroll1.visible);
  }
  if (gScroll1_) {
    platform::Silently quiet(*gScroll1_);
    gScroll1_->setMax(v.GScroll1.max);
    gScroll1_->setSmallChange(std::max(1, v.GScroll1.smallChange));
    gScroll1_->setLargeChange(std::max(1, v.GScroll1.largeChange));
    gScroll1_->setValue(v.GScroll1.value);
  }
  {
    platform::Silently quiet(*ssCheck1_);
    // The main window shows the ShowCounts option; the other one derives the tick from the list
    // height, which must be exactly 1390.
    ssCheck1_->setValue(kind_ == WindowKind::Main ? (session().windowOptions.ShowCounts != 0 ? 1 : 0)
                                                  : (v.stateListHeight == 1390 ? 1 : 0));
  }
  if (cNo_) {
    platform::Silently quiet(*cNo_);
    cNo_->setValue(session().windowOptions.ShowStateNumbers != 0 ? 1 : 0);
  }
  applyAround();
  if (picNastr_) {
    picNastr_->setVisible(v.settingsPanel);
    if (v.settingsPanel) {
      platform::Silently quiet(*chFon_);
      chFon_->setValue(v.ChFon ? 1 : 0);
      platform::Silently qc(*tCol_), qr(*tRow_);
      // A field that has the focus is left alone, or a redisplay would overwrite what the user is
      // typing.
      if (!tCol_->hasFocus()) tCol_->setText(v.TCol);
      if (!tRow_->hasFocus()) tRow_->setText(v.TRow);
      picNastr_->raise();
    }
  }
  if (v.background) {
    // The picture is loaded the first time it is needed and kept while hidden. The size is set on
    // each pass, so it follows the form.
    if (fon_->picture().isNull()) fon_->LoadPicture(backgroundPath(session()));
    platform::setTwipsGeometry(*fon_, 0, 0, Form::Width(), Form::Height());
    fon_->show();
    fon_->lower();
  } else {
    fon_->hide();
  }
  // The calendar stands at the left edge of its box, 400 twips below the box's top. It is hidden
  // when its cell does not exist.
  if (v.calendar.visible && v.calendar.cell >= 1 && v.calendar.cell <= createdCells()) {
    platform::TextBox* t =
        v.calendar.box == 1 ? cellControls(v.calendar.cell).Text1 : cellControls(v.calendar.cell).Text2;
    platform::setTwipsLeft(*piDt_, platform::twipsLeft(*t));
    platform::setTwipsTop(*piDt_, platform::twipsTop(*t) + 400);
    {
      platform::Silently quiet(*dVIB_);
      dVIB_->setValue(static_cast<int>(v.calendar.day));
    }
    piDt_->show();
    piDt_->raise();
  } else {
    piDt_->hide();
  }
  if (starrt_) {
    starrt_->setVisible(v.startPanel);
    platform::Silently quiet(*vib2pook_);
    vib2pook_->setValue(v.startPanelCheck ? 1 : 0);
    // Raised after the settings panel and the calendar, so the start panel ends up above them when
    // they are shown together.
    if (v.startPanel) starrt_->raise();
  }
}

}  // namespace selection::forms
