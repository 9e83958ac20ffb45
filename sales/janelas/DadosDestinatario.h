#pragma once
// What the order window keeps about its recipient and seller for their hints and the delivery
// address text: tax ids, phones and an address, all as text.

#include <cstdint>
#include <string>

namespace qv::core {
class TClasseBase;
}

namespace qv::vendas {

struct TDadosDestinatario {
  std::string Cnpj, Cpf, IE, Suframa, Fone, CEP, Logradouro, NumeroLogradouro, Complemento, Bairro, CodigoMunicipio,
      Municipio, UF, CodigoPais, Pais, Rota, Celular;

  // Street, number, district, postcode, town and state joined by ", ", empty parts kept.
  std::string DadosFormatado() const;
  // Every field emptied; the route only when `rota`.
  void Limpa(bool rota = true);
  // From a person row: the company's CNPJ with its IE and Suframa, else the CPF with the personal
  // IE; the first phone and cell phone.
  void PreencheDocumentos(const qv::core::TClasseBase& pessoa);
  // From an address row or a person row (the same field names); the country code only when `pais`.
  void PreencheEndereco(const qv::core::TClasseBase& endereco, bool pais = true);
};

// The recipient's hint: empty without a recipient; its route is the last line.
std::string HintDestinatario(const TDadosDestinatario& d, std::int64_t codDestinatario);
// The seller's hint: the same lines from the tax id to the country, without title or route.
std::string HintFuncionario(const TDadosDestinatario& d, std::int64_t codVendedor);
// The quotation's hint of its client or seller: contact and address in eight lines; empty without
// the person.
std::string HintPessoaOrcamento(const TDadosDestinatario& d, std::int64_t codPessoa);

}  // namespace qv::vendas
