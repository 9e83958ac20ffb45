/*
 * Issues and cancels service notes through a REST service that answers in XML, after a login that
 * yields a bearer token. The writer and the reader convert a note to and from a notafiscal element
 * by means of tables of tags. Each request builder of the provider leaves path, HTTP method and
 * MIME type in FpPath, FpMethod and FpMimeType, and NovoClienteWebService copies them into a new
 * client, so the request must be built before the client. The client normalises the reply text,
 * which the provider then reads through LerSw, except for a login answer that holds a token.
 */
#include "nfse/provider/proprio/SigISSWeb.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/common/Redacao.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::LerElementos;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

// The letter for the ISS withholding. Situations without a letter of their own fall to "N", so
// writing and then reading such a note gives stNormal back.
std::string IssRetidoSw(TnfseSituacaoTributaria s) {
  switch (s) {
    case stRetencao: return "S";
    case stRetidoForaMunicipio: return "F";
    case stDevidoForaMunicipioNaoRetido: return "D";
    default: return "N";
  }
}

// Inverse of IssRetidoSw. An empty or unknown letter reads as stNormal, so a document without the
// element counts as not withheld.
TnfseSituacaoTributaria IssRetidoDeSw(const std::string& s) {
  if (s == "S") return stRetencao;
  if (s == "F") return stRetidoForaMunicipio;
  if (s == "D") return stDevidoForaMunicipioNaoRetido;
  return stNormal;
}

// Decides both the exterior_dest flag and the rows made with QV_SW_DOC, which keeps the two in
// agreement: a taker without a document is declared as being abroad.
bool ComDocumentoSw(const TNFSe& n) { return !n.Tomador.IdentificacaoTomador.CpfCnpj.empty(); }

// Builds one table row. Expr is written in terms of "n", the note, and the lambda captures
// nothing, which lets the table be constexpr. The std::string around Expr lets a row take a field
// or a literal alike.
#define QV_SW_TEXTO(Tag, Min, Max, Oc, Expr) \
  {Tag, tcStr, Min, Max, Oc, [](const TNFSe& n) { return Variant(std::string(Expr)); }}
// Same row with ComDocumentoSw as its condition, for the elements that make sense only when the
// taker has a document.
#define QV_SW_DOC(Tag, Min, Max, Expr)                                                                  \
  {Tag, tcStr, Min, Max, 1, [](const TNFSe& n) { return Variant(std::string(Expr)); }, "", nullptr, \
   ComDocumentoSw}
// A value with two decimals. The separator is not chosen here but in GerarXml, which sets the
// comma.
#define QV_SW_VALOR(Tag, Expr) {Tag, tcDe2, 1, 15, 1, [](const TNFSe& n) { return Variant(Expr); }}

// The rows stand in the order of the document's elements, so a new one goes in its place and not
// at the end. A taker with an 11-character document gets exterior_dest "0" and pessoa_destinatario
// "F", one with 14 characters gets "0" and "J", and one without a document gets "1". The five bc_
// rows all repeat BaseCalculo, while valor_nf carries the services' value and valor_servico the
// net one.
constexpr TElemento<TNFSe> kNotaSw[] = {
    QV_SW_TEXTO("cnpj_cpf_prestador", 11, 14, 1, n.Prestador.IdentificacaoPrestador.CpfCnpj),
    QV_SW_TEXTO("exterior_dest", 1, 1, 1, ComDocumentoSw(n) ? "0" : "1"),
    QV_SW_DOC("cnpj_cpf_destinatario", 11, 14, n.Tomador.IdentificacaoTomador.CpfCnpj),
    QV_SW_DOC("pessoa_destinatario", 1, 1, n.Tomador.IdentificacaoTomador.CpfCnpj.size() < 14 ? "F" : "J"),
    QV_SW_DOC("ie_destinatario", 1, 16, n.Tomador.IdentificacaoTomador.InscricaoEstadual),
    QV_SW_DOC("im_destinatario", 1, 16, n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_SW_TEXTO("razao_social_destinatario", 1, 60, 1, n.Tomador.RazaoSocial),
    QV_SW_TEXTO("endereco_destinatario", 1, 60, 1, n.Tomador.Endereco.Endereco),
    QV_SW_TEXTO("numero_ende_destinatario", 1, 10, 1, n.Tomador.Endereco.Numero),
    QV_SW_TEXTO("complemento_ende_destinatario", 1, 60, 1, n.Tomador.Endereco.Complemento),
    QV_SW_TEXTO("bairro_destinatario", 1, 60, 1, n.Tomador.Endereco.Bairro),
    QV_SW_TEXTO("cep_destinatario", 1, 8, 1, n.Tomador.Endereco.CEP),
    QV_SW_TEXTO("cidade_destinatario", 1, 60, 1, n.Tomador.Endereco.xMunicipio),
    QV_SW_TEXTO("uf_destinatario", 2, 2, 1, n.Tomador.Endereco.UF),
    QV_SW_TEXTO("pais_destinatario", 1, 60, 1, n.Tomador.Endereco.xPais),
    QV_SW_TEXTO("fone_destinatario", 1, 10, 0, n.Tomador.Contato.Telefone),
    QV_SW_TEXTO("email_destinatario", 1, 100, 1, n.Tomador.Contato.Email),
    QV_SW_VALOR("valor_nf", n.Servico.Valores.ValorServicos),
    QV_SW_VALOR("deducao", n.Servico.Valores.ValorDeducoes),
    QV_SW_VALOR("valor_servico", n.Servico.Valores.ValorLiquidoNfse),
    {"data_emissao", tcDatVcto, 10, 10, 1, [](const TNFSe& n) { return dfe::Data(n.DataEmissao); }},
    QV_SW_TEXTO("forma_de_pagamento", 1, 2, 1, ""),
    QV_SW_TEXTO("descricao", 1, 100, 1, n.Servico.Discriminacao),
    QV_SW_TEXTO("id_codigo_servico", 1, 5, 1, n.Servico.ItemListaServico),
    QV_SW_TEXTO("cancelada", 1, 1, 1, "N"),
    QV_SW_TEXTO("iss_retido", 1, 1, 1, IssRetidoSw(n.Servico.Valores.IssRetido)),
    QV_SW_VALOR("aliq_iss", n.Servico.Valores.Aliquota),
    QV_SW_VALOR("valor_iss", n.Servico.Valores.ValorIss),
    QV_SW_VALOR("bc_pis", n.Servico.Valores.BaseCalculo),
    QV_SW_VALOR("aliq_pis", n.Servico.Valores.AliquotaPis),
    QV_SW_VALOR("valor_pis", n.Servico.Valores.ValorPis),
    QV_SW_VALOR("bc_cofins", n.Servico.Valores.BaseCalculo),
    QV_SW_VALOR("aliq_cofins", n.Servico.Valores.AliquotaCofins),
    QV_SW_VALOR("valor_cofins", n.Servico.Valores.ValorCofins),
    QV_SW_VALOR("bc_csll", n.Servico.Valores.BaseCalculo),
    QV_SW_VALOR("aliq_csll", n.Servico.Valores.AliquotaCsll),
    QV_SW_VALOR("valor_csll", n.Servico.Valores.ValorCsll),
    QV_SW_VALOR("bc_irrf", n.Servico.Valores.BaseCalculo),
    QV_SW_VALOR("aliq_irrf", n.Servico.Valores.AliquotaIr),
    QV_SW_VALOR("valor_irrf", n.Servico.Valores.ValorIr),
    QV_SW_VALOR("bc_inss", n.Servico.Valores.BaseCalculo),
    QV_SW_VALOR("aliq_inss", n.Servico.Valores.AliquotaInss),
    QV_SW_VALOR("valor_inss", n.Servico.Valores.ValorInss),
    QV_SW_TEXTO("sistema_gerador", 1, 60, 1, n.verAplic),
    QV_SW_TEXTO("serie_rps", 1, 10, 1, n.IdentificacaoRps.Serie),
    QV_SW_TEXTO("rps", 1, 10, 1, n.IdentificacaoRps.Numero),
};
#undef QV_SW_TEXTO
#undef QV_SW_DOC
#undef QV_SW_VALOR

using proprio::MoedaDecimal;

// Builds one reading row: the tag and a statement that stores its text "s" in the note "n". As in
// the writing rows, no capture is possible, so the statement can use nothing but these two and
// global names.
#define QV_SW_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// The taker's fields and the values, which an issued note and an RPS share; the taker's kind and the base
// (the last of the five bases, zero when absent) are set by the readers.
constexpr TLeitura<TNFSe> kComumSw[] = {
    QV_SW_LE("ie_destinatario", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_SW_LE("im_destinatario", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_SW_LE("razao_social_destinatario", n.Tomador.RazaoSocial = s),
    QV_SW_LE("endereco_destinatario", n.Tomador.Endereco.Endereco = s),
    QV_SW_LE("numero_ende_destinatario", n.Tomador.Endereco.Numero = s),
    QV_SW_LE("complemento_ende_destinatario", n.Tomador.Endereco.Complemento = s),
    QV_SW_LE("bairro_destinatario", n.Tomador.Endereco.Bairro = s),
    QV_SW_LE("cep_destinatario", n.Tomador.Endereco.CEP = s),
    QV_SW_LE("cidade_destinatario", n.Tomador.Endereco.xMunicipio = s),
    QV_SW_LE("uf_destinatario", n.Tomador.Endereco.UF = s),
    QV_SW_LE("pais_destinatario", n.Tomador.Endereco.xPais = s),
    QV_SW_LE("fone_destinatario", n.Tomador.Contato.Telefone = s),
    QV_SW_LE("email_destinatario", n.Tomador.Contato.Email = s),
    QV_SW_LE("data_emissao", n.DataEmissao = proprio::DataHoraBr(s, "")),
    QV_SW_LE("id_codigo_servico", n.Servico.ItemListaServico = s),
    QV_SW_LE("valor_nf", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_SW_LE("deducao", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_SW_LE("valor_servico", n.Servico.Valores.ValorLiquidoNfse = MoedaDecimal(s)),
    QV_SW_LE("iss_retido", n.Servico.Valores.IssRetido = IssRetidoDeSw(s)),
    QV_SW_LE("aliq_iss", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_iss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_SW_LE("aliq_pis", n.Servico.Valores.AliquotaPis = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_pis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_SW_LE("aliq_cofins", n.Servico.Valores.AliquotaCofins = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_SW_LE("aliq_csll", n.Servico.Valores.AliquotaCsll = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_csll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_SW_LE("aliq_irrf", n.Servico.Valores.AliquotaIr = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_irrf", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_SW_LE("aliq_inss", n.Servico.Valores.AliquotaInss = proprio::NumeroDecimal(s)),
    QV_SW_LE("valor_inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_SW_LE("sistema_gerador", n.verAplic = s),
    QV_SW_LE("serie_rps", n.IdentificacaoRps.Serie = s),
    QV_SW_LE("rps", n.IdentificacaoRps.Numero = s),
};
// Elements read for an issued note alone, after the shared ones. For pessoa_prestador, any text
// but "J" gives a natural person. cnpj_cpf_prestador is also read by LerXmlRps, since an RPS
// carries it too; here it is stored again with the same text.
constexpr TLeitura<TNFSe> kPrestadorSw[] = {
    QV_SW_LE("cnpj_cpf_prestador", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_SW_LE("pessoa_prestador", n.Prestador.IdentificacaoPrestador.Tipo = s == "J" ? tpPJdoMunicipio : tpPF),
    QV_SW_LE("ie_prestador", n.Prestador.IdentificacaoPrestador.InscricaoEstadual = s),
    QV_SW_LE("im_prestador", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_SW_LE("razao_social_prestador", n.Prestador.RazaoSocial = s),
    QV_SW_LE("endereco_prestador", n.Prestador.Endereco.Endereco = s),
    QV_SW_LE("numero_ende_prestador", n.Prestador.Endereco.Numero = s),
    QV_SW_LE("bairro_prestador", n.Prestador.Endereco.Bairro = s),
    QV_SW_LE("cep_prestador", n.Prestador.Endereco.CEP = s),
    QV_SW_LE("cidade_prestador", n.Prestador.Endereco.xMunicipio = s),
    QV_SW_LE("uf_prestador", n.Prestador.Endereco.UF = s),
    QV_SW_LE("fone_prestador", n.Prestador.Contato.Telefone = s),
    QV_SW_LE("email_prestador", n.Prestador.Contato.Email = s),
    QV_SW_LE("numero_nf", n.Numero = s),
    QV_SW_LE("serie", n.SeriePrestacao = s),
    QV_SW_LE("codigo", n.CodigoVerificacao = s),
};
#undef QV_SW_LE

// Taxation codes, put in the provider's tables by DefinirPadroes. Each value and each code appears
// once, so the conversion works in both directions.
constexpr TCodigo<TTributacao> kTributacaoSw[] = {
    {ttIsentaISS, "1"},    {ttImune, "2"},          {ttExigibilidadeSusp, "3"}, {ttTributavel, "4"},
    {ttNaoIncidencianoMunic, "5"}, {ttTributavelSN, "6"}, {ttTributavelFixo, "7"}, {ttNaoTributavel, "8"},
    {ttMEI, "9"},
};
// The descriptions of the same nine values as kTributacaoSw. Each text opens with the code of that
// table, so a change to one table has to be carried into the other.
constexpr TCodigo<TTributacao> kTributacaoDescrSw[] = {
    {ttIsentaISS, "1 - Isenta de ISS"},
    {ttImune, "2 - Imune"},
    {ttExigibilidadeSusp, "3 - Exigibilidade Susp.Dec.J/Proc.A"},
    {ttTributavel, "4 - Tributável"},
    {ttNaoIncidencianoMunic, "5 - Não Incidência no Município"},
    {ttTributavelSN, "6 - Tributável S.N."},
    {ttTributavelFixo, "7 - Tributável Fixo"},
    {ttNaoTributavel, "8 - Não Tributável"},
    {ttMEI, "9 - Micro Empreendedor Individual(MEI)"},
};

// The taker's document and kind: no document is a taker abroad, 14 characters a company.
void LerTomadorSw(TXmlNode* Raiz, TNFSe& n) {
  // A reference into the note: the document is stored first because the choice of the kind below
  // measures its length.
  auto& id = n.Tomador.IdentificacaoTomador;
  id.CpfCnpj = TextoFilho(Raiz, "cnpj_cpf_destinatario");
  // The flag is tested before the length. With exterior_dest "0", 14 characters give
  // tpPJdoMunicipio and any other length tpPF; with any other text in the flag the taker is
  // abroad, whatever its document.
  id.Tipo = TextoFilho(Raiz, "exterior_dest") != "0" ? tpPJforaPais : id.CpfCnpj.size() == 14 ? tpPJdoMunicipio : tpPF;
}

// The first "descricao" element's text, tag names compared without case; its entities decoded.
std::string PrimeiraDescricaoSw(const std::string& texto) {
  // The search runs on a lower-case copy and the cut on the original text, so the content keeps
  // its case. This relies on both having the same byte positions.
  const std::string minusculo = qv::text::Minusculas(texto);
  // Works on the raw text and not on a parsed tree, so the answer need not be a well-formed
  // document as a whole.
  const auto i = minusculo.find("<descricao>");
  if (i == std::string::npos) return {};
  const auto f = minusculo.find("</descricao>", i);
  if (f == std::string::npos) return {};
  try {
    dfe::TXmlDocument doc;
    // The opening tag has 11 characters. In "<Descricao>Bearer x</Descricao>", i is 0 and f is 19,
    // so 8 characters are cut from position 11: "Bearer x". The "d" element gives the parser a
    // single root, and parsing is what decodes the entities.
    doc.LoadFromXml("<d>" + texto.substr(i + 11, f - i - 11) + "</d>");
    return doc.Root() ? std::string(qv::text::Apara(doc.Root()->Content())) : std::string();
  } catch (const std::exception&) {
    // A description that does not read holds no token; the reply's reading reports it.
    return {};
  }
}

// Common frame for reading replies: "ler" is called with a root that is never null, and a reply
// without one becomes error X999. The readers below can therefore use the root without testing it.
template <class F>
void LerSw(TNFSeWebserviceResponse& r, F&& ler) {
  proprio::LerRetornoXml(r, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(r, "X999", "Webservice não retornou informações");
    ler(raiz);
  });
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------------------------

bool TNFSeW_SigISSWeb::GerarXml() {
  // The defaults come first, so that the two options set next stand over them.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // With the comma as separator, a value row holding 1234.5 is written as "1234,50".
  Opcoes().DecimalChar = ',';
  ListaDeAlertas.clear();
  // Alerts and document are emptied before writing, so calling GerarXml again on the same writer
  // does not add to the previous result.
  Document().Clear();
  auto raiz = CriarElemento("notafiscal");
  EscreverElementos<TNFSe>(*this, *raiz, "#1", kNotaSw, NFSe);
  Document().SetRoot(std::move(raiz));
  return true;
}

// Reads either an issued note or an RPS into NFSe, choosing by content. An empty text or a
// document without a root throws, so a caller has to be ready for an exception as well as for the
// returned result.
bool TNFSeR_SigISSWeb::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // Both kinds have the same layout, and the number of the note is what tells them apart. The
  // search is on the text, case included, and needs the tag exactly as "<numero_nf>", without
  // attributes.
  tpXML = Arquivo.find("<numero_nf>") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The nodes belong to the document, so it is emptied only after the reading has copied what it
  // needs into the note.
  Document().Clear();
  return r;
}

// Reads what both kinds of document have in common; LerXmlNfse starts from here as well, so a
// change made here reaches issued notes too.
bool TNFSeR_SigISSWeb::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoFilho(Raiz, "cnpj_cpf_prestador");
  LerTomadorSw(Raiz, n);
  LerElementos<TNFSe>(Raiz, kComumSw, n);
  // Where a line-break marker is configured, it is turned back into a real line break: with ";" as
  // marker, "A;B" becomes two lines. Without a marker there is nothing to look for and the text is
  // kept as read.
  n.Servico.Discriminacao = FpQuebradeLinha.empty()
                                ? TextoFilho(Raiz, "descricao")
                                : abrasf::TrocarSemCaixa(TextoFilho(Raiz, "descricao"), FpQuebradeLinha, "\r\n");
  // Of the five bases the last one stays, zero when the document has none.
  v.BaseCalculo = MoedaDecimal(TextoFilho(Raiz, "bc_inss"));
  // Must follow the table reading, which fills ValorServicos. None of the tags read here fills the
  // two discounts, so they lower the total only if the note already held them.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// Reads an issued note as an RPS plus the provider's data and the values worked out from both.
bool TNFSeR_SigISSWeb::LerXmlNfse(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // Has to come first: the items are taken from the description and the federal sum from the
  // values that this call stores.
  LerXmlRps(Raiz);
  LerElementos<TNFSe>(Raiz, kPrestadorSw, n);
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  // The ISS is a municipal tax and stays out of this sum. PIS 6.50, COFINS 30.00, INSS 110.00, IR
  // 15.00 and CSLL 10.00 give 171.50.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  n.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
  LerCampoLink();
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProviderSigISSWeb::DefinirPadroes() {
  // The base class sets its defaults first; the lines after it replace those that differ for this
  // service.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  // Access is by user and password, exchanged for a token, so no certificate is asked for, neither
  // for the connection nor for authentication.
  g.UseCertificateHTTP = false;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  g.ModoEnvio = meUnitario;
  g.ConsultaLote = g.ConsultaNFSe = false;
  // The reason is a segment of the cancellation's address, and MontarPedidoCancelaNFSe refuses a
  // request without one.
  g.CancPreencherMotivo = true;
  auto& s = g.ServicosDisponibilizados();
  // The services offered match the request builders below: issuing, login and cancellation.
  // Offering another one needs a builder, a reply reader and a client method for it.
  s.EnviarUnitario = s.GerarToken = s.CancelarNfse = true;
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
  Tabelas().Tributacao.Linhas = kTributacaoSw;
  Tabelas().TributacaoDescricao.Linhas = kTributacaoDescrSw;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderSigISSWeb::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_SigISSWeb>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderSigISSWeb::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_SigISSWeb>(*this, aNFSe);
}

// Depends on the request builder having run, since path, method and MIME type come from the fields
// it left. The token is the one held at this moment: a client created before the login does not
// receive the new one.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderSigISSWeb::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  // FpPath is appended as it is and starts without "/", so the configured address has to end with
  // one.
  return std::make_unique<TNFSeXWebserviceSigISSWeb>(Componente(), aMetodo, url + FpPath, FpMethod, FpMimeType,
                                                         TokenAtual());
}

std::string TNFSeProviderSigISSWeb::AjustarRpsParaLote(const std::string& aXml) {
  return NFSeXConversao::ExtrairTextoDoElemento(aXml, "notafiscal", false, false);
}

void TNFSeProviderSigISSWeb::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int n = static_cast<int>(notas.Count());
  // Both checks run before the single exit below, so nothing is generated or saved when the number
  // of notes is out of range.
  if (n < 1) proprio::ErroMotor(Response, "X002");
  if (n > Response.MaxRps)
    proprio::ErroMotor(Response, "X003",
                       std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (Response.Erros.Count() > 0) return;
  std::string corpo;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    auto& nota = notas[i];
    nota.GerarXML();
    // Kept in UTF-8 up to the end of the loop, because the body is recoded in one go afterwards
    // and that conversion expects UTF-8.
    nota.XmlRps = TrocarQuebraDeLinha(ConverterXmlParaUTF8(nota.XmlRps), "");
    GravarArquivoRps(nota);
    // An XML declaration may stand only at the very start of a document, so each note loses its
    // own and the body gets a single one in front.
    corpo += qv::text::SemDeclaracaoXml(nota.XmlRps);
  }
  // The document declares ISO-8859-1: its bytes are written in that code, so accented names reach the
  // service as they were typed.
  Response.ArquivoEnvio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + qv::text::Utf8ParaWindows1252(corpo);
  // Read later by NovoClienteWebService; the same three fields serve all operations, so every
  // builder has to set all of them.
  FpPath = "rest/nfes";
  FpMethod = "POST";
  FpMimeType = "text/xml";
}

// Collects the reply's errors. AMessageTag names the container and AListTag the item inside it:
// the callers here pass "erro" as the list tag and "erros" as the message tag.
void TNFSeProviderSigISSWeb::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                  const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = Raiz->Childrens().FindAnyNs(AMessageTag);
  // Without a container among its children the root itself is searched, which covers a reply whose
  // root is already "erros".
  if (!lista) lista = Raiz;
  for (TXmlNode* no : lista->Childrens().FindAllAnyNs(AListTag)) {
    const std::string descricao = TextoFilho(no, "descricao");
    // The service reports success in the same element as its errors. It has to be left out,
    // because the callers take a count above zero as failure. The comparison is exact, accents
    // included.
    if (descricao == "Operação concluída com sucesso") continue;
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(no, "codigo");
    e.Descricao = descricao;
  }
}

void TNFSeProviderSigISSWeb::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerSw(Response, [&](TXmlNode* raiz) {
    // The reply to an issue is the note itself, so its identification is read from the root's
    // direct children, before the messages are looked at.
    Response.CodigoVerificacao = TextoFilho(raiz, "codigo");
    Response.NumeroNota = TextoFilho(raiz, "numero_nf");
    Response.SerieNota = TextoFilho(raiz, "serie");
    Response.NumeroRps = TextoFilho(raiz, "rps");
    Response.SerieRps = TextoFilho(raiz, "serie_rps");
    Response.Data = proprio::DataHoraBr(TextoFilho(raiz, "data_emissao"), "");
    ColetarMensagens(raiz, Response, "erro", "erros");
    // With errors the root is no issued note, so it is neither attached to a note nor saved.
    if (Response.Erros.Count() > 0) return;
    // The RPS number in the reply links it to the note that was sent, and the whole reply is kept
    // as that note's XML.
    TNotaFiscal* nota = Componente().NotasFiscais().FindByRps(Response.NumeroRps);
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, raiz->OuterXml()));
  });
}

// The request has no body: number, series and reason all travel in the address. Each is required,
// since an empty one would leave an empty segment and shift the meaning of the path. The first one
// missing ends the method with its own error.
void TNFSeProviderSigISSWeb::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.SerieNFSe.empty()) return proprio::ErroMotor(Response, "X112");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  // Each value is one path segment: encoded whole, so a "/" or "?" in a reason cannot change the address.
  const auto seg = [](const std::string& s) { return qv::platform::urlEncode(s); };
  // Note 12, series 1 and reason "erro/valor" give
  // "rest/nfes/cancela/12/serie/1/motivo/erro%2Fvalor".
  FpPath = "rest/nfes/cancela/" + seg(inf.NumeroNFSe) + "/serie/" + seg(inf.SerieNFSe) + "/motivo/" +
           seg(inf.MotCancelamento);
  FpMethod = "GET";
  FpMimeType = "application/json";
}

void TNFSeProviderSigISSWeb::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // Protocol and status are stored even when the reply also brings errors, so a caller should look
  // at the errors before relying on them.
  LerSw(Response, [&](TXmlNode* raiz) {
    Response.Protocolo = TextoFilho(raiz, "protocolo");
    Response.Situacao = TextoFilho(raiz, "codigoStatus");
    ColetarMensagens(raiz, Response, "erro", "erros");
  });
}

void TNFSeProviderSigISSWeb::MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) {
  // Emptied first, so that a token or an error from an earlier login does not remain in the
  // response.
  Response.Clear();
  const auto& e = Configuracoes().Geral().Emitente;
  if (e.WSUser.empty()) return proprio::ErroMotor(Response, "X119");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  proprio::Json login = proprio::Json::object();
  // The punctuation of a document number is dropped: "12.345/0001" is sent as "123450001". The
  // password goes as it was configured.
  login["login"] = qv::text::SoDigitos(e.WSUser);
  login["senha"] = e.WSSenha;
  // The JSON library escapes quotes and backslashes, so a password containing them still gives a
  // valid body.
  Response.ArquivoEnvio = login.dump();
  FpPath = "rest/login";
  FpMethod = "POST";
  FpMimeType = "application/json";
}

void TNFSeProviderSigISSWeb::LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) {
  // Looked for in the text before any XML reading, since the token sits in a "descricao", the same
  // element that carries error messages; the word "Bearer" is what tells them apart.
  const std::string texto = PrimeiraDescricaoSw(Response.ArquivoRetorno);
  if (texto.find("Bearer") != std::string::npos) {
    // Only a token replaces the one kept: a refusal's text never goes into the header of the next calls.
    Response.Token = texto;
    // Kept whole, with the word "Bearer", because IncluirCabecalhoAutorizacao puts nothing between
    // the header's name and this text.
    GuardarTokenObtido(texto);
    Response.Sucesso = Response.Erros.Count() == 0;
    return;
  }
  LerSw(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "erro", "erros");
    // A reply that was read but brings neither a token nor a message would otherwise pass as a
    // successful login.
    if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X213");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

TNFSeXWebserviceSigISSWeb::TNFSeXWebserviceSigISSWeb(TMotorNFSeX& AOwner, TMetodo AMetodo, std::string AURL,
                                                             std::string AMethod, std::string AMimeType,
                                                             std::string AToken)
    : TNFSeXWebserviceRest(AOwner, AMetodo, std::move(AURL), std::move(AMethod), std::move(AMimeType)),
      FpToken(std::move(AToken)) {}

// Puts the token in the header according to the flag that Chamar set for this call; the login goes
// without it, as its purpose is to obtain one.
void TNFSeXWebserviceSigISSWeb::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  SemAutorizacao(Header);
  if (FAjustaSetHeader) Header.push_back("Authorization: " + FpToken);
}

// Gives the provider's readers one shape to work on, whatever the service answered.
std::string TNFSeXWebserviceSigISSWeb::TratarXmlRetornado(const std::string& aXML) {
  // Plain text, or no text at all, is wrapped as an error so that ColetarMensagens finds it:
  // "Acesso negado" becomes the "descricao" of one "erro". A bare "Bearer abc" is wrapped the same
  // way, which is how LerRespostaGerarToken can find it.
  if (aXML.find('<') == std::string::npos || aXML.find('>') == std::string::npos)
    return "<a><erros><erro><codigo></codigo><descricao>" +
           dfeAuxiliar::EscaparXML(std::string(qv::text::Apara(aXML))) +
           "</descricao><correcao></correcao></erro></erros></a>";
  std::string r = qv::text::SemDeclaracaoXml(TNFSeXWebserviceRest::TratarXmlRetornado(aXML));
  // A lone "&" would stop the XML reader, so it is escaped before the reply is parsed.
  return proprio::EscaparEComercialSolto(XmlBase::RemoverEspacosEntreTags(r));
}

namespace {

// The login answer as kept: the bearer text blanked, with its word or without it.
std::string SemTokenSw(const std::string& texto) {
  // A plain answer is wrapped here as TratarXmlRetornado does, so that one search serves both
  // forms of the login answer.
  const bool puro = texto.find('<') == std::string::npos;
  const std::string token =
      PrimeiraDescricaoSw(puro ? "<descricao>" + dfeAuxiliar::EscaparXML(texto) + "</descricao>" : texto);
  const auto bearer = token.find("Bearer");
  // Without the word there is no token to blank, and a refusal is kept in full for diagnosis.
  if (bearer == std::string::npos) return texto;
  // "Bearer" has 6 characters: from "Bearer abc" both "Bearer abc" and "abc" are blanked, so the
  // token is also covered where it stands without its word.
  return nfse::common::Redigir(texto, {token, std::string(qv::text::Apara(token.substr(bearer + 6)))});
}

}  // namespace

// A false flag means the call was the login, whose answer brings the token; answers to the other
// calls are recorded as they came.
void TNFSeXWebserviceSigISSWeb::GravarRetornoBruto(const std::string& Retorno) {
  TNFSeXWebserviceRest::GravarRetornoBruto(FAjustaSetHeader ? Retorno : SemTokenSw(Retorno));
}

// Same rule for the treated answer: both records need it, or the token would remain in one of
// them.
void TNFSeXWebserviceSigISSWeb::GravarRetornoDados(const std::string& Resposta) {
  TNFSeXWebserviceRest::GravarRetornoDados(FAjustaSetHeader ? Resposta : SemTokenSw(Resposta));
}

std::string TNFSeXWebserviceSigISSWeb::Chamar(bool ComToken, const std::string& Msg) {
  // Set before Executar, because the header and the recording of the answer depend on it during
  // the call.
  FAjustaSetHeader = ComToken;
  FPMsgOrig = Msg;
  return Executar("", Msg, {}, {});
}

std::string TNFSeXWebserviceSigISSWeb::GerarToken(const std::string&, const std::string& AMSG) {
  return Chamar(false, AMSG);
}
std::string TNFSeXWebserviceSigISSWeb::GerarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar(true, AMSG);
}
// Note, series and reason are already in the address this client was created with, so the message
// is merely passed on.
std::string TNFSeXWebserviceSigISSWeb::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar(true, AMSG);
}

}  // namespace nfse::provider
