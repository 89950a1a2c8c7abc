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
    for (std::size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].code == code)
            return static_cast<int>(i);
    return -1;
}

}
