#include "vorin/platform/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "vorin/core/Log.h"

namespace vorin {

namespace {

UrlOpener::Backend& CurrentBackend() {
    static UrlOpener::Backend backend;
    return backend;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    const bool http = StartsWith(url, "http://") && url.size() > 7;
    const bool https = StartsWith(url, "https://") && url.size() > 8;
    if (!http && !https) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: only http and https addresses are opened: " + url);
        return false;
    }
    const Backend& backend = CurrentBackend();
    return backend ? backend(url) : LaunchXdgOpen(url);
}

void UrlOpener::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

bool UrlOpener::LaunchXdgOpen(const std::string& url) {
    // Everything the child needs is built before fork: between fork and exec only
    // async-signal-safe calls are allowed (the game has other threads).
    std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Double fork: the grandchild runs xdg-open and is adopted by init, so the game neither waits
    // for the browser nor leaves a zombie behind.
    const pid_t child = fork();
    if (child < 0) {
        Log::Error(std::string("UrlOpener: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        if (fork() != 0) _exit(0);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vorin
