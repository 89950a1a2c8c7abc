/*
 * Makes new blocks and documents, taking their ids from the caller's IdMaker. Rows and blank
 * documents are built on new_block, and documents of either kind on new_document. Rows and
 * documents come back shared and const, so a later change has to work on a copy.
 */
#include <quillane/script/new_document.h>
#include <quillane/script/script_format.h>

namespace quillane::script {

Block new_block(IdMaker& ids, BlockType type, std::string text)
{
    Block block;
    block.id = ids.make("b");
    block.type = type;
    block.text = std::move(text);
    return block;
}

DocumentPtr new_document(IdMaker& ids, FormatId format, Blocks blocks, TitlePage title_page)
{
    Document document;
    document.id = ids.make("doc");
    document.format = format;
    document.title_page = std::move(title_page);
    document.blocks = std::move(blocks);
    return std::make_shared<Document const>(std::move(document));
}

BlockPtr new_av_row(IdMaker& ids, std::string video, std::string audio, std::optional<double> seconds)
{
    Block row = new_block(ids, BlockType::AvRow, std::move(video));
    row.audio = std::move(audio);
    row.seconds = seconds;
    return std::make_shared<Block const>(std::move(row));
}

DocumentPtr new_spot_document(IdMaker& ids, SpotInfo spot, std::optional<Blocks> rows, std::string title)
{
    TitlePage title_page;
    title_page.title = std::move(title);
    // A missing list gives one empty row, but a list that is given and empty stays empty.
    Blocks blocks = rows ? std::move(*rows) : Blocks { new_av_row(ids, {}) };
    // new_document returns a const document, so the spot is added to a copy, which keeps the id
    // already drawn.
    Document document = *new_document(ids, FormatId::Commercial, std::move(blocks), std::move(title_page));
    document.spot = std::move(spot);
    return std::make_shared<Document const>(std::move(document));
}

DocumentPtr blank_document(IdMaker& ids, FormatId format)
{
    FormatKind kind = script_format(format).kind;
    if (format == FormatId::Commercial)
        return new_spot_document(ids, spot_of_length(30));
    // Commercial has returned by now; prose opens on a chapter heading and the remaining formats
    // on a scene heading.
    BlockType first = kind == FormatKind::Prose ? BlockType::ChapterHeading : BlockType::SceneHeading;
    return new_document(ids, format, { std::make_shared<Block const>(new_block(ids, first)) });
}

}
