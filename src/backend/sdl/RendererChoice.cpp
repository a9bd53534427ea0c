/*
 * Chooses between SDL's software renderer and OpenGL in two steps: `look` gathers the signs from
 * the environment and a folder listing, and `decide` turns them into a choice from its arguments
 * alone.
 */
#include "backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <filesystem>
#include <string_view>

namespace tam {
namespace {

// Mesa reads the variable as a yes-or-no word; anything else leaves its default, no.
bool saysYes(const char* value) {
    if (!value) {
        return false;
    }
    // Case is ignored but the whole word must match: "TRUE" is a yes, "2" is not.
    for (const std::string_view yes : {"1", "true", "yes", "y"}) {
        if (SDL_strcasecmp(value, std::string(yes).c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// A missing or unreadable folder counts as having no node: the error code ends the loop instead of
// throwing.
bool hasRenderNode(const std::string& driFolder) {
    std::error_code failed;
    for (std::filesystem::directory_iterator it(driFolder, failed), end; !failed && it != end;
         it.increment(failed)) {
        if (it->path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The first match wins: an explicit request outranks the machine's signs, and the variable
// outranks a render node, since it applies even with a card present.
RendererChoice::Choice RendererChoice::decide(RendererKind asked, const Machine& machine) {
    if (asked == RendererKind::Software) {
        return {true, "asked for with --renderer software"};
    }
    if (asked == RendererKind::Gl) {
        return {false, "asked for with --renderer gl"};
    }
    if (machine.softwareGlAsked) {
        return {true, "LIBGL_ALWAYS_SOFTWARE makes OpenGL a software one"};
    }
    if (!machine.renderNode) {
        return {true,
                "no graphics card's render node under /dev/dri, so OpenGL would be a "
                "software one"};
    }
    return {false, "a graphics card's render node is under /dev/dri"};
}

RendererChoice::Machine RendererChoice::look(const std::string& driFolder) {
    return {saysYes(SDL_getenv("LIBGL_ALWAYS_SOFTWARE")), hasRenderNode(driFolder)};
}

}  // namespace tam
