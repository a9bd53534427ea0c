#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tam {

// What the game asks of the operating system beyond drawing and sound: putting a text on the
// clipboard and opening a web address. Only addresses allowed beforehand are opened (the game
// allows the store pages of its release configuration), so no scene, stored value or typed
// text can ever send a child somewhere else.
//
// The default records what was asked and touches nothing; the desktop backend installs one
// that really copies and opens.
class PlatformActions {
  public:
    virtual ~PlatformActions() = default;

    static PlatformActions& current();
    // Replaces the process-wide actions; nullptr restores the recording default. Not owned.
    static void setCurrent(PlatformActions* actions);

    // The exact addresses that openAddress may open, for the whole process.
    static void allowAddresses(std::vector<std::string> addresses);
    static bool isAllowed(std::string_view address);

    // Whether this system has a clipboard the player can paste from (a window does; a
    // headless run does not, though it records what it was given).
    virtual bool hasClipboard() const { return false; }
    // False, with an error line, when the system refused.
    bool copyToClipboard(std::string_view text);
    // False, with an error line, when the address is not allowed or the system refused.
    bool openAddress(std::string_view address);

    // What was done, newest last, for tests and the state dump.
    const std::vector<std::string>& copiedTexts() const { return copied_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

  protected:
    // The system's part; the default does nothing and succeeds.
    virtual bool copyText(const std::string& text);
    virtual bool launch(const std::string& address);

  private:
    std::vector<std::string> copied_;
    std::vector<std::string> opened_;
};

}  // namespace tam
