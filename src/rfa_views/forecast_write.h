#pragma once
// Keeping the calculated criterion values of a fit in the base: a new number parameter at
// the end of the parameter list, "F " and the criterion's name, filled from the fit chart
// window's table. It changes the base's structure, so it passes the settings gate and the
// edit rights, and marks the base for the full save that carries the values.

#include <cstdint>
#include <string_view>

namespace model {
class Session;
}

namespace rfa_views {

inline constexpr std::string_view kNoParamRoomMessage = "Добавьте пустых параметров в конец анкеты";

struct ForecastWrite {
  bool written = false;
  int param = 0;            // the new parameter
  std::int32_t values = 0;  // the rows written
};

// The write (Label3's Click) without the save offer that follows it. Refused by the settings
// gate or the rights (mode 2 says so once), or without a free parameter slot (told), it
// changes nothing. Rows without a record number in 1..RecordCount or a number in column 4
// are skipped; a later row of the same record wins.
ForecastWrite WriteForecastParameter(model::Session& s);

}  // namespace rfa_views
