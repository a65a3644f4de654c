#pragma once
// The walk through every window of the program as a user meets it on a real screen under a
// window manager: opened in turn over a base that gives every analysis a result, each window
// is looked at as a whole — its frame on the screen with the title bar, its controls inside it,
// every caption whole at its font, no menu or list dropped open by itself, the grids' fixed
// cells whole, and no two controls over one another but where the windows lay them so. The
// walks run on the 1600 × 1000 display and again on a 1366 × 768 one (scripts/with-display
// takes the size from VORTELA_DISPLAY_SIZE). With VORTELA_SCREENSHOTS naming a folder, each
// window is saved there as it shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "card/forms/APOISK_OTD.h"
#include "card/forms/A_A.h"
#include "charts/forms/KM.h"
#include "display_fixture.h"
#include "model/base.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/flex_grid.h"
#include "platform/input.h"
#include "platform/more_controls.h"
#include "regression_fit.h"
#include "selection/forms/selection_form.h"
#include "services/form_codes.h"
#include "services/stat_state.h"
#include "shell/forms/DOCKA.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"

namespace every_window_walk {

// A control whose inside is the business of another control (a combo box's line, a spin box's
// buttons, a scroll area's scrolled content): the outer control is checked instead.
inline bool insideCompound(const QWidget& w, const QWidget& window) {
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &window; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
        qobject_cast<const QTabBar*>(p))
      return true;
  }
  return false;
}

inline bool shownIn(const QWidget& w, const QWidget& window) { return w.isVisibleTo(&window) && !w.isWindow(); }

inline std::string nameOf(const QWidget& w) {
  std::string name = w.objectName().toStdString();
  if (!name.empty()) return name;
  name = w.metaObject()->className();
  QString text;
  if (const auto* l = qobject_cast<const QLabel*>(&w)) text = l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) text = b->text();
  if (!text.isEmpty()) {
    name += " \"" + text.left(30).toStdString() + "\"";
  } else if (qobject_cast<const QFrame*>(&w) != nullptr) {
    // An unnamed panel by the first caption it holds.
    for (const QObject* o : w.findChildren<QObject*>()) {
      if (const auto* l = qobject_cast<const QLabel*>(o)) text = l->text();
      if (const auto* b = qobject_cast<const QAbstractButton*>(o)) text = b->text();
      if (!text.isEmpty()) break;
    }
    if (!text.isEmpty()) name += " [\"" + text.left(30).toStdString() + "\"]";
  }
  return name;
}

// A control's name and where it stands in its parent, in pixels: unnamed controls of one kind
// are told apart by their places.
inline std::string placedName(const QWidget& w) {
  const QRect g = w.geometry();
  return nameOf(w) + " (" + std::to_string(g.x()) + ", " + std::to_string(g.y()) + ", " + std::to_string(g.width()) +
         " x " + std::to_string(g.height()) + ")";
}

// The part of a widget's rectangle that its ancestors up to the window let show.
inline QRect shownRect(const QWidget& w, const QWidget& window) {
  QRect r(w.mapTo(&window, QPoint(0, 0)), w.size());
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &window; p = p->parentWidget())
    r &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
  return r;
}

// The width a single line of text needs in a widget's font.
inline int advance(const QWidget& w, const QString& line) { return QFontMetrics(w.font()).horizontalAdvance(line); }

inline int widestLine(const QWidget& w, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, advance(w, line));
  return widest;
}

// Whether a caption too wide for its width loses a digit of a number at its edge: the part
// past the edge holds a digit.
inline bool cutInsideANumber(const QLabel& l, int width) {
  for (const QString& line : l.text().split(QLatin1Char('\n'))) {
    int k = 0;
    while (k < line.size() && advance(l, line.left(k + 1)) <= width + 1) ++k;
    for (int i = k; i < line.size(); ++i)
      if (line.at(i).isDigit()) return true;
  }
  return false;
}

struct Findings {
  std::string window;
  std::vector<std::string> lines;
  void add(const std::string& what);
  std::string text() const {
    std::ostringstream out;
    for (const std::string& l : lines) out << "\n  " << l;
    return out.str();
  }
};

// The tables of results: the figures and verdicts are what these windows are for.
inline constexpr std::pair<const char*, const char*> kResultGrids[] = {
    {"TTBBLL", "Gr1"},      {"TTBBLL", "GR2"},    {"TTBBLL", "Gr3"},   {"TTBBLL", "Gr5"},      {"TTBBLL", "GrSTA"},
    {"TTBBLL", "FGrid1"},   {"TTBBLL", "GridKM"}, {"GST_DO", "GrDo"},  {"FishTab", "FlGrid5"}, {"FAN", "Grid22"},
    {"FAN_TABL", "FANGr1"}, {"GST_FAN", "GrDo"},  {"FAN_UST", "FG02"},
};

inline bool resultGrid(const std::string& window, const platform::FlexGrid& g) {
  for (const auto& [w, grid] : kResultGrids)
    if (window == w && g.objectName() == QLatin1String(grid)) return true;
  return false;
}

inline void checkCaptions(const QWidget& window, Findings& out) {
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (!shownIn(*l, window) || insideCompound(*l, window) || l->text().isEmpty()) continue;
    if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) continue;
    const QRect shown = shownRect(*l, window);
    if (shown.isEmpty()) continue;
    const QRect box = l->contentsRect();
    const int lines = static_cast<int>(l->text().count(QLatin1Char('\n'))) + 1;
    const QFontMetrics m(l->font());
    if (l->wordWrap()) {
      const int needed = l->heightForWidth(l->width());
      if (needed > l->height() + 2)
        out.add("label " + nameOf(*l) + " \"" + l->text().toStdString() + "\" needs " + std::to_string(needed) +
                " px of height, has " + std::to_string(l->height()));
    } else if (widestLine(*l, l->text()) > box.width() + 1 || lines * m.height() > box.height() + 4) {
      out.add("label " + nameOf(*l) + " \"" + l->text().toStdString() + "\" is cut" +
              (cutInsideANumber(*l, box.width()) ? " inside its number" : "") + " (" +
              std::to_string(widestLine(*l, l->text())) + " × " + std::to_string(lines * m.height()) + " in " +
              std::to_string(box.width()) + " × " + std::to_string(box.height()) + ")");
    }
  }
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!shownIn(*b, window) || insideCompound(*b, window) || b->text().isEmpty()) continue;
    if (shownRect(*b, window).isEmpty()) continue;
    // The room a caption has: a check box's or option button's beside its box, a push
    // button's inside its frame.
    int needed = 0, room = 0;
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
      const QRect text =
          b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, b);
      needed = widestLine(*b, b->text());
      room = std::min(text.right(), b->width() - 1) - text.left() + 1;
    } else if (qobject_cast<const QPushButton*>(b)) {
      needed = widestLine(*b, b->text()) + 4;
      room = b->width();
    } else {
      continue;
    }
    if (needed > room + 1)
      out.add("button " + nameOf(*b) + " \"" + b->text().toStdString() + "\" needs " + std::to_string(needed) +
              " px, has " + std::to_string(room));
  }
  for (const QTabBar* t : window.findChildren<QTabBar*>()) {
    if (!shownIn(*t, window)) continue;
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i)) continue;
      const int needed = widestLine(*t, t->tabText(i));
      if (needed > t->tabRect(i).width() - 4) out.add("tab \"" + t->tabText(i).toStdString() + "\" is cut");
    }
  }
  for (const QComboBox* c : window.findChildren<QComboBox*>()) {
    if (!shownIn(*c, window) || c->currentText().isEmpty() || c->isEditable()) continue;
    const int needed = advance(*c, c->currentText()) + 24;  // the drop-down arrow's room
    if (needed > c->width() + 1) out.add("combo " + nameOf(*c) + " \"" + c->currentText().toStdString() + "\" is cut");
  }
  for (const platform::FlexGrid* g : window.findChildren<platform::FlexGrid*>()) {
    if (!shownIn(*g, window)) continue;
    const bool results = resultGrid(out.window, *g);
    const int shownRows = std::min(g->rows(), g->fixedRows() + 60);
    for (int r = 0; r < shownRows; ++r) {
      for (int c = 0; c < g->cols(); ++c) {
        const platform::FlexGrid::ShownText shown = g->shownText(r, c);
        if (shown.hidden || shown.text.empty()) continue;
        const bool heading = r < g->fixedRows(), name = !heading && c < g->fixedCols();
        // A heading is a caption: whole. A number anywhere is whole or elided with "…".
        if (heading && shown.cut) out.add("grid " + nameOf(*g) + " heading \"" + shown.text + "\" is cut");
        else if (shown.number && shown.cut)
          out.add("grid " + nameOf(*g) + " number \"" + shown.text + "\" is cut without a mark");
        if (!results || heading) continue;
        // In a table of results every figure and verdict is whole, and a row's name shows
        // its first 12 characters at least.
        if (name) {
          const QString text = QString::fromStdString(shown.text);
          if (QFontMetricsF(g->font()).horizontalAdvance(text.left(12)) > g->shownColWidth(c) - 4 + 0.5)
            out.add("grid " + nameOf(*g) + " row name \"" + shown.text + "\" shows fewer than 12 characters");
        } else if (shown.elided || shown.cut) {
          out.add("grid " + nameOf(*g) + " result \"" + g->textMatrix(r, c) + "\" is " +
                  (shown.elided ? "elided to \"" + shown.text + "\"" : std::string("cut")));
        }
      }
    }
  }
}

// Every menu of a window's menu bars in sight, none behind the bar's "»".
inline void checkMenus(const QWidget& window, Findings& out) {
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    if (!shownIn(*bar, window)) continue;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || a->text().isEmpty()) continue;
      const QRect at = bar->actionGeometry(a);
      if (at.isEmpty() || at.right() > bar->width() - 1)
        out.add("menu \"" + a->text().toStdString() + "\" is hidden behind the menu bar's end");
    }
  }
}

inline void checkPlaces(const QWidget& window, Findings& out) {
  const QRect screen = window.screen()->availableGeometry();
  if (!screen.contains(window.frameGeometry()))
    out.add("the frame " + std::to_string(window.frameGeometry().x()) + "," +
            std::to_string(window.frameGeometry().y()) + " " + std::to_string(window.frameGeometry().width()) + "×" +
            std::to_string(window.frameGeometry().height()) + " is not on the screen " +
            std::to_string(screen.width()) + "×" + std::to_string(screen.height()));
  // The title bar shows the caption whole.
  // (A window the manager has not framed yet has a frame no wider than itself.)
  if (!(window.windowFlags() & Qt::FramelessWindowHint) && !window.windowTitle().isEmpty() &&
      window.frameGeometry().width() > window.width() &&
      window.frameGeometry().width() < platform::Form::titleBarWidth(window.windowTitle().toStdString()))
    out.add("the caption \"" + window.windowTitle().toStdString() + "\" needs a frame " +
            std::to_string(platform::Form::titleBarWidth(window.windowTitle().toStdString())) + " wide, has " +
            std::to_string(window.frameGeometry().width()));
  const QRect inside = window.rect();
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!shownIn(*w, window) || insideCompound(*w, window)) continue;
    if (w->objectName().startsWith(QLatin1String("qt_")) || w->width() <= 0 || w->height() <= 0) continue;
    // Only the controls the window places: a layout's own bars are its business.
    if (w->parentWidget() != &window) continue;
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!inside.adjusted(-1, -1, 1, 1).contains(r) && inside.intersects(r))
      out.add(nameOf(*w) + " reaches outside the window (" + std::to_string(r.right()) + "," +
              std::to_string(r.bottom()) + " in " + std::to_string(inside.width()) + "×" +
              std::to_string(inside.height()) + ")");
  }
}

// Two controls of one container that cover one another, each showing something of its own: a
// frame drawn around controls (a shape) and a container with the controls laid on it are meant
// to lie under others.
inline void checkOverlaps(const QWidget& window, Findings& out) {
  const auto counted = [&](const QWidget& w) {
    if (!shownIn(w, window) || insideCompound(w, window) || w.objectName().startsWith(QLatin1String("qt_")))
      return false;
    if (qobject_cast<const platform::Shape*>(&w) || qobject_cast<const QMenuBar*>(&w)) return false;
    if (shownRect(w, window).isEmpty()) return false;
    // A container is the ground of what lies on it.
    if (qobject_cast<const platform::Panel*>(&w) || qobject_cast<const QGroupBox*>(&w) ||
        qobject_cast<const QTabWidget*>(&w) || w.metaObject() == &QWidget::staticMetaObject)
      return false;
    return true;
  };
  // What a control shows of itself in its parent: a label or a box its caption where it
  // draws no frame or ground of its own, other controls their whole rectangle.
  const auto drawn = [](const QWidget& w) -> QRect {
    const QRect g = w.geometry();
    if (const auto* l = qobject_cast<const QLabel*>(&w);
        l != nullptr && l->frameShape() == QFrame::NoFrame && !l->autoFillBackground() && l->pixmap().isNull()) {
      if (l->text().isEmpty()) return {};
      const QRect box = l->contentsRect().translated(g.topLeft());
      const int width = std::min(box.width(), widestLine(*l, l->text()));
      const int height =
          std::min(box.height(), l->wordWrap() ? l->heightForWidth(l->width())
                                               : static_cast<int>(l->text().count(QLatin1Char('\n')) + 1) *
                                                     QFontMetrics(l->font()).height());
      const Qt::Alignment a = l->alignment();
      const int x = a & Qt::AlignRight     ? box.right() + 1 - width
                    : a & Qt::AlignHCenter ? box.center().x() - width / 2
                                           : box.left();
      const int y = a & Qt::AlignBottom ? box.bottom() + 1 - height
                    : a & Qt::AlignTop  ? box.top()
                                        : box.center().y() - height / 2;
      return {x, y, width, height};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
      const auto& b = static_cast<const QAbstractButton&>(w);
      return {g.left(), g.top(), std::min(g.width(), b.sizeHint().width()), g.height()};
    }
    return g;
  };
  // A panel or frame stacked in front of a control that it does not hold hides the part it
  // covers: a control cut so counts, one hidden whole is a panel opened over the window.
  const auto container = [&](const QWidget& w) {
    return shownIn(w, window) && !insideCompound(w, window) && !shownRect(w, window).isEmpty() &&
           (qobject_cast<const platform::Panel*>(&w) || qobject_cast<const QGroupBox*>(&w));
  };
  std::vector<const QWidget*> parents{&window};
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (shownIn(*w, window) && !insideCompound(*w, window)) parents.push_back(w);
  for (const QWidget* parent : parents) {
    std::vector<const QWidget*> kids;
    for (QObject* o : parent->children())
      if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && !w->isWindow() && counted(*w)) kids.push_back(w);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      for (std::size_t j = i + 1; j < kids.size(); ++j) {
        // Borders laid over one another by a pixel or two, as rows of framed labels are, do not count.
        const QRect a = drawn(*kids[i]).adjusted(2, 2, -2, -2), b = drawn(*kids[j]).adjusted(2, 2, -2, -2);
        // (A rectangle that shows nothing counts nowhere: QRect would take it turned inside out.)
        if (a.isEmpty() || b.isEmpty() || !a.intersects(b)) continue;
        // A picture or a drawing that holds another control whole is the ground it lies on.
        if (kids[i]->geometry().contains(kids[j]->geometry()) || kids[j]->geometry().contains(kids[i]->geometry()))
          continue;
        out.add("overlap " + placedName(*kids[i]) + " / " + placedName(*kids[j]));
      }
    }
    // Stacking order: a later child lies in front of an earlier one.
    std::vector<const QWidget*> stacked;
    for (QObject* o : parent->children())
      if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && !w->isWindow()) stacked.push_back(w);
    for (std::size_t front = 0; front < stacked.size(); ++front) {
      if (!container(*stacked[front])) continue;
      const QRect cover = stacked[front]->geometry().adjusted(2, 2, -2, -2);
      for (std::size_t behind = 0; behind < front; ++behind) {
        const QWidget& w = *stacked[behind];
        if (!counted(w) && !container(w)) continue;
        const QRect r = w.geometry();
        // A picture may hold a panel laid on it; a grid or a list shows its rows under it.
        const bool ground =
            r.contains(stacked[front]->geometry()) && qobject_cast<const QAbstractScrollArea*>(&w) == nullptr;
        if (cover.intersects(r) && !cover.contains(r) && !ground)
          out.add("covered " + placedName(w) + " behind " + placedName(*stacked[front]));
      }
    }
  }
}

// The texts of a chart: those drawn on its picture and the captions that lie on it (its title,
// its boxes, its bars' labels). No two of them stand over one another.
inline void checkChartLabels(const QWidget& window, Findings& out) {
  for (const platform::DrawBox* box : window.findChildren<platform::DrawBox*>()) {
    if (!shownIn(*box, window) || shownRect(*box, window).isEmpty()) continue;
    struct Placed {
      QRect place;
      std::string what;
    };
    std::vector<Placed> placed;
    const auto where = [](const QRect& r) {
      return " (" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
             std::to_string(r.height()) + ")";
    };
    for (const QRect& r : box->textPlaces()) placed.push_back({r, "a drawn text" + where(r)});
    for (const QObject* o : box->children())
      if (const auto* c = qobject_cast<const QWidget*>(o))
        if (const QRect r = platform::DrawBox::captionPlace(*c); !r.isEmpty())
          placed.push_back({r, nameOf(*c) + where(r)});
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        if (placed[i].place.intersects(placed[j].place))
          out.add("chart " + nameOf(*box) + " label " + placed[j].what + " over " + placed[i].what);
  }
}

// Whether widget a is painted after (in front of) widget b of one window.
inline bool inFront(const QWidget& a, const QWidget& b, const QWidget& window) {
  std::vector<const QWidget*> upA, upB;
  for (const QWidget* w = &a; w != nullptr && w != &window; w = w->parentWidget()) upA.insert(upA.begin(), w);
  for (const QWidget* w = &b; w != nullptr && w != &window; w = w->parentWidget()) upB.insert(upB.begin(), w);
  std::size_t i = 0;
  while (i < upA.size() && i < upB.size() && upA[i] == upB[i]) ++i;
  if (i == upA.size() || i == upB.size()) return i == upB.size();  // a child lies on its parent
  const QObjectList& kids = (i == 0 ? &window : upA[i - 1])->children();
  return kids.indexOf(const_cast<QWidget*>(upA[i])) > kids.indexOf(const_cast<QWidget*>(upB[i]));
}

// No edge of a frame drawn around controls runs through a caption's text: a caption in front
// of the frame hides it only where it paints a ground of its own.
inline void checkFramesOverText(const QWidget& window, Findings& out) {
  for (const platform::Shape* shape : window.findChildren<platform::Shape*>()) {
    if (!shownIn(*shape, window) || shownRect(*shape, window).isEmpty()) continue;
    const QRect r(shape->mapTo(&window, QPoint(0, 0)), shape->size());
    const QRect edges[] = {{r.left(), r.top(), 1, r.height()},
                           {r.right(), r.top(), 1, r.height()},
                           {r.left(), r.top(), r.width(), 1},
                           {r.left(), r.bottom(), r.width(), 1}};
    for (const QLabel* l : window.findChildren<QLabel*>()) {
      if (!shownIn(*l, window) || insideCompound(*l, window) || l->text().trimmed().isEmpty()) continue;
      if (l->autoFillBackground() && inFront(*l, *shape, window)) continue;
      const QRect box = l->contentsRect();
      const int width = std::min(box.width(), widestLine(*l, l->text()));
      const int height = std::min(
          box.height(), static_cast<int>(l->text().count(QLatin1Char('\n')) + 1) * QFontMetrics(l->font()).height());
      const Qt::Alignment a = l->alignment();
      const int x = a & Qt::AlignRight     ? box.right() + 1 - width
                    : a & Qt::AlignHCenter ? box.center().x() - width / 2
                                           : box.left();
      const int y = a & Qt::AlignBottom ? box.bottom() + 1 - height
                    : a & Qt::AlignTop  ? box.top()
                                        : box.center().y() - height / 2;
      const QRect text =
          QRect(l->mapTo(&window, QPoint(x, y)), QSize(width, height)).adjusted(1, 1, -1, -1) & shownRect(*l, window);
      for (const QRect& edge : edges)
        if (text.intersects(edge)) {
          out.add("frame " + nameOf(*shape) + " runs through the caption " + nameOf(*l));
          break;
        }
    }
  }
}

inline void checkNothingOpen(Findings& out) {
  if (QWidget* popup = QApplication::activePopupWidget())
    out.add(std::string("a popup is open: ") + popup->metaObject()->className());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<QMenu*>(w)) out.add("a menu is open: " + w->objectName().toStdString());
}

// What a window shows cut or out of its area by its own design, with the reason: a finding of
// the window that starts with the text given is not a fault.
struct AsDesigned {
  const char* window;
  const char* finding;
  const char* reason;
};
inline constexpr AsDesigned kAsDesigned[] = {
    {"A_PRINT", "меню reaches outside the window",
     "the document list's tall height of 8445 twips ends in the row of its export link, which "
     "shows "
     "whole once the window is made taller"},
    {"FAN", "overlap ImFan ",
     "the bottom row's picture (from the window's height - 1400, 870 high) lies behind the "
     "criterion "
     "list, which reaches down to the height - 830 in front of it"},
    {"DostDoley", "overlap Label2 ",
     "the raised \"2\" of the header's S squared stands over the header's end, as the window lays "
     "it"},
    {"GST_K", "overlap La10 ",
     "the boxes of the axis caption \"n\" and of the count at the axis's end meet at the places "
     "the pair "
     "graph gives them; each text is centred in its box and shows clear of the other"},
    {"KACH_Pic_2GAL", "overlap platform::Label \"№\"",
     "the gallery's picture view leaves its prompt to load a picture at its design place over the "
     "title "
     "labels (it does not centre it); the gallery item card opens the view only with its picture, "
     "which "
     "hides the prompt"},
    {"FAN", "covered ImFan * behind PicNiz ",
     "the bottom row's picture lies behind the strip of the window's bottom commands as well"},
    {"FAN", "covered * behind Pravi ",
     "the rules panel opens over the set-up at the window's start unless its \"отключить "
     "автопоказ\" is ticked, "
     "and a click closes it"},
    {"ANKET", "covered * behind platform::Panel [\"Для АНКЕТНОЙ ФОРМЫ",
     "the start hint lies over the parameter list until its OK or \"больше не показывать\" closes "
     "it"},
    {"VIB2", "covered * behind platform::Panel [\"Форма создания выборок данных",
     "the start panel lies over the cells when the window opens until its OK closes it"},
    {"NASTR_PANEL3", "covered * behind platform::Panel [\"Если при настройке",
     "the warning panel stands over the sections at the window's top left until its OK hides it"},
    {"NASTR_PANEL3", "covered * behind platform::Panel [\"Индивидуальная подстройка",
     "the hint lies over the field section until a click on a parameter's name opens that section"},
    {"GALLERY", "covered PicGAL * behind PicTOP ",
     "the record's strip lies over the top margin of the thumbnails' panel, above the first row of "
     "thumbnails"},
    {"Aopis", "Lab1_",
     "the list of help sections is taller than a small screen; the window laid out to the "
     "screen cuts its last rows"},
};

// A finding that begins as the pattern does, each "*" of it standing for any text.
inline bool matches(const std::string& finding, std::string_view pattern) {
  std::size_t at = 0;
  for (bool first = true;; first = false) {
    const std::size_t star = pattern.find('*');
    const std::string_view piece = pattern.substr(0, star);
    const std::size_t found = first ? (finding.rfind(piece, 0) == 0 ? 0 : std::string::npos) : finding.find(piece, at);
    if (found == std::string::npos) return false;
    at = found + piece.size();
    if (star == std::string_view::npos) return true;
    pattern.remove_prefix(star + 1);
  }
}

inline bool asDesigned(const std::string& window, const std::string& finding) {
  for (const AsDesigned& a : kAsDesigned)
    if (window == a.window && matches(finding, a.finding)) return true;
  return false;
}

inline void Findings::add(const std::string& what) {
  if (!asDesigned(window, what)) lines.push_back(what);
}

struct EveryWindowOnTheScreen : display_test::ProgramOnDisplay {
  // Windows no user opens by themselves: the start-up window, which hands over to the main
  // window, and the windows that stand in for a message.
  const std::set<std::string> notOpenedAlone{"BLOK1"};

  // Sixty patients of a follow-up: measures of five significant digits, the days each was
  // followed, whether the event came, and the two groups compared; or (followUp off) thirty
  // records of the measures of three or four digits, the qualities, a date and the towns.
  void writeAnalysisBase() {
    const int n = followUp ? 60 : 30;
    std::vector<double> height, weight, age, sex, ward, birth, days, event, group, haemoglobin;
    std::vector<std::string> names, towns;
    const std::vector<std::string> surnames{"Иванов", "Петрова", "Сидоров", "Кузнецова", "Смирнов", "Васильева"};
    const std::vector<std::string> places{"Москва", "Санкт-Петербург", "Великий Новгород", "Тверь", "Орёл"};
    for (int r = 0; r < n; ++r) {
      height.push_back(150 + (r * 37) % 45 + (followUp ? 0.25 * (r % 4) + 0.01 * (1 + r % 7) : 0.5 * (r % 3)));
      weight.push_back(48 + (r * 53) % 50 + (followUp ? 0.125 * (1 + r % 7) : 0.25 * (r % 4)));
      age.push_back(18 + (r * 29) % 60);
      sex.push_back(1 + r % 2);
      ward.push_back(1 + r % 3);
      birth.push_back(model::dayNumber(1940 + (r * 7) % 60, 1 + r % 12, 1 + (r * 11) % 28));
      days.push_back(30 + (r * 83) % 970);
      event.push_back((r * 7) % 3 == 0 ? 0 : 1);
      group.push_back(1 + (r / 3) % 2);
      haemoglobin.push_back(101.37 + (r * 41) % 60 + 0.11 * (r % 9));
      names.push_back(surnames[static_cast<std::size_t>(r) % surnames.size()] + " " + std::to_string(r + 1));
      towns.push_back(places[static_cast<std::size_t>(r) % places.size()]);
    }
    testing_support::BaseBuilder base;
    base.counts(n, followUp ? 11 : 7, 3, 1)
        .reserves(100, 5, 10)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "Рост", model::ParamType::Number)
        .param(2, "Вес", model::ParamType::Number)
        .param(3, "Возраст", model::ParamType::Number)
        .param(4, "Пол", model::ParamType::Quality)
        .states(4, {"мужской", "женский"})
        .param(5, "Отделение", model::ParamType::Quality)
        .states(5, {"хирургия", "терапия", "неврология"})
        .param(6, "Дата рождения", model::ParamType::Date)
        .param(7, "Город", model::ParamType::Text)
        .numbers(1, height)
        .numbers(2, weight)
        .numbers(3, age)
        .numbers(4, sex)
        .numbers(5, ward)
        .numbers(6, birth)
        .texts(7, towns)
        .names(names);
    if (followUp) {
      base.param(8, "Время", model::ParamType::Number)
          .param(9, "Событие", model::ParamType::Number)
          .param(10, "Группа", model::ParamType::Quality)
          .states(10, {"контрольная", "основная"})
          .param(11, "Гемоглобин", model::ParamType::Number)
          .numbers(8, days)
          .numbers(9, event)
          .numbers(10, group)
          .numbers(11, haemoglobin)
          .page(0, "Основное", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    } else {
      base.page(0, "Основное", {1, 2, 3, 4, 5, 6, 7});
    }
    base.saved().write(
        basePath, model::Paths(root), [] { return display_test::kDisplayNow; },
        [](model::Session& s) {
          s.header.LastChangeDate = model::dayNumber(2026, 12, 15);
          s.baseSettings.NoSaveBackup = 1;
        });
  }

  // The walk over the follow-up base, the pages of the statistics tables filled one by one;
  // off, the walk takes the small base and the main commands.
  bool followUp = true;

  void start() {
    writeAnalysisBase();
    ASSERT_FALSE(HasFatalFailure());
    startOnBase();
    ASSERT_FALSE(HasFatalFailure());
    model::Session& s = session();
    stats::BuildStatisticalTables(s.statTables);
    const int n = s.base.RecordCount;
    s.base.SelectionList(0) = n;
    for (int r = 1; r <= n; ++r) s.base.SelectionList(r) = r;
  }

  static void shot(const QWidget& w, const std::string& name) {
    const char* folder = std::getenv("VORTELA_SCREENSHOTS");
    if (folder == nullptr) return;
    const QSize screen = w.screen()->size();
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    w.screen()->grabWindow(0).save(QString::fromStdString(std::string(folder) + "/" + name + "_" + size + ".png"));
  }

  // Opens the window as its callers do (its form code where it has one) and returns it.
  platform::Form* open(const std::string& name) {
    // The search window is opened by the card's search icon alone.
    if (name == card::APOISK_OTD::ClassName) {
      auto* card = static_cast<card::A_A*>(open(card::A_A::ClassName));
      if (card == nullptr) return nullptr;
      // (Clicked once the card stands on the screen, as a user clicks it.)
      settle(*card);
      testing_support::click(card->control("POIS"), {5, 5});
      display_test::runPendingEvents();
      return windows().find(name);
    }
    // The record lists are filled, shown and docked beside it by the card.
    if (name == "APOISK" || name == "nPOST") {
      auto* card = open(card::A_A::ClassName);
      if (card == nullptr) return nullptr;
      settle(*card);
      return windows().find(name);
    }
    // The weights' histogram is opened by the regression window's command after a fit.
    if (name == "GST_FAN") {
      auto* fan = static_cast<rfa::forms::FAN*>(open(rfa::forms::FAN::ClassName));
      if (fan == nullptr) return nullptr;
      display_test::fitFirstCriterionOverParametersTwoAndThree(*fan);
      fan->KGST_Click();
      display_test::runPendingEvents();
      return windows().find(name);
    }
    // The group chart is opened by a click on a parameter's row of the statistics tables'
    // group table (here Рост by sex), the critical values' table by their caption "Таблица t
    // стьюдента" (the Fisher tables by theirs, its command after).
    if (name == "GST_DO" || name == "FishTab") {
      auto* tables = static_cast<stat_tables::TTBBLL*>(open(stat_tables::TTBBLL::ClassName));
      if (tables == nullptr) return nullptr;
      settle(*tables);
      if (name == "FishTab") {
        tables->label("Labt").onClick();
      } else {
        tables->SSTab1().setTab(2);
        tables->list("SG5").setListIndex(0);
        tables->SG5_Click();
        tables->Gr3().setRow(1);
        tables->Gr3_Click();
      }
      display_test::runPendingEvents();
      return windows().find(name);
    }
    // The pair graph is opened by the statistics tables' correlation matrix with the pair
    // clicked there, and drawn at once: here Вес against Возраст.
    if (name == "GST_K") {
      session().stats.ParamX = 2;
      session().stats.ParamY = 3;
      session().statCharts().showPairScatter();
      return windows().find(name);
    }
    for (int code = 1; code < 100; ++code) {
      const auto named = services::formNameForCode(code);
      if (named && *named == name) {
        platform::ShowFormByCode(session(), code);
        return windows().find(name);
      }
    }
    platform::Form* f = windows().load(name);
    if (f != nullptr && !f->isVisible()) f->Show();
    return f;
  }

  // Every window but the main one goes.
  void closeAllButTheMainWindow() {
    for (platform::Form* f : windows().loadedForms())
      if (f != mainWindow()) windows().unload(*f);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && (qobject_cast<QMenu*>(w) || w->inherits("QDialog"))) w->close();
    display_test::runPendingEvents();
  }

  // The main commands of a window that has them, run in turn as its user runs them, each
  // looked at after it by the name given.
  using Command = std::pair<std::string, std::function<void(platform::Form&)>>;
  static std::vector<Command> mainCommands(const std::string& name, bool allPages) {
    if (name == stat_tables::TTBBLL::ClassName && !allPages)
      return {{"_after", [](platform::Form& w) { static_cast<stat_tables::TTBBLL&>(w).button("Command5").click(); }}};
    if (name == stat_tables::TTBBLL::ClassName) {
      const auto tables = [](platform::Form& w) -> stat_tables::TTBBLL& {
        return static_cast<stat_tables::TTBBLL&>(w);
      };
      return {{"_after", [=](platform::Form& w) { tables(w).button("Command5").click(); }},
              {"_correlation",
               [=](platform::Form& w) {
                 tables(w).SSTab1().setTab(1);
                 tables(w).button("Command4").click();
               }},
              {"_groups",
               [=](platform::Form& w) {  // the measures by sex
                 tables(w).SSTab1().setTab(2);
                 tables(w).list("SG5").setListIndex(0);
                 tables(w).SG5_Click();
               }},
              {"_comparison", [=](platform::Form& w) {  // Рост against Вес, two groups
                 tables(w).SSTab1().setTab(4);
                 for (const auto& [index, group] : {std::pair{0, "Cgrup1"}, {1, "Cgrup2"}}) {
                   tables(w).list("DostR").setListIndex(index);
                   tables(w).DostR_Click();
                   tables(w).button(group).click();
                 }
               }}};
    }
    if (name == "FishTab" && allPages)
      return {{"_fisher", [](platform::Form& w) {
                 if (auto* tables = platform::windowsOf(w.session()).find(stat_tables::TTBBLL::ClassName))
                   static_cast<stat_tables::TTBBLL*>(tables)->label("LabF005").onClick();
               }}};
    if (name == "VIB2_COM" || name == "VIB2")
      return {{"_after", [](platform::Form& w) { static_cast<selection::forms::SelectionForm&>(w).VIBO_Click(); }}};
    if (name == charts::forms::KM::ClassName)
      return {{"_after", [](platform::Form& w) { static_cast<charts::forms::KM&>(w).Комманда1().click(); }}};
    if (name == rfa::forms::FAN::ClassName && !allPages)
      return {{"_after", [](platform::Form& w) {  // Рост over Вес and Возраст
                 display_test::fitFirstCriterionOverParametersTwoAndThree(static_cast<rfa::forms::FAN&>(w));
               }}};
    if (name == rfa::forms::FAN::ClassName) {
      return {{"_after",
               [](platform::Form& w) {  // Рост over Вес and Возраст
                 display_test::fitFirstCriterionOverParametersTwoAndThree(static_cast<rfa::forms::FAN&>(w));
               }},
              {"_days", [](platform::Form& w) {  // the days followed, of dispersions in six figures
                 auto& fan = static_cast<rfa::forms::FAN&>(w);
                 for (int i = 0; i < fan.FlexKrit2().ListCount(); ++i)
                   if (fan.FlexKrit2().List(i).find("Время") != std::string::npos) fan.FlexKrit2().setListIndex(i);
                 fan.Command3D1_Click();  // over the factors of the fit before
               }}};
    }
    return {};
  }

  // The frame on the screen, the controls inside the window, every caption whole, the grids'
  // numbers whole or marked, no menu or list open.
  static std::string check(const std::string& name, platform::Form& w) {
    Findings f;
    f.window = name;
    checkPlaces(w, f);
    checkCaptions(w, f);
    checkMenus(w, f);
    checkChartLabels(w, f);
    checkFramesOverText(w, f);
    checkNothingOpen(f);
    return f.text();
  }

  // Opens every registered window in turn and looks at it, then again after its main command.
  void walk(const std::function<std::string(const std::string&, platform::Form&)>& look) {
    std::vector<std::string> names = windows().registeredNames();
    ASSERT_GE(names.size(), 69u);
    int looked = 0;
    for (const std::string& name : names) {
      if (notOpenedAlone.count(name) != 0) continue;
      SCOPED_TRACE(name);
      QPointer<platform::Form> w = name == "A_KVERON" ? mainWindow() : open(name);
      // A window may unload itself while it is shown alone.
      if (w) display_test::waitFor([&] { return w.isNull() || !w->isVisible() || display_test::upOnTheScreen(*w); });
      if (w.isNull() || !w->isVisible()) {
        // A window that needs what this base does not give (a picture, a record of its own)
        // refuses with its message: nothing of it is on the screen to look at.
        closeAllButTheMainWindow();
        continue;
      }
      settle(*w);
      ++looked;
      shot(*w, name);
      const std::string findings = look(name, *w);
      EXPECT_TRUE(findings.empty()) << name << ":" << findings;
      for (const auto& [suffix, command] : mainCommands(name, followUp)) {
        if (!w || !w->isVisible()) break;
        command(*w);
        display_test::runPendingEvents();
        if (w && w->isVisible()) {
          settle(*w);
          shot(*w, name + suffix);
          const std::string after = look(name, *w);
          EXPECT_TRUE(after.empty()) << name << " after its command " << suffix << ":" << after;
        }
      }
      if (name != "A_KVERON") closeAllButTheMainWindow();
    }
    EXPECT_GE(looked, 60);
  }
};

}  // namespace every_window_walk
