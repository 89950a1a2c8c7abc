/*
 * Tests the backup commands directly, without a window or a real folder chooser. A test first
 * records a folder through the choose helper, then hands write_backup a list of named base64
 * entries and looks at what landed on disk. The recorded setting and the folder are separate
 * state: renaming the folder away plays the part of a disconnected drive while the setting stays.
 * Each test gets its folder from the fixture's SetUp.
 */
#include "support/store_fixture.h"

#include "backups.h"
#include "crypto.h"
#include "settings.h"

#include <thread>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

class Backups : public StoreTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the folder is created under root.
        StoreTest::SetUp();
        folder = root / "Backup drive";
        std::filesystem::create_directories(folder);
    }

    // The lambda takes the place of the dialog and answers at once with the path. A failed ASSERT
    // here leaves this helper only, so the calling test still goes on.
    void choose(std::filesystem::path const& path)
    {
        Answer chosen = choose_backup_folder([&] { return FolderChoice {false, path.string()}; });
        ASSERT_TRUE(chosen.is_ok()) << chosen.error_message();
        ASSERT_EQ(chosen.value(), path.string());
    }

    static Json entry(std::string const& name, std::string const& bytes)
    {
        return {{"name", name}, {"data", base64_encode(bytes)}};
    }

    // Directory order is unspecified, so the names are sorted to compare with a fixed list.
    // Leftover temporary files would show up here too.
    std::vector<std::string> files_in_folder() const
    {
        std::vector<std::string> names;
        for (auto const& item : std::filesystem::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

// A success reads as "(ok)", so a comparison with an expected error fails with a readable message
// instead of reading an error that isn't there.
std::string error_of(Answer const& answer)
{
    return answer.is_ok() ? "(ok)" : answer.error_message();
}

}

TEST_F(Backups, a_chosen_folder_is_recorded_and_answered_while_it_exists)
{
    EXPECT_TRUE(backup_folder().value().is_null());
    // Cancelling changes nothing.
    EXPECT_TRUE(choose_backup_folder([] { return FolderChoice {}; }).value().is_null());
    // The null answer alone could also mean a folder that is away; this shows that nothing was
    // recorded.
    EXPECT_FALSE(read_backup_folder());

    choose(folder);
    EXPECT_EQ(backup_folder().value(), folder.string());

    // A removed drive: the setting stays, the folder is not answered until it comes back.
    std::filesystem::rename(folder, root / "away");
    EXPECT_TRUE(backup_folder().value().is_null());
    std::filesystem::rename(root / "away", folder);
    EXPECT_EQ(backup_folder().value(), folder.string());

    ASSERT_TRUE(clear_backup_folder().is_ok());
    EXPECT_TRUE(backup_folder().value().is_null());
    // Clearing keeps the settings file and writes a null folder into it.
    EXPECT_EQ(read_file(root / "config/com.quillane.desktop/backup-folder.json"), R"({"folder":null})");
}

TEST_F(Backups, a_chosen_item_that_is_no_folder_cant_be_used_and_keeps_the_old_setting)
{
    choose(folder);
    write_file(root / "a file", "x");
    // In turn: a path that exists but is a file, one that doesn't exist, an empty one, and one
    // that isn't absolute.
    for (std::string path : {(root / "a file").string(), (root / "missing").string(), std::string(), std::string("relative")}) {
        Answer chosen = choose_backup_folder([&] { return FolderChoice {false, path}; });
        EXPECT_EQ(error_of(chosen), "That folder can't be used") << path;
    }
    EXPECT_EQ(backup_folder().value(), folder.string());
}

TEST_F(Backups, write_backup_checks_names_data_and_size_and_stops_at_the_first_failure)
{
    // The folder is checked before the entries, so even an empty list fails while none is chosen.
    // Once one is, the same list succeeds and writes nothing.
    Json empty = Json::array();
    EXPECT_EQ(error_of(write_backup(empty)), "The backup folder isn't available. Is the drive connected?");
    choose(folder);
    EXPECT_TRUE(write_backup(empty).is_ok());
    EXPECT_TRUE(files_in_folder().empty());

    // The length limit applies to the name before the extension: 121 letters are refused here and
    // 120 are accepted below. "QQ" is refused for its missing base64 padding, and the last case is
    // one byte over 64 MiB.
    struct Case {
        Json entry;
        char const* error;
    } const cases[] = {
        {entry("Pilot 2026-03-01.docx", "x"), "A backup file had an unexpected name"},
        {entry("Pilot 2026-03-01", "x"), "A backup file had an unexpected name"},
        {entry(" Pilot.pdf", "x"), "A backup file had an unexpected name"},
        {entry("../Pilot.pdf", "x"), "A backup file had an unexpected name"},
        {entry(std::string(121, 'a') + ".pdf", "x"), "A backup file had an unexpected name"},
        {entry("Pilot.PDF", "x"), "A backup file had an unexpected name"},
        {Json {{"name", "Pilot.pdf"}, {"data", "not base64!"}}, "A backup file was damaged"},
        {Json {{"name", "Pilot.pdf"}, {"data", "QQ"}}, "A backup file was damaged"},
        {Json {{"name", "Pilot.pdf"}}, "A backup file was damaged"},
        {entry("Pilot.pdf", std::string((64u << 20) + 1, 'x')), "A backup file was too large"},
    };
    for (auto const& [bad, error] : cases) {
        // The bad entry sits between two good ones, so the folder shows both what was written
        // before the failure and whether anything followed it. The first file is simply replaced
        // on each pass.
        Json files = {entry("First 2026-03-01.fountain", "first"), bad, entry("After 2026-03-01.fdx", "after")};
        EXPECT_EQ(error_of(write_backup(files)), error) << bad.dump().substr(0, 80);
    }
    // Entries before the failure stay written; after it, none is attempted; no temporary file is left.
    EXPECT_EQ(files_in_folder(), std::vector<std::string> {"First 2026-03-01.fountain"});

    // Both limits are inclusive: a name of exactly 120 letters and a file of exactly 64 MiB
    // (67108864 bytes) must be written.
    Json files = {entry(std::string(120, 'a') + ".quillane", "{}"), entry("Pilot (2).pdf", "%PDF"),
        entry("Pilot 2026-03-01.pdf", std::string(64u << 20, 'p'))};
    ASSERT_TRUE(write_backup(files).is_ok());
    EXPECT_EQ(read_file(folder / "Pilot (2).pdf"), "%PDF");
    EXPECT_EQ(std::filesystem::file_size(folder / "Pilot 2026-03-01.pdf"), 64u << 20);

    // The same day again replaces that day's file.
    ASSERT_TRUE(write_backup(Json {entry("Pilot (2).pdf", "%PDF again")}).is_ok());
    EXPECT_EQ(read_file(folder / "Pilot (2).pdf"), "%PDF again");
}

TEST_F(Backups, two_backups_at_once_each_write_a_whole_file)
{
    choose(folder);
    // Each content repeats a single letter over 4 MiB, so any mixture or truncated file equals
    // neither string. Which of the two wins is left open.
    std::string a(4u << 20, 'a');
    std::string b(4u << 20, 'b');
    for (int round = 0; round < 10; ++round) {
        std::thread first([&] { EXPECT_TRUE(write_backup(Json {entry("Pilot.pdf", a)}).is_ok()); });
        std::thread second([&] { EXPECT_TRUE(write_backup(Json {entry("Pilot.pdf", b)}).is_ok()); });
        first.join();
        second.join();
        std::string written = read_file(folder / "Pilot.pdf");
        EXPECT_TRUE(written == a || written == b) << "round " << round << " mixed the two backups";
    }
    // Twenty writes to one name leave one file, so the writers' temporary files are gone as well.
    EXPECT_EQ(files_in_folder(), std::vector<std::string> {"Pilot.pdf"});
}

TEST_F(Backups, a_backup_folder_that_went_away_is_reported)
{
    choose(folder);
    std::filesystem::rename(folder, root / "away");
    EXPECT_EQ(error_of(write_backup(Json {entry("Pilot.pdf", "x")})), "The backup folder isn't available. Is the drive connected?");
    std::filesystem::rename(root / "away", folder);
    // No new choice is needed after the folder returns, since the failed write left the setting in
    // place.
    EXPECT_TRUE(write_backup(Json {entry("Pilot.pdf", "x")}).is_ok());
}
