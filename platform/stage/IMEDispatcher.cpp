/*
 * Passes keyboard input to the one attached text field and tells the listener when attachment
 * changes.
 */
#include "stage/IMEDispatcher.h"

#include "stage/TextField.h"

namespace stage {

IMEDispatcher& IMEDispatcher::shared()
{
    static IMEDispatcher instance;
    return instance;
}

bool IMEDispatcher::insertText(const std::string& utf8)
{
    if (!m_attached)
        return false;
    m_attached->insertText(utf8);
    return true;
}

bool IMEDispatcher::deleteBackward()
{
    if (!m_attached)
        return false;
    m_attached->deleteBackward();
    return true;
}

void IMEDispatcher::closeKeyboard()
{
    if (m_attached)
        m_attached->detachWithIME();
}

void IMEDispatcher::attach(TextField* field)
{
    // Attaching the same field again does not notify the listener.
    if (m_attached == field)
        return;
    if (m_attached)
        m_attached->detachWithIME();
    m_attached = field;
    if (m_listener)
        m_listener(true);
}

void IMEDispatcher::detach(TextField* field)
{
    // A field that is no longer the attached one cannot detach its successor.
    if (m_attached != field)
        return;
    // Cleared first, so the listener already sees attached() as null.
    m_attached = nullptr;
    if (m_listener)
        m_listener(false);
}

} // namespace stage
