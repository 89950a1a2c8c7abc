/*
 * Parses a whole PDF once, in the constructor, into a map of numbered objects and a trailer text,
 * and collects the faults it finds as sentences. Parsing starts from the end of the file:
 * startxref leads to the cross-reference table, and the table leads to each object. Lookups then
 * work by text search on the stored dictionaries, going from the trailer to the catalogue, the
 * page tree, a page and its content. A failed lookup gives an empty object and no error, so a test
 * should check problems() before it relies on the rest. The patterns expect the writer's exact
 * spacing and line ends, so this is no general PDF reader.
 */
#pragma once

// Reads back a PDF the writer made, checking its file structure on the way: every cross-reference
// entry must point at its object, every stream must be as long as its dictionary says, and deflated
// streams must be zlib streams that zlib itself accepts.

#include <quillane/environment.h>

#include <zlib.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace quillane::pdf::testing {

// Objects found by number are handed out as references or pointers into m_objects, so the
// inspector must outlive what its lookups return.
class PdfInspector {
public:
    struct Object {
        std::string dictionary; // the object's text before any stream
        std::string stream; // decoded when deflated
        bool has_stream = false;
    };

    explicit PdfInspector(Bytes const& bytes)
        : m_text(bytes.begin(), bytes.end())
    {
        parse();
    }

    std::vector<std::string> const& problems() const { return m_problems; }
    std::string const& trailer() const { return m_trailer; }
    std::map<int, Object> const& objects() const { return m_objects; }
    std::string const& text() const { return m_text; }

    Object const& object(int number) const
    {
        // Static, so the reference stays valid after the call; every unknown number, -1 included,
        // shares this one empty object.
        static Object const none;
        auto found = m_objects.find(number);
        return found == m_objects.end() ? none : found->second;
    }

    /// The object that `key` names by reference in `dictionary`, as in "/Info 3 0 R".
    Object const& referenced(std::string const& dictionary, std::string const& key) const
    {
        std::smatch match;
        // The white space required after the key keeps "/Im1" from matching "/Im10". The key goes
        // into the pattern unescaped, so it must hold no characters special to a regular
        // expression.
        std::regex const pattern(key + R"(\s+(\d+) 0 R)");
        if (!std::regex_search(dictionary, match, pattern))
            return object(-1);
        return object(std::stoi(match[1]));
    }

    /// The pages in order, found through the catalogue and the page tree.
    std::vector<Object const*> pages() const
    {
        std::vector<Object const*> result;
        Object const& tree = referenced(referenced(m_trailer, "/Root").dictionary, "/Pages");
        std::smatch kids;
        // Each reference in /Kids is taken for a page, which holds for a flat page tree; nested
        // tree nodes would be returned as if they were pages.
        if (!std::regex_search(tree.dictionary, kids, std::regex(R"(/Kids \[([^\]]*)\])")))
            return result;
        // The regex iterators below point into this string, so it needs a name that lives as long
        // as the loop.
        std::string const list = kids[1];
        std::regex const reference(R"((\d+) 0 R)");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), reference); it != std::sregex_iterator(); ++it)
            result.push_back(&object(std::stoi((*it)[1])));
        return result;
    }

    /// The decoded content stream of a page.
    std::string content(Object const& page) const { return referenced(page.dictionary, "/Contents").stream; }

private:
    void problem(std::string text) { m_problems.push_back(std::move(text)); }

    void parse()
    {
        // A wrong header is noted and parsing goes on, whereas a missing startxref or table ends
        // it, since nothing could be located without them.
        if (m_text.rfind("%PDF-1.", 0) != 0)
            problem("no PDF header");
        std::size_t const startxref = m_text.rfind("startxref\n");
        // The size is tested before the substr, because size() - 6 would wrap round on a shorter
        // text.
        if (startxref == std::string::npos || m_text.size() < 6 || m_text.substr(m_text.size() - 6) != "%%EOF\n") {
            problem("no startxref or %%EOF at the end");
            return;
        }
        // Ten is the length of "startxref\n", so the number is read from the line below it.
        std::size_t const xref = std::strtoul(m_text.c_str() + startxref + 10, nullptr, 10);
        if (m_text.compare(xref, 7, "xref\n0 ") != 0) {
            problem("startxref does not point at the xref table");
            return;
        }
        char* end = nullptr;
        std::size_t const count = std::strtoul(m_text.c_str() + xref + 7, &end, 10);
        // `end` stands on the line feed after the count; one further is the first table entry.
        std::size_t at = std::size_t(end - m_text.c_str()) + 1;
        if (m_text.compare(at, 20, "0000000000 65535 f \n") != 0)
            problem("the first xref entry is not the free head");
        for (std::size_t number = 1; number < count; ++number) {
            // Entries are exactly 20 bytes, a 10-digit offset and a 10-byte tail, so entry 3
            // starts 60 bytes into the table. Entry 0 is the free head checked above, hence the
            // loop from 1.
            std::string const entry = m_text.substr(at + 20 * number, 20);
            if (entry.size() != 20 || entry.substr(10) != " 00000 n \n") {
                problem("xref entry " + std::to_string(number) + " is malformed");
                continue;
            }
            read_object(int(number), std::stoul(entry.substr(0, 10)));
        }
        std::size_t const trailer = m_text.find("trailer\n", at + 20 * count);
        if (trailer != at + 20 * count)
            problem("the trailer does not follow the xref table");
        else
            m_trailer = m_text.substr(trailer + 8, startxref - trailer - 8);
        // The trailing space keeps a count of 1 from matching "/Size 12". After a misplaced
        // trailer m_trailer is empty, so this adds a second problem.
        if (m_trailer.find("/Size " + std::to_string(count) + " ") == std::string::npos)
            problem("the trailer's /Size is not the xref count");
    }

    void read_object(int number, std::size_t offset)
    {
        std::string const head = std::to_string(number) + " 0 obj\n";
        if (m_text.compare(offset, head.size(), head) != 0) {
            problem("xref entry " + std::to_string(number) + " does not point at its object");
            return;
        }
        std::size_t const body = offset + head.size();
        std::size_t const end = m_text.find("\nendobj\n", body);
        std::size_t const stream = m_text.find(">>\nstream\n", body);
        Object object;
        // A stream keyword found beyond this object's endobj belongs to a later object, so this
        // one has no stream.
        if (stream == std::string::npos || stream > end) {
            object.dictionary = m_text.substr(body, end - body);
            m_objects[number] = object;
            return;
        }
        object.dictionary = m_text.substr(body, stream + 2 - body);
        object.has_stream = true;
        std::smatch length;
        // Returning here or at the length check below leaves the object out of the map, so later
        // lookups of it give the empty object.
        if (!std::regex_search(object.dictionary, length, std::regex(R"(/Length (\d+))"))) {
            problem("stream " + std::to_string(number) + " has no /Length");
            return;
        }
        // Skips the ten bytes of ">>\nstream\n" to the first data byte.
        std::size_t const data = stream + 10;
        std::size_t const size = std::stoul(length[1]);
        // The end is looked for where /Length puts it, not searched for, so data that happens to
        // contain "endstream" cannot mislead the check.
        if (m_text.compare(data + size, 18, "\nendstream\nendobj\n") != 0) {
            problem("stream " + std::to_string(number) + " is not as long as its /Length");
            return;
        }
        object.stream = m_text.substr(data, size);
        if (object.dictionary.find("/Filter /FlateDecode") != std::string::npos) {
            auto decoded = inflate(object.stream);
            if (!decoded)
                problem("stream " + std::to_string(number) + " is not a zlib stream zlib accepts");
            object.stream = decoded.value_or("");
        }
        m_objects[number] = object;
    }

    // zlib's own uncompress checks the header and the Adler-32 trailer.
    static std::optional<std::string> inflate(std::string const& zlib_stream)
    {
        // The decoded size is unknown, so this is a guess that grows eightfold while zlib reports
        // too little room: 100 bytes start with 3,024, then 24,192. Six attempts bound the memory
        // used.
        std::vector<Bytef> out(zlib_stream.size() * 20 + 1024);
        for (int attempt = 0; attempt < 6; ++attempt) {
            // Passed in as the buffer's capacity and changed by zlib to the decoded length, so it
            // must be set afresh for each attempt.
            uLongf size = out.size();
            int const result = uncompress(out.data(), &size, reinterpret_cast<Bytef const*>(zlib_stream.data()),
                uLong(zlib_stream.size()));
            if (result == Z_OK)
                return std::string(out.begin(), out.begin() + std::ptrdiff_t(size));
            if (result != Z_BUF_ERROR)
                return std::nullopt;
            out.resize(out.size() * 8);
        }
        return std::nullopt;
    }

    std::string m_text;
    std::map<int, Object> m_objects;
    std::string m_trailer;
    std::vector<std::string> m_problems;
};

}
