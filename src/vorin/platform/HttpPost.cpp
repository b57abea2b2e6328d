/*
 * Sends one POST through libcurl on a detached thread that the constructor starts. Handle and
 * thread share ownership of a Shared block: the thread fills a result of its own, moves it into
 * the block under the mutex and then sets the done flag, so a caller that sees done() reads a
 * complete result. A URL that AllowedUrl refuses starts no thread; the handle is done at once,
 * with an error.
 */
#include "vorin/platform/HttpPost.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace vorin {

namespace {

constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// Run before a worker starts; otherwise curl_easy_init would do the global set-up itself, possibly
// on two threads at once.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // With 65000 bytes held and 1000 arriving, 536 are kept to reach 65536. The full 1000 is still
    // returned, because libcurl takes any other count as a write error.
    if (out->size() < kMaxAnswerBytes) out->append(data, std::min(bytes, kMaxAnswerBytes - out->size()));
    return bytes;  // the rest is read and dropped, so the transfer still ends normally
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

}  // namespace

struct HttpPost::Shared {
    std::mutex lock;
    HttpResult result;
    std::atomic<bool> done{false};
};

bool HttpPost::AllowedUrl(const std::string& url) {
    const std::string u = Lower(url);
    // The scheme alone is 8 characters, so something must follow it.
    if (u.rfind("https://", 0) == 0) return u.size() > 8;
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                              "http://[::1]:", "http://[::1]/"})
        if (u.rfind(local, 0) == 0) return true;
    return false;
}

HttpPost::HttpPost(HttpRequest request) : shared_(std::make_shared<Shared>()) {
    if (!AllowedUrl(request.url)) {
        shared_->result.error = "the address is not https: " + request.url.substr(0, 200);
        shared_->done = true;
        return;
    }
    InitCurlOnce();
    // The thread owns its copies of shared and request and never uses `this`, so the handle may go
    // first.
    std::thread([shared = shared_, request = std::move(request)] {
        HttpResult r;
        CURL* curl = curl_easy_init();
        if (!curl) {
            r.error = "the HTTP library could not start";
        } else {
            char errorText[CURL_ERROR_SIZE] = {};
            curl_slist* headers = nullptr;
            for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying the body, so request must live through
            // the transfer. The size is given separately, so zero bytes in the body are sent too.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            // Plain http stays enabled for the local addresses; AllowedUrl has already decided
            // which URLs may use it.
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave https
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
            const CURLcode code = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
            if (code != CURLE_OK) {
                r.error = errorText[0] ? errorText : curl_easy_strerror(code);
            } else if (r.status < 200 || r.status > 299) {
                // A 302 ends here as well, since redirects are not followed. The body received is
                // kept beside the error.
                r.error = "HTTP/1.1 " + std::to_string(r.status) + " from the server";
            } else {
                r.success = true;
            }
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
        }
        std::lock_guard<std::mutex> guard(shared->lock);
        shared->result = std::move(r);
        // Set after the result and still under the lock: a poller that sees it early waits in
        // result() for the lock.
        shared->done = true;
    }).detach();
}

HttpPost::~HttpPost() = default;

bool HttpPost::done() const { return shared_->done.load(); }

HttpResult HttpPost::result() const {
    std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->result;
}

}  // namespace vorin
