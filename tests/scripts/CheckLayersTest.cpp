// scripts/check-layers, the step of scripts/test that holds includes to the layers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "tests/support/TempDir.h"

namespace {

// The status stays -1 when the pipe cannot be opened or the command does not exit normally, so
// neither can pass for one of the script's own results.
struct ScriptRun {
    int status = -1;
    std::string output;
};

// Error output is merged into the pipe, so messages from either stream land in the output. The
// root is put in single quotes and so must not contain one.
ScriptRun CheckLayers(const std::string& root)
{
    const std::string command =
        "python3 " + std::string(BuildSettings::kSourceDir) + "/scripts/check-layers '" + root + "' 2>&1";
    ScriptRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // pclose waits for the command to end, so the pipe is read to its end first; a script still
    // writing could otherwise be cut off.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A one-file tree: `file` (folders made as needed) holding one include of `target`.
void Plant(const testsupport::TempDir& dir, const std::string& file, const std::string& target)
{
    std::string folder;
    // Takes one more folder at each slash, parents first: "host/robot/JigsawHand.cpp" makes
    // "host", then "host/robot".
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        folder = file.substr(0, slash);
        ::mkdir(dir.file(folder).c_str(), 0755);
    }
    // The include under test must stay on the fourth line, because the forbidden cases look for
    // that number in the output.
    ASSERT_TRUE(dir.write(file, "#pragma once\n\n#include <vector>\n#include \"" + target + "\"\n"));
}

}  // namespace

TEST(CheckLayers, TheCheckoutKeepsItsLayers)
{
    const ScriptRun run = CheckLayers(BuildSettings::kSourceDir);
    EXPECT_EQ(run.status, 0) << "every include of the tree points down or sideways:\n" << run.output;
}

TEST(CheckLayers, AnIncludeAgainstTheLayersIsNamedWithItsLine)
{
    // The included files are never created, so the script has to judge by path alone. A subfolder
    // can have rights of its own: host/robot may include the play scene, while host may not.
    const struct {
        const char* file;
        const char* include;
        bool allowed;
    } cases[] = {
        {"data/CThing.h", "ui/CLabel.h", false},
        {"framework/files/Help.cpp", "data/GData.h", false},
        {"play/jigsaw/Board.cpp", "screens/CLevelScene.h", false},
        {"engine/core/Director.cpp", "framework/files/Help.h", false},
        {"engine/core/Director.cpp", "BuildSettings.h", false},
        {"host/Host.cpp", "play/jigsaw/CPlayScene.h", false},
        {"host/Host.cpp", "data/GData.h", false},
        {"screens/CLevelScene.cpp", "play/base/PlayOptions.h", true},
        {"shell/CSceneMgr.cpp", "BuildSettings.h", true},
        {"ui/CLabel.cpp", "CLabelLocal.h", true},
        {"host/Host.cpp", "framework/platform/NativeEntries.h", true},
        {"host/Host.cpp", "engine/core/Director.h", true},
        {"host/robot/JigsawHand.cpp", "play/jigsaw/CPlayScene.h", true},
        {"host/robot/JigsawHand.cpp", "tools/assetmaker/Canvas.h", false},
        {"tests/play/BoardTest.cpp", "screens/CLevelScene.h", true},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a forbidden include planted earlier cannot affect the
        // next verdict.
        testsupport::TempDir dir;
        Plant(dir, c.file, c.include);
        const ScriptRun run = CheckLayers(dir.path());
        if (c.allowed) {
            EXPECT_EQ(run.status, 0) << c.file << " may include " << c.include << ":\n" << run.output;
        } else {
            EXPECT_EQ(run.status, 1) << c.file << " must not include " << c.include;
            EXPECT_NE(run.output.find(std::string(c.file) + ":4:"), std::string::npos)
                << "the offending file and line are named:\n"
                << run.output;
        }
    }
}
