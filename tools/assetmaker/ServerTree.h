// The stand-in of the maker's servers, written as a folder that the tests serve
// from the loopback test server, each file standing for the answer to one
// request (path without the query):
//
//   vestro/vestro.php        the package-list archive (unpacked into "Info/"):
//                            "remotepackage.txt.cpt" (the server packages, then
//                            the shipped ones), "zipfilesize.txt.cpt" (the real
//                            sizes of the package archives) and the server
//                            packages' info pictures "<name>.jpg.cpt"
//   vestro/file/<name>.zip   the answer to "vestro/file.php?name=<name>&...":
//                            the folder "<name>/" with "<n>.jpg.cpt" for every
//                            picture (1200 x 1200 for HD packages, with 450 x 450
//                            small copies "s<n>.jpg.cpt"; 600 x 600 otherwise)
//                            and "thumb.jpg.cpt"
//   vestro/daily/daily.php   a week's daily set: "info.txt.cpt" (one record
//                            "year=Y,week=W"), "1.jpg.cpt".."7.jpg.cpt" and
//                            "s1.jpg.cpt".."s7.jpg.cpt"; scripts/serve-tree
//                            answers with these pictures under the year and
//                            week of the request
//   more/pal.php             the promoted-app archive holding "pal.pkg"
//
// The "servertree" manifest line gives the list version (version=), the daily
// set's year and week (year=, week=); the packages are the manifest's "server"
// lines (and, in the list, its "picpack" lines as shipped packages).
#pragma once

#include <string>
#include <vector>

#include "tools/assetmaker/Manifest.h"

namespace assetmaker {

// Writes the tree into serverDir (emptied first). resourcesDir is the made
// asset tree, read for "pal.pkg". Returns the errors met (none: success).
std::vector<std::string> MakeServerTree(const Entry& tree, const std::vector<Entry>& entries,
                                        const std::string& resourcesDir, const std::string& serverDir, int jobs);

}  // namespace assetmaker
