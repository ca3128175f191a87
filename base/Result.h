// Errors as values: every fallible model operation returns Result<T>.
// An Error names what went wrong and, for byte formats, where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace mk {

struct Error {
    std::string message;              // short, fixed text naming the format and the fault
    std::optional<std::size_t> offset;  // byte offset in the input, when there is one

    static Error At(std::string message, std::size_t offset) {
        return Error{std::move(message), offset};
    }
    // "message (at byte N)" — the form shown to users and printed by tools.
    std::string Describe() const {
        if (!offset) return message;
        return message + " (at byte " + std::to_string(*offset) + ")";
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const Error& error() const { return std::get<Error>(m_state); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, Error> m_state;
};

struct Ok {};

// Result<void> stand-in: success carries nothing.
using Status = Result<Ok>;

}  // namespace mk

// Pass an error up to the caller; evaluates to the value otherwise.
#define MK_TRY(expr)                                 \
    ({                                               \
        auto mk_try_result_ = (expr);                \
        if (!mk_try_result_.ok()) return mk_try_result_.error(); \
        std::move(mk_try_result_).value();           \
    })
