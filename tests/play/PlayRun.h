#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace tam::testing {

// One headless run of the built game in a fresh folder: the scripts of this folder write their
// dumps there by plain file names.
class PlayRun {
  public:
    using Json = nlohmann::json;

    // The folder of the play scripts (this file's own folder).
    static std::filesystem::path scripts() { return std::filesystem::path(__FILE__).parent_path(); }

    // Plays `script` (a file of the play folder, or a path) in `level`; true on exit status 0.
    bool play(int level, const std::string& script, const std::string& more = {}) {
        return run("--level " + std::to_string(level), script, more);
    }
    // The same in the scene of the build list named `scene`.
    bool playScene(const std::string& scene, const std::string& script,
                   const std::string& more = {}) {
        return run("--scene '" + scene + "'", script, more);
    }

    // A script written into the run's folder, for short plays that need no file of their own.
    std::string write(const std::string& name, const std::string& text) {
        return folder_.write(name, text);
    }

    // A folder of the run's own, for a data folder kept across runs.
    std::string folder(const std::string& name) const { return folder_.file(name); }

    Json dump(const std::string& name) const {
        return Json::parse(folder_.read(name), nullptr, false);
    }

    const std::string& output() const { return output_; }

  private:
    bool run(const std::string& start, const std::string& script, const std::string& more) {
        const std::filesystem::path file = scripts() / script;  // an absolute one stays itself
        const std::string command = "cd '" + folder_.path().string() + "' && '" + TAMBOREL_BINARY +
                                    "' --headless --assets '" + TAMBOREL_ASSETS_DIR + "' " + start +
                                    " --script '" + file.string() + "' " + more;
        CommandOutcome outcome = runCommand(command);
        output_ = std::move(outcome.output);
        return outcome.status == 0;
    }

    TempFolder folder_{"tamborel-play"};
    std::string output_;
};

// The text of a script of the play folder, to play it after lines of a test's own.
inline std::string readScript(const std::string& name) {
    std::ifstream in(PlayRun::scripts() / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tam::testing
