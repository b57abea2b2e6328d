/*
 * Checks that a consent answer given in one world is read back from its file in the next. Each
 * case either answers the form through HouseConsent or writes the answer file by hand, then starts
 * a new world and asks again. The fixture points DataDir at a scratch folder, which stays the same
 * across the cases of the loop. Information updates are answered only while World frames run, so
 * UpdateInEea pumps frames until the callback arrives.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/FreshWorld.h"
#include "vorin/core/World.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/HouseAdNetwork.h"
#include "vorin/platform/HouseConsent.h"

using namespace vorin;

namespace {

// Holds the scratch data folder, created anew before the test body and deleted after it.
class HouseConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("consent-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        DataDir::Override(dir_);
    }
    void TearDown() override {
        // The world ends first, while the data folder it was using still exists.
        dravenna::testing::EndWorld();
        std::filesystem::remove_all(dir_);
    }
    // One information update in the EEA, answered after the consent SDK's latency.
    static bool UpdateInEea(HouseConsent& c) {
        c.eea = true;
        bool done = false;
        c.Update({}, [&done](const FormError* e) { done = e == nullptr; });
        // Gives up after 60 frames of 1/60 s, one second of game time; an update that fails or
        // never answers therefore returns false.
        for (int i = 0; i < 60 && !done; ++i) World::Get().Frame(1.0f / 60);
        return done;
    }
    std::filesystem::path dir_;
};

}  // namespace

// The player's answer survives a restart (a new world reads it back); a file that is not one of
// our answers asks again.
TEST_F(HouseConsentTest, TheAnswerSurvivesARestart) {
    struct Case {
        const char* choice;  // null: write the file by hand
        const char* fileText;
        ConsentStatus after;
        bool personalized;
    } cases[] = {
        {"Consent", nullptr, ConsentStatus::Obtained, true},
        {"Do Not Consent", nullptr, ConsentStatus::Obtained, false},
        {nullptr, "personalized=yes please\n", ConsentStatus::Required, false},
        {nullptr, "", ConsentStatus::Required, false},
    };
    for (const Case& c : cases) {
        dravenna::testing::FreshWorld();
        // The folder outlives a case, so the previous case's answer would otherwise still be
        // there.
        std::filesystem::remove(HouseConsent::AnswerFile());
        if (c.choice) {
            HouseConsent* first = HouseConsent::Instance();
            ASSERT_TRUE(UpdateInEea(*first));
            ASSERT_EQ(first->consentStatus(), ConsentStatus::Required);
            bool dismissed = false;
            first->LoadAndShowConsentFormIfRequired([&dismissed](const FormError* e) { dismissed = e == nullptr; });
            EXPECT_EQ(first->form().page, HouseConsent::Page::Consent);
            first->Answer(c.choice);
            // No frame runs between Answer and this check, so the dismissal callback has to fire
            // inside Answer itself.
            EXPECT_TRUE(dismissed);
        } else {
            // The temporary stream closes at the end of the statement, so the text is in the file
            // before the new world looks for it.
            std::ofstream(HouseConsent::AnswerFile()) << c.fileText;
        }
        dravenna::testing::FreshWorld();
        HouseAdNetwork::Instance();
        HouseConsent* again = HouseConsent::Instance();
        ASSERT_TRUE(UpdateInEea(*again)) << (c.choice ? c.choice : c.fileText);
        EXPECT_EQ(again->consentStatus(), c.after) << (c.choice ? c.choice : c.fileText);
        EXPECT_EQ(again->PersonalizedAdsAllowed(), c.personalized) << (c.choice ? c.choice : c.fileText);
        // A refusal also ends as Obtained, yet ads may be requested only after "Consent"; status
        // alone does not decide it.
        EXPECT_EQ(again->CanRequestAds(), c.personalized);
    }
}
