/*
 * Checks the choice between software and graphics card rendering in its two steps. look()
 * describes the machine from a device folder and the environment, and decide() turns that
 * description and the user's request into a choice with a reason.
 */
#include "backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"

namespace tam {
namespace {

using Machine = RendererChoice::Machine;

// The machine's flags are, in order, software OpenGL asked for and render node present. Under
// Automatic the first outweighs the second, so {true, true} gives software; an explicit request
// outweighs both.
TEST(RendererChoiceTest, SoftwareUnlessAskedOrAGraphicsCardIsThere) {
    const struct {
        RendererKind asked;
        Machine machine;
        bool software;
        const char* because;
    } cases[] = {
        {RendererKind::Automatic, {false, true}, false, "render node"},
        {RendererKind::Automatic, {false, false}, true, "no graphics card"},
        {RendererKind::Automatic, {true, true}, true, "LIBGL_ALWAYS_SOFTWARE"},
        {RendererKind::Software, {false, true}, true, "--renderer software"},
        {RendererKind::Gl, {true, false}, false, "--renderer gl"},
    };
    for (const auto& c : cases) {
        const RendererChoice::Choice choice = RendererChoice::decide(c.asked, c.machine);
        EXPECT_EQ(choice.software, c.software) << c.because;
        // Only a part of the reason is looked for, so the wording around it is free to change.
        EXPECT_NE(choice.reason.find(c.because), std::string::npos) << choice.reason;
    }
}

TEST(RendererChoiceTest, ARenderNodeIsAGraphicsCardAndADisplayNodeIsNot) {
    testing::TempFolder dri("tamborel-dri");
    // A folder that does not exist counts as having no render node.
    EXPECT_FALSE(RendererChoice::look(dri.file("missing")).renderNode);
    dri.write("card0", "");
    EXPECT_FALSE(RendererChoice::look(dri.path().string()).renderNode)
        << "a display without a render node draws nothing itself";
    dri.write("renderD128", "");
    EXPECT_TRUE(RendererChoice::look(dri.path().string()).renderNode);
}

TEST(RendererChoiceTest, SoftwareOpenGlIsAskedForAsMesaReadsIt) {
    const char* saved = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Copied because the setenv calls below may overwrite or free what getenv pointed to.
    const std::string kept = saved ? saved : "";
    for (const auto& [value, software] : {std::pair{"1", true},
                                          {"true", true},
                                          {"YES", true},
                                          {"0", false},
                                          {"false", false},
                                          {"", false}}) {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", value, 1);
        EXPECT_EQ(RendererChoice::look().softwareGlAsked, software) << '"' << value << '"';
    }
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset is checked apart from the empty value above; both mean not asked.
    EXPECT_FALSE(RendererChoice::look().softwareGlAsked);
    if (saved) {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", kept.c_str(), 1);
    }
}

}  // namespace
}  // namespace tam
