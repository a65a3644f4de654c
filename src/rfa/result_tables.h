#pragma once
// The result tables of a fit: the calculation table of every term (FANGr1), the same terms
// for the weight histogram (GrDo with its chart input), and the table of experiments
// against calculated values (Grid2), ordered by calculated value.

#include <array>
#include <string_view>

namespace model {
class Session;
}

namespace rfa {

// Column headings of the calculation table; column 0 carries the criterion and the fit.
inline constexpr std::array<std::string_view, 10> kCalculationTableHeadings{
    " N", " наим", " ВЕС(F)", "изм(F)", "K(вес)", "порядок", "Xопт(Fmin)", "Xопт(Fmax)", "Pmin", "Pmax"};
// Column headings of the experiment table.
inline constexpr std::array<std::string_view, 8> kExperimentTableHeadings{"№",       "№№", "наименование", "опыт",
                                                                          "прогноз", "d1", "прогноз(-1)",  "d2"};

// FillResultTables: FANGr1, GrDo, ChartInputTable and ChartTotalCount from the last fit.
void FillResultTables(model::Session& s);

// OP_PROG_FAN: sorts the experiments by calculated value (equal values keep their order)
// and writes them into Grid2 with their experimental and calculated values and the
// difference; the leave-one-out columns start empty. Does nothing but size the table
// before the first calculation (ResultTableState 0).
void OP_PROG_FAN(model::Session& s);

}  // namespace rfa
