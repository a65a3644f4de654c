#pragma once
// The form codes through which windows open one another: each names one window class.

#include <optional>
#include <string_view>

namespace services {

// The window class a form code names, or nothing for a code that names no window
// (including 0, which is not a window).
std::optional<std::string_view> formNameForCode(int code);

// What the dispatcher does to a window before showing it, for the two windows that need it.
enum class BeforeShow { Nothing, ShowForecastButton, ShowThenExportMenu };
BeforeShow beforeShowForCode(int code);

}  // namespace services
