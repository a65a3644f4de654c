// TEXBASE's menu bar: the base, editors, columns, rows, utilities and help menus.
#include "table/forms/TEXBASE.h"

#include "table/forms/DobDDD.h"

namespace table {
namespace {

// The column operations window's form code.
constexpr int kColumnOperationsFormCode = 40;

}  // namespace

// Fills the bar from left to right, in the order of the menu() calls. Items made with item() run a
// TableEditor method inside quietly(); those that open another window set onClick themselves. The
// keys put in menuItems_ are what menuItem() and OPER_Click() look up, so renaming one here means
// changing it there as well.
void TEXBASE::buildMenus() {
  const auto menu = [this](const char* caption) -> platform::MenuItem& {
    // The vector holds pointers, so the references returned for earlier menus stay valid when it
    // grows.
    menus_.push_back(std::make_unique<platform::MenuItem>(caption));
    platform::MenuItem& m = *menus_.back();
    m.menu();
    menuBar_->addAction(m.action());
    return m;
  };
  const auto item = [this](platform::MenuItem& parent, const char* name, const char* caption,
                           void (TableEditor::*handler)()) {
    platform::MenuItem& i = parent.add(caption);
    // The handler is captured by value because the click comes long after this method has
    // returned. A capture by reference would point at a dead parameter.
    i.onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
    // A name used twice would replace the earlier entry, leaving that item in the menu but out of
    // reach of menuItem(). Names therefore have to be unique across all the menus.
    menuItems_[name] = &i;
  };
  platform::MenuItem& base = menu("База данных");
  item(base, "sohr", "сохранить", &TableEditor::sohr_Click);
  item(base, "sohrkak", "сохранить как", &TableEditor::sohrkak_Click);
  base.addSeparator();
  item(base, "CopTab", "Сделать копию таблицы данных", &TableEditor::CopTab_Click);
  item(base, "UKA", "Установить копию АНКЕТЫ", &TableEditor::UKA_Click);
  base.addSeparator();
  item(base, "eexxiit", "Exit", &TableEditor::eexxiit_Click);
  platform::MenuItem& editors = menu("редакторы");
  item(editors, "reda", "редактирование анкеты в табличной форме", &TableEditor::reda_Click);
  item(editors, "RedTD", "редактирование таблицы", &TableEditor::RedTD_Click);
  platform::MenuItem& anket = editors.add("редактирование анкеты в анкетной форме");
  anket.onClick = [this] {
    // Goes to the registry and not to the logic, so it needs no quietly(). Nothing happens if the
    // window cannot be loaded.
    if (platform::Form* f = platform::windowsOf(session()).load("ANKET")) f->Show();
  };
  menuItems_["redak2"] = &anket;
  menuItems_["E3"] = &editors.add("показать анкету данных");
  platform::MenuItem& columns = menu("столбцы");
  // The entry is the menu itself, not one of its items, as with "OST", "OpStr" and "Uti".
  menuItems_["OPER"] = &columns;
  // Opening the menu checks the chosen column and ticks its type.
  connect(columns.menu(), &QMenu::aboutToShow, this, [this] { OPER_Click(); });
  item(columns, "OPERst", "оперции со столбцами", &TableEditor::OPERst_Click);
  columns.addSeparator();
  item(columns, "HI", "ЧИСЛО", &TableEditor::HI_Click);
  item(columns, "KVO", "КАЧЕСТВО (признаки)", &TableEditor::KVO_Click);
  item(columns, "DDTT", "ДАТА", &TableEditor::DDTT_Click);
  item(columns, "Stro", "ТЕКСТ", &TableEditor::Stro_Click);
  platform::MenuItem& list = columns.add("ЛИСТ");
  // OPER_Click() looks this name up with at(), which throws for a missing key, so the entry has to
  // exist even though the item is not made through item().
  menuItems_["Li"] = &list;
  item(columns, "pikart", "PIC (картинка)", &TableEditor::pikart_Click);
  columns.addSeparator();
  item(columns, "VsSt", "вставить столбец", &TableEditor::VsSt_Click);
  item(columns, "OpSt", "удалить столбец", &TableEditor::OpSt_Click);
  item(columns, "K_T", "сделать копию столбца", &TableEditor::K_T_Click);
  item(columns, "VpCop", "вписать копию столбца", &TableEditor::VpCop_Click);
  columns.addSeparator();
  item(columns, "RppF", "разложить подпункты как факторы", &TableEditor::RppF_Click);
  platform::MenuItem& operations = menu("операции со столбцами");
  menuItems_["OST"] = &operations;
  platform::MenuItem& arithmetic = operations.add("арифметические операции со столбцами");
  // The window is asked for by its form code from the session, without going through editor_.
  arithmetic.onClick = [this] { platform::ShowFormByCode(session(), kColumnOperationsFormCode); };
  menuItems_["ArOp"] = &arithmetic;
  item(operations, "DobSt", "увеличить кол-во столбцов", &TableEditor::DobSt_Click);
  platform::MenuItem& rows = menu("cтроки");
  menuItems_["OpStr"] = &rows;
  item(rows, "UdStr", "удалить строки", &TableEditor::UdStr_Click);
  menuItems_["VstStr"] = &rows.add("вставить пустые строки");
  menuItems_["OhStr"] = &rows.add("очистить строки");
  item(rows, "PerD", "перемещение данных в строках", &TableEditor::PerD_Click);
  // The clipboard append has no item of its own in the menus; it stands with the rows.
  platform::MenuItem& append = rows.add("добавить данные");
  // The session is fetched at the moment of the click; the lambda keeps only the window pointer.
  append.onClick = [this] { openClipboardAppend(session()); };
  menuItems_["DobDDD"] = &append;
  rows.addSeparator();
  item(rows, "UpStr", "упорядочить строки по алфавиту", &TableEditor::UpStr_Click);
  item(rows, "UpStPar", "упорядочить строки по параметру", &TableEditor::UpStPar_Click);
  item(rows, "PomPovt", "пометить повторы наименований (+)", &TableEditor::PomPovt_Click);
  platform::MenuItem& utilities = menu("утилиты");
  menuItems_["Uti"] = &utilities;
  item(utilities, "Uti1", "Удал симв \"CR-возвр каретки\"", &TableEditor::Uti1_Click);
  item(utilities, "Dob_Forex", "Добавить парам с данными (дата в 1 столбце)", &TableEditor::Dob_Forex_Click);
  platform::MenuItem& help = menu("справка");
  item(help, "cprav", "СПРАВКА ?", &TableEditor::cprav_Click);
  item(help, "INFtab", "ОПИСАНИЕ", &TableEditor::INFtab_Click);
}

}  // namespace table
