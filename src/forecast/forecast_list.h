#pragma once
// The forecast window's logic: the grid of stored functions with their forecasts for the
// card's record, the append of the current fit, the selection and the deletion of a function.

#include <string>

namespace model {
class Session;
}

namespace forecast {

// What the logic needs of the forecast window and of the windows it reaches.
class ForecastListView {
 public:
  virtual ~ForecastListView() = default;
  // The grid: row 0 the header, row k function k; columns 0 name, 1 forecast, 2 F.
  virtual void setRows(int rows) = 0;
  virtual int rows() const = 0;
  virtual void setCell(int row, int col, const std::string& text) = 0;
  virtual int currentRow() const = 0;
  virtual void setCurrentRow(int row) = 0;
  virtual void setLID(const std::string& text) = 0;
  // The function editor's criterion-kind box (Txt11), when the editor is loaded.
  virtual void setKind(const std::string& /*text*/) {}
  // The function editor shows function CurrentForecast, when it is visible.
  virtual void showInEditor() {}
  // The card: whether it is shown, and its page laid out and filled for PagePositionColumns.
  virtual bool cardVisible() const { return false; }
  virtual void layOutCard() {}
};

// GRIID: 1 + K rows, each function's name in column 0, the other cells of those rows empty.
void GRIID(model::Session& s, ForecastListView& view);
// Every function evaluated for the card's record; LID shows the record's number.
void FillForecastModelList(model::Session& s, ForecastListView& view);
// The click on the grid: function of the current row chosen; with the card shown, the card
// shows the record's values of the function's factors and the row its rounded forecast.
void selectFunction(model::Session& s, ForecastListView& view);
// ДОПИСАТЬ: the current fit appended as a new last row, which is then selected.
void DOP_PROGN_Click(model::Session& s, ForecastListView& view);
// УДАЛИТЬ: the function of the current row deleted (nothing but the message at row 0).
void K8_Click(model::Session& s, ForecastListView& view);

}  // namespace forecast
