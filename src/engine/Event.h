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

    // Raised only when someone listens.
    void raise(Sender& sender, const Args& args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id != 0) {
                // Held by a shared pointer so a handler that subscribes (and so may move the
                // list) stays alive while it runs, without copying it on every raise.
                std::shared_ptr<Handler> handler = handlers_[i].handler;
                (*handler)(sender, args);
            }
        }
        if (--raising_ == 0) {
            compact();
        }
    }

    void clear() { handlers_.clear(); }

  private:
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
