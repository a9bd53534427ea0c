/*
 * Pins down how CommandLine turns a program's arguments into Options. Each test hands parse a list
 * of strings and reads back a Result, whose options count when its error is empty and whose error
 * otherwise holds the whole message. The cases go from accepted spellings and defaults to mistakes
 * and the usage text.
 */
#include "engine/startup/CommandLine.h"

#include <gtest/gtest.h>

namespace tam {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    // A value may be the next argument or follow an equals sign, and both forms are mixed in this
    // one call.
    const CommandLine::Result result = CommandLine::parse(
        {"--headless", "--scene", "Scene3", "--script=play.txt", "--frames", "0", "--dump",
         "out.json", "--data-dir=/tmp/x", "--assets", "a b", "--size", "800x600"});
    ASSERT_EQ(result.error, "");
    const Options& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Scene3");
    EXPECT_EQ(o.script, "play.txt");
    // Zero is a valid frame count, while "-1" is refused further down.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.dump, "out.json");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // A value is one whole argument, so the space inside it is kept.
    EXPECT_EQ(o.assetsDir, "a b");
    EXPECT_EQ(o.size.width, 800);
    EXPECT_EQ(o.size.height, 600);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.testKeys) << "the test keys stay off unless asked for";
    // Parsed in a call of its own, because --level together with the --scene above is a mistake.
    EXPECT_EQ(CommandLine::parse({"--level", "7"}).options.level, 7);
    EXPECT_TRUE(CommandLine::parse({"--test-keys"}).options.testKeys);
    EXPECT_EQ(CommandLine::parse({"--renderer", "software"}).options.renderer,
              RendererKind::Software);
    EXPECT_EQ(CommandLine::parse({"--renderer=gl"}).options.renderer, RendererKind::Gl);
}

TEST(CommandLineTest, NothingGivenMeansTheDefaults) {
    const CommandLine::Result result = CommandLine::parse(std::vector<std::string>{});
    ASSERT_EQ(result.error, "");
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frames);
    EXPECT_FALSE(result.options.level);
    EXPECT_EQ(result.options.size.width, 1024);
    EXPECT_EQ(result.options.size.height, 768);
    EXPECT_EQ(result.options.renderer, RendererKind::Automatic);
    // Taken for an argument, "tamborel" would be refused as unexpected, just as "Scene1" is below.
    const char* argv[] = {"tamborel", "--help"};
    EXPECT_TRUE(CommandLine::parse(2, argv).options.help) << "the program's own name is skipped";
}

TEST(CommandLineTest, AMistakeSaysWhatIsWrong) {
    // The number rows sit on limits. 99999999999 does not fit in 32 bits. 2147483647 is the
    // largest signed 32-bit value, so it is still read and then found too large, while 4294967297
    // is 2^32 + 1, which would wrap to 1 if cut to 32 bits, and is refused as unreadable.
    // 8192x8193 is over by one on one side only. An option name after --dump is not taken as its
    // value, but "-1" after --frames is.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"Scene1"}, "unexpected argument \"Scene1\""},
        {{"--scene"}, "option --scene needs a value (NAME)"},
        {{"--dump", "--headless"}, "option --dump needs a value (FILE)"},
        {{"--frames", "ten"}, "option --frames: \"ten\" is not a whole number"},
        {{"--frames", "-1"}, "option --frames: \"-1\" is not a whole number"},
        {{"--level=2.5"}, "option --level: \"2.5\" is not a whole number"},
        {{"--frames", "99999999999"}, "option --frames: \"99999999999\" is not a whole number"},
        {{"--size", "800"}, "option --size: \"800\" is not a size like 1024x768"},
        {{"--size", "0x600"}, "option --size: \"0x600\" is not a size like 1024x768"},
        {{"--size", "800x"}, "option --size: \"800x\" is not a size like 1024x768"},
        {{"--size", "40000x40000"}, "option --size: \"40000x40000\" is larger than 8192x8192"},
        {{"--size", "8192x8193"}, "option --size: \"8192x8193\" is larger than 8192x8192"},
        {{"--size", "2147483647x2147483647"},
         "option --size: \"2147483647x2147483647\" is larger than 8192x8192"},
        {{"--size", "4294967297x1"}, "option --size: \"4294967297x1\" is not a size like 1024x768"},
        {{"--renderer", "vulkan"}, "option --renderer: \"vulkan\" is neither software nor gl"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--scene", "Scene1", "--level", "1"}, "give --scene or --level, not both"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLine::parse(c.args).error, c.error) << c.args.front();
    }
}

TEST(CommandLineTest, UsageListsEveryOptionWithItsValue) {
    const std::string usage = CommandLine::usage();
    // The space after "--headless" and "--help" makes the name end there, so a longer option that
    // starts the same way would not match.
    for (const char* option :
         {"--headless ", "--scene NAME", "--level N", "--script FILE", "--frames N", "--dump FILE",
          "--data-dir DIR", "--assets DIR", "--size WxH", "--renderer software|gl", "--help "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace tam
