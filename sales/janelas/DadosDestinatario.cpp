/*
 * Turns person and address rows into a text record, and that record into the hints and the
 * one-line address. Both Preenche methods read their fields through one helper, so a missing,
 * empty or null field becomes empty text. They overwrite the members they name and leave the rest,
 * so Limpa has to run before the record passes to another person. The Hint functions just read the
 * record; the code they receive serves to tell whether there is a person at all.
 */
#include "sales/janelas/DadosDestinatario.h"

#include "core/data/ClasseBase.h"

namespace qv::vendas {

namespace {

// A field never filled shows nothing, not a zero.
std::string Texto(const qv::core::TClasseBase& c, const char* campo) {
  // Asked first, so that GetCampo runs on an existing field.
  if (!c.CampoExiste(campo)) return {};
  const auto v = c.GetCampo(campo);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}

// The lines both hints share, from the tax id to the country, each after "\r\n" but the first.
std::string LinhasPessoa(const TDadosDestinatario& d) {
  // An empty Cnpj selects the CPF label, so a record with neither id still opens with a bare CPF
  // line.
  std::string h = d.Cnpj.empty() ? " - CPF: " + d.Cpf : " - CNPJ: " + d.Cnpj;
  const std::pair<const char*, const std::string*> linhas[] = {
      {" - IE: ", &d.IE},           {" - Suframa: ", &d.Suframa},
      {" - Fone: ", &d.Fone},       {" - CEP: ", &d.CEP},
      {" - Logradouro: ", &d.Logradouro}, {" - Complemento: ", &d.Complemento},
      {" - Número: ", &d.NumeroLogradouro}, {" - Bairro: ", &d.Bairro},
      {" - Código Município: ", &d.CodigoMunicipio}, {" - Município: ", &d.Municipio},
      {" - UF: ", &d.UF},           {" - Código País: ", &d.CodigoPais},
      {" - País: ", &d.Pais},
  };
  for (const auto& [rotulo, valor] : linhas) h += std::string("\r\n") + rotulo + *valor;
  return h;
}

}  // namespace

std::string TDadosDestinatario::DadosFormatado() const {
  return Logradouro + ", " + NumeroLogradouro + ", " + Bairro + ", " + CEP + ", " + Municipio + ", " + UF;
}

void TDadosDestinatario::Limpa(bool rota) {
  // Saved before the whole struct is reset: Limpa(false) puts the route back, Limpa() leaves it
  // empty.
  const std::string r = Rota;
  *this = {};
  if (!rota) Rota = r;
}

void TDadosDestinatario::PreencheDocumentos(const qv::core::TClasseBase& pessoa) {
  // The CNPJ decides: with one, IE comes from IEJURIDICA; without, from IEFISICA, and Suframa is
  // not touched.
  if (!Texto(pessoa, "CNPJ").empty()) {
    Cnpj = Texto(pessoa, "CNPJ");
    IE = Texto(pessoa, "IEJURIDICA");
    Suframa = Texto(pessoa, "SUFRAMA");
  } else {
    Cpf = Texto(pessoa, "CPF");
    IE = Texto(pessoa, "IEFISICA");
  }
  Fone = Texto(pessoa, "TELEFONE1");
  Celular = Texto(pessoa, "CELULAR1");
}

void TDadosDestinatario::PreencheEndereco(const qv::core::TClasseBase& e, bool pais) {
  CEP = Texto(e, "CEP");
  Logradouro = Texto(e, "LOGRADOURO");
  NumeroLogradouro = Texto(e, "NUMERO");
  Complemento = Texto(e, "COMPLEMENTOENDERECO");
  Bairro = Texto(e, "BAIRRO");
  CodigoMunicipio = Texto(e, "CODMUNICIPIO");
  Municipio = Texto(e, "MUNICIPIO");
  UF = Texto(e, "UF");
  if (pais) CodigoPais = Texto(e, "CODPAIS");
  Pais = Texto(e, "NOMEPAIS");
}

std::string HintDestinatario(const TDadosDestinatario& d, std::int64_t codDestinatario) {
  if (codDestinatario < 1) return {};
  return " Dados do Destinatário:\r\n" + LinhasPessoa(d) + "\r\n - Rota: " + d.Rota;
}

std::string HintFuncionario(const TDadosDestinatario& d, std::int64_t codVendedor) {
  if (codVendedor < 1) return {};
  return LinhasPessoa(d);
}

std::string HintPessoaOrcamento(const TDadosDestinatario& d, std::int64_t codPessoa) {
  if (codPessoa < 1) return {};
  const std::pair<const char*, const std::string*> linhas[] = {
      {"-Contato: ", &d.Fone},   {"-LOGRADOURO: ", &d.Logradouro}, {"-Número: ", &d.NumeroLogradouro},
      {"-Bairro: ", &d.Bairro},  {"-Complemento: ", &d.Complemento}, {"-Municipio: ", &d.Municipio},
      {"-CEP: ", &d.CEP},        {"-UF: ", &d.UF},
  };
  std::string h;
  // h is empty just before the first line, since each label has text: eight lines get seven
  // breaks.
  for (const auto& [rotulo, valor] : linhas) h += (h.empty() ? "" : "\r\n") + std::string(rotulo) + *valor;
  return h;
}

}  // namespace qv::vendas
