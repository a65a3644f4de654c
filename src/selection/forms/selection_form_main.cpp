// The main selection window's own controls: the list of parameters, the steps, the settings panel.
#include "selection/forms/selection_form.h"

#include <QPushButton>
#include <QStyle>

#include "platform/colours.h"
#include "platform/fonts.h"

namespace selection::forms {

// Creates the controls of the main window and ties them to commands of window_, which holds the
// state. Most handlers go through run so that the result is shown; closing, the exclusion window
// and the video links are handled by the form itself. body_ and ssCheck1_ must exist beforehand,
// since the first is used as parent and the second is only captioned and placed here. The settings
// panel comes last, with its step labels made from a table, and starts hidden.
void SelectionForm::buildMain() {
  ssCheck1_->setCaption("< n >  и  \"нет данных\" (н/д)");
  platform::setTwipsGeometry(*ssCheck1_, 0, 0, 2700, 300);
  cNo_ = new platform::CheckBox(body_);
  cNo_->setCaption("№");
  platform::setTwipsGeometry(*cNo_, 0, 0, 700, 300);
  cNo_->onClick = [this] { run([this] { window_->CNo_Click(cNo_->value()); }); };

  gScroll1_ = new platform::ScrollBar(Qt::Horizontal, body_);
  platform::setTwipsGeometry(*gScroll1_, 0, 0, 1500, 255);
  gScroll1_->onChange = [this] { run([this] { window_->GScroll1_Change(gScroll1_->value()); }); };

  comAll_ = label(body_, "All param-s", 0, 0, 1000, 300);
  comAll_->setBorder(true);
  // Passes false, while the menu item "ALL-param" calls the same method with true, so the two are
  // not interchangeable.
  comAll_->onClick = [this] { run([this] { window_->allParameters(false); }); };
  labvib_ = label(body_, "Selected param-s", 0, 0, 1330, 300);
  labvib_->onClick = [this] { run([this] { window_->markedOnly(); }); };
  labvib_->onHover = [this](bool entered) { labvib_->setFont(platform::makeFont("Arial", 8, entered)); };
  clsOgr_ = label(body_, "CLS", 0, 0, 600, 300);
  clsOgr_->setBorder(true);
  clsOgr_->setAlignment(2);
  clsOgr_->onClick = [this] { run([this] { window_->ClsOGR_Click(); }); };
  oochis_ = label(body_, "CLS", 0, 0, 600, 300);
  oochis_->setBorder(true);
  oochis_->setAlignment(2);
  oochis_->onClick = [this] { run([this] { window_->OOCHIS_Click(); }); };
  imN_ = label(body_, "⚙", 0, 0, 400, 400);
  imN_->setFont(platform::makeFont("Arial", 14));
  imN_->onClick = [this] { run([this] { window_->ImN_Click(); }); };
  image7_ = label(body_, "X", 0, 0, 400, 400);
  image7_->setAlignment(2);
  image7_->setBorder(true);
  // Unload is called directly and not through run, as no state needs showing once the window
  // closes.
  image7_->onClick = [this] { Unload(); };

  viboIskl_ = new QPushButton(body_);
  viboIskl_->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
  viboIskl_->setToolTip("Абсолютное исключение (некондиция)");
  platform::setTwipsGeometry(*viboIskl_, 700, 0, 450, 450);
  // A plain QPushButton has no onClick member, so Qt's signal is used; with this as the context
  // object the connection ends together with the form.
  connect(viboIskl_, &QPushButton::clicked, this, [this] { showExclusion(); });
  lvide_ = label(body_, "video", 2900, 0, 600, 300);
  lvide_->setFont(platform::makeFont("Arial", 7));
  lvide_->onHover = [this](bool entered) { lvide_->setFont(platform::makeFont("Arial", 7, entered)); };
  lvide_->onClick = [this] { LVIDE_Click(); };

  fgr7_ = new platform::ListBox(body_);
  fgr7_->setMultiSelect(true);
  // Unlike the cells' lists, which report all their rows, this one reports only the current row
  // and whether it is selected. A negative index means there is no current row, and nothing is
  // sent.
  fgr7_->mouse.onMouseUp = [this](int, int, double, double) {
    const int row = fgr7_->ListIndex();
    if (row < 0) return;
    run([this, row] { window_->FGr7_MouseUp(row, fgr7_->Selected(row)); });
  };

  // The settings panel.
  picNastr_ = new platform::Panel(body_);
  picNastr_->setBorder(true);
  platform::setBackColour(*picNastr_, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*picNastr_, 200, 0, 5025, 2600);
  label(picNastr_, "Н А С Т Р О Й К А", 100, 60, 3000, 280)->setFont(platform::makeFont("Arial", 9, true));
  // One step label of the panel: its caption, its place in twips inside picNastr_, and the command
  // its click runs.
  struct Step {
    const char* caption;
    int left, top;
    std::function<void()> command;
  };
  label(picNastr_, "Ширина ячейки", 100, 450, 1800, 280);
  label(picNastr_, "Высота ячейки", 100, 800, 1800, 280);
  label(picNastr_, "Размер шрифта", 100, 1150, 1800, 280);
  // The argument of the width and height steps is a direction, 1 or -1, but Mw12_Click takes an
  // index: 0 for "▲" and 1 for "▼". In the height row "▼" comes first and passes 1.
  const Step steps[] = {
      {"◄►", 2000, 450, [this] { window_->cellWidthStep(1); }},
      {"►◄", 2500, 450, [this] { window_->cellWidthStep(-1); }},
      {"▼", 2000, 800, [this] { window_->cellHeightStep(1); }},
      {"▲", 2500, 800, [this] { window_->cellHeightStep(-1); }},
      {"▲", 2000, 1150, [this] { window_->Mw12_Click(0); }},
      {"▼", 2500, 1150, [this] { window_->Mw12_Click(1); }},
  };
  for (const Step& st : steps) {
    platform::Label* l = label(picNastr_, st.caption, st.left, st.top, 400, 280);
    l->setAlignment(2);
    l->setBorderOnHover(true);
    // The command is copied into the handler because steps is a local array that is gone when
    // buildMain returns; a captured reference to st would dangle by the first click.
    l->onClick = [this, command = st.command] { run(command); };
  }
  chFon_ = new platform::CheckBox(picNastr_);
  chFon_->setCaption("Показать картинку-ФОН");
  platform::setTwipsGeometry(*chFon_, 100, 1550, 2800, 300);
  // Reacting to the mouse release means that setting the box from code does not run the command.
  chFon_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->ChFon_MouseUp(chFon_->value()); });
  };
  tCol_ = new platform::TextBox(picNastr_);
  platform::setTwipsGeometry(*tCol_, 3200, 450, 600, 300);
  // The flag tells the two boxes apart: true for tCol_, false for tRow_. Each key release passes
  // the whole text, without run, so no redisplay follows from here.
  tCol_->keys.onKeyUp = [this](int&, int) { window_->gridBoxKeyUp(true, tCol_->text()); };
  tRow_ = new platform::TextBox(picNastr_);
  platform::setTwipsGeometry(*tRow_, 3200, 800, 600, 300);
  tRow_->keys.onKeyUp = [this](int&, int) { window_->gridBoxKeyUp(false, tRow_->text()); };
  platform::Label* save = label(picNastr_, "Save", 3200, 2100, 800, 300);
  save->setBorder(true);
  save->setAlignment(2);
  save->onClick = [this] { run([this] { window_->NNEsc_Click(); }); };
  platform::Label* close = label(picNastr_, "X", 4500, 60, 350, 300);
  close->setBorder(true);
  close->setAlignment(2);
  close->onClick = [this] { run([this] { window_->Izak3_Click(); }); };
  // In Qt a child widget appears together with its parent unless it was hidden explicitly, so
  // without this the panel would open with the window.
  picNastr_->hide();
}

}  // namespace selection::forms
