/*
 * Keeps two tables of factory pointers, one indexed by scene id and one by mode, behind the
 * registry's static functions. A public call turns its id or mode into a slot pointer, null when
 * out of range, and then fills, swaps or reads that slot. Only the filling path protects an entry
 * that is already there.
 */
#include "shell/CSceneRegistry.h"

#include <array>
#include <cstddef>

namespace {

// Both end ids count: 15 - 2 + 1 = 14 slots.
constexpr int kSceneSlots = CSceneRegistry::kLastSceneId - CSceneRegistry::kFirstSceneId + 1;

std::array<SceneFactory, kSceneSlots>& SceneSlots()
{
    // The empty braces null the slots, and null is what marks an id as unregistered.
    static std::array<SceneFactory, kSceneSlots> slots{};
    return slots;
}

std::array<SceneFactory, CSceneRegistry::kModeCount>& PlaySlots()
{
    static std::array<SceneFactory, CSceneRegistry::kModeCount> slots{};
    return slots;
}

// The slot of an id or mode, null when out of range.
SceneFactory* SceneSlot(int sceneId)
{
    if (sceneId < CSceneRegistry::kFirstSceneId || sceneId > CSceneRegistry::kLastSceneId) return nullptr;
    // Id 2 lands on index 0 and id 15 on index 13.
    return &SceneSlots()[static_cast<std::size_t>(sceneId - CSceneRegistry::kFirstSceneId)];
}

SceneFactory* PlaySlot(int mode)
{
    if (mode < 0 || mode >= CSceneRegistry::kModeCount) return nullptr;
    return &PlaySlots()[static_cast<std::size_t>(mode)];
}

bool Fill(SceneFactory* slot, SceneFactory factory)
{
    // The slot itself is tested first, because the last test dereferences it.
    if (slot == nullptr || factory == nullptr || *slot != nullptr) return false;
    *slot = factory;
    return true;
}

SceneFactory Swap(SceneFactory* slot, SceneFactory factory)
{
    if (slot == nullptr) return nullptr;
    SceneFactory old = *slot;
    *slot = factory;
    return old;
}

}  // namespace

bool CSceneRegistry::Register(int sceneId, SceneFactory factory) { return Fill(SceneSlot(sceneId), factory); }

bool CSceneRegistry::RegisterPlay(int mode, SceneFactory factory) { return Fill(PlaySlot(mode), factory); }

SceneFactory CSceneRegistry::Find(int sceneId)
{
    SceneFactory* slot = SceneSlot(sceneId);
    return slot != nullptr ? *slot : nullptr;
}

SceneFactory CSceneRegistry::FindPlay(int mode)
{
    SceneFactory* slot = PlaySlot(mode);
    return slot != nullptr ? *slot : nullptr;
}

SceneFactory CSceneRegistry::Replace(int sceneId, SceneFactory factory) { return Swap(SceneSlot(sceneId), factory); }

SceneFactory CSceneRegistry::ReplacePlay(int mode, SceneFactory factory) { return Swap(PlaySlot(mode), factory); }
