/*
 * Loads texts and JSON by a path relative to an assets folder that the fixture fills with small
 * files. Texts added in memory win over files, and a file is found by its exact name or without
 * its extension. Failed loads come back as nullopt with a log entry, which the tests read from the
 * captured log. Paths that are absolute or hold ".." or a backslash are refused for both sources.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesLoading : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetEchoToStderr(false);
        log_.StartCapture();
        fs::create_directories(assets_ / "Levels");
        Write(assets_ / "Levels" / "5.txt", "MODE 0\n");
        Write(assets_ / "Levels" / "notes.md", "exact name");
        Write(assets_ / "LevelEditorBase.json", R"({"CapOfLife": 5, "items": []})");
        Write(assets_ / "Broken.json", R"({"CapOfLife": 5,)");
        Write(outside_.path() / "secret.txt", "outside the root");
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    Log log_;
    testing::TempFolder folder_;
    testing::TempFolder outside_;
    // The order of these members matters: the folder must exist before its path is used, and the
    // path before resources_ is built from it. The files are written later, in SetUp, so they are
    // found at load time.
    fs::path assets_ = folder_ / "assets";
    Resources resources_{assets_};
};

TEST_F(ResourcesLoading, ATextPathGetsItsExtension) {
    EXPECT_EQ(resources_.LoadText("Levels/5"), "MODE 0\n");
    EXPECT_EQ(resources_.LoadText("Levels/5.txt"), "MODE 0\n");
    EXPECT_EQ(resources_.LoadText("Levels/notes.md"), "exact name");
    EXPECT_TRUE(resources_.HasText("Levels/5"));
}

TEST_F(ResourcesLoading, AMissingTextIsNulloptAndLogged) {
    EXPECT_EQ(resources_.LoadText("Levels/6"), std::nullopt);
    EXPECT_TRUE(log_.Contains("Levels/6"));
    log_.ClearCapture();
    EXPECT_FALSE(resources_.HasText("Levels/6"));
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(ResourcesLoading, AddedTextsWinOverFiles) {
    resources_.AddText("Levels/5", "from memory");
    resources_.AddText("Levels/99", "only in memory");
    EXPECT_EQ(resources_.LoadText("Levels/5"), "from memory");
    EXPECT_EQ(resources_.LoadText("Levels/99"), "only in memory");
    resources_.AddText("Settings", R"({"FirstGems": 20})");
    const auto json = resources_.LoadJson("Settings");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["FirstGems"], 20);
}

TEST_F(ResourcesLoading, JsonIsParsed) {
    const auto json = resources_.LoadJson("LevelEditorBase");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["CapOfLife"], 5);
    EXPECT_TRUE((*json)["items"].is_array());
}

TEST_F(ResourcesLoading, AJsonParseErrorNamesTheFile) {
    EXPECT_EQ(resources_.LoadJson("Broken"), std::nullopt);
    EXPECT_TRUE(log_.Contains("Broken.json"));
    EXPECT_TRUE(log_.Contains("parse"));
}

class UnsafePaths : public ResourcesLoading, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafePaths, AreRefusedAndReadNothing) {
    const std::string path = GetParam();
    // Two steps up lead from assets past the test folder to the temp directory, and from there to
    // secret.txt, a file that exists. So the null result must come from the refusal.
    const std::string relativeToOutside = "../../" + outside_.path().filename().string() + "/secret";
    for (const std::string& p : {path, relativeToOutside}) {
        // Emptied for each path, or the message for the first one would satisfy the check for the
        // second.
        log_.ClearCapture();
        EXPECT_EQ(resources_.LoadText(p), std::nullopt) << p;
        EXPECT_EQ(resources_.LoadJson(p), std::nullopt) << p;
        EXPECT_FALSE(resources_.HasText(p)) << p;
        EXPECT_TRUE(log_.Contains("refusing")) << p;
        resources_.AddText(p, "sneaky");
        EXPECT_EQ(resources_.LoadText(p), std::nullopt) << p;
    }
}

// "Levels/.." stays within the root and is refused all the same, and the backslash spelling is
// refused although "Levels/5" loads.
INSTANTIATE_TEST_SUITE_P(Paths, UnsafePaths,
                         ::testing::Values("", "/etc/passwd", "../secret", "Levels/../../secret", "Levels/..",
                                           "..", "Levels\\5", "/tmp"));

TEST(ResourcesRoot, EnvironmentWinsOverTheCompiledDefault) {
    const char* old = std::getenv("BOBBLIMO_ASSETS");
    // Copied into a string, since setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    setenv("BOBBLIMO_ASSETS", "/from/env", 1);
    EXPECT_EQ(Resources::FindAssetsRoot("/compiled"), fs::path("/from/env"));
    unsetenv("BOBBLIMO_ASSETS");
    EXPECT_EQ(Resources::FindAssetsRoot("/compiled"), fs::path("/compiled"));
    // The environment is shared by the whole process, so the old value is put back; if there was
    // none, it stays unset.
    if (saved) setenv("BOBBLIMO_ASSETS", saved->c_str(), 1);
}

}  // namespace
}  // namespace engine
