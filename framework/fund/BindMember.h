// fund::BindMember0: a callback holding an object and one of its member functions.
#pragma once

#include <utility>

namespace fund {

// BindMember0<Owner, Fn> calls (owner->*fn)(args...) when invoked. It refers to
// the owner without owning it: whoever keeps the callback keeps the owner alive.
// Fn is a pointer to a member function of Owner, for example
// BindMember0<CMainScene, void (CMainScene::*)(void*, int)>.
// Calling a callback without owner or function is a programming error.
template <class Owner, class Fn>
class BindMember0 {
public:
    BindMember0() = default;
    BindMember0(Owner* owner, Fn fn) : m_owner(owner), m_fn(fn) {}

    template <class... Args>
    decltype(auto) operator()(Args&&... args) const
    {
        return (m_owner->*m_fn)(std::forward<Args>(args)...);
    }

    // True when both the owner and the member function are set.
    explicit operator bool() const { return m_owner != nullptr && m_fn != nullptr; }

    Owner* GetOwner() const { return m_owner; }
    Fn GetFunction() const { return m_fn; }

private:
    Owner* m_owner = nullptr;
    Fn m_fn = nullptr;
};

// Deduces the template arguments: MakeBindMember0(this, &CMainScene::OnClose).
template <class Owner, class Fn>
BindMember0<Owner, Fn> MakeBindMember0(Owner* owner, Fn fn)
{
    return BindMember0<Owner, Fn>(owner, fn);
}

}  // namespace fund
