/*
 * Keeps typed text apart from what the label displays. Edits change m_typed and colour setters
 * change the stored colours, then showText pushes either the typed text or the placeholder, with
 * its colour, to the label. The shared IMEDispatcher is the sole record of which field is
 * attached, so attaching and detaching ask it first and tell the delegate only when the state
 * changes.
 */
#include "stage/TextField.h"

#include "stage/IMEDispatcher.h"

namespace stage {

// Goes straight to the dispatcher, so a field being destroyed makes no delegate call.
TextField::~TextField() { IMEDispatcher::shared().detach(this); }

bool TextField::init(const std::string& placeholder, const std::string& fontFile, float fontSize, Size dimensions)
{
    if (!Label::init(placeholder, fontFile, fontSize, dimensions, TextHAlignment::Left, TextVAlignment::Top))
        return false;
    m_placeholder = placeholder;
    showText();
    return true;
}

void TextField::setText(const std::string& text)
{
    m_typed = text;
    showText();
}

void TextField::showText()
{
    const bool empty = m_typed.empty();
    setColor(empty ? m_placeholderColor : m_textColor);
    setString(empty ? m_placeholder : m_typed);
}

void TextField::setTextColor(Color3B color)
{
    m_textColor = color;
    showText();
}

void TextField::setPlaceholderColor(Color3B color)
{
    m_placeholderColor = color;
    showText();
}

bool TextField::attachWithIME()
{
    if (isAttached())
        return true;
    IMEDispatcher::shared().attach(this);
    if (m_delegate)
        m_delegate->onTextFieldAttachWithIME(this);
    return true;
}

void TextField::detachWithIME()
{
    if (!isAttached())
        return;
    IMEDispatcher::shared().detach(this);
    if (m_delegate)
        m_delegate->onTextFieldDetachWithIME(this);
}

bool TextField::isAttached() const { return IMEDispatcher::shared().attached() == this; }

void TextField::insertText(const std::string& utf8)
{
    // A line break ends typing, as a keyboard's return key does.
    const size_t newline = utf8.find('\n');
    // Without a newline the position is npos and substr keeps everything; "ab\ncd" adds "ab" and
    // drops "cd".
    m_typed += utf8.substr(0, newline);
    showText();
    if (newline != std::string::npos)
        detachWithIME();
}

void TextField::deleteBackward()
{
    if (m_typed.empty())
        return;
    size_t end = m_typed.size() - 1;
    // Back over continuation bytes to the sequence's first byte.
    while (end > 0 && (static_cast<unsigned char>(m_typed[end]) & 0xC0) == 0x80)
        --end;
    // For "é" (C3 A9) end starts on A9 and steps back to C3, so both bytes go.
    m_typed.erase(end);
    showText();
}

void TextField::onExit()
{
    detachWithIME();
    Label::onExit();
}

} // namespace stage
