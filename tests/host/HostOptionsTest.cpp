/*
 * Checks how the host reads its command line and the system's locale name. parseHostOptions either
 * fills a HostOptions or refuses with an error text, and languageFromLocale cuts a locale down to
 * a language code. Each parse starts from fresh options and an empty error, so no case depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

using vhost::HostOptions;

namespace {

// Puts a program name in front, as argv[0], so the tests list only real arguments. The vector is
// taken by value because it is changed here.
bool parse(std::vector<const char*> args, HostOptions& out, std::string& error)
{
    args.insert(args.begin(), "vestro");
    return vhost::parseHostOptions(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(HostOptions, DefaultsWithoutArguments)
{
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_EQ(o.dataDir, "out/data");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960) << "portrait 640x960 by default, as the phone starts";
    EXPECT_EQ(o.frames, 300);
    // framesGiven tells the default of 300 from a 300 that was asked for.
    EXPECT_FALSE(o.framesGiven);
    EXPECT_FALSE(o.headless);
}

TEST(HostOptions, ReadsEveryOption)
{
    HostOptions o;
    std::string error;
    // The size is given as 1280x720 on purpose: --portrait has to swap it to 720x1280. --user
    // comes twice because its values add up in order instead of replacing each other.
    ASSERT_TRUE(parse({"--headless",
                       "--data",
                       "d",
                       "--assets=a",
                       "--size",
                       "1280x720",
                       "--portrait",
                       "--frames",
                       "60",
                       "--script",
                       "s.txt",
                       "--screenshot",
                       "x.png",
                       "--image",
                       "p.jpg",
                       "--user",
                       "u1",
                       "--user",
                       "u2",
                       "--language",
                       "de",
                       "--server",
                       "http://127.0.0.1:8080/"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a") << "--name=value works as well";
    EXPECT_EQ(o.width, 720) << "--portrait makes the screen higher than wide";
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.frames, 60);
    EXPECT_TRUE(o.framesGiven);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "x.png");
    EXPECT_EQ(o.imagePath, "p.jpg");
    EXPECT_EQ(o.userIds, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.server, "http://127.0.0.1:8080") << "the trailing slash goes";
}

TEST(HostOptions, RefusesBadArguments)
{
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "960"},
        {"--size", "0x640"},
        {"--size", "960x640x2"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--data"},
        {"--data", ""},
        {"--headless=1"},
        {"--fast"},
        {"frames"},
        {"--server", "127.0.0.1:8080"},
        {"--server", "ftp://h"},
        {"--server", "http://"},
        {"--server", "http://h/vestro"},
        {"--server", "http://h?x=1"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << "must be refused: " << args[0];
        EXPECT_FALSE(error.empty()) << "the refusal says why: " << args[0];
    }
}

TEST(HostOptions, LanguageFromLocale)
{
    EXPECT_EQ(vhost::languageFromLocale("de_DE.UTF-8"), "de");
    EXPECT_EQ(vhost::languageFromLocale("fr"), "fr");
    EXPECT_EQ(vhost::languageFromLocale("PT_br"), "pt") << "codes are lower case";
    EXPECT_EQ(vhost::languageFromLocale("C.UTF-8"), "en") << "the C locale reads as English";
    EXPECT_EQ(vhost::languageFromLocale("POSIX"), "en");
    EXPECT_EQ(vhost::languageFromLocale(""), "en");
}
