// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's output, by its own command code: raw bytes through terminalText,
// then a folder of captures (FuzzInput.h) as `vekss scan`, `vekss info` and `vekss history`
// print it, as text and as JSON. The command sources are compiled into this file, so that
// their file-local printers run as they are; standard output is captured per run. The first
// byte gives the raw text's length.
//
// Oracles: terminal text is valid UTF-8 without control characters (C0, DEL, C1), format
// characters that reorder or hide text (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069)
// or line separators (U+2028, U+2029), and its escapes read back to the bytes given; every
// line a command prints is such text, and each prints the number of lines its wording has,
// so no name adds a line; the JSON printed is valid UTF-8 and parses back; nothing throws.
#include "FuzzInput.h"

// The commands' printers are file-local: their sources are compiled as part of this file.
#include "cli/HistoryCommand.cpp" // NOLINT(bugprone-suspicious-include)
#include "cli/InfoCommand.cpp"    // NOLINT(bugprone-suspicious-include)
#include "cli/ScanCommand.cpp"    // NOLINT(bugprone-suspicious-include)

#include "browser/CaptureList.h"
#include "cli/CaptureJson.h"
#include "cli/CliOutput.h"
#include "document/DocumentTitle.h"
#include "history/RanchCountCollector.h"
#include "history/RanchHistory.h"
#include "profile/RanchData.h"
#include "profile/RanchPayload.h"
#include "res/Strings.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace vekss;
using nlohmann::json;

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "oracle: %s: ", what);
    // Printable ASCII as it is, every other byte as \xNN.
    for (const char c : detail) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", byte);
        }
    }
    std::fputc('\n', stderr);
    std::abort();
}

// The code point of the well-formed UTF-8 sequence at the start of text and its length; 0
// when there is none.
std::size_t decodeUtf8(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t low = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (byte(i) & 0x3F);
    }
    if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = decodeUtf8(text, point);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

bool reordersOrHides(char32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

// One line as a terminal gets it: UTF-8 without controls or format characters (a line break
// only where allowed).
void checkShown(std::string_view text, std::string_view from, bool lineBreaks) {
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = decodeUtf8(text, point);
        if (length == 0) {
            fail("terminal text is not UTF-8", from);
        }
        if ((point < 0x20 && !(lineBreaks && point == '\n')) || (point >= 0x7F && point <= 0x9F)) {
            fail("terminal text holds a control character", from);
        }
        if (reordersOrHides(point)) {
            fail("terminal text holds a format character", from);
        }
        text.remove_prefix(length);
    }
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The bytes terminal text stands for: \\, \a ... \r, \ooo (one byte) and \uXXXX, \UXXXXXXXX
// (one character) read back; false for an escape terminalText does not write.
bool unescape(std::string_view text, std::string& out) {
    static constexpr std::string_view kNamed = "abtnvfr";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) {
            return false;
        }
        const char c = text[i];
        if (c == '\\') {
            out += '\\';
        } else if (kNamed.find(c) != std::string_view::npos) {
            out += static_cast<char>(7 + kNamed.find(c));
        } else if (c >= '0' && c <= '3' && i + 2 < text.size()) {
            int value = 0;
            for (std::size_t k = i; k < i + 3; ++k) {
                if (text[k] < '0' || text[k] > '7') {
                    return false;
                }
                value = value * 8 + (text[k] - '0');
            }
            out += static_cast<char>(value);
            i += 2;
        } else if (c == 'u' || c == 'U') {
            const std::size_t digits = c == 'u' ? 4 : 8;
            if (i + digits >= text.size()) {
                return false;
            }
            char32_t point = 0;
            for (std::size_t k = i + 1; k <= i + digits; ++k) {
                const char h = text[k];
                const int v = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                     : -1;
                if (v < 0) {
                    return false;
                }
                point = point << 4 | static_cast<char32_t>(v);
            }
            appendUtf8(out, point);
            i += digits;
        } else {
            return false;
        }
    }
    return true;
}

void checkTerminal(std::string_view raw) {
    const std::string text = cli::terminalText(raw);
    checkShown(text, raw, false);
    std::string back;
    if (!unescape(text, back) || back != raw) {
        fail("terminal text does not read back", raw);
    }
}

// What a command prints on standard output while fn runs.
template <typename Fn> std::string captured(Fn fn) {
    std::ostringstream out;
    std::streambuf* const saved = std::cout.rdbuf(out.rdbuf());
    try {
        fn();
    } catch (...) {
        std::cout.rdbuf(saved);
        throw;
    }
    std::cout.rdbuf(saved);
    return out.str();
}

void checkPrinted(const std::string& text, std::size_t expectedLines, const char* command) {
    checkShown(text, text, true);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (lines != expectedLines || (!text.empty() && text.back() != '\n')) {
        fail(command, text);
    }
}

void checkJson(const json& document) {
    const std::string text = captured([&] { cli::printJson(document); });
    if (!isValidUtf8(text)) {
        fail("printed JSON is not UTF-8", text);
    }
    const json back = json::parse(text, nullptr, false);
    if (back.is_discarded()) {
        fail("printed JSON does not parse", text);
    }
}

std::size_t lineBreaks(int id) {
    const std::string_view wording = loadString(id);
    return static_cast<std::size_t>(std::count(wording.begin(), wording.end(), '\n'));
}

void checkScan(const std::string& folder, const std::vector<CaptureListEntry>& entries) {
    const std::string text = captured([&] { cli::printText(folder, entries); });
    // The head line, then per list line a blank line, its group and size and its wording.
    std::size_t expected = 1;
    std::size_t lines = captureListLines(entries).size();
    for (const CaptureListEntry& entry : entries) {
        if (entry.show == 1 && lines > 0) {
            --lines;
            expected +=
                3 + lineBreaks(entry.record.kind == CaptureKind::Photo ? StringId::PhotoListLine
                                                                       : StringId::TitleListLine);
        }
    }
    checkPrinted(text, expected, "scan prints lines its wording does not have");
    checkJson(cli::scanJson(folder, entries));
}

void checkInfo(const fuzz::FuzzCapture& file) {
    json info = {{"path", file.name}, {"status", "capture"}};
    info.update(cli::recordJson(file.record));
    const std::string text = captured([&] { cli::printText(info); });
    // The path, the title and the picture lines, the name's, and the ranch's with its kinds.
    std::size_t expected = 3 + (info["name"].is_null() ? 0 : 1);
    if (!info["ranch"].is_null()) {
        expected += 1 + info["ranch"]["kinds"].size();
    }
    checkPrinted(text, expected, "info prints lines its wording does not have");
    checkJson(info);
    checkTerminal(file.name);
    checkTerminal(file.record.nameText());
}

void checkHistory(const std::string& folder, const std::vector<CaptureListEntry>& entries,
                  const RanchCountCollector& collector, int category) {
    const std::vector<RanchHistoryRow> rows = buildRanchHistory(entries, collector);
    const HistoryColumns columns = historyColumns(category);
    const std::string text = captured([&] { cli::printText(folder, rows, columns); });
    checkPrinted(text, rows.size() + 1, "history prints lines its wording does not have");
    json list = json::array();
    for (const RanchHistoryRow& row : rows) {
        list.push_back(cli::rowJson(row, columns));
    }
    checkJson(list);
}

void run(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    const std::size_t rawLength = in.byte();
    const std::vector<std::uint8_t> raw = in.bytes(rawLength);
    const std::string_view rawText(reinterpret_cast<const char*>(raw.data()), raw.size());
    checkTerminal(rawText);

    const std::vector<fuzz::FuzzCapture> files = fuzz::readFolder(in, 4);
    // The folder as given on the command line: the raw text.
    const std::string folder(rawText);
    RanchCountCollector collector;
    const std::vector<CaptureListEntry> entries = fuzz::classifyFolder(
        folder + "/", files, [&collector](const std::string& path, const CaptureRecord& record) {
            collector.add(path, record);
        });
    checkScan(folder, entries);
    for (const fuzz::FuzzCapture& file : files) {
        checkInfo(file);
    }
    checkHistory(folder, entries, collector, static_cast<int>(in.byte() % 4) - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        run(data, size);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "oracle: an exception escaped: %s\n", error.what());
        std::abort();
    }
    return 0;
}
