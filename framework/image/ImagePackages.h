// CImagePackages: a growing set of picture atlases of one size and format.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/ImagePackage.h"

// Pictures go into the last atlas; when it is full, a new atlas is appended and the
// picture goes there. Owns its atlases. Main thread only.
class CImagePackages : public ImagePackageInterface {
public:
    // The size and format of every atlas of the set; no atlas is made yet.
    CImagePackages(int width, int height, bool alpha);
    CImagePackages(const CImagePackages&) = delete;
    CImagePackages& operator=(const CImagePackages&) = delete;
    ~CImagePackages() override;

    // True at once when an atlas of the set already holds the key (or the name when
    // the key is empty). Otherwise adds to the last atlas, or to a new one when the
    // last is full.
    bool Add(CFilePackage* package, const std::string& name, const std::string& key) override;
    bool Add(const std::string& file, const std::string& key) override;
    bool Add(const std::string& file, int width, int height, const std::string& key) override;

    // The sprite from the first atlas holding the key, or null.
    ve::Sprite* CreateSprite(const std::string& key) override;
    bool IsExist(const std::string& key) const override;

    // The atlases in creation order.
    size_t GetCount() const { return m_packages.size(); }
    CImagePackage* GetPackage(size_t index) const
    {
        return index < m_packages.size() ? m_packages[index].get() : nullptr;
    }

private:
    bool AddTo(const std::string& key, const std::function<bool(CImagePackage&)>& add);

    int m_width;
    int m_height;
    bool m_alpha;
    std::vector<std::unique_ptr<CImagePackage>> m_packages;
};
