// Opening another program's script inside the desktop window: the file goes through the open command's
// file field into the reading worker, a module worker with its own core and the package unzipper, all
// served from the app's own scheme under its content policy.
#include "support/host_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// Both paths are derived from the assets directory. With assets in /src/ui/dist, the interface
// directory is /src/ui and the Word fixture is looked for under /src/core/tests/fixtures/import.
std::filesystem::path const interface_dir = std::filesystem::path(QUILLANE_ASSETS_DIR).parent_path();
std::filesystem::path const scene_docx = interface_dir.parent_path() / "core" / "tests" / "fixtures" / "import" / "scene.docx";

// A file that can't be opened gives an empty string and no error, so a caller has to check for
// that itself.
std::string bytes_of(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks only at the direct children of one menu and stops at the first match. The list is freed
// here, while the widget returned still belongs to its menu.
GtkWidget* item_labelled(GtkWidget* shell, std::string const& label)
{
    GtkWidget* found = nullptr;
    GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* node = list; node && !found; node = node->next) {
        char const* text = GTK_IS_SEPARATOR_MENU_ITEM(node->data) ? nullptr : gtk_menu_item_get_label(GTK_MENU_ITEM(node->data));
        if (text && label == text)
            found = GTK_WIDGET(node->data);
    }
    g_list_free(list);
    return found;
}

// Stands in for the writer at the file chooser: picks `path`.
struct Chooser {
    std::string path;
    int shown = 0;
};

gboolean choose_file(WebKitWebView*, WebKitFileChooserRequest* request, Chooser* chooser)
{
    ++chooser->shown;
    char const* files[] = {chooser->path.c_str(), nullptr};
    webkit_file_chooser_request_select_files(request, files);
    // TRUE tells WebKit that the request has been handled, which keeps its own dialog from
    // appearing and waiting for a person.
    return TRUE;
}

Json byte_array(std::string const& bytes)
{
    Json array = Json::array();
    // The unsigned type matters where plain char is signed: the byte 0xE9 has to be written as
    // 233, not as -23.
    for (unsigned char c : bytes)
        array.push_back(c);
    return array;
}

class OpeningScripts : public ::testing::Test {
protected:
    // One window serves the whole suite, so a test starts with whatever document the previous one
    // left open. The tests therefore compare with a state taken beforehand and don't assume an
    // empty page.
    static void SetUpTestSuite()
    {
        window = new HostWindow();
        ASSERT_TRUE(window->wait_for_load());
        // The page's script may still be building the interface after the load has finished, so
        // the field itself is waited for.
        ASSERT_TRUE(spin_until([] { return window->run("return !!document.querySelector('[data-testid=open-file]');") == true; }));
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    // Chooses the file in the open command's field, as the file chooser would, and waits for the opened
    // document with its toast, or for the notice.
    static Json open(char const* name, std::string const& bytes)
    {
        // The bytes travel as a number array inside the script, and a DataTransfer supplies the
        // FileList that a file field accepts. The document version and notice are noted before the
        // change event, because an older toast or notice may still be on screen. The script
        // returns at once and checks every 5 ms. It fills `window.__opened` when the version has
        // changed and a toast is present, or when the notice text differs.
        window->run(R"JS(
            window.__opened = null;
            const transfer = new DataTransfer();
            transfer.items.add(new File([new Uint8Array()JS" + byte_array(bytes).dump() + R"JS()], )JS"
            + Json(name).dump() + R"JS());
            const field = document.querySelector('[data-testid=open-file]');
            field.files = transfer.files;
            const text = (id) => document.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
            const version = () => window.__quillaneWorkspace.version('document');
            const [versionBefore, noticeBefore] = [version(), text('notice-text')];
            const started = performance.now();
            const said = () => {
              const [toast, notice] = [text('toast-message'), text('notice-text')];
              if (!(version() !== versionBefore && toast) && notice === noticeBefore) return setTimeout(said, 5);
              const blocks = [...document.querySelectorAll('.script-page > p')].slice(0, 3).map((p) => p.textContent);
              window.__opened = { toast, notice, blocks, ms: performance.now() - started };
            };
            field.dispatchEvent(new Event('change', { bubbles: true }));
            said();
            return null;)JS");
        Json opened;
        // Polls from the host side while the page works. If the time runs out the result stays
        // null, which is why the tests first assert that they got an object.
        spin_until([&] {
            opened = window->run("return window.__opened;");
            return !opened.is_null();
        }, 30000);
        return opened;
    }

    static inline HostWindow* window = nullptr;
};

}

TEST_F(OpeningScripts, a_word_file_is_read_in_the_reading_worker_and_opens)
{
    std::string docx = bytes_of(scene_docx);
    // Stops here when the fixture is missing or empty, which would otherwise look like a failure
    // of the reader.
    ASSERT_FALSE(docx.empty());
    Json opened = open("scene.docx", docx);
    ASSERT_TRUE(opened.is_object());
    ASSERT_EQ(opened["notice"], nullptr) << opened["notice"];
    EXPECT_EQ(opened["toast"], "Opened scene.docx (Word, 1 scene). Elements were read from the page layout, so give "
                               "it a quick look. Undo puts back what you had.");
    EXPECT_EQ(opened["blocks"], Json::parse(R"(["INT. KITCHEN - NIGHT", "Rain hammers the window.", "LENA"])"));
    // The second opening must give the same blocks. The first toast may still be showing, so it is
    // the version change that marks this one as finished.
    Json again = open("scene.docx", docx);
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["blocks"], opened["blocks"]);
    std::cout << "scene.docx opened in the window in " << opened["ms"].get<double>() << " ms (worker start included), "
              << "again in " << again["ms"].get<double>() << " ms\n";
}

TEST_F(OpeningScripts, an_older_word_file_gets_its_sentence_and_changes_nothing)
{
    // Uses the same selector and the same limit of three paragraphs as `open`, so the two arrays
    // can be compared directly.
    Json before = window->run("return [...document.querySelectorAll('.script-page > p')].slice(0, 3).map((p) => p.textContent);");
    // The contents are plain text and not a Word file, so the expected sentence has to follow from
    // the file's name.
    Json opened = open("old.doc", "INT. HOUSE - DAY\n\nHello.\n");
    ASSERT_TRUE(opened.is_object());
    EXPECT_EQ(opened["notice"], "Could not open old.doc: This is an older Word file. Open it in Word or Pages and save "
                                "it as .docx, then open that here.");
    EXPECT_EQ(opened["blocks"], before);
}

TEST_F(OpeningScripts, a_pdf_is_read_by_the_worker_with_the_pages_the_window_reads)
{
    Json opened = open("harbour.pdf", bytes_of(interface_dir / "e2e" / "fixtures" / "harbour.pdf"));
    ASSERT_TRUE(opened.is_object());
    ASSERT_EQ(opened["notice"], nullptr) << opened["notice"];
    EXPECT_EQ(opened["toast"], "Opened harbour.pdf (PDF, 2 scenes). Elements were read from the page layout, so give "
                               "it a quick look. Undo puts back what you had.");
    EXPECT_EQ(opened["blocks"][0], "INT. HARBOUR OFFICE - NIGHT");
    std::cout << "harbour.pdf opened in the window in " << opened["ms"].get<double>() << " ms\n";
}

// The whole way a writer goes: File › Open or Import… on the native bar asks WebKit for its file chooser,
// where the file is chosen from disk.
TEST_F(OpeningScripts, open_or_import_on_the_native_bar_brings_up_the_file_chooser)
{
    Chooser chooser {scene_docx.string()};
    // The signal handler holds a pointer to the local `chooser`. This guard is declared after it
    // and so is destroyed first, disconnecting the handler before the pointer goes stale, also
    // when an assertion returns early.
    struct Connected {
        gulong handler;
        ~Connected() { g_signal_handler_disconnect(window->web_view(), handler); }
    } connected {g_signal_connect(window->web_view(), "run-file-chooser", G_CALLBACK(choose_file), &chooser)};
    // An earlier test may have left this same scene open, so the heading alone would prove
    // nothing. The version must change as well.
    Json version = window->run("return window.__quillaneWorkspace.version('document');");
    // The page supplies the menu, so both the bar and its File item may appear some time after the
    // window has loaded.
    ASSERT_TRUE(spin_until([] { return window->menu_bar.widget() && item_labelled(window->menu_bar.widget(), "File"); }));
    GtkWidget* file = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item_labelled(window->menu_bar.widget(), "File")));
    GtkWidget* open = item_labelled(file, "Open or Import…");
    ASSERT_NE(open, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(open));
    // The chooser request may arrive after the activation has returned, so the main loop has to
    // run before the count is checked.
    EXPECT_TRUE(spin_until([&] { return chooser.shown > 0; }, 5000)) << "no file chooser came up";
    EXPECT_TRUE(spin_until([&] {
        return window->run("return window.__quillaneWorkspace.version('document');") != version
            && window->run("return document.querySelector('.script-page > p')?.textContent ?? null;") == "INT. KITCHEN - NIGHT";
    })) << "the chosen file did not open";
    // Counted at the end, after the file has opened, so that a second request made in the meantime
    // would be noticed too.
    EXPECT_EQ(chooser.shown, 1);
}
