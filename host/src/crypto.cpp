/*
 * Provides random bytes, AES-256-GCM sealing and opening through OpenSSL, strict Base64 in both
 * directions and a UTF-8 check. `gcm_seal` draws a fresh nonce from `random_bytes` and stores it
 * with the ciphertext and tag, so that `gcm_open` needs only the key and that one string. Failures
 * of the random, cipher and decoding functions come back as an empty optional, which callers must
 * tell apart from an empty string: opening a sealed empty plaintext succeeds.
 */
#include "crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace quillane::host {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

unsigned char const* bytes_of(std::string_view text)
{
    return reinterpret_cast<unsigned char const*>(text.data());
}

unsigned char* bytes_of(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

// EVP takes int lengths: larger inputs go through in pieces.
constexpr std::size_t chunk_bytes = 1u << 30;

// GCM turns out as many bytes as it takes in, which lets the one offset `done` serve input and
// output alike; any other count is treated as a failure. Empty input makes no call and succeeds.
bool update(EVP_CIPHER_CTX* context, bool encrypting, unsigned char* out, std::string_view in)
{
    for (std::size_t done = 0; done < in.size();) {
        std::size_t piece = std::min(chunk_bytes, in.size() - done);
        int written = 0;
        int ok = encrypting
            ? EVP_EncryptUpdate(context, out + done, &written, bytes_of(in) + done, static_cast<int>(piece))
            : EVP_DecryptUpdate(context, out + done, &written, bytes_of(in) + done, static_cast<int>(piece));
        if (ok != 1 || written != static_cast<int>(piece))
            return false;
        done += piece;
    }
    return true;
}

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}

std::optional<std::string> random_bytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // RAND_bytes takes an int, so a larger count is refused before the cast could change it.
    if (count > INT_MAX || RAND_bytes(bytes_of(bytes), static_cast<int>(count)) != 1)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> gcm_seal(std::string_view key, std::string_view plaintext)
{
    if (key.size() != gcm_key_bytes)
        return std::nullopt;
    auto nonce = random_bytes(gcm_nonce_bytes);
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!nonce || !context)
        return std::nullopt;
    // Sized in full up front so that the cipher writes in place: 5 bytes of plaintext give 12 + 5
    // + 16 = 33.
    std::string sealed(gcm_nonce_bytes + plaintext.size() + gcm_tag_bytes, '\0');
    sealed.replace(0, gcm_nonce_bytes, *nonce);
    unsigned char* out = bytes_of(sealed);
    int tail = 0;
    // The order matters: cipher first, then nonce length, then key and nonce, the nonce being read
    // from the start of `sealed`. The tag can be fetched only after EVP_EncryptFinal_ex, which
    // writes no bytes in GCM, hence the test that `tail` is 0.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, gcm_nonce_bytes, nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes_of(key), out) != 1
        || !update(context.get(), true, out + gcm_nonce_bytes, plaintext)
        || EVP_EncryptFinal_ex(context.get(), out + gcm_nonce_bytes + plaintext.size(), &tail) != 1 || tail != 0
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, gcm_tag_bytes,
               out + gcm_nonce_bytes + plaintext.size()) != 1)
        return std::nullopt;
    return sealed;
}

std::optional<std::string> gcm_open(std::string_view key, std::string_view sealed)
{
    // Nonce and tag alone, 28 bytes, are the shortest input: a sealed empty plaintext. The check
    // also keeps the subtraction below from wrapping around.
    if (key.size() != gcm_key_bytes || sealed.size() < gcm_nonce_bytes + gcm_tag_bytes)
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    std::string_view ciphertext = sealed.substr(gcm_nonce_bytes, sealed.size() - gcm_nonce_bytes - gcm_tag_bytes);
    std::array<unsigned char, gcm_tag_bytes> tag {};
    std::copy_n(bytes_of(sealed) + sealed.size() - gcm_tag_bytes, gcm_tag_bytes, tag.begin());
    // This is filled before the tag is checked, so it must not leave the function unless
    // EVP_DecryptFinal_ex succeeds.
    std::string plaintext(ciphertext.size(), '\0');
    int tail = 0;
    // EVP_DecryptFinal_ex compares the tag in constant time.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, gcm_nonce_bytes, nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes_of(key), bytes_of(sealed)) != 1
        || !update(context.get(), false, bytes_of(plaintext), ciphertext)
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, gcm_tag_bytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), bytes_of(plaintext) + plaintext.size(), &tail) != 1)
        return std::nullopt;
    return plaintext;
}

std::string base64_encode(std::string_view bytes)
{
    std::string text;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    auto const* in = bytes_of(bytes);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form a 24-bit number, cut into four 6-bit indexes: "Man" is 0x4D616E, which
        // gives 19, 22, 5 and 46, so "TWFu".
        unsigned value = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
        text += alphabet[value >> 18 & 63];
        text += alphabet[value >> 12 & 63];
        text += alphabet[value >> 6 & 63];
        text += alphabet[value & 63];
    }
    if (std::size_t rest = bytes.size() - i) {
        // The missing bytes count as zero bits. One byte left over gives two characters and "==",
        // so "M" becomes "TQ=="; two give three characters and "=".
        unsigned value = in[i] << 16 | (rest == 2 ? in[i + 1] << 8 : 0);
        text += alphabet[value >> 18 & 63];
        text += alphabet[value >> 12 & 63];
        text += rest == 2 ? alphabet[value >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> base64_decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding counts only at the end of the last group. An "=" anywhere else reaches `digit`,
        // which gives -1, so "TQ=A" is refused.
        int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        unsigned value = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            int d = digit(text[i + k]);
            if (d < 0)
                return std::nullopt;
            value = value << 6 | static_cast<unsigned>(d);
        }
        // Moves the digits to where a full group would have them, so that the same byte shifts fit
        // each case. "TQ==" gives 19 << 6 | 16 = 0x4D0, shifted by 12 to 0x4D0000, hence "M";
        // "TR==" leaves 0x4D1000 and is refused.
        value <<= 6 * padding;
        // The bits that padding leaves unused must be zero, or two texts would decode alike.
        if ((padding == 1 && (value & 0xFF)) || (padding == 2 && (value & 0xFFFF)))
            return std::nullopt;
        bytes += static_cast<char>(value >> 16 & 0xFF);
        if (padding < 2)
            bytes += static_cast<char>(value >> 8 & 0xFF);
        if (padding < 1)
            bytes += static_cast<char>(value & 0xFF);
    }
    return bytes;
}

bool is_valid_utf8(std::string_view text)
{
    auto const* s = bytes_of(text);
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        // The range of the second byte depends on the first. E0 80 80 would be an overlong zero,
        // ED A0 80 the surrogate U+D800, and F4 90 80 80 would be U+110000, past the last code
        // point.
        unsigned lowest_second = 0x80, highest_second = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                lowest_second = 0xA0;  // overlong
            if (c == 0xED)
                highest_second = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                lowest_second = 0x90;
            if (c == 0xF4)
                highest_second = 0x8F;
        } else
            return false;
        // The length is compared first, so a character cut off at the end is refused before bytes
        // past the text are read.
        if (n - i < length || s[i + 1] < lowest_second || s[i + 1] > highest_second)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

}
