/*
 * Checks the real host window with the interface loaded in it: its title and size, the web
 * sandbox, file picking, the embedded files, the content security policy and a screenshot. Some
 * checks ask WebKit's own API, others run JavaScript in the page and compare the JSON it returns.
 * The window is created once and shared by the tests, so a test that adds something to the page or
 * the view should take it away again, as the file picker test does with its input and its signal
 * handler.
 */
#include "support/host_window.h"

#include "web_sandbox.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quillane::host;
using namespace quillane::host::testing;

namespace {

// Compared as one whole string, so the order and spacing of the directives count too. A change to
// the policy the host sends needs the same change here.
constexpr char const* expected_policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; font-src 'self'; "
    "img-src 'self' blob: data:; media-src 'self' blob:; object-src 'self' blob:; frame-src 'none'; "
    "connect-src 'self' ipc: http://ipc.localhost https://*.convex.cloud wss://*.convex.cloud "
    "https://api.open-meteo.com https://geocoding-api.open-meteo.com; base-uri 'self'; form-action 'none'";

class AppOrigin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Loading happens once for the suite, so each test starts with the page as the one before
        // left it.
        window = new HostWindow();
        ASSERT_TRUE(window->wait_for_load());
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
    }

    static inline HostWindow* window = nullptr;
};

// A TCP listener on 127.0.0.1 that never accepts: a connection that reached it waits in the backlog.
class Listener {
public:
    Listener()
    {
        // Non-blocking, so that accept in was_reached returns at once when nobody has connected.
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // The port stays 0 from this initialisation, which lets the kernel pick a free one.
        // getsockname then reads the chosen port back into the same structure.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_socket, 8) != 0
            || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "could not open a listener";
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_socket); }

    int port() const { return m_port; }
    // Takes one waiting connection off the backlog, so a second call reports on the next
    // connection and not on the same one.
    bool was_reached() const
    {
        int connection = accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            return false;
        close(connection);
        return true;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// The link's text, such as pid:[4026531836], identifies the namespace: two processes with the same
// text share it. An unreadable link gives an empty string.
std::string pid_namespace(std::string const& pid)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + pid + "/ns/pid", error).string();
}

// The web processes this test program started, by pid: every WebKitWebProcess whose parents lead here.
std::vector<std::string> our_web_processes()
{
    std::vector<std::string> found;
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::string pid = entry.path().filename();
        std::ifstream comm("/proc/" + pid + "/comm");
        std::string name;
        // The kernel keeps only the first 15 characters of a process name, hence the cut-off
        // spelling. Entries of /proc that aren't processes have no comm file to read and are
        // skipped here as well.
        if (!std::getline(comm, name) || name.rfind("WebKitWebProces", 0) != 0)
            continue;
        // Climbs from parent to parent, because bubblewrap can stand between this program and a
        // sandboxed web process. The climb ends without a match at pid 0 or 1, or when a process
        // has gone and its stat can't be read.
        for (std::string up = pid; !up.empty() && up != "0" && up != "1";) {
            if (up == std::to_string(getpid())) {
                found.push_back(pid);
                break;
            }
            std::ifstream stat("/proc/" + up + "/stat");
            std::string line;
            std::getline(stat, line);
            // pid (comm) state ppid …: the name may hold blanks, so read after its closing bracket.
            auto after = line.rfind(')');
            // The parent's pid starts four characters after the bracket. In "4242 (bwrap) S 4100
            // 4242" the bracket is at 11, the pid starts at 15 and the next blank is at 19, so 19
            // - 11 - 4 = 4 characters are taken: "4100".
            up = after == std::string::npos ? "" : line.substr(after + 4, line.find(' ', after + 4) - after - 4);
        }
    }
    return found;
}

}

TEST_F(AppOrigin, the_window_and_the_page_are_titled_quillane)
{
    EXPECT_STREQ(gtk_window_get_title(window->window()), "Quillane");
    // The title reaches the view a moment after the load.
    spin_until([] { return webkit_web_view_get_title(window->web_view()) != nullptr; }, 5000);
    EXPECT_STREQ(webkit_web_view_get_title(window->web_view()), "Quillane");
    EXPECT_STREQ(webkit_web_view_get_uri(window->web_view()), "quillane://app/");
    int width = 0, height = 0;
    // The default size is the one the host asked for; resizing by a window manager doesn't alter
    // it.
    gtk_window_get_default_size(window->window(), &width, &height);
    EXPECT_EQ(width, 1440);
    EXPECT_EQ(height, 900);
}

// Where bubblewrap can make its namespaces the page's process runs in a world of its own; where it can't
// (some CI containers), the window runs without the sandbox. The report records which one this was.
TEST_F(AppOrigin, the_page_runs_in_the_web_sandbox_wherever_the_machine_can_run_it)
{
    bool sandboxed = webkit_web_context_get_sandbox_enabled(webkit_web_view_get_context(window->web_view()));
    RecordProperty("web_sandbox", sandboxed ? "on" : "off");
    // The context's setting has to agree with the probe on either kind of machine. The loop below
    // then looks at the running processes to see that the setting took effect.
    EXPECT_EQ(sandboxed, can_sandbox_web_process());
    auto processes = our_web_processes();
    // With no process found the loop would pass without having checked anything.
    ASSERT_FALSE(processes.empty());
    for (auto const& pid : processes) {
        SCOPED_TRACE(pid);
        if (sandboxed)
            EXPECT_NE(pid_namespace(pid), pid_namespace("self"));
        else
            EXPECT_EQ(pid_namespace(pid), pid_namespace("self"));
    }
}

// The sandbox walls off the page's process, not the writer's files: a file picked in the chooser (here the
// chooser's answer stands in for the writer) is read whole by the page, as Open reads a script.
TEST_F(AppOrigin, a_file_the_writer_picks_is_read_by_the_page)
{
    g_autofree char* folder = g_dir_make_tmp("quillane-pick-XXXXXX", nullptr);
    std::filesystem::path file = std::filesystem::path(folder) / "Night Ferry.fountain";
    std::ofstream(file) << "INT. PIER - NIGHT\n\nGulls.\n";
    // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
    auto choose = +[](WebKitWebView*, WebKitFileChooserRequest* request, gpointer path) -> gboolean {
        char const* files[] = {static_cast<char const*>(path), nullptr};
        webkit_file_chooser_request_select_files(request, files);
        // TRUE tells WebKit the request is handled, so it opens no chooser of its own.
        return TRUE;
    };
    // The handler gets a pointer into file's own string, so file must stay unchanged until the
    // handler is disconnected.
    gulong handler = g_signal_connect(window->web_view(), "run-file-chooser", G_CALLBACK(choose),
        const_cast<char*>(file.c_str()));
    // The change listener is attached before the click, so the event can't slip by unheard.
    Json read = window->run(R"JS(
        const input = document.createElement('input');
        input.type = 'file';
        document.body.append(input);
        const picked = new Promise((resolve) => input.addEventListener('change', resolve, {once: true}));
        input.click();
        await picked;
        const text = await input.files[0].text();
        input.remove();
        return {name: input.files[0].name, text};
    )JS");
    g_signal_handler_disconnect(window->web_view(), handler);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(read, Json({{"name", "Night Ferry.fountain"}, {"text", "INT. PIER - NIGHT\n\nGulls.\n"}}));
}

// The interface must start under the host's policy: a core that needed eval would stop here.
TEST_F(AppOrigin, the_interface_starts_and_reaches_both_the_core_and_the_host)
{
    // Looks for the core's version up to 200 times, 50 ms apart, so a slow start gets about 10
    // seconds before the texts are read as they are.
    Json drawn = window->run(R"(
        for (let i = 0; i < 200 && !document.querySelector('[data-testid=core-version]'); ++i)
            await new Promise((resolve) => setTimeout(resolve, 50));
        const text = (id) => document.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
        return { core: text('core-version'), host: text('host-version'), failure: text('startup-failure') };
    )");
    // A null failure means the page shows no startup-failure element. The version texts are
    // literal, so a new version number has to be entered here too.
    EXPECT_EQ(drawn, Json({ { "core", "Core 0.2.0" }, { "host", "Desktop 0.2.0" }, { "failure", nullptr } }));
}

TEST_F(AppOrigin, the_entry_document_carries_the_exact_content_security_policy)
{
    WebKitWebResource* main = webkit_web_view_get_main_resource(window->web_view());
    ASSERT_NE(main, nullptr);
    WebKitURIResponse* response = webkit_web_resource_get_response(main);
    EXPECT_EQ(webkit_uri_response_get_status_code(response), 200u);
    EXPECT_STREQ(webkit_uri_response_get_mime_type(response), "text/html");

    // WebKit keeps the headers of custom-scheme responses from its API, but the page sees them.
    Json seen = window->run(R"JS(
        const answer = async (path) => {
            const response = await fetch(path);
            return {status: response.status, policy: response.headers.get('content-security-policy')};
        };
        return [await answer('/'), await answer('/index.html'), await answer('/no/such/file.js')];
    )JS");
    // The answer for a file that doesn't exist has to carry the policy as well.
    EXPECT_EQ(seen, Json::array({
                        {{"status", 200}, {"policy", expected_policy}},
                        {{"status", 200}, {"policy", expected_policy}},
                        {{"status", 404}, {"policy", expected_policy}},
                    }));
}

TEST_F(AppOrigin, every_embedded_file_is_served_whole_with_its_content_type)
{
    Json paths = Json::array();
    for (auto const& [path, asset] : window->context.assets)
        paths.push_back(path);
    // A dumped JSON array is also a valid JavaScript array, so the paths can be pasted into the
    // script. Each part of a path is encoded by itself, which keeps the slashes: "a b/c.js" is
    // fetched as "/a%20b/c.js".
    Json served = window->run("const out = {}; for (const path of " + paths.dump() + R"JS() {
            const response = await fetch('/' + path.split('/').map(encodeURIComponent).join('/'));
            out[path] = {status: response.status, type: response.headers.get('content-type'),
                         bytes: (await response.arrayBuffer()).byteLength};
        }
        return out;
    )JS");
    std::map<std::string, std::string> types_by_extension = {{".html", "text/html"}, {".js", "text/javascript"},
        {".mjs", "text/javascript"}, {".css", "text/css"}, {".wasm", "application/wasm"}, {".json", "application/json"},
        {".svg", "image/svg+xml"}, {".png", "image/png"}, {".woff2", "font/woff2"}};
    bool has_wasm = false, has_js = false;
    for (auto const& [path, asset] : window->context.assets) {
        SCOPED_TRACE(std::string(path));
        Json const& answer = served[std::string(path)];
        EXPECT_EQ(answer["status"], 200);
        // Compares the bytes the page received with the embedded size, so a truncated answer
        // fails.
        EXPECT_EQ(answer["bytes"], asset->size);
        std::string extension = std::filesystem::path(path).extension();
        has_wasm |= extension == ".wasm";
        has_js |= extension == ".js";
        // A file with an extension outside the table is checked for status and size only. Asking
        // count first keeps operator[] from adding an empty entry.
        if (types_by_extension.count(extension))
            EXPECT_EQ(answer["type"], types_by_extension[extension]);
    }
    // Also fails when the asset table is empty, which the loop alone would let pass.
    EXPECT_TRUE(has_wasm && has_js) << "the interface ships its code as .js and .wasm files";
}

TEST_F(AppOrigin, the_policy_stops_the_page_from_reaching_other_origins)
{
    Listener server;
    // The violation event may come after the fetch has failed, so the script waits for it up to
    // 100 times 5 ms.
    Json outcome = window->run(R"JS(
        const violations = [];
        document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
        let fetched;
        try { await fetch('http://127.0.0.1:)JS" + std::to_string(server.port()) + R"JS(/probe'); fetched = true; }
        catch (e) { fetched = false; }
        for (let i = 0; i < 100 && violations.length === 0; i++) await new Promise((r) => setTimeout(r, 5));
        return {fetched, violations};
    )JS");
    // A failed fetch alone could have other causes; the single connect-src violation shows that
    // the policy stopped it.
    EXPECT_EQ(outcome, Json({{"fetched", false}, {"violations", {"connect-src"}}}));
    // Gives a late connection time to reach the backlog before the listener is asked.
    spin_for(100);
    EXPECT_FALSE(server.was_reached());
}

TEST_F(AppOrigin, a_screenshot_of_the_window_is_saved)
{
    spin_for(300); // let the page paint its first frame
    struct Shot {
        bool done = false;
        cairo_surface_t* surface = nullptr;
        std::string error;
    } shot;
    webkit_web_view_get_snapshot(window->web_view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
        nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            auto& shot = *static_cast<Shot*>(data);
            g_autoptr(GError) error = nullptr;
            shot.surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
            // The message is copied because the GError is freed when the callback returns.
            if (error)
                shot.error = error->message;
            shot.done = true;
        },
        &shot);
    // The callback writes into shot on this stack. It sets done on failure too, so the wait ends
    // either way and the next check can print the error.
    ASSERT_TRUE(spin_until([&] { return shot.done; }));
    ASSERT_NE(shot.surface, nullptr) << shot.error;
    // A lower bound, so a window given less than its default width of 1440 still passes down to
    // 1024.
    EXPECT_GE(cairo_image_surface_get_width(shot.surface), 1024);
    std::filesystem::create_directories(QUILLANE_TEST_RESULTS_DIR);
    std::string file = std::string(QUILLANE_TEST_RESULTS_DIR) + "/host-window.png";
    EXPECT_EQ(cairo_surface_write_to_png(shot.surface, file.c_str()), CAIRO_STATUS_SUCCESS);
    // The snapshot's surface belongs to the caller, who has to release it.
    cairo_surface_destroy(shot.surface);
}
