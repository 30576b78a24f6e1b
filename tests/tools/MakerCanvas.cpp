// The maker's canvas, needed by its mask geometry in the tool tests.
#include "tools/assetmaker/Canvas.cpp"  // NOLINT(build/include)
