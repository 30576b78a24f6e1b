// The maker's mask geometry, shared with the tool tests for the alpha contract.
#include "tools/assetmaker/Masks.cpp"  // NOLINT(build/include)
