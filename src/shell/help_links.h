#pragma once
// The web addresses of the help: pages of the program's web site, its instruction videos
// and descriptions of the statistical methods. The program never opens them itself: a click
// copies an address to the clipboard for the user's browser. The video links are in
// video_links.cpp, several of them pointing into one video at different start times.

#include <array>
#include <string_view>

namespace shell {

inline constexpr std::string_view kProgramSiteAddress = "https://vortela.example/";
inline constexpr std::string_view kQuestionnaireHelpPage = "https://vortela.example/help/anketa";
inline constexpr std::string_view kDataKeepingHelpPage = "https://vortela.example/help/subd";
// The introductory video that the card's help panel offers.
inline constexpr std::string_view kIntroVideoAddress = "https://vortela.example/video/intro";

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
