/*
 * Checks how secrets are named, stored and reported, and how the backup folder setting is kept on
 * disk. Most secret tests send a command through a CommandTable to an in-memory keychain, whose
 * entries, status and write count they can set or inspect; one uses the real keychain class with
 * no session bus. Each test builds its own keychain, so nothing stored carries over. The settings
 * tests work under the fixture's temporary root and compare both the returned value and the file's
 * exact text.
 */
#include "support/store_fixture.h"

#include "command_table.h"
#include "secret_service.h"
#include "secrets.h"
#include "settings.h"

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// The secret commands through the table, as the bridge calls them.
struct SecretCommands {
    // Members are destroyed in reverse order, so the keychain has to stand before the table whose
    // commands were registered with it.
    MemoryKeychain keychain;
    CommandTable table;

    SecretCommands() { add_secret_commands(table, keychain); }

    // The result as JSON, or the error sentence as a JSON string prefixed with "error: ".
    Json call(std::string const& command, Json const& args) const
    {
        // prepare() gives either a call still to be run or a finished Answer. std::get throws on
        // the wrong alternative, hence the test before it; both ways end in one Answer.
        auto prepared = table.prepare(command, args);
        Answer answer = std::holds_alternative<PreparedCall>(prepared) ? std::get<PreparedCall>(prepared).run()
                                                                        : std::get<Answer>(prepared);
        return answer.is_ok() ? answer.value() : Json("error: " + answer.error_message());
    }
};

}

TEST(SecretNames, only_the_allowed_forms_pass)
{
    std::string const s128(128, 'a');
    struct Case {
        std::string name;
        bool allowed;
    } cases[] = {
        {"quillane.files", true},
        {"cowrite-pairing", true},
        {"Quillane.files", false},
        {"quillane.files ", false},
        {"project-secret:", false},
        {"project-secret:" + s128, true},
        {"project-secret:" + s128 + "a", false},
        {"project-secret:abc.def", false},
        {"project-secret:Ab-9_z", true},
        {"project-epoch:p1", true},
        {"project-old-secrets:p1", true},
        {"rekey-pending:p1", true},
        {"devices:p1", true},
        {"relay-token:p1", true},
        {"cloud-device:p1", true},
        {"share-links:doc_1", true},
        {"share-links:doc 1", false},
        {"project-secret:caf\xC3\xA9", false},
        {"other:p1", false},
        {"account:https://quiet-otter-123.convex.cloud", true},
        {"account:https://", true},
        {"account:https:/", false},
        {"account:http://127.0.0.1:3210", true},
        {"account:http://localhost:3210", true},
        {"account:http://127.0.0.1", true},
        {"account:http://example.com", false},
        {"account:http://10.0.0.2:3210", false},
        {"account:https://a.b/" + std::string(188, 'x'), true},
        {"account:https://a.b/" + std::string(189, 'x'), false},
        {"account:https://host/path?q=1", false},
        {"account:project-secret:abc", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(is_allowed_secret_name(c.name), c.allowed) << c.name;
}

TEST(SecretCommandsTest, get_set_and_delete_keep_text_under_the_allowed_names)
{
    SecretCommands host;
    // A missing secret reads as null, and deleting it is no error.
    EXPECT_EQ(host.call("secret_get", {{"key", "devices:p1"}}), nullptr);
    EXPECT_EQ(host.call("secret_delete", {{"key", "devices:p1"}}), nullptr);
    EXPECT_EQ(host.call("secret_set", {{"key", "devices:p1"}, {"value", "[\"laptop\"]"}}), nullptr);
    EXPECT_EQ(host.call("secret_get", {{"key", "devices:p1"}}), "[\"laptop\"]");
    // An empty value is stored as a value: it reads back as "", which differs from the null of a
    // missing key.
    EXPECT_EQ(host.call("secret_set", {{"key", "account:https://a.convex.cloud"}, {"value", ""}}), nullptr);
    EXPECT_EQ(host.call("secret_get", {{"key", "account:https://a.convex.cloud"}}), "");
    EXPECT_EQ(host.call("secret_delete", {{"key", "devices:p1"}}), nullptr);
    EXPECT_EQ(host.call("secret_get", {{"key", "devices:p1"}}), nullptr);

    EXPECT_EQ(host.call("secret_get", {{"key", "login"}}), "error: Unknown secret");
    EXPECT_EQ(host.call("secret_set", {{"key", "login"}, {"value", "x"}}), "error: Unknown secret");
    EXPECT_EQ(host.call("secret_delete", {{"key", "login"}}), "error: Unknown secret");

    // 65536 characters still fit and 65537 do not. With both a name that is not allowed and a
    // value that is too long, the size sentence wins, so the size is checked before the name.
    std::string largest(65536, 'v');
    EXPECT_EQ(host.call("secret_set", {{"key", "share-links:d"}, {"value", largest}}), nullptr);
    EXPECT_EQ(host.call("secret_set", {{"key", "share-links:d"}, {"value", largest + "v"}}), "error: Secret too large");
    EXPECT_EQ(host.call("secret_set", {{"key", "login"}, {"value", largest + "v"}}), "error: Secret too large");
    EXPECT_EQ(host.keychain.entries.count("login"), 0u);
}

TEST(SecretCommandsTest, store_failures_answer_their_own_sentences)
{
    struct Case {
        KeychainStatus status;
        char const* get;
        char const* set;
        char const* erase;
    } cases[] = {
        {KeychainStatus::Unavailable, "error: Keychain unavailable", "error: Keychain unavailable", "error: Keychain unavailable"},
        {KeychainStatus::Failed, "error: Could not read the keychain", "error: Could not save to the keychain",
            "error: Could not update the keychain"},
    };
    for (auto const& c : cases) {
        SecretCommands host;
        host.keychain.status = c.status;
        EXPECT_EQ(host.call("secret_get", {{"key", "cowrite-pairing"}}), c.get);
        // This key is made when it is missing, but a store that fails must still answer with the
        // read sentence and not with a fresh key.
        EXPECT_EQ(host.call("secret_get", {{"key", "quillane.files"}}), c.get);
        EXPECT_EQ(host.call("secret_set", {{"key", "cowrite-pairing"}, {"value", "x"}}), c.set);
        EXPECT_EQ(host.call("secret_delete", {{"key", "cowrite-pairing"}}), c.erase);
    }
}

TEST(SecretCommandsTest, asking_for_the_file_key_makes_it_once_in_the_host)
{
    SecretCommands host;
    Json first = host.call("secret_get", {{"key", "quillane.files"}});
    ASSERT_TRUE(first.is_string());
    gsize length = 0;
    // 32 bytes make 11 groups of three, the last one padded, and each group becomes 4 characters:
    // 44 in all.
    g_autofree guchar* bytes = g_base64_decode(first.get<std::string>().c_str(), &length);
    EXPECT_EQ(first.get<std::string>().size(), 44u);
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(host.call("secret_get", {{"key", "quillane.files"}}), first);
    // One write after two reads shows that the second read found the stored key and did not make
    // another.
    EXPECT_EQ(host.keychain.writes, 1);

    // A damaged stored value is answered as it is, never replaced by a new key.
    host.keychain.entries["quillane.files"] = "damaged";
    EXPECT_EQ(host.call("secret_get", {{"key", "quillane.files"}}), "damaged");
    EXPECT_EQ(host.keychain.writes, 1);
}

TEST(SecretServiceTest, without_a_secret_service_every_call_is_unavailable)
{
    // host_tests runs with DBUS_SESSION_BUS_ADDRESS=disabled: no session bus at all.
    SecretServiceKeychain keychain("com.quillane.desktop");
    EXPECT_EQ(keychain.read("quillane.files").status, KeychainStatus::Unavailable);
    EXPECT_EQ(keychain.write("quillane.files", "x"), KeychainStatus::Unavailable);
    EXPECT_EQ(keychain.erase("quillane.files"), KeychainStatus::Unavailable);

    CommandTable table;
    add_secret_commands(table, keychain);
    // std::get throws if prepare() has already answered, so the error has to come from running the
    // call, by the same path as in the tests with the memory keychain.
    Answer answer = std::get<PreparedCall>(table.prepare("secret_get", {{"key", "quillane.files"}})).run();
    EXPECT_EQ(answer.is_ok() ? "(ok)" : answer.error_message(), "Keychain unavailable");
}

using Settings = StoreTest;

TEST_F(Settings, the_backup_folder_is_written_whole_and_reads_back)
{
    EXPECT_EQ(read_backup_folder(), std::nullopt);
    // The two functions use nullopt differently: from the write it means no error, from the read
    // it means no folder is set.
    EXPECT_EQ(write_backup_folder("/media/drive/Quillane \"backups\""), std::nullopt);
    auto file = root / "config/com.quillane.desktop/backup-folder.json";
    EXPECT_EQ(read_file(file), R"({"folder":"/media/drive/Quillane \"backups\""})");
    EXPECT_EQ(read_backup_folder(), "/media/drive/Quillane \"backups\"");

    // Clearing the setting keeps the file and writes null into it.
    EXPECT_EQ(write_backup_folder(std::nullopt), std::nullopt);
    EXPECT_EQ(read_file(file), R"({"folder":null})");
    EXPECT_EQ(read_backup_folder(), std::nullopt);
    // No other file may remain in the folder, such as a temporary one from a write.
    for (auto const& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "backup-folder.json");

    // In turn: JSON that is cut off, a value that is not an object, a folder that is not a string,
    // a missing folder, and a byte that is not UTF-8. Each must read as no folder and must not
    // throw.
    for (char const* unusable : {"{\"folder\":", "[]", "{\"folder\":3}", "{}", "\xFF"}) {
        write_file(file, unusable);
        EXPECT_EQ(read_backup_folder(), std::nullopt) << unusable;
    }
}

TEST_F(Settings, without_a_home_folder_there_is_no_settings_folder)
{
    // The value is copied because a pointer from getenv may not outlive a change to the
    // environment.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(write_backup_folder("/x"), "No settings folder");
    EXPECT_EQ(read_backup_folder(), std::nullopt);
    setenv("HOME", home.c_str(), 1);
    // An empty base joined to "/com.quillane.desktop" would have put the folder at the root of the
    // disk.
    EXPECT_FALSE(std::filesystem::exists("/com.quillane.desktop"));
}

TEST_F(Settings, a_settings_folder_that_cannot_be_made_is_reported)
{
    // A plain file in the folder's place stops it from being created even when the tests run as
    // root, whom permissions would not stop.
    write_file(root / "config", "a file where the folder should be");
    EXPECT_EQ(write_backup_folder("/x"), "Could not create the settings folder");
}
