/*
 * Asks DNS for address or TXT records through c-ares and waits for the replies in the calling
 * thread. Resolve sets up a channel for each call, starts one query per record type and lets Drive
 * poll the sockets until all are answered, time runs out or Stop is raised. The replies arrive in
 * OnAnswer, which runs inside c-ares calls on that same thread and fills a Query; Resolve then
 * merges the queries into one answer. Only the server list at the end is shared between threads,
 * under its mutex.
 */
#include "core/net/DnsResolver.h"

#include "core/net/StopSignal.h"

#include <ares.h>
#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netinet/in.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace
{
using Clock = std::chrono::steady_clock;

// Longer names are refused before anything is sent.
constexpr size_t kMaxNameChars = 253;

// One question and its result. c-ares holds its address as the callback argument, so it must not
// move or go away before the channel is destroyed.
struct Query
{
    int iType = 0;
    bool bDone = false;
    int iStatus = ARES_SUCCESS;
    std::vector<std::string> values;
};

// The records of an A or AAAA reply as address texts.
template <typename Record, typename Address>
void ReadAddressRecords(Query& query, const unsigned char* pAnswer, int nLength,
                        int (*parse)(const unsigned char*, int, hostent**, Record*, int*), Address Record::*address,
                        int iFamily)
{
    // nRecords goes in as the room in the array and comes back as the number filled, so addresses
    // beyond 64 are left out.
    Record records[64];
    int nRecords = 64;
    query.iStatus = parse(pAnswer, nLength, nullptr, records, &nRecords);
    for (int i = 0; query.iStatus == ARES_SUCCESS && i < nRecords; ++i)
    {
        char text[INET6_ADDRSTRLEN] = {};
        // The member pointer picks the address out of either record type, and a buffer of
        // INET6_ADDRSTRLEN holds the text of both families.
        inet_ntop(iFamily, &(records[i].*address), text, sizeof text);
        query.values.emplace_back(text);
    }
}

void ReadAddresses(Query& query, const unsigned char* pAnswer, int nLength)
{
    if (query.iType == ns_t_a)
        ReadAddressRecords(query, pAnswer, nLength, ares_parse_a_reply, &ares_addrttl::ipaddr, AF_INET);
    else
        ReadAddressRecords(query, pAnswer, nLength, ares_parse_aaaa_reply, &ares_addr6ttl::ip6addr, AF_INET6);
}

void ReadTxt(Query& query, const unsigned char* pAnswer, int nLength)
{
    ares_txt_ext* records = nullptr;
    query.iStatus = ares_parse_txt_reply_ext(pAnswer, nLength, &records);
    // A TXT record is sent as strings of at most 255 bytes, so a longer one comes in several
    // parts. record_start marks the first: parts "ab" (start), "cd", "ef" (start) give the values
    // "abcd" and "ef".
    for (const ares_txt_ext* record = records; record; record = record->next)
    {
        const std::string text(reinterpret_cast<const char*>(record->txt), record->length);
        if (record->record_start || query.values.empty())
            query.values.push_back(text);
        else
            query.values.back() += text;
    }
    if (records)
        ares_free_data(records);
}

// Runs once for each query, also when it fails or is cancelled; bDone is set in every case, since
// Drive waits for it. The reply is parsed only on success, and what is needed is copied into the
// Query because the buffer belongs to c-ares.
void OnAnswer(void* pArg, int iStatus, int /*timeouts*/, unsigned char* pAnswer, int nLength)
{
    Query& query = *static_cast<Query*>(pArg);
    query.bDone = true;
    query.iStatus = iStatus;
    if (iStatus != ARES_SUCCESS)
        return;
    if (query.iType == ns_t_txt)
        ReadTxt(query, pAnswer, nLength);
    else
        ReadAddresses(query, pAnswer, nLength);
    // An answer of CNAMEs alone (a chain that ends nowhere or runs in a circle) holds none.
    if (query.iStatus == ARES_SUCCESS && query.values.empty())
        query.iStatus = ARES_ENODATA;
}

// Runs the channel until every query is answered, the total time is up or
// Stop is raised; then what is still open is cancelled (its callback runs).
DnsAnswer::Outcome Drive(ares_channel channel, const std::vector<Query>& queries, const DnsOptions& options,
                         const StopSignal& stop)
{
    // Set once for all queries, so their retries share this limit rather than each starting it
    // afresh.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.iTotalMs);
    const auto allDone = [&queries] {
        return std::all_of(queries.begin(), queries.end(), [](const Query& q) { return q.bDone; });
    };
    DnsAnswer::Outcome outcome = DnsAnswer::Outcome::Answered;
    while (!allDone())
    {
        // Looked at before the time, so a Stop raised as the limit passes is still reported as
        // Stopped.
        if (stop.Raised())
        {
            outcome = DnsAnswer::Outcome::Stopped;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
        {
            outcome = DnsAnswer::Outcome::Failed;
            break;
        }
        ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
        const int bits = ares_getsock(channel, sockets, ARES_GETSOCK_MAXNUM);
        std::vector<pollfd> fds;
        for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i)
        {
            short events = 0;
            if (ARES_GETSOCK_READABLE(bits, i))
                events |= POLLIN;
            if (ARES_GETSOCK_WRITABLE(bits, i))
                events |= POLLOUT;
            if (events)
                fds.push_back({sockets[i], events, 0});
        }
        // Counted before Stop's descriptor is added, so the loop below does not hand that one to
        // c-ares. It only wakes the poll; the next turn of the outer loop sees that Stop is
        // raised.
        const size_t nSockets = fds.size();
        if (stop.Fd() >= 0)
            fds.push_back({stop.Fd(), POLLIN, 0});
        timeval maxWait{static_cast<time_t>(left / 1000), static_cast<suseconds_t>((left % 1000) * 1000)};
        timeval wait{};
        ares_timeout(channel, &maxWait, &wait);
        // Without a descriptor for Stop, it is looked at every 100 ms.
        long waitMs = wait.tv_sec * 1000 + wait.tv_usec / 1000 + 1;
        if (stop.Fd() < 0)
            waitMs = std::min(waitMs, 100L);
        poll(fds.data(), fds.size(), static_cast<int>(waitMs));
        bool bActivity = false;
        for (size_t i = 0; i < nSockets; ++i)
            if (fds[i].revents)
            {
                bActivity = true;
                // An error or a hang-up is passed on as readable, so that c-ares reads from the
                // socket, meets the failure and deals with it. ARES_SOCKET_BAD stands for the
                // direction that is not ready.
                ares_process_fd(channel, (fds[i].revents & (POLLIN | POLLERR | POLLHUP)) ? fds[i].fd : ARES_SOCKET_BAD,
                                (fds[i].revents & POLLOUT) ? fds[i].fd : ARES_SOCKET_BAD);
            }
        if (!bActivity)
            ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);  // time-outs and retries
    }
    // After a full set of answers there is nothing left to cancel. Otherwise the open queries end
    // with a cancelled status here, so each Query is finished before Resolve reads it.
    ares_cancel(channel);
    return outcome;
}

std::string Reason(int iStatus)
{
    switch (iStatus)
    {
    case ARES_ETIMEOUT:
        return "no DNS server answered in time";
    case ARES_EBADRESP:
    case ARES_EFORMERR:
        return "the DNS server's answer does not read as one";
    case ARES_ESERVFAIL:
        return "the DNS server could not answer (for example, a CNAME loop)";
    case ARES_EREFUSED:
        return "the DNS server refused the query";
    case ARES_ECONNREFUSED:
        return "the DNS server could not be reached";
    default:
        return ares_strerror(iStatus);
    }
}

DnsAnswer Resolve(const std::string& name, const std::vector<int>& types, const DnsOptions& options,
                  const StopSignal& stop)
{
    DnsAnswer answer;
    // The one character above the limit leaves room for the closing dot of a fully qualified name:
    // 254 characters pass, 255 are refused.
    if (name.empty() || name.size() > kMaxNameChars + 1)
    {
        answer.error = "the name " + std::to_string(name.size()) + " characters long cannot be asked of DNS";
        return answer;
    }
    static std::once_flag initialised;
    // The library's global set-up must not run twice at once; call_once makes other threads wait
    // until the first has finished it.
    std::call_once(initialised, [] { ares_library_init(ARES_LIB_INIT_ALL); });

    ares_options settings{};
    settings.timeout = options.iTimeoutMs;
    settings.tries = options.iTries;
    // The name is asked exactly as given: no search domains are appended and no host aliases from
    // the environment are applied.
    settings.flags = ARES_FLAG_NOSEARCH | ARES_FLAG_NOALIASES;
    ares_channel channel = nullptr;
    int iStatus = ares_init_options(&channel, &settings, ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES | ARES_OPT_FLAGS);
    // An empty list keeps the servers c-ares took from the system's configuration.
    if (iStatus == ARES_SUCCESS && !options.servers.empty())
        iStatus = ares_set_servers_ports_csv(channel, options.servers.c_str());
    if (iStatus != ARES_SUCCESS)
    {
        answer.error = std::string("DNS cannot be used: ") + ares_strerror(iStatus);
        // The channel exists when only the server list was refused, and is still null when the
        // initialisation itself failed.
        if (channel)
            ares_destroy(channel);
        return answer;
    }
    // Made at full size before the first query, because growing the vector later would move the
    // elements c-ares points to.
    std::vector<Query> queries(types.size());
    for (size_t i = 0; i < types.size(); ++i)
    {
        // Set before the query starts: the callback may run before ares_query returns, and it
        // chooses the parser by type.
        queries[i].iType = types[i];
        ares_query(channel, name.c_str(), ns_c_in, types[i], OnAnswer, &queries[i]);
    }
    const DnsAnswer::Outcome driven = Drive(channel, queries, options, stop);
    // Comes before the results are read and while the queries still exist, so no callback can
    // reach them afterwards.
    ares_destroy(channel);

    int iFirstError = ARES_SUCCESS;
    bool bNoRecords = false;
    // Equal values are kept once, in the order of the types asked. A missing record is noted apart
    // from real errors, and of those the first is kept for the message.
    for (const Query& query : queries)
    {
        for (const std::string& value : query.values)
            if (std::find(answer.values.begin(), answer.values.end(), value) == answer.values.end())
                answer.values.push_back(value);
        if (query.iStatus == ARES_ENODATA || query.iStatus == ARES_ENOTFOUND)
            bNoRecords = true;
        else if (query.iStatus != ARES_SUCCESS && iFirstError == ARES_SUCCESS)
            iFirstError = query.iStatus;
    }
    // The order decides mixed results. Stop comes first; then any value counts as an answer, so an
    // A record is enough even if the AAAA query ran out of time. A server error goes before "no
    // records": with SERVFAIL for A and no data for AAAA, it is not known that the host has no
    // address.
    if (driven == DnsAnswer::Outcome::Stopped)
        answer.outcome = DnsAnswer::Outcome::Stopped;
    else if (!answer.values.empty())
        answer.outcome = DnsAnswer::Outcome::Answered;
    else if (driven == DnsAnswer::Outcome::Failed)
        answer.error = "no answer within " + std::to_string(options.iTotalMs / 1000) + " s";
    else if (iFirstError != ARES_SUCCESS)
        answer.error = Reason(iFirstError);
    else if (bNoRecords)
    {
        answer.outcome = DnsAnswer::Outcome::NoRecords;
        answer.error = "DNS has no such records for " + name;
    }
    return answer;
}
} // namespace

DnsAnswer ResolveAddresses(const std::string& host, const DnsOptions& options, const StopSignal& stop)
{
    // Both families go through one channel and one time limit, with IPv4 addresses placed before
    // IPv6 ones.
    return Resolve(host, {ns_t_a, ns_t_aaaa}, options, stop);
}

DnsAnswer ResolveTxt(const std::string& name, const DnsOptions& options, const StopSignal& stop)
{
    return Resolve(name, {ns_t_txt}, options, stop);
}

namespace
{
std::mutex g_testServersMutex;
std::string g_testServers;
} // namespace

void SetDnsServersForTests(const std::string& servers)
{
    const std::lock_guard<std::mutex> lock(g_testServersMutex);
    g_testServers = servers;
}

std::string DnsServersForTests()
{
    const std::lock_guard<std::mutex> lock(g_testServersMutex);
    // The copy is made while the lock is held, so a later change does not touch what the caller
    // got.
    return g_testServers;
}
