/*
 * Carries a failed operation's details and writes them to the log as two entries, the header first
 * and the details after it.
 */
#include "data/DatabaseError.h"

#include "stage/Log.h"

// The base class copies message before m_message takes it over, so what() and message() both hold
// the text.
DatabaseError::DatabaseError(std::string file, unsigned line, std::string message, int code)
    : std::runtime_error(message)
    , m_file(std::move(file))
    , m_line(line)
    , m_message(std::move(message))
    , m_code(code)
{
}

void DatabaseError::report(const char* header) const
{
    stage::log("%s", header);
    stage::log("file: %s\nline: %u\nerror: %s", m_file.c_str(), m_line, m_message.c_str());
}
