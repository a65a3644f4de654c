/*
 * Builds a window with a caption strip above four folding panels of link labels, and keeps the
 * folding state in the session's help state. A fold click changes VideoPanelFlags, and VID_KN
 * turns those flags into panel heights, positions and a window height. Apart from folding,
 * hovering a strip caption sets videoSection_ and shows one panel alone until allmenu brings the
 * rest back. Link labels come from a table of boxes joined by index to the video links, and their
 * clicks end in Lb1_Click. The per-panel arrays are indexed 1..4, with slot 0 left empty.
 */
#include "shell/forms/A_VIDEO.h"

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/help_state.h"
#include "shell/forms/DOCKA.h"
#include "shell/forms/help_parts.h"
#include "shell/video_links.h"

namespace shell {

namespace {

constexpr int kWindowWidth = 12300;
constexpr int kPanel1Top = 1935;
// Colours carry blue in the high byte, then green, then red: 0x502000 is blue 0x50, green 0x20 and
// red 0.
constexpr std::uint32_t kWindowBack = 0xD8D8D8;
constexpr std::uint32_t kStripBack = 0x502000;  // dark blue
constexpr std::uint32_t kPanelBack = 0xFAF3EC;
constexpr std::uint32_t kLinkText = 0x800000;     // navy
constexpr std::uint32_t kHeadingText = 0x000080;  // dark red
constexpr std::uint32_t kMarker = 0x00D0FF;       // amber

struct PanelBox {
  int left, width;
};
// Slot 0 is a filler so that the panel number is the index. Panels 2 and 3 share a row: 150 + 5450
// = 5600, a gap of 100, then 5700 + 6400 = 12100, the same right edge as panels 1 and 4.
constexpr std::array<PanelBox, 5> kPanels{{{0, 0}, {150, 11950}, {150, 5450}, {5700, 6400}, {150, 11950}}};

// Where each link label stands inside its panel (or in the window for panel 0).
struct LinkBox {
  int index, left, top, width, height;
};
// Top of row r under the panel heading: row(3) is 690 + 900 = 1590, while row(3, 270) is 690 + 810
// = 1500. Label heights of 290 and 260 leave 10 between neighbouring rows.
constexpr int row(int r, int pitch = 300) { return 690 + r * pitch; }
constexpr int A = 200, B = 6100;
constexpr int kRowH = 290;
// Each index from 0 to 64 must stand here exactly once. It is also the slot in lb1_, and CIICL and
// unboldLinks use every slot without a null check, so a missing or doubled index would leave them
// a null pointer.
constexpr std::array<LinkBox, 65> kLinkBoxes{{
    // panel 1: data keeping
    {45, A, row(0), 5700, kRowH},
    {0, A, row(1), 5700, kRowH},
    {53, A, row(2), 1000, kRowH},
    {54, A + 1100, row(2), 4600, kRowH},
    {2, A, row(3), 5700, kRowH},
    {3, A, row(4), 5700, kRowH},
    {4, A, row(5), 5700, kRowH},
    {5, A, row(6), 5700, kRowH},
    {40, A, row(7), 5700, kRowH},
    {39, A, row(8), 5700, kRowH},
    {6, A, row(9), 5700, kRowH},
    {7, A, row(10), 5700, kRowH},
    {32, A, row(11), 5700, kRowH},
    {8, B, row(0), 5700, kRowH},
    {9, B, row(1), 5700, 2 * kRowH},
    {10, B, row(3), 5700, kRowH},
    {11, B, row(4), 5700, kRowH},
    {12, B, row(5), 5700, kRowH},
    {13, B, row(6), 5700, kRowH},
    {14, B, row(7), 5700, kRowH},
    {15, B, row(8), 5700, kRowH},
    {1, B, row(9), 5700, kRowH},
    {60, B, row(10), 5700, kRowH},
    {59, B, row(11), 5700, kRowH},
    // panel 2: selections
    {41, A, row(0), 5000, 2 * kRowH},
    {63, A, row(3), 1000, kRowH},
    {64, A + 1200, row(3), 1500, kRowH},
    // panel 3: statistics, each analysis with its mathematics
    {16, A, row(0, 270), 4050, 260},
    {34, 4350, row(0, 270), 950, 260},
    {47, 5350, row(0, 270), 950, 260},
    {17, A, row(1, 270), 4050, 260},
    {35, 4350, row(1, 270), 950, 260},
    {48, 5350, row(1, 270), 950, 260},
    {18, A, row(2, 270), 4050, 260},
    {36, 4350, row(2, 270), 950, 260},
    {49, 5350, row(2, 270), 950, 260},
    {19, A, row(3, 270), 4050, 260},
    {37, 4350, row(3, 270), 950, 260},
    {20, A, row(4, 270), 4050, 260},
    {38, 4350, row(4, 270), 950, 260},
    {50, 5350, row(4, 270), 950, 260},
    {24, A, row(5, 270), 4050, 260},
    {46, 5350, row(5, 270), 950, 260},
    {21, A, row(6, 270), 4050, 260},
    {55, A, row(7, 270), 1500, 260},
    {56, A + 1600, row(7, 270), 3000, 260},
    // panel 4: regression-factor analysis
    {30, A, row(0), 6300, kRowH},
    {22, A, row(1), 6300, kRowH},
    {23, A, row(2), 6300, kRowH},
    {26, A, row(3), 6300, kRowH},
    {27, A, row(4), 6300, kRowH},
    {28, A, row(5), 6300, kRowH},
    {29, A, row(6), 6300, kRowH},
    {31, A, row(7), 6300, kRowH},
    {33, A, row(8), 6300, kRowH},
    {51, A, row(9), 6300, kRowH},
    {25, A, row(10), 6300, kRowH},
    {44, 6800, row(0), 5000, 2 * kRowH},
    {42, 6800, row(2), 5000, kRowH},
    {43, 6800, row(3), 5000, kRowH},
    {57, 6800, row(5), 5000, kRowH},
    {58, 6800, row(6), 5000, kRowH},
    {61, 6800, row(8), 5000, kRowH},
    {62, 6800, row(9), 5000, kRowH},
    // outside the panels: the program's web site
    {52, 8200, 1420, 3300, 330},
}};

}  // namespace

// The height given here is provisional: VID_KN replaces it when the window loads.
A_VIDEO::A_VIDEO(model::Session& s) : Form(s, ClassName) {
  setCaption("VIDEO описание РАЗДЕЛОВ и ЭЛЕМЕНТОВ комплекса VORTELA");
  setBorderStyle(BorderStyle::FixedSingle);
  platform::setBackColour(*this, kWindowBack);
  platform::setTwipsGeometry(*this, 1500, 300, kWindowWidth, 5395);
  buildStrip();
  buildPanels();
}

void A_VIDEO::buildStrip() {
  picture1_ = new platform::Panel(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  platform::setBackColour(*picture1_, kStripBack);
  platform::MoveControl(*picture1_, 0, 0, kWindowWidth, 1250);
  picture1_->mouse.onMouseMove = [this](int, int, double, double) { allmenu(); };

  const std::array<std::string, 5> captions = {
      "", "       Анкета", "Выборка данных",
      "          ТАБЛИЧНАЯ \n          статистика - 1 \n   графики - гистограммы",
      "Регрессионно факторный анализ \nэффективность - прогноз"};
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Captions stand 2700 apart. The fourth begins at 150 + 3 * 2700 = 8250 and ends at 11300, and
    // its marker, 90 wider on each side, ends at 11390, just short of the film picture at 11400.
    const int left = 150 + (k - 1) * 2700;
    const int width = k == 4 ? 3050 : 2700;  // the last caption's long line reaches the film
    auto* marker = new platform::Shape(picture1_);
    marker->setObjectName(QStringLiteral("Sh1_%1").arg(k));
    marker->setBorderColor(kMarker);
    marker->setBorderWidth(3);
    platform::MoveControl(*marker, left - 90, 60, width + 180, 1110);
    marker->hide();
    sh1_[i] = marker;
    auto* caption = helpLabel(picture1_, captions[i], 8.5, true, 0xFFFFFF);
    caption->setObjectName(QStringLiteral("MENU2_%1").arg(k));
    caption->setWordWrap(false);
    caption->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*caption, left, 150, width, 950);
    // Entering and moving both lead to the same method, which switches panels only when the
    // section changes, so the double call does no harm.
    caption->onHover = [this, k](bool entered) {
      if (entered) MENU2_MouseMove(k);
    };
    caption->mouse.onMouseMove = [this, k](int, int, double, double) { MENU2_MouseMove(k); };
    caption->onClick = [this, k] { ImME_Click(k); };
    menu2_[i] = caption;
  }
  zali7_ = new platform::ImageBox(picture1_);
  zali7_->setObjectName(QStringLiteral("ZALI7"));
  // Qt reports moves without a pressed button only to widgets that track the mouse, and allmenu
  // must run on a plain hover.
  zali7_->setMouseTracking(true);
  platform::MoveControl(*zali7_, 11400, 250, 750, 750);
  zali7_->setPicture(filmPicture(zali7_->size()));
  zali7_->mouse.onMouseMove = [this](int, int, double, double) { allmenu(); };

  // The characters match the panel arrows, where "6" stands on a folded panel and "5" on an open
  // one: label 0 unfolds all, label 1 folds all.
  const std::array<const char*, 2> all = {"666", "555"};
  for (std::size_t i = 0; i < me0_.size(); ++i) {
    auto* arrows = new platform::Label(this);
    arrows->setObjectName(QStringLiteral("Me0_%1").arg(i));
    arrows->setText(platform::arrowFontText(QString::fromLatin1(all[i])));
    arrows->setFont(platform::makeFont(QStringLiteral("Arial"), 11));
    platform::setForeColour(*arrows, kLinkText);
    arrows->setAlignment(2);
    arrows->setBorderOnHover(true);
    arrows->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*arrows, 300 + static_cast<int>(i) * 1000, 1380, 900, 400);
    const int index = static_cast<int>(i);
    arrows->onClick = [this, index] { Me0_Click(index); };
    me0_[i] = arrows;
  }
  label17_ = helpLabel(this, "Ссылки в интернете на видео-инструкции и описания математики", 9, true, kHeadingText);
  label17_->setObjectName(QStringLiteral("Label17"));
  label17_->setBorderOnHover(true);
  label17_->setCursor(Qt::PointingHandCursor);
  platform::MoveControl(*label17_, 2400, 1400, 5700, 430);  // two lines of its 9 points
  label17_->onClick = [this] { Command1_Click(); };

  unld_ = addCloseImage(this, *this, kWindowWidth - 630, 1350);
}

void A_VIDEO::buildPanels() {
  const std::array<std::vector<std::string>, 5> headings = {{
      {},
      {"ВЕДЕНИЕ ДАННЫХ и ДОКУМЕНТОВ в анкетной и табличной формах"},
      {"ВЫБОРКИ ДАННЫХ"},
      {"ДОКАЗАТЕЛЬНАЯ  СТАТИСТИКА - расчеты СРАЗУ по всем параметрам с графиками и гистограммами"},
      {"    РЕГРЕССИОННО - ФАКТОРНЫЙ   АНАЛИЗ", "ВЫСОКОТОЧНЫЙ  ПРОГНОЗ", "ОЦЕНКА ЭФФЕКТИВНОСТИ"},
  }};
  // Runs parallel to headings: each heading text needs a name at the same two indices.
  const std::array<std::vector<const char*>, 5> headingNames = {
      {{}, {"Label1"}, {"Label13"}, {"Label5"}, {"Label9", "Label6", "Label7"}}};
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The frame is a child of the window, not of the panel, because it reaches outside the panel's
    // edges. Created first, it lies beneath the panel; placeFrames gives it its place.
    auto* frame = new platform::Shape(this);
    frame->setObjectName(QStringLiteral("Sh2_%1").arg(k));
    frame->setBorderColor(kLinkText);
    frame->setBorderWidth(2);
    sh2_[i] = frame;

    auto* panel = new platform::Panel(this);
    panel->setObjectName(QStringLiteral("PicV_%1").arg(k));
    platform::setBackColour(*panel, kPanelBack);
    platform::MoveControl(*panel, kPanels[i].left, kPanel1Top, kPanels[i].width, kFoldedPanelHeight);
    panel->mouse.onMouseMove = [this](int, int, double, double) { unboldLinks(); };
    picV_[i] = panel;

    auto* folding = new platform::ImageBox(panel);
    folding->setObjectName(QStringLiteral("ImME_%1").arg(k));
    platform::MoveControl(*folding, 60, 90, 450, 450);
    folding->setPicture(foldingPicture(folding->size()));
    folding->setCursor(Qt::PointingHandCursor);
    folding->onClick = [this, k] { ImME_Click(k); };
    imME_[i] = folding;

    auto* arrow = new platform::Label(panel);
    arrow->setObjectName(QStringLiteral("Me1_%1").arg(k));
    arrow->setText(platform::arrowFontText(QStringLiteral("6")));
    arrow->setFont(platform::makeFont(QStringLiteral("Arial"), 12));
    platform::setForeColour(*arrow, kLinkText);
    arrow->setCursor(Qt::PointingHandCursor);
    platform::MoveControl(*arrow, 580, 110, 400, 420);
    arrow->onClick = [this, k] { ImME_Click(k); };
    me1_[i] = arrow;

    const auto& texts = headings[i];
    // The headings share what is left of the panel after 1200 for the fold controls and margin.
    // Panel 4 has three: (11950 - 1200) / 3 = 3583, so they begin at 1050, 4633 and 8216. A panel
    // without headings would divide by zero here, which is why slot 0 must stay out of the loop.
    const int width = (kPanels[i].width - 1200) / static_cast<int>(texts.size());
    for (std::size_t h = 0; h < texts.size(); ++h) {
      auto* heading = helpLabel(panel, texts[h], 9, true, kHeadingText);
      heading->setObjectName(QString::fromLatin1(headingNames[i][h]));
      heading->setCursor(Qt::PointingHandCursor);
      platform::MoveControl(*heading, 1050 + static_cast<int>(h) * width, 100, width - 100, 480);
      heading->onClick = [this, k] { ImME_Click(k); };
    }
  }
  // Panel 1's marker frame.
  sh7_ = new platform::Shape(picV_[1]);
  sh7_->setObjectName(QStringLiteral("Sh7"));
  sh7_->setBorderColor(kMarker);
  sh7_->setBorderWidth(2);
  platform::MoveControl(*sh7_, 100, 640, 11700, 3800);
  sh7_->hide();

  for (const LinkBox& box : kLinkBoxes) {
    // The result is used unchecked, so every index in kLinkBoxes must be known to findVideoLink.
    // The link's panel number picks the parent, and the box coordinates count from that parent's
    // corner.
    const VideoLink& link = *findVideoLink(box.index);
    QWidget* parent = link.panel == 0 ? static_cast<QWidget*>(this) : picV_[static_cast<std::size_t>(link.panel)];
    auto* label = helpLabel(parent, std::string(link.caption), 8.5, false, kLinkText);
    label->setFont(platform::makeFont(QStringLiteral("Arial Narrow"), 8.5));
    label->setObjectName(QStringLiteral("Lb1_%1").arg(box.index));
    label->setCursor(link.kind == VideoLinkKind::Nothing ? Qt::ArrowCursor : Qt::PointingHandCursor);
    label->setProperty("borderColour", static_cast<qulonglong>(kLinkText));
    platform::MoveControl(*label, box.left, box.top, box.width, box.height);
    const int index = box.index;
    label->onHover = [this, label](bool entered) {
      if (entered) highlight(*label);
    };
    label->onClick = [this, index] { Lb1_Click(index); };
    // A link without a caption is hidden but still stored, which keeps lb1_ free of gaps.
    if (link.caption.empty()) label->hide();
    lb1_[static_cast<std::size_t>(index)] = label;
  }
  // Panels lower in the window lie over those above them when a section view moves them up.
  for (int k = 1; k <= kVideoPanelCount; ++k) picV_[static_cast<std::size_t>(k)]->raise();
}

void A_VIDEO::onLoad() { VID_KN(); }

void A_VIDEO::onResize() {
  // Sized again once shown, when the height includes the window's frame.
  if (framed_) return;
  // Set before the call, because VID_KN changes the height and the resize that follows must find
  // the flag already up.
  framed_ = true;
  VID_KN();
}

void A_VIDEO::openAtPanel(model::Session& session, int) {
  // No video comes with the program: the window of links to none is not shown.
  tellNoVideo(session);
}

// The false return has to come first: it keeps a k that names no panel from indexing the flags and
// the arrow labels.
void A_VIDEO::ImME_Click(int k) {
  services::HelpState& help = session().help;
  if (!toggleVideoPanel(help, k)) return;
  const bool open = help.VideoPanelFlags[static_cast<std::size_t>(k)] == 1;
  Me1(k).setText(platform::arrowFontText(open ? QStringLiteral("5") : QStringLiteral("6")));
  VID_KN();
}

// Panel 1 is the anchor: its current top is read and never set here. Panels 2 and 3 get one common
// top as they stand side by side, and panel 4 gets its own. All arrows are rewritten from the
// flags, so code that changes the flags elsewhere needs only this call to bring the window into
// step.
void A_VIDEO::VID_KN() {
  const services::HelpState& help = session().help;
  const VideoPanelStack s = stackVideoPanels(help.VideoPanelFlags, platform::twipsTop(PicV(1)));
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    platform::setTwipsHeight(PicV(k), s.height[i]);
    Me1(k).setText(platform::arrowFontText(help.VideoPanelFlags[i] == 1 ? QStringLiteral("5") : QStringLiteral("6")));
  }
  platform::setTwipsTop(PicV(2), s.rowTop);
  platform::setTwipsTop(PicV(3), s.rowTop);
  platform::setTwipsTop(PicV(4), s.panel4Top);
  {
    const ResizeGuard guard(session());
    setHeight(s.windowHeight);
  }
  // Comes last, since the frames are measured from the panels' new tops and heights.
  placeFrames();
}

// The flags change first, then allmenu shows panels that a section view had hidden, and VID_KN
// stacks them by the new flags.
void A_VIDEO::Me0_Click(int i) {
  if (i != 0 && i != 1) return;
  const int top = setAllVideoPanels(session().help, i);
  {
    const ResizeGuard guard(session());
    setTop(top);
  }
  allmenu();
  VID_KN();
}

// Runs on mouse moves over the bare strip and the film picture. It changes visibility and the
// section marks, but neither the folding flags nor any position.
void A_VIDEO::allmenu() {
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    PicV(k).show();
    Sh1(k).hide();
    Sh2(k).hide();
  }
  session().help.VideoPanelKind = 0;
  videoSection_ = 0;
}

// A section outside 1..4 leaves every panel hidden. The check also keeps the empty slot 0 from
// being used.
void A_VIDEO::EEE() {
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    PicV(k).hide();
    Sh1(k).hide();
    Sh2(k).hide();
  }
  if (videoSection_ < 1 || videoSection_ > kVideoPanelCount) return;
  Sh1(videoSection_).show();
  PicV(videoSection_).show();
}

void A_VIDEO::CIICL() {
  for (platform::Label* link : lb1_) {
    QFont f = link->font();
    f.setBold(false);
    link->setFont(f);
    link->setBorder(false);
  }
  sh7_->hide();
}

// The view is worked out from the panels' present heights, so it follows what is folded. When
// there is no view for the kind, the markers are already hidden but panels and window stay as they
// were.
void A_VIDEO::Command1_Click() {
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    Sh1(k).hide();
    Sh2(k).hide();
  }
  std::array<int, 5> heights{};
  for (int k = 1; k <= kVideoPanelCount; ++k) heights[static_cast<std::size_t>(k)] = platform::twipsHeight(PicV(k));
  const auto view = videoSectionView(session().help.VideoPanelKind, heights);
  if (!view) return;
  for (const PanelPlacement& p : view->panels) {
    platform::Panel& panel = PicV(p.panel);
    // Top, left and visibility are each optional; one that is not given keeps its present value.
    if (p.top) platform::setTwipsTop(panel, *p.top);
    if (p.left) platform::setTwipsLeft(panel, *p.left);
    if (p.visible) panel.setVisible(*p.visible);
  }
  const ResizeGuard guard(session());
  setTop(view->windowTop);
  setHeight(view->windowHeight);
}

void A_VIDEO::Lb1_Click(int index) {
  const VideoLink* link = findVideoLink(index);
  if (link == nullptr) return;
  switch (link->kind) {
    case VideoLinkKind::Video:
    case VideoLinkKind::WebPage:
    case VideoLinkKind::NoLinkYet: tellNoVideo(session()); break;
    case VideoLinkKind::CriteriaBoard:
      // The topic is stored before the call so that it is in place when the board opens. Every
      // link of this kind must have a topic, as the result is used unchecked.
      session().help.CriteriaInfoTopic = static_cast<std::int16_t>(*criteriaTopicOfLink(index));
      TTBBLL_cpravR_Click(session());
      break;
    case VideoLinkKind::Nothing: break;
  }
}

// Highlights are cleared at each move, but panels are switched only when the section differs,
// which spares hiding and showing them repeatedly. videoSection_ is set before EEE because EEE
// reads it.
void A_VIDEO::MENU2_MouseMove(int k) {
  CIICL();
  const int section = videoSectionOfCaption(k);
  if (section == videoSection_) return;
  videoSection_ = section;
  EEE();
}

// Each frame reaches 45 beyond its panel on every side: panel 1 at left 150, width 11950 gets a
// frame at left 105, width 12040.
void A_VIDEO::placeFrames() {
  for (int k = 1; k <= kVideoPanelCount; ++k) {
    const platform::Panel& p = PicV(k);
    platform::MoveControl(Sh2(k), platform::twipsLeft(p) - 45, platform::twipsTop(p) - 45, platform::twipsWidth(p) + 90,
                          platform::twipsHeight(p) + 90);
  }
}

// Leaves other links alone; their bold type goes when the pointer reaches bare panel or a strip
// caption.
void A_VIDEO::highlight(platform::Label& link) {
  QFont f = link.font();
  f.setBold(true);
  link.setFont(f);
  link.setBorder(true);
}

// Called on every mouse move over a panel, so labels already plain are skipped rather than given a
// new font each time. Unlike CIICL it leaves borders as they are.
void A_VIDEO::unboldLinks() {
  for (platform::Label* link : lb1_) {
    if (!link->font().bold()) continue;
    QFont f = link->font();
    f.setBold(false);
    link->setFont(f);
  }
}

}  // namespace shell
