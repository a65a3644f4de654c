#pragma once
// Window options: process-wide, outliving the windows, read and written through the
// windows' settings files.

namespace model {

struct WindowOptions {};

}  // namespace model
