/*
 * Keeps the user's choice of backup folder in the settings and writes named backup files into it.
 * Choosing runs on a worker thread, which sleeps while the main thread shows the dialog and passes
 * the result back through a PendingChoice. Reading the folder and writing backups both go through
 * existing_backup_folder, so a folder that has since vanished counts as none chosen.
 */
#include "backups.h"

#include "atomic_file.h"
#include "crypto.h"
#include "project_store.h"
#include "settings.h"
#include "store_messages.h"

#include <gtk/gtk.h>

#include <array>
#include <condition_variable>
#include <mutex>

namespace quillane::host {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t max_stem_bytes = 120;
constexpr std::array<std::string_view, 4> extensions {"pdf", "fdx", "fountain", "quillane"};

// The error_code overload makes a failed lookup read as "not a directory" instead of throwing.
std::optional<std::string> existing_backup_folder()
{
    auto folder = read_backup_folder();
    std::error_code error;
    if (!folder || !fs::path(*folder).is_absolute() || !fs::is_directory(*folder, error))
        return std::nullopt;
    return folder;
}

// Plain ASCII ranges, independent of the locale. Slashes and dots are left out, so a name cannot
// lead into another folder.
bool is_stem_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'
        || c == '_' || c == '(' || c == ')';
}

// The picker of one call: filled on the main thread, read by the waiting worker.
struct PendingChoice {
    std::mutex lock;
    std::condition_variable done;
    bool answered = false;
    FolderChoice choice;
};

// Other responses, such as closing the dialog, leave the choice at its default, cancelled. An
// accepted item without a local path gives an empty path, which choose_backup_folder refuses as
// unusable.
void on_folder_response(GtkNativeDialog* dialog, gint response, gpointer data)
{
    auto* pending = static_cast<PendingChoice*>(data);
    FolderChoice choice;
    if (response == GTK_RESPONSE_ACCEPT) {
        choice.cancelled = false;
        g_autoptr(GFile) file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        g_autofree char* path = file ? g_file_get_path(file) : nullptr;
        if (path)
            choice.path = path;
    }
    g_object_unref(dialog);
    // The PendingChoice lives on the worker's stack. Notifying with the lock held keeps it alive
    // through the call, as the worker cannot leave its wait before the lock is released.
    std::lock_guard guard(pending->lock);
    pending->choice = std::move(choice);
    pending->answered = true;
    pending->done.notify_all();
}

gboolean show_folder_chooser(gpointer data)
{
    GApplication* application = g_application_get_default();
    GtkWindow* parent = application && GTK_IS_APPLICATION(application)
        ? gtk_application_get_active_window(GTK_APPLICATION(application))
        : nullptr;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        backup_folder_title, parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    // At the folder in use, else home: the recent files the chooser starts with hold no folder to pick.
    auto start = existing_backup_folder().value_or(g_get_home_dir());
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start.c_str());
    g_signal_connect(dialog, "response", G_CALLBACK(on_folder_response), data);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
    return G_SOURCE_REMOVE;
}

}

// Must not run on the main thread: the wait would block the loop that has to deliver the dialog's
// response. The predicate covers both a spurious wake-up and an answer that came before the wait
// began.
FolderChoice pick_folder_in_window()
{
    PendingChoice pending;
    g_main_context_invoke(nullptr, show_folder_chooser, &pending);
    std::unique_lock guard(pending.lock);
    pending.done.wait(guard, [&] { return pending.answered; });
    return pending.choice;
}

bool is_valid_backup_file_name(std::string_view name)
{
    // The last dot splits the name, and a stem may hold no dot: "Act 1 (final).pdf" passes,
    // "draft.v2.pdf" does not. Extensions match by exact case, so "draft.PDF" is refused as well.
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    auto stem = name.substr(0, dot);
    auto extension = name.substr(dot + 1);
    if (stem.empty() || stem.size() > max_stem_bytes || stem.front() == ' ' || stem.back() == ' ')
        return false;
    for (char c : stem)
        if (!is_stem_character(c))
            return false;
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

Answer backup_folder()
{
    // JSON null tells the page that no usable folder is set.
    auto folder = existing_backup_folder();
    return folder ? Answer::ok(*folder) : Answer::ok();
}

Answer choose_backup_folder(FolderPicker const& pick)
{
    FolderChoice choice = pick();
    // Cancelling answers null and leaves the stored folder as it was.
    if (choice.cancelled)
        return Answer::ok();
    std::error_code error;
    if (choice.path.empty() || !fs::path(choice.path).is_absolute() || !fs::is_directory(choice.path, error))
        return Answer::error(messages::folder_unusable);
    if (auto failure = write_backup_folder(choice.path))
        return Answer::error(*failure);
    return Answer::ok(choice.path);
}

Answer clear_backup_folder()
{
    if (auto failure = write_backup_folder(std::nullopt))
        return Answer::error(*failure);
    return Answer::ok();
}

// Files are checked and written one at a time, in order, stopping at the first failure: if the
// third is refused, the first two have already been replaced. An empty list succeeds, provided the
// folder exists.
Answer write_backup(Json const& files)
{
    auto folder = existing_backup_folder();
    if (!folder)
        return Answer::error(messages::backup_folder_missing);
    for (auto const& file : files) {
        // An item that is not an object gets end() for both lookups and so fails the name check
        // below.
        auto name = file.is_object() ? file.find("name") : file.end();
        auto data = file.is_object() ? file.find("data") : file.end();
        if (name == file.end() || !name->is_string() || !is_valid_backup_file_name(name->get_ref<std::string const&>()))
            return Answer::error(messages::backup_name_unexpected);
        auto bytes = data != file.end() && data->is_string() ? base64_decode(data->get_ref<std::string const&>()) : std::nullopt;
        if (!bytes)
            return Answer::error(messages::backup_damaged);
        // The limit applies to the decoded bytes, not the longer base64 text; a file of exactly
        // the limit passes.
        if (bytes->size() > max_project_text_bytes)
            return Answer::error(messages::backup_too_large);
        // A temporary name of its own per write, so two backups at once never write into one file.
        auto const& file_name = name->get_ref<std::string const&>();
        // For "Act.pdf" the temporary name starts with ".Act.pdf.", which file managers on Linux
        // usually hide.
        if (!replace_file(fs::path(*folder) / file_name, "." + file_name + ".", *bytes))
            return Answer::error(messages::backup_not_written);
    }
    return Answer::ok();
}

void add_backup_commands(CommandTable& table, FolderPicker pick)
{
    table.add({"backup_folder", {}, [](Args const&) { return backup_folder(); }});
    // In the background: the picker waits for the user, and other commands keep answering meanwhile.
    table.add({"choose_backup_folder", {},
        [pick = std::move(pick)](Args const&) { return choose_backup_folder(pick); }, Runs::InBackground});
    table.add({"clear_backup_folder", {}, [](Args const&) { return clear_backup_folder(); }});
    table.add({"write_backup", {{"files", ArgType::Array}}, [](Args const& args) { return write_backup(args.value("files")); }});
}

}
