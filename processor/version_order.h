#pragma once

#include <string>
#include <vector>

namespace tidewinder
{

// Reads the leading dot-separated numbers of a version text and keeps the rest as its suffix:
// "1.2.3-beta2" gives [1, 2, 3] and "-beta2", "v1.2" gives no numbers and "v1.2" as suffix.
// A number of more than nine digits makes the whole text unreadable: both outputs end empty.
void parseVersion (const std::string& version, std::vector<int>& components, std::string& suffix);

// Splits a suffix into its text and its trailing digits: "-beta12" gives "-beta" and "12".
void splitVersionSuffix (const std::string& suffix, std::string& text, std::string& digits);

// A text is a version when it starts with a number that parseVersion can read.
bool isVersion (const std::string& version);

// True when latest is a later release than current. Missing numbers count as 0, a release is
// later than its pre-releases, and a text that is not a version is never later.
bool isNewerVersion (const std::string& latest, const std::string& current);

} // namespace tidewinder
