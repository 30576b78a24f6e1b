/*
 * Supplies input for sprite sheet tests: a temporary folder that can be filled with text files and
 * PNGs, and functions that build a matching property list as text. A test joins the results of
 * frameEntry, wraps them with sheetPlist, writes the text beside the picture and passes the path
 * to the loader. Names and values go into the XML unescaped, so they must not contain characters
 * such as & or <.
 */
#pragma once
// Small picture and sheet fixtures written into a temporary folder by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/Image.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextureOf.h"

namespace engine_test {

class TempFolder {
public:
    std::string file(const std::string& name) const { return dir_.file(name); }

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name), std::ios::binary) << text;
    }

    // Writes a PNG of w x h whose texel (x, y) is colour(x, y).
    void writePng(const std::string& name, int w, int h, const std::function<ve::Color4B(int, int)>& colour) const
    {
        const std::vector<unsigned char> px = testsupport::rgbaPixels(w, h, colour);
        ve::Image img;
        // A fatal failure returns from this helper only: the calling test is marked as failed but
        // carries on without the picture.
        ASSERT_TRUE(img.initWithRawData(px.data(), px.size(), w, h, ve::PixelFormat::RGBA8888));
        // The format is chosen by the extension, so name has to end in .png.
        ASSERT_TRUE(img.saveToFile(file(name)));
    }

private:
    testsupport::TempDir dir_;
};

// One frame entry of a sheet's property list, in the current key layout or the older one.
inline std::string frameEntry(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                              const std::string& sourceSize, bool olderKeys = false)
{
    // Both arrays must keep the same order, because the text below picks its keys by index.
    const char* k[4] = {"frame", "offset", "rotated", "sourceSize"};
    const char* old[4] = {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};
    const char** keys = olderKeys ? old : k;
    return "<key>" + name + "</key><dict>" + "<key>" + keys[0] + "</key><string>" + rect + "</string>" + "<key>" +
           keys[1] + "</key><string>" + offset + "</string>" + "<key>" + keys[2] + "</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>" + keys[3] + "</key><string>" + sourceSize + "</string></dict>";
}

inline std::string sheetPlist(const std::string& frames, const std::string& textureFileName)
{
    // An empty name leaves out the whole metadata dict, which makes a list that does not say where
    // its texture is.
    std::string meta = textureFileName.empty() ? std::string()
                                               : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                                 "<key>textureFileName</key><string>" +
                                                     textureFileName + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict>" + meta + "</dict></plist>\n";
}

}  // namespace engine_test
