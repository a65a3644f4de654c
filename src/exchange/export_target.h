#pragma once
// The export target window's list: the records not sent yet (export number empty or 0), one
// grid row each with all their values, each row marked for sending, for never sending or not
// at all. The send exports the send-marked records into the network export folder and gives
// the never-marked ones the export number -1. The marks are the window's own state; the grid
// only shows them as the colour of the row's first cell.

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/record_export.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace exchange {

enum class RowMark : std::uint8_t { None, Send, Never };

// &HBBGGRR: teal for sending, light red for never sending, the window background for none.
inline constexpr std::uint32_t kSendMarkColour = 0xC0C000;
inline constexpr std::uint32_t kNeverMarkColour = 0x8080FF;
inline constexpr std::uint32_t kNoMarkColour = 0x80000005u;
std::uint32_t markColour(RowMark mark);

inline constexpr const char* kSelectAllCaption = "Выделить все / снять отметки";
inline constexpr const char* kMarkAllCaption = "выделить все";
inline constexpr const char* kClearAllCaption = "снять все отметки";

// "Не отправлено записей: N".
std::string notSentText(int count);

class ExportTargetView {
 public:
  virtual ~ExportTargetView() = default;
  virtual services::Grid& grid() = 0;                                    // AVTO_FIO2
  virtual void setSelectAll(bool teal, const std::string& caption) = 0;  // VidVse
  virtual void closeWindow() = 0;
};

// The window's layout for its size in twips.
struct ExportTargetLayout {
  int width = 0;  // the window's width after the cut
  int gridLeft = 100, gridTop = 600, gridWidth = 0, gridHeight = 0;
  int sendLeft = 0;    // Otpr
  int shapeWidth = 0;  // FF1
};
ExportTargetLayout exportTargetLayout(int width, int height);

class ExportTarget {
 public:
  // flush: how a send flushes its files to the disk; empty, flushFileSystemOf.
  ExportTarget(model::Session& s, ExportTargetView& view, FlushToDisk flush = {});

  // "Отправить в <folder>", and the label above the list.
  std::string caption() const;
  std::string listLabel() const;

  // GIS.LLoad: the pending records listed again, every row marked for sending.
  void LLoad();
  // A click and a double click on a data row of the grid (the grid's current row).
  void AVTO_FIO2_Click(int row);
  void AVTO_FIO2_DblClick(int row);
  void VidVse_Click();
  // Sends; returns how many send-marked records were not written (told when any). When the
  // disk reports a failure as the send flushes its files, every file of the send is taken
  // back with its number, so that those records stay pending. The window closes when nothing
  // is pending afterwards.
  int Otpr_Click();

  const std::vector<std::int32_t>& pending() const { return pending_; }
  RowMark mark(int row) const;

 private:
  void setMark(int row, RowMark mark);
  void paint(int row);

  model::Session& s_;
  ExportTargetView& view_;
  FlushToDisk flush_;
  std::vector<std::int32_t> pending_;
  std::vector<RowMark> marks_;  // by list position (grid row - 1)
  bool selectAllTeal_ = false;
};

}  // namespace exchange
