/*
 * Offers several ways to start a new base and routes each click to commands_, which decides what
 * happens. commands_ acts on the screen through the nested View: it shows one of two confirmation
 * panels, hides or closes this window, calls the main window, or runs the table import in the
 * window frmIMPORT1. The clipboard is shared state: commands_ reads it through clipboard_, a
 * source that can be switched, while the import window is given the replacement itself, or null
 * when none was set.
 */
#include "exchange/forms/NEW_BASE.h"

#include <QMouseEvent>

#include "exchange/forms/frmIMPORT1.h"
#include "platform/control_events.h"
#include "platform/fonts.h"
#include "shell/forms/A_KVERON.h"

namespace exchange {

namespace {
constexpr std::uint32_t kPanelColour = 0xF0F8FF;
constexpr std::uint32_t kLinkColour = 0x800000;
constexpr int kTableEditorCode = 45;
}  // namespace

class NEW_BASE::View : public NewBaseView {
 public:
  explicit View(NEW_BASE& w) : w_(w) {}
  // Raised as well as shown, since both panels take the same place over the window's other
  // controls and the later one would otherwise stay in front.
  void showCardPanel(bool on) override {
    w_.picANK_->setVisible(on);
    if (on) w_.picANK_->raise();
  }
  void showTablePanel(bool on) override {
    w_.picTAB_->setVisible(on);
    if (on) w_.picTAB_->raise();
  }
  void hideWindow() override { w_.Hide(); }
  // The unload is deferred, so the command that asked for it can finish while commands_, a member
  // of this window, still exists.
  void closeWindow() override {
    w_.later([form = &w_] { form->Unload(); });
  }
  // Without an open main window the call does nothing; layOutMainWindow keeps to the same rule.
  void mainMenu(int index) override {
    if (auto* main = mainWindow()) main->MAIN_MENU(index);
  }
  void layOutMainWindow() override {
    if (auto* main = mainWindow()) main->VID332();
  }
  // The result is true only for a one-run import that was saved. Step by step, the window is
  // merely shown and false comes back at once, before the user has done a step, so false doesn't
  // by itself mean a failure.
  bool runTableImport(bool oneRun) override {
    frmIMPORT1& import = platform::windowsOf(w_.session()).get<frmIMPORT1>();
    import.setClipboard(w_.givenClipboard_);
    import.import().OneStepImport = oneRun ? 1 : 0;
    if (!oneRun) {
      import.Show();
      return false;
    }
    // Hidden, the three steps at once: their questions, messages and the save dialog show. An
    // import that wrote nothing goes with what it read.
    import.Hide();
    const bool saved = import.import().runAllSteps();
    // Unloaded only when nothing was saved; after a saved run the import window stays in the
    // registry, hidden. The result was taken into a local first, so returning it doesn't touch the
    // unloaded window.
    if (!saved) platform::windowsOf(w_.session()).unload(import);
    return saved;
  }
  void showTableEditor() override { platform::ShowFormByCode(w_.session(), kTableEditorCode); }

 private:
  // Looked up anew each time and not stored, so no pointer is left behind when the main window
  // closes. The result is null if it isn't open or is of another type.
  shell::A_KVERON* mainWindow() {
    return dynamic_cast<shell::A_KVERON*>(platform::windowsOf(w_.session()).find(shell::A_KVERON::ClassName));
  }
  NEW_BASE& w_;
};

// The order of the members matters here: systemClipboard_ comes before the source that points to
// it, and the source and the view come before commands_, which keeps to them by reference. They
// are destroyed in reverse, so commands_ goes first.
NEW_BASE::NEW_BASE(model::Session& session)
    : Form(session, ClassName),
      clipboard_(std::make_unique<platform::ClipboardSource>(&systemClipboard_)),
      view_(std::make_unique<View>(*this)),
      commands_(session, *view_, *clipboard_) {
  setCaption("    Создать новую базу (импорт данных)");
  build();
  platform::setTwipsGeometry(*this, 900, 600, 12600, 9300);
  // Without tracking, Qt reports moves only while a mouse button is down, and mouseMoveEvent would
  // not clear the bold labels on a plain pass of the pointer.
  setMouseTracking(true);
}

NEW_BASE::~NEW_BASE() = default;

// Null brings the system clipboard back. commands_ was given the source once, in the constructor,
// so only the source's target is switched here. The clipboard passed in isn't owned and must
// outlive its use by this window and by the import.
void NEW_BASE::setClipboard(const services::TextClipboard* clipboard) {
  givenClipboard_ = clipboard;
  clipboard_->set(clipboard ? clipboard : &systemClipboard_);
}

// The parent owns the label, so callers with fixed texts drop the result. Left and top count from
// the parent, which lets the panels use the same helper.
platform::Label* NEW_BASE::label(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                                 double size, bool bold) {
  auto* l = new platform::Label(parent);
  l->setCaption(text);
  l->setFont(platform::makeFont("Arial", size, bold));
  l->setWordWrap(true);
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

QPushButton* NEW_BASE::button(QWidget* parent, const char* text, int left, int top, int width, int height) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*b, left, top, width, height);
  return b;
}

void NEW_BASE::build() {
  // The two empty bases, each with its panel.
  label2_ =
      label(this, "Создать ПУСТУЮ базу данных для регистрации данных с АНКЕТОЙ данных (для ведения данных и расчётов)",
            240, 120, 6000, 480, 9);
  voiti_ = label(this,
                 "Создать ПУСТУЮ базу данных для работы с ТАБЛИЦЕЙ  данных (для расчётов) (без регистрационной анкеты)",
                 240, 660, 6000, 480, 9);
  for (platform::Label* l : {label2_, voiti_}) {
    platform::setForeColour(*l, kLinkColour);
    l->setCursor(Qt::PointingHandCursor);
    // l is captured by value because the loop variable is gone by the time the pointer enters a
    // label.
    l->onHover = [l](bool entered) {
      QFont f = l->font();
      f.setBold(entered);
      l->setFont(f);
    };
  }
  label2_->onClick = [this] { commands_.Label2_Click(); };
  voiti_->onClick = [this] { commands_.Voiti_Click(); };

  // The questionnaire from the clipboard.
  komanda1_ = button(this, "Создать базу по анкете ДАЛЕЕ", 240, 1320, 3600, 480);
  connect(komanda1_, &QPushButton::clicked, this, [this] { commands_.Komanda1_Click(); });
  label(this, "IMPORT -  Создать новую базу с установки КОПИИ анкеты данных из MS Word или блокнота", 3960, 1260, 8400,
        300, 8, true);
  label(this,
        "!!! ПЕРЕД НАЖАТИЕМ КНОПКИ предварительно сделать копию анкеты в Word ( Ctrl+C или выделить текст - правка - "
        "копировать)",
        3960, 1560, 8400, 420);

  // The table from the clipboard.
  label(this, "IMPORT -  Создать новую базу с установки КОПИИ таблицы данных из Excel, Access", 240, 2160, 12000, 300,
        8, true);
  label(this,
        " !!! ПЕРЕД НАЖАТИЕМ КНОПКИ предварительно сделать копию таблицы в Excel (выделить область ячеек - Ctrl+C или "
        "правка - копировать)",
        240, 2460, 12000, 420);
  ustTab_ = button(this, "Установить таблицу Excel (сразу)", 240, 2940, 3600, 480);
  bExl_ = button(this, "Установить таблицу Excel по шагам", 240, 3480, 3600, 480);
  connect(ustTab_, &QPushButton::clicked, this, [this] { commands_.UstTab_Click(); });
  connect(bExl_, &QPushButton::clicked, this, [this] { commands_.B_Exl_Click(); });
  // Seven hints of 420 twips run from 2940 to 5880, just above the next label at 6060. An eighth
  // would end at 6300 and overlap it.
  int top = 2940;
  for (const char* hint :
       {"(1-й столбец наименование операций (фио),    1-я строка наименование параметров-факторов)  (!!! Без "
        "спец.символов)",
        "НЕ ДОПУСКАЮТСЯ!    Сложные таблицы с объединёнными ячейками и спец символами",
        "После установки сохраните базу в любую папку под любым именем",
        "если числовой столбец считался как текст - значит в какой-то ячейке столбца есть текст, проверьте наличие "
        "десятичных где они есть",
        "после установки скорректируйте тип параметра в редакторе АНКЕТЫ или ТАБЛИЦЫ (число, качество, дата, текст)",
        "качественные подпункты списка состояний ( муж, жен...) должны начинаться с пробела",
        "Тип параметров - число,  качество (список состояний),  дата,  текст  "}) {
    label(this, hint, 3960, top, 8400, 420);
    top += 420;
  }

  // The table editor and the questionnaire list.
  metka6_ = label(this, "Редактор настройки анкеты данных в табличной форме", 240, 6060, 9000, 300, 9);
  reedA_ =
      label(this, "АНКЕТА (кодификатор) данных - список наименований параметров-столбцов", 240, 6420, 9000, 300, 9);
  for (platform::Label* l : {metka6_, reedA_}) {
    platform::setForeColour(*l, kLinkColour);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
  }
  metka6_->onClick = [this] { commands_.Metka6_Click(); };
  reedA_->onClick = [this] { commands_.ReedA_Click(); };

  // The example.
  label(this, "П р и м е р", 240, 6960, 2000, 300, 9, true);
  label(this, "        БАЗА ДАННЫХ - таблица данных -  по столбцам параметры / по строкам операции", 240, 7260, 12000,
        300, 8, true);
  label(this, "  (1-й столбец наименование операций (фио),    1-я строка наименование параметров-факторов)", 240, 7560,
        12000, 300);
  label(this, "табличная форма просмотра и внесения данных", 240, 7860, 12000, 300);

  // The panels over the window, at left 400, top 1200.
  picANK_ = new platform::Panel(this);
  picTAB_ = new platform::Panel(this);
  for (platform::Panel* p : {picANK_, picTAB_}) {
    p->setBorder(true);
    p->setAutoFillBackground(true);
    platform::setBackColour(*p, kPanelColour);
    platform::setTwipsGeometry(*p, 400, 1200, 7200, 3000);
    p->setVisible(false);
  }
  // next and cancel are references to the member pointers, so each call fills in the panel's two
  // buttons. The connections below need them and therefore come after both calls.
  auto fill = [this](platform::Panel* panel, const char* title, const char* text, QPushButton*& next,
                     QPushButton*& cancel) {
    label(panel, title, 120, 90, 6900, 300, 10, true);
    label(panel, text, 120, 480, 6900, 1500, 9);
    next = button(panel, "Д А Л Е Е ...", 120, 2340, 3000, 480);
    cancel = button(panel, "ОТМЕНА", 3900, 2340, 3000, 480);
  };
  fill(picANK_, "Новая база данных с регистрационной АНКЕТОЙ",
       "Для работы АНКЕТНОЙ ФОРМЫ в настройках: \n  ТИП 1-го параметра  ТЕКСТ (ID записи) \n  ТИП 2-го параметра  "
       "ДАТА (дата записи) \n ТИП ВСЕХ остальных параметров ЛЮБОЙ",
       command2_, command1_);
  fill(picTAB_, "Создать новую базу данных в табличной форме ",
       "Все столбцы для заполнения будут изначально ЧИСЛОВЫЕ: \n можно в табличной форме  изменять тип столбца: \n "
       "на КАЧЕСТВО, ДАТА, ТЕКСТ, КАРТИНКА ....",
       comTAB_, comOO_);
  connect(command2_, &QPushButton::clicked, this, [this] { commands_.Command2_Click(); });
  connect(command1_, &QPushButton::clicked, this, [this] { commands_.Command1_Click(); });
  connect(comTAB_, &QPushButton::clicked, this, [this] { commands_.ComTAB_Click(); });
  connect(comOO_, &QPushButton::clicked, this, [this] { commands_.ComOO_Click(); });
}

// Hides both panels again on load, so the window doesn't open with a confirmation left from
// before.
void NEW_BASE::onLoad() {
  picANK_->setVisible(false);
  picTAB_->setVisible(false);
}

void NEW_BASE::mouseMoveEvent(QMouseEvent* event) {
  // A move over the window itself takes the bold off both labels.
  for (platform::Label* l : {label2_, voiti_}) {
    QFont f = l->font();
    f.setBold(false);
    l->setFont(f);
  }
  Form::mouseMoveEvent(event);
}

}  // namespace exchange
