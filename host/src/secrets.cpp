/*
 * Gives the interface commands to read, save and delete secrets and to check or unlock the
 * keychain. Names pass an allow list before the keychain is touched; the file key then takes its
 * own functions and the other names go straight to the keychain. The resulting status becomes
 * either a value or a message for the user. The commands hold the keychain by reference, so it
 * must outlive the table.
 */
#include "secrets.h"

#include "file_key.h"
#include "store_messages.h"

#include <array>

namespace quillane::host {

namespace {

// Each prefix ends in its colon, and the rest of the name must pass is_suffix: "devices:ab_1" is
// allowed, "devices:" and "devices:a:b" are not.
constexpr std::array prefixes = {
    std::string_view("project-secret:"),
    std::string_view("project-epoch:"),
    std::string_view("project-old-secrets:"),
    std::string_view("rekey-pending:"),
    std::string_view("devices:"),
    std::string_view("relay-token:"),
    std::string_view("cloud-device:"),
    std::string_view("share-links:"),
};

constexpr std::size_t max_suffix = 128;
constexpr std::size_t min_address = 8;
constexpr std::size_t max_address = 200;

bool is_alphanumeric(char c)
{
    // Plain ASCII ranges, so the locale has no say in which names are allowed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Bytes stand for characters here: any byte of a non-ASCII character fails both checks.
bool is_suffix(std::string_view suffix)
{
    if (suffix.empty() || suffix.size() > max_suffix)
        return false;
    for (char c : suffix)
        if (!is_alphanumeric(c) && c != '-' && c != '_')
            return false;
    return true;
}

bool is_backend_address(std::string_view address)
{
    if (address.size() < min_address || address.size() > max_address)
        return false;
    bool secure = address.starts_with("https://");
    bool local = address.size() >= 16
        && (address.substr(0, 16) == "http://127.0.0.1" || address.substr(0, 16) == "http://localhost");
    if (!secure && !local)
        return false;
    // Leaves out '?', '#', '@' and '%', so an address with a query, a fragment, a user name or an
    // escape is refused.
    for (char c : address)
        if (!is_alphanumeric(c) && c != ':' && c != '/' && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

bool is_file_key(std::string const& name)
{
    return name == file_key_name;
}

}

bool is_allowed_secret_name(std::string_view name)
{
    if (name == file_key_name || name == "cowrite-pairing")
        return true;
    // 8 is the length of "account:". The address check decides alone here, as is_suffix would
    // refuse the ':' and '/' of an address.
    if (name.starts_with("account:"))
        return is_backend_address(name.substr(8));
    for (auto prefix : prefixes)
        if (name.starts_with(prefix) && is_suffix(name.substr(prefix.size())))
            return true;
    return false;
}

namespace {

char const* lock_word(KeychainLock lock)
{
    switch (lock) {
    case KeychainLock::Open:
        return "open";
    case KeychainLock::Locked:
        return "locked";
    case KeychainLock::Absent:
        // Shares the return after the switch, which also gives every path a value.
        break;
    }
    return "absent";
}

}

void add_secret_commands(CommandTable& table, Keychain& keychain)
{
    // What the interface needs when the file key can't be had: wait for an unlock ("locked"), or keep its
    // work unencrypted on a desktop without a credential store ("absent"). Off the main thread: the
    // Secret Service may be slow to answer, and the unlock waits for the user.
    table.add({"keychain_status", {}, [&keychain](Args const&) { return Answer::ok(lock_word(keychain.lock_state())); },
        Runs::InBackground});
    // Answers with the state after the prompt, so a dismissed one comes back as "locked" and not
    // as an error.
    table.add({"keychain_unlock", {}, [&keychain](Args const&) { return Answer::ok(lock_word(keychain.unlock())); },
        Runs::InBackground});

    table.add({"secret_get", {{"key", ArgType::Text}}, [&keychain](Args const& args) {
        auto const& name = args.text("key");
        if (!is_allowed_secret_name(name))
            return Answer::error(messages::unknown_secret);
        // The file key is made here when missing, by the one creator in the host, so the interface never
        // makes a second one.
        KeychainRead read = is_file_key(name) ? file_key_text(keychain) : keychain.read(name);
        switch (read.status) {
        case KeychainStatus::Ok:
            return Answer::ok(std::move(read.value));
        case KeychainStatus::Missing:
            // An ordinary secret that was never saved is an empty success, which the interface can
            // tell from a failed read. For the file key, Missing is an error even so.
            return is_file_key(name) ? Answer::error(messages::file_key_not_saved) : Answer::ok();
        case KeychainStatus::Unavailable:
            return Answer::error(messages::keychain_unavailable);
        case KeychainStatus::Failed:
            break;
        }
        return Answer::error(messages::keychain_not_read);
    }});

    table.add({"secret_set", {{"key", ArgType::Text}, {"value", ArgType::Text}}, [&keychain](Args const& args) {
        auto const& name = args.text("key");
        auto const& value = args.text("value");
        // The size comes first, so a value that is too large gets this message even under an
        // unknown name. The limit itself is still allowed.
        if (value.size() > max_secret_bytes)
            return Answer::error(messages::secret_too_large);
        if (!is_allowed_secret_name(name))
            return Answer::error(messages::unknown_secret);
        // The file key's text goes through its own writer instead of being stored as it came.
        auto status = is_file_key(name) ? write_file_key_text(keychain, value) : keychain.write(name, value);
        if (status == KeychainStatus::Ok)
            return Answer::ok();
        return Answer::error(status == KeychainStatus::Unavailable ? messages::keychain_unavailable
                                                                   : messages::keychain_not_saved);
    }});

    table.add({"secret_delete", {{"key", ArgType::Text}}, [&keychain](Args const& args) {
        auto const& name = args.text("key");
        if (!is_allowed_secret_name(name))
            return Answer::error(messages::unknown_secret);
        // The same split as in reading and saving: the file key must not be erased through the
        // plain call.
        auto status = is_file_key(name) ? erase_file_key(keychain) : keychain.erase(name);
        if (status == KeychainStatus::Ok)
            return Answer::ok();
        return Answer::error(status == KeychainStatus::Unavailable ? messages::keychain_unavailable
                                                                   : messages::keychain_not_updated);
    }});
}

}
