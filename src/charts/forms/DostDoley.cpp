/*
 * A calculator window for comparing two shares: the user types counts into text boxes and a button
 * runs one of the tests on them. Constant tables give every control its name, place and caption,
 * and the constructor turns them into widgets kept in maps by name. A click goes through run,
 * which gathers the boxes' texts into a ShareBoxes, lets the test change it and writes the result
 * back. The window keeps no numbers of its own, so the texts in the boxes are the whole state of a
 * calculation.
 */
#include "charts/forms/DostDoley.h"

#include "charts/forms/own_back.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "stat_tables/shares_by_n.h"

namespace charts::forms {

namespace {

// Also the window's own back colour, so a pair of boxes painted with it in markTyped blends into
// the form and the white pair stands out.
constexpr std::uint32_t kLightGreen = platform::rgbNumber(128, 255, 128);
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Left, top, width and height are in twips, as MoveControl takes them. The name becomes both the
// object name and the key in the form's maps.
struct Place {
  const char* name;
  int left, top, width, height;
};

// The boxes with the field of ShareBoxes each shows.
struct BoxPlace {
  Place place;
  // A pointer to member ties the box to its text, so read and show are plain loops over kBoxes,
  // with no code for single boxes.
  std::string ShareBoxes::*field;
  bool count;  // a count box, in the larger font
};

// The constructor, read and show all go through this table: a new row is enough to have a box
// made, read before each test and shown after it. Names must differ, as they are map keys.
const BoxPlace kBoxes[] = {
    {{"T_N1D", 630, 1965, 1470, 465}, &ShareBoxes::T_N1D, true},
    {{"T_n11D", 2505, 1965, 1710, 465}, &ShareBoxes::T_n11D, true},
    {{"T_n12D", 4545, 1935, 1560, 510}, &ShareBoxes::T_n12D, true},
    {{"T_P1", 8415, 2010, 1275, 450}, &ShareBoxes::T_P1, false},
    {{"T_P1D", 11010, 1980, 1575, 480}, &ShareBoxes::T_P1D, false},
    {{"T_N2D", 630, 2760, 1470, 465}, &ShareBoxes::T_N2D, true},
    {{"T_n21D", 2505, 2760, 1725, 480}, &ShareBoxes::T_n21D, true},
    {{"T_n22D", 4545, 2745, 1560, 480}, &ShareBoxes::T_n22D, true},
    {{"T_P2", 8430, 2655, 1260, 480}, &ShareBoxes::T_P2, false},
    {{"T_P2D", 11025, 2655, 1545, 480}, &ShareBoxes::T_P2D, false},
    {{"TSd_12", 4890, 3570, 2190, 450}, &ShareBoxes::TSd_12, false},
    {{"T_t", 8385, 3555, 2190, 450}, &ShareBoxes::T_t, false},
    {{"T_p", 3465, 4635, 10005, 480}, &ShareBoxes::T_p, false},
    {{"T_pFish", 3600, 6675, 2190, 450}, &ShareBoxes::T_pFish, false},
    {{"T_pXi", 4320, 8700, 2190, 450}, &ShareBoxes::T_pXi, false},
    {{"T_pXi1", 7050, 8700, 2190, 450}, &ShareBoxes::T_pXi1, false},
    {{"T_pXi2", 4335, 9540, 2190, 450}, &ShareBoxes::T_pXi2, false},
    {{"T_pXi22", 7035, 9525, 2190, 450}, &ShareBoxes::T_pXi22, false},
};

struct LabelPlace {
  Place place;
  const char* caption;
  double points;
};

const LabelPlace kLabels[] = {
    {{"Label14_1", 3105, 165, 8265, 615}, "Достоверность разности ДОЛЕЙ", 24},
    {{"Label2", 11820, 1035, 390, 405}, "2", 14.25},
    {{"Label10", 1260, 1275, 12645, 375},
     "N           =          n0          +           n1                                          n1 / N"
     "                              S",
     14.25},
    {{"Label1", 900, 3615, 3885, 405}, "Ошибка разности долей", 14.25},
    {{"Label22", 7485, 3570, 615, 405}, "t =", 14.25},
    {{"Label14_0", 1740, 5655, 11010, 615}, "Точный критерий Фишера", 26.25},
    {{"LabXi_2", 3000, 7665, 7545, 615}, "Критерий Хи-квадрат", 26.25},
    {{"Label3", 3525, 8730, 615, 405}, "t =", 14.25},
    {{"Label4", 3420, 9660, 615, 405}, "t =", 14.25},
};

struct ButtonPlace {
  Place place;
  const char* caption;
};

// The table only makes the buttons; what each one does is connected by name in the constructor, so
// a new row also needs a connect there.
const ButtonPlace kButtons[] = {
    {{"Command2", 11640, 105, 2520, 585}, "Контрольный тест"}, {{"ComClear", 6330, 2610, 960, 585}, "Clear"},
    {{"Command10", 1110, 4590, 1995, 585}, "p (долей) ="},     {{"ComFishera", 1080, 6615, 1995, 585}, "p (Фишера) ="},
    {{"ComXi2", 1275, 8580, 1995, 585}, "p (Xi2)="},           {{"Command1", 1290, 9480, 1995, 585}, "p (Xi2)="},
};

}  // namespace

// The three loops have to run before the connections, since at() and box() find only controls
// already entered in the maps.
DostDoley::DostDoley(model::Session& s) : Form(s, ClassName) {
  setCaption("Достоверность разности по n");
  platform::setTwipsGeometry(*this, 1200, 600, 14310, 12315);
  setOwnBackColour(*this, kLightGreen);
  for (const LabelPlace& l : kLabels) {
    auto* label = new platform::Label(this);
    label->setObjectName(QString::fromLatin1(l.place.name));
    label->setCaption(l.caption);
    label->setFont(platform::makeFont("Arial", l.points, true));
    label->setTransparent(true);
    platform::MoveControl(*label, l.place.left, l.place.top, l.place.width, l.place.height);
    labels_[l.place.name] = label;
  }
  for (const BoxPlace& b : kBoxes) {
    auto* box = new platform::TextBox(this);
    box->setObjectName(QString::fromLatin1(b.place.name));
    // Both fonts have 14.25 points; the counts take Arial, the other boxes the narrower face.
    box->setFont(b.count ? platform::makeFont("Arial", 14.25, true) : platform::makeFont("Arial Narrow", 14.25, true));
    // All boxes start white; the green appears only when one of the four boxes below first gets
    // the focus.
    platform::setBackColour(*box, kWhite);
    platform::MoveControl(*box, b.place.left, b.place.top, b.place.width, b.place.height);
    boxes_[b.place.name] = box;
  }
  for (const ButtonPlace& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.place.name));
    button->setFont(platform::makeFont("Arial", 12, true));
    platform::MoveControl(*button, b.place.left, b.place.top, b.place.width, b.place.height);
    buttons_[b.place.name] = button;
  }
  connect(buttons_.at("Command10"), &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(buttons_.at("ComFishera"), &QPushButton::clicked, this, [this] { ComFishera_Click(); });
  connect(buttons_.at("ComXi2"), &QPushButton::clicked, this, [this] { ComXi2_Click(); });
  connect(buttons_.at("Command1"), &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(buttons_.at("Command2"), &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(buttons_.at("ComClear"), &QPushButton::clicked, this, [this] { ComClear_Click(); });
  // T_n12D and T_n22D have no handler, so entering them leaves the colours as they are.
  for (const char* name : {"T_n11D", "T_n21D"}) box(name).onGotFocus = [this] { markTyped(true); };
  for (const char* name : {"T_N1D", "T_N2D"}) box(name).onGotFocus = [this] { markTyped(false); };
}

// Takes the texts as typed, without checking or converting them, so a test may be handed empty or
// non-numeric text. The at() cannot miss, because the constructor made a box for every row of
// kBoxes.
ShareBoxes DostDoley::read() const {
  ShareBoxes b;
  for (const BoxPlace& p : kBoxes) b.*p.field = boxes_.at(p.place.name)->text();
  return b;
}

// Writes only the texts that differ, so a box the test did not touch is left alone, while one it
// emptied is emptied on the form too.
void DostDoley::show(const ShareBoxes& b) {
  for (const BoxPlace& p : kBoxes) {
    platform::TextBox& box = *boxes_.at(p.place.name);
    if (box.text() != b.*p.field) box.setText(b.*p.field);
  }
}

// The test works on a copy, and the form changes only after it returns. It sees all 18 boxes,
// whichever button was pressed, so results left by an earlier test are read in again and stay
// unless this one changes them.
void DostDoley::run(void (*test)(model::Session&, ShareBoxes&)) {
  ShareBoxes b = read();
  test(session(), b);
  show(b);
}

void DostDoley::Command10_Click() { run(&ShareTest); }
void DostDoley::ComFishera_Click() { run(&FisherTest); }
void DostDoley::ComXi2_Click() { run(&ChiSquareFromMargins); }
void DostDoley::Command1_Click() { run(&ChiSquareFromPooledShare); }
void DostDoley::Command2_Click() { run(&ControlTest); }
void DostDoley::ComClear_Click() {
  // The lambda captures nothing and so converts to the plain function pointer run takes; it drops
  // the session, which the clearing does not need.
  run([](model::Session&, ShareBoxes& b) { ClearShareBoxes(b); });
}

// Does not go through run: the boxes are neither read before this call nor shown after it.
void DostDoley::dostM() { stat_tables::dostM(session()); }

// The n0 boxes white and the N boxes green while an n0 is typed; the reverse for an N.
void DostDoley::markTyped(bool countsTyped) {
  for (const char* name : {"T_N1D", "T_N2D"}) platform::setBackColour(box(name), countsTyped ? kLightGreen : kWhite);
  for (const char* name : {"T_n11D", "T_n21D"}) platform::setBackColour(box(name), countsTyped ? kWhite : kLightGreen);
}

}  // namespace charts::forms
