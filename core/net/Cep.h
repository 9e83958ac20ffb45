#pragma once
// TCep: postal-code look-up on the public ViaCEP service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::core {

struct TEndereco {
  std::string CEP;
  std::string Logradouro;
  std::string Bairro;
  std::string Municipio;
  std::string UF;
  std::string CodigoMunicipio;  // IBGE code, as text
};

// What a found address gives the address being typed, for every window alike: the municipality, its
// code and the state always; the street and district only where the code is a street's (a town's
// general code answers its municipality alone, and the street and district typed stay). Names in
// upper case, as the registers keep them.
struct EnderecoDoCep {
  std::string CEP;
  std::optional<std::string> Logradouro, Bairro;
  std::string Municipio, UF;
  std::int64_t CodigoMunicipio = 0;  // 0 where the answer has no IBGE code
  bool Geral() const { return !Logradouro; }
};
EnderecoDoCep EnderecoParaGravar(const TEndereco& achado);

// The addresses of a look-up's answer (one object or a list of them), in its order; those that carry
// "erro" are none. `invalida`: the answer is no JSON.
std::vector<std::unique_ptr<TEndereco>> EnderecosDaResposta(const std::string& corpo, bool& invalida);

class TCep {
 public:
  // The service address and key come from the settings; tests give their own base.
  TCep();
  explicit TCep(std::string baseUrl, std::string chave = {});
  static std::unique_ptr<TCep> create() { return std::make_unique<TCep>(); }

  // Appends the addresses found, in the service's order; true when at least one was found.
  // Failures of the service give false, leave the list as it was and are written to the general log;
  // `Falha` then says what failed (it stays empty when the service answered that it knows no such code).
  bool BuscaCEP(const std::string& cep);

  std::vector<std::unique_ptr<TEndereco>> Endereco;
  std::string Falha;

 private:
  std::string baseUrl_;
  std::string chave_;
};

}  // namespace qv::core
