#pragma once
// Base of everything that lives in a scene, and weak references that read empty once their
// target is gone.

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : m_alive(std::make_shared<char>(0)) {}
    Object(const Object&) : Object() {}  // a copy is a new object with its own life
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<char> AliveToken() const { return m_alive; }

private:
    std::shared_ptr<char> m_alive;
};

// A reference that never dangles: it reads as empty after its target was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    void Reset(T* target = nullptr) {
        m_target = target;
        m_alive = target ? static_cast<const Object*>(target)->AliveToken() : std::weak_ptr<char>{};
    }
    T* Get() const { return m_alive.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* m_target = nullptr;
    std::weak_ptr<char> m_alive;
};

}  // namespace engine
