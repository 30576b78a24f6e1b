/*
 * Runs a text box whose focus is a single file-wide pointer. A touch that begins and ends inside
 * the box moves the pointer to it and installs one platform handler, which passes typed text to
 * whichever box the pointer names. Edits change the stored UTF-8 string, then rebuild the child
 * label's text, colour and position, and only then tell the delegate. Focus must change before the
 * label is laid out, because a long text is placed differently while focused. Drawing clips to the
 * box and adds a caret after the label.
 */
#include "engine/scene/EditBox.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace ve {

namespace {

// Not retained, so onExit and the destructor must clear it before the box can go away; otherwise
// the next typed text would reach a dead box.
EditBox* gFocused = nullptr;
std::string gDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Space between the box's left edge and the text, in design units.
constexpr float kTextMargin = 8.0f;

// Byte length of the first `count` code points of a UTF-8 text (malformed bytes
// count as one character each).
size_t prefixBytes(const std::string& text, size_t count)
{
    // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a cut never splits a
    // character. For "aéb" (4 bytes), count 2 gives 3. A count beyond the end gives the full size.
    size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

size_t characterCount(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Node* background)
{
    auto* box = new EditBox(size, background);
    box->autorelease();
    return box;
}

// The default font is copied here, so a later setDefaultFontName affects only boxes created
// afterwards. The content size is set before refreshLabel, which needs it to place the label, and
// the background goes in at order -1 to stay beneath the text.
EditBox::EditBox(const Size& size, Node* background) : fontFile_(gDefaultFont), background_(background)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    if (background_) {
        background_->setAnchorPoint(Vec2(0, 0));
        background_->setPosition(0, 0);
        background_->setContentSize(size);
        addChild(background_, -1);
    }
    listener_ = EventListenerTouchOneByOne::create();
    // The box's own reference lets the same listener be registered again on a later onEnter after
    // onExit has removed it.
    listener_->retain();
    // Touches are left for other listeners too, so a focused box can notice a tap that lands on
    // something else.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    refreshLabel();
}

EditBox::~EditBox()
{
    if (gFocused == this) {
        gFocused = nullptr;
        platform::setTextInputHandler({});
        platform::setKeyboardVisible(false);
    }
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

void EditBox::setDefaultFontName(const std::string& fontFile) { gDefaultFont = fontFile; }

EditBox* EditBox::focused() { return gFocused; }

void EditBox::setText(const std::string& text)
{
    // A limit of zero or less skips the cut. The right-hand side is a new string, so passing text_
    // itself, as setMaxLength does, is fine.
    text_ = maxLength_ > 0 ? text.substr(0, prefixBytes(text, static_cast<size_t>(maxLength_))) : text;
    textChanged(false);
}

void EditBox::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFontName(const std::string& fontFile)
{
    fontFile_ = fontFile;
    // The label is dropped rather than changed, and refreshLabel then makes a new one with the new
    // font. If that font cannot be read, label_ stays null and the box shows no text.
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    refreshLabel();
}

void EditBox::setFontSize(float size)
{
    if (size > 0.0f && size != fontSize_) {
        fontSize_ = size;
        if (label_) label_->setTTFConfig(TTFConfig(fontFile_, fontSize_));
        refreshLabel();
    }
}

void EditBox::setFontColor(const Color4B& color)
{
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setMaxLength(int maxLength)
{
    maxLength_ = maxLength;
    if (maxLength_ > 0 && characterCount(text_) > static_cast<size_t>(maxLength_)) setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag)
{
    inputFlag_ = flag;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const
{
    // The empty check comes first, so a password box still shows its placeholder in plain letters.
    if (text_.empty()) return placeholder_;
    if (inputFlag_ != EditBoxInputFlag::PASSWORD) return text_;
    std::string bullets;
    for (size_t i = characterCount(text_); i > 0; --i) bullets += "\xE2\x80\xA2";
    return bullets;
}

void EditBox::refreshLabel()
{
    // A missing label is tried again on each refresh, so a box whose font failed recovers once a
    // readable font is set.
    if (!label_) {
        label_ = Label::createWithTTF("", fontFile_, fontSize_);
        if (!label_) return;
        label_->setAnchorPoint(Vec2(0, 0.5f));
        addChild(label_);
    }
    label_->setString(getDisplayedText());
    label_->setTextColor(text_.empty() ? placeholderColor_ : fontColor_);
    layoutChildren();
}

// The text starts at the left margin unless it is focused and too wide. With a box 200 wide, room
// is 184; a label 250 wide gets x = 8 + 184 - 250 = -58, so its right edge sits at 192, the right
// margin.
void EditBox::layoutChildren()
{
    if (!label_) return;
    const Size& size = getContentSize();
    const float room = size.width - 2.0f * kTextMargin;
    const float width = label_->getContentSize().width;
    // A text longer than the box shows its end, where the typing happens.
    const float x = width > room && isFocused() ? kTextMargin + room - width : kTextMargin;
    label_->setPosition(x, size.height / 2.0f);
}

void EditBox::textChanged(bool notify)
{
    refreshLabel();
    if (notify && delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::setFocused(bool focused)
{
    if (focused == isFocused()) return;
    markChanged();  // the caret shows or goes
    if (focused) {
        EditBox* previous = gFocused;
        gFocused = this;
        // When focus passes straight from another box, the handler and keyboard stay as they are,
        // since the handler looks up the focused box on each call. The previous box is only laid
        // out again; its delegate hears nothing.
        if (previous) {
            previous->markChanged();
            previous->layoutChildren();
        } else {
            platform::setTextInputHandler(&EditBox::receiveTextInput);
            platform::setKeyboardVisible(true);
        }
        layoutChildren();
        if (delegate_) delegate_->editBoxEditingDidBegin(this);
    } else {
        gFocused = nullptr;
        platform::setTextInputHandler({});
        platform::setKeyboardVisible(false);
        layoutChildren();
    }
}

// Only the part before the first line break is kept, then cut to the room left. With a maximum of
// 5 and 3 characters present, "abcd\n" appends "ab" and finishes. When nothing fits, no change is
// reported, but a line break still finishes.
void EditBox::insertText(const std::string& text)
{
    size_t lineBreak = text.find_first_of("\r\n");
    std::string piece = text.substr(0, lineBreak);
    if (maxLength_ > 0) {
        const size_t have = characterCount(text_);
        const size_t room = have >= static_cast<size_t>(maxLength_) ? 0 : static_cast<size_t>(maxLength_) - have;
        piece.resize(prefixBytes(piece, room));
    }
    if (!piece.empty()) {
        text_ += piece;
        textChanged(true);
    }
    if (lineBreak != std::string::npos) finishEditing();
}

void EditBox::deleteBackward()
{
    if (text_.empty()) return;
    // Walks back over continuation bytes to the lead byte, so one call removes a whole code point:
    // for "aé" i goes from 2 to 1, leaving "a".
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    textChanged(true);
}

void EditBox::finishEditing()
{
    // The delegate or callback may release the box.
    retain();
    setFocused(false);
    if (delegate_) {
        delegate_->editBoxEditingDidEnd(this);
        delegate_->editBoxReturn(this);
    }
    if (onFinished_) {
        // The copy keeps the running function alive if the callback replaces onFinished_.
        FinishedCallback callback = onFinished_;
        callback(this, text_);
    }
    release();
}

bool EditBox::insertTextForFocused(const std::string& text)
{
    if (!gFocused) return false;
    gFocused->insertText(text);
    return true;
}

bool EditBox::deleteBackwardForFocused()
{
    if (!gFocused) return false;
    gFocused->deleteBackward();
    return true;
}

void EditBox::receiveTextInput(const std::string& text)
{
    if (text == "\b")
        deleteBackwardForFocused();
    else
        insertTextForFocused(text);  // a line break finishes
}

bool EditBox::finishFocused()
{
    if (!gFocused) return false;
    gFocused->finishEditing();
    return true;
}

void EditBox::onEnter()
{
    Node::onEnter();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void EditBox::onExit()
{
    // Leaving the scene drops the focus without the end or return notifications that finishEditing
    // sends.
    if (isFocused()) setFocused(false);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    Node::onExit();
}

bool EditBox::containsTouch(Touch* touch) const
{
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool EditBox::onTouchBegan(Touch* touch, Event*)
{
    // A hidden box, or one under a hidden ancestor, takes no touches, and a tap then does not end
    // its editing either.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (containsTouch(touch)) return focusEnabled_;
    // A tap elsewhere ends the typing, as closing the keyboard does.
    if (isFocused()) finishEditing();
    return false;
}

void EditBox::onTouchEnded(Touch* touch, Event*)
{
    // Checked again at the end of the touch, so sliding off the box before lifting leaves the
    // focus unchanged.
    if (focusEnabled_ && containsTouch(touch)) setFocused(true);
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity)
{
    if (!isVisible()) return;
    const AffineTransform toWorld = AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    const Size& size = getContentSize();
    // The clip is pushed before Node::visit so that it covers the children as well. The early
    // return above comes before the push, keeping push and pop paired.
    renderer.pushClip(toWorld.apply(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

void EditBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    if (!isFocused() || !label_) return;
    // The caret after the text.
    const Size& size = getContentSize();
    // With empty text the label holds the placeholder, so its width is ignored and the caret
    // stands at 8 + 1 = 9.
    const float x = label_->getPositionX() + (text_.empty() ? 0.0f : label_->getContentSize().width) + 1.0f;
    const float half = fontSize_ * 0.6f;
    const uint8_t alpha = static_cast<uint8_t>(fontColor_.a * getDisplayedOpacity() / 255);
    renderer.drawLine(nodeToWorld.apply(Vec2(x, size.height / 2 - half)),
                      nodeToWorld.apply(Vec2(x, size.height / 2 + half)), 2.0f,
                      Color4F(fontColor_.r / 255.0f, fontColor_.g / 255.0f, fontColor_.b / 255.0f, alpha / 255.0f));
}

}  // namespace ve
