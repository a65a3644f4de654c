#pragma once
// What the editing of conditions in the selection windows shares beyond the window state
// (selection_window.h holds the edits themselves).

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/locale_formats.h"

namespace selection {

// The day number of a date typed into a date bound: every blank, ".", "/" and "-" becomes
// joiner, and the text is read as the system reads a date (in the locale's order) with joiner
// as its separator. Nullopt when it is no date.
std::optional<std::int32_t> typedDateDay(std::string_view typed, char joiner, const model::LocaleFormats& formats);

}  // namespace selection
