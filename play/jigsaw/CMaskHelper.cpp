/*
 * Loads one mask picture on demand and keeps it until another number or style is asked for. Get
 * compares the request with the pair held, and on a change drops the old image, opens the package
 * if it has no entries yet and loads the new one.
 */
#include "play/jigsaw/CMaskHelper.h"

#include <string>

#include "framework/image/Image.h"
#include "framework/platform/CEnviroment.h"

namespace Jigsaw {

CMaskHelper* CMaskHelper::Instance()
{
    static CMaskHelper instance;
    return &instance;
}

CMaskHelper::~CMaskHelper() { Clear(); }

void CMaskHelper::Clear()
{
    for (CImage* image : m_masks) {
        delete image;
    }
    m_masks.clear();
}

std::vector<CImage*> CMaskHelper::Get(int32_t side, int32_t style, bool doubleSize)
{
    int32_t number = side;
    // With neither an HD package nor an HD device, a side below 14 uses the mask of twice the
    // number: side 10 reads "masko20.png", side 14 its own.
    if (!doubleSize && !CEnviroment::Instance()->IsHd() && side < 14) {
        number = side * 2;
    }
    const int32_t s = (style >= 1 && style <= 5) ? style : 1;
    if (number != m_number || s != m_style || m_masks.empty()) {
        m_number = number;
        m_style = s;
        m_reported = false;
        Clear();
        if (m_package.GetEntries().empty()) {
            m_package.Load("x_mo.pkg");  // again after a failure: the files may have come since
        }
        std::string name = "masko" + std::to_string(number);
        if (s != 1) {
            name += "_" + std::to_string(s);
        }
        name += ".png";
        CImage* mask = new CImage();
        mask->Load(&m_package, name, false);
        // The image is kept whether or not it loaded, so the same pair is not read again.
        m_masks.push_back(mask);
    }
    return m_masks;
}

bool CMaskHelper::TakeReport()
{
    // True on the first call after Get loads a mask, false from then on until it loads another.
    bool first = !m_reported;
    m_reported = true;
    return first;
}

}  // namespace Jigsaw
