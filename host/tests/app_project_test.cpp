// The interface's project in the real window: its local entries sealed with the file key the host
// holds, and the autosave through save_project into the project store.
#include "support/app_page.h"
#include "support/store_fixture.h"

#include "project_store.h"
#include "secret_service.h"

#include <gtest/gtest.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

std::string notice_text(HostWindow& window)
{
    Json notice = window.run(R"JS(
        for (let i = 0; i < 100 && !document.querySelector('[data-testid=notice-text]'); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        return document.querySelector('[data-testid=notice-text]')?.textContent ?? null;
    )JS");
    return notice.is_string() ? notice.get<std::string>() : "";
}

std::string save_status(HostWindow& window)
{
    Json status = window.run("return document.querySelector('[data-testid=save-status]')?.textContent ?? null;");
    return status.is_string() ? status.get<std::string>() : "";
}

// Waits for the element to show, then clicks it; whether it was there. The click comes after the
// answer has been read: one that closes the window would otherwise take the view away first (the
// answer and the page's command to close travel separately, in either order).
bool click(HostWindow& window, std::string const& test_id)
{
    Json clicked = window.run(R"JS(
        const find = () => document.querySelector('[data-testid=)JS" + test_id + R"JS(]');
        for (let i = 0; i < 200 && !find(); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
        const target = find();
        if (!target) return false;
        setTimeout(() => target.click(), 300);
        return true;
    )JS");
    return clicked == true;
}

std::string const draft = R"({"id":"doc_h","format":"short","titlePage":{"title":"Harbour Lights"},"blocks":[{"id":"b1","type":"action","text":"Gulls."}]})";

}

class AppProject : public StoreTest {};

TEST_F(AppProject, the_draft_is_sealed_with_the_hosts_file_key_and_the_project_goes_to_the_store)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    // The page asked the host for the file key; the host made it, once.
    ASSERT_EQ(window.keychain.entries.count("quillane.files"), 1u);
    std::string key = window.keychain.entries["quillane.files"];

    // A draft stored plain, as before encryption was in use, is read and stored again sealed.
    window.run("localStorage.setItem('quillane.draft', " + Json(draft).dump() + "); return null;");
    window.run("setTimeout(() => location.reload(), 0); return null;");
    spin_for(300);
    ASSERT_EQ(wait_for_title(window, "Harbour Lights"), "Harbour Lights");
    ASSERT_TRUE(spin_until([&] { return stored(window, "quillane.draft").rfind("qlx1:", 0) == 0; }, 5000));
    EXPECT_EQ(open_entry(key, stored(window, "quillane.draft")), draft);

    type_title(window, "Harbour Lights: Act 2");
    ASSERT_TRUE(spin_until([&] {
        Json listed = window.invoke("list_projects", Json::object());
        return listed.contains("ok") && listed["ok"] == Json::array({ "Harbour Lights Act 2" });
    }, 8000));
    Json loaded = window.invoke("load_project", { { "name", "Harbour Lights Act 2" } });
    ASSERT_TRUE(loaded.contains("ok")) << loaded.dump();
    Json project = Json::parse(loaded["ok"].get<std::string>());
    EXPECT_EQ(project["app"], "quillane");
    EXPECT_EQ(project["document"]["titlePage"]["title"], "Harbour Lights: Act 2");
    Json status = window.run("return document.querySelector('[data-testid=save-status]').textContent;");
    EXPECT_EQ(status, "Saved just now");
    EXPECT_NE(open_entry(key, stored(window, "quillane.draft")).find("Harbour Lights: Act 2"), std::string::npos);
}

TEST_F(AppProject, with_the_keychain_locked_sealed_work_is_left_alone_and_the_writer_is_told)
{
    g_autofree char* folder = g_dir_make_tmp("quillane-app-project-XXXXXX", nullptr);
    std::filesystem::path storage = folder;
    std::string sealed;
    {
        HostWindow first(storage, {});
        ASSERT_TRUE(first.wait_for_load());
        ASSERT_EQ(wait_for_title(first, "The Last Round"), "The Last Round");
        type_title(first, "Sealed Away");
        ASSERT_TRUE(spin_until([&] { return open_entry(first.keychain.entries["quillane.files"],
                                                stored(first, "quillane.draft")).find("Sealed Away") != std::string::npos; },
            5000));
        sealed = stored(first, "quillane.draft");
    }
    {
        HostWindow second(storage, {});
        second.keychain.status = KeychainStatus::Unavailable;
        ASSERT_TRUE(second.wait_for_load());
        ASSERT_EQ(wait_for_title(second, "The Last Round"), "The Last Round");
        EXPECT_EQ(notice_text(second), "Quillane can't reach the keychain, so your work isn't being saved to disk until "
                                       "the keychain is available. It is safe in this window; Save a Copy keeps a copy.");
        EXPECT_EQ(save_status(second), "Not being saved to disk");
        type_title(second, "Typed While Locked");
        spin_for(2500);
        EXPECT_EQ(stored(second, "quillane.draft"), sealed);
        EXPECT_EQ(save_status(second), "Not being saved to disk");

        // Closing would lose the change: the window asks first, and stays while the writer decides.
        gtk_window_close(second.window());
        ASSERT_TRUE(click(second, "close-warning-stay"));
        EXPECT_FALSE(spin_until([&] { return second.window() == nullptr; }, CloseGate::wait_ms + 1000));
        gtk_window_close(second.window());
        Json offered = second.run(R"JS(
            for (let i = 0; i < 200 && !document.querySelector('[data-testid=close-warning-copy]'); ++i)
                await new Promise((resolve) => setTimeout(resolve, 50));
            return document.querySelector('[data-testid=close-warning-copy]')?.textContent ?? null;
        )JS");
        EXPECT_EQ(offered, "Save a Copy…");
        ASSERT_TRUE(click(second, "close-warning-close"));
        EXPECT_TRUE(spin_until([&] { return second.window() == nullptr; }, 5000));
    }
    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
}

TEST_F(AppProject, closing_the_window_waits_for_the_last_save)
{
    HostWindow window;
    ASSERT_TRUE(window.wait_for_load());
    ASSERT_EQ(wait_for_title(window, "The Last Round"), "The Last Round");
    // Closed straight after the change: inside the 2 s before the autosave would have run.
    type_title(window, "Closing Time");
    gtk_window_close(window.window());
    ASSERT_TRUE(spin_until([&] { return window.window() == nullptr; }, 8000));
    Answer listed = list_projects();
    ASSERT_TRUE(listed.is_ok()) << listed.error_message();
    EXPECT_EQ(listed.value(), Json::array({ "Closing Time" }));
}

// No Secret Service at all (host_tests runs without a session bus): the entries stay plain, the writer is
// told, and the next start finds the work.
TEST_F(AppProject, without_any_keychain_the_work_is_kept_plain_and_found_after_a_restart)
{
    g_autofree char* folder = g_dir_make_tmp("quillane-app-project-XXXXXX", nullptr);
    std::filesystem::path storage = folder;
    SecretServiceKeychain none("com.quillane.desktop");
    ASSERT_EQ(none.lock_state(), KeychainLock::Absent);
    {
        HostWindow first(storage, none);
        ASSERT_TRUE(first.wait_for_load());
        ASSERT_EQ(wait_for_title(first, "The Last Round"), "The Last Round");
        EXPECT_EQ(notice_text(first),
            "This computer has no keychain, so Quillane keeps your work on disk without encrypting it.");
        type_title(first, "No Keyring Here");
        ASSERT_TRUE(spin_until(
            [&] { return stored(first, "quillane.draft").find("No Keyring Here") != std::string::npos; }, 5000));
        EXPECT_EQ(stored(first, "quillane.draft").front(), '{');
        EXPECT_EQ(save_status(first), "Saved just now");
    }
    {
        HostWindow second(storage, none);
        ASSERT_TRUE(second.wait_for_load());
        EXPECT_EQ(wait_for_title(second, "No Keyring Here"), "No Keyring Here");
    }
    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
}
