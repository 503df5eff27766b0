// SPDX-License-Identifier: GPL-3.0-or-later
// The params subcommands: the parameters to and from files or one at a time, the comparison with
// a file, and the list of what each parameter is.
#include "commands.h"

#include "gimbal_operations.h"
#include "json_text.h"
#include "parameter_descriptions.h"
#include "parameter_file_values.h"
#include "parameter_text.h"
#include "profile_file.h"
#include "text_table.h"

#include <cstdio>
#include <iostream>
#include <limits>

using namespace gimbal;
using namespace host;
using namespace texts;

namespace gimbalctl {

namespace {

// Carries out the get, set, diff and list subcommands of params. Operands and files are checked
// before RunOnPort, so a usage mistake or an unreadable file ends the command with the gimbal
// untouched. The operation handed to RunOnPort collects the outcome and is read after the call
// returned true; otherwise the status it put into failure is returned. Set hands over an upload,
// the others a download, and list can do without the port. Results go to standard output as text
// or JSON, and the details of refused or limited values to standard error.
std::string VersionText(std::uint8_t version)
{
    // The last decimal digit is the part after the point: 37 gives "3.7", 105 gives "10.5" and 4
    // gives "0.4".
    return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

std::optional<ParameterFileReading> ReadParameterFileAt(const std::string& path)
{
    const std::optional<std::string> text = ReadProfileText(path);
    // Nothing is returned just for a text that could not be read. A text without the section or
    // without known keys still gives a reading, which FileRefusal then judges.
    if (!text)
        return std::nullopt;
    return ReadParameterFile(*text);
}

// "m_a, m_b (2 keys)" style lists for one line on standard error; each key with its text where
// the text is what is wrong.
std::string KeyList(const ParameterFileReading& reading, ParameterFileKeyState state)
{
    std::string list;
    for (std::size_t row : reading.RowsIn(state)) {
        list += (list.empty() ? "" : ", ") + std::string(kParameterTable[row].key);
        if (state != ParameterFileKeyState::Missing)
            list += "=" + reading.keys[row].text;
    }
    return list;
}

// Why a file is not sent as it stands, in one line; empty when it is sent.
std::string FileRefusal(const std::string& path, const ParameterFileReading& reading, bool partial)
{
    // This refusal and the next come before the test of partial, so --partial does not lift them:
    // such a file has no value to send at all.
    if (!reading.has_section)
        return path + " has no [Param] section; nothing sent";
    if (reading.known_keys == 0)
        return path + " holds no parameter key in its [Param] section; nothing sent";
    // From here on partial accepts gaps: missing keys stay empty rows, and an unreadable one goes
    // on with the value its reading holds. Keys out of range are not refused in either case;
    // RunParamsSet warns about them.
    if (partial)
        return {};
    const std::size_t missing = reading.CountOf(ParameterFileKeyState::Missing);
    const std::size_t unreadable = reading.CountOf(ParameterFileKeyState::Unreadable);
    if (missing == 0 && unreadable == 0)
        return {};
    // Two missing keys and one unreadable give "2 keys missing (m_a, m_b), 1 not a number
    // (m_c=x)". RunParamsDiff cuts refusals at the first ';', so the words about sending have to
    // stay behind it.
    std::string what;
    if (missing > 0)
        what = std::to_string(missing) + (missing == 1 ? " key" : " keys") + " missing (" +
               KeyList(reading, ParameterFileKeyState::Missing) + ")";
    if (unreadable > 0)
        what += (what.empty() ? "" : ", ") + std::to_string(unreadable) + " not a number (" +
                KeyList(reading, ParameterFileKeyState::Unreadable) + ")";
    return path + " is incomplete: " + what + "; nothing sent (--partial sends what it holds)";
}

std::string RangeText(std::size_t row)
{
    const ParameterValueRange range = AcceptedRange(row);
    const ParameterInfo& parameter = kParameterTable[row];
    // An upper limit at or above the largest 32-bit signed integer counts as no limit and is shown
    // as "...", so a range from 0 reads "[0 ...]" instead of ending in 2147483647.
    const bool open = range.max >= std::numeric_limits<std::int32_t>::max();
    return "[" + FormatParameter(parameter, range.min) + " " + (open ? "..." : FormatParameter(parameter, range.max)) +
           "]";
}

const char* KindName(ParameterKind kind)
{
    switch (kind) {
    case ParameterKind::Number:
        return "number";
    case ParameterKind::Ratio:
        return "ratio";
    case ParameterKind::Selector:
        return "selector";
    // Flag leaves the switch and shares the return below it, which also gives the function a
    // result for a value outside the enumeration.
    case ParameterKind::Flag:
        break;
    }
    return "flag";
}

std::string BothLanguages(std::string_view english, std::string_view chinese)
{
    return "{\"en\":" + JsonString(std::string(english)) + ",\"zh\":" + JsonString(std::string(chinese)) + "}";
}

}  // namespace

// Prints or saves the gimbal's parameters. The keys are turned into table rows before the port is
// used, so one unknown key fails the whole request. The order given is kept, and a key given twice
// is printed twice.
ExitStatus RunParamsGet(const Invocation& invocation)
{
    std::vector<std::size_t> rows;
    for (const std::string& key : invocation.operands) {
        const std::optional<std::size_t> row = FindParameter(key);
        if (!row)
            return Complain(ExitStatus::Usage, "'" + key + "' is not a parameter key; see 'gimbalctl params list'");
        rows.push_back(*row);
    }
    if (!rows.empty() && !invocation.output.empty())
        return Complain(ExitStatus::Usage, "-o writes every parameter; name no KEY with it");
    ParameterDownload download;
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, download, &failure))
        return failure;
    // The download brings the whole table even for a single key. Its entries are indexed by table
    // row, which is why the rows found above can pick from them directly.
    const ParameterFileEntries all = download.Entries();
    ParameterFileEntries entries;
    for (std::size_t row : rows)
        entries.push_back(all[row]);
    if (rows.empty())
        entries = all;
    // With an output file the values go there alone; standard output gets nothing, or the file's
    // name under --json.
    if (!invocation.output.empty()) {
        if (!WriteProfileValues(std::string(kParameterFileSection), entries, invocation.output))
            return Complain(ExitStatus::FileError, "cannot write " + invocation.output);
        if (invocation.json)
            std::cout << "{\"file\":" << JsonString(invocation.output) << "}\n";
        return ExitStatus::Ok;
    }
    // Without keys the text is that of a complete parameter file, and with keys it is bare
    // KEY=VALUE lines, the form in which params set takes its operands.
    if (!invocation.json) {
        if (rows.empty()) {
            std::cout << NewParameterFileText(entries) << std::flush;
        } else {
            for (const auto& [key, value] : entries)
                std::cout << key << "=" << value << "\n";
        }
        return ExitStatus::Ok;
    }
    // The values are written as JSON strings, not numbers, so a reader gets the same text that a
    // parameter file would hold.
    std::cout << "{\"firmware_version\":" << JsonString(VersionText(download.FirmwareVersion())) << ",\"parameters\":{";
    for (std::size_t i = 0; i < entries.size(); ++i)
        std::cout << (i == 0 ? "" : ",") << JsonString(entries[i].first) << ":" << JsonString(entries[i].second);
    std::cout << "}}\n";
    return ExitStatus::Ok;
}

// Sends values from a file or from operands and reports how the upload ended. It reads the first
// operand without looking at the count, so the caller must have made sure that there is one.
ExitStatus RunParamsSet(const Invocation& invocation)
{
    const std::vector<std::string>& operands = invocation.operands;
    // The first operand alone decides the form. "m_a=1 other.ini" is taken as assignments and then
    // fails in ParseAssignments, because the second operand has no '='.
    const bool assignments = operands[0].find('=') != std::string::npos;
    ParameterValues values;
    if (assignments) {
        if (invocation.partial)
            return Complain(ExitStatus::Usage, "--partial belongs to a FILE; KEY=VALUE sets only the keys given");
        const ParsedAssignments parsed = ParseAssignments(operands);
        if (!parsed.values)
            return Complain(ExitStatus::Usage, parsed.error);
        values = *parsed.values;
    } else {
        if (operands.size() > 1)
            return Complain(ExitStatus::Usage, "give one FILE, or KEY=VALUE operands only");
        const std::string& path = operands[0];
        const std::optional<ParameterFileReading> reading = ReadParameterFileAt(path);
        if (!reading)
            return Complain(ExitStatus::FileError, "cannot read " + path);
        if (const std::string refusal = FileRefusal(path, *reading, invocation.partial); !refusal.empty())
            return Complain(ExitStatus::FileError, refusal);
        // These warnings are printed before anything is sent, so the user learns that the value
        // arriving at the gimbal is not the one in the file.
        for (std::size_t row : reading->RowsIn(ParameterFileKeyState::OutOfRange))
            std::cerr << "gimbalctl: " << kParameterTable[row].key << "=" << reading->keys[row].text << " is outside "
                      << RangeText(row) << " and is limited to it\n";
        values = FileValues(*reading);
    }

    // Rows without a value stay empty in what the upload gets, so it can tell the parameters that
    // were given from those that were not.
    ParameterUpload upload(values, invocation.store);
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, upload, &failure))
        return failure;

    const ParameterUpload::Result result = upload.Outcome();
    // The last name stands for whatever the four tests before it leave over, so a new Result needs
    // its own test here as well as a case in the switch below.
    const char* result_name = result == ParameterUpload::Result::Stored           ? "stored"
                              : result == ParameterUpload::Result::Verified       ? "verified"
                              : result == ParameterUpload::Result::Mismatch       ? "mismatch"
                              : result == ParameterUpload::Result::HeldOutOfRange ? "held-out-of-range"
                                                                                  : "store-failed";
    // The JSON is written before the switch, so a failed upload prints its result and rows too.
    // The exit status and the lines on standard error come in addition to it.
    if (invocation.json) {
        std::cout << "{\"result\":" << JsonString(result_name) << ",\"mismatches\":[";
        for (std::size_t i = 0; i < upload.Mismatches().size(); ++i) {
            const ParameterMismatch& mismatch = upload.Mismatches()[i];
            std::cout << (i == 0 ? "" : ",") << "{\"name\":" << JsonString(mismatch.key)
                      << ",\"sent\":" << JsonString(mismatch.sent)
                      << ",\"read_back\":" << JsonString(mismatch.read_back) << "}";
        }
        std::cout << "]}\n";
    }
    switch (result) {
    case ParameterUpload::Result::Mismatch:
        for (const ParameterMismatch& mismatch : upload.Mismatches())
            std::cerr << "gimbalctl: " << mismatch.key << " sent " << mismatch.sent << ", read back "
                      << mismatch.read_back << "\n";
        return Complain(ExitStatus::GimbalFailed,
                        std::to_string(upload.Mismatches().size()) + " parameter(s) read back differ; nothing stored");
    // Here the list holds parameters that were not given: read_back is what the gimbal has, sent
    // what would go back. With a range of [0 200], a held 250 would go back as 200, a change
    // nobody asked for, hence the refusal. Looking up the range relies on held.key being a key of
    // the table.
    case ParameterUpload::Result::HeldOutOfRange:
        for (const ParameterMismatch& held : upload.Mismatches())
            std::cerr << "gimbalctl: " << held.key << " is " << held.read_back << " on the gimbal, outside "
                      << RangeText(*FindParameter(held.key)) << ", and would go back as " << held.sent << "\n";
        return Complain(ExitStatus::Refused, "nothing sent: it would change " +
                                                 std::to_string(upload.Mismatches().size()) +
                                                 " parameter(s) not given; give them a value too");
    // The values did pass the read-back in this case and only storing them failed, so the message
    // says "verified" before the command's own failure text.
    case ParameterUpload::Result::StoreFailed:
        return Complain(ExitStatus::GimbalFailed,
                        "verified, but " +
                            std::string(LookupText(FindCommandByCode(3)->failure_text, Language::English)));
    // Stored and Verified both end here. The count is of rows with a value, so a key given twice
    // as an operand counts once.
    default:
        if (!invocation.json) {
            std::size_t given = 0;
            for (const std::optional<double>& value : values.rows)
                given += value ? 1 : 0;
            std::cout << given << (given == 1 ? " parameter" : " parameters")
                      << (result == ParameterUpload::Result::Stored ? " uploaded, verified and stored\n"
                                                                    : " uploaded and verified\n");
        }
        return ExitStatus::Ok;
    }
}

ExitStatus RunParamsDiff(const Invocation& invocation)
{
    const std::string& path = invocation.operands[0];
    const std::optional<ParameterFileReading> reading = ReadParameterFileAt(path);
    if (!reading)
        return Complain(ExitStatus::FileError, "cannot read " + path);
    // Passing true for partial leaves just the refusals for a missing section and for no known
    // key, since a comparison can list lacking keys. The part from ';' on speaks of sending and is
    // cut; without a ';' the text stays whole.
    if (const std::string refusal = FileRefusal(path, *reading, true); !refusal.empty())
        return Complain(ExitStatus::FileError, refusal.substr(0, refusal.find(';')));
    ParameterDownload download;
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, download, &failure))
        return failure;
    // The file as it would load over the gimbal's values: the keys it lacks are listed apart.
    const ParameterValues file_values = FileValues(*reading);
    // The overlay is needed because ShownEntries would load 0 for a key the file lacks. The file's
    // side is thereby limited and rounded before its texts are compared, so its raw spelling does
    // not count. Passing file_values as well lets CompareEntries still recognise the lacking keys.
    const std::vector<ParameterDifference> differences =
        CompareEntries(download.Entries(),
                       ShownEntries(Overlaid(RecordValues(download.GimbalParameters()), file_values)), file_values);
    // JSON output is printed even for no differences, as an empty list, while the text form then
    // stays silent. A key the file lacks is null here and "missing" in the table.
    if (invocation.json) {
        std::cout << "{\"differences\":[";
        for (std::size_t i = 0; i < differences.size(); ++i)
            std::cout << (i == 0 ? "" : ",") << "{\"name\":" << JsonString(differences[i].key)
                      << ",\"gimbal\":" << JsonString(differences[i].gimbal)
                      << ",\"file\":" << (differences[i].file ? JsonString(*differences[i].file) : "null") << "}";
        std::cout << "]}\n";
    } else if (!differences.empty()) {
        std::printf("%-24s %8s %8s\n", "name", "gimbal", "file");
        for (const ParameterDifference& difference : differences)
            std::printf("%-24s %8s %8s\n", difference.key.c_str(), difference.gimbal.c_str(),
                        difference.file ? difference.file->c_str() : "missing");
    }
    // Differences have a status of their own, so a script can tell them from agreement without
    // reading the output.
    return differences.empty() ? ExitStatus::Ok : ExitStatus::Differs;
}

ExitStatus RunParamsList(const Invocation& invocation)
{
    // Stays empty with --offline; the value is then shown as "-" in the text and as null in JSON.
    std::optional<ParameterFileEntries> held;
    if (!invocation.offline) {
        ParameterDownload download;
        ExitStatus failure = ExitStatus::Ok;
        if (!RunOnPort(invocation, download, &failure))
            return failure;
        held = download.Entries();
    }
    if (invocation.json)
        std::cout << "[";
    // The table, the descriptions and the held entries are all read with the same row number, so
    // the three must keep one order.
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        const ParameterGroup group = kParameterDescriptions[row].group;
        const std::string description_en = ParameterDescriptionText(row, Language::English);
        const std::string description_zh = ParameterDescriptionText(row, Language::Chinese);
        // A text line has six fields parted by tabs: key, value, range, English group and name,
        // Chinese group and name, and the English description. Scripts may split on the tabs, so a
        // new field is best put last.
        if (!invocation.json) {
            std::cout << parameter.key << "\t" << (held ? (*held)[row].second : "-") << "\t" << RangeText(row) << "\t"
                      << GroupName(group, Language::English) << ": " << ParameterName(row, Language::English) << "\t"
                      << GroupName(group, Language::Chinese) << "：" << ParameterName(row, Language::Chinese) << "\t"
                      << description_en << "\n";
            continue;
        }
        const ParameterValueRange range = AcceptedRange(row);
        // The same test as in RangeText, but JSON gets null for the open end. The limits are
        // written without quotes, so FormatParameter has to yield valid JSON numbers for them.
        const bool open = range.max >= std::numeric_limits<std::int32_t>::max();
        std::cout << (row == 0 ? "" : ",") << "{\"key\":" << JsonString(std::string(parameter.key))
                  << ",\"kind\":" << JsonString(KindName(parameter.kind)) << ",\"group\":"
                  << BothLanguages(GroupName(group, Language::English), GroupName(group, Language::Chinese))
                  << ",\"name\":"
                  << BothLanguages(ParameterName(row, Language::English), ParameterName(row, Language::Chinese))
                  << ",\"min\":" << FormatParameter(parameter, range.min)
                  << ",\"max\":" << (open ? "null" : FormatParameter(parameter, range.max)) << ",\"description\":"
                  << (description_en.empty() ? "null" : BothLanguages(description_en, description_zh))
                  << ",\"value\":" << (held ? JsonString((*held)[row].second) : "null") << "}";
    }
    if (invocation.json)
        std::cout << "]\n";
    return ExitStatus::Ok;
}

}  // namespace gimbalctl
