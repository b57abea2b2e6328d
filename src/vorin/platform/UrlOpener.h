#pragma once
// Opens a web address in the system's browser. Only http:// and https:// addresses are handed on,
// and on the desktop they go straight to `xdg-open` as one argument (fork/exec, never a shell), so
// no text in an address can run a command. Tests replace the back-end to see what would open.
#include <functional>
#include <string>

namespace vorin {

class UrlOpener {
public:
    // The platform call; returns false when the handler could not be started.
    using Backend = std::function<bool(const std::string& url)>;

    // True when the address was accepted (http/https, no control characters) and handed on.
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);
    // Replaces the platform call (null restores xdg-open).
    static void SetBackend(Backend backend);
    // The desktop back-end: `xdg-open url` in a child process that is not waited for.
    static bool LaunchXdgOpen(const std::string& url);
};

}  // namespace vorin
