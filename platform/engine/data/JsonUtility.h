#pragma once

#include <cmath>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Thrown by JsonUtility for text that is not JSON or whose top level is not an object.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
class JsonWriter;
class JsonReader;

template <class T>
concept JsonRecord = requires(T& record, JsonWriter& writer, JsonReader& reader) {
  record.Fields(writer);
  record.Fields(reader);
};

template <class F>
void WriteValue(std::string& out, const F& value);
template <class F>
void ReadValue(const nlohmann::ordered_json& json, F& value);

void AppendEscaped(std::string& out, std::string_view text);
void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
/// The parsed object, nothing for empty (or blank) text; throws JsonError otherwise.
std::optional<nlohmann::ordered_json> ParseObject(std::string_view text);
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view name);

/// Writes the members of one record, in the order Fields names them.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  template <class F>
  void operator()(std::string_view name, const F& field) {
    if (!first_) out_ += ',';
    first_ = false;
    AppendEscaped(out_, name);
    out_ += ':';
    WriteValue(out_, field);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

/// Reads the members of one record by name; absent members keep their values.
class JsonReader {
 public:
  explicit JsonReader(const nlohmann::ordered_json& object) : object_(object) {}
  template <class F>
  void operator()(std::string_view name, F& field) {
    if (const auto* member = FindMember(object_, name)) ReadValue(*member, field);
  }

 private:
  const nlohmann::ordered_json& object_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;

template <class F>
void WriteValue(std::string& out, const F& value) {
  if constexpr (std::is_same_v<F, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<F>) {
    WriteValue(out, static_cast<std::underlying_type_t<F>>(value));
  } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
    AppendInteger(out, value);
  } else if constexpr (std::is_integral_v<F>) {
    AppendUnsigned(out, value);
  } else if constexpr (std::is_same_v<F, float>) {
    AppendFloat(out, value);
  } else if constexpr (std::is_same_v<F, double>) {
    AppendDouble(out, value);
  } else if constexpr (std::is_convertible_v<const F&, std::string_view>) {
    AppendEscaped(out, value);
  } else if constexpr (IsVector<F>::value) {
    using Element = typename F::value_type;
    out += '[';
    bool first = true;
    for (auto&& element : value) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, static_cast<const Element&>(element));
    }
    out += ']';
  } else if constexpr (JsonRecord<F>) {
    out += '{';
    JsonWriter writer(out);
    // Fields only hands members to the visitor; the writer never changes them.
    const_cast<F&>(value).Fields(writer);
    out += '}';
  } else {
    static_assert(kUnsupported<F>, "JsonUtility: unsupported field type");
  }
}

template <class F>
void ReadValue(const nlohmann::ordered_json& json, F& value) {
  // A member of the wrong kind (or out of range) keeps the field's value, as the engine does.
  if constexpr (std::is_same_v<F, bool>) {
    if (json.is_boolean()) value = json.get<bool>();
  } else if constexpr (std::is_enum_v<F>) {
    auto raw = static_cast<std::underlying_type_t<F>>(value);
    ReadValue(json, raw);
    value = static_cast<F>(raw);
  } else if constexpr (std::is_integral_v<F>) {
    if (json.is_number_unsigned()) {
      auto number = json.get<unsigned long long>();
      if (std::in_range<F>(number)) value = static_cast<F>(number);
    } else if (json.is_number_integer()) {
      auto number = json.get<long long>();
      if (std::in_range<F>(number)) value = static_cast<F>(number);
    } else if (json.is_number_float()) {
      double number = json.get<double>();
      // Only whole numbers inside the field's range; anything else would be undefined to convert.
      if (std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18) {
        auto whole = static_cast<long long>(number);
        if (std::in_range<F>(whole)) value = static_cast<F>(whole);
      }
    }
  } else if constexpr (std::is_floating_point_v<F>) {
    if (json.is_number()) value = static_cast<F>(json.get<double>());
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (json.is_string()) value = json.get_ref<const std::string&>();
  } else if constexpr (IsVector<F>::value) {
    if (!json.is_array()) return;
    F items;
    items.reserve(json.size());
    for (const auto& element : json) {
      typename F::value_type item{};
      ReadValue(element, item);
      items.push_back(std::move(item));
    }
    value = std::move(items);
  } else if constexpr (JsonRecord<F>) {
    if (!json.is_object()) return;
    JsonReader reader(json);
    value.Fields(reader);
  } else {
    static_assert(kUnsupported<F>, "JsonUtility: unsupported field type");
  }
}

}  // namespace detail

/// A type that declares its fields once with `Fields` and so reads and writes as JSON.
template <class T>
concept JsonRecord = detail::JsonRecord<T>;

/// The engine's JSON utility: public fields by name in declaration order, compact text.
///
/// A record declares its fields once, in one member template that names each field in order:
///
///     struct TunerInfo {
///       std::string key;
///       std::string value;  // a tuner's own JSON, carried as a string
///       template <class V> void Fields(V& v) { v("key", key); v("value", value); }
///     };
///     struct TuningData {
///       std::vector<TunerInfo> tuners;
///       template <class V> void Fields(V& v) { v("tuners", tuners); }
///     };
///
/// Fields may be bool, any integer type, float, double, std::string, enums (written as their
/// numbers), std::vector of any of these, and other records. A derived record calls its base's
/// Fields first. Fields must do nothing but name fields: it serves both directions.
///
/// Writing: compact, no spaces; floats as the shortest text that reads back to the same 32-bit
/// value (non-finite numbers as null); strings escaped, invalid UTF-8 replaced by U+FFFD.
/// Reading: members are matched by exact name; missing and unknown members are ignored, so
/// fields keep their defaults; a member of the wrong kind or out of range keeps the field's value.
class JsonUtility {
 public:
  /// The record as compact JSON text.
  template <detail::JsonRecord T>
  static std::string ToJson(const T& record) {
    std::string out;
    detail::WriteValue(out, record);
    return out;
  }

  /// Parses a record starting from its defaults. Empty text gives nothing ("no record"), "{}" a
  /// default record. Throws JsonError for malformed text or a top level that is not an object.
  template <detail::JsonRecord T>
  static std::optional<T> FromJson(std::string_view text) {
    auto json = detail::ParseObject(text);
    if (!json) return std::nullopt;
    T record{};
    detail::ReadValue(*json, record);
    return record;
  }

  /// Reads the members present in the text over an existing record. Empty text changes nothing;
  /// malformed text throws JsonError and leaves the record untouched.
  template <detail::JsonRecord T>
  static void FromJsonOverwrite(std::string_view text, T& record) {
    auto json = detail::ParseObject(text);
    if (json) detail::ReadValue(*json, record);
  }
};

}  // namespace engine
