/*
 * Builds a window of ten text boxes, three labels and a button, and does its calculation on a
 * click. The click hands the texts of four boxes to stat_tables::sharesSignificance and writes the
 * ten texts it returns back into the boxes, so no number is parsed or computed here. Boxes are
 * found by name through boxes_, whose keys come from kBoxes; a name used in the click handler but
 * absent from that table makes at() throw.
 */
#include "charts/forms/DostN.h"

#include "charts/forms/own_back.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "stat_tables/shares_by_n.h"

namespace charts::forms {

namespace {

// A rectangle in twips. The name is the key for the text boxes; the labels leave it empty, because
// their helper takes the name separately.
struct Place {
  const char* name;
  int left, top, width, height;
};

constexpr Place kBoxes[] = {
    {"Text41", 330, 990, 495, 285},   {"Text32", 1260, 960, 495, 285},  {"Text33", 2190, 960, 615, 285},
    {"Text34", 3090, 960, 615, 285},  {"Text42", 330, 1380, 495, 285},  {"Text36", 1260, 1380, 495, 285},
    {"Text37", 2190, 1380, 615, 285}, {"Text38", 3090, 1380, 615, 285}, {"Text39", 1620, 1980, 1215, 480},
    {"Text40", 3600, 2040, 615, 285},
};

}  // namespace

DostN::DostN(model::Session& s) : Form(s, ClassName) {
  setCaption("Достоверность разности по n");
  platform::setTwipsGeometry(*this, 1500, 1500, 4590, 2880);
  setOwnBackColour(*this, platform::rgbNumber(224, 224, 224));
  const auto label = [this](const char* name, const char* caption, const Place& p, double points) {
    auto* l = new platform::Label(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setCaption(caption);
    l->setFont(platform::makeFont("Arial", points, true));
    l->setTransparent(true);
    platform::MoveControl(*l, p.left, p.top, p.width, p.height);
  };
  label("Label14_1", "Достоверность разности по <n>", {"", 270, 120, 3945, 345}, 11.25);
  label("Label10", "N          n            P         M", {"", 480, 570, 3885, 255}, 12);
  label("Label22", "t =", {"", 3150, 2040, 375, 255}, 12);
  // The form is the Qt parent and deletes the boxes, while the map just keeps plain pointers for
  // lookup by name.
  for (const Place& p : kBoxes) {
    auto* b = new platform::TextBox(this);
    b->setObjectName(QString::fromLatin1(p.name));
    platform::setBackColour(*b, 0xFFFFFF);
    platform::MoveControl(*b, p.left, p.top, p.width, p.height);
    boxes_[p.name] = b;
  }
  box("Text39").setFont(platform::makeFont("Tahoma", 14.25, true));
  command10_ = new QPushButton(QStringLiteral("p ="), this);
  command10_->setObjectName(QStringLiteral("Command10"));
  command10_->setFont(platform::makeFont("Arial", 12, true));
  platform::MoveControl(*command10_, 330, 1980, 1065, 585);
  connect(command10_, &QPushButton::clicked, this, [this] { Command10_Click(); });
}

void DostN::Command10_Click() {
  // The order matters: N and n of the first group, then N and n of the second.
  const stat_tables::SharesDisplay d = stat_tables::sharesSignificance(
      session(), {box("Text41").text(), box("Text32").text(), box("Text42").text(), box("Text36").text()});
  // The pointers refer to the strings inside d, which outlives the loop below. The four input
  // boxes are in the list too, so what the user typed is replaced by the text that came back.
  const std::pair<const char*, const std::string*> shown[] = {
      {"Text41", &d.N1}, {"Text32", &d.n1}, {"Text42", &d.N2}, {"Text36", &d.n2},    {"Text33", &d.P1},
      {"Text34", &d.M1}, {"Text37", &d.P2}, {"Text38", &d.M2}, {"Text39", &d.level}, {"Text40", &d.t}};
  for (const auto& [name, text] : shown) box(name).setText(*text);
}

}  // namespace charts::forms
