#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tam {

namespace detail {

// What a subscription needs of its event's handler list: taking its handler out.
class HandlerRemover {
  public:
    virtual ~HandlerRemover() = default;
    virtual void remove(int id) = 0;
};

}  // namespace detail

// A handler's place on an event, returned by subscribe: it unsubscribes when it goes (or on
// reset()), and does nothing if the event has gone first. Keep it as a member of the object
// whose handler it is, so that the handler cannot outlive what it calls.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerRemover> list, int id)
        : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (const auto list = list_.lock()) {
            list->remove(id_);
        }
        list_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<detail::HandlerRemover> list_;
    int id_ = 0;
};

// A list of handlers called with the sender and a payload. Handlers may subscribe or
// unsubscribe while the event is being raised: removed ones are skipped, added ones wait for
// the next raise. The event may even go while it is raised: the handler list lives on until
// the raise is over.
template <class Sender, class Args>
class Event {
  public:
    using Handler = std::function<void(Sender&, const Args&)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription subscribe(Handler handler) {
        const int id = list_->add(std::move(handler));
        return Subscription(list_, id);
    }

    // For a handler that uses nothing but the sender and what lives as long as the whole run:
    // it stays until the event goes (or clear()).
    void subscribeForever(Handler handler) { list_->add(std::move(handler)); }

    bool hasHandlers() const {
        for (const auto& entry : list_->entries) {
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
        const std::shared_ptr<List> list = list_;
        const Raising raising(*list);
        const std::size_t count = list->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (list->entries[i].id != 0) {
                // Held by a shared pointer so a handler that subscribes (and so may move the
                // list) stays alive while it runs, without copying it on every raise.
                std::shared_ptr<Handler> handler = list->entries[i].handler;
                try {
                    (*handler)(sender, args);
                } catch (...) {
                    onFault();
                }
            }
        }
    }

    void clear() {
        for (auto& entry : list_->entries) {
            entry.id = 0;
        }
        list_->compactUnlessRaising();
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };

    struct List : detail::HandlerRemover {
        std::vector<Entry> entries;
        int nextId = 1;
        int raising = 0;

        int add(Handler handler) {
            entries.push_back({nextId, std::make_shared<Handler>(std::move(handler))});
            return nextId++;
        }
        void remove(int id) override {
            for (auto& entry : entries) {
                if (entry.id == id) {
                    entry.id = 0;
                }
            }
            compactUnlessRaising();
        }
        void compactUnlessRaising() {
            if (raising == 0) {
                std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
            }
        }
    };

    // Counts a raise in progress, also when a handler's fault leaves it.
    class Raising {
      public:
        explicit Raising(List& list) : list_(list) { ++list_.raising; }
        ~Raising() {
            --list_.raising;
            list_.compactUnlessRaising();
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

      private:
        List& list_;
    };

    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace tam
