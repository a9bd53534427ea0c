#pragma once

#include <string>

namespace tam {

// A virtual X display of our own for the window tests, started on first use and stopped when
// the test program ends. DISPLAY points at it while it runs.
class XvfbDisplay {
  public:
    // The running display, or none (with the reason in `why`) where Xvfb cannot run.
    static bool ensure(std::string& why);

  private:
    XvfbDisplay();
    ~XvfbDisplay();
    static XvfbDisplay& instance();

    int pid_ = -1;
    std::string problem_;
};

}  // namespace tam
