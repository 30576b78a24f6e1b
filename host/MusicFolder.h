#pragma once
// The desktop's answer to "get_musiclist": the audio files of one folder as
// the phone's device music list reports its tracks (framework event 5: the
// parameter is the number of records, the text the records joined by
// "@" 0x01 0x01 "@", each record title, detail and path joined by
// "@" 0x01 0x02 "@"). Any thread.

#include <string>

namespace vhost {

struct MusicListAnswer {
    int count = 0;
    std::string text;
};

/** The tracks of `folder` (not its subfolders): every regular file whose name
 *  ends, in any letter case, in ".mp3" or ".wav" (what the engine plays),
 *  in byte order of the names. Title: the name without its extension; detail:
 *  the folder's own name (a desktop file has no artist); path: the file's
 *  absolute path. Names holding control bytes are left out, since they could
 *  shift the answer's fields. A missing or unreadable folder gives no tracks. */
MusicListAnswer musicListOfFolder(const std::string& folder);

}  // namespace vhost
