#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scripting/Script.h"

namespace tam {

// Reads a script's text into its commands (the syntax is in Script.h). The whole text is
// checked before anything runs: the first line that is not a command gives an error line
// naming the script and the line, and no script at all.
class ScriptParser {
  public:
    static std::optional<Script> parse(std::string_view text, std::string scriptName);
    static std::optional<Script> load(const std::string& file);

  private:
    enum class Arg { Frames, Seconds, Target, Finger, Steps, KeyName, Text, Scene, Side };
    struct Syntax {
        std::string_view name;
        Script::Kind kind;
        std::vector<Arg> args;
        std::size_t required;
        std::string_view usage;
    };

    explicit ScriptParser(std::string scriptName) { script_.name = std::move(scriptName); }

    static const std::vector<Syntax>& syntaxTable();
    bool parseLine(std::string_view line, int number);
    bool parseArg(Arg arg, const std::string& token, Script::Command& command, int line);
    bool syntaxError(int line, const std::string& message) const;

    Script script_;
};

}  // namespace tam
