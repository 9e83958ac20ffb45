// The one place this house allows std::regex.
#include <regex>
static const std::regex kPadrao("[0-9]+");
