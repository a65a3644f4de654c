/*
 * Builds a fixed help page from a table of captions, plus one clickable label and a close image.
 * The constructor does all the layout; afterwards the window only reacts to the mouse. Moving onto
 * the clickable label makes it bold and moving over the panel around it makes it plain again. A
 * click passes the request on to the main window.
 */
#include "shell/forms/HELPP.h"

#include <string>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/help_parts.h"

namespace shell {

namespace {

// The panel covers the whole window, and the captions and the close image are placed within these
// sizes, so a smaller window would cut them off.
constexpr int kWidth = 12900, kHeight = 7600;
constexpr std::uint32_t kBack = 0xFFF8F0;
constexpr std::uint32_t kTitleText = 0x000080;
constexpr std::uint32_t kTypeText = 0x604000;
constexpr std::uint32_t kLinkText = 0xC00000;

// The style decides a caption's font size, weight, colour and, for the title, its height.
enum Style { Title, Heading, Type, Hint, Warning };

struct Caption {
  const char* text;
  Style style;
  int left, top, width;
};

// Each entry holds text, style, left, top and width. A cell type and its hint are two entries with
// the same top, in columns starting at 500 and 4300; rows are 330 apart (1050, 1380, 1710), or 300
// where a hint continues on a second row.
constexpr Caption kCaptions[] = {
    {"С П Р А В К А :", Title, 300, 150, 8000},
    {"ТИПЫ ЯЧЕЕК БАЗЫ ДАННЫХ и варианты заполнения (изм. в анкетном и табличном редакторах)", Heading, 300, 650, 12200},
    {"ЧИСЛО", Type, 500, 1050, 3700},
    {"- как десятичный разделитель удобнее использовать ПРОБЕЛ, точка, запятая", Hint, 4300, 1050, 8400},
    {"ТЕКСТ", Type, 500, 1380, 3700},
    {"F3 - вход-выход большого поля редактора для текстовых ячеек -   Dbl Click  (Двойной Клик Мыши)", Hint, 4300, 1380,
     8400},
    {"КАЧЕСТВО ( качественные состояния )", Type, 500, 1710, 3700},
    {"- качественные пункты можно заполнять на клавиатуре цифрами порядкового номера", Hint, 4300, 1710, 8400},
    {"красный  синий  зеленый ... , легкий  средний  тяжелый ...", Hint, 4300, 2010, 8400},
    {"ДАТА", Type, 500, 2340, 3700},
    {"- как разделитель значений  удобнее использоватьПРОБЕЛ, точка, запятая, тире", Hint, 4300, 2340, 8400},
    {"PIC (картинка)", Type, 500, 2670, 3700},
    {"- неограниченное количество картинок и 1 комментарий в текстовой ячейке", Hint, 4300, 2670, 8400},
    {"ДИНАМИЧЕСКИЕ  ПАРАМЕТРЫ (только числовые и качественные)", Heading, 300, 3200, 12200},
    {" -  Для ведения ГРАФИКОВ в ДИНАМИЧЕСКИХ разделах АНКЕТЫ", Hint, 500, 3520, 12000},
    {"  ( !!! первый параметр в динамическом разделе должен быть  ДИНАМИЧЕСКАЯ ДАТА)", Hint, 500, 3820, 10500},
    {"GALLERY", Heading, 300, 4300, 12200},
    {" -  F5...F10  НЕОГРАНИЧЕННАЯ ГАЛЕРЕЯ картинок с комментариями", Hint, 500, 4620, 12000},
    {"для ЛЮБОЙ ЯЧЕЙКИ данных СВОЯ НЕОГРАНИЧЕННАЯ ГАЛЕРЕЯ", Hint, 500, 4920, 12000},
    {"На количество параметров и записей ОГРАНИЧЕНИЙ  НЕТ !!!", Warning, 300, 5400, 12200},
    {" - АНКЕТНЫЙ редактор анкеты данных", Hint, 500, 5880, 12000},
    {" - ТАБЛИЧНЫЙ редактор анкеты данных", Hint, 500, 6180, 12000},
};

}  // namespace

HELPP::HELPP(model::Session& s) : Form(s, ClassName) {
  setCaption("С П Р А В К А");
  setBorderStyle(BorderStyle::FixedSingle);
  platform::setTwipsGeometry(*this, 2500, 1500, kWidth, kHeight);

  starrt00_ = new platform::Panel(this);
  starrt00_->setObjectName(QStringLiteral("starrt00"));
  platform::setBackColour(*starrt00_, kBack);
  platform::MoveControl(*starrt00_, 0, 0, kWidth, kHeight);
  // The label's hover handler only turns bold on. Turning it off depends on this panel, which gets
  // the mouse moves once the pointer has left the label.
  starrt00_->mouse.onMouseMove = [this](int, int, double, double) { setLabel9Bold(false); };

  // These labels need no later access, so no pointers are kept; the panel is their parent and
  // deletes them with itself.
  for (const Caption& c : kCaptions) {
    auto* l = new platform::Label(starrt00_);
    l->setCaption(c.text);
    // Everything but the hints is bold: the title at 12 points, headings at 9.5, the rest at 9.
    const bool bold = c.style != Hint;
    const double points = c.style == Title ? 12 : c.style == Heading ? 9.5 : 9;
    l->setFont(platform::makeFont(QStringLiteral("Arial"), points, bold));
    platform::setForeColour(*l, c.style == Title     ? kTitleText
                                : c.style == Type    ? kTypeText
                                : c.style == Warning ? 0x0000C0
                                                     : 0x000000);
    platform::MoveControl(*l, c.left, c.top, c.width, c.style == Title ? 420 : 300);
  }

  label9_ = new platform::Label(starrt00_);
  label9_->setObjectName(QStringLiteral("Label9"));
  label9_->setCaption(
      "Ярлыки редакторов и ВСЕ ОПЦИИ РЕДАКТИРОВАНИЯ АНКЕТЫ ДАННЫХ можно убрать из общего "
      "доступа в настройках системы");
  label9_->setWordWrap(true);
  label9_->setFont(platform::makeFont(QStringLiteral("Arial"), 9));
  platform::setForeColour(*label9_, kLinkText);
  label9_->setCursor(Qt::PointingHandCursor);
  // Two lines of wrapped text fit in the 560 of height; the label ends at 7210, inside the
  // window's 7600.
  platform::MoveControl(*label9_, 300, 6650, 12200, 560);
  label9_->onHover = [this](bool entered) {
    if (entered) setLabel9Bold(true);
  };
  label9_->onClick = [this] { Label9_Click(); };

  // The image stands at left 12200 on the title's row, where the title ends at 8300, so the two do
  // not overlap.
  unld_ = addCloseImage(starrt00_, *this, kWidth - 700, 150);
}

// Does nothing when the main window is not found or is of another type, since the cast then gives
// null.
void HELPP::Label9_Click() {
  // The main window is the first window of the program and stays loaded while it runs.
  if (auto* main = dynamic_cast<A_KVERON*>(registry().find(A_KVERON::ClassName))) main->LLLLN_Click();
}

void HELPP::setLabel9Bold(bool bold) {
  QFont f = label9_->font();
  // Mouse moves over the panel call this again and again; leaving when the weight is already right
  // avoids setting the font each time.
  if (f.bold() == bold) return;
  f.setBold(bold);
  label9_->setFont(f);
}

}  // namespace shell
