#include "core/history/ReportHistory.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

namespace
{
HistoryReport Report(std::int64_t iTime, std::string relay, std::string network, std::vector<std::string> contacts)
{
    HistoryReport report;
    report.iTime = iTime;
    report.sender = "home";
    report.number = "N" + std::to_string(iTime);
    report.relay = std::move(relay);
    report.network = std::move(network);
    report.contacts = std::move(contacts);
    report.recipients = report.contacts;
    report.subject = "spam";
    report.outcome = "sent";
    report.reply = "250 2.0.0 Ok: queued";
    return report;
}

std::vector<std::string> Relays(const std::vector<HistoryReport>& reports)
{
    std::vector<std::string> relays;
    for (const HistoryReport& report : reports)
        relays.push_back(report.relay);
    return relays;
}

const std::int64_t kJan = 1735689600; // 2025-01-01 00:00 UTC
const std::int64_t kFeb = 1738368000; // 2025-02-01 00:00 UTC

class ReportHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = norvex_test::MakeTempDir("history") + "/history.sqlite";
        ASSERT_TRUE(history.Open(path)) << history.LastError();
        for (const HistoryReport& report :
             {Report(kJan, "198.51.100.7", "198.51.100.0/24", {"abuse@one.example"}),
              Report(kJan + 60, "203.0.113.9", "203.0.113.0/24", {"abuse@two.example", "noc@two.example"}),
              Report(kFeb, "198.51.100.8", "198.51.100.0/24", {"abuse@one.example"})})
            ASSERT_TRUE(history.Record(report)) << history.LastError();
    }
    std::string path;
    ReportHistory history;
};

TEST_F(ReportHistoryTest, SearchesByAddressNetworkContactAndTime)
{
    struct Case
    {
        const char* name;
        HistoryFilter filter;
        std::vector<std::string> relays;
    };
    const Case cases[] = {
        {"all, newest first", {}, {"198.51.100.8", "203.0.113.9", "198.51.100.7"}},
        {"address matches a relay", {"100.7"}, {"198.51.100.7"}},
        {"address matches a contact", {"noc@"}, {"203.0.113.9"}},
        {"network", {"", "198.51.100.0"}, {"198.51.100.8", "198.51.100.7"}},
        {"contact, sorted by relay ascending",
         {"", "", "one.example", 0, 0, HistorySort::Relay, false},
         {"198.51.100.7", "198.51.100.8"}},
        {"time range", {"", "", "", kJan + 1, kFeb - 1}, {"203.0.113.9"}},
        {"LIKE wildcards are taken literally", {"%"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Relays(history.Search(c.filter)), c.relays) << c.name;
    const std::vector<HistoryReport> two = history.Search({"203.0.113.9"});
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].contacts, (std::vector<std::string>{"abuse@two.example", "noc@two.example"}));
    EXPECT_EQ(two[0].reply, "250 2.0.0 Ok: queued");
}

TEST_F(ReportHistoryTest, CountsMonthsNetworksAndContacts)
{
    EXPECT_EQ(history.ReportsPerMonth(), (HistoryCounts{{"2025-01", 2}, {"2025-02", 1}}));
    EXPECT_EQ(history.TopNetworks(10), (HistoryCounts{{"198.51.100.0/24", 2}, {"203.0.113.0/24", 1}}));
    EXPECT_EQ(history.TopContacts(2), (HistoryCounts{{"abuse@one.example", 2}, {"abuse@two.example", 1}}));
}

TEST_F(ReportHistoryTest, CsvQuotesAndDisarmsFormulas)
{
    HistoryReport report = Report(kJan, "192.0.2.1", "", {"a@example.net"});
    report.subject = "=HYPERLINK(\"x\"), now";
    std::ostringstream csv;
    WriteHistoryCsv({report}, csv);
    EXPECT_EQ(csv.str(), "time,sender,number,relay,network,contacts,recipients,subject,hash,format,outcome,reply\r\n"
                         "2025-01-01T00:00:00Z,home,N1735689600,192.0.2.1,,a@example.net,a@example.net,"
                         "\"'=HYPERLINK(\"\"x\"\"), now\",,,sent,250 2.0.0 Ok: queued\r\n");
}

TEST_F(ReportHistoryTest, KeepsItsReportsAcrossOpensAndLeavesANewerDatabaseAlone)
{
    ReportHistory again;
    ASSERT_TRUE(again.Open(path)) << again.LastError();
    EXPECT_EQ(again.Search({}).size(), 3u);

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ReportHistory newer;
    EXPECT_FALSE(newer.Open(path));
    EXPECT_NE(newer.LastError().find("newer version"), std::string::npos) << newer.LastError();
    EXPECT_FALSE(newer.Record(Report(kFeb, "x", "", {})));
}

TEST_F(ReportHistoryTest, LockedDatabaseSaysSoAndKeepsWhatItHad)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(history.Record(Report(kFeb + 1, "192.0.2.2", "", {"c@example.net"})));
    EXPECT_NE(history.LastError().find("locked"), std::string::npos) << history.LastError();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(history.Search({}).size(), 3u);
    EXPECT_TRUE(history.Record(Report(kFeb + 1, "192.0.2.2", "", {"c@example.net"}))) << history.LastError();
}

HistoryReport Outgoing(std::int64_t iTime, std::string relay, std::string hash, std::string outcome,
                       std::vector<std::string> contacts, std::vector<std::string> recipients)
{
    HistoryReport report = Report(iTime, std::move(relay), "", std::move(contacts));
    report.recipients = std::move(recipients);
    report.hash = std::move(hash);
    report.outcome = std::move(outcome);
    return report;
}

// Hashes as MessageHash writes them; kTwinHash shares kHash's first 60 bits.
const std::string kHash = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
const std::string kTwinHash = "a1b2c3d4e5f6071ffffffffffffffffffffffffffffffffffffffffffffffff0";
const std::string kRefusedHash = std::string(64, 'b');
const std::string kHandedHash = std::string(64, 'c');
const std::string kUnconfirmedHash = std::string(64, 'd');

// The same message and the same relay to the same contact, as the duplicate
// checks ask; iOld's reports lie before iNew's.
std::vector<HistoryReport> Duplicates(std::int64_t iOld, std::int64_t iNew)
{
    const std::vector<std::string> one = {"abuse@one.example"};
    return {
             Outgoing(iOld, "192.0.2.9", kTwinHash, "sent", one, one),
             Outgoing(iOld + 100, "192.0.2.1", kHash, "failed", one, one),
             Outgoing(iOld + 200, "192.0.2.1", kHash, "sent", one, one),
             Outgoing(iOld + 300, "192.0.2.1", kHash, "sent", one, one),
             Outgoing(iOld + 400, "192.0.2.1", kRefusedHash, "refused", one, one),
             Outgoing(iOld + 500, "192.0.2.1", kRefusedHash, "not connected", one, one),
             Outgoing(iOld + 600, "192.0.2.1", kHandedHash, kHandedOverOutcome, one, one),
             Outgoing(iOld + 700, "192.0.2.1", kUnconfirmedHash, "unconfirmed", one, one),
             Outgoing(iOld + 800, "192.0.2.1", "", "sent", one, one),
             Outgoing(iNew, "198.51.100.7", "", "sent", one, one),
             Outgoing(iNew + 3600, "198.51.100.7", "", "sent", one, {"noc@one.example"}),
             Outgoing(iNew + 7200, "198.51.100.7", "", "failed", one, one),
             Outgoing(iNew + 9000, "203.0.113.5", "", "sent", one, one),
    };
}

void ExpectDuplicateAnswers(ReportHistory& history, std::int64_t iOld, std::int64_t iNew)
{
    using Time = std::optional<std::int64_t>;
    const struct
    {
        const char* name;
        std::string hash;
        Time first;
    } messages[] = {
        {"sent twice after a failure: the first sent", kHash, iOld + 200},
        {"only refused or not connected", kRefusedHash, std::nullopt},
        {"handed to the mail program", kHandedHash, iOld + 600},
        {"unconfirmed", kUnconfirmedHash, iOld + 700},
        {"empty hash", "", std::nullopt},
        {"never reported", std::string(64, 'e'), std::nullopt},
        {"same first 60 bits only", kTwinHash.substr(0, 15) + std::string(49, '0'), std::nullopt},
    };
    for (const auto& c : messages)
    {
        EXPECT_EQ(history.FirstReportOfMessage(c.hash), c.first) << c.name;
        EXPECT_EQ(history.LastError(), "") << c.name;
    }
    const struct
    {
        const char* name;
        std::string relay, contact;
        std::int64_t iSince;
        Time last;
    } relays[] = {
        {"within the window: the latest", "198.51.100.7", "abuse@one.example", iNew, iNew + 3600},
        {"window reaching back before all", "198.51.100.7", "abuse@one.example", iOld, iNew + 3600},
        {"window from the earliest time", "198.51.100.7", "abuse@one.example", INT64_MIN, iNew + 3600},
        {"other case", "198.51.100.7", "ABUSE@One.Example", iNew, iNew + 3600},
        {"contact as recipient only", "198.51.100.7", "noc@one.example", iNew, iNew + 3600},
        {"after the last that went out", "198.51.100.7", "abuse@one.example", iNew + 3601, std::nullopt},
        {"other contact", "198.51.100.7", "abuse@two.example", iOld, std::nullopt},
        {"part of the contact", "198.51.100.7", "abuse@one", iOld, std::nullopt},
        {"other relay", "203.0.113.5", "abuse@one.example", iNew, iNew + 9000},
        {"relay never reported", "192.0.2.200", "abuse@one.example", iOld, std::nullopt},
    };
    for (const auto& c : relays)
        EXPECT_EQ(history.LastReportTo(c.relay, c.contact, c.iSince), c.last) << c.name;
}

TEST_F(ReportHistoryTest, AnswersWhetherAMessageOrARelayWentOutBefore)
{
    for (const HistoryReport& report : Duplicates(kFeb, kFeb + 10 * 86400))
        ASSERT_TRUE(history.Record(report)) << history.LastError();
    ExpectDuplicateAnswers(history, kFeb, kFeb + 10 * 86400);
}

TEST(ReportHistoryOpenTest, DamagedOrUnwritablePlaceGivesALine)
{
    const std::string dir = norvex_test::MakeTempDir("badhistory");
    norvex_test::WriteFile(dir + "/damaged.sqlite", std::string(8192, '\x5a'));
    for (const std::string& path : {dir + "/damaged.sqlite", dir + "/missing/folder/history.sqlite", dir})
    {
        ReportHistory history;
        EXPECT_FALSE(history.Open(path)) << path;
        EXPECT_NE(history.LastError().find("The report history " + path + " could not"), std::string::npos)
            << history.LastError();
        EXPECT_TRUE(history.Search({}).empty());
        EXPECT_EQ(history.FirstReportOfMessage(kHash), std::nullopt);
        EXPECT_EQ(history.LastReportTo("192.0.2.1", "a@example.net", 0), std::nullopt);
        EXPECT_NE(history.LastError().find("could not"), std::string::npos) << history.LastError();
    }
    EXPECT_EQ(norvex_test::ReadFile(dir + "/damaged.sqlite"), std::string(8192, '\x5a'));
}

// The first layout: contacts in a table of their own.
const char kFirstLayout[] =
    "CREATE TABLE reports(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, sender TEXT, number TEXT, relay TEXT,"
    " network TEXT, subject TEXT, hash TEXT, format TEXT, outcome TEXT, reply TEXT, recipients TEXT);"
    "CREATE TABLE contacts(report INTEGER NOT NULL REFERENCES reports(id), address TEXT NOT NULL,"
    " PRIMARY KEY(report, address)) WITHOUT ROWID;"
    "CREATE INDEX reports_network ON reports(network);"
    "CREATE INDEX reports_hash ON reports(hash);"
    "CREATE INDEX contacts_address ON contacts(address);"
    "CREATE TABLE facts(name TEXT PRIMARY KEY, value TEXT);"
    "PRAGMA user_version=1;";

// The second: contacts in the row too, and counted in a table keyed by address.
const char kSecondLayout[] = "ALTER TABLE reports ADD COLUMN contacts TEXT NOT NULL DEFAULT '';"
                             "DROP TABLE contacts;"
                             "CREATE TABLE contact_reports(address TEXT NOT NULL,"
                             " report INTEGER NOT NULL REFERENCES reports(id), PRIMARY KEY(address, report))"
                             " WITHOUT ROWID;"
                             "PRAGMA user_version=2;";

// A database made with an earlier version's SQL, left open for more rows.
sqlite3* EarlierLayout(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    return db;
}

// A database of the first layout keeps
// every report and contact when it is brought up to date.
TEST(ReportHistoryMigrationTest, FirstLayoutKeepsItsReportsAndContacts)
{
    const std::string path = norvex_test::MakeTempDir("oldhistory") + "/history.sqlite";
    sqlite3_close(EarlierLayout(path, std::string(kFirstLayout) +
                                          "INSERT INTO reports VALUES(1, 1735689600, 'home', 'N1', '192.0.2.1',"
                                          " '192.0.2.0/24', 's', 'h', 'Text', 'sent', '250 ok', 'a@x.example');"
                                          "INSERT INTO reports VALUES(2, 1735689660, 'home', 'N2', '192.0.2.2', '',"
                                          " 's', '', 'Text', 'sent', '', '');"
                                          "INSERT INTO contacts VALUES(1, 'a@x.example'), (1, 'b@x.example');"));

    ReportHistory history;
    ASSERT_TRUE(history.Open(path)) << history.LastError();
    const std::vector<HistoryReport> reports = history.Search({"", "", "b@x"});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].number, "N1");
    EXPECT_EQ(reports[0].contacts.size(), 2u);
    EXPECT_EQ(history.Search({}).size(), 2u);
    ASSERT_TRUE(history.Record(Report(kFeb, "192.0.2.3", "", {"a@x.example"}))) << history.LastError();
    EXPECT_EQ(history.TopContacts(10), (HistoryCounts{{"a@x.example", 2}, {"b@x.example", 1}}));
}

// A database of the second layout answers the duplicate questions and
// counts as before once it is brought up to date.
TEST(ReportHistoryMigrationTest, SecondLayoutKeepsItsReportsAndAnswersTheDuplicateQuestions)
{
    const std::string path = norvex_test::MakeTempDir("secondhistory") + "/history.sqlite";
    sqlite3* db = EarlierLayout(path, std::string(kFirstLayout) + kSecondLayout);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO reports(time, relay, network, hash, outcome, contacts, recipients)"
                                 " VALUES(?, ?, ?, ?, ?, ?, ?)",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    const auto joined = [](const std::vector<std::string>& addresses) {
        std::string text;
        for (const std::string& address : addresses)
            text += (text.empty() ? "" : "\n") + address;
        return text;
    };
    const std::int64_t iNew = kFeb + 10 * 86400;
    for (const HistoryReport& report : Duplicates(kFeb, iNew))
    {
        const std::string texts[] = {report.relay, "192.0.2.0/24", report.hash, report.outcome,
                                     joined(report.contacts), joined(report.recipients)};
        sqlite3_bind_int64(insert, 1, report.iTime);
        for (int i = 0; i < 6; ++i)
            sqlite3_bind_text(insert, i + 2, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const std::string last = "INSERT INTO contact_reports SELECT contacts, id FROM reports;"
                             "INSERT INTO reports(time, relay, hash, outcome, contacts) VALUES(" +
                             std::to_string(iNew + 9001) +
                             ", 'x', 'not hex', 'sent', 'Abuse@One.Example\nabuse@one.example\nabuse@one.example');";
    ASSERT_EQ(sqlite3_exec(db, last.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ReportHistory history;
    ASSERT_TRUE(history.Open(path)) << history.LastError();
    ExpectDuplicateAnswers(history, kFeb, iNew);
    EXPECT_EQ(history.FirstReportOfMessage("not hex"), std::nullopt);
    EXPECT_EQ(history.TopNetworks(10), (HistoryCounts{{"192.0.2.0/24", 13}}));
    EXPECT_EQ(history.TopContacts(10), (HistoryCounts{{"abuse@one.example", 14}, {"Abuse@One.Example", 1}}));
    EXPECT_EQ(history.Search({}).size(), 14u);
}

TEST(ReportHistoryImportTest, IpLogIsImportedOnce)
{
    const std::string dir = norvex_test::MakeTempDir("iplog");
    norvex_test::WriteFile(dir + "/NorvexIpLog.log", "03/03/25 09:14:52 NVX-7  - abuse@one.example - 198.51.100.7\n"
                                                     "garbage line\n\n"
                                                     "04/03/25 10:00:00 ,NVX-8,a@two.example,203.0.113.9,"
                                                     "b@two.example,203.0.113.9\r\n");
    ReportHistory history;
    ASSERT_TRUE(history.Open(dir + "/history.sqlite"));
    size_t iUnread = 0;
    ASSERT_TRUE(history.ImportIpLogOnce(dir + "/NorvexIpLog.log", &iUnread)) << history.LastError();
    EXPECT_EQ(iUnread, 1u);
    ASSERT_TRUE(history.ImportIpLogOnce(dir + "/NorvexIpLog.log"));
    const std::vector<HistoryReport> reports = history.Search({"", "", "", 0, 0, HistorySort::Time, false});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].number, "NVX-7");
    EXPECT_EQ(reports[0].relay, "198.51.100.7");
    EXPECT_EQ(reports[0].recipients, std::vector<std::string>{"abuse@one.example"});
    EXPECT_EQ(reports[1].number, "NVX-8");
    EXPECT_EQ(reports[1].recipients, (std::vector<std::string>{"a@two.example", "b@two.example"}));
    EXPECT_EQ(reports[1].relay, "203.0.113.9");
}
} // namespace
