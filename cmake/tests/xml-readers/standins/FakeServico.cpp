// A stand-in of an outside service reads its requests as it likes.
void Pedido(const std::string& t) { xmlReadMemory(t.data(), 1, nullptr, nullptr, 0); }
