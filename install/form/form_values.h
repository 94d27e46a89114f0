#pragma once
// Readers that turn a value of the stored form into the C++ value a property takes. Each
// one raises EFormError naming the value's line when the value has the wrong kind or range.
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "install/form/form_syntax.h"

namespace install {

template <typename V>
using FormValueReader = std::function<V(const FormValue&)>;

bool ReadFormBool(const FormValue& value);                          // True or False
std::int64_t ReadFormInteger(const FormValue& value);               // any integer
double ReadFormFloat(const FormValue& value);                       // a float or an integer
std::string ReadFormString(const FormValue& value);                 // a quoted text
std::vector<std::string> ReadFormStrings(const FormValue& value);   // ( 'a' 'b' )
std::vector<unsigned char> ReadFormBinary(const FormValue& value);  // { hex }
std::string ReadFormIdentifier(const FormValue& value);             // a bare name
std::vector<std::string> ReadFormSetNames(const FormValue& value);  // [a, b]
[[noreturn]] void FailFormValue(const FormValue& value, const std::string& message);

template <std::integral I>
I ReadFormIntegerOf(const FormValue& value) {
    const std::int64_t n = ReadFormInteger(value);
    if constexpr (std::is_unsigned_v<I>) {
        if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<I>::max())
            FailFormValue(value, std::to_string(n) + " is out of range");
    } else {
        if (n < std::numeric_limits<I>::min() || n > std::numeric_limits<I>::max())
            FailFormValue(value, std::to_string(n) + " is out of range");
    }
    return static_cast<I>(n);
}

// The names an enumeration is stored by ("itFull"), compared without case.
template <typename E>
using FormEnumNames = std::vector<std::pair<std::string, E>>;

std::size_t FindFormEnumName(const FormValue& at, const std::vector<std::string>& names, std::string_view name);

template <typename E>
FormValueReader<E> FormEnumReader(FormEnumNames<E> names) {
    return [names = std::move(names)](const FormValue& value) {
        std::vector<std::string> known;
        for (const auto& entry : names) known.push_back(entry.first);
        return names[FindFormEnumName(value, known, ReadFormIdentifier(value))].second;
    };
}

// A set as the list of its members, in stored order.
template <typename E>
FormValueReader<std::vector<E>> FormSetReader(FormEnumNames<E> names) {
    return [names = std::move(names)](const FormValue& value) {
        std::vector<std::string> known;
        for (const auto& entry : names) known.push_back(entry.first);
        std::vector<E> members;
        for (const std::string& member : ReadFormSetNames(value))
            members.push_back(names[FindFormEnumName(value, known, member)].second);
        return members;
    };
}

// The reader a property of type V gets when it names none (enumerations must name theirs).
template <typename V>
FormValueReader<V> DefaultFormReader() {
    if constexpr (std::is_same_v<V, bool>) {
        return ReadFormBool;
    } else if constexpr (std::is_integral_v<V>) {
        return ReadFormIntegerOf<V>;
    } else if constexpr (std::is_floating_point_v<V>) {
        return [](const FormValue& value) { return static_cast<V>(ReadFormFloat(value)); };
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ReadFormString;
    } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
        return ReadFormStrings;
    } else if constexpr (std::is_same_v<V, std::vector<unsigned char>>) {
        return ReadFormBinary;
    } else {
        static_assert(sizeof(V) == 0,
                      "this property type needs a reader of its own (FormEnumReader, FormSetReader, ...)");
    }
}

}  // namespace install
