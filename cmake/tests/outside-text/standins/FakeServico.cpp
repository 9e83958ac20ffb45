/*
 * Converts text to int through std::stoi, which throws when the text has no leading number.
 */
#include <string>
int Porta(const std::string& s) { return std::stoi(s); }
