// ImagePackageInterface: what picture atlases offer (one atlas, or a growing set).
#pragma once

#include <string>

class CFilePackage;

namespace ve {
class Sprite;
}  // namespace ve

// Every Add stores its picture under the key, or under the name (the first text
// argument) when the key is empty, and returns whether the picture is now in the
// atlas. Main thread only.
class ImagePackageInterface {
public:
    virtual ~ImagePackageInterface() = default;

    // A picture from an entry of a resource package.
    virtual bool Add(CFilePackage* package, const std::string& name, const std::string& key) = 0;
    // A picture file (or its ".cpt" twin).
    virtual bool Add(const std::string& file, const std::string& key) = 0;
    // A picture file resampled to exactly width x height when its size differs.
    virtual bool Add(const std::string& file, int width, int height, const std::string& key) = 0;
    // A new (autoreleased) sprite showing the picture of the key, or null.
    virtual ve::Sprite* CreateSprite(const std::string& key) = 0;
    // Whether a picture is stored under the key.
    virtual bool IsExist(const std::string& key) const = 0;
};
