// A stand-in of an outside service reads its requests as it likes.
#include "platform/text/Inteiro.h"
int Pedido(const std::string& s) { return static_cast<int>(std::stod(s)); }
