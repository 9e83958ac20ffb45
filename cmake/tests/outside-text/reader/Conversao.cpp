#include <cstdlib>
#include <string>

// std::stoi named in a comment passes; the calls below do not.
int Quantidade(const std::string& campo) { return std::stoi(campo); }
long Prazo(const char* texto) { return strtol(texto, nullptr, 10); }
int Parcelas(const char* texto) { return atoi(texto); }
/* a block comment with std::stol( passes too */
long long ProprioStrtol(const char* t) { return qv::text::strtol(t); }
