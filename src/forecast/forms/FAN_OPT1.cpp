/*
 * Draws how the fit's criterion varies with one factor and tabulates the curve. The constructor
 * builds the controls, onLoad fills the factor list from the session, and onResize places
 * everything around a list as wide as its longest name. A click in the list drives the rest:
 * drawFactorDynamics paints the canvas and returns the texts for the captions and the table. A
 * click that yields no result leaves the previous texts standing. The window's placement is read
 * in onLoad and written back in onUnload.
 */
#include "forecast/forms/FAN_OPT1.h"

#include <QFontMetrics>

#include "correlation/forms/GST.h"
#include "forecast/factor_dynamics.h"
#include "model/form_settings.h"
#include "platform/clipboard.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/state.h"

namespace forecast::forms {

// The label belongs to its Qt parent, the form itself when none is given. labels_ keeps a plain
// pointer under the same name, and label(name) looks it up with at(), which throws for a name
// never added here, so the spelling must match at both places.
platform::Label* FAN_OPT1::addLabel(const char* name, const std::string& text, int left, int top, int width,
                                    QWidget* parent) {
  auto* l = new platform::Label(parent != nullptr ? parent : this);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(text);
  platform::MoveControl(*l, left, top, width, 300);
  labels_[name] = l;
  return l;
}

FAN_OPT1::FAN_OPT1(model::Session& s) : Form(s, ClassName) {
  setCaption("Динамика линейных и нелинейных параметров весовой функции");
  setWidth(15000);
  setHeight(9500);
  // The prompt above the narrow list beside the chart, on two lines.
  platform::Label* prompt = addLabel("Panel3D8", "задайте параметр", 50, 450, 900);
  prompt->setWordWrap(true);
  // A -1 leaves that coordinate as it is, so only the height changes here, from addLabel's 300 to
  // 500. onResize relies on the same convention.
  platform::MoveControl(*prompt, -1, -1, -1, 500);
  list1_ = new platform::ListBox(this);
  list1_->setObjectName("List1");
  // Focus would make the first line current, which chooses what nobody clicked.
  list1_->setFocusPolicy(Qt::NoFocus);
  platform::MoveControl(*list1_, 50, 1000, 900, 6500);
  list1_->onClick = [this] { List1_Click(); };
  lab9_ = addLabel("Lab9", "критерий", 1000, 200, 9000);
  chart_ = new platform::DrawBox(this);
  chart_->setObjectName(QString::fromUtf8("Рicx"));
  // The canvas is a member and the box a Qt child, so the canvas is destroyed first, before the
  // base class deletes the children.
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*chart_);
  lade_ = addLabel("Lade", "Ф", 1000, 600, 6000);
  addLabel("Panel3D7", "наим", 1000, 8000, 3000);
  addLabel("Panel3D3", "min", 1000, 7600, 1500);
  addLabel("Panel3D4", "max", 9000, 7600, 1500);
  addLabel("Label2", "X (Fmax) =", 4200, 8000, 1200);
  addLabel("Panel3D10", "max", 5450, 8000, 1300);
  addLabel("Label3", "X (Fmin) =", 4200, 8400, 1200);
  addLabel("Panel3D11", "min", 5450, 8400, 1300);
  // Hidden from the start: the chart's "F" and its check box "изменение" (unchecked), the values
  // Fmax and Fmin, the button "+ н/д" and the form's own caption.
  addLabel("MFF", "F", 40, 40, 3000, chart_)->hide();
  ssCheck1_ = new platform::CheckBox(chart_);
  ssCheck1_->setObjectName("SSCheck1");
  ssCheck1_->setCaption("изменение");
  platform::MoveControl(*ssCheck1_, 40, 400, 1500, 300);
  // A child hidden explicitly stays hidden when Qt shows the form, while the other children appear
  // with it.
  ssCheck1_->hide();
  panel3D5_ = new platform::TextBox(this);
  panel3D5_->setObjectName("Panel3D5");
  platform::MoveControl(*panel3D5_, 7000, 8000, 1300, 300);
  panel3D5_->hide();
  addLabel("Panel3D6", "Метка1", 7000, 8400, 1300)->hide();
  comAll_ = new QPushButton(QStringLiteral("+ н/д"), this);
  comAll_->setObjectName("ComAll");
  platform::MoveControl(*comAll_, 7000, 8800, 900, 300);
  comAll_->hide();
  addLabel("Метка1", "ФОРМА - OPTIM1", 1000, 8800, 2500)->hide();
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName("Grid1");
  // The factors' names whole, the names of two alike told apart.
  grid_->setColumnsFitCells(true);
  // One heading row and eleven points. List1_Click writes no further than this count.
  grid_->setRows(12);
  grid_->setCols(2);
  grid_->setFixedRows(1);
  grid_->setFixedCols(0);
  // The arguments are short, the values written in full.
  grid_->setColWidth(0, 900);
  grid_->setColWidth(1, 1850);
  // The long caption on two lines, over the table.
  kom1_ = new QPushButton(QStringLiteral("копия таблицы значений\nграфика (параметра)"), this);
  kom1_->setFont(platform::makeFont("Arial", 8));
  kom1_->setObjectName("Kom1");
  connect(kom1_, &QPushButton::clicked, this, [this] { Kom1_Click(); });
}

void FAN_OPT1::onLoad() {
  // Restoring the placement can resize the form while the list is still empty. The flag makes
  // onResize skip its layout until the names it measures are there.
  loading_ = true;
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  {
    // Filling the list chooses no factor.
    platform::Silently quiet(*list1_);
    list1_->Clear();
    for (const std::string& line : dynamicsFactorLines(session())) list1_->AddItem(line);
  }
  loading_ = false;
}

// Both texts are read from the session again at each activation, so they follow a fit that changed
// while the window was in the background.
void FAN_OPT1::onActivate(bool) {
  label("MFF").setCaption(session().rfa.labels.Label5);
  lade_->setCaption(dynamicsAdequacyCaption(session()));
}

void FAN_OPT1::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  // Minimized or maximized, the window keeps the layout it had.
  if (loading_ || isMinimized() || isMaximized()) return;
  const int w = Width(), h = ScaleHeight();
  // The factors' list as wide as its names, so that two of one stem stay apart; the chart and
  // its captions move over by what it takes beyond its own 900.
  int listWidth = 900;
  const QFontMetrics names(list1_->font());
  // The widest name decides: its pixels plus both frame edges and 12 more are converted to twips,
  // and 900 remains the least width.
  for (int i = 0; i < list1_->ListCount(); ++i)
    listWidth =
        std::max(listWidth, platform::pixelsToTwips(names.horizontalAdvance(QString::fromStdString(list1_->List(i))) +
                                                    2 * list1_->frameWidth() + 12));
  // A list 1500 wide moves the chart from 1000 to 1600. In a form 15000 wide the chart then gets
  // 15000 - 5000 - 600 = 9400 and still ends at 11000, clear of the table that starts at 12000.
  const int left = 1000 + listWidth - 900;
  const int chartWidth = std::max(w - 5000 - (left - 1000), 1000), chartHeight = std::max(h - 3000, 1000);
  platform::MoveControl(*list1_, -1, -1, listWidth, -1);
  platform::MoveControl(*chart_, left, 1000, chartWidth, chartHeight);
  // x runs from 0 to 212 and y from 90 at the top down to 9, a span of 81. The placing of Lade
  // below uses the same spans, so change both together.
  canvas_->setScale(0, 90, 212, 9);
  canvas_->clear();
  platform::MoveControl(*kom1_, w - 3000, 950, 2800, 600);
  // The table starts 600 lower than the chart, under the copy button, and is 600 shorter, so both
  // end at the same height.
  platform::MoveControl(*grid_, w - 3000, 1600, 2900, std::max(h - 3000, 1000) - 600);
  // Lade stands at (40, 117) of the chart's scale, above its plot.
  platform::MoveControl(*lade_, left + chartWidth * 40 / 212, 1000 - chartHeight * 27 / 81, -1, -1);
  platform::MoveControl(*lab9_, left, -1, -1, -1);
  platform::MoveControl(label("Panel3D4"), left - 1000 + chartWidth + 400, 1000 + chartHeight + 100, -1, -1);
  platform::MoveControl(label("Panel3D3"), left, 1000 + chartHeight + 100, -1, -1);
  // The tops are distances below the chart's lower edge: with a chart 6000 high, 500 gives 7500
  // and 900 gives 7900.
  for (const auto& [name, top] : {std::pair{"Panel3D7", 500}, std::pair{"Label2", 500}, std::pair{"Panel3D10", 500},
                                  std::pair{"Label3", 900}, std::pair{"Panel3D11", 900}})
    platform::MoveControl(label(name), -1, 1000 + chartHeight + top, -1, -1);
  platform::MoveControl(label("Panel3D7"), left, -1, -1, -1);
  platform::MoveControl(*list1_, -1, -1, -1, std::max(h - 3000, 300));
}

void FAN_OPT1::List1_Click() {
  // List lines count from 0, factors from 1: the first line asks for factor 1.
  const auto d = drawFactorDynamics(session(), list1_->ListIndex() + 1, *canvas_);
  if (!d) return;
  lab9_->setCaption(d->title);
  label("Panel3D7").setCaption(d->factorLine);
  label("Panel3D4").setCaption(d->pmaxText);
  label("Panel3D3").setCaption(d->pminText);
  label("Panel3D10").setCaption(d->xAtFmaxText);
  label("Panel3D11").setCaption(d->xAtFminText);
  // The check box starts unchecked and stays hidden, so this is false unless other code ticks it.
  const bool relative = ssCheck1_->isChecked();
  // The texts now in the two fields go in as input, so they are read before either field is
  // overwritten below.
  const auto [fmax, fmin] = dynamicsExtremeTexts(*d, relative, {panel3D5_->text(), label("Panel3D6").caption()});
  panel3D5_->setText(fmax);
  label("Panel3D6").setCaption(fmin);
  const auto rows = dynamicsTableTexts(session(), *d, relative);
  // Rows beyond the grid's twelve are dropped. If fewer come, the cells below keep their earlier
  // text.
  for (std::size_t r = 0; r < rows.size() && static_cast<int>(r) < grid_->rows(); ++r)
    for (std::size_t c = 0; c < 2; ++c) grid_->setTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
}

// Copies the grid as it stands, that is, the last factor whose click gave a result, with the
// decimal separator of the session's formats.
void FAN_OPT1::Kom1_Click() {
  platform::Clipboard clipboard;
  services::CopyResultTableToClipboard(*grid_, clipboard, session().dialogs(), session().formats.decimalSeparator);
}

// The placement is stored only when the window has moved since the last save, under the same
// ClassName that onLoad reads.
void FAN_OPT1::onUnload() {
  if (correlation::forms::movedSinceSaved(session(), *this, ClassName))
    model::SaveFormSettings(session(), ClassName, &placed_, 1);
}

}  // namespace forecast::forms
