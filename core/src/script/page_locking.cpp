/*
 * Stores the label and opening block of a document's pages, if asked after numbering its scenes,
 * and takes that record away again. Changes are made on copies, so the document passed in stays as
 * it was.
 */
#include <quillane/script/page_locking.h>
#include <quillane/script/revision_messages.h>
#include <quillane/script/scene_numbers.h>

namespace quillane::script {

DocumentOutcome lock_pages(DocumentPtr const& document, PageOpenings const& openings, std::string_view locked_at)
{
    if (openings.first_block_ids.size() > page_lock_limits::pages)
        return { document, revision_messages::too_many_pages_to_lock };

    PageLock lock;
    lock.locked_at = std::string(locked_at);
    for (std::size_t page = 0; page < openings.first_block_ids.size(); ++page) {
        auto const& block_id = openings.first_block_ids[page];
        // A page without an opening block gets no entry, but its number is still used up: if page
        // 2 has none, the labels run 1, 3.
        if (!block_id)
            continue;
        LockedPage entry;
        entry.label = std::to_string(page + 1);
        entry.first_block_id = *block_id;
        auto first_page = openings.block_page.find(*block_id);
        // The block began on an earlier page and runs on into this one. Both numbers count from 0,
        // unlike the label.
        if (first_page != openings.block_page.end() && first_page->second < page)
            entry.continued = true;
        lock.pages.push_back(std::move(entry));
    }
    if (document->page_lock == lock)
        return { document, {} };
    auto out = std::make_shared<Document>(*document);
    out->page_lock = std::move(lock);
    return { std::move(out), {} };
}

DocumentOutcome lock_pages_and_scene_numbers(DocumentPtr const& document, PageOpenings const& openings, std::string_view locked_at)
{
    DocumentOutcome numbered = number_scenes_for_lock(document);
    if (!numbered.ok())
        return numbered;
    DocumentOutcome locked = lock_pages(numbered.document, openings, locked_at);
    // Hands back the original, not the numbered copy, so a refused lock adds no scene numbers
    // either.
    if (!locked.ok())
        return { document, locked.error };
    return locked;
}

DocumentPtr unlock_pages(DocumentPtr const& document)
{
    if (!document->page_lock)
        return document;
    auto out = std::make_shared<Document>(*document);
    out->page_lock.reset();
    return out;
}

}
