// The old selection window's own controls: the analysis menu, its pictures, the start panel.
#include "selection/forms/selection_form.h"

#include <QPushButton>

#include "platform/colours.h"
#include "platform/fonts.h"

namespace selection::forms {

// Lays out the old window at fixed twips positions and wires its own controls. The check box,
// scroll bar, select button and label10_ must exist already, as they are only placed here; the
// rest is created. The analysis labels and the pictures lead to the same Mnu7_Click, whereas the
// start panel and the label that clears the restrictions send their commands to window_ through
// run.
void SelectionForm::buildOld() {
  ssCheck1_->setCaption("показать \"нет данных\"  (н/д)");
  platform::setTwipsGeometry(*ssCheck1_, 200, 7300, 3000, 300);
  // The bar stands to the right of five cells with 15 twips between them: 5 * (2025 + 15) + 100 =
  // 10300.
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
  // Captions and widths are matched by index, and that index is also the command number for
  // Mnu7_Click, so a reordering must be made in all these places together.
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
    // Each item starts 60 twips after the one before: 2300, 4010, 6220, 7730 and 11240, with the
    // last ending at 14590.
    left += widths[i] + 60;
  }

  // The pictures of the analysis menu's first three items, and the close picture.
  const char* pictures[] = {"Σ", "≈", "ƒ"};
  // The pictures stand at 200, 650 and 1100. Each shares its index with an analysis label, so it
  // takes that label's caption as tooltip and starts the same command.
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
  // Works as a toggle by asking whether the panel is visible at the moment of the click; the main
  // window's menu item only ever shows it.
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
  // The hints are 600 high and 700 apart, at 1000, 1700 and 2400. The last ends at 3000, above the
  // check box at 3300; a fourth hint would run into it.
  int top = 1000;
  for (const char* h : hints) {
    label(starrt_, h, 200, top, 7200, 600)->setWordWrap(true);
    top += 700;
  }
  vib2pook_ = new platform::CheckBox(starrt_);
  vib2pook_->setCaption("больше не показывать");
  platform::setTwipsGeometry(*vib2pook_, 200, 3300, 3000, 300);
  // As the mouse release is what counts, ticking the box from code does not send the command.
  vib2pook_->mouse.onMouseUp = [this](int, int, double, double) {
    run([this] { window_->VIB2pook_MouseUp(vib2pook_->value()); });
  };
  platform::Label* ok = label(starrt_, "OK", 6500, 3300, 700, 350);
  ok->setAlignment(2);
  ok->setBorderOnHover(true);
  // The pointer is captured by value, because the local variable ok is gone by the time the mouse
  // enters the label.
  ok->onHover = [ok](bool entered) { ok->setFont(platform::makeFont("Arial", 8, entered)); };
  ok->onClick = [this] { run([this] { window_->L_OK_Click(); }); };
}

}  // namespace selection::forms
