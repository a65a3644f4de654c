#pragma once
// A card page as the card shows it: the parameter at each position of the page, the
// placement of the name and value labels of a card page, the value texts of the positions,
// the header fields of the record and the texts of the page list. All lengths are twips.

#include <optional>
#include <string>
#include <vector>

namespace model {
class Session;
}

namespace card {

// Positions: 1 the ID, 2 the record's name, 3.. the page's parameters in the page's order,
// up to the first entry that is no parameter. A charts page numbers its parameters afresh
// from position 1 (its dynamic date first).
enum class PageKind { Card = 0, Charts = 2 };

// Builds PagePositionColumns and PagePositionCount for a page of the given kind (other
// kinds are built as a card page). A page that lists nothing from position 3 on keeps the
// count 0.
void buildPagePositions(model::Session& s, int page, int kind);

// The measures of the window that a card page is laid out in.
struct PageMetrics {
  int bottomBarTop = 9800;    // PanNiz.Top
  int fieldTop = 1335;        // A_PIC.Height: the top offset of the field area
  int pageMenuWidth = 2900;   // Pic_menu.Width
  int cardAreaWidth = 11680;  // Picture4.Width
};

// One name and value label pair of a position.
struct LabelPair {
  int position = 0;
  std::string name;
  double nameFontSize = 0;
  double valueFontSize = 0;
  int valueHeight = 0;
  int alignment = 0;         // 0 left, 1 right, 2 centre
  std::optional<bool> bold;  // set only when the labels are not all bold
  // Placement (when the page is placed at all).
  double nameLeft = 0, nameTop = 0, nameWidth = 0;
  double valueLeft = 0, valueTop = 0, valueWidth = 0;
  double endMarkerLeft = 0;   // Lab22 at the value label's right end
  double markerLeft = 0;      // PER
  double dateMarkerLeft = 0;  // PER_d
};

struct PageLayout {
  double fontSize = 0;      // the page's font
  int nameLabelHeight = 0;  // the measuring label at that font
  int rows = 0;             // R: rows per column, the last one kept free
  int columns = 0;          // C
  double columnWidth = 0;   // W
  double step = 0;          // S: from one column to the next
  double inner = 0;         // I: the room of a name and its value
  double gap = 0;           // G: between a name and its value
  bool placed = false;      // false: no column fits, the labels keep their places
  // Positions 3..ParamCount lose their value text and their markers.
  int clearFrom = 3, clearTo = 2;
  std::vector<LabelPair> pairs;  // positions 3..PagePositionCount
};

// Lays out positions 3 and up of the current card page (ANK_FORMA). measureNameLabel gives
// the height of a name label at a font size. PageLineSpacing below 0.2 becomes 1.5 and a
// negative ValueLabelWidths becomes 0, stored back; the shared layout grid takes the result.
// A column holds R - 1 single-line positions, so the column count is ceil(n / (R - 1)), and
// R is cut so that the last row stays above the bottom bar.
PageLayout ANK_FORMA(model::Session& s, const PageMetrics& metrics, int nameLabelHeight);

// The page font of the current page: PageFontSize, or CardFontSize below 1.
double pageFontSize(const model::Session& s, int page);

// The width of a value label at a position (Lb2_W): ValueLabelWidths of the parameter, or by
// its type, in percent of the inner width; a negative stored width becomes 0.
double Lb2_W(model::Session& s, int position, int param, int page, double innerWidth);

// The value texts of positions 1..PagePositionCount (ank_date_opl): an empty value empties
// its label. A page without positions shows the name at position 2.
struct PositionText {
  int position = 0;
  std::string text;
};
std::vector<PositionText> ank_date_opl(model::Session& s);

// The header fields of the record shown (ankI). Fields left unset keep their text.
struct HeaderTexts {
  std::string number;                     // Numtxt
  std::optional<std::string> id;          // Lab2(1) and ISTGr
  std::optional<std::string> regDate;     // DA_TI; unset keeps ". . ."
  std::optional<std::string> dayCounter;  // Lab2n
  std::string chartName;                  // FIOgr
};
HeaderTexts ankI(const model::Session& s);
// The registration date as the header shows it.
std::string regDateText(double value, bool withoutTime);

// The page list (menu_lev): one text per page 0..PageCount (a card page " name ", a charts
// page " name ... ", another kind keeps its text, given as nullopt) and the list's height.
struct PageListTexts {
  std::vector<std::optional<std::string>> rows;
  int height = 0;
};
PageListTexts menu_lev(const model::Session& s);

}  // namespace card
