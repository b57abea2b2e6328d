// Photo file names: the local time to the second, and a number after it for every further photo
// of the same second, whether that one is already on disk or only queued.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "game/cameras/PhotoCapture.h"

namespace dravenna {
namespace {

namespace fs = std::filesystem;

TEST(PhotoCapture, PhotosOfTheSameSecondGetNumberedNames) {
    const fs::path folder = fs::temp_directory_path() / ("dravenna-photos-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 1;
    t.tm_hour = 18;
    t.tm_min = 4;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);

    std::set<std::string> queued;
    const fs::path first = PhotoCapture::PhotoPath(folder, when, queued);
    EXPECT_EQ(first, folder / "Dravenna 2026-05-01 18-04-09.png");
    // The first is queued, not yet written: the second of that second is numbered.
    queued.insert(first.filename().string());
    const fs::path second = PhotoCapture::PhotoPath(folder, when, queued);
    EXPECT_EQ(second.filename(), "Dravenna 2026-05-01 18-04-09 (2).png");
    // Both written and nothing queued: the third still finds a free name.
    std::ofstream(first) << "x";
    std::ofstream(second) << "x";
    EXPECT_EQ(PhotoCapture::PhotoPath(folder, when, {}).filename(), "Dravenna 2026-05-01 18-04-09 (3).png");
    // A second later starts again without a number.
    EXPECT_EQ(PhotoCapture::PhotoPath(folder, when + 1, {}).filename(), "Dravenna 2026-05-01 18-04-10.png");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace dravenna
