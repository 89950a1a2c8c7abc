/*
 * Saves, loads and lists projects in a temporary folder, with an in-memory keychain that already
 * holds a known file key, and checks both the answers and the bytes on disk. Files are sealed and
 * opened here by separate OpenSSL code, so a change of format that the store itself reads back
 * without trouble still fails. Errors are compared by their exact text, so rewording a message
 * means changing these tests too. Faults are arranged by planting files, breaking the keychain,
 * changing the environment or making folder reads fail.
 */
#include "support/failing_folder_reads.h"
#include "support/store_fixture.h"

#include "file_key.h"
#include "project_store.h"

#include <thread>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

using ProjectStore = StoreTest;

// Turns an answer into one string, so a single comparison checks both whether it succeeded and
// which message it gave.
std::string error_of(Answer const& answer)
{
    return answer.is_ok() ? "(ok)" : answer.error_message();
}

}

TEST_F(ProjectStore, a_saved_project_is_encrypted_with_the_file_key_and_loads_back)
{
    // The dash takes three bytes in UTF-8, so this also shows that sizes are counted in bytes, not
    // characters.
    std::string text = R"({"app":"quillane","version":1,"document":{"title":"Nuit — blanche"}})";
    ASSERT_TRUE(save_project(keychain, "Night Shift", text).is_ok());

    std::string file = read_file(projects() / "Night Shift.quillane");
    // The 35 extra bytes are 7 of magic, 12 of nonce and 16 of tag; GCM ciphertext is as long as
    // its text.
    EXPECT_EQ(file.size(), text.size() + 35);
    EXPECT_EQ(file.substr(0, 7), "QLENC1\n");
    EXPECT_EQ(file.find("Nuit"), std::string::npos);
    EXPECT_EQ(open_project_file(key(), file), text);
    EXPECT_TRUE(std::filesystem::is_directory(projects() / "backups"));

    Answer loaded = load_project(keychain, "Night Shift");
    ASSERT_TRUE(loaded.is_ok()) << error_of(loaded);
    EXPECT_EQ(loaded.value(), text);

    // Each save draws a new nonce.
    ASSERT_TRUE(save_project(keychain, "Night Shift", text).is_ok());
    // Bytes 7 to 18 are the nonce. GCM loses its protection when one key meets the same nonce
    // twice, so even saving the same text again must change them.
    EXPECT_NE(read_file(projects() / "Night Shift.quillane").substr(7, 12), file.substr(7, 12));
}

TEST_F(ProjectStore, a_file_sealed_elsewhere_with_the_same_key_loads)
{
    // The nonce used here is fixed by the helper, so loading works only if the store takes the
    // nonce from the file.
    write_file(projects() / "Outside.quillane", seal_project_file(key(), "written by Web Crypto"));
    EXPECT_EQ(load_project(keychain, "Outside").value(), "written by Web Crypto");
}

TEST_F(ProjectStore, the_size_limits_hold_to_the_byte)
{
    // 64 MiB is 67,108,864 bytes, the largest text a save accepts; on disk it becomes 67,108,899.
    std::string largest(64u << 20, 'x');
    Answer saved = save_project(keychain, "Big", largest);
    ASSERT_TRUE(saved.is_ok()) << error_of(saved);
    EXPECT_EQ(std::filesystem::file_size(projects() / "Big.quillane"), (64u << 20) + 35);
    Answer loaded = load_project(keychain, "Big");
    ASSERT_TRUE(loaded.is_ok()) << error_of(loaded);
    // Compares lengths through a reference, which avoids copying 64 MiB and printing it if the
    // check fails.
    EXPECT_EQ(loaded.value().get_ref<std::string const&>().size(), largest.size());

    largest += 'x';
    EXPECT_EQ(error_of(save_project(keychain, "Big", largest)), "Project is too large to save");
    // Checked before anything else, even the name.
    EXPECT_EQ(error_of(save_project(keychain, "bad.name", largest)), "Project is too large to save");

    // On disk: 64 MiB + 64 is read, one byte more is refused unread (sparse files: no real bytes).
    std::filesystem::create_directories(projects());
    // The limit on disk leaves 64 bytes over the text limit, more than the 35 that encryption
    // adds, so whatever can be saved can be loaded again.
    for (auto [size, expected] : {std::pair {(64u << 20) + 64u, "(ok)"}, {(64u << 20) + 65u, "Project file is too large"}}) {
        write_file(projects() / "Huge.quillane", "");
        // Growing an empty file fills it with zero bytes. They lack the magic and are valid UTF-8,
        // so at the limit the file loads as plain text.
        std::filesystem::resize_file(projects() / "Huge.quillane", size);
        EXPECT_EQ(error_of(load_project(keychain, "Huge")), expected) << size;
    }
}

TEST_F(ProjectStore, damaged_short_and_foreign_files_are_reported_and_left_alone)
{
    std::string good = seal_project_file(key(), "INT. HOUSE - DAY");
    // The shortest prefix that gets as far as decryption: 7 bytes of magic and 12 of nonce. One
    // byte less is reported as damaged instead.
    std::string nineteen = "QLENC1\n" + std::string(12, 'n');
    // GCM can't tell a wrong key from altered bytes, so both give the message about another Mac or
    // user. "Damaged" is for a file cut off inside its nonce, or one that verifies but holds text
    // that isn't UTF-8, such as a lone lead byte 0xC3. Without the full magic, newline included, a
    // file counts as plain text, which is why "QLENC1" alone loads.
    struct Case {
        char const* why;
        std::string bytes;
        char const* expected;
    } cases[] = {
        {"magic and nonce, no room for a tag", nineteen, "This project was encrypted on another Mac or under another user"},
        {"one byte short of a nonce", nineteen.substr(0, 18), "The project file is damaged"},
        {"tag but no text, 34 bytes", nineteen + std::string(15, 't'), "This project was encrypted on another Mac or under another user"},
        {"another key", seal_project_file(std::string(32, 'k'), "INT. HOUSE - DAY"), "This project was encrypted on another Mac or under another user"},
        {"decrypts to bytes that are not UTF-8", seal_project_file(key(), "caf\xC3"), "The project file is damaged"},
        {"plain text that is not UTF-8", "INT. CAF\xC9 - DAY", "Could not read the project"},
        {"six bytes of the magic only", "QLENC1", "(ok)"},
    };
    for (auto const& c : cases) {
        write_file(projects() / "Damaged.quillane", c.bytes);
        EXPECT_EQ(error_of(load_project(keychain, "Damaged")), c.expected) << c.why;
        // A failed load must not rewrite or remove the file, since the right key may still open
        // it.
        EXPECT_EQ(read_file(projects() / "Damaged.quillane"), c.bytes) << c.why;
    }

    // One flipped bit anywhere after offset 18: nonce, ciphertext or tag.
    for (std::size_t offset : {std::size_t(7), std::size_t(18), std::size_t(19), std::size_t(25), good.size() - 17,
             good.size() - 16, good.size() - 1}) {
        // The good file is 51 bytes: 7 of magic, 12 of nonce, 16 of text and 16 of tag. The
        // offsets are thus both ends of the nonce (7, 18), the first, a middle and the last byte
        // of the ciphertext (19, 25, 34), and both ends of the tag (35, 50).
        std::string flipped = good;
        flipped[offset] = static_cast<char>(flipped[offset] ^ 0x01);
        write_file(projects() / "Damaged.quillane", flipped);
        EXPECT_EQ(error_of(load_project(keychain, "Damaged")),
            "This project was encrypted on another Mac or under another user") << offset;
    }
}

TEST_F(ProjectStore, a_plain_project_loads_as_it_is_and_the_next_save_encrypts_it)
{
    // With no magic in front, the content comes back unchanged and no key is needed to understand
    // it.
    write_file(projects() / "Old Draft.quillane", "{\"app\":\"quillane\",\"title\":\"Ça va\"}");
    EXPECT_EQ(load_project(keychain, "Old Draft").value(), "{\"app\":\"quillane\",\"title\":\"Ça va\"}");
    ASSERT_TRUE(save_project(keychain, "Old Draft", "{\"app\":\"quillane\"}").is_ok());
    // Opening the same path with the file key shows that the save replaced the plain file rather
    // than adding an encrypted one beside it.
    EXPECT_EQ(open_project_file(key(), read_file(projects() / "Old Draft.quillane")), "{\"app\":\"quillane\"}");
}

TEST_F(ProjectStore, names_follow_the_rule_and_device_names_get_a_file_of_their_own)
{
    std::string const refused = "Project names may use letters, numbers, spaces, - and _";
    for (std::string name : std::vector<std::string> {"", " Lead", "Trail ", "dot.name", "slash/name", "..", "Caf\xC3\xA9", "tab\tname",
             std::string(101, 'a')}) {
        // Saving and loading apply the same rule, so names such as ".." or "slash/name" can't lead
        // out of the projects folder either way. Spaces are refused only at the ends, and the
        // length limit lies between 100 and 101 characters.
        EXPECT_EQ(error_of(save_project(keychain, name, "x")), refused) << name;
        EXPECT_EQ(error_of(load_project(keychain, name)), refused) << name;
    }
    for (std::string name : std::vector<std::string> {"Untitled", "A-b_c 9", std::string(100, 'z')})
        EXPECT_TRUE(save_project(keychain, name, "x").is_ok()) << name;

    // Windows keeps these for devices; every platform stores them with a "~" so folders travel.
    for (std::string name : {"CON", "nul", "Com1", "lpt9", "aux"}) {
        // The mixed cases matter: Windows ignores case in device names, so "nul" and "Com1" need
        // the marker as much as "CON".
        ASSERT_TRUE(save_project(keychain, name, "text of " + name).is_ok()) << name;
        // Windows reserves a device name even with an extension after it, so the marker has to
        // come before ".quillane".
        EXPECT_TRUE(std::filesystem::exists(projects() / (name + "~.quillane"))) << name;
        EXPECT_EQ(load_project(keychain, name).value(), "text of " + name);
    }
    // Near misses are ordinary names.
    ASSERT_TRUE(save_project(keychain, "COM10", "x").is_ok());
    // Device names take a single digit after COM or LPT, so COM10 is stored without a marker.
    EXPECT_TRUE(std::filesystem::exists(projects() / "COM10.quillane"));
}

TEST_F(ProjectStore, a_device_name_saved_before_the_marker_still_loads)
{
    // Planted under the bare name, without "~", so the load has to fall back to the unmarked file.
    write_file(projects() / "PRN.quillane", "older text");
    EXPECT_EQ(load_project(keychain, "PRN").value(), "older text");
    EXPECT_EQ(list_projects().value(), Json::array({"PRN"}));
    ASSERT_TRUE(save_project(keychain, "PRN", "newer text").is_ok());
    // Whichever files are on disk after the save, the newer text must win and the list must show
    // the project once, not once for each spelling.
    EXPECT_EQ(load_project(keychain, "PRN").value(), "newer text");
    EXPECT_EQ(list_projects().value(), Json::array({"PRN"}));
}

TEST_F(ProjectStore, list_projects_sorts_by_bytes_and_keeps_only_project_names)
{
    // The projects folder doesn't exist yet; that counts as an empty list, not an error.
    EXPECT_EQ(list_projects().value(), Json::array());
    for (char const* name : {"beta", "Alpha", "alpha", "Zed", "9 lives", "CON"})
        ASSERT_TRUE(save_project(keychain, name, "x").is_ok());
    // Each of these breaks a different part of the rule: a dot inside the name, a temporary file,
    // another extension, a forbidden character, leading spaces, a "~" after something that isn't a
    // device name, and a byte that isn't UTF-8.
    for (char const* stray : {"Alpha.2024-01-01.quillane", ".beta.0123456789abcdef.tmp", "notes.txt", "bad!name.quillane",
             "  padded.quillane", "ABC~.quillane", "caf\xE9.quillane"})
        write_file(projects() / stray, "x");
    // Listing goes by name and not by file type, so a folder with the right extension appears too.
    std::filesystem::create_directories(projects() / "Folder.quillane");
    // Byte order puts digits (0x39 for "9") before capitals (from 0x41) and capitals before small
    // letters (from 0x61), so "Zed" precedes "alpha". CON is listed without its marker.
    EXPECT_EQ(list_projects().value(), Json::array({"9 lives", "Alpha", "CON", "Folder", "Zed", "alpha", "beta"}));
}

TEST_F(ProjectStore, a_missing_project_is_not_found)
{
    // Neither the file nor the projects folder exists here, and the answer is still the plain "not
    // found".
    EXPECT_EQ(error_of(load_project(keychain, "Nowhere")), "Project not found");
}

TEST_F(ProjectStore, file_key_failures_stop_the_save_and_leave_the_old_file)
{
    // Saved with the good keychain, so there is a real file that the failing saves below could
    // spoil.
    ASSERT_TRUE(save_project(keychain, "Kept", "first").is_ok());
    std::string before = read_file(projects() / "Kept.quillane");

    // The non-canonical key differs from the good one in its last digit, 9 for 8, in bits that the
    // padding leaves unused. A lenient decoder would take both for the same 32 bytes, so this case
    // holds the store to strict decoding. The 16-byte key is well-formed Base64 and fails on its
    // length.
    struct Case {
        char const* why;
        std::function<void(MemoryKeychain&)> arrange;
        char const* expected;
    } cases[] = {
        {"store closed", [](MemoryKeychain& k) { k.status = KeychainStatus::Unavailable; }, "Keychain unavailable"},
        {"read fails", [](MemoryKeychain& k) { k.status = KeychainStatus::Failed; }, "Could not reach the Keychain"},
        {"not Base64", [](MemoryKeychain& k) { k.entries["quillane.files"] = "not base64!"; }, "The file key in the Keychain is damaged"},
        {"non-canonical Base64", [](MemoryKeychain& k) { k.entries["quillane.files"] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh9="; }, "The file key in the Keychain is damaged"},
        {"16 bytes", [](MemoryKeychain& k) { k.entries["quillane.files"] = "AAECAwQFBgcICQoLDA0ODw=="; }, "The file key in the Keychain is damaged"},
    };
    for (auto const& c : cases) {
        MemoryKeychain broken;
        // Each case starts from the good key and then breaks one thing, so the message can come
        // from that fault alone.
        broken.entries["quillane.files"] = key_base64;
        c.arrange(broken);
        EXPECT_EQ(error_of(save_project(broken, "Kept", "second")), c.expected) << c.why;
        EXPECT_EQ(error_of(load_project(broken, "Kept")), c.expected) << c.why;
        // A key that can't be read must not be replaced: a new one would leave the projects saved
        // under the old key unreadable.
        EXPECT_EQ(broken.writes, 0) << c.why;
    }
    EXPECT_EQ(read_file(projects() / "Kept.quillane"), before);
}

TEST_F(ProjectStore, the_first_save_makes_the_file_key_once_even_when_many_ask_at_once)
{
    // Starts with no file key, and its slow reads give the eight threads time to find the key
    // missing together, so a store that didn't serialise making the key would write several.
    struct SlowKeychain : MemoryKeychain {
        KeychainRead read(std::string_view account) override
        {
            // Sleeps before the base class takes its lock, so the reads overlap instead of
            // queueing.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return MemoryKeychain::read(account);
        }
    } slow;
    std::vector<std::thread> savers;
    // Sized before the threads start, so each one writes its own element and the vector never
    // moves under them.
    std::vector<std::string> errors(8);
    for (int i = 0; i < 8; ++i)
        savers.emplace_back([&, i] { errors[i] = error_of(save_project(slow, "Project " + std::to_string(i), "text")); });
    for (auto& saver : savers)
        saver.join();
    for (auto const& error : errors)
        EXPECT_EQ(error, "(ok)");
    // With several keys made, the last write would win and files sealed with the others could no
    // longer be opened.
    EXPECT_EQ(slow.writes, 1);
    gsize length = 0;
    g_autofree guchar* made_bytes = g_base64_decode(slow.entries["quillane.files"].c_str(), &length);
    std::string made(reinterpret_cast<char*>(made_bytes), length);
    ASSERT_EQ(made.size(), 32u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(open_project_file(made, read_file(projects() / ("Project " + std::to_string(i) + ".quillane"))), "text");

    // A key that cannot be stored is never used.
    struct Refusing : MemoryKeychain {
        // Reads still answer that the key is missing, so the store makes one and fails just when
        // it tries to keep it.
        KeychainStatus write(std::string_view, std::string_view) override { return KeychainStatus::Failed; }
    } refuses;
    EXPECT_EQ(error_of(save_project(refuses, "Never", "text")), "Could not save the file key in the Keychain");
    // A file sealed with a key that was not stored could never be opened again, so nothing may be
    // written.
    EXPECT_FALSE(std::filesystem::exists(projects() / "Never.quillane"));
}

TEST_F(ProjectStore, concurrent_saves_of_one_project_each_write_whole_and_leave_no_temporary_file)
{
    std::vector<std::string> texts;
    // Each text has its own letter and length, 300,000 to 300,005 bytes, so a file mixed from two
    // saves or cut short matches none of them.
    for (int i = 0; i < 6; ++i)
        texts.push_back(std::string(300'000 + i, static_cast<char>('a' + i)));
    std::vector<std::thread> savers;
    std::vector<std::string> errors(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        savers.emplace_back([&, i] {
            // Up to thirty saves compete for one file; a thread stops at its first error so that
            // the message is kept.
            for (int round = 0; round < 5 && errors[i].empty(); ++round)
                if (Answer a = save_project(keychain, "Shared", texts[i]); !a.is_ok())
                    errors[i] = a.error_message();
        });
    for (auto& saver : savers)
        saver.join();
    for (auto const& error : errors)
        EXPECT_EQ(error, "");
    auto text = open_project_file(key(), read_file(projects() / "Shared.quillane"));
    ASSERT_TRUE(text);
    // Any of the six may come last, so the check is that the result is one of them, whole.
    EXPECT_NE(std::find(texts.begin(), texts.end(), *text), texts.end());
    for (auto const& entry : std::filesystem::directory_iterator(projects()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(ProjectStore, a_temporary_file_left_by_a_killed_save_is_ignored_and_cleared_by_the_next_save)
{
    ASSERT_TRUE(save_project(keychain, "Draft", "one").is_ok());
    write_file(projects() / ".Draft.00112233445566aa.tmp", "half a fi");
    // Shares the start ".Draft" but belongs to a project named "Draft 2". Clearing has to match
    // the whole name up to the dot, or saving one project could delete another's unfinished file.
    write_file(projects() / ".Draft 2.00112233445566aa.tmp", "another project's");
    EXPECT_EQ(list_projects().value(), Json::array({"Draft"}));
    ASSERT_TRUE(save_project(keychain, "Draft", "two").is_ok());
    EXPECT_FALSE(std::filesystem::exists(projects() / ".Draft.00112233445566aa.tmp"));
    EXPECT_TRUE(std::filesystem::exists(projects() / ".Draft 2.00112233445566aa.tmp"));
}

TEST_F(ProjectStore, a_projects_folder_that_fails_part_way_through_listing_is_reported)
{
    for (char const* name : {"One", "Two", "Three"})
        ASSERT_TRUE(save_project(keychain, name, "x").is_ok());
    // Set up after the saves, since the guard resolves the folder's real path and that needs the
    // folder to exist. The list must then fail as a whole instead of passing off the entries read
    // so far as complete.
    FailingFolderReads failing(projects());
    EXPECT_EQ(error_of(list_projects()), "Could not list projects");
}

TEST_F(ProjectStore, without_a_home_folder_the_store_has_no_folder_and_writes_nothing)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The fixture points this at its temporary folder; with it gone the store has to turn to HOME.
    // TearDown puts it back.
    unsetenv("XDG_DATA_HOME");
    for (char const* unusable : {"", "relative/home"}) {
        SCOPED_TRACE(unusable);
        setenv("HOME", unusable, 1);
        // These checks don't end the test when they fail, so the line that restores HOME is still
        // reached.
        EXPECT_EQ(error_of(list_projects()), "No app data folder");
        EXPECT_EQ(error_of(load_project(keychain, "Draft")), "No app data folder");
        EXPECT_EQ(error_of(save_project(keychain, "Draft", "text")), "No app data folder");
    }
    setenv("HOME", home.c_str(), 1);
    // A path joined onto an empty base would appear at the root, and one under a relative HOME in
    // the working directory.
    EXPECT_FALSE(std::filesystem::exists("/com.quillane.desktop"));
    EXPECT_FALSE(std::filesystem::exists("relative"));
}
