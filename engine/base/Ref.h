#pragma once
// Reference counting shared by every engine object that outlives a call.
//
// A new Ref starts with a count of 1 owned by its creator. `create` factories
// call autorelease() before returning, so the object lives until the end of
// the frame unless someone retains it (adding a node to a parent retains it).
// Main thread only, like the pool.

#include <cstddef>
#include <vector>

namespace ve {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /** Adds one owner. */
    void retain();
    /** Drops one owner; deletes the object when the count reaches 0. */
    void release();
    /** Hands one owner to the current autorelease pool (released when the
     *  director drains it after the frame). Returns this. */
    Ref* autorelease();
    /** The current number of owners. */
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

/** The pool of pending releases. The director clears it after every frame;
 *  tests may clear it themselves. */
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    /** Queues one release of obj. An object may be queued several times. */
    void addObject(Ref* obj);
    /** Releases every queued object (in queue order); objects autoreleased
     *  while clearing are released in the same call. */
    void clear();
    /** Whether obj has a pending release. */
    bool contains(const Ref* obj) const;
    /** Number of pending releases. */
    size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
};

/** Releases p when not null and sets it to null. */
template <class T>
inline void safeRelease(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

/** Stores value in slot, retaining the new and releasing the old pointer. */
template <class T>
inline void assignRetained(T*& slot, T* value)
{
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace ve
