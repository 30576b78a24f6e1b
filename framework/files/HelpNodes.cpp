// Help: scaling nodes by the screen's layout factors.
#include "engine/scene/Node.h"
#include "framework/files/Help.h"
#include "framework/files/PlatformLink.h"

void Help::FixRatio(ve::Node* node)
{
    if (node == nullptr) return;
    node->setScaleX(node->getScaleX() * files_link::ScaleX());
    node->setScaleY(node->getScaleY() * files_link::ScaleY());
}

void Help::UnfixRatio(ve::Node* node)
{
    if (node == nullptr) return;
    node->setScaleX(node->getScaleX() / files_link::ScaleX());
    node->setScaleY(node->getScaleY() / files_link::ScaleY());
}
