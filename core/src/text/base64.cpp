/*
 * Decodes base64 strictly: a character outside the alphabet, even a space or line break, refuses
 * the whole text. Empty input gives empty bytes.
 */
#include <quillane/text/base64.h>

#include <array>

namespace quillane::text {

std::optional<Bytes> decode_base64(std::string_view encoded)
{
    static constexpr auto values = [] {
        std::array<std::int8_t, 256> table {};
        table.fill(-1);
        constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < alphabet.size(); ++i)
            table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
        return table;
    }();
    // Padding may be left out, but is stripped only from a complete length: "QQ==" and "QQ" both
    // decode, while "QQ=" fails on its equals sign.
    if (encoded.size() % 4 == 0 && !encoded.empty()) {
        std::size_t padding = 0;
        while (padding < 2 && encoded.size() > padding && encoded[encoded.size() - 1 - padding] == '=')
            ++padding;
        encoded.remove_suffix(padding);
    }
    if (encoded.size() % 4 == 1)
        return std::nullopt;
    Bytes out;
    out.reserve(encoded.size() / 4 * 3 + 2);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : encoded) {
        std::int8_t const value = values[static_cast<unsigned char>(c)];
        if (value < 0)
            return std::nullopt;
        // For "QQ", 16 and 16 make 1040 in 12 bits; shifting by 4 gives the byte 65. The leftover
        // bits are dropped.
        buffer = buffer << 6 | std::uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t(buffer >> bits));
        }
    }
    return out;
}

}
