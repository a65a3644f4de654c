// The selection windows' menu bars and the analysis menu's commands.
#include "selection/forms/selection_form.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "selection/forms/ISKL.h"
#include "services/help_state.h"

namespace selection::forms {

// Fills the menu bar of either window and carries out the commands that lead to other windows. The
// main window's menus end in an early return, and what follows is the shorter bar of the old one.
// Commands that change the window's state go through run, while reports, tables and help are
// opened by a numeric code or by a name in the registry. The form's layout must already be set, as
// the bar is attached to it.
void SelectionForm::buildMenus() {
  // The main window's many menus take two rows where one would hide the last of them.
  auto* bar = new platform::MenuBarRows(this);
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
  // Adds an item to the bar and returns it, so the caller can give it either a handler or a
  // submenu.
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
      // The window decides first: the list opens only when VVibor_Click returns true.
      if (window_->VVibor_Click()) platform::ShowFormByCode(session(), 47);
    };
    platform::MenuItem* info = top("ИНФОРМАЦИЯ выборки");
    // This item has a submenu, so its opening serves as the click: each opening flips the grid
    // between shown and hidden. The old window's "Список" has no submenu and uses triggered
    // instead.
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
      // load can return null, and then the click does nothing.
      if (platform::Form* table = registry().load("STA_STAT")) table->Show();
    };
    top("СПИСОК")->onClick = [this] {
      if (platform::Form* report = registry().load("VIB2_VIBORKA2")) report->Show();
    };
    top("Абсолютное исключение (некондиция)")->onClick = [this] { showExclusion(); };
    top("СПРАВКА")->onClick = [this] {
      // The topic is set before the viewer is loaded, so it is already in the session when the
      // viewer starts.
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

// Items 0, 1 and 2 open the forms with codes 14, 24 and 11, so the order of kCodes must match the
// order of the labels in buildOld. Item 4 opens no form: it shows the comparison frame, if there
// is one, and brings this window to the front. Other numbers are ignored.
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
  // The limit is inclusive: 10000 records still open the list, 10001 give the message.
  if (session().base.SelectionList(0) <= 10000) platform::ShowFormByCode(session(), 47);
  else session().dialogs().message(std::string(kTooManyForList));
}

void SelectionForm::showExclusion() { ISKL::open(session()); }

}  // namespace selection::forms
