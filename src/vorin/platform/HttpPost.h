#pragma once
// One HTTP POST on a worker thread of its own, so a slow, silent or unreachable server never
// holds up a frame. The caller polls done() each frame and then reads the result. TLS
// certificates and host names are always checked; connect and total timeouts bound the wait;
// no signals are used (safe beside the game's own threads). Dropping the handle before the
// answer comes leaves the worker to finish on its own, touching nothing but its own state.
#include <memory>
#include <string>
#include <vector>

namespace vorin {

struct HttpRequest {
    std::string url;   // https:// anywhere; plain http:// only to this machine (local servers)
    std::string body;  // sent as is
    std::vector<std::string> headers;  // "Name: value"
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 20;
};

struct HttpResult {
    bool success = false;  // an answer with a 2xx status
    long status = 0;       // 0: no answer at all
    std::string body;      // what the server answered (cut at 64 KiB)
    std::string error;     // why it failed, in words; empty on success
};

class HttpPost {
public:
    explicit HttpPost(HttpRequest request);
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    bool done() const;
    // Valid once done().
    HttpResult result() const;

    // Whether `url` may be posted to: https, or http to 127.0.0.1, ::1 or localhost.
    static bool AllowedUrl(const std::string& url);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vorin
