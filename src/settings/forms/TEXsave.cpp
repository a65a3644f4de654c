/*
 * Builds and runs the dialog that asks what to do with unsaved changes of the base. Clicks are
 * forwarded to SaveChanges; render() then draws from its view, and the DialogEnd returned for a
 * SOXP button decides whether the window stays, unloads, or first closes two other windows. The
 * dialog also serves that logic as its host and reaches the table window through the registry.
 * open() loads the window, sets its modality, shows it and, when modal, waits in a nested event
 * loop; offer() falls back to a plain question where the dialog cannot be loaded.
 */
#include "settings/forms/TEXsave.h"

#include <QEventLoop>
#include <QPointer>

#include "platform/asking_window.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/structure_save.h"
#include "table/forms/TEXBASE.h"

namespace settings {

namespace {

// The short dialog, and the height the extended part adds (twips, inner area).
constexpr int kWidth = 7200;
// The question at the top, which names what is unsaved; everything else stands below it.
constexpr int kQuestionHeight = 660;
// Inner height with "+" closed: 1560 + 660 = 2220 twips, enough for the SAVE row, which ends at
// 660 + 780 + 600 = 2040.
constexpr int kShortHeight = 1560 + kQuestionHeight;
// The full inner height with the extended part open, 5460 + 660 = 6120 twips, not an amount to add
// to the short height. The difference of 3900 equals the height of the frame Shd1.
constexpr int kExtendedHeight = 5460 + kQuestionHeight;
constexpr std::uint32_t kWarning = platform::rgbNumber(192, 0, 0);

// Waits, with the program responsive, until the window is hidden or gone.
void waitUntilClosed(QWidget& window) {
  // The window may be destroyed while the loop runs, so it is watched through a QPointer, which
  // turns null then; the reference must not be used after exec().
  QPointer<QWidget> alive(&window);
  QEventLoop loop;
  struct HideWatch : QObject {
    QEventLoop* loop = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
      // Hiding is enough to end the wait, since a window can be closed without being destroyed.
      // Returning false lets the event go on to the window itself.
      if (e->type() == QEvent::Hide) loop->quit();
      return false;
    }
  } watch;
  watch.loop = &loop;
  window.installEventFilter(&watch);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  // A window that is already hidden sends no further Hide event, so entering the loop then could
  // wait forever.
  if (alive->isVisible()) loop.exec();
  // The filter is a local object and must be taken off a window that outlives this call.
  if (alive) alive->removeEventFilter(&watch);
}

// The label belongs to its parent, which deletes it; the pointer returned is for later changes.
// Positions and sizes are in twips.
platform::Label* addText(QWidget* parent, const std::string& caption, int left, int top, int width, int height,
                         double size = 8, bool bold = false) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", size, bold));
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

}  // namespace

// Creates the controls once, with the dialog itself handed to the logic as host. Positions are
// counted from kQuestionHeight, so a taller question moves everything below it, and both window
// heights grow with it. The extended controls are created here too; render() shows or hides them.
TEXsave::TEXsave(model::Session& session) : Form(session, ClassName), logic_(session, *this) {
  setCaption(kSaveChangesCaption);
  setBorderStyle(BorderStyle::FixedToolWindow);
  platform::setTwipsGeometry(*this, 3000, 2500, kWidth, kShortHeight);

  // What is unsaved, named when the dialog loads.
  question_ = addText(this, "", 120, 90, kWidth - 720, kQuestionHeight - 90, 9, true);
  la1_ = addText(this,
                 "При манипуляциях с параметрами анкеты  предварительно ЗАКРЫТЬ прекратить все работы с ЭТОЙ базой "
                 "по сети",
                 120, kQuestionHeight + 90, kWidth - 720, 560, 8, true);
  platform::setForeColour(*la1_, kWarning);
  unlA_A_ = addText(this, "X", kWidth - 480, 90, 360, 360, 10, true);
  unlA_A_->setAlignment(2);
  unlA_A_->setBorder(true);
  unlA_A_->onClick = [this] { UnlA_A_Click(); };
  soxp_[0] = addButton("SOXP(0)", "SAVE", 120, kQuestionHeight + 780, 4200, 600);
  soxp_[0]->setFont(platform::makeFont("Arial", 12, true));
  cplas_ = addButton("Cplas", "+", 4440, kQuestionHeight + 780, 600, 600);
  cplas_->setFont(platform::makeFont("Arial", 12, true));

  // The frame round the extended part begins at 660 + 1500 = 2160 and ends at 6060, just inside
  // the extended height of 6120.
  shd1_ = new platform::Shape(this);
  shd1_->setBorderColor(platform::rgbNumber(128, 128, 128));
  platform::setTwipsGeometry(*shd1_, 60, kQuestionHeight + 1500, kWidth - 120, 3900);
  soxp_[3] = addButton("SOXP(3)", "Сохранить при работе в сети", 180, kQuestionHeight + 1620, 3300, 540);
  label1_ = addText(this, "Если структура АНКЕТЫ данных не изменялась и не удалялись записи", 3600,
                    kQuestionHeight + 1620, 3420, 540);
  soxp_[1] = addButton("SOXP(1)", "ОТМЕНИТЬ ИЗМЕНЕНИЯ", 180, kQuestionHeight + 2280, 3300, 480);
  soxp_[4] = addButton("SOXP(4)", "Оставить изменения НО НЕ СОХРАНЯТЬ", 180, kQuestionHeight + 2880, 6840, 480);
  ck1_ = new platform::CheckBox(this);
  ck1_->setObjectName(QStringLiteral("Ck1"));
  ck1_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*ck1_, 180, kQuestionHeight + 3480, 6840, 300);
  la2_ = addText(this, "При сохранении базы делаются архивные копии:\n \n имя_базы + дата время_save  ", 180,
                 kQuestionHeight + 3840, 6840, 660);
  command1_ = addButton("Command1", "Удалить лишние пункты анкеты", 180, kQuestionHeight + 4620, 3360, 480);
  udalPunkt_ = addButton("UDAL_PUNKT", "Удалить лишние подпункты анкеты", 3660, kQuestionHeight + 4620, 3360, 480);

  // Slot 2 of soxp_ has no button and stays null, so the indexes are listed instead of counted; a
  // plain loop from 0 to 4 would connect a null pointer.
  for (int i : {0, 1, 3, 4}) {
    connect(soxp_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { SOXP_Click(i); });
  }
  connect(cplas_, &QPushButton::clicked, this, [this] { Cplas_Click(); });
  connect(command1_, &QPushButton::clicked, this, [this] { logic_.Command1_Click(); });
  connect(udalPunkt_, &QPushButton::clicked, this, [this] { logic_.UDAL_PUNKT_Click(); });
  // Listens to the mouse and not to value changes, so that setting the box from render() is not
  // taken for a choice of the user.
  ck1_->mouse.onMouseUp = [this](int, int, double, double) { logic_.Ck1_MouseUp(ck1_->isChecked()); };
}

QPushButton* TEXsave::addButton(const char* name, const char* caption, int left, int top, int width, int height) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromUtf8(name));
  b->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*b, left, top, width, height);
  return b;
}

// Valid indexes are 0, 1, 3 and 4; outside 0 to 4 at() throws.
QPushButton& TEXsave::SOXP(int index) { return *soxp_.at(static_cast<std::size_t>(index)); }

// Returns false only when the window cannot be loaded. With modal set, the call comes back after
// the dialog has been hidden or destroyed, so the caller must not count on the window still
// existing.
bool TEXsave::open(model::Session& session, bool modal) {
  platform::Form* f = platform::windowsOf(session).load(ClassName);
  if (f == nullptr) return false;
  const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (f->windowModality() != wanted) {
    // Modality is set while the window is hidden.
    if (f->isVisible()) f->hide();
    f->setWindowModality(wanted);
  }
  // What is unsaved now, and the dialog over the window that asks, where the user sees it.
  if (auto* dialog = dynamic_cast<TEXsave*>(f)) dialog->nameUnsaved();
  // The question is refreshed before this call because a dialog that was loaded earlier may still
  // name an older state.
  platform::ShowAsDialog(*f);
  if (modal) waitUntilClosed(*f);
  return true;
}

void TEXsave::offer(model::Session& session) {
  // The same flag sets the modality and goes to the substitute question, so both ways of asking
  // agree on whether the program is ending.
  const bool ending = programEnding(session);
  if (!open(session, ending)) services::OfferSaveChanges(session, ending);
}

void TEXsave::onLoad() {
  // The logic sets up its state first, as render() draws from the view it prepares.
  logic_.Form_Load();
  nameUnsaved();
  render();
}

void TEXsave::nameUnsaved() { question_->setCaption(saveQuestionText(session())); }

void TEXsave::render() {
  const SaveChangesView& v = logic_.view();
  for (QWidget* w :
       std::initializer_list<QWidget*>{soxp_[1], soxp_[3], soxp_[4], ck1_, command1_, udalPunkt_, la2_, shd1_, label1_})
    w->setVisible(v.extended);
  cplas_->setText(QString::fromStdString(v.Cplas));
  {
    // Keeps the check box quiet while its value is set from the view, so that drawing does not
    // count as input.
    platform::Silently quiet(*ck1_);
    ck1_->setValue(v.Ck1 ? 1 : 0);
  }
  ck1_->setCaption(v.Ck1Caption);
  ck1_->setToolTip(QString::fromStdString(v.Ck1Caption));
  // The window grows by its extended part and shrinks back.
  const int inner = v.extended ? kExtendedHeight : kShortHeight;
  // The outer height less the inner height is what border and title take up. It is measured at
  // each draw and added back, because setHeight() works on the outer height while the two
  // constants are inner ones.
  const int frame = Height() - ScaleHeight();
  setHeight(inner + frame);
}

void TEXsave::Cplas_Click() {
  logic_.Cplas_Click();
  render();
}

void TEXsave::UnlA_A_Click() {
  // The logic hears of the closing before Unload(), while the window and its host calls are still
  // there.
  logic_.UnlA_A_Click();
  Unload();
}

void TEXsave::SOXP_Click(int index) {
  // The logic carries out the choice first and its answer settles the window's fate. Stays leaves
  // the dialog open; ClosesWithCard closes the other two windows and then falls through to unload
  // this one as well.
  switch (logic_.SOXP_Click(index)) {
    case DialogEnd::Stays: return;
    case DialogEnd::ClosesWithCard: closeCardAndDesign(); [[fallthrough]];
    case DialogEnd::Closes: Unload(); return;
  }
}

// ---- the windows around ----

void TEXsave::tableWritePending() {
  // Lets the table's editor do its part before the base is saved. With no table window registered
  // there is nothing to do.
  if (auto* t = dynamic_cast<table::TEXBASE*>(registry().find(table::TEXBASE::ClassName))) t->editor().beforeBaseSave();
}

void TEXsave::tableFollowBase() {
  // The counterpart for after the base has been read again: an open table editor is told to follow
  // it.
  if (auto* t = dynamic_cast<table::TEXBASE*>(registry().find(table::TEXBASE::ClassName))) t->editor().followBaseRead();
}

void TEXsave::closeCardAndDesign() {
  // Each name is looked up just before its unload, and a window that is not registered is skipped.
  for (const char* name : {"A_A", "NASTR07"}) {
    if (platform::Form* f = registry().find(name)) registry().unload(*f);
  }
}

}  // namespace settings
