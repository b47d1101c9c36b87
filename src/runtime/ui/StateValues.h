#pragma once

#include <initializer_list>
#include <map>
#include <optional>

namespace runtime::ui {

// A value per control state with a default: the look of each state of a button, an input, a row.
template <class T>
class StateValues {
  public:
    void setDefault(T value) { default_ = std::move(value); }
    void set(int state, T value) { values_[state] = std::move(value); }
    void unset(int state) { values_.erase(state); }
    bool has(int state) const { return values_.count(state) > 0; }
    bool hasDefault() const { return default_.has_value(); }

    // The value of the first state of the chain that has one, else the default, else nullptr.
    const T* resolve(std::initializer_list<int> chain) const {
        for (int state : chain) {
            auto it = values_.find(state);
            if (it != values_.end()) {
                return &it->second;
            }
        }
        return default_ ? &*default_ : nullptr;
    }

  private:
    std::optional<T> default_;
    std::map<int, T> values_;
};

}  // namespace runtime::ui
