// A test converts as it likes.
#include "platform/text/Inteiro.h"
int Teste(const std::string& s) { return static_cast<int>(std::stod(s)); }
