#pragma once

namespace tam {

// The wall clock that stopwatches read. The real one is monotonic and counts time asleep, so
// a clock set back or a daylight-saving change never makes time run backwards; tests and the
// headless mode put a manual one in its place.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;

    static Clock& current();
    // Replaces the process-wide clock; nullptr restores the system clock. Not owned.
    static void setCurrent(Clock* clock);
};

}  // namespace tam
