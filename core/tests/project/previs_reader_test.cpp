/*
 * Checks that read_previs refuses data without a media list and a frames list, and otherwise
 * filters the entries of both by their id.
 */
#include <quillane/project/previs.h>

#include <gtest/gtest.h>

namespace quillane::project {
namespace {

std::string outcome(char const* json)
{
    auto read = read_previs(text::OrderedJson::parse(json));
    return read ? previs_json(read.value()).dump() : read.error();
}

TEST(PrevisReaderTest, needs_an_object_with_both_lists)
{
    for (char const* json : { "[]", "null", R"({"media":[]})", R"({"frames":[]})", R"({"media":{},"frames":[]})",
             R"({"media":[],"frames":"none"})" }) {
        SCOPED_TRACE(json);
        EXPECT_EQ(outcome(json), "Bad previs data");
    }
}

TEST(PrevisReaderTest, keeps_entries_with_a_text_id_as_they_came)
{
    // Media is written before frames although the input has them the other way round, and the
    // unknown zoom is lost, while unknown members inside a kept entry survive.
    EXPECT_EQ(outcome(R"({"zoom":2,"frames":[{"id":"f_1","sceneId":"b_1","order":0,"caption":""},{"id":null},"f_2"],)"
                      R"("media":[{"id":"m_1","kind":"image","size":12},{"id":5},{"name":"x.png"},[]]})"),
        R"({"media":[{"id":"m_1","kind":"image","size":12}],"frames":[{"id":"f_1","sceneId":"b_1","order":0,"caption":""}]})");
}

}
}
