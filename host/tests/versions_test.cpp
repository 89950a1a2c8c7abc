/*
 * Tests which earlier versions of a project a save keeps, which ones it prunes, and what the
 * listing and loading of versions answer. The saves run against a clock the test moves by hand, so
 * ten minutes or several months pass at once and file names can be predicted from the time. A
 * version holds the text that the save replaced, not the text being saved, which is why the
 * expected contents lag one save behind. Some tests also put files straight into the version
 * folder, to stand for copies cut short, clocks running ahead or names that carry no usable time.
 */
#include "support/store_fixture.h"

#include "project_store.h"
#include "project_versions.h"

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// A present-day time: 2026-03-01 00:00 UTC.
constexpr std::int64_t march_first = 1'772'323'200'000;
constexpr std::int64_t hour = 3'600'000;

// Saves and versions of one test share `now`. The clock reads it through `this` at each call, so a
// change to `now` counts from the next save on, and saves without a change in between happen at
// the same millisecond.
class ProjectVersions : public StoreTest {
protected:
    std::int64_t now = march_first;
    Clock clock = [this] { return now; };

    std::filesystem::path versions() const { return projects() / "backups"; }

    // A failed ASSERT leaves only this helper, not the test that called it, so later expectations
    // still run and may fail as a consequence.
    void save(std::string const& text, std::string const& name = "Pilot")
    {
        Answer saved = save_project(keychain, name, text, clock);
        ASSERT_TRUE(saved.is_ok()) << saved.error_message();
    }

    std::vector<std::string> listed(std::string const& name = "Pilot")
    {
        Answer answer = list_backups(name);
        EXPECT_TRUE(answer.is_ok());
        return answer.is_ok() ? answer.value().get<std::vector<std::string>>() : std::vector<std::string>();
    }

    // Shows what is really in the folder, including names that list_backups leaves out. Directory
    // order is unspecified, hence the sort. The iterator throws if the folder does not exist.
    std::vector<std::string> files_in_versions() const
    {
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(versions()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}

TEST_F(ProjectVersions, a_version_is_kept_only_when_the_newest_is_ten_minutes_old)
{
    save("one"); // nothing to keep: no file yet
    EXPECT_TRUE(listed().empty());
    save("two");
    // The stamp is the time of the save that made the version, in milliseconds and padded to
    // fifteen digits, so 1772323200000 gets two leading zeros.
    ASSERT_EQ(listed(), std::vector<std::string> {"Pilot.001772323200000.quillane"});
    EXPECT_EQ(load_backup(keychain, "Pilot", listed()[0]).value(), "one");

    // One millisecond short of ten minutes: "three" replaces "two" on disk and no version of "two"
    // is kept. The next save therefore keeps "three".
    now += 599'999;
    save("three");
    EXPECT_EQ(listed().size(), 1u);
    now += 1; // 600,000 ms after the version
    save("four");
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(load_backup(keychain, "Pilot", listed()[1]).value(), "three");
    // The copy is the file as it was, byte for byte, and still encrypted.
    EXPECT_EQ(read_file(versions() / listed()[1]).substr(0, 7), "QLENC1\n");
    EXPECT_EQ(load_project(keychain, "Pilot").value(), "four");
}

TEST_F(ProjectVersions, forty_hourly_versions_over_two_days_keep_the_twelve_newest_and_the_newest_of_each_earlier_day)
{
    // Hours 0..39 from midnight of a day: 24 on the first day, 16 on the second.
    save("start");
    std::vector<std::string> made;
    for (int h = 0; h < 40; ++h) {
        now = march_first + h * hour;
        made.push_back(version_file_name("Pilot", now));
        save("save " + std::to_string(h));
    }
    // Of the second day's versions, made[24] to made[39], the last twelve start at made[28]. The
    // four before them go, because that day's newest, made[39], is already among the twelve. With
    // made[23] that leaves thirteen.
    std::vector<std::string> expected {made[23]}; // the first day's newest
    expected.insert(expected.end(), made.end() - 12, made.end());
    EXPECT_EQ(listed(), expected);
}

TEST_F(ProjectVersions, names_without_a_stamp_are_listed_and_never_pruned)
{
    save("start");
    write_file(versions() / "Pilot.draft.quillane", "kept by hand");
    write_file(versions() / "Pilot.+001772323200000.quillane", "a plus sign still parses");
    write_file(versions() / "Pilot.99999999999999999999999999999999999999999.quillane", "beyond 128 bits");
    write_file(versions() / "Pilot Two.001000000000000.quillane", "another project");
    for (int i = 0; i < 50; ++i) {
        // 30 * 24 hours / 10 is 72 hours, so no two of these saves fall on the same day.
        now += 30 * 24 * hour / 10; // three days a save: many days, all but 30 pruned
        save("save " + std::to_string(i));
    }
    auto names = listed();
    EXPECT_NE(std::find(names.begin(), names.end(), "Pilot.draft.quillane"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Pilot.99999999999999999999999999999999999999999.quillane"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Pilot.+001772323200000.quillane"), names.end());
    // Thirty stamped versions remain, plus the draft and the file whose number is too large to be
    // a stamp. The plus-sign file counts as stamped and, being the oldest, is pruned with the
    // rest.
    EXPECT_EQ(names.size(), 30u + 2u);
    EXPECT_EQ(load_backup(keychain, "Pilot", "Pilot.draft.quillane").value(), "kept by hand");
    EXPECT_TRUE(std::filesystem::exists(versions() / "Pilot Two.001000000000000.quillane"));
}

TEST_F(ProjectVersions, a_version_stamped_in_the_future_does_not_stop_versions)
{
    save("start");
    write_file(versions() / version_file_name("Pilot", now + 5 * 24 * hour), "from a clock ahead");
    // The newest stamp lies five days ahead, yet this save still keeps "start" under the present
    // time. It sorts before the future one, so it is listed()[0] below.
    save("next");
    save("later"); // the ten minutes count again from the version just made
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(load_backup(keychain, "Pilot", listed()[0]).value(), "start");
    now += 600'000;
    save("much later");
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(ProjectVersions, a_copy_cut_short_is_never_a_version_and_is_cleared_by_the_next_step)
{
    save("start");
    // What a kill mid-copy leaves behind.
    write_file(versions() / ".Pilot.0123456789abcdef.tmp", "QLENC1\ntruncated");
    EXPECT_TRUE(listed().empty());
    save("next");
    // Looks at the folder itself, since the listing leaves the .tmp file out whether or not it was
    // cleared.
    EXPECT_EQ(files_in_versions(), std::vector<std::string> {version_file_name("Pilot", now)});
}

TEST_F(ProjectVersions, load_backup_answers_only_for_a_listed_version_of_that_project)
{
    save("mine");
    save("mine again", "Other");
    now += 600'000;
    save("mine 2");
    save("other 2", "Other");
    auto other = listed("Other");
    ASSERT_EQ(other.size(), 1u);
    std::string const gone = "That earlier version no longer exists";
    // In turn: a real version of another project, a path out of the folder, an absolute path, a
    // real version of this project with a folder in front, and a well-formed name with no file
    // behind it. The answer is the same for each.
    for (std::string const& file : std::vector<std::string> {other[0], "../Other.quillane", "/etc/passwd", "backups/" + listed()[0], "Pilot.1.quillane"})
        EXPECT_EQ(load_backup(keychain, "Pilot", file).error_message(), gone) << file;
    // The project name is checked before the file name: "x" is no version either, but the answer
    // is about the name.
    EXPECT_EQ(load_backup(keychain, "Bad.name", "x").error_message(), "Project names may use letters, numbers, spaces, - and _");
    EXPECT_EQ(list_backups("Bad.name").error_message(), "Project names may use letters, numbers, spaces, - and _");

    // The reader's faults: a foreign key passes through, an unreadable file becomes the version's sentence.
    write_file(versions() / "Pilot.000000000000001.quillane", seal_project_file(std::string(32, 'k'), "elsewhere"));
    EXPECT_EQ(load_backup(keychain, "Pilot", "Pilot.000000000000001.quillane").error_message(),
        "This project was encrypted on another Mac or under another user");
    // The bytes 0xff and 0xfe never occur in UTF-8, and the encrypted file's first line is missing
    // too, so this is neither a sealed project nor plain text.
    write_file(versions() / "Pilot.000000000000002.quillane", "\xff\xfe not text");
    EXPECT_EQ(load_backup(keychain, "Pilot", "Pilot.000000000000002.quillane").error_message(), "Could not read that version");
}

TEST_F(ProjectVersions, a_project_without_a_version_folder_listing_is_an_empty_list)
{
    // listed() itself expects an ok answer, so a project that was never saved has to give an empty
    // list and not an error.
    EXPECT_TRUE(listed("Never saved").empty());
    EXPECT_TRUE(std::filesystem::is_directory(versions()));
}
