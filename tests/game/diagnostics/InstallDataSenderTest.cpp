/*
 * Runs the install reporter against small HTTP servers on the loopback address and checks what it
 * posts, what it logs and what it stores. Launch adds a sender, points it at a server and steps
 * frames while the post runs, so the answer is handled as in the game. LocalServer records each
 * request on its own thread before answering, and LogLines collects the messages logged meanwhile.
 * The preference store outlives each launch within a test, which is how a second launch can differ
 * from the first.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/DatabaseKeys.h"
#include "game/diagnostics/InstallDataSender.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/World.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/SettingsFile.h"

using namespace dravenna;
using namespace vorin;

namespace {

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with `status`
// and `answer`, or, when `silent`, reads the request and never answers.
class LocalServer {
public:
    // Port 0 lets the system pick a free port, and getsockname reads it back for url(). The thread
    // starts last, in the constructor body, when the socket is listening and all members, even
    // those declared after thread_, have been built. A client can therefore connect as soon as the
    // constructor returns.
    LocalServer(int status, std::string answer, bool silent = false)
        : status_(status), answer_(std::move(answer)), silent_(silent) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        // The flag is set first, then shutdown wakes a blocked accept with an error, which ends
        // Serve. Held connections are closed only after the join, because until then the server
        // thread may still add to them.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (int c : held_) ::close(c);
    }
    // Plain http, so tests assign this straight to webUrl instead of going through ReportUrl,
    // which builds https addresses.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + InstallDataSender::kPath; }
    std::vector<std::string> bodies() {
        // Returns a copy made under the lock, since the server thread may append at any time.
        std::lock_guard<std::mutex> g(lock_);
        return bodies_;
    }
    std::vector<std::string> heads() {
        std::lock_guard<std::mutex> g(lock_);
        return heads_;
    }

private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string in;
            char buf[4096];
            // npos means the length is not known yet. Once the blank line ending the head has
            // arrived, the total becomes head + 4 + Content-Length: a head of 150 bytes and a body
            // of 200 give 354. The loop then reads until that many bytes are in, however the
            // request was split up.
            std::size_t want = std::string::npos;
            while (want == std::string::npos || in.size() < want) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                // The client closed or the read failed; what has arrived so far is still recorded.
                if (n <= 0) break;
                in.append(buf, static_cast<std::size_t>(n));
                const auto end = in.find("\r\n\r\n");
                if (end != std::string::npos && want == std::string::npos) {
                    std::size_t length = 0;
                    const auto at = in.find("Content-Length: ");
                    // 16 is the length of "Content-Length: ", and stoul stops at the carriage
                    // return after the digits. Without the header the length stays 0 and the
                    // request ends with its head.
                    if (at != std::string::npos) length = std::stoul(in.substr(at + 16));
                    want = end + 4 + length;
                }
            }
            const auto end = in.find("\r\n\r\n");
            {
                // Recorded before the reply goes out, so a client that has its answer can count on
                // finding its request in bodies().
                std::lock_guard<std::mutex> g(lock_);
                heads_.push_back(in.substr(0, end));
                bodies_.push_back(end == std::string::npos ? "" : in.substr(end + 4));
            }
            if (silent_) {
                held_.push_back(c);  // the connection stays open, unanswered
                continue;
            }
            // Content-Length and the close tell the client where the answer ends. MSG_NOSIGNAL
            // keeps a client that has already hung up from ending the test process with SIGPIPE.
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " +
                                      std::to_string(answer_.size()) + "\r\nConnection: close\r\n\r\n" + answer_;
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int status_;
    std::string answer_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::string> bodies_, heads_;
    // Touched by the server thread alone until the destructor has joined it, so it needs no lock.
    std::vector<int> held_;
};

// Listens for as long as it is in scope. A new one per case keeps an earlier case's error line
// from satisfying a later check.
struct LogLines {
    LogLines() {
        id = Log::AddListener([this](const std::string& m, const std::string&, LogType type) {
            std::lock_guard<std::mutex> g(lock);
            lines.push_back({m, type});
        });
    }
    ~LogLines() { Log::RemoveListener(id); }
    bool Has(const std::string& prefix, LogType type) {
        std::lock_guard<std::mutex> g(lock);
        // rfind with position 0 can only match at the start, so this tests for a prefix:
        // "Successful: thanks" matches, the same words further along a line do not.
        for (const auto& [m, t] : lines)
            if (t == type && m.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::mutex lock;
    std::vector<std::pair<std::string, LogType>> lines;
    int id = 0;
};

class InstallDataSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("report-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        PlayerPrefs::DeleteAll();
        // Adding a sender reads its host from the settings, so one left by another test would give
        // it an address.
        SettingsFile::Clear();
    }
    void TearDown() override {
        SettingsFile::Clear();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // One launch: a sender posting to `url`, frames until its answer is handled (or `most` seconds).
    InstallDataSender* Launch(const std::string& url, long totalTimeout = 5, double most = 10) {
        auto* sender = GameObject::Create("Reporter")->AddComponent<InstallDataSender>();
        // The address is set between AddComponent, which fills in webUrl from the settings, and
        // the first frame, after which the post is under way.
        sender->webUrl = url;
        sender->connectTimeoutSeconds = 2;
        sender->totalTimeoutSeconds = totalTimeout;
        // The limit is in real time because the network does not follow the simulated frame step.
        // It should stay above totalTimeout, so that a timeout ends in the sender's own error and
        // not in this loop giving up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(most);
        World::Get().Frame(1.0f / 60.0f);
        while (sender->sending() && std::chrono::steady_clock::now() < until) {
            World::Get().Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return sender;
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(InstallDataSenderTest, ASuccessIsRememberedAndLaterLaunchesSayReopen) {
    LocalServer server(200, "thanks");
    LogLines log;
    Launch(server.url());
    EXPECT_TRUE(log.Has("Successful: thanks", LogType::Log));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::HasSentBefore), 1);
    Launch(server.url());

    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(server.heads()[0].find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(server.heads()[0].rfind(std::string("POST ") + InstallDataSender::kPath + " HTTP/1.1", 0), 0u);
    // ordered_json keeps the keys in the order they were sent; plain json would sort them and the
    // comparison of names below would say nothing about order.
    const auto first = nlohmann::ordered_json::parse(bodies[0]);
    const auto second = nlohmann::ordered_json::parse(bodies[1]);
    std::vector<std::string> names;
    for (const auto& [k, v] : first.items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"date", "first_open_count", "device_id", "api_version", "is_reopen",
                                                "company_name", "product_name"}));
    EXPECT_EQ(first["first_open_count"], 1);
    EXPECT_EQ(first["is_reopen"], false);
    EXPECT_EQ(first["api_version"], "Unknown");
    EXPECT_EQ(first["date"], InstallDataSender::TodayUtc());
    // The flag stored after the first success turns the pair from 1 and false into 0 and true.
    EXPECT_EQ(second["first_open_count"], 0);
    EXPECT_EQ(second["is_reopen"], true);
}

// No answer, a 500, a server that never answers: an error line, nothing stored, and the next
// launch still reports a first open.
TEST_F(InstallDataSenderTest, FailuresLogAPostErrorAndStoreNothing) {
    LocalServer failing(500, "oops");
    LocalServer silent(200, "", true);
    // The silent server uses up its whole timeout, so it gets 1 second to keep the test short.
    struct Case { const char* name; std::string url; long timeout; } cases[] = {
        {"500", failing.url(), 5},
        {"never answers", silent.url(), 1},
    };
    for (const auto& c : cases) {
        LogLines log;
        Launch(c.url, c.timeout);
        EXPECT_TRUE(log.Has("POST Error: ", LogType::Error)) << c.name;
        // HasKey tells a missing key from a stored 0, which GetInt might not.
        EXPECT_FALSE(PlayerPrefs::HasKey(keys::HasSentBefore)) << c.name;
    }
    // Exactly one body also shows that the 500 was not followed by a second try.
    ASSERT_EQ(failing.bodies().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(failing.bodies()[0])["first_open_count"], 1);
    {
        LogLines log;
        Launch("http://127.0.0.1:9" + std::string(InstallDataSender::kPath));  // nothing listens there
        EXPECT_TRUE(log.Has("POST Error: ", LogType::Error));
    }
    LocalServer good(200, "ok");
    Launch(good.url());
    ASSERT_EQ(good.bodies().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(good.bodies()[0])["first_open_count"], 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::HasSentBefore), 1);
}

TEST_F(InstallDataSenderTest, ASilentServerNeverHoldsUpAFrame) {
    LocalServer silent(200, "", true);
    auto* sender = GameObject::Create("Reporter")->AddComponent<InstallDataSender>();
    sender->webUrl = silent.url();
    // Far longer than 30 frames take, so the post cannot have timed out by the check below.
    sender->totalTimeoutSeconds = 30;
    // Frames go on while the post waits: a post that held its frame would be over by now.
    for (int i = 0; i < 30; ++i) World::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(sender->sending());
    // The scene going away mid-post is fine too: the worker finishes on its own.
    Destroy(sender->gameObject());
    // This frame lets the destruction take effect while the post is still unanswered.
    World::Get().Frame(1.0f / 60.0f);
}

TEST_F(InstallDataSenderTest, OffWithoutAHostAndOnlyHostNamesMakeAnAddress) {
    // Nothing configured: no address, no post, no line.
    {
        LogLines log;
        auto* sender = GameObject::Create("Reporter")->AddComponent<InstallDataSender>();
        World::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(sender->webUrl, "");
        EXPECT_FALSE(sender->sending());
        EXPECT_FALSE(log.Has("POST Error: ", LogType::Error));
    }
    // Only a host name with an optional port is accepted. A path, user part, space, scheme or
    // missing name gives an empty address, and an empty address means no post.
    struct Case { const char* host; std::string url; } cases[] = {
        {"reports.example.org", std::string("https://reports.example.org") + InstallDataSender::kPath},
        {"reports.example.org:8443", std::string("https://reports.example.org:8443") + InstallDataSender::kPath},
        {"", ""},
        {"evil.org/steal?x=", ""},
        {"user@evil.org", ""},
        {"a b", ""},
        {"http://evil.org", ""},
        {":443", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InstallDataSender::ReportUrl(c.host), c.url) << c.host;

    // Set before the component is added, since webUrl is already filled in when AddComponent
    // returns.
    SettingsFile::Set(InstallDataSender::kHostSetting, "reports.example.org");
    auto* configured = GameObject::Create("Reporter")->AddComponent<InstallDataSender>();
    EXPECT_EQ(configured->webUrl, std::string("https://reports.example.org") + InstallDataSender::kPath);
    // No frame has run since the sender was added, so the address is only read here and nothing is
    // posted to it.
    Destroy(configured->gameObject());
}

TEST_F(InstallDataSenderTest, TheRecordIsPlainJsonWhateverTheDeviceIsCalled) {
    // The quotes and the newline must survive escaping and parsing. The byte 0xFF is never valid
    // in UTF-8, so it comes back as the replacement character U+FFFD, the bytes EF BF BD.
    const std::string body = InstallDataSender::RecordJson("2026-12-25", 1, "Pad \"X\"\n\xff", "Unknown", false,
                                                           "Dravenna Studio", "Dravenna");
    const auto j = nlohmann::json::parse(body);
    EXPECT_EQ(j["device_id"], "Pad \"X\"\n\xEF\xBF\xBD");
    // Compares the raw text, which fixes the key order and the absence of spaces, neither of which
    // parsing would show.
    EXPECT_EQ(body.rfind("{\"date\":\"2026-12-25\",\"first_open_count\":1,", 0), 0u) << body;
}
