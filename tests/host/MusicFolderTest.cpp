/*
 * Writes small folders to a temporary directory, asks the host for their music list and checks the
 * count and text it answers. In the first case the answer goes on into CMusicMgr, whose tracks are
 * then compared with the files on disk. The last case covers the command line option that picks
 * the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostOptions.h"
#include "host/MusicFolder.h"
#include "services/CMusicMgr.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

// The answer is read back by the game's own parser, so the test holds the host
// to the format the device list really has.
TEST(musicFolder, AudioFilesOfTheFolderBecomeTracksInNameOrder)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.file("Songs/sub.mp3"));  // a folder, not a track
    // Just b.MP3 and a.wav are expected back: the last extension decides, so c.mp3.bak is no
    // track.
    for (const char* name : {"b.MP3", "a.wav", "notes.txt", "c.mp3.bak"}) dir.write(std::string("Songs/") + name, "x");
    dir.write("Songs/bad\x01name.mp3", "x");  // would shift the answer's fields

    vhost::MusicListAnswer answer = vhost::musicListOfFolder(dir.file("Songs/"));
    // Stops the test here on a wrong count, before tracks are fetched by index.
    ASSERT_EQ(answer.count, 2);

    CMusicMgr list;
    ASSERT_TRUE(list.Load(answer.count, answer.text)) << "the count matches the records";
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.At(0)->GetTitle(), "a");
    EXPECT_EQ(list.At(0)->GetDisplayString(), "a - Songs") << "the folder's name is the second text";
    EXPECT_EQ(list.At(0)->GetPath(), dir.file("Songs/a.wav"));
    EXPECT_EQ(list.At(1)->GetTitle(), "b") << "upper-case extensions count; names in byte order";
    EXPECT_EQ(list.At(1)->GetPath(), dir.file("Songs/b.MP3"));
}

TEST(musicFolder, MissingOrEmptyFolderGivesAnEmptyAcceptedList)
{
    testsupport::TempDir dir;
    // The first folder was never created; the second exists but holds nothing.
    for (const std::string& folder : {dir.file("none"), dir.path()}) {
        vhost::MusicListAnswer answer = vhost::musicListOfFolder(folder);
        EXPECT_EQ(answer.count, 0) << folder;
        EXPECT_EQ(answer.text, "") << folder;
    }
}

TEST(musicFolder, OptionNamesTheFolder)
{
    const char* args[] = {"vestro", "--music", "tunes"};
    vhost::HostOptions o;
    std::string error;
    ASSERT_TRUE(vhost::parseHostOptions(3, args, o, error)) << error;
    EXPECT_EQ(o.musicDir, "tunes");
}
