// The selection windows' panels: the state commands, the decomposition, the comparison frame.
#include "selection/forms/selection_form.h"

#include <QPushButton>

#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "selection/decomposition.h"
#include "selection/forms/SelectionComparison.h"
#include "selection/two_selections.h"
#include "services/key_filters.h"

namespace selection::forms {

// Builds the row of state commands and leaves it hidden; showStatePanel reveals it. DEL, the two
// arrows, INSERT and the append button go through stateCommand, so a command that returns true
// also refreshes the selection. INS is wired by itself.
void SelectionForm::buildStatePanel() {
  const bool main = kind_ == WindowKind::Main;
  stateMenus_ = std::make_unique<StateMenuPanel>(session(), kind_);
  texKach_ = new platform::Panel(body_);
  texKach_->setBorder(true);
  platform::setBackColour(*texKach_, platform::SystemColour::ButtonFace);
  // In the old window the panel starts 5025 twips wide. The text box begins at 5100 and the two
  // insert buttons stand right of it, so all three lie outside the panel until INS widens it to
  // 11175.
  platform::setTwipsGeometry(*texKach_, 200, main ? 5500 : 6300, main ? 11175 : 5025, 900);
  label(texKach_, std::string(kStatePanelCaption), 60, 40, 3600, 250)->setFont(platform::makeFont("Arial", 8, true));
  lankName_ = label(texKach_, "", 3400, 40, 4000, 250);
  // Creates one button of the row: top and height are fixed, the caller gives left and width. The
  // name is the key in stateButtons_, which holds plain pointers; the button itself belongs to
  // texKach_ as its Qt parent.
  auto button = [this](const std::string& name, const std::string& caption, int left, int width) {
    auto* b = new QPushButton(QString::fromStdString(caption), texKach_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, 360, width, 400);
    stateButtons_[name] = b;
    return b;
  };
  connect(button("Cdell", "DEL", 60, 700), &QPushButton::clicked, this,
          [this] { stateCommand([this] { return stateMenus_->DEL(); }); });
  // INS bypasses stateCommand: menusChanged_ stays as it was and the selection is not run again. A
  // true result widens the old window's panel so that the text box and its buttons come into view.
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
  // The filter's result goes back through the key reference, so it decides which key the box goes
  // on with. The text is a local copy; a change to it here would not reach the box.
  tins_->keys.onKeyPress = [this](int& key) {
    std::string text = tins_->text();
    key = services::FilterCardKey(0, key, text, session().serviceState, session().formats);
  };
  // The text box is read inside the handler, at the moment of the click, so the command gets what
  // the user has typed by then.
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

// Stacks the panel's texts and buttons downwards with a running top, so a longer or an added text
// moves all that is placed after it. The panel stays hidden until showDecompositionPanel has
// refreshed the count of free columns.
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
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so the limit falls at about
    // 60 letters. A long text advances top by 640 and a short one by 300: the main window's four
    // long and three short texts bring it from 60 to 3520, where the first button stands.
    const int height = t.size() > 120 ? 600 : 260;
    label(informi_, t, 100, top, 8900, height)->setWordWrap(true);
    top += height + 40;
  }
  auto button = [this](const std::string& name, const std::string& caption, int left, int y, int width, int height) {
    auto* b = new QPushButton(QString::fromStdString(caption), informi_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, y, width, height);
    decompButtons_[name] = b;
    return b;
  };
  connect(button("Vib22", main ? " 1. сделать выборку -  нажать эту кнопку" : " 1. сделать выборку всего (нажать)", 100,
                 top, 3400, 350),
          &QPushButton::clicked, this, [this] {
            // The same two steps in the same order as at the end of stateCommand, here without a
            // state command before them.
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
            // A positive count means that parameters were added, so the menus are flagged as
            // changed. The number of free columns is read again in either case, which keeps the
            // label in step with the base.
            if (decomposeMarked(session(), kind_) > 0) menusChanged_ = true;
            label18_->setCaption(std::to_string(freeColumns(session().base)));
          });
  top += 500;
  // The real count arrives from showDecompositionPanel before the panel is shown, and again after
  // each click on RAZLO.
  label18_ = label(informi_, "1000", 2500, top, 700, 260);
  if (main) {
    label(informi_,
          "Сейчас в конце базы уже есть                           пустых столбцов -  Если пустых столбцов МЕНЬШЕ "
          "ВЫДЕЛЕННЫХ ПОЗИЦИЙ - то нажмите кнопку ДОБАВИТЬ НОВЫХ СТОЛБЦОВ - ПЕРЕЗАГРУЗИТЕ БАЗУ и ПОВТОРИТЕ ОПЕРАЦИЮ "
          "РАЗЛОЖЕНИЯ",
          100, top, 8900, 600)
        ->setWordWrap(true);
    // The sentence created just above has a run of blanks where the number belongs, and label18_
    // lies over that gap. The sentence is the younger widget and would cover the number without
    // this raise.
    label18_->raise();
    connect(button("Command5", "ДОБАВИТЬ НОВЫХ СТОЛБЦОВ", 100, top + 650, 3400, 350), &QPushButton::clicked, this,
            [this] {
              // The form is fetched by name at the click; when the registry returns null, the
              // click does nothing.
              if (platform::Form* reserves = registry().load("KR_KA")) reserves->Show();
            });
    platform::Label* close = label(informi_, "X", 8800, 20, 300, 280);
    close->setAlignment(2);
    close->setBorder(true);
    close->onClick = [this] { informi_->hide(); };
  }
  informi_->hide();
}

// Builds the hidden frame for comparing two selections: the first button keeps one selection, the
// second compares the current one with it and opens the table.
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
  // The pointer is captured by value because the local variable is gone when the click comes;
  // ssFrame1_ keeps the same pointer for the rest of the form.
  close->onClick = [frame] { frame->hide(); };
  frame->hide();
  ssFrame1_ = frame;
}

void SelectionForm::Command4_Click() {
  platform::BusyCursor busy;
  keepFirstSelection(session());
}

// Second half of the comparison begun by Command4_Click. The inner block ends the life of the busy
// cursor before the table is loaded and shown; a false result leaves without opening anything.
void SelectionForm::Command5_Click() {
  {
    platform::BusyCursor busy;
    if (!compareSecondSelection(session())) return;
  }
  // A null from the registry and a form of another type both end as null here, and no window
  // opens. vibst runs before Show, so its work is done when the table appears.
  auto* table = dynamic_cast<SelectionComparison*>(registry().load(SelectionComparison::ClassName));
  if (!table) return;
  table->vibst();
  table->Show();
}

// The count is read on each showing, since the base may have gained or lost free columns while the
// panel was hidden. raise() brings the panel above the other children of body_.
void SelectionForm::showDecompositionPanel() {
  label18_->setCaption(std::to_string(freeColumns(session().base)));
  informi_->show();
  informi_->raise();
}

void SelectionForm::showStatePanel(bool on) {
  texKach_->setVisible(on);
  if (on) texKach_->raise();
}

// Runs a state command and, when it returns true, flags the menus as changed and makes the
// selection anew. A false result leaves the flag and the selection alone. The flag is set before
// the two clicks, so it is already up while they run.
void SelectionForm::stateCommand(const std::function<bool()>& command) {
  if (!command()) return;
  menusChanged_ = true;
  run([this] { window_->OOCHIS_Click(); });
  VIBO_Click();
}

}  // namespace selection::forms
