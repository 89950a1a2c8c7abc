/*
 * Receives the page's messages, checks where they come from, and turns each into one command call
 * and one reply. Bridge::receive either runs the command at once or hands it to a GTask worker,
 * whose completion returns to the main thread; both ways end in send. Call install before the page
 * loads and watch once the view exists: until a view is watched, messages are refused.
 */
#include "bridge.h"

#include "app_context.h"
#include "bridge_script.h"
#include "glib_ptr.h"
#include "messages.h"

#include <quillane/text/json_limits.h>

#include <gio/gio.h>

#include <memory>

namespace quillane::host {

namespace {

struct ReplyUnref {
    void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

// What an answer needs after the signal handler returned: the reply (kept alive by our reference) and
// the JavaScript context to build the result value in.
struct PendingReply {
    ReplyPtr reply;
    GObjectPtr<JSCContext> context;
};

void send(PendingReply const& pending, Answer const& answer)
{
    if (!answer.is_ok()) {
        webkit_script_message_reply_return_error_message(pending.reply.get(), answer.error_message().c_str());
        return;
    }
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw.
    std::string json = answer.value().dump(-1, ' ', false, Json::error_handler_t::replace);
    auto value = adopt(jsc_value_new_from_json(pending.context.get(), json.c_str()));
    webkit_script_message_reply_return_value(pending.reply.get(), value.get());
}

// Owned by the task. The worker fills the answer, and the main thread reads it only after the task
// has returned.
struct BackgroundCall {
    PendingReply pending;
    PreparedCall call;
    std::optional<Answer> answer;
};

// Runs on a worker thread, so it leaves the reply and the JavaScript context alone;
// background_done uses them on the main thread.
void run_in_background(GTask* task, gpointer, gpointer data, GCancellable*)
{
    auto* background = static_cast<BackgroundCall*>(data);
    background->answer = background->call.run();
    g_task_return_boolean(task, TRUE);
}

void background_done(GObject*, GAsyncResult* result, gpointer)
{
    auto* background = static_cast<BackgroundCall*>(g_task_get_task_data(G_TASK(result)));
    send(background->pending, *background->answer);
}

void start_in_background(PendingReply pending, PreparedCall call)
{
    auto task = adopt(g_task_new(nullptr, nullptr, background_done, nullptr));
    auto* background = new BackgroundCall {std::move(pending), std::move(call), std::nullopt};
    // The task deletes the call when its last reference goes. GTask holds its own reference until
    // the callback has run, so dropping ours at the end of this function is fine.
    g_task_set_task_data(task.get(), background, [](gpointer data) { delete static_cast<BackgroundCall*>(data); });
    g_task_run_in_thread(task.get(), run_in_background);
}

// Looks at every byte even after a mismatch, so the time taken does not show where the tokens
// differ. Only a difference in length returns early.
bool same_token(std::string const& a, std::string const& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data)
{
    static_cast<Bridge*>(data)->receive(message, reply);
    // TRUE tells WebKit that the message is handled, even if the reply comes later.
    return TRUE;
}

}

Bridge::Bridge(CommandTable const& commands, std::string ipc_token)
    : m_commands(commands)
    , m_token(std::move(ipc_token))
{
}

// GLib sets the weak pointers to null when their objects die, so only living ones are touched. The
// handler must be disconnected because it carries a pointer to this bridge.
Bridge::~Bridge()
{
    if (m_manager) {
        g_signal_handler_disconnect(m_manager, m_handler_id);
        g_object_remove_weak_pointer(G_OBJECT(m_manager), reinterpret_cast<gpointer*>(&m_manager));
    }
    if (m_view)
        g_object_remove_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
}

void Bridge::install(WebKitUserContentManager* manager)
{
    m_manager = manager;
    g_object_add_weak_pointer(G_OBJECT(m_manager), reinterpret_cast<gpointer*>(&m_manager));

    std::string source = bridge_script(m_token);
    std::string pattern = std::string(app_origin) + "/*";
    // The script holds the token, so it goes only into the top frame of pages under the app's
    // origin.
    char const* allowed[] = {pattern.c_str(), nullptr};
    auto script = std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)>(
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr),
        webkit_user_script_unref);
    webkit_user_content_manager_add_script(manager, script.get());

    // Connected before the name is registered, so that no message can arrive without a handler.
    // The signal's detail must equal the registered name.
    m_handler_id = g_signal_connect(manager, "script-message-with-reply-received::host", G_CALLBACK(on_script_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "host", nullptr);
}

void Bridge::watch(WebKitWebView* view)
{
    // Without this, the end of the previous view would set the pointer to the new one to null.
    if (m_view)
        g_object_remove_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
    m_view = view;
    g_object_add_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
}

void Bridge::receive(JSCValue* message, WebKitScriptMessageReply* reply)
{
    // Our own references let a background command answer after this handler has returned.
    PendingReply pending {ReplyPtr(webkit_script_message_reply_ref(reply)), retain(jsc_value_get_context(message))};

    // A page of another origin in this view must not reach the commands, even with the script's token.
    char const* uri = m_view ? webkit_web_view_get_uri(m_view) : nullptr;
    std::string const app_prefix = std::string(app_origin) + "/";
    bool from_app = uri && g_str_has_prefix(uri, app_prefix.c_str());

    // A JavaScript string may hold a lone surrogate (text cut inside a character): it reads as U+FFFD,
    // as in the core's readers, instead of refusing the whole message.
    g_autofree char* text = jsc_value_to_json(message, 0);
    auto repaired = text ? text::without_lone_surrogates(text) : std::nullopt;
    // With exceptions off, malformed text parses to a discarded value, which is no object and is
    // refused below.
    Json request = text ? Json::parse(repaired ? std::string_view(*repaired) : std::string_view(text), nullptr, false) : Json();
    auto token = request.is_object() ? request.find("token") : request.end();
    // One sentence answers all these failures, so the page does not learn which check failed.
    if (!from_app || !request.is_object() || token == request.end() || !token->is_string()
        || !same_token(token->get_ref<std::string const&>(), m_token)) {
        return send(pending, Answer::error(messages::message_refused));
    }

    auto command = request.find("cmd");
    if (command == request.end() || !command->is_string())
        return send(pending, Answer::error(messages::missing_command_name));
    auto args = request.find("args");
    // Missing arguments count as an empty object. The result is either a refusal, sent as it
    // stands, or a call ready to run.
    auto prepared = m_commands.prepare(command->get_ref<std::string const&>(), args == request.end() ? Json::object() : *args);
    if (auto* refused = std::get_if<Answer>(&prepared))
        return send(pending, *refused);

    auto& call = std::get<PreparedCall>(prepared);
    if (call.command->runs == Runs::InBackground)
        return start_in_background(std::move(pending), std::move(call));
    // Runs on the main thread, inside the signal handler: a command that waits here would freeze
    // the window.
    send(pending, call.run());
}

}
