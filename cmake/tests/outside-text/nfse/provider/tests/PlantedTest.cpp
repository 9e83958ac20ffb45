// Test code may use std::regex to check what the program wrote.
#include <regex>
static const std::regex kEsperado("ok");
