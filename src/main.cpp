/*
 * Starts the game: reads the command line, registers the components, passes on process-wide
 * settings and hands over to the run that fits the platform and the options, whose result becomes
 * the exit status. Bad options and a request for help end the program before anything is
 * registered.
 */
#include <csignal>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "backend/web/WebRun.h"
#else
#include "backend/headless/HeadlessRun.h"
#include "backend/sdl/OffscreenScreenshots.h"
#include "backend/sdl/WindowRun.h"
#endif
#include "engine/reflection/ComponentRegistry.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/ApplicationService.h"
#include "game/app/ReleaseConfig.h"
#include "platform/ads/AdsSdk.h"

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) then fails like any other failed write and
    // is reported, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const tam::CommandLine::Result parsed = tam::CommandLine::parse(argc, argv);
    // The level is checked only when parsing succeeded, so a parse error is reported first.
    if (const std::string error = parsed.error.empty()
                                      ? tam::CommandLine::levelProblem(
                                            parsed.options, tam::ApplicationService::NumberOfLevels)
                                      : parsed.error;
        !error.empty()) {
        std::fprintf(stderr, "tamborel: %s\n(tamborel --help lists the options)\n", error.c_str());
        return tam::code(tam::ExitStatus::BadRequest);
    }
    if (parsed.options.help) {
        std::fputs(tam::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
    tam::ComponentRegistry::instance().check();
    // Each AdsSdk copies this value when it is constructed, so it has to be set before a run
    // creates one.
    tam::AdsSdk::setNoAdsAtStart(parsed.options.noAds);
    // When no assets folder is found, no release values are passed on and the run still starts.
    if (const std::string assets = tam::GameStart::findAssets(parsed.options.assetsDir);
        !assets.empty()) {
        const tam::ReleaseValues release =
            tam::ReleaseConfig::load(tam::ReleaseConfig::fileFor(assets));
        tam::ApplicationService::useRelease(release);
    }
#ifdef __EMSCRIPTEN__
    // In a page the game runs on after main has returned, one frame per browser frame.
    return tam::code(tam::WebRun(parsed.options).exec());
#else
    if (!parsed.options.headless) {
        return tam::code(tam::WindowRun(parsed.options).exec());
    }
    // Declared ahead of the run, which gets its address, so that it outlives the run.
    tam::OffscreenScreenshots pictures;
    return tam::code(tam::HeadlessRun(parsed.options, &pictures).exec());
#endif
}
