// A test parses whatever it wants.
void Teste(const std::string& t) { xmlFreeDoc(xmlReadMemory(t.data(), 1, nullptr, nullptr, 0)); }
