// Against a real Secret Service: run by host/tests/run inside a private session bus with an unlocked
// gnome-keyring (QUILLANE_KEYRING_TESTS=1); skipped elsewhere.
#include "support/app_page.h"
#include "support/store_fixture.h"
#include "support/x_keyboard.h"

#include "command_table.h"
#include "file_key.h"
#include "project_store.h"
#include "secret_service.h"
#include "secrets.h"

#include <gdk/gdkx.h>
#include <libsecret/secret.h>
#include <X11/Xlib.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

class Keyring : public StoreTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("QUILLANE_KEYRING_TESTS"))
            GTEST_SKIP() << "needs the keyring session of host/tests/run";
        StoreTest::SetUp();
    }

    Json call(std::string const& command, Json const& args)
    {
        auto prepared = commands().prepare(command, args);
        Answer answer = std::get<PreparedCall>(prepared).run();
        return answer.is_ok() ? answer.value() : Json("error: " + answer.error_message());
    }

    CommandTable& commands()
    {
        if (!m_table) {
            m_table = std::make_unique<CommandTable>();
            add_secret_commands(*m_table, store);
            add_store_commands(*m_table, store);
        }
        return *m_table;
    }

    SecretServiceKeychain store {"com.quillane.desktop"};

private:
    std::unique_ptr<CommandTable> m_table;
};

// The page storage of the app tests below: the second opens what the first stored.
std::filesystem::path const& app_storage()
{
    static std::filesystem::path const folder = [] {
        g_autofree char* made = g_dir_make_tmp("quillane-keyring-app-XXXXXX", nullptr);
        return std::filesystem::path(made);
    }();
    return folder;
}

// Locks the default collection, as the desktop does after a while or on suspend.
void lock_default_collection()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    ASSERT_TRUE(service) << (error ? error->message : "");
    SecretCollection* collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
        SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_TRUE(collection) << (error ? error->message : "no default collection");
    GList* objects = g_list_append(nullptr, collection);
    EXPECT_GE(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1);
    g_list_free(objects);
    g_object_unref(collection);
    g_object_unref(service);
}

// The desktop's own prompt (gcr-prompter, started by gnome-keyring on the bus): a viewable top-level
// window other than ours. Its X window, or 0.
Window prompt_window()
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes {};
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && XFetchName(display, children[i], &name) && name && std::string(name) != "Quillane")
            found = children[i];
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

enum class Prompt { Unlock, NewKeyring };

// Answers the desktop's prompt as the writer would: the keyring's password (twice for a new keyring,
// the second time in the confirmation field), then Enter.
bool answer_prompt(std::string const& password, Prompt prompt_kind = Prompt::Unlock)
{
    Window prompt = 0;
    if (!spin_until([&] { return (prompt = prompt_window()) != 0; }, 20000))
        return false;
    // No window manager under the virtual display: hand the prompt the focus as one would. Keys typed
    // then wait in the X server's queue until the dialog reads them.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    bool focused = spin_until([&] {
        XSetInputFocus(display, prompt, RevertToParent, CurrentTime);
        XSync(display, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == prompt;
    }, 10000);
    if (!focused)
        return false;
    type_text(password);
    if (prompt_kind == Prompt::NewKeyring) {
        press_keys("Tab");
        type_text(password);
    }
    press_keys("Return");
    return true;
}

}

TEST_F(Keyring, secrets_are_kept_replaced_and_deleted_in_the_keyring)
{
    EXPECT_EQ(call("secret_get", {{"key", "cowrite-pairing"}}), nullptr);
    EXPECT_EQ(call("secret_delete", {{"key", "cowrite-pairing"}}), nullptr);
    EXPECT_EQ(call("secret_set", {{"key", "cowrite-pairing"}, {"value", "{\"id\":\"dev-1\"}"}}), nullptr);
    EXPECT_EQ(call("secret_set", {{"key", "cowrite-pairing"}, {"value", "{\"id\":\"dev-2\"}"}}), nullptr);
    EXPECT_EQ(call("secret_get", {{"key", "cowrite-pairing"}}), "{\"id\":\"dev-2\"}");
    // Another service's entry of the same account is not ours.
    EXPECT_EQ(SecretServiceKeychain("org.example.other").read("cowrite-pairing").status, KeychainStatus::Missing);
    std::string large(65536, 'q');
    EXPECT_EQ(call("secret_set", {{"key", "share-links:d1"}, {"value", large}}), nullptr);
    EXPECT_EQ(call("secret_get", {{"key", "share-links:d1"}}), large);
    EXPECT_EQ(call("secret_delete", {{"key", "cowrite-pairing"}}), nullptr);
    EXPECT_EQ(call("secret_get", {{"key", "cowrite-pairing"}}), nullptr);
}

TEST_F(Keyring, the_file_key_is_made_once_and_opens_the_projects_saved_with_it)
{
    ASSERT_EQ(call("secret_delete", {{"key", "quillane.files"}}), nullptr);
    ASSERT_EQ(call("save_project", {{"name", "Keyring"}, {"contents", "INT. VAULT - NIGHT"}}), nullptr);
    Json key = call("secret_get", {{"key", "quillane.files"}});
    ASSERT_TRUE(key.is_string());
    gsize length = 0;
    g_autofree guchar* bytes = g_base64_decode(key.get<std::string>().c_str(), &length);
    ASSERT_EQ(length, 32u);
    EXPECT_EQ(open_project_file(std::string(reinterpret_cast<char*>(bytes), length),
                  read_file(projects() / "Keyring.quillane")),
        "INT. VAULT - NIGHT");
    EXPECT_EQ(call("load_project", {{"name", "Keyring"}}), "INT. VAULT - NIGHT");
    EXPECT_EQ(call("secret_get", {{"key", "quillane.files"}}), key);
}

// The interface in the real window with the real keyring: the host makes the file key the page seals
// its draft with, and the autosave reaches the project store.
TEST_F(Keyring, the_app_seals_its_draft_with_the_keyrings_file_key_and_autosaves_the_project)
{
    ASSERT_EQ(call("secret_delete", {{"key", "quillane.files"}}), nullptr);
    HostWindow window(app_storage(), store);
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    type_title(window, "Keyring Nights");
    ASSERT_TRUE(spin_until([&] {
        Json listed = call("list_projects", Json::object());
        return listed.is_array() && listed.size() == 1 && listed[0] == "Keyring Nights";
    }, 8000));
    Json key = call("secret_get", {{"key", "quillane.files"}});
    ASSERT_TRUE(key.is_string());
    std::string sealed = stored(window, "quillane.draft");
    EXPECT_EQ(sealed.rfind("qlx1:", 0), 0u);
    EXPECT_NE(open_entry(key.get<std::string>(), sealed).find("Keyring Nights"), std::string::npos);
    Json project = Json::parse(call("load_project", {{"name", "Keyring Nights"}}).get<std::string>());
    EXPECT_EQ(project["document"]["titlePage"]["title"], "Keyring Nights");
}

// Near the end: the keyring stays locked until the app's prompt is answered in the test after it.
TEST_F(Keyring, z_a_locked_keyring_is_unavailable_never_empty)
{
    ASSERT_EQ(call("secret_set", {{"key", "devices:p1"}, {"value", "[]"}}), nullptr);
    ASSERT_TRUE(call("secret_get", {{"key", "quillane.files"}}).is_string());
    ASSERT_EQ(call("save_project", {{"name", "Locked"}, {"contents", "text"}}), nullptr);
    lock_default_collection();

    EXPECT_EQ(store.read("quillane.files").status, KeychainStatus::Unavailable);
    EXPECT_EQ(store.read("rekey-pending:never-set").status, KeychainStatus::Unavailable);
    EXPECT_EQ(call("secret_get", {{"key", "quillane.files"}}), "error: Keychain unavailable");
    EXPECT_EQ(call("secret_get", {{"key", "devices:p1"}}), "error: Keychain unavailable");
    EXPECT_EQ(call("secret_set", {{"key", "devices:p1"}, {"value", "[1]"}}), "error: Keychain unavailable");
    EXPECT_EQ(call("secret_delete", {{"key", "devices:p1"}}), "error: Keychain unavailable");
    EXPECT_EQ(call("load_project", {{"name", "Locked"}}), "error: Keychain unavailable");
    EXPECT_EQ(call("save_project", {{"name", "Locked"}, {"contents", "new"}}), "error: Keychain unavailable");
}

// After the lock: the app can't load the file key, so it leaves the sealed draft of the test above alone,
// keeps the writer's changes in the window and says the work isn't being saved to disk. It asks the
// desktop to unlock; once the writer answers the prompt, what the window kept is saved, and the sealed
// draft it would have replaced is kept aside.
TEST_F(Keyring, zz_under_a_locked_keyring_the_app_asks_to_unlock_and_then_saves_what_the_window_kept)
{
    EXPECT_EQ(store.lock_state(), KeychainLock::Locked);
    HostWindow window(app_storage(), store);
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    std::string sealed = stored(window, "quillane.draft");
    ASSERT_EQ(sealed.rfind("qlx1:", 0), 0u);
    Json shown = window.run(R"JS(
        for (let i = 0; i < 100 && !document.querySelector('[data-testid=notice-text]'); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        const text = (id) => document.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
        return {notice: text('notice-text'), status: text('save-status')};
    )JS");
    EXPECT_EQ(shown, Json({{"notice", "Quillane can't reach the keychain, so your work isn't being saved to disk until "
                                      "the keychain is available. It is safe in this window; Save a Copy keeps a copy."},
                         {"status", "Not being saved to disk"}}));
    type_title(window, "Typed While Locked");
    spin_for(2500);
    EXPECT_EQ(stored(window, "quillane.draft"), sealed);

    ASSERT_TRUE(answer_prompt("test-password")) << "no unlock prompt appeared";
    ASSERT_TRUE(spin_until([&] {
        Json listed = call("list_projects", Json::object());
        return listed.is_array() && std::find(listed.begin(), listed.end(), "Typed While Locked") != listed.end();
    }, 20000));
    EXPECT_EQ(store.lock_state(), KeychainLock::Open);
    Json key = call("secret_get", {{"key", "quillane.files"}});
    ASSERT_TRUE(key.is_string());
    ASSERT_TRUE(spin_until([&] {
        return open_entry(key.get<std::string>(), stored(window, "quillane.draft")).find("Typed While Locked")
            != std::string::npos;
    }, 5000));
    EXPECT_EQ(stored(window, "quillane.unreadable.draft"), sealed);
    Json status = window.run("return document.querySelector('[data-testid=save-status]').textContent;");
    EXPECT_EQ(status, "Saved just now");
    std::error_code ignored;
    std::filesystem::remove_all(app_storage(), ignored);
}

// A keyring without a default collection (a fresh account, or one whose default was removed): the file
// key can't be made, so the app asks the desktop to make a keyring, and saves once the writer has.
TEST_F(Keyring, zzz_without_a_default_keyring_the_app_asks_for_one_and_then_saves)
{
    ASSERT_EQ(call("secret_delete", {{"key", "quillane.files"}}), nullptr);
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    ASSERT_TRUE(service) << (error ? error->message : "");
    ASSERT_TRUE(secret_service_set_alias_sync(service, SECRET_COLLECTION_DEFAULT, nullptr, nullptr, &error))
        << (error ? error->message : "");
    g_object_unref(service);
    ASSERT_EQ(store.lock_state(), KeychainLock::Locked);

    g_autofree char* folder = g_dir_make_tmp("quillane-keyring-new-XXXXXX", nullptr);
    {
        HostWindow window(folder, store);
        ASSERT_TRUE(window.wait_for_load());
        ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
        Json status = window.run("return document.querySelector('[data-testid=save-status]').textContent;");
        EXPECT_EQ(status, "Not being saved to disk");
        type_title(window, "A Keyring Of Its Own");
        ASSERT_TRUE(answer_prompt("new-password", Prompt::NewKeyring)) << "no prompt for a new keyring appeared";
        ASSERT_TRUE(spin_until([&] {
            Json listed = call("list_projects", Json::object());
            return listed.is_array() && std::find(listed.begin(), listed.end(), "A Keyring Of Its Own") != listed.end();
        }, 20000));
        EXPECT_EQ(store.lock_state(), KeychainLock::Open);
        Json key = call("secret_get", {{"key", "quillane.files"}});
        ASSERT_TRUE(key.is_string());
        EXPECT_TRUE(spin_until([&] {
            return open_entry(key.get<std::string>(), stored(window, "quillane.draft")).find("A Keyring Of Its Own")
                != std::string::npos;
        }, 5000));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
