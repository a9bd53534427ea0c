#pragma once

#include <string_view>

namespace tam {

// The send action of this system. In a window the subject and text go on the clipboard and a
// short note tells the player so; without a clipboard (a headless run) there is no send
// action and asking for one throws, as a phone without one would fail.
class ShareAction {
  public:
    static constexpr float NoteSeconds = 3;

    static void send(std::string_view subject, std::string_view body);
};

}  // namespace tam
