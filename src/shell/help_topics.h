#pragma once
// The help of the program: a list of sections (the window Aopis) from which a topic is
// chosen, and a page viewer (Info2) that shows the topic's picture page with two titles.
// A page is the picture "<code>.gif" in the installed data folder or, where there is none,
// "<code>.png", the page rendered at build time from data/help/<code>.md. Positions in twips.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/help_state.h"

namespace model {
struct HelpState;
}

namespace shell {

// ---- the section list ----

// One label of the list; a heading opens nothing. Section 27 has no text and no topic.
struct HelpSection {
  std::string_view text;
  std::string_view code;  // empty for a heading or a section without topic
  bool heading = false;
};

inline constexpr int kHelpSectionCount = 31;  // labels 0..30
const std::array<HelpSection, kHelpSectionCount>& helpSections();

struct SectionRow {
  int index = 0;
  int top = 0;
};
struct SectionLayout {
  std::vector<SectionRow> rows;  // the labels shown, in order
  std::optional<int> windowHeight;
};
// The labels a mode shows, one row pitch apart from the first row on: mode 0 all 31 labels
// 350 apart in a window 12200 high, mode 1 labels 6..16 500 apart (7000), mode 2 labels 6,
// 7 and 17..27 500 apart (7500). Another mode shows nothing and keeps the height.
SectionLayout layoutSections(int mode);

// A click on section k: it becomes the selected item; a section with a topic makes it the
// topic to show and returns its code, a heading returns nothing.
std::optional<std::string> chooseSection(services::HelpState& help, int k);

// ---- topics of the page viewer ----

struct HelpTopic {
  std::string_view code;
  int item = 0;  // the section it marks as selected
  std::string_view upperTitle;
  std::string_view lowerTitle;
  std::string_view webLink;  // empty for a topic without web address
};
// nullptr for a code outside the table.
const HelpTopic* findHelpTopic(std::string_view code);

struct TopicTitles {
  std::string upper, lower;
};

// What the viewer shows of the current topic.
struct TopicPage {
  std::string fileName;  // "R12.gif" (or "R12.png", the rendered page), shown under the page
  std::string path;      // the picture file
  bool copyButton = false;
};
// Prepares HelpState.HelpTopicCode for showing: HelpFolder becomes the data folder with a
// closing "/", HelpWebLink the topic's address (empty for most topics), the titles and
// HelpSelectedItem come from the topic table. A code outside the table changes neither
// titles nor the selected item and has no web address. The page is "<code>.gif", or
// "<code>.png" when only that one is there.
TopicPage prepareTopic(services::HelpState& help, const std::string& dataFolder, TopicTitles& titles);

// The message of a page that cannot be shown, with its full path.
std::string missingPageMessage(const std::string& path);

// ---- the viewer's layout ----

// The viewer's size limits: width 13000..32000, height at least 10000.
struct TwipsSize {
  int width = 0, height = 0;
  bool operator==(const TwipsSize&) const = default;
};
TwipsSize limitViewerSize(TwipsSize size);

inline constexpr int kPageTop = 720;
// The height of the scaled page: the window's height less the page's top, the bottom
// panel and 700.
int scaledPageHeight(int windowHeight, int pageTop, int bottomPanelHeight);
// The scaled page keeps the page's aspect ratio (natural width / natural height).
int scaledPageWidth(int scaledHeight, double aspect);

// Which images and controls the viewer shows. A page taller than the scaled height offers
// the auto-size box: checked shows the scaled page with the hint that clearing the box
// shows it readable, clear the natural one with its arrows. A page that fits shows at its
// natural size alone.
struct PageView {
  bool autoSizeBox = false;
  bool scaled = false;
  bool natural = false;
  bool arrows = false;
  bool hint = false;
  bool operator==(const PageView&) const = default;
};
PageView pageView(int naturalHeight, int scaledHeight, bool autoSizeChecked);

// The page as the viewer shows it unscaled: at its own size, or narrowed to the width the
// window offers with its height in proportion, so that no line is cut at the right.
TwipsSize fittedPageSize(TwipsSize natural, int availableWidth);

// The natural page's new top after scrolling by delta (towards its end when positive), kept
// between its top at 720 and its end at viewBottom; a page that fits stays at its top.
int scrolledPageTopBy(int top, int pageHeight, int delta, int viewBottom);

// The natural page's new top after an arrow: down moves the page up by a third of its
// height, but not beyond its end at viewBottom; up moves it down by a third, never below
// the page's top of 720.
int scrolledPageTop(int top, int pageHeight, bool down, int viewBottom);

// The pages' left for a value of the horizontal scroll bar: 200 - value * 11000 / aspect.
int scrolledPageLeft(int value, double aspect);
// The scroll bar's range: the least value that brings the right edge of a page this wide
// into a view this wide (0 when it fits).
int horizontalScrollMax(int pageWidth, int viewWidth, double aspect);

}  // namespace shell
