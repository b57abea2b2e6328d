#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vorin/platform/SettingsFile.h"

using vorin::SettingsFile;

TEST(SettingsFile, KeyValueLinesCommentsAndJunk) {
    const auto file = std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + ".conf");
    {
        std::ofstream out(file);
        out << "# where reports go\n"
            << "  report_host =  reports.example.org   # ours\n"
            << "no equals sign here\n"
            << "= no key\n"
            << "empty =\n"
            << std::string(5000, 'x') << " = long\n"
            << "ad_fill=0.5\r\n";
    }
    ASSERT_TRUE(SettingsFile::Load(file));
    struct Case { const char* key; const char* value; } cases[] = {
        {"report_host", "reports.example.org"}, {"ad_fill", "0.5"}, {"empty", ""}, {"no equals sign here", ""},
        {"missing", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsFile::Get(c.key), c.value) << c.key;
    // A file that is not there is no settings, not an error; what was loaded before is gone.
    std::filesystem::remove(file);
    EXPECT_TRUE(SettingsFile::Load(file));
    EXPECT_EQ(SettingsFile::Get("report_host"), "");
    // A folder in its place cannot be read.
    std::filesystem::create_directories(file);
    EXPECT_FALSE(SettingsFile::Load(file));
    std::filesystem::remove_all(file);
}
