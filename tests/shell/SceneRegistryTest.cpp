/*
 * Checks the rules of the scene registry: a slot takes one non-null factory, the first one stays,
 * and ids outside the range are refused. Scene ids and play modes have separate tables, tested by
 * the same steps.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"

namespace {

// These are never called; only their addresses are compared.
ve::Scene* First(CSceneCallBack*, int) { return nullptr; }
ve::Scene* Second(CSceneCallBack*, int) { return nullptr; }

// Puts the registration of one id (or mode) back as it was.
struct Restore {
    int id;
    bool play;
    SceneFactory old;
    // Replace returns the old factory and leaves the slot empty, so a test can register even where
    // the shell already has a screen.
    Restore(int i, bool p)
        : id(i), play(p), old(p ? CSceneRegistry::ReplacePlay(i, nullptr) : CSceneRegistry::Replace(i, nullptr))
    {
    }
    // This also runs for ids out of range, such as -3, so Replace must tolerate them.
    ~Restore() { play ? CSceneRegistry::ReplacePlay(id, old) : CSceneRegistry::Replace(id, old); }
};

}  // namespace

TEST(SceneRegistry, TheFirstRegistrationOfAnIdInRangeStays)
{
    struct Case {
        bool play;
        int id;
        bool inRange;
    };
    // Valid are scene ids 2 to 15 and modes 0 to 3.
    const Case cases[] = {{false, CSceneMgr::kMainMenu, true},
                          {false, CSceneMgr::kTrash, true},
                          {false, CSceneMgr::kStartGame, false},
                          {false, CSceneMgr::kPopMusic, false},
                          {false, -3, false},
                          {true, 0, true},
                          {true, 3, true},
                          {true, 4, false},
                          {true, -1, false}};
    for (const Case& c : cases) {
        Restore keep(c.id, c.play);
        auto reg = [&](SceneFactory f) {
            return c.play ? CSceneRegistry::RegisterPlay(c.id, f) : CSceneRegistry::Register(c.id, f);
        };
        auto find = [&] { return c.play ? CSceneRegistry::FindPlay(c.id) : CSceneRegistry::Find(c.id); };
        // Tried while the slot is empty, so the success that follows also shows that null did not
        // occupy it.
        EXPECT_FALSE(reg(nullptr)) << "a null factory is refused, id " << c.id;
        EXPECT_EQ(reg(&First), c.inRange) << "id " << c.id;
        EXPECT_FALSE(reg(&Second)) << "a second registration is refused, id " << c.id;
        EXPECT_EQ(find(), c.inRange ? &First : nullptr) << "the first one stays, id " << c.id;
    }
}

TEST(SceneRegistry, TheShellRegistersItsOwnScreens)
{
    EXPECT_NE(CSceneRegistry::Find(CSceneMgr::kMainMenu), nullptr) << "the title screen";
    EXPECT_NE(CSceneRegistry::Find(CSceneMgr::kMode), nullptr) << "the mode choice";
}
