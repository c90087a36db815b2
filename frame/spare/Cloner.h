#pragma once
// Cloner: a deep copy of a record and everything it owns.
//
// What is copied how (Process):
// - values and text: copied;
// - std::vector and std::array: a new one with each element processed;
// - std::unique_ptr and std::shared_ptr: null stays null, otherwise a new object holding the
//   processed pointee (a shared object becomes a private copy);
// - records that list their fields with `static auto Fields(auto& self) { return std::tie(self.a,
//   self.b); }`: a default-constructed record with each field that is not null in the source set
//   to the processed source field (a null one keeps the constructor's default);
// - anything else (a non-null raw pointer, whose ownership is unknown; a type that cannot be copied
//   and lists no fields): std::invalid_argument "Unknown type".
// DeepCopy of a null pointer throws std::invalid_argument "Object cannot be null".

#include <array>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class Cloner {
 public:
  template <class T>
  static std::unique_ptr<T> DeepCopy(const T* obj) {
    if (!obj) throw std::invalid_argument("Object cannot be null");
    return std::make_unique<T>(Process(*obj));
  }

  template <class T>
  static T Process(const T& value) {
    if constexpr (IsVector<T>::value) {
      T out;
      out.reserve(value.size());
      for (const auto& element : value) out.push_back(Process(element));
      return out;
    } else if constexpr (IsArray<T>::value) {
      T out{};
      for (std::size_t i = 0; i < value.size(); ++i) out[i] = Process(value[i]);
      return out;
    } else if constexpr (IsUnique<T>::value) {
      using U = typename T::element_type;
      return value ? std::make_unique<U>(Process(*value)) : nullptr;
    } else if constexpr (IsShared<T>::value) {
      using U = typename T::element_type;
      return value ? std::make_shared<U>(Process(*value)) : nullptr;
    } else if constexpr (std::is_pointer_v<T>) {
      if (value) throw std::invalid_argument("Unknown type");
      return nullptr;
    } else if constexpr (HasFields<T>) {
      T out{};
      CopyFields(T::Fields(out), T::Fields(value), std::make_index_sequence<FieldCount<T>()>{});
      return out;
    } else if constexpr (std::is_copy_constructible_v<T>) {
      return value;
    } else {
      throw std::invalid_argument("Unknown type");
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};
  template <class T>
  struct IsArray : std::false_type {};
  template <class U, std::size_t N>
  struct IsArray<std::array<U, N>> : std::true_type {};
  template <class T>
  struct IsUnique : std::false_type {};
  template <class U>
  struct IsUnique<std::unique_ptr<U>> : std::true_type {};
  template <class T>
  struct IsShared : std::false_type {};
  template <class U>
  struct IsShared<std::shared_ptr<U>> : std::true_type {};

  template <class T>
  static constexpr bool HasFields = requires(T& t, const T& c) {
    T::Fields(t);
    T::Fields(c);
  };
  template <class T>
  static constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(T::Fields(std::declval<T&>()))>;
  }
  template <class V>
  static bool IsNull(const V& value) {
    if constexpr (IsUnique<V>::value || IsShared<V>::value || std::is_pointer_v<V>) {
      return value == nullptr;
    } else {
      return false;
    }
  }
  template <class To, class From, std::size_t... I>
  static void CopyFields(To to, From from, std::index_sequence<I...>) {
    ((IsNull(std::get<I>(from)) ? void() : void(std::get<I>(to) = Process(std::get<I>(from)))), ...);
  }
};
