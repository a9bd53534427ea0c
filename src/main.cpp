#include <iostream>

#include "backend/headless/HeadlessRun.h"
#include "engine/CommandLine.h"
#include "engine/EngineComponents.h"
#include "game/GameComponents.h"
#include "platform/ads/AdsSdk.h"

int main(int argc, char** argv) {
    const tam::CommandLine::Result parsed = tam::CommandLine::parse(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "tamborel: " << parsed.error << "\n(tamborel --help lists the options)\n";
        return tam::code(tam::ExitStatus::BadRequest);
    }
    if (parsed.options.help) {
        std::cout << tam::CommandLine::usage();
        return 0;
    }
    if (!parsed.options.headless) {
        std::cerr << "the window needs the desktop build; use --headless\n";
        return tam::code(tam::ExitStatus::Failed);
    }
    // Engine types first: game types take their base fields from them.
    tam::EngineComponents::registerAll();
    tam::GameComponents::registerAll();
    tam::AdsSdk::instance().setNoAds(parsed.options.noAds);
    return tam::code(tam::HeadlessRun(parsed.options).exec());
}
