#pragma once

// How store operations meet database errors (internal to core/data). Every SQLite
// failure becomes a DatabaseError naming the operation's source line; guarded
// operations report it and go on with their default, unguarded ones rethrow it.
//
//   int runs = 0;
//   store::guarded([&] { runs = ...; });        // logs and leaves runs at 0
//   return store::unguarded([&] { return ...; });

#include "data/DatabaseError.h"

#include <SQLiteCpp/Exception.h>

#include <source_location>
#include <string>
#include <utility>

namespace store {

inline DatabaseError toDatabaseError(const SQLite::Exception& e, const std::source_location& where)
{
    std::string file = where.file_name();
    // The file name alone: build folders mean nothing in a device log.
    if (auto slash = file.find_last_of('/'); slash != std::string::npos)
        file.erase(0, slash + 1);
    return DatabaseError(std::move(file), where.line(), e.what(), e.getErrorCode());
}

// Runs body; on a database error writes the report and returns false.
template<class F> bool guarded(F&& body, std::source_location where = std::source_location::current())
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const SQLite::Exception& e) {
        toDatabaseError(e, where).report();
        return false;
    } catch (const DatabaseError& e) {
        e.report();
        return false;
    }
}

// Runs body and returns its result; a database error leaves as a DatabaseError.
template<class F> decltype(auto) unguarded(F&& body, std::source_location where = std::source_location::current())
{
    try {
        return std::forward<F>(body)();
    } catch (const SQLite::Exception& e) {
        throw toDatabaseError(e, where);
    }
}

} // namespace store
