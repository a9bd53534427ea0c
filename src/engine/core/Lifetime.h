#pragma once

#include <cstdint>

namespace tam {

// The life of a scene object or component as weak handles see it. Every life holds a seat in
// one table of the whole process, and a handle keeps the seat's number with the generation it
// saw: the target lives while the seat still shows that generation. The table is a plain array
// of numbers, so the frame's many "is it still there?" checks read neighbouring memory instead
// of one separately allocated flag per target.
class Lifetime {
  public:
    // What a handle keeps of a life. A default ticket belongs to nothing and never lives.
    struct Ticket {
        std::uint32_t seat = 0;
        std::uint32_t generation = 0;

        // Inline: the frame asks this of thousands of handles.
        bool alive() const { return (generation & 1U) != 0 && generations_[seat] == generation; }
    };

    Lifetime();
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // From here on no ticket of this life reads as alive. A life ends at most once.
    void end();
    bool ended() const { return !ticket_.alive(); }
    Ticket ticket() const { return ticket_; }

  private:
    // A seat shows an odd generation while its life goes on and an even one once it ended or
    // while the seat is free, so a ticket of a life that ended never matches again, not even
    // after its seat is reused. The table lives in Lifetime.cpp and is never freed: handles kept
    // in static storage may still ask at exit.
    static std::uint32_t* generations_;

    Ticket ticket_;
};

}  // namespace tam
