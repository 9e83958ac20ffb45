#pragma once
// The names under which the note's record holds each of its parties (the recipient, the delivery and
// pick-up places, the carrier): its own code and what the person register gives it (documents,
// name, address). The register's reader writes them and the filler reads them through these
// constants (each value under its member's name), so both sides name the same field and a misspelt
// member does not compile.

namespace qv::nfe::campos {

struct ParteNFe {
  const char* codigo;
  const char* cnpj;
  const char* cpf;
  const char* ieJuridica;
  const char* ieFisica;
  const char* nome;
  const char* email;
  const char* fone;
  const char* endereco;
  const char* numero;
  const char* complemento;
  const char* bairro;
  const char* codCidade;
  const char* cidade;
  const char* uf;
  const char* cep;
  const char* codPais;
  const char* pais;
};

inline constexpr ParteNFe kDestinatario{
    .codigo = "CODDESTINATARIO", .cnpj = "CNPJDESTINATARIO", .cpf = "CPFDESTINATARIO",
    .ieJuridica = "IEJURIDICADESTINATARIO", .ieFisica = "IEFISICADESTINATARIO", .nome = "NOMEDESTINATARIO",
    .email = "EMAILDESTINATARIO", .fone = "FONEDESTINATARIO", .endereco = "ENDERECODESTINATARIO",
    .numero = "NUMEROENDDESTINATARIO", .complemento = "COMPLEMENTODESTINATARIO", .bairro = "BAIRRODESTINATARIO",
    .codCidade = "CODCIDADEDESTINATARIO", .cidade = "CIDADEDESTINATARIO", .uf = "UFDESTINATARIO",
    .cep = "CEPDESTINATARIO", .codPais = "CODPAISDESTINATARIO", .pais = "PAISDESTINATARIO"};
inline constexpr ParteNFe kEntrega{
    .codigo = "CODENTREGA", .cnpj = "CNPJENTREGA", .cpf = "CPFENTREGA", .ieJuridica = "IEJURIDICAENTREGA",
    .ieFisica = "IEFISICAENTREGA", .nome = "NOMEENTREGA", .email = "EMAILENTREGA", .fone = "FONEENTREGA",
    .endereco = "ENDERECOENTREGA", .numero = "NUMEROENDENTREGA", .complemento = "COMPLEMENTOENTREGA",
    .bairro = "BAIRROENTREGA", .codCidade = "CODCIDADEENTREGA", .cidade = "CIDADEENTREGA", .uf = "UFENTREGA",
    .cep = "CEPENTREGA", .codPais = "CODPAISENTREGA", .pais = "PAISENTREGA"};
inline constexpr ParteNFe kRetirada{
    .codigo = "CODRETIRADA", .cnpj = "CNPJRETIRADA", .cpf = "CPFRETIRADA", .ieJuridica = "IEJURIDICARETIRADA",
    .ieFisica = "IEFISICARETIRADA", .nome = "NOMERETIRADA", .email = "EMAILRETIRADA", .fone = "FONERETIRADA",
    .endereco = "ENDERECORETIRADA", .numero = "NUMEROENDRETIRADA", .complemento = "COMPLEMENTORETIRADA",
    .bairro = "BAIRRORETIRADA", .codCidade = "CODCIDADERETIRADA", .cidade = "CIDADERETIRADA", .uf = "UFRETIRADA",
    .cep = "CEPRETIRADA", .codPais = "CODPAISRETIRADA", .pais = "PAISRETIRADA"};
inline constexpr ParteNFe kTransportador{
    .codigo = "CODTRANSPORTADOR", .cnpj = "CNPJTRANSPORTADOR", .cpf = "CPFTRANSPORTADOR",
    .ieJuridica = "IEJURIDICATRANSPORTADOR", .ieFisica = "IEFISICATRANSPORTADOR", .nome = "NOMETRANSPORTADOR",
    .email = "EMAILTRANSPORTADOR", .fone = "FONETRANSPORTADOR", .endereco = "ENDERECOTRANSPORTADOR",
    .numero = "NUMEROENDTRANSPORTADOR", .complemento = "COMPLEMENTOTRANSPORTADOR", .bairro = "BAIRROTRANSPORTADOR",
    .codCidade = "CODCIDADETRANSPORTADOR", .cidade = "CIDADETRANSPORTADOR", .uf = "UFTRANSPORTADOR",
    .cep = "CEPTRANSPORTADOR", .codPais = "CODPAISTRANSPORTADOR", .pais = "PAISTRANSPORTADOR"};

// What the register gives the recipient alone: a company's registered name and SUFRAMA
// registration, a person's kind of taxpayer.
inline constexpr const char* kRazaoSocialDestinatario = "NOMERAZAOSOCIAL";
inline constexpr const char* kSuframaDestinatario = "SUFRAMADESTINATARIO";
inline constexpr const char* kContribuinteFisicoDestinatario = "TIPOCONTRIBFISICODEST";

}  // namespace qv::nfe::campos
