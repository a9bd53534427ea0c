#pragma once

namespace tam {

// What the program reports to the shell: 1 when something it had to do failed (a file it could
// not write, no assets), 2 when it was asked something it does not understand (a bad option,
// a script error).
enum class ExitStatus { Ok = 0, Failed = 1, BadRequest = 2 };

inline int code(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace tam
