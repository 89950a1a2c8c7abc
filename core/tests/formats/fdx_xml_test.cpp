/*
 * Pins down what parse_xml accepts, how it decodes text and the exact reason it gives when it
 * refuses. Tests of accepted input assert the result before taking its value, so a refusal ends
 * the test there. Tests of refused input go through failure, which turns either outcome into one
 * string to compare. The limits on depth and attributes are probed on both sides of the boundary.
 * The last test covers escape_xml, the writing direction.
 */
#include <quillane/formats/fdx_xml.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

// A parse that succeeds comes back as "read", which equals none of the expected reasons, so
// unexpected success fails the comparison too.
std::string failure(std::string_view text)
{
    auto read = parse_xml(text);
    return read ? "read" : read.error();
}

// The inner text sits inside the innermost <a>: nested(2, "x") gives "<a><a>x</a></a>", so an
// element passed as inner stands at level depth + 1.
std::string nested(std::size_t depth, std::string_view inner = "")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += inner;
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(FdxXmlTest, reads_elements_attributes_and_text_as_written)
{
    auto read = parse_xml("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e \"boom\"> ]>\n<!-- c -->\n"
                          "<r a='1' b = \"x&amp;y\" a=\"2\">one <i>two</i><![CDATA[<b>&amp;</b>]]><e/> <t> </t></r>trailing<s/>");
    ASSERT_TRUE(read) << read.error();
    auto const& root = read.value();
    EXPECT_EQ(root.name, "r");
    ASSERT_EQ(root.attributes.size(), 2u);
    EXPECT_EQ(*root.attribute("a"), "2");
    EXPECT_EQ(*root.attribute("b"), "x&y");
    // text() takes in child elements in document order, with CDATA left undecoded. Of the two
    // spaces at the end, one stands before <t> and one inside it.
    EXPECT_EQ(root.text(), "one two<b>&amp;</b>  ");
    EXPECT_EQ(root.elements().size(), 3u);
    ASSERT_NE(root.first("t"), nullptr);
    EXPECT_EQ(root.first("t")->text(), " ");
    EXPECT_EQ(root.elements("e").size(), 1u);
}

TEST(FdxXmlTest, decodes_references_and_the_five_entities_only)
{
    struct Case {
        char const* text;
        char const* decoded;
    };
    // References to zero or beyond 0x10FFFF vanish, even with more digits than an integer holds,
    // while a surrogate such as 0xD800 becomes U+FFFD. Unknown names, missing digits, a missing
    // semicolon and a capital X leave the text as written.
    Case const cases[] = {
        { "&amp;&lt;&gt;&quot;&apos;", "&<>\"'" },
        { "caf&#233; &#x4E2D;&#X41;", "caf\xC3\xA9 \xE4\xB8\xAD&#X41;" },
        { "a&#0;b&#x110000;c&#99999999999999999999999;d", "abcd" },
        { "&nbsp;&e;&#;&#x;&#65", "&nbsp;&e;&#;&#x;&#65" },
        { "&#x1F600;", "\xF0\x9F\x98\x80" },
        { "&#xD800;", "\xEF\xBF\xBD" },
    };
    for (auto const& c : cases) {
        // The same text goes in as attribute value and as content, so both places must decode
        // alike.
        auto read = parse_xml(std::string("<r k=\"") + c.text + "\">" + c.text + "</r>");
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read.value().text(), c.decoded) << c.text;
        EXPECT_EQ(*read.value().attribute("k"), c.decoded) << c.text;
    }
}

TEST(FdxXmlTest, refuses_broken_documents_with_the_reason)
{
    struct Case {
        // Owns its text because nested returns a temporary, which a plain pointer would outlive.
        std::string text;
        char const* reason;
    };
    // For "<r><p>" the reason names the innermost open element. A self-closing element counts as a
    // level, so <b/> inside 64 others is the 65th. Tags after the root must still match, though
    // their content is ignored.
    Case const cases[] = {
        { "<r><!-- open</r>", "Unclosed -->" },
        { "<r><?pi </r>", "Unclosed ?>" },
        { "<!DOCTYPE r [ <r/>", "Unclosed ]>" },
        { "<!DOCTYPE r <r/", "Unclosed >" },
        { "<r><![CDATA[ x </r>", "Unclosed CDATA" },
        { "<r></s>", "Mismatched closing tag </s>" },
        { "<r></ >", "Mismatched closing tag </?>" },
        { "</r>", "Mismatched closing tag </r>" },
        { "<r></r", "Unclosed >" },
        { "<r>< b/></r>", "Bad tag" },
        { "<r><b x></b></r>", "Bad tag <b>" },
        { "<r><b x=1/></r>", "Bad tag <b>" },
        { "<r><b x=\"1/></r>", "Bad tag <b>" },
        { "<r a=\"1\"", "Bad tag <r>" },
        { "<r><p><q></p></r>", "Mismatched closing tag </p>" },
        { "<r><p>", "Unclosed <p>" },
        { "just text", "No root element" },
        { "", "No root element" },
        { nested(65), "Too deeply nested" },
        { nested(64, "<b/>"), "Too deeply nested" },
        { "<r/><s></t>", "Mismatched closing tag </t>" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(failure(c.text), c.reason) << c.text;
}

TEST(FdxXmlTest, sixty_four_levels_read)
{
    // Text is not a level, so 64 elements around "deep" sit exactly at the limit.
    auto read = parse_xml(nested(64, "deep"));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().text(), "deep");
}

TEST(FdxXmlTest, hostile_inputs_end_with_a_reason)
{
    // Each is linear to scan; a fault would show as a crash or a hang under the sanitizers.
    std::string deep;
    for (int i = 0; i < 200'000; ++i)
        deep += "<a>";
    // The depth limit stops the parse before the missing closing tags can matter.
    EXPECT_EQ(failure(deep), "Too deeply nested");
    std::string declarations;
    for (int i = 0; i < 200'000; ++i)
        declarations += "<!x>";
    EXPECT_EQ(failure(declarations + "<r>"), "Unclosed <r>");
    // Expanded, c would grow to 10 * 10 * 10 = 1,000 characters; the reference must stay as three
    // characters instead.
    std::string bomb = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;</r>";
    auto read = parse_xml(bomb);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().text(), "&c;");
    std::string line(8 * 1024 * 1024, 'x');
    EXPECT_EQ(failure("<r a=\"" + line), "Bad tag <r>");
    EXPECT_EQ(failure("<r>" + line), "Unclosed <r>");
}

TEST(FdxXmlTest, an_element_reads_up_to_a_thousand_attributes_each_once)
{
    // Every tenth name is written twice: the later value wins, in the first place.
    auto element = [](int attributes) {
        std::string text = "<r";
        // i = 9 writes a0 again and i = 999 writes a990 again, so 1,000 written attributes leave
        // 900 names.
        for (int i = 0; i < attributes; ++i)
            text += " a" + std::to_string(i % 10 == 9 ? i - 9 : i) + "=\"" + std::to_string(i) + "\"";
        return text + "/>";
    };
    auto read = parse_xml(element(1'000));
    ASSERT_TRUE(read) << read.error();
    auto const& attributes = read.value().attributes;
    ASSERT_EQ(attributes.size(), 900u);
    EXPECT_EQ(attributes[0], (std::pair<std::string, std::string> { "a0", "9" }));
    EXPECT_EQ(attributes[1], (std::pair<std::string, std::string> { "a1", "1" }));
    EXPECT_EQ(*read.value().attribute("a990"), "999");
    // The limit counts attributes as written: these 1,001 have only 901 different names and are
    // still refused.
    EXPECT_EQ(failure(element(1'001)), "Too many attributes on <r>");
    EXPECT_EQ(failure("<FinalDraft>" + element(300'000) + "</FinalDraft>"), "Too many attributes on <r>");
}

TEST(FdxXmlTest, escaping_drops_control_characters_and_keeps_apostrophes)
{
    EXPECT_EQ(escape_xml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
    // The length of 11 takes in the literal's closing null, which must be dropped like the other
    // control characters; tab, line feed and carriage return stay.
    EXPECT_EQ(escape_xml(std::string("x\x01\x08\t\n\x0B\x0C\r\x1Fy", 11)), "x\t\n\ry");
}

}
}
