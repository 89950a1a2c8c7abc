#pragma once

#include <quillane/text/code_point.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

// Writes JSON text straight into a string: a pagination has thousands of lines, and building a
// JSON tree for them first costs more than the pagination itself.
namespace quillane::layout {

class JsonText {
public:
    explicit JsonText(std::string& out)
        : m_out(out)
    {
    }

    void raw(std::string_view text) { m_out += text; }

    /// A quoted string; bytes that are not UTF-8 become U+FFFD, as the door's writer does.
    void string(std::string_view text)
    {
        m_out += '"';
        std::size_t plain_start = 0;
        auto flush = [&](std::size_t end) { m_out.append(text.substr(plain_start, end - plain_start)); };
        for (std::size_t at = 0; at < text.size();) {
            auto byte = static_cast<unsigned char>(text[at]);
            if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
                ++at;
                continue;
            }
            if (byte >= 0x80) {
                text::CodePoint cp = text::decode_utf8(text, at);
                if (cp.valid) {
                    at += cp.byte_length;
                    continue;
                }
                flush(at);
                m_out += "\xEF\xBF\xBD";
                at += cp.byte_length;
                plain_start = at;
                continue;
            }
            flush(at);
            escape(static_cast<char>(byte));
            ++at;
            plain_start = at;
        }
        flush(text.size());
        m_out += '"';
    }

    void key(std::string_view name)
    {
        string(name);
        m_out += ':';
    }

    void integer(long long value) { m_out += std::to_string(value); }

    /// Metrics in inches: whole numbers without a fraction (6, not 6.0), others with up to six places
    /// (2.4). Written by hand, as `snprintf` would follow the locale's decimal comma.
    void number(double value)
    {
        if (!std::isfinite(value))
            value = 0;
        long long millionths = std::llround(value * 1'000'000.0);
        if (millionths < 0) {
            m_out += '-';
            millionths = -millionths;
        }
        m_out += std::to_string(millionths / 1'000'000);
        long long fraction = millionths % 1'000'000;
        if (fraction == 0)
            return;
        char digits[7];
        for (int i = 5; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        int length = 6;
        while (digits[length - 1] == '0')
            --length;
        m_out += '.';
        m_out.append(digits, static_cast<std::size_t>(length));
    }

private:
    void escape(char c)
    {
        switch (c) {
        case '"':
            m_out += "\\\"";
            return;
        case '\\':
            m_out += "\\\\";
            return;
        case '\n':
            m_out += "\\n";
            return;
        case '\t':
            m_out += "\\t";
            return;
        case '\r':
            m_out += "\\r";
            return;
        case '\b':
            m_out += "\\b";
            return;
        case '\f':
            m_out += "\\f";
            return;
        default:
            break;
        }
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
        m_out += buffer;
    }

    std::string& m_out;
};

}
