/*
 * Checks the roff manual page made from the command-line option table, and the text printed for
 * --version. The page test fills a CLI::App through DescribeOptions, renders it with ManualPage,
 * then walks the same app's options, so an option added to the table has its long names and help
 * text checked without a new expectation. Those expected strings go through RoffEscape, whose own
 * output is pinned against literals first.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/BuildInfo.h"
#include "app/ManualPage.h"
#include "app/Options.h"

using dravenna::ManualPage;
using dravenna::RoffEscape;

TEST(ManualPageTest, RoffEscapeKeepsTextLiteral) {
    // In roff, \- prints a real minus, \e prints a backslash, and \& has no width but keeps a dot
    // or quote from being first on its line.
    struct Case { const char* in; const char* out; } cases[] = {
        {"--fixed-dt", "\\-\\-fixed\\-dt"},
        {"a\\b", "a\\eb"},
        {".hidden", "\\&.hidden"},           // would start a roff request
        {"'quoted", "\\&'quoted"},
        {"separated by ';'", "separated by ';'"},  // only a leading quote matters
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RoffEscape(c.in), c.out) << c.in;
}

TEST(ManualPageTest, EveryOptionOfTheTableWithItsHelpTextAndLimits) {
    CLI::App app;
    dravenna::Options options;
    std::string dataDir;
    dravenna::DescribeOptions(app, options, dataDir);
    bool secret = false;
    app.add_flag("--secret", secret, "Not for players")->group("");  // hidden from --help
    const std::string page = ManualPage(app, "2026-12-25");

    // rfind from position 0 can only match at the very start, so the header has to open the page.
    EXPECT_EQ(page.rfind(".TH DRAVENNA 6 \"2026-12-25\" \"Dravenna " + std::string(dravenna::BuildVersion()) + "\"", 0), 0u);
    EXPECT_NE(page.find("dravenna \\- drive, drift and tune cars in an open town\n"), std::string::npos);
    // A missing OPTIONS heading gives npos, which stops the test at the assertion before substr
    // could throw.
    const auto from = page.find(".SH OPTIONS\n"), to = page.find(".SH FILES\n");
    ASSERT_LT(from, to);
    const std::string optionsSection = page.substr(from, to - from);
    int listed = 0;
    for (const CLI::Option* opt : app.get_options()) {
        // CLI11 hides options whose group is empty, so --secret must not be demanded here.
        if (opt->get_group().empty()) continue;
        ++listed;
        for (const auto& name : opt->get_lnames())
            EXPECT_NE(optionsSection.find("\\fB\\-\\-" + RoffEscape(name) + "\\fR"), std::string::npos) << name;
        EXPECT_NE(optionsSection.find("\n" + RoffEscape(opt->get_description())), std::string::npos) << opt->get_name();
    }
    // Keeps the loop above from passing on an empty table.
    EXPECT_GE(listed, 15);
    EXPECT_NE(page.find(".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"), std::string::npos);
    EXPECT_NE(page.find("\\fB\\-\\-verbose\\fR, \\fB\\-\\-log\\fR"), std::string::npos);
    EXPECT_NE(page.find("\\fB\\-\\-fixed\\-dt\\fR \\fIFLOAT\\fR\n"), std::string::npos);
    EXPECT_NE(page.find("\n.br\nAccepts FLOAT in [0.0001 \\- 1].\n"), std::string::npos);
    // The upper limit is 2^64 - 1, which a double would round to ...616.
    EXPECT_NE(page.find("\n.br\nAccepts INT in [0 \\- 18446744073709551615].\n"), std::string::npos);
    EXPECT_EQ(page.find("secret"), std::string::npos);
}

TEST(ManualPageTest, VersionFlagPrintsVersionAndCommit) {
    dravenna::Options options;
    const char* argv[] = {"dravenna", "--version"};
    testing::internal::CaptureStdout();
    auto rc = dravenna::ParseOptions(2, const_cast<char**>(argv), options);
    // Ends the capture before the first assertion that can leave the test.
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(rc.has_value());
    EXPECT_EQ(*rc, 0);
    EXPECT_EQ(out, "dravenna " + std::string(dravenna::BuildVersion()) + " (commit " + dravenna::BuildCommit() + ")\n");
    EXPECT_FALSE(std::string(dravenna::BuildCommit()).empty());
}
