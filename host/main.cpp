// The `vestro` program: the desktop stand-in of the phone app around the game
// library. See host/HostOptions.cpp (or `vestro --help`) for the options.
#include "host/HostRun.h"

int main(int argc, char** argv)
{
    return vhost::runProgram(argc, argv);
}
