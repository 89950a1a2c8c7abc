/*
 * Adds words to the document's dictionary and takes them out. Both edits first reduce the word to
 * one form with dictionary_word, so "Don’t" and "don't" are the same entry. They return the old
 * document pointer when nothing changes, and otherwise a copy made by with_dictionary.
 */
#include <quillane/script/dictionary.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include <algorithm>

namespace quillane::script {

namespace {

// The web sorts strings by UTF-16 code units, which differs from byte order past U+FFFF.
bool utf16_less(std::string const& a, std::string const& b)
{
    // U+1F600 starts with the unit D83D and so sorts before U+FF5E, whereas its first UTF-8 byte,
    // F0, would put it after EF.
    return text::to_utf16(a) < text::to_utf16(b);
}

DocumentPtr with_dictionary(DocumentPtr const& document, std::vector<std::string> words)
{
    Document changed = *document;
    // No words are stored as no dictionary, so forgetting the last one removes the key from the
    // JSON.
    if (words.empty())
        changed.dictionary.reset();
    else
        changed.dictionary = std::move(words);
    return std::make_shared<Document const>(std::move(changed));
}

}

std::string dictionary_word(std::string_view word)
{
    std::string lower = text::to_lower(word);
    std::string plain;
    plain.reserve(lower.size());
    constexpr std::string_view typographic_apostrophe = "\xE2\x80\x99";
    for (std::size_t i = 0; i < lower.size();) {
        // Near the end substr gives fewer than three bytes, which can't equal the apostrophe, so
        // the tail is copied byte by byte.
        if (std::string_view(lower).substr(i, 3) == typographic_apostrophe) {
            plain += '\'';
            i += 3;
        } else {
            plain += lower[i++];
        }
    }
    return text::trim(plain);
}

DocumentPtr learn_word(DocumentPtr const& document, std::string_view word)
{
    std::string normal = dictionary_word(word);
    // A longer entry would make the saved script unreadable, so it is never stored.
    if (normal.empty() || text::utf16_length(normal) > document_limits::dictionary_word)
        return document;
    std::vector<std::string> words = document->dictionary.value_or(std::vector<std::string> {});
    if (std::find(words.begin(), words.end(), normal) != words.end())
        return document;
    words.push_back(normal);
    std::stable_sort(words.begin(), words.end(), utf16_less);
    // The cut comes after the sort, so a full dictionary loses whichever word sorts last.
    if (words.size() > document_limits::dictionary)
        words.resize(document_limits::dictionary);
    // True when the new word itself was the one cut off, which leaves the list as it was.
    if (document->dictionary && words == *document->dictionary)
        return document;
    return with_dictionary(document, std::move(words));
}

DocumentPtr forget_word(DocumentPtr const& document, std::string_view word)
{
    if (!document->dictionary)
        return document;
    std::string normal = dictionary_word(word);
    std::vector<std::string> words = *document->dictionary;
    auto kept = std::remove(words.begin(), words.end(), normal);
    if (kept == words.end())
        return document;
    words.erase(kept, words.end());
    return with_dictionary(document, std::move(words));
}

}
