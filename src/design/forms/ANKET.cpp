/*
 * Builds the questionnaire editor's window in code and connects its controls to
 * QuestionnaireEditor, which holds the logic and a view of what should be shown. Most events pass
 * through handle, which runs an editor method and then render, which copies the view back to the
 * controls. While render writes, showing_ is set, so the changes it causes are not taken for the
 * user's input. Loading first asks for the settings rights, and unloading offers the save window
 * when the editor's Form_Unload returns true.
 */
#include "design/forms/ANKET.h"

#include <algorithm>

#include "design/forms/design_controls.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "services/settings_gate.h"
#include "settings/forms/TEXsave.h"
#include "table/forms/table_entries.h"

namespace design {

namespace {

// List row i starts at 1500 + 370 * i, so the first row stands at 1870, and a height of 330 leaves
// 40 twips between rows.
constexpr int kRowTop = 1500;
constexpr int kRowStep = 370;
constexpr int kRowHeight = 330;
// The state panel's place in the window, and its first row.
constexpr int kStatesLeft = 7300;
constexpr int kStatesTop = 1500;

constexpr const char* kTableHint =
    "ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\n\n - редактор ячеек вызывается по < ENTER > или упрощенный "
    "редактор подпунктов непосредственно в ячейке\n\nсм. меню < столбцы >";

struct TypeCaption {
  int code;
  const char* caption;
};
// The codes have gaps, so the labels are kept by code and not by position. The code is what
// ANN_Click receives and what render compares with markedType; the order here is only the order
// from left to right.
constexpr TypeCaption kTypeLabels[] = {{0, "качество"}, {1, "число"}, {3, "pic"}, {5, "текст"}, {7, "дата"}};

}  // namespace

ANKET::ANKET(model::Session& session) : Form(session, ClassName) {
  setCaption("Анкетный редактор параметров");
  setBorderStyle(BorderStyle::Sizable);
  // The editor must exist before build runs, because build binds references to it and reads its
  // view for the first state of the check boxes.
  editor_ = std::make_unique<QuestionnaireEditor>(session, clipboard_);
  build();
  platform::setTwipsGeometry(*this, 1000, 1000, 12600, 10400);
}

ANKET::~ANKET() = default;

// The common path of events: work changes the editor, then render shows the result. An event that
// arrives while showing_ is set is dropped whole, which keeps render from calling itself through
// the change events of the controls it fills. A handler that skips this path must test showing_
// itself if render can set it off.
template <class F>
void ANKET::handle(F&& work) {
  if (showing_) return;
  work();
  render();
}

// The parent widget owns the new label, as usual in Qt, so the pointers kept here are not deleted
// by hand. A label with a name goes into labels_, where render finds it; one without a name is
// either fixed text or kept by the caller in an array.
platform::Label* ANKET::addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                 int top, int width, int height) {
  auto* l = new platform::Label(parent);
  // A carriage return in a caption starts its next line.
  std::string text = caption;
  std::replace(text.begin(), text.end(), '\r', '\n');
  l->setCaption(text);
  l->setFont(platform::makeFont("Arial", 8));
  l->setWordWrap(true);
  platform::setTwipsGeometry(*l, left, top, width, height);
  fitCaptionToBox(*l);
  if (!name.empty()) labels_[name] = l;
  return l;
}

// A button is a label with a border and a click. The caption is fitted once more after the border
// is set, and the click goes through handle, so each button's command is followed by a render
// without asking for one.
platform::Label* ANKET::addButton(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                  int top, int width, int height, std::function<void()> click) {
  platform::Label* l = addLabel(parent, name, caption, left, top, width, height);
  l->setAlignment(2);
  l->setBorder(true);
  fitCaptionToBox(*l);
  l->setTransparent(false);
  platform::setBackColour(*l, platform::rgbNumber(236, 236, 236));
  l->onClick = [this, click = std::move(click)] { handle(click); };
  return l;
}

// The box is not registered here. The caller puts it into boxes_ or a row array, and a box that
// render fills by name must be in boxes_ under exactly that name.
platform::TextBox* ANKET::addBox(QWidget* parent, int left, int top, int width, int height) {
  auto* t = new platform::TextBox(parent);
  t->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*t, left, top, width, height);
  return t;
}

// Controls inside a panel are placed from the panel's own corner, not the window's: a child at 60,
// 60 moves along when the panel is moved. The name is the key by which render switches the panel's
// visibility.
QWidget* ANKET::addPanel(const std::string& name, QWidget* parent, int left, int top, int width, int height) {
  auto* p = new platform::Panel(parent);
  p->setBorder(true);
  p->setAutoFillBackground(true);
  platform::setTwipsGeometry(*p, left, top, width, height);
  panels_[name] = p;
  return p;
}

void ANKET::build() {
  // The callbacks below capture e by reference, which refers to the editor object itself and not
  // to this local name. They therefore stay valid after build returns, as long as editor_ keeps
  // the same object.
  QuestionnaireEditor& e = *editor_;
  QuestionnaireView& v = e.view();

  // The title bar with the table editor's icon.
  auto* title = addPanel("Picture1", this, 0, 0, 12600, 420);
  platform::setBackColour(*title, platform::rgbNumber(0, 112, 112));
  addButton(title, "Image155", "ТАБЛИЦА", 60, 60, 1100, 300, [this] {
    table::openTableFromQuestionnaireEditor(session());
    session().dialogs().message(kTableHint);
  });
  addButton(title, "ANKK", "анкета", 1260, 60, 900, 300, [&e] { e.ANKK_Click(); });
  addButton(title, "Image15", "Меню АВТО-ФОРМ наборов данных", 2300, 60, 3000, 300, [this] {
    // The registry's answer is tested, so nothing opens when it gives no window.
    if (platform::Form* f = registry().load("NASTR_NAUKA")) f->Show();
  });
  addLabel(title, "Label2",
           "Зеленым цветом выделяются параметры для автоматического переноса при повторении № ID (активация опции "
           "двойным щелчком мыши)",
           5500, 20, 7000, 390);

  // Counts, name variants, form and type of the focused parameter.
  addLabel(this, "", "Пунктов анкеты:", 120, 480, 1300, 240);
  addLabel(this, "LabKA", "", 1420, 480, 600, 240);
  addLabel(this, "", "Записей:", 2100, 480, 700, 240);
  addLabel(this, "LabKR", "", 2800, 480, 900, 240);
  addLabel(this, "", "два варианта наименований пунктов анкеты", 120, 760, 3600, 240);
  // The index serves three times: in the control's name, as the argument of Label44_Click, and in
  // render, which marks the label whose index equals nameVariant.
  for (int i : {0, 1}) {
    platform::Label* l = addButton(this, "Label44_" + std::to_string(i),
                                   i == 0 ? "сокращенный - для использования в программе" : "полный - для распечаток",
                                   120 + i * 2700, 1000, 2600, 300, [&e, i] { e.Label44_Click(i); });
    l->setFont(platform::makeFont("Arial", 7));
    // The caption was fitted in the former font, so it is fitted again in the smaller one.
    fitCaptionToBox(*l);
  }
  addLabel(this, "LPara", "", 120, 1140 + 180, 5400, 240)->setFont(platform::makeFont("Arial", 9, true));
  addLabel(this, "TTip", " Тип параметра:", 4560, 1320, 1200, 180);
  addLabel(this, "Label14", "Форма ввода:", 5800, 1320, 1100, 180);
  addButton(this, "DIN_1", " статика - 1 значение АНКЕТА\rстатика - 1 знач.", 5600, 480, 1600, 360,
            [&e] { e.DIN_1_Click(); });
  addButton(this, "DIN_n", "динамика >1 значения ТАБЛИЦА ( графики )\rдинамика  >1 значения", 5600, 850, 1600, 460,
            [&e] { e.DIN_n_Click(); });
  int typeLeft = 7300;
  for (const TypeCaption& t : kTypeLabels) {
    const int code = t.code;
    ann_[code] = addButton(this, "ANN" + std::to_string(code), t.caption, typeLeft, 480, 880, 300,
                           [&e, code] { e.ANN_Click(code); });
    // Labels 880 wide stand 920 apart, so the five start at 7300, 8220, 9140, 10060 and 10980.
    typeLeft += 920;
  }
  addLabel(this, "naim4", "", 7300, 820, 3000, 240);
  addLabel(this, "", "Границы числовых параметров для графиков", 7300, 1060, 3000, 200);
  addLabel(this, "", "min", 10400, 820, 300, 240);
  addLabel(this, "", "max", 11400, 820, 300, 240);
  auto* tmin = addBox(this, 10400, 1060, 900, 300);
  auto* tmax = addBox(this, 11400, 1060, 900, 300);
  boxes_["TMIN"] = tmin;
  boxes_["TMAX"] = tmax;
  // The code returned by the editor replaces the pressed key. This bypasses handle on purpose of
  // order: no render comes between the key press and the text it is about to change. The text
  // passed is the one before the key; the key-up handlers below pass the one after it.
  tmin->keys.onKeyPress = [this, tmin](int& k) { k = editor_->TMIN_KeyPress(k, tmin->text()); };
  tmax->keys.onKeyPress = [this, tmax](int& k) { k = editor_->TMAX_KeyPress(k, tmax->text()); };
  tmin->keys.onKeyUp = [this, tmin](int&, int) { handle([&] { editor_->TMIN_KeyUp(tmin->text()); }); };
  tmax->keys.onKeyUp = [this, tmax](int&, int) { handle([&] { editor_->TMAX_KeyUp(tmax->text()); }); };

  // The parameter list.
  for (int i = 1; i <= kListRows; ++i) {
    // Rows count from 1 here, in the arrays and in the editor's view, so the same i is used
    // everywhere without conversion.
    const int top = kRowTop + kRowStep * i;
    l10_[static_cast<std::size_t>(i)] = addLabel(this, "", "", 120, top + 40, 520, kRowHeight);
    l10_[static_cast<std::size_t>(i)]->setAlignment(1);
    auto* t = addBox(this, 700, top, 3800, kRowHeight);
    t10_[static_cast<std::size_t>(i)] = t;
    l100_[static_cast<std::size_t>(i)] = addLabel(this, "", "", 4560, top + 40, 1200, kRowHeight);
    l111_[static_cast<std::size_t>(i)] = addLabel(this, "", "", 5800, top + 40, 1000, kRowHeight);
    t->onClick = [this, i] { handle([&] { editor_->T10_Click(i); }); };
    t->onGotFocus = [this, i] { handle([&] { editor_->T10_GotFocus(i); }); };
    t->onLostFocus = [this, i] { handle([&] { editor_->T10_LostFocus(i); }); };
    t->onDblClick = [this, i] { handle([&] { editor_->T10_DblClick(i); }); };
    t->onChange = [this, i, t] { handle([&] { editor_->T10_Change(i, t->text()); }); };
    t->mouse.onMouseUp = [this, i](int, int, double, double) { handle([&] { editor_->T10_MouseUp(i); }); };
    t->keys.onKeyDown = [this, i](int& k, int) {
      // Key-down and key-up pass the editor a copy of the key and leave k as it was; only the
      // key-press handler writes a code back.
      const int key = k;
      handle([&] { editor_->T10_KeyDown(i, key); });
    };
    t->keys.onKeyPress = [this, i, t](int& k) { k = editor_->T10_KeyPress(i, k, t->text()); };
    t->keys.onKeyUp = [this, i, t](int& k, int) {
      const int key = k;
      handle([&] { editor_->T10_KeyUp(i, key, t->text()); });
    };
  }
  sc1_ = new platform::ScrollBar(Qt::Vertical, this);
  platform::setTwipsGeometry(*sc1_, 6850, kRowTop + kRowStep, 260, kRowStep * kListRows);
  sc1_->onChange = [this] { handle([&] { editor_->SC1_Change(sc1_->value()); }); };

  // The menu of states.
  QWidget* kont = addPanel("Kont22", this, kStatesLeft - 100, kStatesTop + 60, 5300, 8200);
  for (int i = 1; i <= kListRows; ++i) {
    // Inside the panel the rows start at 60 and not at kRowTop, so row 1 stands at 60 and row 2 at
    // 430.
    const int top = 60 + kRowStep * (i - 1);
    l11_[static_cast<std::size_t>(i)] = addLabel(kont, "", "", 60, top + 40, 460, kRowHeight);
    l11_[static_cast<std::size_t>(i)]->setAlignment(1);
    auto* t = addBox(kont, 560, top, 3500, kRowHeight);
    t11_[static_cast<std::size_t>(i)] = t;
    t->onClick = [this, i] { handle([&] { editor_->T11_Click(i); }); };
    t->onLostFocus = [this, i] { handle([&] { editor_->T11_LostFocus(i); }); };
    t->onChange = [this, i, t] { handle([&] { editor_->T11_Change(i, t->text()); }); };
    t->keys.onKeyDown = [this, i](int& k, int) {
      const int key = k;
      handle([&] { editor_->T11_KeyDown(i, key); });
    };
    t->keys.onKeyPress = [this, t](int& k) { k = editor_->T11_KeyPress(k, t->text()); };
    t->keys.onKeyUp = [this, i, t](int& k, int) {
      const int key = k;
      handle([&] { editor_->T11_KeyUp(i, key, t->text()); });
    };
  }
  sc2_ = new platform::ScrollBar(Qt::Vertical, kont);
  platform::setTwipsGeometry(*sc2_, 4100, 60, 240, kRowStep * kListRows);
  sc2_->onChange = [this] { handle([&] { editor_->SC2_Change(sc2_->value()); }); };
  addButton(kont, "Komm11", "▲", 4400, 60, 400, 330, [&e] { e.Komm11_Click(); });
  addButton(kont, "Komm10", "▼", 4400, 420, 400, 330, [&e] { e.Komm10_Click(); });
  addButton(kont, "Komm12", "INS", 4400, 900, 800, 330, [&e] { e.Komm12_Click(); });
  addButton(kont, "Komm13", "DEL", 4400, 1260, 800, 330, [&e] { e.Komm13_Click(); });
  addButton(kont, "Com9", "paste", 4400, 1740, 800, 330, [&e] { e.Com9_Click(); });
  addButton(kont, "Muv2", "увеличить MAX количество подпунктов", 4400, 2200, 850, 900, [&e] { e.Muv_Click(); });
  addLabel(kont, "L37", "по умолчанию:", 4400, 3300, 850, 240);
  addButton(kont, "UMvib", "", 4400, 3560, 850, 600, [&e] { e.UMvib_Click(); });

  // The long text of a state.
  QWidget* longText = addPanel("T111K", this, 2460, 30, 4800, 2400);
  addLabel(longText, "Naim77", "", 60, 30, 4000, 240)->setFont(platform::makeFont("Arial", 8, true));
  addButton(longText, "ZZ12", "X", 4400, 30, 300, 300, [&e] { e.ZZ12_Click(); });
  t111_ = new platform::TextArea(longText);
  platform::setTwipsGeometry(*t111_, 60, 330, 4640, 1500);
  t111_->mouse.onMouseDown = [this](int, int, double, double) { handle([&] { editor_->T111_Click(); }); };
  t111_->onChange = [this] { handle([&] { editor_->T111_Change(t111_->text()); }); };
  t111_->keys.onKeyDown = [this](int& k, int) {
    const int key = k;
    // A key counts as a click first, so the editor goes through the same T111_Click whether the
    // user came to the text with the mouse or the keyboard.
    handle([&] {
      editor_->T111_Click();
      editor_->T111_KeyDown(key);
    });
  };
  // The long text shares the key handler of the state boxes. That method takes no row number, so
  // it serves both.
  t111_->keys.onKeyPress = [this](int& k) { k = editor_->T11_KeyPress(k, t111_->text()); };
  t111_->keys.onKeyUp = [this](int& k, int) {
    const int key = k;
    handle([&] { editor_->T111_KeyUp(key, t111_->text()); });
  };
  addLabel(longText, "Metka9", "отсекатель названия шаблона от вставляемого текста символ  #", 60, 1860, 4600, 240);
  addLabel(longText, "Metka8", "вставлять текст - правая кнопка мыши - <вставить>", 60, 2100, 4600, 240);

  // Row commands, copy and paste, insertion, deletion, capacity, reserves.
  const int below = kRowTop + kRowStep * (kListRows + 1) + 60;
  QWidget* pan3 = addPanel("Pan3", this, 120, below, 3500, 700);
  addButton(pan3, "Label5", "строку вверх", 30, 30, 1100, 300, [&e] { e.Label5_Click(); });
  addButton(pan3, "Label6", "строку вниз", 30, 360, 1100, 300, [&e] { e.Label6_Click(); });
  addButton(pan3, "Label7", " вставить строку", 1160, 30, 1400, 300, [&e] { e.Label7_Click(); });
  addButton(pan3, "Label8", " удалить строку", 1160, 360, 1400, 300, [&e] { e.Label8_Click(); });
  addButton(pan3, "Ucas", "A", 2620, 30, 400, 300, [&e] { e.Ucas_Click(); });
  addButton(pan3, "Komm23", "a", 2620, 360, 400, 300, [&e] { e.Komm23_Click(); });

  QWidget* pan2 = addPanel("Pan2", this, 3700, below, 3300, 700);
  // The empty first entry makes the captions line up with Vibch, whose parts are used from 1 to 3.
  const char* parts[] = {"", " наим парам", " наим п/п", "данные"};
  for (int part = 1; part <= 3; ++part) {
    auto* c = new platform::CheckBox(pan2);
    c->setCaption(parts[part]);
    c->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*c, 30, 30 + (part - 1) * 220, 1300, 220);
    c->setValue(v.Vibch[static_cast<std::size_t>(part)]);
    // The value goes straight into the view without a render, since the box already shows it.
    // Render does not write these boxes, so the view's values reach them only once, in the line
    // above.
    c->onClick = [this, part, c] { editor_->view().Vibch[static_cast<std::size_t>(part)] = c->value(); };
    vibch_[static_cast<std::size_t>(part)] = c;
  }
  addButton(pan2, "CopStr", "сделать копию строки", 1400, 30, 1800, 300, [&e] { e.CopStr_Click(); });
  addButton(pan2, "VpisCopp", "Вписать копию строки", 1400, 360, 1800, 300, [&e] { e.VpisCopp_Click(); });

  QWidget* vstt = addPanel("Vstt", this, 120, below - 1500, 3500, 1400);
  addLabel(vstt, "", "ВСТАВИТЬ СТРОКИ", 60, 30, 2800, 240)->setFont(platform::makeFont("Arial", 8, true));
  addButton(vstt, "ZAKR", "X", 3100, 30, 300, 300, [&e] { e.ZAKR_Click(); });
  addLabel(vstt, "", "начиная с", 60, 360, 1200, 240);
  boxes_["Vst1"] = addBox(vstt, 1300, 330, 900, 300);
  addLabel(vstt, "", "количество", 60, 700, 1200, 240);
  boxes_["KolVst"] = addBox(vstt, 1300, 670, 900, 300);
  addButton(vstt, "VSTcom", "ВСТАВИТЬ", 60, 1030, 2200, 320, [&e] { e.VSTcom_Click(); });

  // This panel takes the same rectangle as Vstt. Both end level with the bottom of the last list
  // row and cover the rows above it while shown; the view has a separate flag for each.
  QWidget* uddal = addPanel("UDDAL", this, 120, below - 1500, 3500, 1400);
  addLabel(uddal, "", "УДАЛЕНИЕ", 60, 30, 2800, 240)->setFont(platform::makeFont("Arial", 8, true));
  addButton(uddal, "Metka21", "X", 3100, 30, 300, 300, [&e] { e.Metka21_Click(); });
  addLabel(uddal, "", "с             по", 60, 360, 2600, 240);
  boxes_["Text1"] = addBox(uddal, 60, 630, 900, 300);
  boxes_["Text2"] = addBox(uddal, 1100, 630, 900, 300);
  addButton(uddal, "UDcom", "УДАЛИТЬ", 60, 1030, 2200, 320, [&e] { e.UDcom_Click(); });

  QWidget* uvel = addPanel("UVEL", this, 3700, below - 1700, 5600, 1600);
  addButton(uvel, "Ub1", "X", 5200, 30, 300, 300, [&e] { e.Ub1_Click(); });
  addLabel(uvel, "", "Увеличить MAX кол-во пунктов анкеты на", 60, 60, 4000, 240);
  boxes_["Text14"] = addBox(uvel, 4100, 360, 800, 300);
  addLabel(uvel, "", "Увеличить MAX кол-во качественных подпунктов на", 60, 700, 4000, 240);
  boxes_["Text15"] = addBox(uvel, 4100, 700, 800, 300);
  addButton(uvel, "Komm1", "ВЫПОЛНИТЬ", 60, 1150, 2400, 340, [&e] { e.Komm1_Click(); });

  // The same command as Muv2 in the state panel, reachable here when that panel is hidden.
  addButton(this, "Muv1", "увеличить кол-во пунктов и подпунктов", 7100, below, 2600, 320, [&e] { e.Muv_Click(); });
  addLabel(this, "", "+ пустых при загрузке:", 7100, below + 380, 2200, 240);
  boxes_["Text12"] = addBox(this, 9400, below + 350, 900, 300);
  addLabel(this, "", "+ место для новых записей за день - установите с запасом :", 120, below + 800, 5000, 240);
  boxes_["Text13"] = addBox(this, 5200, below + 770, 900, 300);
  platform::TextBox* t12 = boxes_["Text12"];
  platform::TextBox* t13 = boxes_["Text13"];
  t12->keys.onKeyUp = [this, t12](int&, int) { handle([&] { editor_->Text12_KeyUp(t12->text()); }); };
  t13->keys.onKeyUp = [this, t13](int&, int) { handle([&] { editor_->Text13_KeyUp(t13->text()); }); };
  t12->onLostFocus = [this, t12] { handle([&] { editor_->Text12_LostFocus(t12->text()); }); };
  t13->onLostFocus = [this, t13] { handle([&] { editor_->Text13_LostFocus(t13->text()); }); };
  // The boxes of the panels hand their texts to the editor as they change.
  for (const char* name : {"Vst1", "KolVst", "Text1", "Text2", "Text14", "Text15"}) {
    platform::TextBox* box = boxes_[name];
    const std::string key = name;
    // Only the one field is copied, with no render after it. As handle is not used, showing_ is
    // tested here, or texts written by render would be copied back into the view.
    box->onChange = [this, box, key] {
      if (showing_) return;
      QuestionnaireView& view = editor_->view();
      // Text15 is what remains after the other comparisons. A name added to the list above needs
      // its own branch here, otherwise its text would land in Text15.
      std::string* field = key == "Vst1"     ? &view.Vst1
                           : key == "KolVst" ? &view.KolVst
                           : key == "Text1"  ? &view.Text1
                           : key == "Text2"  ? &view.Text2
                           : key == "Text14" ? &view.Text14
                                             : &view.Text15;
      *field = box->text();
    };
  }

  // The start hint.
  QWidget* hint = addPanel("starrt", this, 2040, 3500, 8400, 3300);
  platform::setBackColour(*hint, platform::rgbNumber(255, 255, 225));
  addLabel(hint, "",
           "Для АНКЕТНОЙ ФОРМЫ: параметр 1 - ТЕКСТ (регистрационный № ID), параметр 2 - ДАТА регистрации.\n\n"
           "ВНИМАНИЕ! При внесении изменений в анкету (кодификатор) - все программы работающие с этой базой данных "
           "по сети должны быть закрыты и возобновление их работы только после окончательного сохранения "
           "изменений\n\nЕсли уже создано МЕНЮ анкетной формы и созданны формы для печати - то данные можно "
           "добавлять ТОЛЬКО В КОНЕЦ БАЗЫ ДАННЫХ (вставка, удаление и перемещения параметров ЗАПРЕЩЕНЫ\n\n"
           "можно посмотреть в демо-базах",
           120, 120, 8160, 2500);
  pookaz_ = new platform::CheckBox(hint);
  pookaz_->setCaption("больше не показывать");
  platform::setTwipsGeometry(*pookaz_, 120, 2800, 2800, 300);
  pookaz_->mouse.onMouseUp = [this](int, int, double, double) {
    handle([&] { editor_->pookaz_MouseUp(pookaz_->value()); });
  };
  addButton(hint, "Comma", "OK", 6800, 2760, 1200, 380, [&e] { e.Comma_Click(); });
}

void ANKET::onLoad() {
  // The one gate of every opening: the main window, the form code, the table window, the card.
  if (!services::RequireSettingsRights(session())) {
    // The load is refused before Form_Load, so without the rights the editor does not fill its
    // view.
    refuseLoad();
    return;
  }
  handle([&] { editor_->Form_Load(); });
}

void ANKET::onActivate(bool) { editor_->Form_Activate(); }

void ANKET::onResize() {
  handle([&] { editor_->Form_Resize(); });
}

void ANKET::onUnload() {
  // The flag is set before the editor closes and is not cleared here, so focus and change events
  // raised while the window goes away are dropped by handle.
  showing_ = true;
  if (editor_->Form_Unload()) settings::TEXsave::offer(session());
}

void ANKET::render() {
  // Set for the whole pass over the controls. An early return added below would leave it set, and
  // every later event sent through handle would be lost.
  showing_ = true;
  QuestionnaireEditor& e = *editor_;
  QuestionnaireView& v = e.view();
  using namespace QuestionnaireColour;
  for (int i = 1; i <= kListRows; ++i) {
    const NameRowView& row = v.rows[static_cast<std::size_t>(i)];
    platform::TextBox& t = *t10_[static_cast<std::size_t>(i)];
    platform::Silently quiet(t);
    showText(t, row.text);
    t.setVisible(row.shown);
    platform::setBackColour(t, row.focused ? Focused : Box);
    platform::setForeColour(t, row.carryOver ? CarryOver : Plain);
    l10_[static_cast<std::size_t>(i)]->setCaption(row.number);
    l100_[static_cast<std::size_t>(i)]->setCaption(row.type);
    l111_[static_cast<std::size_t>(i)]->setCaption(row.form);
  }
  for (int i = 1; i <= kListRows; ++i) {
    const StateRowView& row = v.states[static_cast<std::size_t>(i)];
    platform::TextBox& t = *t11_[static_cast<std::size_t>(i)];
    platform::Silently quiet(t);
    showText(t, row.text);
    t.setVisible(row.shown);
    // The number of a state disappears together with its box. In the parameter list above only the
    // box is hidden, and its labels show whatever captions the view gives.
    l11_[static_cast<std::size_t>(i)]->setVisible(row.shown);
    platform::setBackColour(t, row.focused ? Focused : Box);
    l11_[static_cast<std::size_t>(i)]->setCaption(row.number);
  }
  showText(*t111_, v.T111);
  // The pairs hold pointers, so no text is copied. The names must match those given in build,
  // because at throws for a name that was not registered.
  for (auto [name, text] : {std::pair{"LPara", &v.LPara}, std::pair{"naim4", &v.naim4}, std::pair{"LabKA", &v.LabKA},
                            std::pair{"LabKR", &v.LabKR}, std::pair{"UMvib", &v.UMvib}, std::pair{"Naim77", &v.Naim77}})
    labels_.at(name)->setCaption(*text);
  labels_.at("UMvib")->setVisible(v.defaultShown);
  labels_.at("L37")->setVisible(v.defaultShown);
  for (auto [name, text] : {std::pair{"TMIN", &v.TMIN}, std::pair{"TMAX", &v.TMAX}, std::pair{"Text12", &v.Text12},
                            std::pair{"Text13", &v.Text13}, std::pair{"Vst1", &v.Vst1}, std::pair{"KolVst", &v.KolVst},
                            std::pair{"Text1", &v.Text1}, std::pair{"Text2", &v.Text2}, std::pair{"Text14", &v.Text14},
                            std::pair{"Text15", &v.Text15}}) {
    platform::TextBox& box = *boxes_.at(name);
    // A box with the focus keeps what the user is typing; the view's text reaches it at a later
    // render, once the focus has gone. The list boxes above are written even when focused.
    if (!box.hasFocus()) showText(box, *text);
  }
  // Picture1 and Pan2 are not listed, so render leaves their visibility alone.
  for (auto [name, shown] :
       {std::pair{"starrt", v.starrt}, std::pair{"Kont22", v.Kont22}, std::pair{"T111K", v.T111K},
        std::pair{"Pan3", v.Pan3}, std::pair{"Vstt", v.Vstt}, std::pair{"UDDAL", v.UDDAL}, std::pair{"UVEL", v.UVEL}})
    panels_.at(name)->setVisible(shown);
  // The order matters: the start hint is raised last and so covers the long text when both are
  // shown.
  panels_.at("T111K")->raise();
  panels_.at("starrt")->raise();
  for (auto& [code, label] : ann_) {
    // The marked type swaps its colours: Focused is the background of the marked label and the
    // text colour of the others.
    const bool marked = code == v.markedType;
    platform::setBackColour(*label, marked ? Focused : TypeLabel);
    platform::setForeColour(*label, marked ? Plain : Focused);
  }
  // One flag drives both form labels, so exactly one of the two is marked after each render.
  platform::setBackColour(label("DIN_n"), v.dynamicForm ? Focused : FormLabel);
  platform::setForeColour(label("DIN_n"), v.dynamicForm ? Plain : Focused);
  platform::setBackColour(label("DIN_1"), v.dynamicForm ? FormLabel : Focused);
  platform::setForeColour(label("DIN_1"), v.dynamicForm ? Focused : Plain);
  for (int i : {0, 1})
    platform::setBackColour(label("Label44_" + std::to_string(i)), v.nameVariant == i ? Focused : Box);
  {
    platform::Silently quiet(*sc1_);
    // The maximum goes before the value, since a Qt scroll bar holds a value within its current
    // range: with an old maximum of 10 and a new one of 40, a value of 25 set first would end as
    // 10.
    sc1_->setMax(v.SC1Max);
    sc1_->setValue(v.SC1);
    sc1_->setVisible(v.SC1Shown);
  }
  {
    platform::Silently quiet(*sc2_);
    sc2_->setMax(v.SC2Max);
    sc2_->setValue(v.SC2);
    sc2_->setVisible(v.SC2Shown);
  }
  // Cleared before the focus moves, because setFocus can raise T10_GotFocus, which has to pass
  // through handle and may start another render. The exchange has already put the request back to
  // 0 by then, so the inner render does not repeat it.
  showing_ = false;
  // The boxes the editor gave the focus, once the window shows what it holds.
  if (const int i = std::exchange(v.focusName, 0); i >= 1 && i <= kListRows)
    t10_[static_cast<std::size_t>(i)]->setFocus();
  // A request of 0 means none, and a row outside the list is ignored. The state box comes after
  // the name box, so it is the later one to take the focus when both are asked for.
  if (const int i = std::exchange(v.focusState, 0); i >= 1 && i <= kListRows)
    t11_[static_cast<std::size_t>(i)]->setFocus();
}

}  // namespace design
