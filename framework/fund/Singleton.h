// fund::Singleton: the in-house template for lazily created process-wide objects.
#pragma once

namespace fund {

// Singleton<T>::Instance() makes one T with new on its first call and never
// destroys it, so the object outlives every static that might still use it at
// process exit. A class with a non-public constructor befriends Singleton<T>.
//
// Creation is guarded by the language's function-local static initialisation;
// the objects themselves take no lock, so each T documents its own threads.
template <class T>
class Singleton {
public:
    // The one T, created on first use. Returns a pointer that stays valid
    // until the process ends.
    static T* Instance()
    {
        static T* const instance = new T();
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace fund
