// The two SQLite handles, closed however a function ends: the whole wrapper
// the report history needs.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

class SqliteStatement
{
public:
    // Check Ok() before use: a statement that did not compile does nothing.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    // Binds in order from the first parameter on.
    SqliteStatement& Bind(std::string_view text);
    SqliteStatement& Bind(std::int64_t value);
    SqliteStatement& BindNull();
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready to run again with new values.
    void Reset();
    std::string Text(int iColumn) const { return std::string(TextView(iColumn)); }
    // Valid until the next Step or Reset.
    std::string_view TextView(int iColumn) const;
    std::int64_t Int(int iColumn) const { return sqlite3_column_int64(m_stmt, iColumn); }
    bool IsNull(int iColumn) const { return sqlite3_column_type(m_stmt, iColumn) == SQLITE_NULL; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_iNext = 1;
};
