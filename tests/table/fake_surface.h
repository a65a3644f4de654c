/*
 * Stands in for the table window and its neighbours, so that table logic can run without a real
 * window. Setters store what they are given in public fields, mostly maps keyed by control, and a
 * test reads those fields or presets them as input. Window geometry lives in one FakeWindow,
 * reached both through the surface and through the PlacedWindow interface, so the two views agree.
 * The neighbours and the pending lines append to text logs, from which a test checks which calls
 * were made and in what order.
 */
#pragma once
// The table window as the logic sees it, in memory: four grids, placed and shown controls,
// column labels, mirrored scroll bars and the window's place; and recording neighbours and
// pending lines.

#include <map>
#include <string>
#include <vector>

#include "model/form_settings.h"
#include "support/fake_grid.h"
#include "table/table_surface.h"

namespace table_test {

using table::Control;

class FakeWindow : public model::PlacedWindow {
 public:
  double Left() const override { return geo.left; }
  double Top() const override { return geo.top; }
  double Height() const override { return geo.height; }
  double Width() const override { return geo.width; }
  // An absent left keeps the present one, while the other three are always overwritten. Fractions
  // are cut off towards zero, so a height of 120.9 is kept as 120.
  void place(std::optional<double> left, double top, double height, double width) override {
    if (left) geo.left = static_cast<int>(*left);
    geo.top = static_cast<int>(top);
    geo.height = static_cast<int>(height);
    geo.width = static_cast<int>(width);
  }
  // Left, top, width, height, inner width, maximised.
  table::WindowPlace geo{1000, 500, 15000, 12000, 14800, false};
};

struct FakeLabel {
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = false;
};

// Holds the last range and position handed to a bar; nothing here limits the value to min and max.
struct FakeScroll {
  int min = 0, max = 0, value = 0, largeChange = 0;
};

// Map entries appear when a control is first written. The const getters look up with find, so
// asking about an untouched control gives false, an empty string or a default rectangle and adds
// no entry.
class FakeSurface : public table::TableSurface {
 public:
  FakeSurface() {
    // The design sizes of the controls the layouts read back.
    boxes[Control::VScroll1] = {0, 0, 255, 2850};
    boxes[Control::PicANK] = {14000, 0, 1000, 1000};
  }

  // A grid is created at its first request. References into a std::map stay valid as others are
  // added, so a caller may hold on to one grid while asking for the next.
  services::Grid& grid(Control which) override { return grids[which]; }
  void setHighlight(Control g, bool on) override { highlight[g] = on; }
  bool highlighted(Control g) const override {
    const auto it = highlight.find(g);
    return it != highlight.end() && it->second;
  }
  void setGridColours(Control g, std::optional<std::uint32_t> back, std::uint32_t fore) override {
    colours[g] = {back, fore};
  }
  void setGridFontSize(Control g, double points) override { fontSize[g] = points; }

  // A value of -1 keeps that side as it was: place(c, -1, 300, -1, -1) moves just the top to 300.
  // It follows that -1 itself cannot be set as a coordinate.
  void place(Control c, int left, int top, int width, int height) override {
    services::TwipsRect& r = boxes[c];
    if (left != -1) r.left = left;
    if (top != -1) r.top = top;
    if (width != -1) r.width = width;
    if (height != -1) r.height = height;
  }
  services::TwipsRect bounds(Control c) const override {
    const auto it = boxes.find(c);
    return it == boxes.end() ? services::TwipsRect{} : it->second;
  }
  void setVisible(Control c, bool on) override { shown[c] = on; }
  bool visible(Control c) const override {
    const auto it = shown.find(c);
    return it != shown.end() && it->second;
  }
  void setEnabled(Control c, bool on) override { enabled[c] = on; }
  void setCaption(Control c, const std::string& text) override { captions[c] = text; }
  void setBold(Control c, bool on) override { bold[c] = on; }
  void setFramed(Control c, bool on) override { framed[c] = on; }
  // Reports success for whatever path it gets; the file is not opened, so a test needs no picture
  // on disk.
  bool loadBackground(const std::string& path) override {
    background = path;
    return true;
  }
  void setFocus(Control c) override { focus = c; }
  std::string text(Control box) const override {
    const auto it = texts.find(box);
    return it == texts.end() ? std::string() : it->second;
  }
  void setText(Control box, const std::string& t) override { texts[box] = t; }
  void setCaretToEnd(Control box) override { caretAtEnd[box] = true; }
  bool checked(Control box) const override {
    const auto it = checks.find(box);
    return it != checks.end() && it->second;
  }
  // New items drop the earlier choices, since the flags are rebuilt as false, one per item. This
  // keeps both vectors the same length.
  void setListItems(Control list, const std::vector<std::string>& items) override {
    lists[list] = items;
    listChosen[list].assign(items.size(), false);
  }
  // An unknown list or an index outside it reads as not selected, whereas setListSelected throws
  // for the same arguments.
  bool listSelected(Control list, int i) const override {
    const auto it = listChosen.find(list);
    return it != listChosen.end() && i >= 0 && i < static_cast<int>(it->second.size()) &&
           it->second[static_cast<std::size_t>(i)];
  }
  void setListSelected(Control list, int i, bool on) override {
    // The list must have been filled by setListItems first; at() throws std::out_of_range for a
    // missing list or index.
    listChosen.at(list).at(static_cast<std::size_t>(i)) = on;
  }
  std::string clipboardText() const override { return clipboard; }
  void setQuickCountsVisible(bool on) override { quickCountsShown = on; }
  void placeQuickCounts(int top) override { quickCountsTop = top; }

  // Labels are numbered from 1, so count 12 needs 13 slots and slot 0 goes unused. The vector
  // grows but does not shrink: a later, smaller count leaves the old labels with their captions
  // and visibility.
  void createColumnLabels(int count) override {
    if (static_cast<int>(labels.size()) < count + 1) labels.resize(static_cast<std::size_t>(count) + 1);
  }
  void placeColumnLabel(int i, int left, int top, int width, int height) override {
    // Using a label number before createColumnLabels has made room for it throws, which shows up a
    // wrong order of calls.
    FakeLabel& l = labels.at(static_cast<std::size_t>(i));
    l.left = left;
    l.top = top;
    l.width = width;
    l.height = height;
  }
  void setColumnLabelCaption(int i, const std::string& caption) override {
    labels.at(static_cast<std::size_t>(i)).caption = caption;
  }
  void setColumnLabelVisible(int i, bool on) override { labels.at(static_cast<std::size_t>(i)).visible = on; }

  void showScroll(Control bar, int min, int max, int value, int large) override {
    scrolls[bar] = {min, max, value, large};
  }

  table::WindowPlace window() const override { return win.geo; }
  void setWindowLeft(int left) override { win.geo.left = left; }
  void setWindowWidth(int width) override { win.geo.width = width; }
  void setWindowCaption(const std::string& caption) override { windowCaption = caption; }
  void showWindow() override { windowShown = true; }
  // Counts the request and changes nothing else, so windowShown stays as it was and the surface
  // can still be examined.
  void closeWindow() override { ++closeRequests; }
  // Gives out the same object that window() reads, so a move made through this interface shows in
  // the next WindowPlace.
  model::PlacedWindow& placed() override { return win; }

  // Starts at 1 to pass over the unused slot; the result is in ascending order.
  std::vector<int> visibleLabels() const {
    std::vector<int> out;
    for (std::size_t i = 1; i < labels.size(); ++i)
      if (labels[i].visible) out.push_back(static_cast<int>(i));
    return out;
  }

  std::map<Control, testing_support::FakeGrid> grids;
  std::map<Control, bool> highlight, shown, enabled, bold, framed;
  std::map<Control, std::pair<std::optional<std::uint32_t>, std::uint32_t>> colours;
  std::map<Control, double> fontSize;
  std::map<Control, services::TwipsRect> boxes;
  std::map<Control, std::string> captions, texts;
  std::map<Control, bool> caretAtEnd, checks;
  std::map<Control, std::vector<std::string>> lists;
  std::map<Control, std::vector<bool>> listChosen;
  std::string clipboard;
  std::map<Control, FakeScroll> scrolls;
  std::vector<FakeLabel> labels;
  std::string background, windowCaption;
  Control focus = Control::Menus;
  bool quickCountsShown = false;
  int quickCountsTop = 0;
  bool windowShown = false;
  int closeRequests = 0;
  FakeWindow win;
};

// What the table asked of the neighbouring windows, in order.
class RecordingNeighbours : public table::TableNeighbours {
 public:
  // Whether the save-changes window exists; without it the editor asks its own question.
  bool saveWindowBuilt = true;
  // The request is logged even when the answer is false, so a test can see that the window was
  // asked for before the editor turned to its own question.
  bool showSaveChanges(bool modal) override {
    log.push_back(modal ? "TEXsave modal" : "TEXsave");
    return saveWindowBuilt;
  }
  void loadGallery() override { log.push_back("GALLERY load"); }
  void showGallery() override { log.push_back("GALLERY show"); }
  void showHelpWindow() override { log.push_back("HELPP"); }
  void showHelpTopic(const std::string& topic) override { log.push_back("Info2 " + topic); }
  void hideGallery() override { log.push_back("GALLERY hide"); }
  void hideCardEditor() override { log.push_back("KACH hide"); }
  void fillGallery() override { log.push_back("GALLERY fill"); }
  void openPictureWindow(std::int32_t record, int param, const std::string& file) override {
    // Record, parameter and file are joined with spaces, for example "KACH_PicT 5 3 a.bmp"; an
    // expected log entry has to match this form exactly.
    log.push_back("KACH_PicT " + std::to_string(record) + " " + std::to_string(param) + " " + file);
  }
  void showPictureWindow() override { log.push_back("KACH_PicT show"); }
  void showReserves() override { log.push_back("KR_KA"); }
  std::vector<std::string> log;
};

// A pending line that records its writes in a shared log.
class FakeLine : public table::PendingLine {
 public:
  // Holds the log by reference, so the vector must outlive the line. Lines given the same vector
  // show the order of their writes relative to each other.
  FakeLine(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  bool pending() const override { return isPending; }
  // The attempt is logged in either case. With failing set the line remains pending, which is how
  // a caller sees that the write did not succeed.
  void write() override {
    log_.push_back(name_);
    if (!failing) isPending = false;
  }
  bool isPending = false;
  bool failing = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

}  // namespace table_test
