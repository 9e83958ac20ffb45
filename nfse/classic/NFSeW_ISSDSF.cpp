/*
 * Writes the flat "RPS" of the ISSDSF family and computes the digest that leads it. GerarXml
 * settles the situation letter first, because the digest and a later field both need it, then
 * writes the fields in layout order and leaves the deduction and item lists to GerarListas. The
 * digest is built from fixed-width pieces of the same note, so a change to how a key value is
 * derived must be made in both places. Provider checks inside the shared code select the few
 * variations, and a municipality code that is no number stops the write with an exception.
 */
#include "nfse/classic/NFSeW_ISSDSF.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/common/pnfsConversao.h"
#include "platform/text/Texto.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

// Cut to its first `n` characters, or filled to `n` on the side asked.
std::string Largura(std::string s, std::size_t n, char enchimento, bool aEsquerda) {
  // Width is counted in bytes and the cut drops the end of the text. With '0' on the left, "123"
  // to five gives "00123"; with ' ' on the right, "NF" gives "NF" and three blanks.
  if (s.size() >= n) return s.substr(0, n);
  return aEsquerda ? std::string(n - s.size(), enchimento) + s : s + std::string(n - s.size(), enchimento);
}

// Turns an amount into fifteen digits counted in cents. Rounding to two places comes first, so
// that dropping the separator leaves the cents in the last two positions: 1234.5 becomes 1234.50,
// then 123450, then "000000000123450".
std::string DigitosDoValor(Currency v) {
  return Largura(SoDigitos(v.Arredonda(2).Formata(2)), 15, '0', true);
}

// The municipality's code as the run time reads an integer: an empty or non-numeric code stops the write.
int CodigoExigido(const std::string& codigo) { return dfe::ParaInteiro(Variant(codigo)); }

// An area code and the number after it; the area code is empty when the telephone's length does
// not reveal one.
struct TelefoneDividido {
  std::string ddd;
  std::string numero;
};

// Splits by the count of digits, punctuation ignored. Eleven digits not starting with zero are a
// two-digit area and a nine-digit number; eleven starting with zero lose that trunk zero first;
// ten are two and eight. So "(67) 3333-0000" gives "67" and "33330000", and any other length goes
// whole into the number.
TelefoneDividido DividirTelefone(std::string_view telefone) {
  const std::string d = SoDigitos(telefone);
  if (d.size() == 11 && d[0] != '0') return {d.substr(0, 2), d.substr(2)};
  if (d.size() == 11) return {d.substr(1, 2), d.substr(3)};
  if (d.size() == 10) return {d.substr(0, 2), d.substr(2)};
  return {"", d};
}

// The text is the layout's own wording for the kind of deduction, so it must not be reworded. No
// kind gives an empty text.
std::string TextoDeducaoPor(TnfseDeducaoPor p) {
  switch (p) {
    case dpPercentual: return "Percentual";
    case dpValor: return "Valor";
    case dpNenhum: break;
  }
  return "";
}

// Same scheme as TextoDeducaoPor. The switch has no default, so a compiler with that warning on
// points out a new kind that has no text yet.
std::string TextoTipoDeducao(TnfseTipoDeducao t) {
  switch (t) {
    case tdMateriais: return "Despesas com Materiais";
    case tdSubEmpreitada: return "Despesas com Subempreitada";
    case tdValor: return "Dedução de Valor";
    case tdNenhum: break;
  }
  return "";
}

// The expression sees just the note, under the name `n`; both macros end with the table so that
// such short names don't reach the code below.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// Each row is required, so a tax the note does not have is still written. Values take two decimals
// and rates four, and the description closes the block.
const LinhaCampo kFederaisISSDSF[] = {
    {tcDe2, "", "ValorPIS", 1, 15, 1, VAL(ValorPis), ""},
    {tcDe2, "", "ValorCOFINS", 1, 15, 1, VAL(ValorCofins), ""},
    {tcDe2, "", "ValorINSS", 1, 15, 1, VAL(ValorInss), ""},
    {tcDe2, "", "ValorIR", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe2, "", "ValorCSLL", 1, 15, 1, VAL(ValorCsll), ""},
    {tcDe4, "", "AliquotaPIS", 1, 6, 1, VAL(AliquotaPis), ""},
    {tcDe4, "", "AliquotaCOFINS", 1, 6, 1, VAL(AliquotaCofins), ""},
    {tcDe4, "", "AliquotaINSS", 1, 6, 1, VAL(AliquotaInss), ""},
    {tcDe4, "", "AliquotaIR", 1, 6, 1, VAL(AliquotaIr), ""},
    {tcDe4, "", "AliquotaCSLL", 1, 6, 1, VAL(AliquotaCsll), ""},
    {tcStr, "", "DescricaoRPS", 1, 1500, 1, V(n.OutrasInformacoes), ""},
};

#undef VAL
#undef V

}  // namespace

// Joins the pieces without separators, so their order and widths are the format. With a one-letter
// taxation code and an S or N, they add up to 94 characters: 11, 5, 12, 8, 2, 1, 1, 15, 15, 10 and
// 14.
std::string TNFSeW_ISSDSF::TextoAssinatura(const TNFSe& n, const std::string& situacao) {
  const TValores& v = n.Servico.Valores;
  std::string t;
  // Trimmed before it is filled, because surrounding blanks would take up width that belongs to
  // the zeros.
  t += Largura(std::string(qv::text::Apara(n.Prestador.InscricaoMunicipal)), 11, '0', true);
  t += Largura(n.IdentificacaoRps.Serie, 5, ' ', false);
  t += Largura(std::string(qv::text::Apara(n.IdentificacaoRps.Numero)), 12, '0', true);
  // Comes from the same DataDoRps as the DataEmissaoRPS element, so the digest and the document
  // agree on the day.
  t += dfe::FormatDateTime("yyyymmdd", TNFSeWClass::DataDoRps(n));
  t += pnfsConversao::TributacaoToStr(n.Servico.Tributacao) + " ";
  t += situacao;
  // S for withheld ISS, N for normal. Any other status adds no letter, just as GerarXml leaves
  // TipoRecolhimento empty for it.
  if (v.IssRetido == stRetencao) t += "S";
  else if (v.IssRetido == stNormal) t += "N";
  // The difference's sign is lost with the other non-digits, as the municipality composes it.
  t += DigitosDoValor(v.ValorServicos - v.ValorDeducoes);
  // Net value and deductions follow each other: services of 1000.00 with 250.00 deducted give
  // "000000000075000" and then "000000000025000".
  t += DigitosDoValor(v.ValorDeducoes);
  t += Largura(SoDigitos(n.Servico.CodigoCnae), 10, '0', true);
  // A CPF has eleven digits and so gets three zeros in front; a taker without a document gives
  // fourteen zeros.
  t += Largura(SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, '0', true);
  return t;
}

std::string TNFSeW_ISSDSF::Assinatura(const TNFSe& n, const std::string& situacao) {
  // The conversion must come before the digest, since SHA-1 works on bytes: an accented letter has
  // two in UTF-8 and one in Windows-1252, which would change the result.
  const std::string bytes = qv::text::Utf8ParaWindows1252(TextoAssinatura(n, situacao));
  // The buffer has room for the largest digest OpenSSL offers; for SHA-1 `tamanho` comes back as
  // 20, and just those bytes are turned into hex.
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  // OpenSSL answers 1 on success. Anything else throws, so no RPS is written with a missing or
  // partial digest.
  if (EVP_Digest(bytes.data(), bytes.size(), md, &tamanho, EVP_sha1(), nullptr) != 1)
    throw std::runtime_error("Falha ao calcular o resumo SHA-1 da assinatura do RPS");
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(md), tamanho));
}

// Writes the document from top to bottom in one pass; the order of the calls is the order of the
// elements. It sets the note's Id and refreshes Situacao and TipoRecolhimento on the way.
bool TNFSeW_ISSDSF::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
  const TNFSe& n = *NFSe;
  const TValores& v = n.Servico.Valores;
  const bool siat = Provedor == proSiat;
  const ProvedorTracos& t = TracosDoProvedor();

  // The Id is the RPS number behind a fixed "rps:" prefix, so RPS 15 has the Id "rps:15".
  Gerador.wGrupo("RPS" + AtributoId("rps:" + n.InfID.ID));
  Situacao = n.Status == srCancelado ? "C" : "N";
  // Situacao is assigned just before, since its letter is part of the text digested here and
  // returns below as SituacaoRPS.
  Gerador.wCampo(tcStr, "", "Assinatura", 1, 2000, 1, Assinatura(n, Situacao), "");

  // The provider.
  Gerador.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal, "");
  // The layout requires the provider's name: the issuer's configured one where the note carries none.
  std::string razao = !siat && n.PrestadorServico.RazaoSocial.empty() ? n.Prestador.RazaoSocial
                                                                      : n.PrestadorServico.RazaoSocial;
  // Last of up to three sources: the note's provider data, then the issuer's name on the note,
  // which Siat skips, then the configured name.
  if (razao.empty()) razao = RazaoSocialEmitente;
  Gerador.wCampo(tcStr, "", "RazaoSocialPrestador", 1, 120, 1, razao, "");

  // The RPS, with the one it replaces.
  Gerador.wCampo(tcStr, "", "TipoRPS", 1, 20, 1, "RPS", "");
  // An RPS without a series goes out as "NF", as does a replaced RPS without one.
  Gerador.wCampo(tcStr, "", "SerieRPS", 1, 2, 1, n.IdentificacaoRps.Serie.empty() ? "NF" : n.IdentificacaoRps.Serie,
                 "");
  Gerador.wCampo(tcStr, "", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Número do RPS");
  Gerador.wCampo(tcDatHor, "", "DataEmissaoRPS", 1, 21, 1, TNFSeWClass::DataDoRps(n), "");
  Gerador.wCampo(tcStr, "", "SituacaoRPS", 1, 1, 1, Situacao, "");
  // Without the number of a replaced RPS none of its elements is written.
  if (!n.RpsSubstituido.Numero.empty()) {
    Gerador.wCampo(tcStr, "", "SerieRPSSubstituido", 0, 2, 1,
                   n.RpsSubstituido.Serie.empty() ? "NF" : n.RpsSubstituido.Serie, "");
    Gerador.wCampo(tcStr, "", "NumeroNFSeSubstituida", 0, 2, 1, n.RpsSubstituido.Numero, "");
    Gerador.wCampo(tcStr, "", "NumeroRPSSubstituido", 0, 2, 1, n.RpsSubstituido.Numero, "");
  }
  // "99" stands in for a missing provision series, as the field is required.
  Gerador.wCampo(tcInt, "", "SeriePrestacao", 1, 2, 1, n.SeriePrestacao.empty() ? "99" : n.SeriePrestacao, "");

  // The taker.
  const TDadosTomador& tom = n.Tomador;
  Gerador.wCampo(tcStr, "", "InscricaoMunicipalTomador", 1, 11, 1, tom.IdentificacaoTomador.InscricaoMunicipal, "");
  Gerador.wCampo(tcStr, "", "CPFCNPJTomador", 1, 14, 1, SoDigitos(tom.IdentificacaoTomador.CpfCnpj), "");
  Gerador.wCampo(tcStr, "", "RazaoSocialTomador", 1, 120, 1, tom.RazaoSocial, "");
  // CTA's variant has no element for a foreign document.
  if (Provedor != proCTA)
    Gerador.wCampo(tcStr, "", "DocTomadorEstrangeiro", 0, 20, 1, tom.IdentificacaoTomador.DocTomadorEstrangeiro, "");
  Gerador.wCampo(tcStr, "", "TipoLogradouroTomador", 0, 10, 1, tom.Endereco.TipoLogradouro, "");
  Gerador.wCampo(tcStr, "", "LogradouroTomador", 1, 50, 1, tom.Endereco.Endereco, "");
  Gerador.wCampo(tcStr, "", "NumeroEnderecoTomador", 1, 9, 1, tom.Endereco.Numero, "");
  Gerador.wCampo(tcStr, "", "ComplementoEnderecoTomador", 1, 30, 0, tom.Endereco.Complemento, "");
  Gerador.wCampo(tcStr, "", "TipoBairroTomador", 0, 10, 1, tom.Endereco.TipoBairro, "");
  Gerador.wCampo(tcStr, "", "BairroTomador", 1, 50, 1, tom.Endereco.Bairro, "");
  // Read once and used for both the code and the name below. A taker without a numeric
  // municipality code ends the write here with an exception.
  const int cidadeTomador = CodigoExigido(tom.Endereco.CodigoMunicipio);
  Gerador.wCampo(tcStr, "", "CidadeTomador", 1, 10, 1, pnfsConversao::CodigoIBGEToCodigo4(cidadeTomador), "");
  // The name on the note wins; the one looked up by code fills in when the note's is blank.
  Gerador.wCampo(tcStr, "", "CidadeTomadorDescricao", 1, 50, 1,
                 qv::text::Apara(tom.Endereco.xMunicipio).empty() ? pnfsConversao::CodigoIBGEToNomeUF(cidadeTomador)
                                                                  : tom.Endereco.xMunicipio,
                 "");
  Gerador.wCampo(tcStr, "", "CEPTomador", 1, 8, 1, SoDigitos(tom.Endereco.CEP), "");
  Gerador.wCampo(tcStr, "", "EmailTomador", 1, 60, 1, tom.Contato.Email, "");

  // The service.
  TipoRecolhimento = v.IssRetido == stNormal ? "A" : v.IssRetido == stRetencao ? "R" : "";
  Gerador.wCampo(tcStr, "", "CodigoAtividade", 1, 9, 1, n.Servico.CodigoCnae, "");
  // CTA alone takes the service code too, as bare digits: "14.01" becomes "1401".
  if (Provedor == proCTA)
    Gerador.wCampo(tcInt, "", "CodigoServico", 4, 5, 1, SoDigitos(n.Servico.ItemListaServico), "");
  Gerador.wCampo(tcDe4, "", "AliquotaAtividade", 1, 11, 1, v.Aliquota, "");
  // "A" for normal ISS and "R" for withheld, empty for any other status.
  Gerador.wCampo(tcStr, "", "TipoRecolhimento", 1, 1, 1, TipoRecolhimento, "");
  // The service's municipality is as mandatory as the taker's and fails in the same way.
  const int cidadeServico = CodigoExigido(n.Servico.CodigoMunicipio);
  Gerador.wCampo(tcStr, "", "MunicipioPrestacao", 1, 10, 1, pnfsConversao::CodigoIBGEToCodigo4(cidadeServico), "");
  Gerador.wCampo(tcStr, "", "MunicipioPrestacaoDescricao", 1, 30, 1, pnfsConversao::CodigoIBGEToNomeUF(cidadeServico),
                 "");
  Gerador.wCampo(tcStr, "", "Operacao", 1, 1, 1, pnfsConversao::OperacaoToStr(n.Servico.Operacao), "");
  Gerador.wCampo(tcStr, "", "Tributacao", 1, 1, 1, pnfsConversao::TributacaoToStr(n.Servico.Tributacao), "");
  EscreverLinhas(Gerador, kFederaisISSDSF, n, t);

  // The telephones, split into area code and number.
  const TelefoneDividido prestador = DividirTelefone(n.PrestadorServico.Contato.Telefone);
  const TelefoneDividido tomador = DividirTelefone(tom.Contato.Telefone);
  Gerador.wCampo(tcStr, "", "DDDPrestador", 0, 3, 1, prestador.ddd, "");
  Gerador.wCampo(tcStr, "", "TelefonePrestador", 0, 8, 1, prestador.numero, "");
  Gerador.wCampo(tcStr, "", "DDDTomador", 0, 3, 1, tomador.ddd, "");
  Gerador.wCampo(tcStr, "", "TelefoneTomador", 0, 8, 1, tomador.numero, "");

  const bool cancelado = n.Status == srCancelado;
  // Cancelling turns both the minimum length and the occurrence from 0 to 1, which makes the
  // reason mandatory; otherwise it is optional.
  Gerador.wCampo(tcStr, "", "MotCancelamento", cancelado ? 1 : 0, 80, cancelado ? 1 : 0, n.MotivoCancelamento, "");
  Gerador.wCampo(tcStr, "", "CPFCNPJIntermediario", 0, 14, 0, SoDigitos(n.IntermediarioServico.CpfCnpj), "");
  GerarListas();
  Gerador.wGrupo("/RPS");
  return ConcluirDocumento();
}

// Writes the two closing lists. Each group is opened when its list has entries, so an empty list
// leaves no empty element.
void TNFSeW_ISSDSF::GerarListas() {
  const TNFSe& n = *NFSe;
  if (n.Servico.Deducao.Count() > 0) {
    Gerador.wGrupo("Deducoes");
    for (int i = 0; i < n.Servico.Deducao.Count(); ++i) {
      const TDeducaoCollectionItem& d = n.Servico.Deducao.Items(i);
      Gerador.wGrupo("Deducao");
      Gerador.wCampo(tcStr, "", "DeducaoPor", 1, 20, 1, TextoDeducaoPor(d.DeducaoPor), "");
      Gerador.wCampo(tcStr, "", "TipoDeducao", 0, 255, 1, TextoTipoDeducao(d.TipoDeducao), "");
      Gerador.wCampo(tcStr, "", "CPFCNPJReferencia", 0, 14, 1, SoDigitos(d.CpfCnpjReferencia), "");
      Gerador.wCampo(tcStr, "", "NumeroNFReferencia", 0, 10, 1, d.NumeroNFReferencia, "");
      Gerador.wCampo(tcDe2, "", "ValorTotalReferencia", 0, 18, 1, d.ValorTotalReferencia, "");
      Gerador.wCampo(tcDe2, "", "PercentualDeduzir", 0, 18, 1, d.PercentualDeduzir, "");
      Gerador.wCampo(tcDe2, "", "ValorDeduzir", 0, 8, 1, d.ValorDeduzir, "");
      Gerador.wGrupo("/Deducao");
    }
    Gerador.wGrupo("/Deducoes");
  }
  if (n.Servico.ItemServico.Count() > 0) {
    // Siat keeps four decimals in the unit price where the others keep two: 0.1234 stays 0.1234
    // there and becomes 0.12 elsewhere.
    const TpcnTipoCampo tipoUnitario = Provedor == proSiat ? tcDe4 : tcDe2;
    Gerador.wGrupo("Itens");
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
      const TItemServicoCollectionItem& it = n.Servico.ItemServico.Items(i);
      Gerador.wGrupo("Item");
      Gerador.wCampo(tcStr, "", "DiscriminacaoServico", 1, 80, 1, it.Descricao, "");
      Gerador.wCampo(tcDe4, "", "Quantidade", 1, 15, 1, it.Quantidade, "");
      Gerador.wCampo(tipoUnitario, "", "ValorUnitario", 1, 20, 1, it.ValorUnitario, "");
      Gerador.wCampo(tcDe2, "", "ValorTotal", 1, 18, 1, it.ValorTotal, "");
      Gerador.wCampo(tcStr, "", "Tributavel", 1, 1, 0, it.Tributavel == snSim ? "S" : "N", "");
      Gerador.wGrupo("/Item");
    }
    Gerador.wGrupo("/Itens");
  }
}

}  // namespace nfse::classic
