// What reading a user's or a stored text gives: the value, or why there is none.
#pragma once

#include <optional>
#include <string>
#include <utility>

template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;  // in Russian, ready to show; empty when there is a value

    static Parsed Ok(T v) { return {std::move(v), {}}; }
    static Parsed Fail(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};
