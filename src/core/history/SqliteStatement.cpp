/*
 * Wraps one compiled SQL statement for repeated runs: each Bind call fills the next parameter
 * through a shared running index, Step yields a row or the end, and Reset clears the values and
 * puts the index back to 1, so that binding can start over.
 */
#include "core/history/SqliteStatement.h"

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::Bind(std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may be gone before Step.
    sqlite3_bind_text(m_stmt, m_iNext++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, m_iNext++, value);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull()
{
    sqlite3_bind_null(m_stmt, m_iNext++);
    return *this;
}

int SqliteStatement::Step()
{
    int iResult;
    do
        iResult = sqlite3_step(m_stmt);
    while (iResult == SQLITE_SCHEMA);
    return iResult;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_iNext = 1;
}

std::string_view SqliteStatement::TextView(int iColumn) const
{
    const unsigned char* text = sqlite3_column_text(m_stmt, iColumn);
    return text ? std::string_view(reinterpret_cast<const char*>(text),
                                   static_cast<size_t>(sqlite3_column_bytes(m_stmt, iColumn)))
                : std::string_view();
}
