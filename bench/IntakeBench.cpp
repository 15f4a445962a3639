#include "IntakeBench.h"

#include "BenchSupport.h"
#include "core/history/ReportHistory.h"
#include "core/intake/MailboxReader.h"
#include "core/intake/MessageHash.h"
#include "core/intake/MessageQueue.h"
#include "support/Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
// The spam messages' bytes as a mail program stores them in an mbox: without
// a "From " line of their own, ">From " quoted (mboxrd), ending in a line end.
std::vector<std::string> MboxEntries()
{
    std::vector<std::string> entries;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(norvex_test::RecordedOrOwnFolder("spam")))
        if (entry.path().extension() == ".eml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        std::string entry;
        for (std::string line; std::getline(in, line);)
        {
            if (entry.empty() && line.rfind("From ", 0) == 0)
                continue;
            const size_t iFrom = line.find_first_not_of('>');
            if (iFrom != std::string::npos && line.compare(iFrom, 5, "From ") == 0)
                line.insert(0, 1, '>');
            entry += line + "\n";
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

void WriteMbox(const std::string& path, size_t iMessages, std::uint64_t iBytes)
{
    const std::vector<std::string> entries = MboxEntries();
    std::ofstream out(path, std::ios::binary);
    std::uint64_t iWritten = 0;
    for (size_t i = 0; i < iMessages && iWritten < iBytes; ++i)
    {
        const std::string head =
            "From bench@example.net Mon Mar  3 09:14:52 2025\nX-Bench-Number: " + std::to_string(i) + "\n";
        const std::string& entry = entries[i % entries.size()];
        out << head << entry << "\n";
        iWritten += head.size() + entry.size() + 1;
    }
}

namespace
{
size_t QueueMailbox(const std::string& path)
{
    MessageQueue queue{TrustedNetworks()};
    ReadMailbox(
        path,
        [&](MailboxItem&& item) {
            queue.Add(item);
            return true;
        },
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return queue.Size();
}

// Processor time of this process, or of its ended children: on a loaded
// machine the wall clock mostly measures the others.
double CpuMs(int iWho)
{
    rusage usage{};
    getrusage(iWho, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

std::string TempDir()
{
    char path[] = "/tmp/norvex-intake-bench-XXXXXX";
    return mkdtemp(path) ? path : "/tmp";
}

} // namespace

void RunHistoryBench()
{
    const std::string dir = TempDir();
    ReportHistory history;
    if (!history.Open(dir + "/history.sqlite"))
    {
        std::fprintf(stderr, "%s\n", history.LastError().c_str());
        return;
    }
    const int kReports = 100000;
    // Hashes as real messages give them, made before the clock starts.
    std::vector<std::string> hashes;
    for (int i = 0; i < kReports; ++i)
        hashes.push_back(MessageHash(std::to_string(i)));
    const Clock::time_point start = Clock::now();
    const double cpu = CpuMs(RUSAGE_SELF);
    for (int i = 0; i < kReports; ++i)
    {
        HistoryReport report;
        report.iTime = 1735689600 + i * 60;
        report.sender = "home";
        report.number = "NVX-" + std::to_string(i);
        report.relay = "198.51." + std::to_string(i % 250) + "." + std::to_string(i % 199);
        report.network = "198.51." + std::to_string(i % 250) + ".0/24";
        report.contacts = {"abuse@net" + std::to_string(i % 500) + ".example"};
        report.recipients = report.contacts;
        report.subject = "Cheap cartons delivered to your door";
        report.hash = hashes[i];
        report.format = "plain";
        report.outcome = "sent";
        report.reply = "250 2.0.0 Ok: queued as 4A1B2C3D4E";
        history.Record(report);
    }
    Print("history_insert_100k_ms", MillisecondsSince(start), "ms");
    Print("history_insert_100k_cpu_ms", CpuMs(RUSAGE_SELF) - cpu, "ms");
    std::vector<double> times;
    for (int i = 0; i < 5; ++i)
    {
        const Clock::time_point query = Clock::now();
        history.TopNetworks(10);
        times.push_back(MillisecondsSince(query));
    }
    Print("history_top_networks_ms", Median(times), "ms");
    times.clear();
    for (int i = 0; i < 5; ++i)
    {
        const Clock::time_point query = Clock::now();
        history.TopContacts(10);
        times.push_back(MillisecondsSince(query));
    }
    Print("history_top_contacts_ms", Median(times), "ms");
    fs::remove_all(dir);
}

void RunIntakeBench()
{
    const std::string dir = TempDir();
    const std::string mbox = dir + "/10k.mbox";
    WriteMbox(mbox, 10000, UINT64_MAX);
    std::fprintf(stderr, "intake mbox: %.1f MB\n", static_cast<double>(fs::file_size(mbox)) / (1024 * 1024));
    // Alternating, so both read the file from the page cache alike.
    std::vector<double> intake, sha256, intakeCpu, sha256Cpu;
    for (int i = 0; i < 3; ++i)
    {
        Clock::time_point start = Clock::now();
        double cpu = CpuMs(RUSAGE_CHILDREN);
        if (std::system(("sha256sum " + mbox + " >/dev/null").c_str()) != 0)
            std::fprintf(stderr, "sha256sum failed\n");
        sha256.push_back(MillisecondsSince(start));
        sha256Cpu.push_back(CpuMs(RUSAGE_CHILDREN) - cpu);
        start = Clock::now();
        cpu = CpuMs(RUSAGE_SELF);
        const size_t iQueued = QueueMailbox(mbox);
        intake.push_back(MillisecondsSince(start));
        intakeCpu.push_back(CpuMs(RUSAGE_SELF) - cpu);
        if (iQueued != 10000)
            std::fprintf(stderr, "queued %zu of 10000 messages\n", iQueued);
    }
    Print("intake_10k_ms", Median(intake), "ms");
    Print("intake_sha256_ms", Median(sha256), "ms");
    Print("intake_10k_cpu_ms", Median(intakeCpu), "ms");
    Print("intake_sha256_cpu_ms", Median(sha256Cpu), "ms");
    fs::remove_all(dir);
}

void RunIntakeMemoryBench()
{
    const std::string dir = TempDir();
    const std::string mbox = dir + "/1g.mbox";
    WriteMbox(mbox, SIZE_MAX, 1024ull * 1024 * 1024);
    Print("rss_before_1g_mbox_mb", ResidentMb(), "MB");
    const size_t iQueued = QueueMailbox(mbox);
    std::fprintf(stderr, "queued %zu messages\n", iQueued);
    double peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::atof(line.c_str() + 6) / 1024.0;
    Print("intake_1g_peak_rss_mb", peak, "MB");
    fs::remove_all(dir);
}
