#pragma once
// Documents no other test uses, valid by their published check digits.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace qvtest {

// A CNPJ no other test uses: twelve digits of `n` and the two check digits of the published rule
// (modulo 11, weights 2 to 9 from the right), with its mask. `filial` is the order after the root.
inline std::string Cnpj(std::int64_t n, int filial = 1) {
  char base[16];
  std::snprintf(base, sizeof base, "%08lld%04d", static_cast<long long>(n % 100000000), filial);
  std::string d = base;
  for (int k = 0; k < 2; ++k) {
    int soma = 0, peso = 2;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
      soma += (*it - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    d += static_cast<char>('0' + (soma % 11 < 2 ? 0 : 11 - soma % 11));
  }
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

// Every grant a first user needs here: the users' window (changing users), the company's.
inline nlohmann::json Permissoes() { return nlohmann::json::array({{603, 1}, {603, 2}, {603, 3}, {601, 1}, {601, 2}}); }

// The body of a network's self-registration (cadastro/rede): its first company and administrator.
inline nlohmann::json Rede(const std::string& cnpj, const std::string& razao, const std::string& senha,
                           bool adesao = false) {
  return {{"empresa", {{"RAZAO", razao}, {"FANTASIA", razao}, {"CNPJ", cnpj}, {"TENANTE", 1}}},
          {"rede", "REDE " + razao},
          {"usuario", {{"nome", "ADMINISTRADOR " + razao}, {"login", "ADMIN"}, {"senha", senha}}},
          {"permissoes", Permissoes()},
          {"adesao", adesao}};
}

}  // namespace qvtest
