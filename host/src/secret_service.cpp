/*
 * Reads, writes and erases secrets through libsecret, and reports or unlocks the default
 * collection. Each call builds a Conversation on its stack, opens the service, asks about the
 * default collection and then runs its asynchronous steps one by one, waiting for each on a
 * private main context. One timer and one cancellable span all steps of a call, so a slow step
 * leaves less time for the next. Failures are sorted into "can't be reached now" and "went wrong",
 * and a secret counts as missing only after a search that can be relied on.
 */
#include "secret_service.h"

#include "glib_ptr.h"

#include <libsecret/secret.h>

#include <functional>

namespace quillane::host {

namespace {

// DONT_MATCH_NAME makes a search compare the attributes alone, so entries stored under another
// schema name are found too. The null name ends the attribute list.
SecretSchema const schema = {
    "com.quillane.desktop.Secret",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Frees the list and drops the reference it holds on each item, so an item used after the list is
// gone needs a reference of its own.
struct ItemListFree {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using ItemList = std::unique_ptr<GList, ItemListFree>;

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

// One conversation with the Secret Service on a private main context, so that it works from any thread
// and never runs the caller's other sources. The deadline covers the whole conversation: when it passes,
// the step in flight is cancelled and every later step fails at once.
class Conversation {
public:
    // `closing`, when given, ends the conversation early too.
    explicit Conversation(std::chrono::milliseconds deadline, GCancellable* closing = nullptr)
        : m_context(g_main_context_new())
        , m_cancellable(adopt(g_cancellable_new()))
    {
        // If `closing` is already cancelled, the handler runs at once and the conversation starts
        // out cancelled; the handler id is then 0, which the disconnect ignores.
        if (closing) {
            m_closing = retain(closing);
            m_closing_handler = g_cancellable_connect(closing, G_CALLBACK(+[](GCancellable*, gpointer mine) {
                g_cancellable_cancel(G_CANCELLABLE(mine));
            }), m_cancellable.get(), nullptr);
        }
        // GIO delivers a step's callback to the context that was the thread's default when the
        // step started. Without this push the results would go elsewhere and wait() would not see
        // them.
        g_main_context_push_thread_default(m_context);
        m_timer = g_timeout_source_new(static_cast<guint>(deadline.count()));
        g_source_set_callback(m_timer, on_deadline, this, nullptr);
        // On the private context the timer fires only while that context is iterated, which is
        // what wait() does.
        g_source_attach(m_timer, m_context);
    }

    ~Conversation()
    {
        // Disconnecting waits for a handler running in another thread, so none can touch
        // m_cancellable once the members are destroyed.
        if (m_closing)
            g_cancellable_disconnect(m_closing.get(), m_closing_handler);
        // The timer goes before the loop below, which could otherwise still run on_deadline.
        g_source_destroy(m_timer);
        g_source_unref(m_timer);
        // Released before the drain, so that callbacks this queues on the context still run there.
        m_service.reset();
        while (g_main_context_pending(m_context))
            g_main_context_iteration(m_context, FALSE);
        // Undoes the constructor's push, so a conversation must end on the thread that began it.
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }

    // The timer holds `this` and the context is pushed once, so a copy would break both.
    Conversation(Conversation const&) = delete;
    Conversation& operator=(Conversation const&) = delete;

    GCancellable* cancellable() const { return m_cancellable.get(); }
    // True only after the deadline: a cancel through `closing` leaves it false, and so do other
    // errors.
    bool timed_out() const { return m_timed_out; }

    // Starts one asynchronous step and waits for its result.
    GObjectPtr<GAsyncResult> wait(std::function<void(GAsyncReadyCallback, gpointer)> const& start)
    {
        // on_ready writes the result here through the user data pointer; the loop below runs until
        // it has.
        GAsyncResult* result = nullptr;
        start(on_ready, &result);
        // The deadline does not leave this loop itself. It cancels the step, whose callback then
        // brings an error result, so each step must be started with cancellable().
        while (!result)
            g_main_context_iteration(m_context, TRUE);
        // Takes over the reference that on_ready added.
        return GObjectPtr<GAsyncResult>(result);
    }

    // The service, or null when there is none (no session bus, no Secret Service, no answer in time).
    SecretService* open()
    {
        auto result = wait([&](GAsyncReadyCallback done, gpointer data) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr,
                static_cast<SecretServiceFlags>(SECRET_SERVICE_OPEN_SESSION | SECRET_SERVICE_LOAD_COLLECTIONS),
                cancellable(), done, data);
        });
        // The error is dropped: a missing service, a failed start and a passed deadline all give
        // null.
        m_service.reset(secret_service_open_finish(result.get(), nullptr));
        return m_service.get();
    }

    // None means that the default alias names no collection; Unknown means that the question
    // itself failed, by cancellation too.
    enum class Lock { Open, Locked, None, Unknown };

    // Whether the default collection, where new entries go, is locked. A locked keyring hides its entries
    // from a search without unlocking, so "nothing found" means nothing while it is locked.
    Lock default_collection()
    {
        GObjectPtr<SecretCollection> collection;
        return default_collection(collection);
    }

    Lock default_collection(GObjectPtr<SecretCollection>& collection)
    {
        auto result = wait([&](GAsyncReadyCallback done, gpointer data) {
            secret_collection_for_alias(m_service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                cancellable(), done, data);
        });
        // A null collection is ambiguous: only the error tells a failed lookup from an alias that
        // is not set.
        GError* error = nullptr;
        collection.reset(secret_collection_for_alias_finish(result.get(), &error));
        if (error) {
            g_error_free(error);
            return Lock::Unknown;
        }
        if (!collection)
            return Lock::None;
        return secret_collection_get_locked(collection.get()) ? Lock::Locked : Lock::Open;
    }

    // Every entry of the account, locked ones included; false when the search failed.
    bool search(std::string const& service, std::string const& account, ItemList& items)
    {
        // The table owns neither keys nor values, so `service` and `account` must stay alive until
        // the search has ended.
        std::unique_ptr<GHashTable, HashTableUnref> attributes(g_hash_table_new(g_str_hash, g_str_equal));
        g_hash_table_insert(attributes.get(), const_cast<char*>("service"), const_cast<char*>(service.c_str()));
        g_hash_table_insert(attributes.get(), const_cast<char*>("account"), const_cast<char*>(account.c_str()));
        // ALL asks for every match instead of just the first. Neither unlocking nor loading of
        // secrets is asked for, so no prompt appears and read() loads the secret itself.
        auto result = wait([&](GAsyncReadyCallback done, gpointer data) {
            secret_service_search(m_service.get(), &schema, attributes.get(), SECRET_SEARCH_ALL, cancellable(), done, data);
        });
        // An empty result is a null list as well, so success is judged by the error and not by the
        // list.
        GError* error = nullptr;
        items.reset(secret_service_search_finish(m_service.get(), result.get(), &error));
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    }

    SecretService* service() const { return m_service.get(); }

private:
    // The result is only lent for the length of the callback; the added reference keeps it for
    // wait().
    static void on_ready(GObject*, GAsyncResult* result, gpointer data)
    {
        *static_cast<GAsyncResult**>(data) = G_ASYNC_RESULT(g_object_ref(result));
    }

    static gboolean on_deadline(gpointer data)
    {
        auto* self = static_cast<Conversation*>(data);
        self->m_timed_out = true;
        g_cancellable_cancel(self->m_cancellable.get());
        return G_SOURCE_REMOVE;
    }

    GMainContext* m_context;
    GObjectPtr<GCancellable> m_cancellable;
    GObjectPtr<GCancellable> m_closing;
    gulong m_closing_handler = 0;
    // Null until open() succeeds. The other steps use it unchecked, so open() has to come first.
    GObjectPtr<SecretService> m_service;
    GSource* m_timer = nullptr;
    bool m_timed_out = false;
};

bool any_locked(GList* items)
{
    for (GList* item = items; item; item = item->next)
        if (secret_item_get_locked(SECRET_ITEM(item->data)))
            return true;
    return false;
}

}

SecretServiceKeychain::SecretServiceKeychain(std::string service, std::chrono::milliseconds deadline)
    : m_service(std::move(service))
    , m_deadline(deadline)
    , m_closing(adopt(g_cancellable_new()))
{
}

SecretServiceKeychain::~SecretServiceKeychain()
{
    // Ends only an unlock(): the other calls do not listen to m_closing and run to their own
    // deadline.
    g_cancellable_cancel(m_closing.get());
}

KeychainLock SecretServiceKeychain::lock_state()
{
    Conversation talk(m_deadline);
    if (!talk.open())
        return KeychainLock::Absent;
    // None and Unknown count as Locked too. For None that leads on to unlock(), which can have a
    // collection made.
    return talk.default_collection() == Conversation::Lock::Open ? KeychainLock::Open : KeychainLock::Locked;
}

KeychainLock SecretServiceKeychain::unlock()
{
    // The five minutes cover opening the service and finding the collection as well as the prompt.
    Conversation talk(prompt_deadline, m_closing.get());
    if (!talk.open())
        return KeychainLock::Absent;
    GObjectPtr<SecretCollection> collection;
    switch (talk.default_collection(collection)) {
    case Conversation::Lock::Open:
        return KeychainLock::Open;
    case Conversation::Lock::Unknown:
        // With the state unknown, no prompt is shown.
        return KeychainLock::Locked;
    case Conversation::Lock::None: {
        // No keyring for new entries yet: the desktop asks the user to make one, with a password.
        auto result = talk.wait([&](GAsyncReadyCallback done, gpointer data) {
            // Made under the default alias, so the next default_collection() finds it.
            secret_collection_create(talk.service(), "Login", SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_CREATE_NONE,
                talk.cancellable(), done, data);
        });
        auto made = adopt(secret_collection_create_finish(result.get(), nullptr));
        // `made` is null when the user dismisses the prompt, the deadline passes or the creation
        // fails.
        return made && !secret_collection_get_locked(made.get()) ? KeychainLock::Open : KeychainLock::Locked;
    }
    case Conversation::Lock::Locked:
        break;
    }
    // The list only borrows the collection: `collection` keeps it alive through the wait, and
    // g_list_free below leaves its reference alone.
    GList* objects = g_list_append(nullptr, collection.get());
    auto result = talk.wait([&](GAsyncReadyCallback done, gpointer data) {
        secret_service_unlock(talk.service(), objects, talk.cancellable(), done, data);
    });
    g_list_free(objects);
    GList* unlocked = nullptr;
    int count = secret_service_unlock_finish(talk.service(), result.get(), &unlocked, nullptr);
    g_list_free_full(unlocked, g_object_unref);
    // A dismissed, cancelled or failed prompt unlocks nothing, so the count is not above zero.
    return count > 0 ? KeychainLock::Open : KeychainLock::Locked;
}

KeychainRead SecretServiceKeychain::read(std::string_view account)
{
    Conversation talk(m_deadline);
    if (!talk.open())
        return {KeychainStatus::Unavailable, {}};
    // Kept for the empty result below. Unknown does not stop the read, since the search may still
    // find the entry.
    auto lock = talk.default_collection();
    if (lock == Conversation::Lock::Locked || talk.timed_out())
        return {KeychainStatus::Unavailable, {}};
    ItemList items;
    if (!talk.search(m_service, std::string(account), items))
        return {talk.timed_out() ? KeychainStatus::Unavailable : KeychainStatus::Failed, {}};
    // Missing may lead a caller to create the secret, so it needs a collection known to be open or
    // absent. After Unknown, finding nothing proves nothing.
    if (!items)
        return {lock == Conversation::Lock::Unknown ? KeychainStatus::Unavailable : KeychainStatus::Missing, {}};
    // One locked match is enough to stop, even when another match is open.
    if (any_locked(items.get()))
        return {KeychainStatus::Unavailable, {}};

    // The first match is used; it is borrowed from `items`, which must outlive the steps below.
    auto* item = SECRET_ITEM(items->data);
    auto result = talk.wait([&](GAsyncReadyCallback done, gpointer data) {
        secret_item_load_secret(item, talk.cancellable(), done, data);
    });
    GError* error = nullptr;
    if (!secret_item_load_secret_finish(item, result.get(), &error)) {
        if (error)
            g_error_free(error);
        return {talk.timed_out() ? KeychainStatus::Unavailable : KeychainStatus::Failed, {}};
    }
    SecretValue* secret = secret_item_get_secret(item);
    if (!secret)
        return {KeychainStatus::Failed, {}};
    gsize length = 0;
    gchar const* bytes = secret_value_get(secret, &length);
    // Copied by length, so zero bytes survive, and before the unref that may free `bytes`.
    KeychainRead read {KeychainStatus::Ok, std::string(bytes, length)};
    secret_value_unref(secret);
    return read;
}

KeychainStatus SecretServiceKeychain::write(std::string_view account, std::string_view value)
{
    Conversation talk(m_deadline);
    if (!talk.open())
        return KeychainStatus::Unavailable;
    // Without an open default collection the store would prompt (unlock or create a keyring).
    if (talk.default_collection() != Conversation::Lock::Open)
        return KeychainStatus::Unavailable;

    // A string_view need not end in a zero byte, which the table's C strings need. The copy must
    // outlive the store step.
    std::string account_text(account);
    std::unique_ptr<GHashTable, HashTableUnref> attributes(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(attributes.get(), const_cast<char*>("service"), const_cast<char*>(m_service.c_str()));
    g_hash_table_insert(attributes.get(), const_cast<char*>("account"), account_text.data());
    std::string label = m_service + " " + account_text;
    SecretValue* secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    auto result = talk.wait([&](GAsyncReadyCallback done, gpointer data) {
        // An entry in this collection with the same attributes is replaced, so a second write for
        // an account updates its value.
        secret_service_store(talk.service(), &schema, attributes.get(), SECRET_COLLECTION_DEFAULT, label.c_str(),
            secret, talk.cancellable(), done, data);
    });
    secret_value_unref(secret);
    GError* error = nullptr;
    if (!secret_service_store_finish(talk.service(), result.get(), &error)) {
        if (error)
            g_error_free(error);
        return talk.timed_out() ? KeychainStatus::Unavailable : KeychainStatus::Failed;
    }
    return KeychainStatus::Ok;
}

KeychainStatus SecretServiceKeychain::erase(std::string_view account)
{
    Conversation talk(m_deadline);
    if (!talk.open())
        return KeychainStatus::Unavailable;
    if (talk.default_collection() == Conversation::Lock::Locked || talk.timed_out())
        return KeychainStatus::Unavailable;
    ItemList items;
    if (!talk.search(m_service, std::string(account), items))
        return talk.timed_out() ? KeychainStatus::Unavailable : KeychainStatus::Failed;
    // Checked before the first delete, so a locked entry does not leave the account half erased.
    if (any_locked(items.get()))
        return KeychainStatus::Unavailable;
    // Every match goes, since a leftover duplicate would be found by the next read. With no match
    // the loop is skipped and the answer is Ok. A failure stops it, with the earlier entries
    // already gone.
    for (GList* entry = items.get(); entry; entry = entry->next) {
        auto* item = SECRET_ITEM(entry->data);
        auto result = talk.wait([&](GAsyncReadyCallback done, gpointer data) {
            secret_item_delete(item, talk.cancellable(), done, data);
        });
        GError* error = nullptr;
        if (!secret_item_delete_finish(item, result.get(), &error)) {
            if (error)
                g_error_free(error);
            return talk.timed_out() ? KeychainStatus::Unavailable : KeychainStatus::Failed;
        }
    }
    return KeychainStatus::Ok;
}

}
