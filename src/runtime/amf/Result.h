#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace runtime::amf {

// What went wrong and where: the byte offset into the input that was being read.
struct Error {
    std::string message;
    std::size_t offset = 0;

    std::string describe() const { return message + " (at byte " + std::to_string(offset) + ")"; }
};

// A value or the error that prevented it. The codec never throws; callers test ok() first.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

}  // namespace runtime::amf
