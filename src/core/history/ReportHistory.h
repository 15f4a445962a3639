// Every report sent, in an SQLite database in the data directory
// (history.sqlite): searchable, countable, exportable. The report log and the
// IP log stay the record of what was sent; when the database cannot be used
// (locked, damaged, read-only, a full disk) each call says so in LastError()
// and nothing else is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
class SqliteStatement;

// The outcomes of a report that went out, as the history writes them.
inline constexpr char kSentOutcome[] = "sent";
inline constexpr char kUnconfirmedOutcome[] = "unconfirmed";
// A report the user sent from the mail program it was handed to.
inline constexpr char kHandedOverOutcome[] = "handed to the mail program";

struct HistoryReport
{
    std::int64_t iTime = 0; // seconds since 1970, UTC
    std::string sender;     // the sender configuration's name
    std::string number;     // the report number
    std::string relay;      // the address reported
    std::string network;    // the network it lies in, as the lookup named it
    std::vector<std::string> contacts;   // the abuse contacts found
    std::vector<std::string> recipients; // whom the report went to
    std::string subject;
    std::string hash;   // the message's hash
    std::string format; // the report format
    std::string outcome;
    std::string reply; // the server's final reply
};

enum class HistorySort
{
    Time,
    Number,
    Relay,
    Network,
    Subject,
    Outcome
};

struct HistoryFilter
{
    std::string address; // part of the relay, a contact or a recipient
    std::string network; // part of the network
    std::string contact; // part of a contact
    std::int64_t iFrom = 0, iTo = 0; // a time range; 0 leaves that end open
    HistorySort sort = HistorySort::Time;
    bool bDescending = true;
};

using HistoryCounts = std::vector<std::pair<std::string, std::int64_t>>;

class ReportHistory
{
public:
    ReportHistory();
    ~ReportHistory();
    ReportHistory(const ReportHistory&) = delete;
    ReportHistory& operator=(const ReportHistory&) = delete;

    // Opens or makes the database and brings its tables to this version.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_db != nullptr; }
    // One transaction: the report is there whole or not at all. Closed, it
    // fails with the reason Open gave.
    bool Record(const HistoryReport& report);
    std::vector<HistoryReport> Search(const HistoryFilter& filter);
    // "2025-03" and its number of reports, oldest first.
    HistoryCounts ReportsPerMonth();
    // The most reported networks and contacts, most first.
    HistoryCounts TopNetworks(int iCount);
    HistoryCounts TopContacts(int iCount);
    // The time of the first report of the message with this hash that went out
    // (sent, unconfirmed or handed to the mail program); none when it never
    // did, or the hash is not hex as MessageHash writes it.
    std::optional<std::int64_t> FirstReportOfMessage(const std::string& hash);
    // The time of the latest report of the relay that went out to this contact
    // (one of its contacts or recipients, ASCII case ignored) at or after
    // iSince; none when there was none.
    std::optional<std::int64_t> LastReportTo(const std::string& relay, const std::string& contact, std::int64_t iSince);
    // The IP log's records as reports, once: later calls do nothing. False
    // only when the database failed; unreadable lines are counted.
    bool ImportIpLogOnce(const std::string& ipLogPath, size_t* pUnreadLines = nullptr);
    // The line saying what went wrong last, empty after a success.
    const std::string& LastError() const { return m_lastError; }

private:
    void Close();
    bool OpenOrSayWhy(const std::string& path);
    bool Exec(const char* sql);
    bool Fail(const char* what);
    bool Migrate();
    bool Insert(const HistoryReport& report);
    // Runs the query and hands it each row; false when the database failed.
    bool EachRow(const char* sql, const std::function<void(const SqliteStatement&)>& use);
    HistoryCounts MostNamed(const char* sql, int iCount);
    SqliteStatement* Prepared(std::unique_ptr<SqliteStatement>& statement, const char* sql);

    sqlite3* m_db = nullptr;
    // Prepared once: a report is recorded without compiling SQL.
    std::unique_ptr<SqliteStatement> m_begin, m_commit, m_insertReport;
    // Prepared once: asked for every message of a queue as it loads.
    std::unique_ptr<SqliteStatement> m_firstOfMessage, m_latestFirst;
    std::string m_path;
    std::string m_lastError;
    std::string m_openError; // why Open failed, said again by Record
};

// RFC 4180 CSV with a header line; a field a spreadsheet would run as a
// formula (starting with = + - @) gets a ' before it.
void WriteHistoryCsv(const std::vector<HistoryReport>& reports, std::ostream& out);
