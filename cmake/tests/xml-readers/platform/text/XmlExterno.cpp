// The reader itself.
void Le(const std::string& t) { xmlCtxtReadMemory(nullptr, t.data(), 1, nullptr, nullptr, 0); }
