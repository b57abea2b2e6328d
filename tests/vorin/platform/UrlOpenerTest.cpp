/*
 * Swaps the static URL handler for lambdas to check which addresses Open passes on and that its
 * result follows the handler's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorin/platform/UrlOpener.h"

using vorin::UrlOpener;

TEST(UrlOpener, OnlyPlainWebAddressesReachTheHandler) {
    std::vector<std::string> opened;
    UrlOpener::SetBackend([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case { const char* url; bool accepted; } cases[] = {
        {"http://example.org", true},
        {"https://example.org/a?b=c", true},
        {"HTTP://example.org", false},          // the scheme is matched exactly
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},                      // nothing after the scheme
        {"https://example.org/ --new-window", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << c.url;
    // Return values alone would not show a refused address slipping through to the handler, so the
    // recorded list must hold exactly the two accepted ones, in order.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org", "https://example.org/a?b=c"}));

    // A handler that cannot start reports it.
    UrlOpener::SetBackend([](const std::string&) { return false; });
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    // The backend is static state that outlasts this test, so the stub is removed.
    UrlOpener::SetBackend(nullptr);
}
