#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace quellora {

namespace detail {
template <class T>
inline T* serviceSlot = nullptr;
void OnServicesEnd(std::function<void()> release);
} // namespace detail

/// Hands in the form that a service takes in this run. Call it before the service's first use.
template <class T, class Form>
Form& Provide(std::unique_ptr<Form> service) {
    if (detail::serviceSlot<T>) throw std::logic_error(std::string("service provided twice: ") + typeid(T).name());
    Form* form = service.release();
    detail::serviceSlot<T> = form;
    detail::OnServicesEnd([form] {
        delete form;
        detail::serviceSlot<T> = nullptr;
    });
    return *form;
}

/// The one T of the running game. All state that would be global lives in services, so that a second
/// game can start in the same process. One that was not provided is made on first use, by
/// `static std::unique_ptr<T> MakeDefault()` if T has that.
template <class T>
T& Service() {
    if (detail::serviceSlot<T>) [[likely]]
        return *detail::serviceSlot<T>;
    if constexpr (requires { T::MakeDefault(); }) {
        return Provide<T>(T::MakeDefault());
    } else if constexpr (std::is_default_constructible_v<T>) {
        return Provide<T>(std::make_unique<T>());
    } else {
        throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
    }
}

/// The service if it exists already.
template <class T>
T* FindService() {
    return detail::serviceSlot<T>;
}

/// Destroys every service, the newest first.
void EndServices();

} // namespace quellora
