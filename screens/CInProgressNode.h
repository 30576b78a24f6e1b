// CInProgressNode: a tile of the in-progress screen: the game's picture, its
// place in the list, how far it was solved, and an "x" that removes the game
// after a question. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "screens/CPreviewNode.h"

class CTTFLabel;

class CInProgressNode : public CPreviewNode {
public:
    // Called with the tile's id once the player confirmed the removal.
    using RemoveCallback = std::function<void(int id)>;

    static CInProgressNode* CreateInstance(const RemoveCallback& onRemove);
    explicit CInProgressNode(const RemoveCallback& onRemove);

    // The picture, the id as its number and the "x" button.
    void SetInfo(ImagePackageInterface* atlas, const std::string& key, int id) override;
    // Shows "<percent>%" in the lower-right corner.
    void SetProgress(int percent);
    // The removal question's answer: button 1 calls back with the id.
    void Remove(void* box, int button);
    // The "x" button: asks "Do you want to remove?" on the screen.
    void OnRemoveItem();

    CTTFLabel* GetProgressLabel() const { return m_progress; }

private:
    CTTFLabel* m_progress = nullptr;  // a child
    RemoveCallback m_onRemove;
};
