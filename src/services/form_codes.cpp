/*
 * Maps a window's numeric code to its class name and to the extra step wanted before it is shown.
 * The two lookups are independent and keep no state.
 */
#include "services/form_codes.h"

#include <array>
#include <utility>

namespace services {

namespace {

// Searched from the front, so the order is free, but a repeated code would hide the later entry.
// Two codes may share a name, as 12 and 30 do. The array size must follow the number of entries.
constexpr std::array<std::pair<int, std::string_view>, 35> kForms{{
    {3, "ANKET"},       {5, "BLANK"},        {11, "FAN"},           {12, "GST_minus1"},  {14, "TTBBLL"},
    {15, "FAN_OPT1"},   {16, "FAN_PROGNOZ"}, {17, "FAN_TABL"},      {18, "FAN_UST"},     {19, "FAN_VIBORKA"},
    {20, "frmIMPORT1"}, {21, "FrmPoTab"},    {23, "GRAF_DIN"},      {24, "GRAFIC3"},     {26, "GST_DO"},
    {27, "GST_FAN"},    {28, "GST_GRAF"},    {29, "GST_K"},         {30, "GST_minus1"},  {31, "GST_VIB"},
    {32, "KM"},         {33, "KOMPLEKT"},    {34, "KOPII"},         {35, "NASTR_NAUKA"}, {37, "NEW_BASE"},
    {38, "nPOST"},      {39, "NstMenu"},     {40, "OPERATE"},       {41, "OPT2"},        {42, "PATROL"},
    {45, "TEXBASE"},    {46, "VIB2_COM"},    {47, "VIB2_VIBORKA2"}, {50, "ANKE_ZRT"},    {51, "ANKE_ZRT2"},
}};

}  // namespace

std::optional<std::string_view> formNameForCode(int code) {
  if (code == 0) return std::nullopt;
  for (const auto& [c, name] : kForms) {
    if (c == code) return name;
  }
  return std::nullopt;
}

// Codes without a window also give Nothing, so this result does not tell whether a code is known.
BeforeShow beforeShowForCode(int code) {
  if (code == 16) return BeforeShow::ShowForecastButton;
  if (code == 46) return BeforeShow::ShowThenExportMenu;
  return BeforeShow::Nothing;
}

}  // namespace services
