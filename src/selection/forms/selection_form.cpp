#include "selection/forms/selection_form.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QPushButton>
#include <QEvent>
#include <QVBoxLayout>

#include "model/file_ops.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "selection/decomposition.h"
#include "selection/evaluation.h"
#include "selection/forms/ISKL.h"
#include "selection/forms/SelectionComparison.h"
#include "selection/two_selections.h"
#include "services/key_filters.h"
#include "services/structure_save.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_VIDEO.h"

namespace selection::forms {
namespace {

constexpr int kTextWidth = 950, kBoxHeight = 315, kOpWidth = 400, kOpHeight = 250;
constexpr int kFragmentWidth = 1900, kFragmentHeight = 600;
constexpr int kOldCellWidth = 2025;

std::string backgroundPath(const model::Session& s) { return s.paths().programFolderSlash() + "vortela.jpg"; }

// Passes a control's focus changes to a handler (true = gained).
class FocusWatch : public QObject {
 public:
  FocusWatch(QWidget& watched, std::function<void(bool)> onFocus) : QObject(&watched), onFocus_(std::move(onFocus)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) onFocus_(e->type() == QEvent::FocusIn);
    return false;
  }

 private:
  std::function<void(bool)> onFocus_;
};

}  // namespace

// The window's geometry and state as the window state needs them.
class SelectionForm::Frame : public SelectionFrame {
 public:
  explicit Frame(SelectionForm& form) : form_(form), placed_(form) {}
  double Left() const override { return form_.Form::Left(); }
  double Top() const override { return form_.Form::Top(); }
  double Height() const override { return form_.Form::Height(); }
  double Width() const override { return form_.Form::Width(); }
  void place(std::optional<double> left, double top, double height, double width) override {
    placed_.place(left, top, height, width);
  }
  void setCaption(const std::string& caption) override { form_.setCaption(caption); }
  bool minimized() const override { return form_.isMinimized(); }
  bool maximized() const override { return form_.isMaximized(); }
  void setWidth(double width) override { form_.Form::setWidth(static_cast<int>(width)); }
  int listDesignFontSize() const override { return 8; }
  bool backgroundExists() const override { return model::fileExists(backgroundPath(form_.session())); }

 private:
  SelectionForm& form_;
  platform::PlacedForm placed_;
};

SelectionForm::SelectionForm(model::Session& session, std::string className, WindowKind kind)
    : Form(session, std::move(className)), kind_(kind) {
  frame_ = std::make_unique<Frame>(*this);
  window_ = std::make_unique<SelectionWindow>(session, kind, *frame_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget(this);
  layout->addWidget(body_);
  platform::setTwipsGeometry(*this, 600, 600, 15000, 9000);
  settle_.setSingleShot(true);
  settle_.setInterval(300);
  connect(&settle_, &QTimer::timeout, this, [this] { window_->flushSettings(); });
  buildCommon();
  if (kind_ == WindowKind::Main)
    buildMain();
  else
    buildOld();
  buildStatePanel();
  buildDecompositionPanel();
  if (kind_ == WindowKind::Old) buildComparisonFrame();
  buildMenus();
  openSheet_ = [](const std::string& path) { return services::openXlsxSheet(path); };
  showFile_ = [](const std::string& path) {
    platform::ProcessRunner runner;
    return runner.openWithDefault(QString::fromStdString(path));
  };
}

void SelectionForm::setExportHooks(SheetOpener open, FileShower show) {
  openSheet_ = std::move(open);
  showFile_ = std::move(show);
}

void SelectionForm::Command1_Click() {
  {
    platform::BusyCursor busy;
    const std::string text = SelectionClipboardText(session());
    clipboard_.clear();
    clipboard_.setText(text);
  }
  const std::string shortfall = clipboardShortfallText(session());
  if (!shortfall.empty()) session().dialogs().message(shortfall);
}

void SelectionForm::VEXL_Click() {
  std::optional<platform::BusyCursor> busy;
  if (kind_ == WindowKind::Old) busy.emplace();
  ExportSelectionSheet(session(), openSheet_, showFile_);
}

void SelectionForm::prepareForCode(services::BeforeShow before) {
  // The form code makes the menu EXPORT visible in the bar; it never drops the menu down.
  if (before == services::BeforeShow::ShowThenExportMenu && subExp_) subExp_->setVisible(true);
}

SelectionForm::~SelectionForm() = default;

void SelectionForm::buildStatePanel() {
  const bool main = kind_ == WindowKind::Main;
  stateMenus_ = std::make_unique<StateMenuPanel>(session(), kind_);
  texKach_ = new platform::Panel(body_);
  texKach_->setBorder(true);
  platform::setBackColour(*texKach_, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*texKach_, 200, main ? 5500 : 6300, main ? 11175 : 5025, 900);
  label(texKach_, std::string(kStatePanelCaption), 60, 40, 3600, 250)->setFont(platform::makeFont("Arial", 8, true));
  lankName_ = label(texKach_, "", 3400, 40, 4000, 250);
  auto button = [this](const std::string& name, const std::string& caption, int left, int width) {
    auto* b = new QPushButton(QString::fromStdString(caption), texKach_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, 360, width, 400);
    stateButtons_[name] = b;
    return b;
  };
  connect(button("Cdell", "DEL", 60, 700), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->DEL(); }); });
  connect(button("Cins", "INS", 800, 700), &QPushButton::clicked, this, [this] {
    if (stateMenus_->INS() && kind_ == WindowKind::Old) platform::setTwipsWidth(*texKach_, 11175);
  });
  connect(button("Cvverx", "▲", 1600, 500), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->UP(); }); });
  connect(button("Cvniz", "▼", 2150, 500), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->DOWN(); }); });
  tins_ = new platform::TextBox(texKach_);
  tins_->setText(std::string(kNewStateName));
  platform::setTwipsGeometry(*tins_, 5100, 380, 2800, 315);
  tins_->keys.onKeyPress = [this](int& key) {
    std::string text = tins_->text();
    key = services::FilterCardKey(0, key, text, session().serviceState, session().formats);
  };
  connect(button("CrunIns", main ? "вставить" : "INSERT", 8000, 1400), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->INSERT(tins_->text()); }); });
  connect(button("CEnd", main ? "+ в конец" : "+ (add) ", 9500, 1400), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->APPEND(tins_->text()); }); });
  if (main) {
    platform::Label* close = label(texKach_, "X", 10700, 40, 300, 280);
    close->setAlignment(2);
    close->setBorder(true);
    close->onClick = [this] { showStatePanel(false); };
  }
  texKach_->hide();
}

void SelectionForm::buildDecompositionPanel() {
  const bool main = kind_ == WindowKind::Main;
  informi_ = new platform::Panel(body_);
  informi_->setBorder(true);
  platform::setBackColour(*informi_, platform::rgbNumber(255, 255, 225));
  platform::setTwipsGeometry(*informi_, main ? 5000 : 5 * (kOldCellWidth + 15) + 400, main ? 3000 : 0, 9200, 5400);
  const std::vector<std::string> texts =
      main ? std::vector<std::string>{
                 "Для регрессионно-факторного анализа (РФА) качественные параметры с количеством состояний больше > "
                 "2-x необходимо разложить в конец анкеты на двузначные качественные параметры",
                 "    1. нет фактора", "    2. есть фактор", "ПРАДВАРИТЕЛЬНО:",
                 "   Если эта рабочая база данных подразделения для регистрации рабочей информации - ТО СДЕЛАЙТЕ ЕЁ "
                 "КОПИЮ В ДРУГУЮ ПАПКУ и работайте с этой копией",
                 "  2.  ВЫДЕЛИТЕ нужные КАЧЕСТВЕННЫЕ ПАРАМЕТРЫ И ВЫДЕЛИТЕ НУЖНЫЕ КАЧЕСТВЕННЫЕ ПОДПУНКТЫ для разложения "
                 "мышью по наименованию для создания из них столбцов 2-х значеых параметров в конце базы данных",
                 "После выполнения операции - проверьте правильность в конце базы в табличной форме - если всё "
                 "правильно - СОХРАНИТЕ БАЗУ ПОД НОВЫМ ИМЕНЕМ"}
           : std::vector<std::string>{
                 "Для регрессионно-факторного анализа качественные параметры с количеством состояний > 2-x "
                 "необходимо разложить в конец анкеты на двузначные",
                 "    1. нет фактора  (0)", "    2. есть фактор  (1)",
                 "   Если эта рабочая база данных подразделения для ведения рабочей информации - сохраните изменную "
                 "базу данных под другим именем ",
                 "  2. Выберите нужные пареметры для разложения мышью по наименованию параметра (зеленый цвет)"};
  int top = 60;
  for (const std::string& t : texts) {
    const int height = t.size() > 120 ? 600 : 260;
    label(informi_, t, 100, top, 8900, height)->setWordWrap(true);
    top += height + 40;
  }
  auto button = [this](const std::string& name, const std::string& caption, int left, int y, int width,
                       int height) {
    auto* b = new QPushButton(QString::fromStdString(caption), informi_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, y, width, height);
    decompButtons_[name] = b;
    return b;
  };
  connect(button("Vib22", main ? " 1. сделать выборку -  нажать эту кнопку" : " 1. сделать выборку всего (нажать)",
                 100, top, 3400, 350),
          &QPushButton::clicked, this, [this] {
            run([this] { window_->OOCHIS_Click(); });
            VIBO_Click();
          });
  top += 400;
  connect(button("RAZLO",
                 main ? "Д А Л Е Е  - Разложить выделенные позиции как 2-х значные качественные параметры в конец базы "
                        "данных для работы в РФА"
                      : "3. Разложить как факторы в конец анкеты (нажать)",
                 100, top, 9000, 450),
          &QPushButton::clicked, this, [this] {
            if (decomposeMarked(session(), kind_) > 0) menusChanged_ = true;
            label18_->setCaption(std::to_string(freeColumns(session().base)));
          });
  top += 500;
  label18_ = label(informi_, "1000", 2500, top, 700, 260);
  if (main) {
    label(informi_,
          "Сейчас в конце базы уже есть                           пустых столбцов -  Если пустых столбцов МЕНЬШЕ "
          "ВЫДЕЛЕННЫХ ПОЗИЦИЙ - то нажмите кнопку ДОБАВИТЬ НОВЫХ СТОЛБЦОВ - ПЕРЕЗАГРУЗИТЕ БАЗУ и ПОВТОРИТЕ ОПЕРАЦИЮ "
          "РАЗЛОЖЕНИЯ",
          100, top, 8900, 600)
        ->setWordWrap(true);
    label18_->raise();
    connect(button("Command5", "ДОБАВИТЬ НОВЫХ СТОЛБЦОВ", 100, top + 650, 3400, 350), &QPushButton::clicked, this,
            [this] {
              if (platform::Form* reserves = registry().load("KR_KA")) reserves->Show();
            });
    platform::Label* close = label(informi_, "X", 8800, 20, 300, 280);
    close->setAlignment(2);
    close->setBorder(true);
    close->onClick = [this] { informi_->hide(); };
  }
  informi_->hide();
}

void SelectionForm::buildComparisonFrame() {
  auto* frame = new platform::Panel(body_);
  frame->setBorder(true);
  platform::setBackColour(*frame, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*frame, 5 * (kOldCellWidth + 15) + 450, 5600, 3800, 1400);
  label(frame, std::string(kComparisonCaption), 100, 60, 3600, 280)->setFont(platform::makeFont("Arial", 8, true));
  command4_ = new QPushButton("1 выборка", frame);
  platform::setTwipsGeometry(*command4_, 100, 450, 1700, 450);
  connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
  command5_ = new QPushButton("2 выборка", frame);
  platform::setTwipsGeometry(*command5_, 1950, 450, 1700, 450);
  connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
  platform::Label* close = label(frame, "X", 3450, 40, 280, 260);
  close->setAlignment(2);
  close->setBorder(true);
  close->onClick = [frame] { frame->hide(); };
  frame->hide();
  ssFrame1_ = frame;
}

void SelectionForm::Command4_Click() {
  platform::BusyCursor busy;
  keepFirstSelection(session());
}

void SelectionForm::Command5_Click() {
  {
    platform::BusyCursor busy;
    if (!compareSecondSelection(session())) return;
  }
  auto* table = dynamic_cast<SelectionComparison*>(registry().load(SelectionComparison::ClassName));
  if (!table) return;
  table->vibst();
  table->Show();
}

void SelectionForm::LVIDE_Click() { shell::A_VIDEO::openAtPanel(session(), 2); }

void SelectionForm::showDecompositionPanel() {
  label18_->setCaption(std::to_string(freeColumns(session().base)));
  informi_->show();
  informi_->raise();
}

void SelectionForm::showStatePanel(bool on) {
  texKach_->setVisible(on);
  if (on) texKach_->raise();
}

void SelectionForm::stateCommand(const std::function<bool()>& command) {
  if (!command()) return;
  menusChanged_ = true;
  run([this] { window_->OOCHIS_Click(); });
  VIBO_Click();
}

platform::Label* SelectionForm::label(QWidget* parent, const std::string& caption, int left, int top, int width,
                                      int height) {
  return placedLabel(parent, caption, left, top, width, height);
}

platform::Label* placedLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

void SelectionForm::run(const std::function<void()>& command) {
  command();
  apply();
}

// ---- building ----

void SelectionForm::buildCommon() {
  fon_ = new platform::ImageBox(body_);
  fon_->setStretch(true);
  fon_->hide();

  label10_ = label(body_, "", 0, 0, 3400, 300);
  label10_->setFont(platform::makeFont("Arial", 10, true));
  vibo_ = new QPushButton("ВЫБРАТЬ", body_);
  vibo_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*vibo_, 0, 0, 1800, 450);
  connect(vibo_, &QPushButton::clicked, this, [this] { VIBO_Click(); });

  command1_ = new QPushButton(body_);
  command1_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  command1_->setToolTip("Копия таблицы выборки");
  platform::setTwipsGeometry(*command1_, kind_ == WindowKind::Main ? 1300 : 200, kind_ == WindowKind::Main ? 0 : 7800, 450, 450);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  vexl_ = new QPushButton(kind_ == WindowKind::Main ? "в Excel" : "выборку в Excel", body_);
  vexl_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*vexl_, kind_ == WindowKind::Main ? 1300 + 500 : 700, kind_ == WindowKind::Main ? 0 : 7820,
                             kind_ == WindowKind::Main ? 900 : 1500, 400);
  connect(vexl_, &QPushButton::clicked, this, [this] { VEXL_Click(); });

  vScroll1_ = new platform::ScrollBar(Qt::Vertical, body_);
  platform::setTwipsGeometry(*vScroll1_, 0, 0, 255, 4000);
  vScroll1_->onChange = [this] { run([this] { window_->VScroll1_Change(vScroll1_->value()); }); };
  new FocusWatch(*vScroll1_, [this](bool in) { window_->setScrollBarFocused(in); });

  ssCheck1_ = new platform::CheckBox(body_);
  ssCheck1_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->SSCheck1_MouseUp(ssCheck1_->value()); });
  };

  grid3_ = new platform::FlexGrid(body_);
  grid3_->hide();

  piDt_ = new platform::Panel(body_);
  piDt_->setBorder(true);
  platform::setBackColour(*piDt_, platform::SystemColour::ButtonFace);
  platform::setTwipsGeometry(*piDt_, 0, 0, 4200, 3600);
  dVIB_ = new platform::Calendar(piDt_);
  platform::setTwipsGeometry(*dVIB_, 60, 60, 3800, 2800);
  connect(dVIB_, &QCalendarWidget::clicked, this, [this](const QDate& date) {
    run([this, date] {
      window_->calendarMouseUp();
      const auto& cal = window_->view().calendar;
      std::string high;
      if (cal.cell >= 1 && cal.cell <= createdCells()) high = cellControls(cal.cell).Text2->text();
      window_->calendarPick(platform::dayNumberOf(date), high);
    });
  });
  platform::Label* x = label(piDt_, "X", 3900, 60, 250, 250);
  x->setAlignment(2);
  x->setBorder(true);
  x->onClick = [this] { run([this] { window_->La77_Click(); }); };
  platform::Label* hint = label(piDt_, kind_ == WindowKind::Main ? "Можно наберать дату через пробел   день мес год"
                                                                  : "Задайте дату или наберите в окне через пробел   день мес год",
                                60, 2900, 4000, 600);
  hint->setWordWrap(true);
  piDt_->hide();
}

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
  image7_->onClick = [this] { Unload(); };

  viboIskl_ = new QPushButton(body_);
  viboIskl_->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
  viboIskl_->setToolTip("Абсолютное исключение (некондиция)");
  platform::setTwipsGeometry(*viboIskl_, 700, 0, 450, 450);
  connect(viboIskl_, &QPushButton::clicked, this, [this] { showExclusion(); });
  lvide_ = label(body_, "video", 2900, 0, 600, 300);
  lvide_->setFont(platform::makeFont("Arial", 7));
  lvide_->onHover = [this](bool entered) { lvide_->setFont(platform::makeFont("Arial", 7, entered)); };
  lvide_->onClick = [this] { LVIDE_Click(); };

  fgr7_ = new platform::ListBox(body_);
  fgr7_->setMultiSelect(true);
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
  struct Step {
    const char* caption;
    int left, top;
    std::function<void()> command;
  };
  label(picNastr_, "Ширина ячейки", 100, 450, 1800, 280);
  label(picNastr_, "Высота ячейки", 100, 800, 1800, 280);
  label(picNastr_, "Размер шрифта", 100, 1150, 1800, 280);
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
    l->onClick = [this, command = st.command] { run(command); };
  }
  chFon_ = new platform::CheckBox(picNastr_);
  chFon_->setCaption("Показать картинку-ФОН");
  platform::setTwipsGeometry(*chFon_, 100, 1550, 2800, 300);
  chFon_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->ChFon_MouseUp(chFon_->value()); });
  };
  tCol_ = new platform::TextBox(picNastr_);
  platform::setTwipsGeometry(*tCol_, 3200, 450, 600, 300);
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
  picNastr_->hide();
}

void SelectionForm::buildOld() {
  ssCheck1_->setCaption("показать \"нет данных\"  (н/д)");
  platform::setTwipsGeometry(*ssCheck1_, 200, 7300, 3000, 300);
  platform::setTwipsGeometry(*vScroll1_, 5 * (kOldCellWidth + 15) + 100, 0, 255, 7200);
  platform::setTwipsGeometry(*vibo_, 7500, 7300, 1800, 450);
  platform::setTwipsGeometry(*label10_, 3500, 7350, 3800, 300);
  oochis_ = label(body_, "снять все ограничения", 9500, 7350, 2200, 300);
  oochis_->setBorder(true);
  oochis_->onClick = [this] { run([this] { window_->OOCHIS_Click(); }); };
  platform::Label* list = label(body_, "список наличия данных", 12000, 7350, 2200, 300);
  list->setBorder(true);
  list->onClick = [this] {
    if (window_->VVibor_Click()) platform::ShowFormByCode(session(), 47);
  };

  // The analysis menu.
  const char* analyses[] = {"статистика таблицы", "графики и гистограммы", "Регр-факт анализ",
                            "Таблица данных  (операции со столбцами)", "достоверность разности м-ду выборками"};
  const int widths[] = {1650, 2150, 1450, 3450, 3350};
  int left = 2300;
  for (int i = 0; i < 5; ++i) {
    platform::Label* item = label(body_, analyses[i], left, 7850, widths[i], 300);
    item->setBorder(true);
    item->setAlignment(2);
    platform::setBackColour(*item, platform::rgbNumber(0xE0, 0xE0, 0xE0));
    item->onHover = [item](bool entered) {
      platform::setBackColour(*item, entered ? platform::SystemColour::Window : platform::rgbNumber(0xE0, 0xE0, 0xE0));
    };
    item->onClick = [this, i] { Mnu7_Click(i); };
    mnu7_[static_cast<std::size_t>(i)] = item;
    left += widths[i] + 60;
  }

  // The pictures of the analysis menu's first three items, and the close picture.
  const char* pictures[] = {"Σ", "≈", "ƒ"};
  for (int i = 0; i < 3; ++i) {
    platform::Label* picture = label(body_, pictures[i], 200 + 450 * i, 8300, 400, 400);
    picture->setFont(platform::makeFont("Arial", 12));
    picture->setAlignment(2);
    picture->setBorderOnHover(true);
    picture->setToolTip(QString::fromUtf8(analyses[i]));
    picture->onClick = [this, i] { Mnu7_Click(i); };
    img_[static_cast<std::size_t>(i)] = picture;
  }
  platform::Label* close = label(body_, "X", 14450, 8300, 400, 400);
  close->setAlignment(2);
  close->setBorder(true);
  close->onClick = [this] { Unload(); };

  platform::Label* nnastr = label(body_, "⚙", 14400, 7250, 400, 400);
  nnastr->setFont(platform::makeFont("Arial", 14));
  nnastr->onClick = [this] { showStatePanel(!texKach_->isVisible()); };
  stateToggle_ = nnastr;

  starrt_ = new platform::Panel(body_);
  starrt_->setBorder(true);
  platform::setTwipsGeometry(*starrt_, 1500, 1000, 7600, 4200);
  platform::setBackColour(*starrt_, platform::rgbNumber(255, 255, 225));
  label(starrt_, "Форма создания выборок данных для всех расчетов", 200, 150, 7200, 350)
      ->setFont(platform::makeFont("Arial", 11, true));
  label(starrt_, "Виды переменных - число, качество, дата , текст", 200, 600, 7200, 300);
  const char* hints[] = {
      "Для задания ограничений по ЧИСЛАМ и ДАТАМ необходимо задать значения диапазонов в 2-х полях (значения дат "
      "можно набирать через пробелы)",
      "Для задания ограничений по КАЧЕСТВЕННЫМ параметрам выделите нужные позиции мышью",
      "Для задания ограничений по ТЕКСТОВЫМ параметрам впишите обязательный текстовой фрагмент в текстовое окно"};
  int top = 1000;
  for (const char* h : hints) {
    label(starrt_, h, 200, top, 7200, 600)->setWordWrap(true);
    top += 700;
  }
  vib2pook_ = new platform::CheckBox(starrt_);
  vib2pook_->setCaption("больше не показывать");
  platform::setTwipsGeometry(*vib2pook_, 200, 3300, 3000, 300);
  vib2pook_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->VIB2pook_MouseUp(vib2pook_->value()); });
  };
  platform::Label* ok = label(starrt_, "OK", 6500, 3300, 700, 350);
  ok->setAlignment(2);
  ok->setBorderOnHover(true);
  ok->onHover = [ok](bool entered) { ok->setFont(platform::makeFont("Arial", 8, entered)); };
  ok->onClick = [this] { run([this] { window_->L_OK_Click(); }); };
}

void SelectionForm::buildMenus() {
  auto* bar = new QMenuBar(this);
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
  auto top = [this, bar](const std::string& caption) {
    auto* item = new platform::MenuItem(caption, this);
    bar->addAction(item->action());
    return item;
  };
  if (kind_ == WindowKind::Main) {
    top(" S E L E C T")->onClick = [this] { VIBO_Click(); };
    top("ALL-param")->onClick = [this] { run([this] { window_->allParameters(true); }); };
    top("SELl-param")->onClick = [this] { run([this] { window_->markedOnly(); }); };
    platform::MenuItem* options = top("ОПЦИИ");
    options->add("Операции с качественными подпунктами").onClick = [this] { showStatePanel(true); };
    options->add("Разложить качественные параметры как факторы в конец анкеты").onClick = [this] {
      showDecompositionPanel();
    };
    options->add("панель настройки").onClick = [this] { run([this] { window_->NASTR_2x2_Click(); }); };
    options->add("CLS(снять все ограничения)").onClick = [this] { run([this] { window_->subCLS_Click(); }); };
    options->add("список наличия данных").onClick = [this] {
      if (window_->VVibor_Click()) platform::ShowFormByCode(session(), 47);
    };
    platform::MenuItem* info = top("ИНФОРМАЦИЯ выборки");
    connect(info->menu(), &QMenu::aboutToShow, this, [this] { grid3_->setVisible(!grid3_->isVisible()); });
    info->add("Таблица выборки").onClick = [this] { openListReport(); };
    info->add("список наличия данных").onClick = [this] {
      if (window_->VVibor_Click()) platform::ShowFormByCode(session(), 47);
    };
    subExp_ = top("EXPORT");
    subExp_->add("Копия таблицы выборки (EXCEL - специальная вставка - текст)").onClick = [this] { Command1_Click(); };
    subExp_->add("экспорт выборки в EXCEL").onClick = [this] { VEXL_Click(); };
    top("дополнительно");
    top("(разложить качество как факторы в конец анкеты)")->onClick = [this] { showDecompositionPanel(); };
    payments_ = top("таблица оплаты");
    payments_->onClick = [this] {
      if (platform::Form* table = registry().load("STA_STAT")) table->Show();
    };
    top("СПИСОК")->onClick = [this] {
      if (platform::Form* report = registry().load("VIB2_VIBORKA2")) report->Show();
    };
    top("Абсолютное исключение (некондиция)")->onClick = [this] { showExclusion(); };
    top("СПРАВКА")->onClick = [this] {
      session().help.HelpTopicCode = "VIB";
      if (platform::Form* viewer = registry().load("Info2")) viewer->Show();
    };
    return;
  }
  platform::MenuItem* list = top("Список");
  connect(list->action(), &QAction::triggered, this, [this] { grid3_->setVisible(!grid3_->isVisible()); });
  platform::MenuItem* show = top("показывать");
  show->add("все по порядку").onClick = [this] { run([this] { window_->allParameters(true); }); };
  show->add("выбранные параметры").onClick = [this] { run([this] { window_->markedOnly(); }); };
  top("дополнительно");
  top("(разложить качество как факторы в конец анкеты)")->onClick = [this] { showDecompositionPanel(); };
  top("Безусловное исключение")->onClick = [this] { showExclusion(); };
}

void SelectionForm::Mnu7_Click(int i) {
  static constexpr int kCodes[] = {14, 24, 11};
  if (i >= 0 && i <= 2) {
    platform::ShowFormByCode(session(), kCodes[i]);
  } else if (i == 3) {
    if (platform::Form* table = registry().load("TEXBASE")) table->Show();
  } else if (i == 4) {
    if (ssFrame1_) ssFrame1_->show();
    raise();
    activateWindow();
  }
}

void SelectionForm::openListReport() {
  if (session().base.SelectionList(0) <= 10000)
    platform::ShowFormByCode(session(), 47);
  else
    session().dialogs().message(std::string(kTooManyForList));
}

void SelectionForm::showExclusion() { ISKL::open(session()); }

CellControls SelectionForm::makeCell(int index) {
  CellControls c;
  const bool old = kind_ == WindowKind::Old;
  c.Label1 = label(body_, "", 0, 0, old ? kOldCellWidth : window_->view().cellWidth, 220);
  c.Label1->setFont(platform::makeFont("Arial", 8, true));
  c.Label1->setTransparent(false);
  c.Label2 = label(body_, "", 0, 0, old ? kOldCellWidth : window_->view().cellWidth, 250);
  c.List1 = new platform::ListBox(body_);
  c.List1->setMultiSelect(true);
  c.Text1 = new platform::TextBox(body_);
  c.Text2 = new platform::TextBox(body_);
  const char* ops[] = {"  >", " >=", " =<", "  <"};
  for (int k = 0; k < 4; ++k) c.ops[static_cast<std::size_t>(k)] = label(body_, ops[k], 0, 0, kOpWidth, kOpHeight);
  c.Label8 = label(body_, "", 0, 0, 700, 250);
  c.TTE = label(body_, "текст для выборки", 0, 0, 1800, 250);
  c.TTTe = new platform::TextBox(body_);
  for (QWidget* w : std::initializer_list<QWidget*>{c.Label1, c.Label2, c.List1, c.Text1, c.Text2, c.ops[0], c.ops[1],
                                                    c.ops[2], c.ops[3], c.Label8, c.TTE, c.TTTe})
    w->hide();
  (void)index;
  return c;
}

void SelectionForm::wireCell(int i) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  platform::ListBox* list = c.List1;
  list->onClick = [this, i, list] {
    if (painting_) return;
    std::vector<std::pair<int, bool>> rows;
    for (int k = 0; k < list->ListCount(); ++k) rows.emplace_back(static_cast<int>(list->ItemData(k)), list->Selected(k));
    run([this, i, rows] { window_->List1_Click(i, rows); });
  };
  list->mouse.onMouseUp = [this, i](int, int, double, double) { run([this, i] { window_->List1_MouseUp(i); }); };
  new FocusWatch(*list, [this, i](bool in) {
    if (!in) return;
    window_->List1_GotFocus(i);
    const int p = window_->cellParamOf(i);
    if (p >= 1 && p <= session().base.ParamCount) {
      stateMenus_->stateListFocused(p);
      lankName_->setCaption(model::cellText(session().base.ParamNames(p)));
    }
  });
  list->keys.onKeyUp = [this, i](int& key, int) {
    const int k = key;
    run([this, i, k] { window_->cellKeyUp(i, k); });
  };
  for (int k = 0; k < 4; ++k)
    c.ops[static_cast<std::size_t>(k)]->onClick = [this, i, k] {
      run([this, i, k] { window_->operatorLabel_Click(i, k + 4); });
    };
  for (int box = 1; box <= 2; ++box) {
    platform::TextBox* t = box == 1 ? c.Text1 : c.Text2;
    const auto click = [this, i, box, t] { run([this, i, box, t] { window_->boundClick(i, box, t->text()); }); };
    if (kind_ == WindowKind::Main)
      t->mouse.onMouseUp = [click](int, int, double, double) { click(); };
    else
      t->onGotFocus = click;
    t->keys.onKeyPress = [this, i, box, t](int& key) { key = window_->boundKeyPress(i, box, key, t->text()); };
    t->keys.onKeyUp = [this, i, box, t](int& key, int) {
      const int k = key;
      run([this, i, box, t, k] { window_->boundKeyUp(i, box, k, t->text()); });
    };
    t->onLostFocus = [this, i, box, t] { run([this, i, box, t] { window_->boundLostFocus(i, box, t->text()); }); };
  }
  c.TTTe->onChange = [this, i] { window_->fragmentChange(i, cells_[static_cast<std::size_t>(i - 1)].TTTe->text()); };
  c.TTTe->keys.onKeyUp = [this, i](int&, int) { window_->fragmentKeyUp(i); };
  c.Label1->onClick = [this, i] { run([this, i] { window_->Label1_Click(i); }); };
}

void SelectionForm::placeCell(int i, int L, int T) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  const auto& v = window_->view();
  auto at = [](QWidget* w, int left, int top) {
    platform::setTwipsLeft(*w, left);
    platform::setTwipsTop(*w, top);
  };
  if (kind_ == WindowKind::Old) {
    at(c.Label1, L, T);
    platform::setTwipsGeometry(*c.List1, L, T + 220, kOldCellWidth, v.stateListHeight);
    platform::setTwipsGeometry(*c.TTTe, L + 50, T + 300, kFragmentWidth, kFragmentHeight);
    platform::setTwipsGeometry(*c.Text1, L + 60, T + 550, kTextWidth, kBoxHeight);
    platform::setTwipsGeometry(*c.Text2, L + 1050, T + 550, kTextWidth, kBoxHeight);
    at(c.ops[1], L + 270, T + 970);
    at(c.ops[2], L + 1320, T + 970);
    at(c.Label8, L + 690, T + 1180);
    at(c.TTE, L + 600, T + 1350);
    at(c.ops[0], L + 270, T + 1390);
    at(c.ops[3], L + 1320, T + 1390);
    at(c.Label2, L, T + 1610);
    return;
  }
  platform::setTwipsGeometry(*c.Label1, L, T, v.cellWidth, 220);
  platform::setTwipsGeometry(*c.Label2, L, T + v.cellHeight - 450, v.cellWidth, 250);
  platform::setTwipsGeometry(*c.List1, L, T + 220, v.cellWidth, std::max(0, v.cellHeight - 600));
  platform::setTwipsGeometry(*c.TTTe, L + 50, T + 300, kFragmentWidth, kFragmentHeight);
  platform::setTwipsGeometry(*c.Text1, L + 10, T + 370, kTextWidth, kBoxHeight);
  platform::setTwipsGeometry(*c.Text2, L + 1100, T + 370, kTextWidth, kBoxHeight);
  at(c.ops[1], L + 270, T + 970);
  at(c.ops[2], L + 1320, T + 970);
  at(c.Label8, L + 690, T + 1100);
  at(c.ops[0], L + 270, T + 1250);
  at(c.ops[3], L + 1320, T + 1250);
  at(c.TTE, L + 100, T + 1250);
}

// ---- showing the state ----

void SelectionForm::applyStyle(int i, const CellModel& m) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  platform::setBackColour(*c.Label1, m.nameBack);
  if (m.nameFore) platform::setForeColour(*c.Label1, *m.nameFore);
  c.ops[0]->setBorder(m.strictLow);
  c.ops[1]->setBorder(!m.strictLow);
  c.ops[3]->setBorder(m.strictHigh);
  c.ops[2]->setBorder(!m.strictHigh);
}

void SelectionForm::applyCell(int i, const CellModel* m) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  const bool shown = m && m->kind != CellKind::Empty;
  const bool quality = shown && m->kind == CellKind::Quality;
  const bool bounds = shown && m->kind == CellKind::Bounds;
  const bool text = shown && m->kind == CellKind::Text;
  c.Label1->setVisible(shown);
  c.List1->setVisible(quality);
  for (QWidget* w : std::initializer_list<QWidget*>{c.Text1, c.Text2, c.ops[0], c.ops[1], c.ops[2], c.ops[3], c.Label8})
    w->setVisible(bounds);
  c.TTE->setVisible(text);
  c.TTTe->setVisible(text);
  c.Label2->setVisible(m && m->captionVisible);
  // The old window's lists take their standard height again after a tall painting.
  const auto& pos = window_->view().cellPos;
  if (kind_ == WindowKind::Old && static_cast<std::size_t>(i) <= pos.size())
    placeCell(i, pos[static_cast<std::size_t>(i - 1)].left, pos[static_cast<std::size_t>(i - 1)].top);
  if (!m) return;
  c.Label2->setCaption(m->caption);
  if (!shown) return;
  c.Label1->setCaption(m->name);
  applyStyle(i, *m);
  if (quality) {
    platform::Silently quiet(*c.List1);
    c.List1->Clear();
    for (std::size_t r = 0; r < m->states.size(); ++r) {
      c.List1->AddItem(m->states[r].text);
      c.List1->setItemData(static_cast<int>(r), m->states[r].state);
      c.List1->setSelected(static_cast<int>(r), m->states[r].selected);
    }
    if (m->listHeight) {
      platform::setTwipsHeight(*c.List1, *m->listHeight);
      platform::setTwipsTop(*c.Label2, platform::twipsTop(*c.List1) + *m->listHeight + 10);
    }
  } else if (bounds) {
    platform::Silently q1(*c.Text1), q2(*c.Text2);
    c.Text1->setText(m->low.text);
    c.Text2->setText(m->high.text);
    platform::setBackColour(*c.Text1, m->low.back);
    platform::setBackColour(*c.Text2, m->high.back);
    c.Label8->setCaption(m->countLabel);
  } else if (text) {
    platform::Silently quiet(*c.TTTe);
    c.TTTe->setText(m->fragment);
  }
}

void SelectionForm::applyAround() {
  const auto& v = window_->view();
  if (kind_ != WindowKind::Main) return;
  const AroundGrid& a = v.around;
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
  at(lvide_, {platform::twipsLeft(*viboIskl_) + 550, a.LVIDE.top});
  at(command1_, {-1, a.ImN.top + 480});
  at(vexl_, {-1, a.ImN.top + 500});
  platform::setTwipsGeometry(*fgr7_, a.FGr7.left, a.FGr7.top, a.FGr7Width, v.FGr7Height > 0 ? v.FGr7Height : a.FGr7Height);
  at(oochis_, v.OOCHISTop > 0 ? ControlPos{a.OOCHIS.left, v.OOCHISTop} : a.OOCHIS);
  platform::setTwipsLeft(*vScroll1_, a.FGr7.left - 300);
  platform::setTwipsTop(*vScroll1_, std::max(0, a.VScroll1Top));
  platform::setTwipsTop(*picNastr_, std::max(0, a.PicNastrTop));
}

void SelectionForm::apply() {
  const auto& v = window_->view();
  if (caption() != v.caption) setCaption(v.caption);
  painting_ = true;
  if (v.layoutSerial != layoutSerial_) {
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
    if (v.listFontSize > 0)
      for (CellControls& c : cells_) c.List1->setFont(platform::makeFont("Arial", v.listFontSize));
    fontSerial_ = v.listFontSerial;
  }
  if (v.paintSerial != paintSerial_) {
    for (int i = 1; i <= createdCells(); ++i)
      applyCell(i, static_cast<std::size_t>(i) <= v.page.cells.size() ? &v.page.cells[static_cast<std::size_t>(i - 1)] : nullptr);
    paintSerial_ = v.paintSerial;
  }
  for (int i : window_->takeRestyled())
    if (i >= 1 && i <= createdCells() && static_cast<std::size_t>(i) <= v.page.cells.size())
      applyStyle(i, v.page.cells[static_cast<std::size_t>(i - 1)]);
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
  if (const auto focus = window_->takeFocusBox(); focus && focus->first <= createdCells())
    (focus->second == 1 ? cellControls(focus->first).Text1 : cellControls(focus->first).Text2)->setFocus();
  painting_ = false;

  label10_->setCaption(v.Label10);
  if (v.grid3Serial != grid3Serial_) {
    const model::Base& b = session().base;
    grid3_->setCols(4);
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
      const auto& row = static_cast<std::size_t>(p) <= v.grid3.size() ? v.grid3[static_cast<std::size_t>(p - 1)]
                                                                        : std::pair<std::string, std::string>{};
      grid3_->setTextMatrix(p, 2, row.first);
      grid3_->setTextMatrix(p, 3, row.second);
    }
    grid3Serial_ = v.grid3Serial;
  }
  if (fgr7_ && v.FGr7Serial != fgr7Serial_) {
    platform::Silently quiet(*fgr7_);
    if (fgr7_->ListCount() != static_cast<int>(v.FGr7Items.size())) {
      fgr7_->Clear();
      for (const std::string& item : v.FGr7Items) fgr7_->AddItem(item);
    }
    for (std::size_t k = 0; k < v.FGr7Selected.size(); ++k) fgr7_->setSelected(static_cast<int>(k), v.FGr7Selected[k]);
    fgr7Serial_ = v.FGr7Serial;
  }
  {
    platform::Silently quiet(*vScroll1_);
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
      if (!tCol_->hasFocus()) tCol_->setText(v.TCol);
      if (!tRow_->hasFocus()) tRow_->setText(v.TRow);
      picNastr_->raise();
    }
  }
  if (v.background) {
    if (fon_->picture().isNull()) fon_->LoadPicture(backgroundPath(session()));
    platform::setTwipsGeometry(*fon_, 0, 0, Form::Width(), Form::Height());
    fon_->show();
    fon_->lower();
  } else {
    fon_->hide();
  }
  if (v.calendar.visible && v.calendar.cell >= 1 && v.calendar.cell <= createdCells()) {
    platform::TextBox* t = v.calendar.box == 1 ? cellControls(v.calendar.cell).Text1 : cellControls(v.calendar.cell).Text2;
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
    if (v.startPanel) starrt_->raise();
  }
}

// ---- the window's events ----

void SelectionForm::VIBO_Click() {
  if (kind_ == WindowKind::Old)
    if (platform::Form* exclusion = registry().find("ISKL")) exclusion->Unload();
  {
    platform::BusyCursor busy;
    window_->VIBO_Click();
  }
  apply();
}

void SelectionForm::onLoad() {
  if (payments_) payments_->setVisible(session().windowOptions.ShowPayments != 0);
  window_->load();
  apply();
}

void SelectionForm::onResize() {
  if (kind_ == WindowKind::Old && !isMinimized() && !isMaximized()) platform::setTwipsWidth(*texKach_, 5025);
  window_->resize();
  apply();
  settle_.start();
}

void SelectionForm::onActivate(bool) {
  window_->activate();
  apply();
  if (kind_ == WindowKind::Old && window_->view().focusVIBO) vibo_->setFocus();
}

void SelectionForm::onDeactivate() {
  window_->deactivate();
  apply();
}

void SelectionForm::onUnload() {
  settle_.stop();
  window_->unload();
  if (menusChanged_ && services::structureChanged(session())) settings::TEXsave::offer(session());
}

void WindowSelectionRunner::VIBO_Click() {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  platform::Form* form = windows.find(kMainKey);
  // Loaded but never shown: the window lays itself out and stays unseen.
  if (!form) form = windows.load(kMainKey);
  if (auto* selection = dynamic_cast<SelectionForm*>(form)) {
    selection->VIBO_Click();
    return;
  }
  // Without the window (not registered), the selection still runs.
  runSelectionCommand(session_);
}

}  // namespace selection::forms
