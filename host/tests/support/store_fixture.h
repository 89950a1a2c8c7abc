/*
 * Gives each test fresh app folders and a keychain with a known file key, and seals or opens
 * project files without using the store. SetUp points two environment variables at the temporary
 * folder and TearDown restores them; they belong to the whole process, so these tests can't share
 * one process in parallel. Sealing and opening both go through gcm and agree on one layout: magic,
 * nonce, ciphertext, tag.
 */
#pragma once

#include "memory_keychain.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quillane::host::testing {

// The app's data and configuration folders in a fresh temporary folder for each test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_autofree char* folder = g_dir_make_tmp("quillane-store-test-XXXXXX", nullptr);
        root = folder;
        for (char const* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            char const* value = std::getenv(name);
            // An empty string stands for a variable that wasn't set, and TearDown unsets it again.
            saved.emplace_back(name, value ? value : "");
        }
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // With the key already there, saves don't make a new one, and tests can open the files
        // with key().
        keychain.entries["quillane.files"] = key_base64;
    }

    void TearDown() override
    {
        for (auto const& [name, value] : saved)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        // The error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::filesystem::path projects() const { return root / "data/com.quillane.desktop/projects"; }

    static std::string read_file(std::filesystem::path const& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static void write_file(std::filesystem::path const& file, std::string const& bytes)
    {
        // Lets a test plant a file before any save has made the projects folder.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    std::vector<std::pair<std::string, std::string>> saved;
    MemoryKeychain keychain;

    // The file key of these tests: bytes 0x00..0x1f.
    static constexpr char const* key_base64 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
    static std::string key()
    {
        std::string bytes;
        for (int i = 0; i < 32; ++i)
            bytes += static_cast<char>(i);
        return bytes;
    }
};

// AES-256-GCM straight through OpenSSL, as Web Crypto does it, to check the files from outside.
inline std::string gcm(bool encrypt, std::string const& key, std::string const& nonce, std::string const& input,
    std::string& tag, bool* verified = nullptr)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    auto const* k = reinterpret_cast<unsigned char const*>(key.data());
    auto const* iv = reinterpret_cast<unsigned char const*>(nonce.data());
    // GCM neither pads nor shortens, so the output is exactly as long as the input.
    std::string output(input.size(), '\0');
    int length = 0;
    EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, k, iv, encrypt ? 1 : 0);
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(output.data()), &length,
        reinterpret_cast<unsigned char const*>(input.data()), static_cast<int>(input.size()));
    if (encrypt) {
        // The tag can be fetched only after the final step.
        EVP_CipherFinal_ex(context, nullptr, &length);
        tag.assign(16, '\0');
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, tag.data());
    } else {
        // When decrypting, the tag must be set before the final step, which is where it is
        // checked. The output is already filled by then, so callers must look at verified before
        // they use it.
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16, tag.data());
        unsigned char end[16];
        bool ok = EVP_CipherFinal_ex(context, end, &length) == 1;
        if (verified)
            *verified = ok;
    }
    EVP_CIPHER_CTX_free(context);
    return output;
}

// The text inside an encrypted project file's bytes, or nothing when it does not verify.
inline std::optional<std::string> open_project_file(std::string const& key, std::string const& file)
{
    // 35 bytes is a file with empty text. The length check also keeps the subtraction below from
    // wrapping round: a 40-byte file has 5 bytes of text from offset 19 and its tag from offset
    // 24.
    if (file.size() < 35 || file.compare(0, 7, "QLENC1\n") != 0)
        return std::nullopt;
    std::string tag = file.substr(file.size() - 16);
    bool verified = false;
    std::string text = gcm(false, key, file.substr(7, 12), file.substr(19, file.size() - 35), tag, &verified);
    if (!verified)
        return std::nullopt;
    return text;
}

// An encrypted project file made by hand.
inline std::string seal_project_file(std::string const& key, std::string const& text)
{
    // Twelve characters for the 12-byte nonce, fixed so that the same key and text give the same
    // file each time.
    std::string nonce = "0123456789ab";
    std::string tag;
    std::string ciphertext = gcm(true, key, nonce, text, tag);
    return "QLENC1\n" + nonce + ciphertext + tag;
}

}
