#pragma once
// The video window (A_VIDEO): four folding panels of links to instruction videos and web
// pages, one per section of the program (1 data keeping, 2 selections, 3 statistics,
// 4 regression-factor analysis). No video and no web page comes with the program: the video
// commands and links say so in one message and copy nothing. Positions and heights in twips.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/help_state.h"

namespace model {
struct HelpState;
class Session;
}  // namespace model

namespace shell {

// ---- panels ----

inline constexpr int kVideoPanelCount = 4;
inline constexpr int kFoldedPanelHeight = 630;
// The height of panel k (1..4) open.
int openPanelHeight(int k);

// Where the panels stand after stacking: panel 1 keeps its top; panels 2 and 3 stand side
// by side 300 below it; panel 4 300 below their row.
struct VideoPanelStack {
  std::array<int, 5> height{};  // element k for panel k
  int rowTop = 0;               // the top of panels 2 and 3
  int middleRowHeight = 0;
  int panel4Top = 0;
  int windowHeight = 0;
};
VideoPanelStack stackVideoPanels(const std::array<std::int16_t, 5>& flags, int panel1Top);

// Folds an open panel k and unfolds a folded one; false for k outside 1..4.
bool toggleVideoPanel(services::HelpState& help, int k);
// All panels unfolded (i = 0) or folded (i = 1), every section shown; returns the window's
// new top (300 or 3000).
int setAllVideoPanels(services::HelpState& help, int i);

// The view of one section (the label "Ссылки в интернете ..."): the panels it places and
// the window's top and height. Panels not named keep their place and visibility.
struct PanelPlacement {
  int panel = 0;
  std::optional<int> top, left;
  std::optional<bool> visible;
};
struct SectionView {
  std::vector<PanelPlacement> panels;
  int windowTop = 0;
  int windowHeight = 0;
};
// nullopt for a kind outside 0..4. height holds the panels' current heights.
std::optional<SectionView> videoSectionView(int kind, const std::array<int, 5>& height);

// The section whose panel alone stays while the mouse rests on section caption k.
int videoSectionOfCaption(int k);

// ---- links ----

// What every video command and video or web link of the program says.
inline constexpr std::string_view kNoVideoText =
    "ВИДЕО-инструкции и страницы в интернете с программой VORTELA не поставляются - "
    "описание разделов - в меню СПРАВКА главного окна";
// Tells the user so, in one message.
void tellNoVideo(model::Session& s);

enum class VideoLinkKind : std::uint8_t { Video, WebPage, NoLinkYet, CriteriaBoard, Nothing };

// A link label Lb1(index); panel 0 stands outside the panels.
struct VideoLink {
  int index = 0;
  int panel = 0;
  VideoLinkKind kind = VideoLinkKind::Nothing;
  std::string_view caption;
};
inline constexpr int kVideoLinkCount = 65;
const std::array<VideoLink, kVideoLinkCount>& videoLinks();
// nullptr for an index outside 0..64.
const VideoLink* findVideoLink(int index);
// The criteria-board topic of a link (46..50 give 1..5).
std::optional<int> criteriaTopicOfLink(int index);

}  // namespace shell
