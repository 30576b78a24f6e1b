// The maker's cipher, compiled into the tool tests so they can open what the
// maker sealed until they read it through the game's own readers.
#include "tools/assetmaker/Cipher.cpp"  // NOLINT(build/include)
