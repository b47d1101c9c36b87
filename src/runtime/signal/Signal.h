#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace runtime {

namespace detail {

// Identity of a listener: the object and the member function it was added with. Two adds with the
// same identity are one listener.
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const ListenerKey&) const = default;
};

template <class Method>
ListenerKey makeKey(const void* object, Method method) {
    static_assert(sizeof(Method) <= 2 * sizeof(void*), "member function pointer too large");
    ListenerKey key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(Method));
    return key;
}

// The part of a signal that connections may outlive.
class SignalCore {
  public:
    virtual ~SignalCore() = default;
    virtual void remove(std::uint64_t id) = 0;
};

}  // namespace detail

// A handle to one listener of a signal. Disconnecting after the signal is gone is harmless.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    void disconnect() {
        if (auto core = core_.lock()) {
            core->remove(id_);
        }
        core_.reset();
    }
    bool connected() const { return !core_.expired() && id_ != 0; }

  private:
    std::weak_ptr<detail::SignalCore> core_;
    std::uint64_t id_ = 0;
};

// Disconnects on destruction: for listeners that die before the bus does (screens, panels).
class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.disconnect();
            connection_ = std::move(other.connection_);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.disconnect(); }
    void disconnect() { connection_.disconnect(); }

  private:
    Connection connection_;
};

// Keeps many scoped connections of one owner together.
class ConnectionList {
  public:
    void add(Connection c) { connections_.emplace_back(std::move(c)); }
    ConnectionList& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { connections_.clear(); }

  private:
    std::vector<ScopedConnection> connections_;
};

// A typed publish/subscribe bus. Listeners run synchronously in the order they were added; a
// dispatch from inside a listener runs to the end before the outer one goes on (depth first).
// A listener removed during a dispatch is not called after its removal; one added during a dispatch
// is first called by the next dispatch; adding the same object and method twice is ignored.
template <class... Args>
class Signal {
  public:
    using Function = std::function<void(Args...)>;

    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds a member function of an object. A second add of the same pair is ignored: it returns an
    // empty connection, so whatever holds it cannot end the listener the first add made.
    template <class Object, class Method>
    Connection add(Object* object, Method method) {
        auto key = detail::makeKey(object, method);
        for (const auto& entry : core_->entries) {
            if (!entry->removed && entry->key && *entry->key == key) {
                return Connection();
            }
        }
        return append(key, [object, method](Args... args) { (object->*method)(args...); });
    }

    // Adds a function; each add is a listener of its own.
    Connection add(Function fn) { return append(std::nullopt, std::move(fn)); }

    template <class Object, class Method>
    void remove(Object* object, Method method) {
        auto key = detail::makeKey(object, method);
        for (const auto& entry : core_->entries) {
            if (!entry->removed && entry->key && *entry->key == key) {
                core_->remove(entry->id);
                return;
            }
        }
    }

    void removeAll() {
        for (const auto& entry : core_->entries) {
            entry->removed = true;
        }
        core_->entries.clear();
    }

    std::size_t listenerCount() const { return core_->entries.size(); }

    void dispatch(Args... args) const {
        // The snapshot keeps listeners alive while they run and excludes ones added meanwhile.
        auto snapshot = core_->entries;
        for (const auto& entry : snapshot) {
            if (!entry->removed) {
                entry->fn(args...);
            }
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        std::optional<detail::ListenerKey> key;
        Function fn;
        bool removed = false;
    };

    struct Core : detail::SignalCore {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;

        void remove(std::uint64_t id) override {
            auto it =
                std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
            if (it != entries.end()) {
                (*it)->removed = true;
                entries.erase(it);
            }
        }
    };

    Connection append(std::optional<detail::ListenerKey> key, Function fn) {
        auto entry = std::make_shared<Entry>(Entry{core_->nextId++, std::move(key), std::move(fn)});
        core_->entries.push_back(entry);
        return Connection(core_, entry->id);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace runtime
