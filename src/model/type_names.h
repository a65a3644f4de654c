#pragma once
// The words that name the parameter types in the windows, indexed by the type code 0..17.
// A code without a word (2, 4, 6, 8, 9, 12..14, 16) has an empty text.

#include <array>
#include <string_view>

namespace model {

using TypeWords = std::array<std::string_view, 18>;

// The type as the questionnaire editor and the analysis windows name it.
inline constexpr TypeWords TypeNames = {"качество", "число",    "", "picture", "", "текст",      "", "дата",     "", "",
                                        "ТАБЛ-кач", "ТАБЛ-чис", "", "",        "", "ТАБЛ-текст", "", "ТАБЛ-дата"};
// The type as a card field: the questionnaire's kinds are marked "АНК-".
inline constexpr TypeWords CardTypeNames = {"АНК-качество",
                                            "АНК-число",
                                            "",
                                            "АНК-picture",
                                            "",
                                            "АНК-текст",
                                            "",
                                            "АНК-дата",
                                            "",
                                            "",
                                            "ТАБЛ-кач",
                                            "ТАБЛ-чис",
                                            "",
                                            "",
                                            "",
                                            "ТАБЛ-текст",
                                            "",
                                            "ТАБЛ-дата"};
// The form that edits a parameter of the type.
inline constexpr TypeWords TypeFormNames = {"АНКЕТА",  "АНКЕТА",  "", "АНКЕТА", "", "АНКЕТА",  "", "АНКЕТА", "", "",
                                            "ТАБЛИЦА", "ТАБЛИЦА", "", "",       "", "ТАБЛИЦА", "", "ТАБЛИЦА"};

// The word of a type code; empty for a code outside 0..17.
constexpr std::string_view typeWord(const TypeWords& words, int code) {
  return code >= 0 && code < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(code)]
                                                            : std::string_view();
}

}  // namespace model
