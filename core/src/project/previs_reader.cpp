/*
 * Reads the media and frames lists out of a JSON object and writes them back. The object is
 * refused unless both are arrays, while unusable entries inside them are dropped without an error.
 */
#include <quillane/project/messages.h>
#include <quillane/project/previs.h>

namespace quillane::project {

namespace {

using text::OrderedJson;

// Keeps order and repeated ids. For example, [{"id":"a"}, {"id":7}, 3] yields just the first
// entry, since 7 isn't a string and 3 isn't an object.
std::vector<OrderedJson> entries_with_ids(OrderedJson const& list)
{
    std::vector<OrderedJson> kept;
    for (auto const& entry : list) {
        if (!entry.is_object())
            continue;
        auto id = entry.find("id");
        if (id != entry.end() && id->is_string())
            kept.push_back(entry);
    }
    return kept;
}

}

ReadResult<Previs> read_previs(OrderedJson const& value)
{
    if (!value.is_object())
        return ReadResult<Previs>::failure(std::string(messages::bad_previs));
    auto media = value.find("media");
    auto frames = value.find("frames");
    if (media == value.end() || !media->is_array() || frames == value.end() || !frames->is_array())
        return ReadResult<Previs>::failure(std::string(messages::bad_previs));
    // FIXME: entries are kept as they came; the storyboard and previs boards will rebuild them field
    // by field when they arrive.
    return Previs { entries_with_ids(*media), entries_with_ids(*frames) };
}

OrderedJson previs_json(Previs const& previs)
{
    OrderedJson out = OrderedJson::object();
    // An empty list is still written as an array, because read_previs refuses an object lacking
    // either key.
    out["media"] = OrderedJson(previs.media);
    out["frames"] = OrderedJson(previs.frames);
    return out;
}

}
