#include "rfa/factor_types.h"

#include "model/base.h"

namespace rfa {

std::optional<std::string> factorRefusal(const model::Base& b, int p) {
  // Parameter 0 is the record's name (the general list's heading stands for it): a text,
  // whatever type a base keeps for that column.
  const auto type = p == 0 ? model::ParamType::Text : b.ParamTypes(p);
  switch (type) {
    case model::ParamType::Number:
    case model::ParamType::Date: return std::nullopt;
    case model::ParamType::Quality:
      if (b.StateCounts(p) <= 2) return std::nullopt;
      return " В качественном параметре: < " + model::cellText(b.ParamNames(p)) +
             " >\nболее двух качественных состояний - < " + std::to_string(b.StateCounts(p)) +
             " >\n\nДЛЯ ВКЛЮЧЕНИЯ В РАСЧЕТ\nИЗМЕНИТЕ ТИП НА ЧИСЛОВОЙ";
    case model::ParamType::Text: return "Параметр текстовой и не может быть включен в расчетную схему";
    default:
      // Pictures, times, the second text kind and the dynamic kinds hold no number per record.
      return "Параметр нечисловой и не может быть включен в расчетную схему";
  }
}

}  // namespace rfa
