#pragma once

#include <string>

namespace tam {

// A sound the resources know: its name ("Buzzer") and the file that holds it.
struct AudioClip {
    std::string name;
    std::string file;
};

}  // namespace tam
