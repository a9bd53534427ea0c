#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tam {

// Handle returned by subscribe; pass it back to unsubscribe.
using Subscription = int;

// A list of handlers called with the sender and a payload. Handlers may subscribe or
// unsubscribe while the event is being raised: removed ones are skipped, added ones wait for
// the next raise.
template <class Sender, class Args>
class Event {
  public:
    using Handler = std::function<void(Sender&, const Args&)>;

    Subscription subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_++;
    }

    void unsubscribe(Subscription id) {
        for (auto& entry : handlers_) {
            if (entry.id == id) {
                entry.id = 0;
            }
        }
        if (raising_ == 0) {
            compact();
        }
    }

    bool hasHandlers() const {
        for (const auto& entry : handlers_) {
            if (entry.id != 0) {
                return true;
            }
        }
        return false;
    }

    // Raised only when someone listens. A fault thrown by a handler goes on to the caller.
    void raise(Sender& sender, const Args& args) {
        raiseGuarded(sender, args, [] { throw; });
    }

    // The same, but a fault thrown by one handler is given to onFault(), which runs inside the
    // catch block (so it may look at the fault or throw it on), and the other handlers still run.
    template <class OnFault>
    void raiseGuarded(Sender& sender, const Args& args, OnFault&& onFault) {
        const Raising raising(*this);
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id != 0) {
                // Held by a shared pointer so a handler that subscribes (and so may move the
                // list) stays alive while it runs, without copying it on every raise.
                std::shared_ptr<Handler> handler = handlers_[i].handler;
                try {
                    (*handler)(sender, args);
                } catch (...) {
                    onFault();
                }
            }
        }
    }

    void clear() {
        for (auto& entry : handlers_) {
            entry.id = 0;
        }
        if (raising_ == 0) {
            compact();
        }
    }

  private:
    // Counts a raise in progress, also when a handler's fault leaves it.
    class Raising {
      public:
        explicit Raising(Event& event) : event_(event) { ++event_.raising_; }
        ~Raising() {
            if (--event_.raising_ == 0) {
                event_.compact();
            }
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

      private:
        Event& event_;
    };

    struct Entry {
        Subscription id;
        std::shared_ptr<Handler> handler;
    };

    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> handlers_;
    Subscription nextId_ = 1;
    int raising_ = 0;
};

}  // namespace tam
