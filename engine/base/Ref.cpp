/*
 * Counts owners of engine objects and holds the releases deferred by autorelease() until the pool
 * is cleared.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace ve {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0 && "release of a released object");
    // Nothing may touch a member after this line, as the object may be gone.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: objects may be released at exit
    return pool;
}

void AutoreleasePool::addObject(Ref* obj)
{
    if (obj) _objects.push_back(obj);
}

void AutoreleasePool::clear()
{
    // Releases may autorelease further objects; keep going until empty.
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapping the queue out first lets a release() append to _objects without invalidating
        // the loop below; the next pass picks up what was added.
        batch.swap(_objects);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const
{
    return std::find(_objects.begin(), _objects.end(), obj) != _objects.end();
}

}  // namespace ve
