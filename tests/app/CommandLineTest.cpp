#include "app/CommandLine.h"

#include <gtest/gtest.h>

using game::CommandLine;

TEST(CommandLine, ReadsEveryOption)
{
    std::string error;
    const auto line = CommandLine::Parse(
        {"--headless", "--frames",   "10",     "--fixed-dt",  "0.02",         "--seed",
         "7",          "--data-dir", "/tmp/x", "--platform",  "ios",          "--dump-state",
         "out.json",   "--script",   "s.json", "--asset-dir", "/tmp/assets",  "--screen-size",
         "1536x2048",  "--build",    "qa",     "--ad-fail",   "video,banner", "--debug-overlay"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->Headless);
    EXPECT_EQ(line->Frames, 10);
    EXPECT_FLOAT_EQ(*line->FixedDeltaTime, 0.02f);
    EXPECT_EQ(line->Seed, 7u);
    EXPECT_EQ(line->DataDir, "/tmp/x");
    EXPECT_EQ(line->Platform, "ios");
    EXPECT_EQ(line->DumpState, "out.json");
    EXPECT_EQ(line->ScriptFile, "s.json");
    EXPECT_EQ(line->AssetDir, "/tmp/assets");
    EXPECT_EQ(line->ScreenWidth, 1536);
    EXPECT_EQ(line->ScreenHeight, 2048);
    EXPECT_EQ(line->Build, "qa");
    EXPECT_EQ(line->AdFail, (std::vector<std::string>{"video", "banner"}));
    EXPECT_TRUE(line->DebugOverlay);
    EXPECT_FALSE(line->OfferContinue);
    const auto offering = CommandLine::Parse({"--offer-continue"}, error);
    ASSERT_TRUE(offering) << error;
    EXPECT_TRUE(offering->OfferContinue);
}

TEST(CommandLine, RefusesBadOptionsWithAReason)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "2"},
        {"--seed", "x"},
        {"--platform", "amiga"},
        {"--data-dir", ""},
        {"--dump-state"},
        {"--asset-dir", ""},
        {"--script"},
        {"--screen-size", "1080"},
        {"--screen-size", "0x1920"},
        {"--screen-size", "1080x"},
        {"--screen-size", "1080x9000"},
        {"--screen-size", "-5x10"},
        {"--build", "release"},
        {"--ad-fail", "video,"},
        {"--ad-fail", ""},
        {"--ad-fail", "interstitials"},
    };
    for (const auto& arguments : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << arguments.front() << (arguments.size() > 1 ? " " + arguments[1] : ""));
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(arguments, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, SkipLogoOnlyWhenAsked)
{
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--frames", "1"}, error)->SkipLogo);
    EXPECT_TRUE(CommandLine::Parse({"--skip-logo", "--frames", "1"}, error)->SkipLogo);
}
