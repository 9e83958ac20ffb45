#pragma once
// The names under which the CT-e's record holds each of its parties (sender, recipient, shipper,
// receiver and the "other" taker): the person's code and what the register gives it. The model
// writes them and the filler reads them through these constants (each value under its member's
// name), so both sides name the same field and a misspelt member does not compile. Not every party keeps every field (only the recipient a SUFRAMA registration, only the
// sender and the recipient a freight percentage): the name is the one the record would give it.

namespace qv::cte::campos {

struct ParteCTe {
  const char* codigo;
  const char* codigoExterno;
  const char* codEndereco;
  const char* nome;
  const char* razaoSocial;
  const char* cnpj;
  const char* cpf;
  const char* ieJuridica;
  const char* ieFisica;
  const char* contribuinteJuridico;
  const char* contribuinteFisico;
  const char* suframa;
  const char* fone;
  const char* endereco;
  const char* numero;
  const char* complemento;
  const char* bairro;
  const char* codMunicipio;
  const char* municipio;
  const char* uf;
  const char* cep;
  const char* codPais;
  const char* pais;
  const char* percentualFrete;
};

inline constexpr ParteCTe kRemetente{
    .codigo = "CODREMETENTE", .codigoExterno = "CODEXREMETENTE", .codEndereco = "CODENDERECOREMETENTE",
    .nome = "NOMEREMETENTE", .razaoSocial = "RAZAOSOCIALREMETENTE", .cnpj = "CNPJREMETENTE", .cpf = "CPFREMETENTE",
    .ieJuridica = "IEJURIDICAREMETENTE", .ieFisica = "IEFISICAREMETENTE",
    .contribuinteJuridico = "TIPOCONTRIBUINTEJURIDICOREMETENTE",
    .contribuinteFisico = "TIPOCONTRIBUINTEFISICOREMETENTE", .suframa = "SUFRAMAREMETENTE", .fone = "FONEREMETENTE",
    .endereco = "ENDERECOREMETENTE", .numero = "NUMEROENDREMETENTE", .complemento = "COMPLEMENTOREMETENTE",
    .bairro = "BAIRROREMETENTE", .codMunicipio = "CODMUNICIPIOREMETENTE", .municipio = "MUNICIPIOREMETENTE",
    .uf = "UFREMETENTE", .cep = "CEPREMETENTE", .codPais = "CODPAISREMETENTE", .pais = "PAISREMETENTE",
    .percentualFrete = "PERCENTVALORFRETEREMETENTE"};
inline constexpr ParteCTe kDestinatario{
    .codigo = "CODDESTINATARIO", .codigoExterno = "CODEXDESTINATARIO", .codEndereco = "CODENDERECODESTINATARIO",
    .nome = "NOMEDESTINATARIO", .razaoSocial = "RAZAOSOCIALDESTINATARIO", .cnpj = "CNPJDESTINATARIO",
    .cpf = "CPFDESTINATARIO", .ieJuridica = "IEJURIDICADESTINATARIO", .ieFisica = "IEFISICADESTINATARIO",
    .contribuinteJuridico = "TIPOCONTRIBUINTEJURIDICODESTINATARIO",
    .contribuinteFisico = "TIPOCONTRIBUINTEFISICODESTINATARIO", .suframa = "SUFRAMADESTINATARIO",
    .fone = "FONEDESTINATARIO", .endereco = "ENDERECODESTINATARIO", .numero = "NUMEROENDDESTINATARIO",
    .complemento = "COMPLEMENTODESTINATARIO", .bairro = "BAIRRODESTINATARIO",
    .codMunicipio = "CODMUNICIPIODESTINATARIO", .municipio = "MUNICIPIODESTINATARIO", .uf = "UFDESTINATARIO",
    .cep = "CEPDESTINATARIO", .codPais = "CODPAISDESTINATARIO", .pais = "PAISDESTINATARIO",
    .percentualFrete = "PERCENTVALORFRETEDESTINATARIO"};
inline constexpr ParteCTe kExpedidor{
    .codigo = "CODEXPEDIDOR", .codigoExterno = "CODEXEXPEDIDOR", .codEndereco = "CODENDERECOEXPEDIDOR",
    .nome = "NOMEEXPEDIDOR", .razaoSocial = "RAZAOSOCIALEXPEDIDOR", .cnpj = "CNPJEXPEDIDOR", .cpf = "CPFEXPEDIDOR",
    .ieJuridica = "IEJURIDICAEXPEDIDOR", .ieFisica = "IEFISICAEXPEDIDOR",
    .contribuinteJuridico = "TIPOCONTRIBUINTEJURIDICOEXPEDIDOR",
    .contribuinteFisico = "TIPOCONTRIBUINTEFISICOEXPEDIDOR", .suframa = "SUFRAMAEXPEDIDOR", .fone = "FONEEXPEDIDOR",
    .endereco = "ENDERECOEXPEDIDOR", .numero = "NUMEROENDEXPEDIDOR", .complemento = "COMPLEMENTOEXPEDIDOR",
    .bairro = "BAIRROEXPEDIDOR", .codMunicipio = "CODMUNICIPIOEXPEDIDOR", .municipio = "MUNICIPIOEXPEDIDOR",
    .uf = "UFEXPEDIDOR", .cep = "CEPEXPEDIDOR", .codPais = "CODPAISEXPEDIDOR", .pais = "PAISEXPEDIDOR",
    .percentualFrete = "PERCENTVALORFRETEEXPEDIDOR"};
inline constexpr ParteCTe kRecebedor{
    .codigo = "CODRECEBEDOR", .codigoExterno = "CODEXRECEBEDOR", .codEndereco = "CODENDERECORECEBEDOR",
    .nome = "NOMERECEBEDOR", .razaoSocial = "RAZAOSOCIALRECEBEDOR", .cnpj = "CNPJRECEBEDOR", .cpf = "CPFRECEBEDOR",
    .ieJuridica = "IEJURIDICARECEBEDOR", .ieFisica = "IEFISICARECEBEDOR",
    .contribuinteJuridico = "TIPOCONTRIBUINTEJURIDICORECEBEDOR",
    .contribuinteFisico = "TIPOCONTRIBUINTEFISICORECEBEDOR", .suframa = "SUFRAMARECEBEDOR", .fone = "FONERECEBEDOR",
    .endereco = "ENDERECORECEBEDOR", .numero = "NUMEROENDRECEBEDOR", .complemento = "COMPLEMENTORECEBEDOR",
    .bairro = "BAIRRORECEBEDOR", .codMunicipio = "CODMUNICIPIORECEBEDOR", .municipio = "MUNICIPIORECEBEDOR",
    .uf = "UFRECEBEDOR", .cep = "CEPRECEBEDOR", .codPais = "CODPAISRECEBEDOR", .pais = "PAISRECEBEDOR",
    .percentualFrete = "PERCENTVALORFRETERECEBEDOR"};
inline constexpr ParteCTe kTomador4{
    .codigo = "CODTOMADOR4", .codigoExterno = "CODEXTOMADOR4", .codEndereco = "CODENDERECOTOMADOR4",
    .nome = "NOMETOMADOR4", .razaoSocial = "RAZAOSOCIALTOMADOR4", .cnpj = "CNPJTOMADOR4", .cpf = "CPFTOMADOR4",
    .ieJuridica = "IEJURIDICATOMADOR4", .ieFisica = "IEFISICATOMADOR4",
    .contribuinteJuridico = "TIPOCONTRIBUINTEJURIDICOTOMADOR4",
    .contribuinteFisico = "TIPOCONTRIBUINTEFISICOTOMADOR4", .suframa = "SUFRAMATOMADOR4", .fone = "FONETOMADOR4",
    .endereco = "ENDERECOTOMADOR4", .numero = "NUMEROENDTOMADOR4", .complemento = "COMPLEMENTOTOMADOR4",
    .bairro = "BAIRROTOMADOR4", .codMunicipio = "CODMUNICIPIOTOMADOR4", .municipio = "MUNICIPIOTOMADOR4",
    .uf = "UFTOMADOR4", .cep = "CEPTOMADOR4", .codPais = "CODPAISTOMADOR4", .pais = "PAISTOMADOR4",
    .percentualFrete = "PERCENTVALORFRETETOMADOR4"};

// In the order of the model's ParteCTe (the window's tabs).
inline constexpr const ParteCTe* kPartes[] = {&kRemetente, &kDestinatario, &kExpedidor, &kRecebedor, &kTomador4};

}  // namespace qv::cte::campos
