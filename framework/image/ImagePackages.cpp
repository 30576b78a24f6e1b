/*
 * Spreads pictures over equally sized atlases and finds them again by key. The Add overloads
 * resolve the effective key and wrap the matching CImagePackage call in a lambda, which AddTo runs
 * on the atlas it picks. Lookups walk the atlases in creation order.
 */
#include "framework/image/ImagePackages.h"

CImagePackages::CImagePackages(int width, int height, bool alpha) : m_width(width), m_height(height), m_alpha(alpha) {}

CImagePackages::~CImagePackages() = default;

bool CImagePackages::AddTo(const std::string& key, const std::function<bool(CImagePackage&)>& add)
{
    // The key the picture would be stored under, so that no atlas gets it twice.
    if (IsExist(key)) return true;
    if (m_packages.empty()) m_packages.push_back(std::make_unique<CImagePackage>(m_width, m_height, m_alpha));
    if (add(*m_packages.back())) return true;
    // Any error other than full ends here, since another atlas would not cure it.
    if (m_packages.back()->GetLastError() != CImagePackage::kErrorFull) return false;
    m_packages.push_back(std::make_unique<CImagePackage>(m_width, m_height, m_alpha));
    // Second and last try: if this fails too, the new atlas stays in the list and is the next
    // Add's target.
    return add(*m_packages.back());
}

bool CImagePackages::Add(CFilePackage* package, const std::string& name, const std::string& key)
{
    // Capturing by reference works because AddTo runs the lambda before it returns.
    return AddTo(key.empty() ? name : key, [&](CImagePackage& p) { return p.Add(package, name, key); });
}

bool CImagePackages::Add(const std::string& file, const std::string& key)
{
    return AddTo(key.empty() ? file : key, [&](CImagePackage& p) { return p.Add(file, key); });
}

bool CImagePackages::Add(const std::string& file, int width, int height, const std::string& key)
{
    return AddTo(key.empty() ? file : key, [&](CImagePackage& p) { return p.Add(file, width, height, key); });
}

ve::Sprite* CImagePackages::CreateSprite(const std::string& key)
{
    for (const auto& package : m_packages) {
        if (package->IsExist(key)) return package->CreateSprite(key);
    }
    return nullptr;
}

bool CImagePackages::IsExist(const std::string& key) const
{
    for (const auto& package : m_packages) {
        if (package->IsExist(key)) return true;
    }
    return false;
}
