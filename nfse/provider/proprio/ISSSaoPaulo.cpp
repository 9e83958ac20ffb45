/*
 * Builds, signs and reads the São Paulo city messages: the RPS, the batch and single requests, the
 * queries and the cancellation. For each note MontarPedidoEmite first computes the signature over
 * a fixed-order text, then generates the XML that carries it, and finally joins the RPS elements
 * under one header with the batch totals. The readers turn an RPS or an issued note back into the
 * model, and the query replies share LerNotas, which matches each returned note to a loaded one.
 * The client wraps every message as escaped text in a SOAP 1.1 call.
 */
#include "nfse/provider/proprio/ISSSaoPaulo.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cmath>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverGrupo;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::CompletarADireita;
using proprio::Centavos15;
using proprio::TextoFilho;
using proprio::TotalDoLote;
using proprio::ZerosAEsquerda;
using proprio::TLeitura;
using qv::data::Currency;
using qv::text::SoDigitos;

// Expects digits only: 11 give "1" for a CPF, 14 give "2" for a CNPJ, and any other length, zero
// included, gives "3" for no usable document.
std::string IndicadorSp(const std::string& digitos) {
  return digitos.size() == 11 ? "1" : digitos.size() == 14 ? "2" : "3";
}

// The same retention state has two spellings, "N" or "S" in the signed text and "false" or "true"
// in the XML. States other than these two give an empty text in both.
std::string RetidoSp(TnfseSituacaoTributaria t) { return t == stNormal ? "N" : t == stRetencao ? "S" : ""; }
std::string RetidoXmlSp(TnfseSituacaoTributaria t) { return t == stNormal ? "false" : t == stRetencao ? "true" : ""; }

// The signed text takes the date without separators, "20240315", while the XML headers take
// "2024-03-15".
std::string Data8Sp(dfe::TDateTime d) { return dfe::FormatDateTime("yyyymmdd", d); }
std::string DataSp(dfe::TDateTime d) { return dfe::FormatDateTime("yyyy-mm-dd", d); }

// Lets the table lambdas, which capture nothing, reach both the provider's conversions and the
// note. It holds references only, so both objects must outlive it.
struct NotaSp {
  INFSeXProvider& p;
  const TNFSe& n;
};

Variant TextoSp(std::string s) { return Variant(std::move(s)); }
// Types outside these three give an empty text instead of a guess.
std::string TipoRpsSp(TTipoRPS t) {
  switch (t) {
    case trRPS: return "RPS";
    case trNFConjugada: return "RPS-M";
    case trCupom: return "RPS-C";
    default: return "";
  }
}

// Taxed, exempt and immune inside the municipality count here, but the suspended kind does not:
// LerXmlNfse adds that one by itself, and the MunicipioPrestacao row of kFimSp works without it.
bool TribNoMunSp(TTipoTributacaoRPS t) { return t == ttTribnoMun || t == ttTribnoMunIsento || t == ttTribnoMunImune; }

// Expr reaches the note as "c.n" and the provider as "c.p". The minimum length is always 1, so a
// row states only the maximum and the occurrence.
#define QV_SP_TEXTO(Tag, Max, Ocorr, Expr) {Tag, tcStr, 1, Max, Ocorr, [](const NotaSp& c) { return TextoSp(Expr); }}
#define QV_SP_VALOR(Tag, Ocorr, Expr) {Tag, tcDe2, 1, 15, Ocorr, [](const NotaSp& c) { return Variant(Expr); }}

// The series and number here are the ones TextoAssinaturaRpsSaoPaulo signs; there they are padded
// to a fixed width, here they go as the model has them.
constexpr TElemento<NotaSp> kChaveSp[] = {
    {"InscricaoPrestador", tcStr, 1, 11, 1,
     [](const NotaSp& c) { return TextoSp(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }, "Inscrição Municipal"},
    {"SerieRPS", tcStr, 1, 5, 1, [](const NotaSp& c) { return TextoSp(c.n.IdentificacaoRps.Serie); }, "Série do RPS"},
    {"NumeroRPS", tcStr, 1, 12, 1, [](const NotaSp& c) { return TextoSp(c.n.IdentificacaoRps.Numero); }, "Número do RPS"},
};
// The federal amounts have occurrence 0, while services and deductions have occurrence 1. The rate
// is written as a fraction by AliquotaSaoPaulo, not as the percentage the model holds.
constexpr TElemento<NotaSp> kInicioSp[] = {
    QV_SP_TEXTO("TipoRPS", 5, 1, TipoRpsSp(c.n.IdentificacaoRps.Tipo)),
    {"DataEmissao", tcDat, 1, 10, 1, [](const NotaSp& c) { return dfe::Data(c.n.DataEmissao); }},
    QV_SP_TEXTO("StatusRPS", 1, 1, std::string(c.n.StatusRps == srCancelado ? "C" : "N")),
    QV_SP_TEXTO("TributacaoRPS", 1, 1, c.p.TipoTributacaoRPSToStr(c.n.TipoTributacaoRPS)),
    QV_SP_VALOR("ValorServicos", 1, c.n.Servico.Valores.ValorServicos),
    QV_SP_VALOR("ValorDeducoes", 1, c.n.Servico.Valores.ValorDeducoes),
    QV_SP_VALOR("ValorPIS", 0, c.n.Servico.Valores.ValorPis),
    QV_SP_VALOR("ValorCOFINS", 0, c.n.Servico.Valores.ValorCofins),
    QV_SP_VALOR("ValorINSS", 0, c.n.Servico.Valores.ValorInss),
    QV_SP_VALOR("ValorIR", 0, c.n.Servico.Valores.ValorIr),
    QV_SP_VALOR("ValorCSLL", 0, c.n.Servico.Valores.ValorCsll),
    QV_SP_TEXTO("CodigoServico", 5, 1, SoDigitos(c.n.Servico.ItemListaServico)),
    QV_SP_TEXTO("AliquotaServicos", 6, 1, AliquotaSaoPaulo(c.n.Servico.Valores.Aliquota)),
    QV_SP_TEXTO("ISSRetido", 5, 1, RetidoXmlSp(c.n.Servico.Valores.IssRetido)),
};
// The taker's fields are split over this table, kEnderecoSp and kEmailTomadorSp because the
// address is a group of its own between the name and the e-mail.
constexpr TElemento<NotaSp> kTomadorSp[] = {
    QV_SP_TEXTO("InscricaoMunicipalTomador", 8, 0, SoDigitos(c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal)),
    QV_SP_TEXTO("InscricaoEstadualTomador", 19, 0, SoDigitos(c.n.Tomador.IdentificacaoTomador.InscricaoEstadual)),
    QV_SP_TEXTO("RazaoSocialTomador", 75, 0, c.n.Tomador.RazaoSocial),
};
// "Cidade" carries the city code and not its name; on reading, MunicipioSp finds the name from
// that code.
constexpr TElemento<NotaSp> kEnderecoSp[] = {
    QV_SP_TEXTO("TipoLogradouro", 10, 0, c.n.Tomador.Endereco.TipoLogradouro),
    QV_SP_TEXTO("Logradouro", 50, 0, c.n.Tomador.Endereco.Endereco),
    QV_SP_TEXTO("NumeroEndereco", 9, 0, c.n.Tomador.Endereco.Numero),
    QV_SP_TEXTO("ComplementoEndereco", 30, 0, c.n.Tomador.Endereco.Complemento),
    QV_SP_TEXTO("Bairro", 50, 0, c.n.Tomador.Endereco.Bairro),
    QV_SP_TEXTO("Cidade", 10, 0, c.n.Tomador.Endereco.CodigoMunicipio),
    QV_SP_TEXTO("UF", 2, 0, c.n.Tomador.Endereco.UF),
    QV_SP_TEXTO("CEP", 8, 0, SoDigitos(c.n.Tomador.Endereco.CEP)),
};
constexpr TElemento<NotaSp> kEmailTomadorSp[] = {
    QV_SP_TEXTO("EmailTomador", 75, 0, c.n.Tomador.Contato.Email),
};
// Written only when the intermediary has a document, so a registration or e-mail alone does not
// bring these elements out.
constexpr TElemento<NotaSp> kIntermediarioSp[] = {
    QV_SP_TEXTO("InscricaoMunicipalIntermediario", 8, 0, SoDigitos(c.n.Intermediario.Identificacao.InscricaoMunicipal)),
    QV_SP_TEXTO("ISSRetidoIntermediario", 5, 0, RetidoXmlSp(c.n.Intermediario.IssRetido)),
    QV_SP_TEXTO("EmailIntermediario", 75, 0, c.n.Intermediario.Contato.Email),
};
// MunicipioPrestacao ends with a condition that holds only for services taxed outside the
// municipality. When the element is absent, LerXmlNfse falls back to the provider's city.
constexpr TElemento<NotaSp> kFimSp[] = {
    QV_SP_TEXTO("Discriminacao", 2000, 1, c.n.Servico.Discriminacao),
    QV_SP_VALOR("ValorCargaTributaria", 0, c.n.Servico.ValorCargaTributaria),
    {"PercentualCargaTributaria", tcDe4, 1, 5, 0, [](const NotaSp& c) { return Variant(c.n.Servico.PercentualCargaTributaria); }},
    QV_SP_TEXTO("FonteCargaTributaria", 10, 0, c.n.Servico.FonteCargaTributaria),
    QV_SP_TEXTO("CodigoCEI", 12, 0, c.n.ConstrucaoCivil.nCei),
    QV_SP_TEXTO("MatriculaObra", 12, 0, c.n.ConstrucaoCivil.nMatri),
    {"MunicipioPrestacao", tcStr, 1, 7, 0, [](const NotaSp& c) { return TextoSp(c.n.Servico.CodigoMunicipio); }, "",
     nullptr, [](const NotaSp& c) { return !TribNoMunSp(c.n.TipoTributacaoRPS); }},
    QV_SP_TEXTO("NumeroEncapsulamento", 12, 0, c.n.ConstrucaoCivil.nNumeroEncapsulamento),
    QV_SP_VALOR("ValorTotalRecebido", 0, c.n.Servico.ValorTotalRecebido),
};
#undef QV_SP_TEXTO
#undef QV_SP_VALOR

using proprio::MoedaDecimal;

}  // namespace

// Turns a percentage into the fraction the service takes, with two to four decimals: 5 gives
// "0.05", 2.5 gives "0.025" and 2.79 gives "0.0279". Zero and negative rates give "0", and so does
// NaN, because the test is written as a negation.
std::string AliquotaSaoPaulo(double Aliquota) {
  if (!(Aliquota > 0)) return "0";
  // to_chars: the point whatever the process's locale (the desktop runs under pt_BR).
  char b[32];
  // Always four decimals at first: 5 becomes "0.0500". The loop below drops final zeros while more
  // than two decimals remain, going through "0.050" and stopping at "0.05".
  const auto fim = std::to_chars(b, b + sizeof b, Aliquota / 100.0, std::chars_format::fixed, 4).ptr;
  std::string s(b, fim);
  while (s.size() > 1 && s.back() == '0' && s.size() - s.find('.') > 3) s.pop_back();
  return s;
}

// Joins the fields in a fixed order with no separators, so the padding is what keeps each one in
// its place. A change in order, width or fill changes the signature computed from the text.
std::string TextoAssinaturaRpsSaoPaulo(INFSeXProvider& Provedor, const TNFSe& n) {
  const auto& v = n.Servico.Valores;
  // Registration and RPS number are filled with zeros on the left to 8 and 12 places, so number
  // "123" becomes "000000000123". The series is filled on the right to 5.
  std::string t = ZerosAEsquerda(std::string(qv::text::Apara(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal)), 8);
  t += CompletarADireita(n.IdentificacaoRps.Serie, 5);
  t += ZerosAEsquerda(std::string(qv::text::Apara(n.IdentificacaoRps.Numero)), 12);
  t += Data8Sp(n.DataEmissao);
  t += Provedor.TipoTributacaoRPSToStr(n.TipoTributacaoRPS);
  t += n.SituacaoNfse == snNormal ? "N" : n.SituacaoNfse == snCancelado ? "C" : "";
  t += RetidoSp(v.IssRetido);
  t += Centavos15(v.ValorServicos);
  t += Centavos15(v.ValorDeducoes);
  // The punctuation of the service code is dropped before padding: "01.07" becomes "0107" and then
  // "00107".
  t += ZerosAEsquerda(SoDigitos(n.Servico.ItemListaServico), 5);
  const std::string tomador = SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj);
  // The taker always takes 15 places, the indicator and 14 digits. A CPF gives "1", three zeros
  // and its 11 digits; a taker without a document gives "3" and 14 zeros.
  t += IndicadorSp(tomador) + ZerosAEsquerda(tomador, 14);
  const std::string inter = SoDigitos(n.Intermediario.Identificacao.CpfCnpj);
  // Unlike the taker, an intermediary without a valid CPF or CNPJ adds nothing at all. With one,
  // the text grows by the indicator, 14 digits and the retention letter.
  if (IndicadorSp(inter) != "3") t += IndicadorSp(inter) + ZerosAEsquerda(inter, 14) + RetidoSp(n.Intermediario.IssRetido);
  return t;
}

// The signed text of a cancellation is the registration in 8 places and the note number in 12.
// Registration "1234567" and note "89" give "01234567" followed by "000000000089".
std::string TextoAssinaturaCancelamentoSaoPaulo(const std::string& InscricaoMunicipal, const std::string& NumeroNFSe) {
  return ZerosAEsquerda(std::string(qv::text::Apara(SoDigitos(InscricaoMunicipal))), 8) +
         ZerosAEsquerda(std::string(qv::text::Apara(SoDigitos(NumeroNFSe))), 12);
}

// ---- Writing -----------------------------------------------------------------------------------------------

bool TNFSeW_ISSSaoPaulo::GerarXml() {
  // The defaults come first because the options below replace some of them.
  DefinirPadroes();
  Opcoes().SuprimirDecimais = true;
  Opcoes().DecimalChar = '.';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  // Holds references to this writer's provider and note, so the tables see the note as it is while
  // they are being written.
  const NotaSp c{FpAOwner, NFSe};
  auto raiz = CriarElemento("RPS");
  raiz->SetNamespace(FpAOwner.ConfigMsgDados().LoteRps.xmlns);
  // The signature is only copied here. It must already be in the model, which MontarPedidoEmite
  // ensures by calling GerarAssinaturaRps before it generates the XML.
  if (auto no = AdicionarCampo(tcStr, "#1", "Assinatura", 1, 2000, 1, Variant(NFSe.Assinatura))) raiz->AppendChild(std::move(no));
  raiz->AppendChild(EscreverGrupo<NotaSp>(*this, "ChaveRPS", "#2", kChaveSp, c));
  proprio::EscreverElementos<NotaSp>(*this, *raiz, "#1", kInicioSp, c);
  // Writes a document group for taker or intermediary. With no digits in the document the whole
  // group is left out, so no empty element is sent.
  const auto documento = [&](const char* tag, const std::string& doc) {
    const std::string d = SoDigitos(doc);
    if (d.empty()) return;
    auto g = CriarElemento(tag);
    g->AppendChild(AdicionarCampoCNPJCPF("#1", "#2", d));
    raiz->AppendChild(std::move(g));
  };
  documento("CPFCNPJTomador", NFSe.Tomador.IdentificacaoTomador.CpfCnpj);
  proprio::EscreverElementos<NotaSp>(*this, *raiz, "#1", kTomadorSp, c);
  raiz->AppendChild(EscreverGrupo<NotaSp>(*this, "EnderecoTomador", "#2", kEnderecoSp, c));
  proprio::EscreverElementos<NotaSp>(*this, *raiz, "#1", kEmailTomadorSp, c);
  // The intermediary's document decides for its whole block, the kIntermediarioSp fields included.
  if (!SoDigitos(NFSe.Intermediario.Identificacao.CpfCnpj).empty()) {
    documento("CPFCNPJIntermediario", NFSe.Intermediario.Identificacao.CpfCnpj);
    proprio::EscreverElementos<NotaSp>(*this, *raiz, "#1", kIntermediarioSp, c);
  }
  proprio::EscreverElementos<NotaSp>(*this, *raiz, "#1", kFimSp, c);
  // The tree moves into the document here, so nothing more can be appended to raiz afterwards.
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reading -----------------------------------------------------------------------------------------------

namespace {

// Fills the address from the named group and leaves it untouched when the group is missing. The
// callback completes the city and runs last, since it needs the city code and the state read just
// before.
void LerEnderecoSp(TNFSeRClass& r, TXmlNode* raiz, const char* tag, TEndereco& e,
                   void (*municipio)(TNFSeRClass&, TEndereco&)) {
  TXmlNode* g = raiz->Childrens().FindAnyNs(tag);
  if (!g) return;
  e.TipoLogradouro = TextoFilho(g, "TipoLogradouro");
  e.Endereco = TextoFilho(g, "Logradouro");
  e.Numero = TextoFilho(g, "NumeroEndereco");
  e.Complemento = TextoFilho(g, "ComplementoEndereco");
  e.Bairro = TextoFilho(g, "Bairro");
  e.CodigoMunicipio = TextoFilho(g, "Cidade");
  e.UF = TextoFilho(g, "UF");
  e.CEP = TextoFilho(g, "CEP");
  municipio(r, e);
}

// Text that does not read as a number gives 0, so a missing city code ends as city 0 and not as an
// exception.
int InteiroSp(const std::string& s) { return qv::text::LeDigitos<int>(s).value_or(0); }

// Takes the CNPJ and falls back to the CPF when it is empty. A missing group gives an empty text,
// so callers check for the group first to avoid wiping a document the model already has.
std::string DocumentoSp(TXmlNode* raiz, const char* tag) {
  TXmlNode* g = raiz->Childrens().FindAnyNs(tag);
  if (!g) return {};
  std::string d = TextoFilho(g, "CNPJ");
  return d.empty() ? TextoFilho(g, "CPF") : d;
}

}  // namespace

// Loads the text, picks the reader for its kind and clears the tree afterwards. An empty text or a
// document with no root raises EDFeException.
bool TNFSeR_ISSSaoPaulo::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // Issued notes have tags such as ChaveNFe and NumeroNFe, while none of the tags GerarXml writes
  // contains "NFe". The search is case-sensitive and runs over the raw text.
  tpXML = Arquivo.find("NFe") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The nodes belong to the document, so it is cleared only once the reader has finished with
  // them.
  Document().Clear();
  return r;
}

namespace {

// The name is replaced by what the city table gives, but the state is filled in only when the
// document brought none.
void MunicipioSp(TNFSeRClass& r, TEndereco& e) {
  std::string uf, nome;
  r.BuscarMunicipioNoIni(InteiroSp(e.CodigoMunicipio), uf, nome);
  e.xMunicipio = nome;
  if (e.UF.empty()) e.UF = uf;
}

// Shared by both readers. The group has no RPS type, so trRPS is assumed.
void LerChaveRpsSp(TXmlNode* raiz, TNFSe& n) {
  TXmlNode* g = raiz->Childrens().FindAnyNs("ChaveRPS");
  if (!g) return;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(g, "InscricaoPrestador");
  n.IdentificacaoRps.Numero = TextoFilho(g, "NumeroRPS");
  n.IdentificacaoRps.Serie = TextoFilho(g, "SerieRPS");
  n.IdentificacaoRps.Tipo = trRPS;
  // An identifier already in the model is kept. Otherwise it joins the digits of the number and
  // the series, so "123" and "A" give "123A".
  if (n.InfID.ID.empty()) n.InfID.ID = SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
}

}  // namespace

bool TNFSeR_ISSSaoPaulo::LerXmlNfse(TXmlNode* Raiz) {
  // A null root is not an error: the model stays as it was and the result is true.
  if (!Raiz) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // The reception time is the moment of reading and does not come from the document.
  n.dhRecebimento = dfe::Agora();
  n.SituacaoNfse = snNormal;
  n.NumeroLote = TextoFilho(Raiz, "NumeroLote");
  // An empty or missing date becomes 0 without reaching LerDataHora.
  const auto data = [&](const char* tag) {
    const std::string s = TextoFilho(Raiz, tag);
    return s.empty() ? dfe::TDateTime(0) : XmlBase::LerDataHora(s);
  };
  n.DataEmissao = data("DataEmissaoNFe");
  n.DataEmissaoRps = data("DataEmissaoRPS");
  n.Competencia = n.DataEmissao;
  // The state starts as normal above and changes only on "C"; the cancellation date is read in
  // that case alone.
  if (TextoFilho(Raiz, "StatusNFe") == "C") {
    n.SituacaoNfse = snCancelado;
    n.NfseCancelamento.DataHora = data("DataCancelamento");
  }
  bool ok = false;
  n.TipoTributacaoRPS = FpAOwner.StrToTipoTributacaoRPS(ok, TextoFilho(Raiz, "TributacaoNFe"));
  n.OptanteSimplesNacional = TextoFilho(Raiz, "OpcaoSimples") == "0" ? snNao : snSim;
  n.Servico.ItemListaServico = FormatarCodigoItemLido(TextoFilho(Raiz, "CodigoServico"));
  // The description is looked up with the formatted code, so this has to happen before the next
  // line puts a "0" in front of it.
  n.Servico.xItemListaServico = DescricaoDoItemServico(n.Servico.ItemListaServico);
  n.Servico.ItemListaServico = "0" + n.Servico.ItemListaServico;
  // The line break mark becomes a real line break before the items are extracted from the text.
  n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(Raiz, "Discriminacao"), FpQuebradeLinha, "\r\n");
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  const std::string retido = TextoFilho(Raiz, "ISSRetido");
  // The calculation base is taken as the full value of the services, since one element fills both
  // fields.
  v.ValorServicos = v.BaseCalculo = MoedaDecimal(TextoFilho(Raiz, "ValorServicos"));
  // The document gives the rate as a fraction and the model holds a percentage, so 0.05 becomes 5.
  // AliquotaSaoPaulo does the opposite when writing.
  v.Aliquota = proprio::NumeroDecimal(TextoFilho(Raiz, "AliquotaServicos")) * 100;
  v.ValorIss = MoedaDecimal(TextoFilho(Raiz, "ValorISS"));
  v.ValorPis = MoedaDecimal(TextoFilho(Raiz, "ValorPIS"));
  v.ValorCofins = MoedaDecimal(TextoFilho(Raiz, "ValorCOFINS"));
  v.ValorInss = MoedaDecimal(TextoFilho(Raiz, "ValorINSS"));
  v.ValorIr = MoedaDecimal(TextoFilho(Raiz, "ValorIR"));
  v.ValorCsll = MoedaDecimal(TextoFilho(Raiz, "ValorCSLL"));
  // Only the text "false" means not retained; anything else counts as retained.
  v.IssRetido = retido == "false" ? stNormal : stRetencao;
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // With services of 1000.00, PIS 6.50, COFINS 30.00 and deductions of 100.00, the net value is
  // 863.50. This reader does not set the deductions, the retained ISS or the discounts, so they
  // enter with what the model holds.
  v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.ValorIssRetido +
                                          v.DescontoCondicionado + v.DescontoIncondicionado);
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  // The totals are repeated in ValoresNfse, so they must be copied after the calculations above.
  n.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;
  n.ValoresNfse.BaseCalculo = v.BaseCalculo;
  n.ValoresNfse.Aliquota = v.Aliquota;
  n.ValoresNfse.ValorIss = v.ValorIss;
  n.Prestador.RazaoSocial = TextoFilho(Raiz, "RazaoSocialPrestador");
  n.Prestador.Contato.Email = TextoFilho(Raiz, "EmailPrestador");
  n.Tomador.RazaoSocial = TextoFilho(Raiz, "RazaoSocialTomador");
  n.Tomador.Contato.Email = TextoFilho(Raiz, "EmailTomador");
  if (TXmlNode* g = Raiz->Childrens().FindAnyNs("ChaveNFe")) {
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(g, "InscricaoPrestador");
    n.Numero = TextoFilho(g, "NumeroNFe");
    n.CodigoVerificacao = TextoFilho(g, "CodigoVerificacao");
  }
  // Runs after ChaveNFe, so when both groups are present the provider's registration that stays is
  // the one from ChaveRPS.
  LerChaveRpsSp(Raiz, n);
  // The document is replaced only when its group exists; otherwise the model keeps the one it had.
  if (Raiz->Childrens().FindAnyNs("CPFCNPJPrestador"))
    n.Prestador.IdentificacaoPrestador.CpfCnpj = DocumentoSp(Raiz, "CPFCNPJPrestador");
  LerEnderecoSp(*this, Raiz, "EnderecoPrestador", n.Prestador.Endereco, MunicipioSp);
  if (Raiz->Childrens().FindAnyNs("CPFCNPJTomador"))
    n.Tomador.IdentificacaoTomador.CpfCnpj = DocumentoSp(Raiz, "CPFCNPJTomador");
  LerEnderecoSp(*this, Raiz, "EnderecoTomador", n.Tomador.Endereco, MunicipioSp);
  // Services taxed in the municipality, suspended ones included, fall in the provider's city and
  // the others in the taker's. Both addresses must have been read by now, because their city codes
  // are used here.
  const bool noMun = TribNoMunSp(n.TipoTributacaoRPS) || n.TipoTributacaoRPS == ttTribnoMunSuspensa;
  n.Servico.MunicipioIncidencia = InteiroSp(noMun ? n.Prestador.Endereco.CodigoMunicipio : n.Tomador.Endereco.CodigoMunicipio);
  n.Servico.CodigoMunicipio = TextoFilho(Raiz, "MunicipioPrestacao");
  // The writer leaves MunicipioPrestacao out for services taxed in the municipality, so an empty
  // value means the provider's own city.
  if (n.Servico.CodigoMunicipio.empty()) n.Servico.CodigoMunicipio = n.Prestador.Endereco.CodigoMunicipio;
  n.ConstrucaoCivil.nNumeroEncapsulamento = TextoFilho(Raiz, "NumeroEncapsulamento");
  n.Servico.ValorTotalRecebido = MoedaDecimal(TextoFilho(Raiz, "ValorTotalRecebido"));
  LerCampoLink();
  return true;
}

// Reads an RPS back into the model, its signature included. Amounts are taken as they stand and no
// net value is calculated, unlike in LerXmlNfse.
bool TNFSeR_ISSSaoPaulo::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  n.Assinatura = TextoFilho(Raiz, "Assinatura");
  const std::string data = TextoFilho(Raiz, "DataEmissao");
  n.DataEmissao = data.empty() ? 0 : XmlBase::LerDataHora(data);
  // Only "N" is a normal RPS; any other status is read as cancelled.
  n.StatusRps = TextoFilho(Raiz, "StatusRPS") == "N" ? srNormal : srCancelado;
  bool ok = false;
  n.TipoTributacaoRPS = FpAOwner.StrToTipoTributacaoRPS(ok, TextoFilho(Raiz, "TributacaoRPS"));
  LerChaveRpsSp(Raiz, n);
  n.Servico.ItemListaServico = TextoFilho(Raiz, "CodigoServico");
  n.Servico.Discriminacao = abrasf::TrocarSemCaixa(TextoFilho(Raiz, "Discriminacao"), FpQuebradeLinha, "\r\n");
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  n.ValorCargaTributaria = MoedaDecimal(TextoFilho(Raiz, "ValorCargaTributaria"));
  n.PercentualCargaTributaria = proprio::NumeroDecimal(TextoFilho(Raiz, "PercentualCargaTributaria"));
  n.Servico.FonteCargaTributaria = TextoFilho(Raiz, "FonteCargaTributaria");
  n.Servico.MunicipioIncidencia = InteiroSp(TextoFilho(Raiz, "MunicipioPrestacao"));
  n.Servico.ValorTotalRecebido = MoedaDecimal(TextoFilho(Raiz, "ValorTotalRecebido"));
  v.ValorServicos = MoedaDecimal(TextoFilho(Raiz, "ValorServicos"));
  v.ValorDeducoes = MoedaDecimal(TextoFilho(Raiz, "ValorDeducoes"));
  v.ValorPis = MoedaDecimal(TextoFilho(Raiz, "ValorPIS"));
  v.ValorCofins = MoedaDecimal(TextoFilho(Raiz, "ValorCOFINS"));
  v.ValorInss = MoedaDecimal(TextoFilho(Raiz, "ValorINSS"));
  v.ValorIr = MoedaDecimal(TextoFilho(Raiz, "ValorIR"));
  v.ValorCsll = MoedaDecimal(TextoFilho(Raiz, "ValorCSLL"));
  // Back from fraction to percentage: "0.025" gives 2.5.
  v.Aliquota = proprio::NumeroDecimal(TextoFilho(Raiz, "AliquotaServicos")) * 100;
  // Here only "true" counts as retained and any other text as normal. The intermediary's flag
  // below follows the same rule.
  v.IssRetido = TextoFilho(Raiz, "ISSRetido") == "true" ? stRetencao : stNormal;
  if (Raiz->Childrens().FindAnyNs("CPFCNPJTomador"))
    n.Tomador.IdentificacaoTomador.CpfCnpj = DocumentoSp(Raiz, "CPFCNPJTomador");
  n.Tomador.RazaoSocial = TextoFilho(Raiz, "RazaoSocialTomador");
  n.Tomador.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalTomador");
  n.Tomador.IdentificacaoTomador.InscricaoEstadual = TextoFilho(Raiz, "InscricaoEstadualTomador");
  n.Tomador.Contato.Email = TextoFilho(Raiz, "EmailTomador");
  LerEnderecoSp(*this, Raiz, "EnderecoTomador", n.Tomador.Endereco, MunicipioSp);
  if (Raiz->Childrens().FindAnyNs("CPFCNPJIntermediario"))
    n.Intermediario.Identificacao.CpfCnpj = DocumentoSp(Raiz, "CPFCNPJIntermediario");
  n.Intermediario.Identificacao.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalIntermediario");
  n.Intermediario.Contato.Email = TextoFilho(Raiz, "EmailIntermediario");
  n.Intermediario.IssRetido = TextoFilho(Raiz, "ISSRetidoIntermediario") == "true" ? stRetencao : stNormal;
  n.ConstrucaoCivil.nCei = TextoFilho(Raiz, "CodigoCEI");
  n.ConstrucaoCivil.nMatri = TextoFilho(Raiz, "MatriculaObra");
  n.ConstrucaoCivil.nNumeroEncapsulamento = TextoFilho(Raiz, "NumeroEncapsulamento");
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

namespace {

// The batch state arrives as the text of the Sucesso element. No text maps to sLoteNaoProcessado,
// which has only a description and is used by LerRespostaConsultaSituacao for texts outside this
// table.
constexpr TCodigo<TSituacaoLoteRps> kSituacaoSp[] = {{sLoteProcessadoSucesso, "true"}, {sLoteProcessadoErro, "false"}};
constexpr TCodigo<TSituacaoLoteRps> kSituacaoDescrSp[] = {{sLoteProcessadoSucesso, "Lote Processado com Sucesso"},
                                                          {sLoteProcessadoErro, "Lote Processado com Erro"},
                                                          {sLoteNaoProcessado, "Lote Não Processado"}};

}  // namespace

// The base defaults come first and are then adjusted. Names, schemas and signing flags are set per
// message, so adding an operation means touching each of these blocks.
void TNFSeProviderISSSaoPaulo::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  // This mark stands for a line break in the service description; both readers turn it back into
  // CR LF.
  g.QuebradeLinha = "|";
  g.ModoEnvio = meLoteAssincrono;
  g.Autenticacao().RequerIdentificacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.TestarEnvio = s.ConsultarSituacao = s.ConsultarLote =
      s.ConsultarRps = s.ConsultarNfse = s.ConsultarServicoTomado = s.CancelarNfse = true;
  // Every request listed here is signed as a document. The RPS signature and the cancellation
  // signature are separate and are computed in this class.
  auto& a = GetConfigAssinar();
  a.LoteRps = a.LoteGerarNFSe = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
      a.ConsultarNFSeServicoTomado = a.CancelarNFSe = true;
  a.IncluirURI = false;
  // Sets the common namespace before the individual messages are described. Abertura later writes
  // it into the request's root element.
  AplicarNameSpaceMensagens(kNameSpaceISSSaoPaulo);
  auto& m = GetConfigMsgDados();
  // The batch is the only message here with an inner element name; the others clear it and are
  // known by their document element alone.
  m.LoteRps.InfElemento = "RPS";
  m.LoteRps.DocElemento = "PedidoEnvioLoteRPS";
  m.ConsultarSituacao.InfElemento.clear();
  m.ConsultarSituacao.DocElemento = "PedidoInformacoesLote";
  m.ConsultarLote.InfElemento.clear();
  m.ConsultarLote.DocElemento = "PedidoConsultaLote";
  m.ConsultarNFSeRps.InfElemento.clear();
  m.ConsultarNFSeRps.DocElemento = "PedidoConsultaNFe";
  m.ConsultarNFSe.InfElemento.clear();
  m.ConsultarNFSe.DocElemento = "PedidoConsultaNFe";
  m.CancelarNFSe.InfElemento.clear();
  m.CancelarNFSe.DocElemento = "PedidoCancelamentoNFe";
  m.GerarNFSe.InfElemento.clear();
  m.GerarNFSe.DocElemento = "PedidoEnvioRPS";
  m.ConsultarNFSeServicoTomado.InfElemento.clear();
  m.ConsultarNFSeServicoTomado.DocElemento = "ConsultarNFSeServicoTomado";
  m.DadosCabecalho = "1";
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  e.Recepcionar = e.Teste = "PedidoEnvioLoteRPS_v01.xsd";
  e.GerarNFSe = "PedidoEnvioRPS_v01.xsd";
  e.ConsultarSituacao = "PedidoInformacoesLote_v01.xsd";
  e.ConsultarLote = "PedidoConsultaLote_v01.xsd";
  e.ConsultarNFSeRps = e.ConsultarNFSe = "PedidoConsultaNFe_v01.xsd";
  e.ConsultarNFSeServicoTomado = "PedidoConsultaNFePeriodo_v01.xsd";
  e.CancelarNFSe = "PedidoCancelamentoNFe_v01.xsd";
  // Both tables are constants at namespace level, so they stay valid for as long as the provider
  // uses them.
  Tabelas().SituacaoLoteRps.Linhas = kSituacaoSp;
  Tabelas().SituacaoLoteRpsDescr.Linhas = kSituacaoDescrSp;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderISSSaoPaulo::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_ISSSaoPaulo>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderISSSaoPaulo::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ISSSaoPaulo>(*this, aNFSe);
}
// The content type "text/xml" goes with the SOAP 1.1 base class of the client. The address is
// resolved for the method and the environment before the client is created.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderISSSaoPaulo::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceISSSaoPaulo>(Componente(), aMetodo, url, "POST", "text/xml");
}

// Must run before the note's XML is generated, because GerarXml copies the Assinatura field as it
// finds it.
void TNFSeProviderISSSaoPaulo::GerarAssinaturaRps(TNFSe& n) {
  // The hash works on bytes, so the encoding matters: an accented letter is two bytes in UTF-8 and
  // one in Windows-1252. The text is therefore converted before CalcHash, which uses SHA-1 and
  // returns Base64.
  const std::string texto = qv::text::Utf8ParaWindows1252(TextoAssinaturaRpsSaoPaulo(*this, n));
  n.Assinatura = std::string(qv::text::Apara(
      Componente().SSL().CalcHash(texto, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true)));
}

// 14 digits are sent as a CNPJ and any other length as a CPF. The caller supplies the element
// around it.
std::string TNFSeProviderISSSaoPaulo::Remetente() {
  const std::string d = SoDigitos(Configuracoes().Geral().Emitente.CNPJ);
  return d.size() == 14 ? "<CNPJ>" + d + "</CNPJ>" : "<CPF>" + d + "</CPF>";
}

// Writes just the opening tag; each caller closes the element itself. An empty namespace leaves
// the xmlns attribute out altogether.
std::string TNFSeProviderISSSaoPaulo::Abertura(const char* Elemento, const std::string& Ns) {
  return std::string("<") + Elemento + (Ns.empty() ? "" : " xmlns=\"" + dfeAuxiliar::EscaparXML(Ns) + "\"") + ">";
}

// Signs and generates every note, gathers the RPS elements, the date range and the totals, and
// then builds the single or the batch request from them.
void TNFSeProviderISSSaoPaulo::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int total = static_cast<int>(notas.Count());
  if (Response.ModoEnvio == meLoteSincrono) AdicionarErro(Response, "X001");
  // The limit check stops the method before any note is signed or saved.
  if (!proprio::LoteNoLimite(Response, total)) return;
  std::string lista;
  dfe::TDateTime inicio = 0, fim = 0;
  Currency servicos, deducoes;
  for (int i = 0; i < total; ++i) {
    TNotaFiscal& nota = notas[i];
    TNFSe& n = nota.NFSe();
    // The order is fixed: the signature goes into the model first, and the XML generated next
    // includes it.
    GerarAssinaturaRps(n);
    std::string xml = nota.GerarXML();
    // Line breaks are removed so that each RPS enters the request as one continuous text.
    qv::text::TrocaTodos(xml, "\r", "");
    qv::text::TrocaTodos(xml, "\n", "");
    GravarArquivoRps(nota);
    dfe::TXmlDocument doc;
    doc.LoadFromXml(xml);
    TXmlNode* rps = doc.Root();
    // The generated text may have a wrapper around the RPS, so when the root has another name its
    // RPS child is used.
    if (rps && rps->LocalName() != "RPS") rps = rps->Childrens().FindAnyNs("RPS");
    // The RPS is opened again with an empty namespace, because the request's root declares a
    // default one that its children would otherwise inherit. Only the inner content is kept, so
    // the namespace GerarXml put on the element goes away.
    lista += "<RPS xmlns=\"\">" + (rps ? rps->InnerXml() : std::string()) + "</RPS>";
    // The first note sets both ends of the range; starting from 0 would leave the initial date at
    // 0. Notes of 10, 5 and 12 March give a range from 5 to 12 March.
    if (i == 0) inicio = fim = n.DataEmissao;
    if (n.DataEmissao < inicio) inicio = n.DataEmissao;
    if (n.DataEmissao > fim) fim = n.DataEmissao;
    servicos = servicos + n.Servico.Valores.ValorServicos;
    deducoes = deducoes + n.Servico.Valores.ValorDeducoes;
  }
  const auto& m = GetConfigMsgDados();
  const std::string remetente = "<CPFCNPJRemetente>" + Remetente() + "</CPFCNPJRemetente>";
  // The single request has a header with the sender alone. Dates, quantity and totals belong only
  // to the batch request below.
  if (Response.ModoEnvio == meUnitario) {
    Response.ArquivoEnvio = Abertura("PedidoEnvioRPS", m.GerarNFSe.xmlns) + "<Cabecalho xmlns=\"\" Versao=\"1\">" +
                            remetente + "</Cabecalho>" + lista + "</PedidoEnvioRPS>";
    return;
  }
  // Quantity, range and totals come from the same loop that produced the list, so the header
  // always describes the RPS that follow it. The transaction flag is taken from the note list.
  Response.ArquivoEnvio =
      Abertura("PedidoEnvioLoteRPS", m.LoteRps.xmlns) + "<Cabecalho xmlns=\"\" Versao=\"1\">" + remetente +
      PreencherModelo("<transacao>%T%</transacao><dtInicio>%I%</dtInicio><dtFim>%F%</dtFim><QtdRPS>%Q%</QtdRPS>"
                      "<ValorTotalServicos>%S%</ValorTotalServicos><ValorTotalDeducoes>%D%</ValorTotalDeducoes>",
                      {{"T", notas.Transacao ? "true" : "false"},
                       {"I", DataSp(inicio)},
                       {"F", DataSp(fim)},
                       {"Q", std::to_string(total)},
                       {"S", TotalDoLote(servicos)},
                       {"D", TotalDoLote(deducoes)}}) +
      "</Cabecalho>" + lista + "</PedidoEnvioLoteRPS>";
}

// Errors are direct children of the root in these replies, so AListTag names the message element
// itself and the last argument is not used.
void TNFSeProviderISSSaoPaulo::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                    const std::string& AListTag, const std::string&) {
  if (!Raiz) return;
  // Uses the correction field to tell which RPS a message is about, for example "Número/Série Rps:
  // 123/A". Messages with no ChaveRPS leave it empty.
  const auto correcao = [](TXmlNode* m) -> std::string {
    TXmlNode* chave = m->Childrens().FindAnyNs("ChaveRPS");
    if (!chave) return {};
    return "Número/Série Rps: " + TextoFilho(chave, "NumeroRPS") + "/" + TextoFilho(chave, "SerieRPS");
  };
  for (TXmlNode* m : Raiz->Childrens().FindAllAnyNs(AListTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Codigo");
    e.Descricao = TextoFilho(m, "Descricao");
    e.Correcao = correcao(m);
  }
  for (TXmlNode* m : Raiz->Childrens().FindAllAnyNs("Alerta")) {
    const std::string d = TextoFilho(m, "Descricao");
    // Alerts without a description are dropped, while errors are recorded even with empty fields.
    if (d.empty()) continue;
    auto& a = Response.Alertas.New();
    a.Codigo = TextoFilho(m, "Codigo");
    a.Descricao = d;
    a.Correcao = correcao(m);
  }
}

namespace {

// The reply's Cabecalho; a reply without it and without messages of its own is an error naming the element,
// never a success.
TXmlNode* CabecalhoSp(TXmlNode* raiz, TNFSeWebserviceResponse& Response) {
  TXmlNode* cab = raiz->Childrens().FindAnyNs("Cabecalho");
  // This depends on the messages having been collected before, so that a refusal which has no
  // header but explains itself does not get a second error.
  if (!cab && Response.Erros.Count() == 0) {
    auto& e = Response.Erros.New();
    e.Codigo = "X999";
    e.Descricao = raiz->LocalName() + " sem o elemento Cabecalho";
  }
  return cab;
}

}  // namespace

// Collects the messages, then the batch state and number from the header, and last the keys of the
// RPS and the note. Each part is optional, so a reply to a batch and one to a single RPS go
// through the same code.
void TNFSeProviderISSSaoPaulo::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "resposta sem elemento raiz");
    // Goes before CabecalhoSp, which checks the error count to decide whether a missing header
    // needs an error of its own.
    ColetarMensagens(raiz, Response, "Erro", "");
    if (TXmlNode* cab = CabecalhoSp(raiz, Response)) {
      Response.Situacao = TextoFilho(cab, "Sucesso");
      if (TXmlNode* inf = cab->Childrens().FindAnyNs("InformacoesLote")) Response.NumeroLote = TextoFilho(inf, "NumeroLote");
    }
    // This key pairs the RPS with the note issued for it; without it the response keeps its note
    // number and verification code unchanged.
    if (TXmlNode* chave = raiz->Childrens().FindAnyNs("ChaveNFeRPS")) {
      if (TXmlNode* r = chave->Childrens().FindAnyNs("ChaveRPS")) {
        Response.SerieRps = TextoFilho(r, "SerieRPS");
        Response.NumeroRps = TextoFilho(r, "NumeroRPS");
      }
      if (TXmlNode* nf = chave->Childrens().FindAnyNs("ChaveNFe")) {
        Response.NumeroNota = TextoFilho(nf, "NumeroNFe");
        Response.CodigoVerificacao = TextoFilho(nf, "CodigoVerificacao");
      }
    }
  });
}

// Asks about a batch by its number, so without one an error is recorded and no request is built.
void TNFSeProviderISSSaoPaulo::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  if (Response.NumeroLote.empty()) return proprio::ErroMotor(Response, "X111");
  Response.ArquivoEnvio =
      Abertura("PedidoInformacoesLote", GetConfigMsgDados().ConsultarSituacao.xmlns) +
      "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() + "</CPFCNPJRemetente>" +
      PreencherModelo("<NumeroLote>%L%</NumeroLote><InscricaoPrestador>%I%</InscricaoPrestador>",
                      {{"L", Response.NumeroLote}, {"I", SoDigitos(Configuracoes().Geral().Emitente.InscMun)}}) +
      "</Cabecalho></PedidoInformacoesLote>";
}

// Turns the Sucesso text into a batch state and a description. "true" gives "Lote Processado com
// Sucesso" and "false" gives "Lote Processado com Erro".
void TNFSeProviderISSSaoPaulo::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "resposta sem elemento raiz");
    ColetarMensagens(raiz, Response, "Erro", "");
    TXmlNode* cab = CabecalhoSp(raiz, Response);
    if (!cab) return;
    Response.Situacao = TextoFilho(cab, "Sucesso");
    bool ok = false;
    const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, Response.Situacao);
    // A text the service does not define is no proof the batch went through.
    Response.DescSituacao = SituacaoLoteRpsToDescr(ok ? s : sLoteNaoProcessado);
    // The unknown text is quoted in an alert and not in an error, so the reply remains usable and
    // the user still sees what came back.
    if (!ok) {
      auto& a = Response.Alertas.New();
      a.Descricao = "Situação do lote desconhecida: \"" + Response.Situacao + "\"";
    }
    if (TXmlNode* inf = cab ? cab->Childrens().FindAnyNs("InformacoesLote") : nullptr)
      Response.NumeroLote = TextoFilho(inf, "NumeroLote");
  });
}

// The batch number is the only filter, and unlike the status query this one does not send the
// registration.
void TNFSeProviderISSSaoPaulo::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.NumeroLote.empty()) return proprio::ErroMotor(Response, "X111");
  Response.ArquivoEnvio = Abertura("PedidoConsultaLote", GetConfigMsgDados().ConsultarLote.xmlns) +
                          "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() +
                          "</CPFCNPJRemetente>" +
                          PreencherModelo("<NumeroLote>%L%</NumeroLote>", {{"L", Response.NumeroLote}}) +
                          "</Cabecalho></PedidoConsultaLote>";
}

// Needs both number and series, since the key sent to the service is made of registration, series
// and number.
void TNFSeProviderISSSaoPaulo::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  if (Response.SerieRps.empty()) return proprio::ErroMotor(Response, "X103");
  Response.ArquivoEnvio =
      Abertura("PedidoConsultaNFe", GetConfigMsgDados().ConsultarNFSeRps.xmlns) +
      "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() + "</CPFCNPJRemetente></Cabecalho>" +
      PreencherModelo("<Detalhe xmlns=\"\"><ChaveRPS><InscricaoPrestador>%I%</InscricaoPrestador><SerieRPS>%S%"
                      "</SerieRPS><NumeroRPS>%N%</NumeroRPS></ChaveRPS></Detalhe>",
                      {{"I", SoDigitos(Configuracoes().Geral().Emitente.InscMun)},
                       {"S", Response.SerieRps},
                       {"N", Response.NumeroRps}}) +
      "</PedidoConsultaNFe>";
}

// Queries for services taken go to their own method; the others look up one note by its number.
// Only the initial number is used, so a range is not sent.
void TNFSeProviderISSSaoPaulo::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.tpConsulta == tcServicoTomado) return MontarPedidoConsultaNFSeServicoTomado(Response);
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  // The method is set here because the same entry point serves two operations, and the other
  // branch sets a different one.
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio =
      Abertura("PedidoConsultaNFe", GetConfigMsgDados().ConsultarNFSe.xmlns) +
      "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() + "</CPFCNPJRemetente></Cabecalho>" +
      PreencherModelo("<Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>%I%</InscricaoPrestador><NumeroNFe>%N%"
                      "</NumeroNFe></ChaveNFe></Detalhe>",
                      {{"I", SoDigitos(Configuracoes().Geral().Emitente.InscMun)}, {"N", inf.NumeroIniNFSe}}) +
      "</PedidoConsultaNFe>";
}

// Looks for notes received by a taker within a period, one page at a time. The taker's document
// and both dates are required, and the first that is missing ends the method with its error.
void TNFSeProviderISSSaoPaulo::MontarPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.CNPJTomador.empty()) return proprio::ErroMotor(Response, "X127");
  if (inf.DataInicial == 0) return proprio::ErroMotor(Response, "X115");
  if (inf.DataFinal == 0) return proprio::ErroMotor(Response, "X116");
  Response.Metodo = tmConsultarNFSeServicoTomado;
  // This is the taker's document, chosen by length as in Remetente: 14 digits go as a CNPJ and the
  // rest as a CPF. The sender in the same header remains the configured issuer.
  const std::string d = SoDigitos(inf.CNPJTomador);
  const std::string doc = d.size() == 14 ? "<CNPJ>" + d + "</CNPJ>" : "<CPF>" + d + "</CPF>";
  Response.ArquivoEnvio =
      Abertura("PedidoConsultaNFePeriodo", GetConfigMsgDados().ConsultarNFSe.xmlns) +
      "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() + "</CPFCNPJRemetente><CPFCNPJ>" + doc +
      "</CPFCNPJ>" +
      PreencherModelo("<dtInicio>%I%</dtInicio><dtFim>%F%</dtFim><NumeroPagina>%P%</NumeroPagina>",
                      {{"I", DataSp(inf.DataInicial)}, {"F", DataSp(inf.DataFinal)}, {"P", std::to_string(inf.Pagina)}}) +
      "</Cabecalho></PedidoConsultaNFePeriodo>";
  // Changes the provider's configuration and not the response, so the new element name stays in
  // force after this request. It matches the root element built just above.
  GetConfigMsgDados().ConsultarNFSeServicoTomado.DocElemento = "PedidoConsultaNFePeriodo";
}

// Stores every note in a reply and writes its file. The three query replies end here, since they
// share the same structure.
void TNFSeProviderISSSaoPaulo::LerNotas(TNFSeWebserviceResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "resposta sem elemento raiz");
    ColetarMensagens(raiz, Response, "Erro", "");
    Response.Situacao = TextoFilho(raiz->Childrens().FindAnyNs("Cabecalho"), "Sucesso");
    const auto nfes = raiz->Childrens().FindAllAnyNs("NFe");
    // A reply with no note is recorded as error X203, even when the service has already sent
    // messages of its own.
    if (nfes.empty()) return proprio::ErroMotor(Response, "X203");
    auto& notas = Componente().NotasFiscais();
    for (TXmlNode* nfe : nfes) {
      TXmlNode* chaveRps = nfe->Childrens().FindAnyNs("ChaveRPS");
      const std::string rps = chaveRps && chaveRps->Childrens().FindAnyNs("NumeroRPS") ? TextoFilho(chaveRps, "NumeroRPS") : "";
      const std::string numero = TextoFilho(nfe->Childrens().FindAnyNs("ChaveNFe"), "NumeroNFe");
      // The RPS number is tried first, because a note loaded before its issue may not have a note
      // number yet. The note number is the second attempt, and nota stays null when neither
      // matches.
      TNotaFiscal* nota = rps.empty() ? nullptr : notas.FindByRps(rps);
      if (!nota && !numero.empty()) nota = notas.FindByNFSe(numero);
      // The file is written from the note that received the returned XML, so storing has to come
      // first.
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, nfe->OuterXml()));
    }
  });
}

// This reply and the two below differ only in their response type, so all three go to LerNotas.
void TNFSeProviderISSSaoPaulo::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) { LerNotas(Response); }
void TNFSeProviderISSSaoPaulo::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerNotas(Response);
}
void TNFSeProviderISSSaoPaulo::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) { LerNotas(Response); }

// Builds the cancellation of one note, with its own signature inside the request. A missing note
// number ends the method before anything is signed.
void TNFSeProviderISSSaoPaulo::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const std::string numero = SoDigitos(Response.InfCancelamento->NumeroNFSe);
  if (Response.InfCancelamento->NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  const std::string im = SoDigitos(Configuracoes().Geral().Emitente.InscMun);
  // The signed text uses the same im and numero that go into the XML below, so the signature and
  // the key always agree. Encoding, hash and Base64 follow the same steps as in
  // GerarAssinaturaRps.
  const std::string texto = qv::text::Utf8ParaWindows1252(TextoAssinaturaCancelamentoSaoPaulo(im, numero));
  const std::string assinatura =
      std::string(qv::text::Apara(Componente().SSL().CalcHash(texto, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true)));
  Response.ArquivoEnvio =
      Abertura("PedidoCancelamentoNFe", GetConfigMsgDados().CancelarNFSe.xmlns) +
      "<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente>" + Remetente() +
      "</CPFCNPJRemetente><transacao>false</transacao></Cabecalho>" +
      PreencherModelo("<Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>%I%</InscricaoPrestador><NumeroNFe>%N%"
                      "</NumeroNFe></ChaveNFe><AssinaturaCancelamento>%A%</AssinaturaCancelamento></Detalhe>",
                      {{"I", im}, {"N", numero}, {"A", assinatura}}) +
      "</PedidoCancelamentoNFe>";
}

// Success is only the Sucesso text of the header, kept in Situacao; the loaded notes are not
// changed here. A reply with neither header nor messages gets its error from CabecalhoSp.
void TNFSeProviderISSSaoPaulo::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "resposta sem elemento raiz");
    ColetarMensagens(raiz, Response, "Erro", "");
    Response.Situacao = TextoFilho(CabecalhoSp(raiz, Response), "Sucesso");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceISSSaoPaulo::Chamar(const char* Elemento, const char* Acao, const char* Resposta,
                                                    const std::string& Cabecalho, const std::string& Msg) {
  // Keeps the message as it was before it is escaped for the envelope.
  FPMsgOrig = Msg;
  // The header argument becomes the schema version, and the message goes in as escaped text, so
  // the signed XML reaches the service as a string and not as part of the envelope.
  const std::string corpo = std::string("<nfe:") + Elemento + "><nfe:VersaoSchema>" + Cabecalho +
                            "</nfe:VersaoSchema><nfe:MensagemXML>" + dfeAuxiliar::EscaparXML(Msg) +
                            "</nfe:MensagemXML></nfe:" + Elemento + ">";
  // Each action already begins with a slash and is appended directly to the namespace. The two
  // names tell where the answer may be: the common "RetornoXML" or the element of this operation.
  return Executar(std::string(kNameSpaceISSSaoPaulo) + Acao, corpo, {"RetornoXML", Resposta},
                  {std::string("xmlns:nfe=\"") + kNameSpaceISSSaoPaulo + "\""});
}

// The operations differ only in three names, so each line below defines one complete method that
// calls Chamar.
#define QV_SP_OPERACAO(Op, Elemento, Acao, Resposta)                                                     \
  std::string TNFSeXWebserviceISSSaoPaulo::Op(const std::string& ACabecalho, const std::string& AMSG) { \
    return Chamar(Elemento, Acao, Resposta, ACabecalho, AMSG);                                           \
  }
// The test uses an action of its own but expects the same reply element as the real batch. The
// queries by RPS and by note number share one operation, as their requests differ only in the key
// they carry.
QV_SP_OPERACAO(Recepcionar, "EnvioLoteRPSRequest", "/ws/envioLoteRPS", "RetornoEnvioLoteRPS")
QV_SP_OPERACAO(GerarNFSe, "EnvioRPSRequest", "/ws/envioRPS", "RetornoEnvioRPS")
QV_SP_OPERACAO(TesteEnvio, "TesteEnvioLoteRPSRequest", "/ws/testeenvio", "RetornoEnvioLoteRPS")
QV_SP_OPERACAO(ConsultarSituacao, "ConsultaInformacoesLoteRequest", "/ws/consultaInformacoesLote", "RetornoInformacoesLote")
QV_SP_OPERACAO(ConsultarLote, "ConsultaLoteRequest", "/ws/consultaLote", "RetornoConsulta")
QV_SP_OPERACAO(ConsultarNFSePorRps, "ConsultaNFeRequest", "/ws/consultaNFe", "RetornoConsulta")
QV_SP_OPERACAO(ConsultarNFSe, "ConsultaNFeRequest", "/ws/consultaNFe", "RetornoConsulta")
QV_SP_OPERACAO(ConsultarNFSeServicoTomado, "ConsultaNFeRecebidasRequest", "/ws/consultaNFeRecebidas", "RetornoConsulta")
QV_SP_OPERACAO(Cancelar, "CancelamentoNFeRequest", "/ws/cancelamentoNFe", "RetornoCancelamentoNFe")
#undef QV_SP_OPERACAO

std::string TNFSeXWebserviceISSSaoPaulo::TratarXmlRetornado(const std::string& aXML) {
  // The answer arrives as escaped text, so it has to be decoded before the XML declaration inside
  // it can be found and removed.
  return proprio::SemPrimeiraDeclaracao(
      unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML)));
}

}  // namespace nfse::provider
