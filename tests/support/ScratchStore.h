#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/samples/CoreSample.h"
#include "support/FreshWorld.h"
#include "vorin/core/Time.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna::testing {

// Runner tests drive the core sample scene against a player database of their own, in a folder
// named per process so parallel test runs never share a store, removed again after each test.
class ScratchStore : public ::testing::Test {
protected:
    explicit ScratchStore(const char* prefix) : prefix_(prefix) {}
    void SetUp() override {
        vorin::Time::Reset();
        dravenna::RegisterCoreSample();
        dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        vorin::DataDir::Override(dir_);
        vorin::PlayerPrefs::Open(dir_ / "player.db");
    }
    void TearDown() override {
        vorin::PlayerPrefs::Close();
        EndWorld();
        std::filesystem::remove_all(dir_);
    }
    std::string prefix_;
    std::filesystem::path dir_;
};

}  // namespace dravenna::testing
