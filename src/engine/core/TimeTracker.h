#pragma once

namespace tam {

// A stopwatch for the game's timings: seconds since creation or the latest Reset. It reads the
// clock, which is monotonic and keeps counting while the device sleeps, so a clock set back or a
// daylight-saving change can neither silence a buzzer for an hour nor turn long presses into
// taps. It runs on while the game is paused, like a wall clock; tests swap in a manual clock.
class TimeTracker {
  public:
    TimeTracker();

    double TotalSeconds() const;
    void Reset();

  private:
    double start_;
};

}  // namespace tam
