#include "core/history/ReportHistory.h"

#include "core/history/IpLogLine.h"
#include "core/history/SqliteStatement.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <ostream>
#include <sqlite3.h>
#include <string_view>
#include <unordered_map>

namespace
{
// Each step brings the tables one version on; the database's user_version
// says how many have run. Append, never edit.
const char* const kMigrations[] = {
    // Recipients are only shown and searched, so they stay in the row; the
    // contacts are counted, so they have a table. Few indexes: each one is
    // written again with every report.
    "CREATE TABLE reports(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, sender TEXT, number TEXT, relay TEXT,"
    " network TEXT, subject TEXT, hash TEXT, format TEXT, outcome TEXT, reply TEXT, recipients TEXT);"
    "CREATE TABLE contacts(report INTEGER NOT NULL REFERENCES reports(id), address TEXT NOT NULL,"
    " PRIMARY KEY(report, address)) WITHOUT ROWID;"
    "CREATE INDEX reports_network ON reports(network);"
    "CREATE INDEX reports_hash ON reports(hash);"
    "CREATE INDEX contacts_address ON contacts(address);"
    "CREATE TABLE facts(name TEXT PRIMARY KEY, value TEXT);",
    // Every index is one more page written with each report. The contacts
    // move into the row beside the recipients (shown and searched there),
    // and the table that counts them is keyed by address first, so it is its
    // own index and the one on it goes.
    "ALTER TABLE reports ADD COLUMN contacts TEXT NOT NULL DEFAULT '';"
    "UPDATE reports SET contacts = COALESCE((SELECT GROUP_CONCAT(address, char(10)) FROM contacts"
    " WHERE report = reports.id), '');"
    "CREATE TABLE contact_reports(address TEXT NOT NULL, report INTEGER NOT NULL REFERENCES reports(id),"
    " PRIMARY KEY(address, report)) WITHOUT ROWID;"
    "INSERT INTO contact_reports(address, report) SELECT address, report FROM contacts;"
    "DROP TABLE contacts;",
    // A report's commit writes each b-tree it touches, so the table is the
    // only one beside a small index on a number made of the hash: networks
    // and contacts are counted by reading the table through.
    "DROP INDEX reports_network;"
    "DROP INDEX reports_hash;"
    "DROP TABLE contact_reports;"
    "ALTER TABLE reports ADD COLUMN hash_key INTEGER;"
    "UPDATE reports SET hash_key = norvex_hash_key(hash);"
    "CREATE INDEX reports_hash_key ON reports(hash_key) WHERE hash_key IS NOT NULL;",
};
constexpr int kVersion = sizeof kMigrations / sizeof kMigrations[0];

// The first 60 bits of a hash written in hex, as a number that indexes in
// fewer bytes than the text; none for a hash that does not start with 15 hex
// digits (the program writes none such).
std::optional<std::int64_t> HashKey(std::string_view hash)
{
    const size_t kDigits = 15;
    if (hash.size() < kDigits)
        return std::nullopt;
    std::int64_t iKey = 0;
    for (char c : hash.substr(0, kDigits))
    {
        const int iDigit = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
        if (iDigit < 0)
            return std::nullopt;
        iKey = iKey << 4 | iDigit;
    }
    return iKey;
}

// HashKey in SQL, for the step that gives the reports already there their key.
void SqlHashKey(sqlite3_context* context, int, sqlite3_value** args)
{
    const unsigned char* text = sqlite3_value_text(args[0]);
    const std::optional<std::int64_t> iKey =
        text ? HashKey(std::string_view(reinterpret_cast<const char*>(text),
                                        static_cast<size_t>(sqlite3_value_bytes(args[0]))))
             : std::nullopt;
    if (iKey)
        sqlite3_result_int64(context, *iKey);
    else
        sqlite3_result_null(context);
}

const char* SortColumn(HistorySort sort)
{
    switch (sort)
    {
    case HistorySort::Number:
        return "number";
    case HistorySort::Relay:
        return "relay";
    case HistorySort::Network:
        return "network";
    case HistorySort::Subject:
        return "subject";
    case HistorySort::Outcome:
        return "outcome";
    case HistorySort::Time:
        break;
    }
    return "time";
}

// Addresses joined with a line break (none holds one), and split again.
std::string Joined(const std::vector<std::string>& addresses)
{
    std::string joined;
    for (const std::string& address : addresses)
        joined += (joined.empty() ? "" : "\n") + address;
    return joined;
}

// The parts point into the joined text; an empty one between two stays.
std::vector<std::string_view> Lines(std::string_view joined)
{
    std::vector<std::string_view> lines;
    while (!joined.empty())
    {
        const size_t iEnd = std::min(joined.find('\n'), joined.size());
        lines.push_back(joined.substr(0, iEnd));
        joined.remove_prefix(std::min(iEnd + 1, joined.size()));
    }
    return lines;
}

std::vector<std::string> LinesCopied(std::string_view joined)
{
    const std::vector<std::string_view> lines = Lines(joined);
    return std::vector<std::string>(lines.begin(), lines.end());
}

bool WentOut(std::string_view outcome)
{
    return outcome == kSentOutcome || outcome == kUnconfirmedOutcome || outcome == kHandedOverOutcome;
}

bool SameAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Whether one of the addresses joined by line breaks is this one.
bool JoinedHolds(std::string_view joined, std::string_view address)
{
    const std::vector<std::string_view> lines = Lines(joined);
    return std::any_of(lines.begin(), lines.end(), [&](std::string_view line) { return SameAsciiCase(line, address); });
}

std::string Like(const std::string& part)
{
    std::string pattern = "%";
    for (char c : part)
    {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}
} // namespace

ReportHistory::ReportHistory() = default;

ReportHistory::~ReportHistory()
{
    Close();
}

void ReportHistory::Close()
{
    m_begin.reset();
    m_commit.reset();
    m_insertReport.reset();
    m_firstOfMessage.reset();
    m_latestFirst.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool ReportHistory::Fail(const char* what)
{
    m_lastError = std::string(wxString::Format(_("The report history %s could not %s: %s."),
                                               wxString::FromUTF8(m_path), wxString::FromUTF8(what),
                                               wxString::FromUTF8(m_db ? sqlite3_errmsg(m_db) : "out of memory"))
                                  .utf8_str());
    return false;
}

bool ReportHistory::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool ReportHistory::Open(const std::string& path)
{
    const bool bOpen = OpenOrSayWhy(path);
    m_openError = bOpen ? std::string() : m_lastError;
    return bOpen;
}

bool ReportHistory::OpenOrSayWhy(const std::string& path)
{
    Close();
    m_path = path;
    m_lastError.clear();
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        Fail("be opened");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    // Another program holding the database waits this long, not forever.
    sqlite3_busy_timeout(m_db, 2000);
    // Small pages: a report's commit writes each page it touched once more.
    // Each checkpoint waits for the disk twice; every 16 MB of log, not 1.
    // A commit waits for no disk (synchronous=NORMAL): a power cut can take
    // the last reports, which the report log and the IP log also hold, but
    // never damages the file. The page cache keeps its default size: a larger
    // one costs each commit a walk over its table.
    if (sqlite3_create_function_v2(m_db, "norvex_hash_key", 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr, SqlHashKey,
                                   nullptr, nullptr, nullptr) != SQLITE_OK ||
        !Exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
              " PRAGMA wal_autocheckpoint=16384; PRAGMA journal_size_limit=16777216;"
              " PRAGMA mmap_size=268435456; PRAGMA foreign_keys=ON;") ||
        !Migrate())
    {
        if (m_lastError.empty())
            Fail("be opened");
        Close();
        return false;
    }
    return true;
}

bool ReportHistory::Migrate()
{
    SqliteStatement version(m_db, "PRAGMA user_version");
    if (!version.Ok() || version.Step() != SQLITE_ROW)
        return Fail("be read");
    const int iVersion = static_cast<int>(version.Int(0));
    version.Reset(); // a statement still running forbids dropping a table
    if (iVersion > kVersion)
    {
        m_lastError = std::string(
            wxString::Format(_("The report history %s was written by a newer version of Norvex; it is left as it is."),
                             wxString::FromUTF8(m_path))
                .utf8_str());
        return false;
    }
    for (int i = iVersion; i < kVersion; ++i)
    {
        const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[i] + "PRAGMA user_version=" +
                                 std::to_string(i + 1) + ";COMMIT;";
        if (!Exec(step.c_str()))
        {
            Fail("be brought up to date");
            Exec("ROLLBACK");
            return false;
        }
    }
    return true;
}

bool ReportHistory::Insert(const HistoryReport& report)
{
    SqliteStatement* row = Prepared(m_insertReport, "INSERT INTO reports(time, sender, number, relay, network,"
                                                    " subject, hash, hash_key, format, outcome, reply, recipients,"
                                                    " contacts) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!row)
        return false;
    row->Bind(report.iTime).Bind(report.sender).Bind(report.number).Bind(report.relay).Bind(report.network);
    row->Bind(report.subject).Bind(report.hash);
    if (const std::optional<std::int64_t> iKey = HashKey(report.hash))
        row->Bind(*iKey);
    else
        row->BindNull();
    row->Bind(report.format).Bind(report.outcome).Bind(report.reply);
    row->Bind(Joined(report.recipients)).Bind(Joined(report.contacts));
    return row->Step() == SQLITE_DONE;
}

bool ReportHistory::Record(const HistoryReport& report)
{
    // A history that could not be opened says why with every report it misses.
    m_lastError = m_db ? std::string() : m_openError;
    if (!m_db)
        return false;
    SqliteStatement* begin = Prepared(m_begin, "BEGIN IMMEDIATE");
    if (!begin || begin->Step() != SQLITE_DONE)
        return Fail("take the report");
    SqliteStatement* commit = Prepared(m_commit, "COMMIT");
    if (!Insert(report) || !commit || commit->Step() != SQLITE_DONE)
    {
        Fail("take the report");
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

std::vector<HistoryReport> ReportHistory::Search(const HistoryFilter& filter)
{
    m_lastError.clear();
    std::vector<HistoryReport> reports;
    if (!m_db)
        return reports;
    std::string sql =
        "SELECT time, sender, number, relay, network, subject, hash, format, outcome, reply, contacts, recipients"
        " FROM reports WHERE (?1 = '' OR relay LIKE ?2 ESCAPE '\\' OR recipients LIKE ?2 ESCAPE '\\'"
        "  OR contacts LIKE ?2 ESCAPE '\\')"
        " AND (?3 = '' OR network LIKE ?4 ESCAPE '\\')"
        " AND (?5 = '' OR contacts LIKE ?6 ESCAPE '\\')"
        " AND (?7 = 0 OR time >= ?7) AND (?8 = 0 OR time <= ?8) ORDER BY ";
    sql += SortColumn(filter.sort);
    sql += filter.bDescending ? " DESC, id DESC" : " ASC, id ASC";
    SqliteStatement query(m_db, sql);
    if (!query.Ok())
    {
        Fail("be searched");
        return reports;
    }
    query.Bind(filter.address).Bind(Like(filter.address)).Bind(filter.network).Bind(Like(filter.network));
    query.Bind(filter.contact).Bind(Like(filter.contact)).Bind(filter.iFrom).Bind(filter.iTo);
    int iStep;
    while ((iStep = query.Step()) == SQLITE_ROW)
    {
        HistoryReport report;
        report.iTime = query.Int(0);
        report.sender = query.Text(1);
        report.number = query.Text(2);
        report.relay = query.Text(3);
        report.network = query.Text(4);
        report.subject = query.Text(5);
        report.hash = query.Text(6);
        report.format = query.Text(7);
        report.outcome = query.Text(8);
        report.reply = query.Text(9);
        report.contacts = LinesCopied(query.TextView(10));
        report.recipients = LinesCopied(query.TextView(11));
        reports.push_back(std::move(report));
    }
    if (iStep != SQLITE_DONE)
        Fail("be searched");
    return reports;
}

bool ReportHistory::EachRow(const char* sql, const std::function<void(const SqliteStatement&)>& use)
{
    m_lastError.clear();
    if (!m_db)
        return false;
    SqliteStatement query(m_db, sql);
    int iStep = SQLITE_ERROR;
    while (query.Ok() && (iStep = query.Step()) == SQLITE_ROW)
        use(query);
    return iStep == SQLITE_DONE || Fail("be counted");
}

HistoryCounts ReportHistory::ReportsPerMonth()
{
    HistoryCounts counts;
    EachRow("SELECT strftime('%Y-%m', time, 'unixepoch') AS month, COUNT(*) FROM reports GROUP BY month"
            " ORDER BY month",
            [&](const SqliteStatement& row) { counts.emplace_back(row.Text(0), row.Int(1)); });
    return counts;
}

// Counted here, not by SQL: grouping sorts every row first, and a report's
// contacts are one field.
HistoryCounts ReportHistory::MostNamed(const char* sql, int iCount)
{
    std::unordered_map<std::string, std::int64_t> reportsOf;
    const bool bRead = EachRow(sql, [&](const SqliteStatement& row) {
        std::vector<std::string_view> names = Lines(row.TextView(0));
        // A name twice in one report counts once.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (std::string_view name : names)
            if (!name.empty())
                ++reportsOf[std::string(name)];
    });
    if (!bRead)
        return {};
    HistoryCounts counts(reportsOf.begin(), reportsOf.end());
    const auto mostFirst = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    const size_t iKept = std::min(counts.size(), static_cast<size_t>(std::max(iCount, 0)));
    std::partial_sort(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(iKept), counts.end(), mostFirst);
    counts.resize(iKept);
    return counts;
}

HistoryCounts ReportHistory::TopNetworks(int iCount)
{
    return MostNamed("SELECT network FROM reports", iCount);
}

HistoryCounts ReportHistory::TopContacts(int iCount)
{
    return MostNamed("SELECT contacts FROM reports", iCount);
}

SqliteStatement* ReportHistory::Prepared(std::unique_ptr<SqliteStatement>& statement, const char* sql)
{
    if (!statement)
        statement = std::make_unique<SqliteStatement>(m_db, sql);
    statement->Reset();
    return statement->Ok() ? statement.get() : nullptr;
}

std::optional<std::int64_t> ReportHistory::FirstReportOfMessage(const std::string& hash)
{
    m_lastError = m_db ? std::string() : m_openError;
    const std::optional<std::int64_t> iKey = HashKey(hash);
    if (!m_db || !iKey)
        return std::nullopt;
    SqliteStatement* query = Prepared(m_firstOfMessage, "SELECT MIN(time) FROM reports WHERE hash_key = ?1"
                                                        " AND hash = ?2 AND outcome IN (?3, ?4, ?5)");
    if (!query)
    {
        Fail("be searched");
        return std::nullopt;
    }
    query->Bind(*iKey).Bind(hash).Bind(kSentOutcome).Bind(kUnconfirmedOutcome).Bind(kHandedOverOutcome);
    std::optional<std::int64_t> iFirst;
    const int iStep = query->Step();
    if (iStep == SQLITE_ROW && !query->IsNull(0))
        iFirst = query->Int(0);
    else if (iStep != SQLITE_ROW)
        Fail("be searched");
    query->Reset();
    return iFirst;
}

std::optional<std::int64_t> ReportHistory::LastReportTo(const std::string& relay, const std::string& contact,
                                                        std::int64_t iSince)
{
    // Reports are appended as they go, so the time grows with the id; a
    // clock set back may break that by this much.
    const std::int64_t kClockSlack = 24 * 60 * 60;
    const std::int64_t iStop = iSince < std::numeric_limits<std::int64_t>::min() + kClockSlack
                                   ? std::numeric_limits<std::int64_t>::min()
                                   : iSince - kClockSlack;
    m_lastError = m_db ? std::string() : m_openError;
    if (!m_db)
        return std::nullopt;
    SqliteStatement* query =
        Prepared(m_latestFirst, "SELECT time, relay, outcome, contacts, recipients FROM reports ORDER BY id DESC");
    if (!query)
    {
        Fail("be searched");
        return std::nullopt;
    }
    std::optional<std::int64_t> iLast;
    int iStep;
    while ((iStep = query->Step()) == SQLITE_ROW)
    {
        const std::int64_t iTime = query->Int(0);
        if (iTime < iStop)
            break;
        if (iTime < iSince || (iLast && iTime <= *iLast) || query->TextView(1) != relay ||
            !WentOut(query->TextView(2)))
            continue;
        if (JoinedHolds(query->TextView(3), contact) || JoinedHolds(query->TextView(4), contact))
            iLast = iTime;
    }
    if (iStep != SQLITE_ROW && iStep != SQLITE_DONE)
        Fail("be searched");
    query->Reset();
    return iLast;
}

bool ReportHistory::ImportIpLogOnce(const std::string& ipLogPath, size_t* pUnreadLines)
{
    m_lastError.clear();
    if (!m_db)
        return false;
    {
        SqliteStatement done(m_db, "SELECT 1 FROM facts WHERE name = 'ip log imported'");
        if (!done.Ok())
            return Fail("take the IP log");
        if (done.Step() == SQLITE_ROW)
            return true;
    }
    size_t iUnread = 0;
    if (!Exec("BEGIN IMMEDIATE"))
        return Fail("take the IP log");
    std::ifstream in(ipLogPath, std::ios::binary);
    bool bOk = true;
    for (std::string line; bOk && std::getline(in, line);)
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (const std::optional<HistoryReport> report = ReadIpLogLine(line))
            bOk = Insert(*report);
        else
            ++iUnread;
    }
    // A failed import leaves nothing, and the next start tries again.
    if (!bOk || !Exec("INSERT INTO facts(name, value) VALUES('ip log imported', '1')") || !Exec("COMMIT"))
    {
        Fail("take the IP log");
        Exec("ROLLBACK");
        return false;
    }
    if (pUnreadLines)
        *pUnreadLines = iUnread;
    return true;
}

void WriteHistoryCsv(const std::vector<HistoryReport>& reports, std::ostream& out)
{
    const auto field = [&out](const std::string& text, bool bLast = false) {
        std::string value = text;
        if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' || value[0] == '@'))
            value.insert(0, 1, '\'');
        if (value.find_first_of(",\"\r\n") != std::string::npos)
        {
            std::string quoted = "\"";
            for (char c : value)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            value = quoted + "\"";
        }
        out << value << (bLast ? "\r\n" : ",");
    };
    const auto joined = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& item : list)
            text += (text.empty() ? "" : " ") + item;
        return text;
    };
    out << "time,sender,number,relay,network,contacts,recipients,subject,hash,format,outcome,reply\r\n";
    for (const HistoryReport& report : reports)
    {
        char time[32] = "";
        const std::time_t tTime = static_cast<std::time_t>(report.iTime);
        std::tm utc{};
        if (gmtime_r(&tTime, &utc))
            std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
        field(time);
        field(report.sender);
        field(report.number);
        field(report.relay);
        field(report.network);
        field(joined(report.contacts));
        field(joined(report.recipients));
        field(report.subject);
        field(report.hash);
        field(report.format);
        field(report.outcome);
        field(report.reply, true);
    }
}
