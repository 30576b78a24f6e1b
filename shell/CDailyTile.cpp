/*
 * Holds a single factory pointer and builds tiles through it; the first registration stays until
 * Replace changes it.
 */
#include "shell/CDailyTile.h"

namespace {

CDailyTile::Factory& Slot()
{
    // Local to the function, so it is usable by a Register call during another file's static
    // initialisation.
    static CDailyTile::Factory factory = nullptr;
    return factory;
}

}  // namespace

bool CDailyTile::Register(Factory factory)
{
    if (factory == nullptr || Slot() != nullptr) return false;
    Slot() = factory;
    return true;
}

CDailyTile::Factory CDailyTile::Replace(Factory factory)
{
    Factory old = Slot();
    Slot() = factory;
    return old;
}

CDailyTile* CDailyTile::Create(const TapCallback& onTap)
{
    Factory factory = Slot();
    return factory != nullptr ? factory(onTap) : nullptr;
}
