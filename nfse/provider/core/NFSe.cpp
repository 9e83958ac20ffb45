/*
 * Resets a note for reuse and builds its public link from a URL template. The link takes each
 * value from the caller's parameters first and from the note when that one is empty, then swaps
 * the %...% markers for them. The helpers prepare the masked document, the plain alphanumeric text
 * and the formatted date.
 */
#include "nfse/provider/core/NFSe.h"

#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace detail_nfse {

// Letters and digits only, as the documents' unmasking keeps them.
std::string SoAlfanumericos(std::string_view texto) { return qv::text::SemMascaraDocumento(texto); }

// "%CnpjComMascara%": the digits as a CNPJ when there are 14 of them, else as a CPF.
std::string ComMascara(std::string_view documento) {
  const std::string digitos = qv::text::SoDigitos(documento);
  if (digitos.empty()) return {};
  // Punctuation is gone before counting, so "12.345.678/0001-95" has 14 digits and is formatted as
  // a CNPJ.
  return digitos.size() == 14 ? qv::text::FormatarCNPJ(digitos) : qv::text::FormatarCPF(digitos);
}

// "%DataEmissao:<format>%" with the day, month and year codes in either case.
void TrocarData(std::string& texto, TDateTime data) {
  static constexpr std::string_view kInicio = "%DataEmissao:";
  const std::size_t p = texto.find(kInicio);
  if (p == std::string::npos) return;
  // The search starts past the prefix, or it would find the marker's own opening "%". Without a
  // closing one the text stays as it is.
  const std::size_t fim = texto.find('%', p + kInicio.size());
  if (fim == std::string::npos) return;
  const std::string marcador = texto.substr(p, fim - p + 1);
  // For "%DataEmissao:yyyymm%" the marker has 20 characters; less the 13 of the prefix and the
  // closing "%", 6 remain: "yyyymm".
  std::string formato = qv::text::Minusculas(marcador.substr(kInicio.size(), marcador.size() - kInicio.size() - 1));
  // "%DataEmissao:%" carries no format and ends up here.
  if (formato.empty()) formato = "dd/mm/yyyy";
  qv::text::TrocaTodos(texto, marcador, dfe::FormatDateTime(formato, dfe::DatePart(data)));
}

}  // namespace detail_nfse

// Resets just the fields named below, so a new field needs its own line here.
void TNFSe::Clear() {
  NomeArq.clear();
  IdentificacaoRps.Tipo = trRPS;
  DataEmissao = 0;
  NaturezaOperacao = no1;
  RegimeEspecialTributacao = retNenhum;
  OptanteSimplesNacional = snNao;
  OptanteMEISimei = snNao;
  IncentivadorCultural = snNao;
  StatusRps = srNormal;
  RpsSubstituido.Numero.clear();
  RpsSubstituido.Serie.clear();
  RpsSubstituido.Tipo = trRPS;
  SituacaoNfse = snNormal;
  NfseCancelamento.DataHora = 0;
  NfseSubstituidora.clear();
  Numero.clear();
  CodigoVerificacao.clear();
  Competencia = 0;
  NfseSubstituida.clear();
  OutrasInformacoes.clear();
  InformacoesComplementares.clear();
  ValorCredito = {};
  TipoEmissao = teNormalNFSe;
  EmpreitadaGlobal = EgOutros;
  ModeloNFSe.clear();
  Canhoto = tcNenhum;
  LogradouLocalPrestacaoServico = llpTomador;
  Servico.ItemServico.Clear();
  Servico.Deducao.Clear();
  CondicaoPagamento.Parcelas.Clear();
  Quartos.Clear();
  email.Clear();
  Despesa.Clear();
  Genericos.Clear();
  verAplic.clear();
  OptanteSN = osnNaoOptante;
  RegimeApuracaoSN = raFederaisMunicipalpeloSN;
}

// Null gives an empty link. The parameters are copied, so filling the gaps leaves the caller's
// object untouched.
std::string TNFSe::LinkNFSe(const TLinkNFSeParam* param) const {
  if (!param) return {};
  TLinkNFSeParam p = *param;
  const auto preencher = [](std::string& campo, const std::string& daNota) {
    if (campo.empty()) campo = daNota;
  };
  preencher(p.CodVerificacao, CodigoVerificacao);
  preencher(p.NumNFSe, Numero);
  preencher(p.ChaveAcesso, ChaveAcesso);
  // The marker for the service value receives the note's net value unless the caller gave one.
  preencher(p.ValorServico, Servico.Valores.ValorLiquidoNfse.ToString());
  preencher(p.CNPJ, Prestador.IdentificacaoPrestador.CpfCnpj);
  preencher(p.InscMun, Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  preencher(p.ID, infNFSe.ID);

  // Any nonzero Ambiente selects HomLinkURL; 0 selects ProLinkURL.
  std::string link = p.Ambiente != 0 ? p.HomLinkURL : p.ProLinkURL;
  qv::text::TrocaTodos(link, "%CodVerif%", p.CodVerificacao);
  // The closing "%" is part of each marker, so replacing "%CodVerif%" has not touched this longer
  // one.
  qv::text::TrocaTodos(link, "%CodVerifSoAlfanum%", detail_nfse::SoAlfanumericos(p.CodVerificacao));
  qv::text::TrocaTodos(link, "%NumeroNFSe%", p.NumNFSe);
  qv::text::TrocaTodos(link, "%ChaveAcesso%", p.ChaveAcesso);
  qv::text::TrocaTodos(link, "%ValorServico%", p.ValorServico);
  qv::text::TrocaTodos(link, "%Cnpj%", p.CNPJ);
  qv::text::TrocaTodos(link, "%CnpjComMascara%", detail_nfse::ComMascara(p.CNPJ));
  qv::text::TrocaTodos(link, "%InscMunic%", p.InscMun);
  // Accents go first so that their letters survive the filter: "São Paulo" becomes "saopaulo".
  qv::text::TrocaTodos(link, "%xMunicipio%",
                       qv::text::Minusculas(detail_nfse::SoAlfanumericos(qv::text::RetirarAcentos(p.xMunicipio))));
  qv::text::TrocaTodos(link, "%ID%", p.ID);
  // The date comes from the note alone; the parameters cannot override it.
  detail_nfse::TrocarData(link, DataEmissao);
  return link;
}

}  // namespace nfse::provider
