#pragma once

// DatabaseError: a failed database operation, with the place in the store that ran
// it and SQLite's message. Unguarded store operations throw it to their caller.
//
//   try { days = dao->getTraining(type, seq); }
//   catch (const DatabaseError& e) { stage::log("%s", e.what()); }

#include <stdexcept>
#include <string>

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string file, unsigned line, std::string message, int code);

    const std::string& file() const { return m_file; }
    unsigned line() const { return m_line; }
    const std::string& message() const { return m_message; }
    // SQLite's result code (SQLITE_ERROR, SQLITE_READONLY...).
    int code() const { return m_code; }

    // Writes the store's failure report to the diagnostic log: the header line, then
    // "file: ...\nline: ...\nerror: ...".
    void report(const char* header = "Exception Occured") const;

private:
    std::string m_file;
    unsigned m_line;
    std::string m_message;
    int m_code;
};
