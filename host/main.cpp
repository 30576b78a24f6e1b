// The `vestro` program: the desktop stand-in of the phone app around the game
// library. See host/HostOptions.cpp (or `vestro --help`) for the options.
// The host knows only the platform; the robot that plays a script's solve
// step reads the game, so it is given here.
#include "host/HostRun.h"
#include "host/robot/JigsawRobot.h"

int main(int argc, char** argv)
{
    const vhost::JigsawRobot robot;
    return vhost::runProgram(argc, argv, &robot);
}
