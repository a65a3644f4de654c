#pragma once
// The analysis window's layout as a function of its size and options: where each control
// stands (relative to the window's right and bottom edges), the grids' headings and column
// widths, what the adequacy box shows, the window's colour and the background picture.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class Session;
}

namespace rfa {

// The window is never smaller than this (twips).
inline constexpr int kFanMinWidth = 20000;
inline constexpr int kFanMinHeight = 4000;
inline constexpr const char* kBackgroundPicture = "kveron-nauka.jpg";

// A control's place; a field left empty keeps the control's own.
struct Place {
  std::optional<int> left, top, width, height;
  bool operator==(const Place&) const = default;
};

struct FanLayoutInput {
  int width = kFanMinWidth;
  int height = kFanMinHeight;
  int FRatioLabelOn = 0;
  int SheetEnlarged = 0;
  bool degreeColumnShown = false;  // a degree of the function list was raised
  int label4Height = 300;
};

struct FanLayout {
  std::map<std::string, Place, std::less<>> places;
  bool LF6Visible = true;
  bool label4Visible = false;  // with its frame Shape2
  std::uint32_t backColour = 0;
  std::array<int, 5> FGr1Widths{};
  std::array<int, 3> FGr2Widths{};
  std::array<int, 10> Grid2Widths{};

  const Place& at(std::string_view name) const { return places.find(name)->second; }
};

FanLayout fanLayout(const FanLayoutInput& in, std::optional<double> formBackColour);

// The headings of the experiment table and of its copy in the table panel.
std::array<std::string, 10> experimentTableHeadings(bool copy);

// The background picture to show: its path when it exists and pictures are not hidden.
std::optional<std::string> backgroundPicture(const model::Session& s);

}  // namespace rfa
