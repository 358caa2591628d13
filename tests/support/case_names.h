#pragma once

#include <cctype>
#include <string>

namespace tidewinder::testing
{

// GoogleTest name for a parameterised case from its `description` text.
struct CaseName
{
    template <typename Info>
    std::string operator() (const Info& info) const
    {
        std::string name = info.param.description;
        for (auto& c : name)
            if (! std::isalnum (static_cast<unsigned char> (c)))
                c = '_';
        return name;
    }
};

} // namespace tidewinder::testing
