// A single-line text entry box. Tapping it focuses it and asks the platform to
// show its text input; the host then feeds typed text to the focused box through
// the static *ForFocused calls.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {

class EditBox;
class EventListenerTouchOneByOne;
class Label;
class Touch;
class Event;

// What kind of text is asked for (a hint for the platform's keyboard; the box itself
// accepts any text).
enum class EditBoxInputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
// How the text is shown and capitalised; PASSWORD shows a bullet per character.
enum class EditBoxInputFlag {
    NONE,
    PASSWORD,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS
};
// The label of the keyboard's return key (a hint for the platform).
enum class EditBoxReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

// Notifications of a box, on the main thread. Only the return is required.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // The player finished typing (return key, or a tap outside the focused box).
    virtual void editBoxReturn(EditBox* box) = 0;
};

// Main thread only. Anchor point (0.5, 0.5); content size = the given size.
// At most one box is focused at a time.
class EditBox : public Node {
public:
    using FinishedCallback = std::function<void(EditBox*, const std::string& text)>;

    // A box of that size over an optional background node (usually a Scale9Sprite,
    // resized to the box). Never null.
    static EditBox* create(const Size& size, Node* background = nullptr);
    EditBox(const Size& size, Node* background);
    ~EditBox() override;

    void setText(const std::string& text);  // cut to the maximum length; no notification
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    // TrueType font file (through FileUtils) and size of the text and placeholder.
    // The default font is setDefaultFontName's (DejaVu Sans on the desktop).
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    void setFontColor(const Color4B& color);
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return fontColor_; }
    static void setDefaultFontName(const std::string& fontFile);

    // Maximum length in characters (code points); <= 0 means no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(EditBoxReturnType type) { returnType_ = type; }
    EditBoxReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }  // not retained
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // Called after the delegate's return, with the text.
    void setOnFinished(const FinishedCallback& callback) { onFinished_ = callback; }

    // Whether a tap focuses the box (default true).
    void setFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    bool isFocusEnabled() const { return focusEnabled_; }
    // Focusing shows the platform's text input and tells the delegate; the box that
    // had the focus loses it (without a return). Unfocusing hides the text input.
    void setFocused(bool focused);
    bool isFocused() const { return focused() == this; }
    static EditBox* focused();

    // Editing this box (as the host's calls do for the focused one). A line break in
    // inserted text finishes editing there; the rest is dropped. insertText keeps to
    // the maximum length.
    void insertText(const std::string& text);
    void deleteBackward();
    // Ends editing: unfocuses, then the delegate's editingDidEnd and return, then the
    // finished callback.
    void finishEditing();

    // The host's entries; each does nothing (returns false) without a focused box.
    // The focused box also receives platform::textInput ("\b" deletes, a line break
    // finishes, anything else is inserted).
    static bool insertTextForFocused(const std::string& text);
    static bool deleteBackwardForFocused();
    static bool finishFocused();

    // The text as shown (bullets for a password; the placeholder when empty).
    std::string getDisplayedText() const;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;
    // Draws the box with its text cut to the box.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

    // The touch handlers (public so the behaviour can be driven without a window).
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

private:
    static void receiveTextInput(const std::string& text);
    bool containsTouch(Touch* touch) const;
    void textChanged(bool notify);
    void refreshLabel();
    void layoutChildren();

    std::string text_;
    std::string placeholder_;
    std::string fontFile_;
    float fontSize_ = 20.0f;
    Color4B fontColor_{255, 255, 255, 255};
    Color4B placeholderColor_{170, 170, 170, 255};
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SINGLE_LINE;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::NONE;
    EditBoxReturnType returnType_ = EditBoxReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    FinishedCallback onFinished_;
    bool focusEnabled_ = true;

    Node* background_ = nullptr;                      // child
    Label* label_ = nullptr;                          // child; null when the font cannot be read
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained
};

}  // namespace ve
