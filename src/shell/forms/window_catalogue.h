#pragma once
// Every window class of the program, made known to a Session's window registry so that the
// dispatcher and the windows themselves can create them by name.

namespace platform {
class WindowRegistry;
}

namespace shell {

void registerWindows(platform::WindowRegistry& windows);

}  // namespace shell
