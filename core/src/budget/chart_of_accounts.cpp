#include <quillane/budget/chart_of_accounts.h>

#include <array>

namespace quillane::budget {

namespace {

constexpr std::array<AccountGroup, 4> groups { {
    { "atl", "Above the line" },
    { "production", "Production" },
    { "post", "Post-production" },
    { "other", "Other" },
} };

constexpr std::array<Account, 31> accounts { {
    { "1100", "Story & rights", "atl" },
    { "1200", "Writers", "atl" },
    { "1300", "Producers", "atl" },
    { "1400", "Director", "atl" },
    { "1500", "Cast", "atl" },
    { "2000", "Production staff", "production" },
    { "2100", "Background", "production" },
    { "2200", "Art department", "production" },
    { "2300", "Set construction", "production" },
    { "2500", "Set dressing", "production" },
    { "2600", "Props", "production" },
    { "2700", "Wardrobe", "production" },
    { "2800", "Makeup & hair", "production" },
    { "2900", "Grip & electric", "production" },
    { "3000", "Camera", "production" },
    { "3200", "Production sound", "production" },
    { "3300", "Transportation", "production" },
    { "3400", "Locations", "production" },
    { "3500", "Picture vehicles & animals", "production" },
    { "3600", "Special effects & stunts", "production" },
    { "3700", "Catering & craft services", "production" },
    { "3800", "Media & data", "production" },
    { "4000", "Editorial", "post" },
    { "4100", "Music", "post" },
    { "4200", "Post sound", "post" },
    { "4300", "Visual effects", "post" },
    { "4400", "Color, titles & deliverables", "post" },
    { "5000", "Insurance", "other" },
    { "5100", "Legal & accounting", "other" },
    { "5200", "General expenses", "other" },
    { "5300", "Marketing & festivals", "other" },
} };

}

std::span<AccountGroup const> account_groups()
{
    return groups;
}

std::span<Account const> chart_of_accounts()
{
    return accounts;
}

int chart_index(std::string_view code)
{
    // Asked once per line and per expense of every summary: compare numbers, not texts.
    if (code.size() != 4)
        return -1;
    int number = 0;
    for (char c : code) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    static constexpr std::array<int, 31> numbers { 1100, 1200, 1300, 1400, 1500, 2000, 2100, 2200, 2300, 2500, 2600, 2700,
        2800, 2900, 3000, 3200, 3300, 3400, 3500, 3600, 3700, 3800, 4000, 4100, 4200, 4300, 4400, 5000, 5100, 5200, 5300 };
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] == number)
            return static_cast<int>(i);
    return -1;
}

}
