/*
 * Keeps a report shape per recipient domain in a small JSON file. For and Remember both reduce the
 * To field to a domain and read the whole file anew; Remember then changes the list and replaces
 * the file. The list's order is its age, oldest first, and that order decides what is dropped once
 * it is full.
 */
#include "core/road/ReportShapes.h"

#include "core/config/KeptFile.h"
#include "core/send/ReportText.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using nlohmann::json;

constexpr size_t kMaxFileBytes = 1024 * 1024;
} // namespace

std::string RecipientDomain(const wxString& wsTo)
{
    const wxArrayString recipients = SplitRecipients(wsTo, true);
    if (recipients.empty())
        return std::string();
    wxString wsAddress = recipients[0];
    if (wsAddress.Contains("<"))
        wsAddress = wsAddress.AfterLast('<').BeforeFirst('>');
    if (!wsAddress.Contains("@"))
        return std::string();
    return wsAddress.AfterLast('@').Trim(true).Trim(false).Lower().utf8_string();
}

bool ParseReportShapes(std::string_view bytes, ReportShapeList& shapes)
{
    shapes.clear();
    // An empty or blank file is a valid empty list, not a damaged one.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return true;
    // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
    // fails the next test.
    const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("desks") || !doc["desks"].is_array())
        return false;
    for (const json& item : doc["desks"])
    {
        if (!item.is_object() || !item.contains("domain") || !item["domain"].is_string() || !item.contains("shape") ||
            !item["shape"].is_string())
            continue;
        const std::string domain = item["domain"].get<std::string>();
        const wxString wsShape = wxString::FromUTF8(item["shape"].get<std::string>());
        const ReportFormat format = ReportFormatNamed(wsShape);
        // An unknown name reads as Text, so the name is turned back and compared: "arf" gives ARF
        // and stays, "foo" gives "Text" and the entry is skipped.
        if (domain.empty() || !ReportFormatName(format).IsSameAs(wsShape, false))
            continue;
        // A domain listed twice keeps its later entry, at the later place.
        shapes.erase(std::remove_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == domain; }),
                     shapes.end());
        shapes.emplace_back(domain, format);
    }
    // The surplus goes from the front: two entries over the limit drop the two oldest.
    if (shapes.size() > kReportShapesKept)
        shapes.erase(shapes.begin(), shapes.end() - kReportShapesKept);
    return true;
}

std::string FormatReportShapes(const ReportShapeList& shapes)
{
    json desks = json::array();
    for (const auto& [domain, format] : shapes)
        desks.push_back({{"domain", domain}, {"shape", ReportFormatName(format).utf8_string()}});
    // The replace handler keeps dump from throwing on a domain that is not valid UTF-8.
    return json{{"desks", desks}}.dump(1, ' ', false, json::error_handler_t::replace);
}

bool ReportShapes::Read(ReportShapeList& shapes, wxString& wsProblem) const
{
    std::string bytes;
    wxString wsWhy;
    if (!ReadKeptFile(m_wsPath, kMaxFileBytes, bytes, wsWhy))
    {
        wsProblem = wxString::Format(_("The report shapes file %s could not be read (%s)."), m_wsPath, wsWhy);
        return false;
    }
    if (!ParseReportShapes(bytes, shapes))
    {
        wsProblem = wxString::Format(_("The report shapes file %s is damaged."), m_wsPath);
        return false;
    }
    return true;
}

// No stored shape and an unreadable file both give nothing; only wsProblem tells them apart.
std::optional<ReportFormat> ReportShapes::For(const wxString& wsTo, wxString& wsProblem) const
{
    const std::string domain = RecipientDomain(wsTo);
    ReportShapeList shapes;
    if (domain.empty() || !Read(shapes, wsProblem))
        return std::nullopt;
    for (const auto& [known, format] : shapes)
        if (known == domain)
            return format;
    return std::nullopt;
}

bool ReportShapes::Remember(const wxString& wsTo, ReportFormat format, wxString& wsProblem)
{
    const std::string domain = RecipientDomain(wsTo);
    // Without a domain there is nothing to remember, which counts as success and leaves the file
    // alone.
    if (domain.empty())
        return true;
    ReportShapeList shapes;
    // After a successful move and write the result is true while wsProblem still holds the notice,
    // so a caller has to look at both.
    if (!Read(shapes, wsProblem))
    {
        // Nothing is lost: the unreadable file stays beside the new one.
        const wxString wsKept = m_wsPath + ".bad";
        // The last argument lets the rename replace an earlier .bad file. If the move fails,
        // nothing is written, or the only copy would be overwritten.
        if (!wxRenameFile(m_wsPath, wsKept, true))
        {
            wsProblem += " " + wxString::Format(_("It could not be moved aside to %s, so it is left as it is."),
                                                wsKept);
            return false;
        }
        wsProblem += " " + wxString::Format(_("It is kept as %s and a new one is started."), wsKept);
        shapes.clear();
    }
    // Removing and appending makes this domain the newest, so the cap drops it last.
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == domain; }),
                 shapes.end());
    shapes.emplace_back(domain, format);
    if (shapes.size() > kReportShapesKept)
        shapes.erase(shapes.begin(), shapes.end() - kReportShapesKept);
    wxString wsWhy;
    if (ReplaceKeptFile(m_wsPath, FormatReportShapes(shapes), wsWhy))
        return true;
    wsProblem = wxString::Format(_("The report shapes file %s could not be written (%s)."), m_wsPath, wsWhy);
    return false;
}
