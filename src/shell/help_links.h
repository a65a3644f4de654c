#pragma once
// The web addresses the help shows: descriptions of the statistical methods of the criteria
// board, in a public encyclopaedia. The program never opens them itself; the user copies
// one from its box. No video and no web page of the program's own comes with it.

#include <array>
#include <string_view>

namespace shell {

// Descriptions of the eight criteria of the statistics board, in their order.
inline constexpr std::array<std::string_view, 8> kMethodDescriptionAddresses = {
    "https://ru.wikipedia.org/wiki/T-критерий_Стьюдента",
    "https://ru.wikipedia.org/wiki/T-критерий_Стьюдента",
    "https://ru.wikipedia.org/wiki/T-критерий_Стьюдента",
    "https://ru.wikipedia.org/wiki/Критерий_согласия_Пирсона",
    "https://ru.wikipedia.org/wiki/Точный_тест_Фишера",
    "https://ru.wikipedia.org/wiki/F-тест",
    "https://ru.wikipedia.org/wiki/Корреляция",
    "https://ru.wikipedia.org/wiki/Коэффициент_корреляции_Спирмена",
};

}  // namespace shell
