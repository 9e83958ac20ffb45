/*
 * Builds, signs and reads the XML messages of a municipal NFS-e service and of its Siat variant.
 * Tables of rows turn a TNFSe into an RPS element, MontarPedidoEmite joins the RPS under a header
 * with their dates and totals, and a client class wraps the request for SOAP. Replies take the
 * opposite path: TratarXmlRetornado restores the markup, the LerResposta methods collect messages
 * and keys, and TNFSeR_ISSDSF fills a TNFSe from a note or an RPS. DefinirPadroes has to run
 * before a request is built, since Abertura works from its settings.
 */
#include "nfse/provider/proprio/ISSDSF.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <openssl/sha.h>

#include <array>
#include <cstdlib>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::FilhoExato;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;
using qv::text::SoDigitos;

std::string Aparado(std::string_view s) { return std::string(qv::text::Apara(s)); }

using proprio::Centavos15;
using proprio::CompletarADireita;
using proprio::ZerosAEsquerda;

// Statuses other than these two give an empty string, so the signing text then carries no letter
// in this place.
std::string RetidoDsf(TnfseSituacaoTributaria t) { return t == stNormal ? "N" : t == stRetencao ? "S" : ""; }

// Fills the activity code with zeros on the right up to nine characters: "6201500" becomes
// "620150000". The CodigoAtividade element and the text behind Assinatura both take the code from
// here, which keeps them in step.
std::string CnaeDsf(const std::string& cnae) { return CompletarADireita(cnae, 9, '0'); }

// Gives 0 where LeDigitos yields no number, so a caller cannot tell unreadable text from a real
// zero.
int InteiroDsf(const std::string& s) { return qv::text::LeDigitos<int>(s).value_or(0); }

// Turns an IBGE municipality code into the short code the messages use; Ibge() makes the way back
// when a note is read.
std::string Codigo4Dsf(const std::string& ibge) { return NFSeXConversao::CodigoIBGEToCodigo4(InteiroDsf(ibge)); }

// Area code of a telephone: 11 digits give three, 10 give two, any other count none.
std::string DddDsf(const std::string& fone) {
  const std::string d = SoDigitos(fone);
  return d.size() == 11 ? d.substr(0, 3) : d.size() == 10 ? d.substr(0, 2) : std::string();
}
// The last eight digits, or all of them if there are fewer. With DddDsf it splits "01933334444"
// into "019" and "33334444", and "1933334444" into "19" and "33334444".
std::string FoneDsf(const std::string& fone) {
  const std::string d = SoDigitos(fone);
  return d.size() > 8 ? d.substr(d.size() - 8) : d;
}

std::string DataDsf(dfe::TDateTime d) { return dfe::FormatDateTime("yyyy-mm-dd", d); }

// Changes the string in place. MontarPedidoEmite uses it to bring each RPS onto a single line of
// the batch.
void SemQuebras(std::string& s) {
  qv::text::TrocaTodos(s, "\r", "");
  qv::text::TrocaTodos(s, "\n", "");
}

// What a row of the RPS takes its value from.
struct NotaDsf {
  // References, not copies: an instance is valid only as long as the provider and the note it was
  // built from.
  INFSeXProvider& p;
  const TNFSe& n;
  // Worked out once by GerarXml before the rows run: the digest, the letter C or N for the RPS
  // status, and A or R for the way the ISS is collected.
  std::string assinatura, situacao, recolhimento;
  // Set when the layout version is ve101; the CodigoServico row depends on it.
  bool v101;
};

// Gives the text rows the same return type as the numeric ones, since a row's getter has to yield
// a Variant.
Variant TextoDsf(std::string s) { return Variant(std::move(s)); }

// The lambda captures nothing, so Expr can reach the note only through c; anything else a row
// needs has to become a member of NotaDsf. Both macros are undefined again after the tables.
#define QV_DSF_TEXTO(Tag, Min, Max, Ocorr, Expr) \
  {Tag, tcStr, Min, Max, Ocorr, [](const NotaDsf& c) { return TextoDsf(Expr); }}
// Fixes the minimum length and the occurrence at 1, which leaves tag, type, maximum length and
// value to the row.
#define QV_DSF_VALOR(Tag, Tipo, Max, Expr) {Tag, Tipo, 1, Max, 1, [](const NotaDsf& c) { return Variant(Expr); }}

// A number in RpsSubstituido is what marks a substitution; the rows that name the replaced
// document share this condition.
bool ComSubstituidoDsf(const NotaDsf& c) { return !c.n.RpsSubstituido.Numero.empty(); }
bool CanceladoDsf(const NotaDsf& c) { return c.n.StatusRps == srCancelado; }

// The order of the rows is the order of the tags in the RPS, so a new row belongs where the layout
// wants its tag, not simply at the end. After the type come minimum length, maximum length,
// occurrence and getter; a last entry, where there is one, is a condition on the note.
// MotCancelamento stands here twice under opposite conditions, so one row applies to any note:
// with occurrence 1 for a cancelled RPS, with occurrence 0 otherwise.
const TElemento<NotaDsf> kRpsDsf[] = {
    QV_DSF_TEXTO("Assinatura", 1, 2000, 1, c.assinatura),
    QV_DSF_TEXTO("InscricaoMunicipalPrestador", 1, 11, 1, c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal),
    QV_DSF_TEXTO("RazaoSocialPrestador", 1, 120, 1, c.n.Prestador.RazaoSocial),
    QV_DSF_TEXTO("TipoRPS", 1, 3, 1, std::string("RPS")),
    QV_DSF_TEXTO("SerieRPS", 1, 2, 1, c.n.IdentificacaoRps.Serie.empty() ? std::string("NF") : c.n.IdentificacaoRps.Serie),
    QV_DSF_TEXTO("NumeroRPS", 1, 12, 1, c.n.IdentificacaoRps.Numero),
    {"DataEmissaoRPS", tcDatHor, 1, 21, 1, [](const NotaDsf& c) { return dfe::Data(c.n.DataEmissaoRps); }},
    QV_DSF_TEXTO("SituacaoRPS", 1, 1, 1, c.situacao),
    {"SerieRPSSubstituido", tcStr, 0, 2, 1,
     [](const NotaDsf& c) { return TextoDsf(c.n.RpsSubstituido.Serie.empty() ? std::string("NF") : c.n.RpsSubstituido.Serie); },
     "", nullptr, ComSubstituidoDsf},
    {"NumeroNFSeSubstituida", tcStr, 0, 12, 1, [](const NotaDsf& c) { return TextoDsf(c.n.RpsSubstituido.Numero); }, "",
     nullptr, ComSubstituidoDsf},
    {"NumeroRPSSubstituido", tcStr, 0, 12, 1, [](const NotaDsf& c) { return TextoDsf(c.n.RpsSubstituido.Numero); }, "",
     nullptr, ComSubstituidoDsf},
    QV_DSF_TEXTO("SeriePrestacao", 1, 2, 1, c.n.SeriePrestacao.empty() ? std::string("99") : c.n.SeriePrestacao),
    QV_DSF_TEXTO("InscricaoMunicipalTomador", 1, 11, 1, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_DSF_TEXTO("CPFCNPJTomador", 1, 14, 1, SoDigitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj)),
    QV_DSF_TEXTO("RazaoSocialTomador", 1, 120, 1, c.n.Tomador.RazaoSocial),
    QV_DSF_TEXTO("DocTomadorEstrangeiro", 0, 20, 0, c.n.Tomador.IdentificacaoTomador.DocEstrangeiro),
    QV_DSF_TEXTO("TipoLogradouroTomador", 0, 10, 1, c.n.Tomador.Endereco.TipoLogradouro),
    QV_DSF_TEXTO("LogradouroTomador", 1, 50, 1, c.n.Tomador.Endereco.Endereco),
    QV_DSF_TEXTO("NumeroEnderecoTomador", 1, 9, 1, c.n.Tomador.Endereco.Numero),
    QV_DSF_TEXTO("ComplementoEnderecoTomador", 1, 30, 0, c.n.Tomador.Endereco.Complemento),
    QV_DSF_TEXTO("TipoBairroTomador", 0, 10, 1, c.n.Tomador.Endereco.TipoBairro),
    QV_DSF_TEXTO("BairroTomador", 1, 50, 1, c.n.Tomador.Endereco.Bairro),
    QV_DSF_TEXTO("CidadeTomador", 1, 10, 0, Codigo4Dsf(c.n.Tomador.Endereco.CodigoMunicipio)),
    QV_DSF_TEXTO("CidadeTomadorDescricao", 1, 50, 1, c.n.Tomador.Endereco.xMunicipio),
    QV_DSF_TEXTO("CEPTomador", 1, 8, 1, SoDigitos(c.n.Tomador.Endereco.CEP)),
    QV_DSF_TEXTO("EmailTomador", 1, 60, 1, c.n.Tomador.Contato.Email),
    QV_DSF_TEXTO("InscricaoMunicipalObra", 1, 11, 0, c.n.ConstrucaoCivil.Endereco.CodigoMunicipio),
    QV_DSF_TEXTO("ServicoObra", 1, 2, 0, c.n.ConstrucaoCivil.CodigoObra),
    QV_DSF_TEXTO("CodigoAtividade", 1, 9, 1, CnaeDsf(c.n.Servico.CodigoCnae)),
    {"CodigoServico", tcStr, 4, 5, 0, [](const NotaDsf& c) { return TextoDsf(SoDigitos(c.n.Servico.ItemListaServico)); }, "",
     nullptr, [](const NotaDsf& c) { return c.v101; }},
    QV_DSF_VALOR("AliquotaAtividade", tcDe4, 11, c.n.Servico.Valores.Aliquota),
    QV_DSF_TEXTO("TipoRecolhimento", 1, 1, 1, c.recolhimento),
    QV_DSF_TEXTO("MunicipioPrestacao", 1, 10, 1, Codigo4Dsf(c.n.Servico.CodigoMunicipio)),
    QV_DSF_TEXTO("MunicipioPrestacaoDescricao", 1, 30, 1, c.n.Prestador.Endereco.xMunicipio),
    QV_DSF_TEXTO("Operacao", 1, 1, 1, NFSeXConversao::OperacaoToStr(c.n.Servico.Operacao)),
    QV_DSF_TEXTO("Tributacao", 1, 1, 1, c.p.TributacaoToStr(c.n.Servico.Tributacao)),
    QV_DSF_VALOR("ValorPIS", tcDe2, 15, c.n.Servico.Valores.ValorPis),
    QV_DSF_VALOR("ValorCOFINS", tcDe2, 15, c.n.Servico.Valores.ValorCofins),
    QV_DSF_VALOR("ValorINSS", tcDe2, 15, c.n.Servico.Valores.ValorInss),
    QV_DSF_VALOR("ValorIR", tcDe2, 15, c.n.Servico.Valores.ValorIr),
    QV_DSF_VALOR("ValorCSLL", tcDe2, 15, c.n.Servico.Valores.ValorCsll),
    QV_DSF_VALOR("AliquotaPIS", tcDe4, 6, c.n.Servico.Valores.AliquotaPis),
    QV_DSF_VALOR("AliquotaCOFINS", tcDe4, 6, c.n.Servico.Valores.AliquotaCofins),
    QV_DSF_VALOR("AliquotaINSS", tcDe4, 6, c.n.Servico.Valores.AliquotaInss),
    QV_DSF_VALOR("AliquotaIR", tcDe4, 6, c.n.Servico.Valores.AliquotaIr),
    QV_DSF_VALOR("AliquotaCSLL", tcDe4, 6, c.n.Servico.Valores.AliquotaCsll),
    QV_DSF_TEXTO("DescricaoRPS", 1, 1500, 1, c.n.OutrasInformacoes),
    QV_DSF_TEXTO("DDDPrestador", 0, 3, 1, DddDsf(c.n.Prestador.Contato.Telefone)),
    QV_DSF_TEXTO("TelefonePrestador", 0, 8, 1, FoneDsf(c.n.Prestador.Contato.Telefone)),
    QV_DSF_TEXTO("DDDTomador", 0, 3, 1, DddDsf(c.n.Tomador.Contato.Telefone)),
    QV_DSF_TEXTO("TelefoneTomador", 0, 8, 1, FoneDsf(c.n.Tomador.Contato.Telefone)),
    {"MotCancelamento", tcStr, 1, 80, 1, [](const NotaDsf& c) { return TextoDsf(c.n.MotivoCancelamento); }, "", nullptr,
     CanceladoDsf},
    {"MotCancelamento", tcStr, 0, 80, 0, [](const NotaDsf& c) { return TextoDsf(c.n.MotivoCancelamento); }, "", nullptr,
     [](const NotaDsf& c) { return !CanceladoDsf(c); }},
    QV_DSF_TEXTO("CPFCNPJIntermediario", 0, 14, 0, SoDigitos(c.n.Intermediario.Identificacao.CpfCnpj)),
};

// LerDeducoes compares with these same two words, so a change here needs the matching change
// there. Other values give an empty string.
std::string DeducaoPorDsf(TDeducaoPor d) { return d == dpPercentual ? "Percentual" : d == dpValor ? "Valor" : ""; }
std::string TipoDeducaoDsf(TTipoDeducao t) {
  switch (t) {
    case tdMateriais: return "Despesas com Materiais";
    case tdSubEmpreitada: return "Despesas com Subempreitada";
    case tdValor: return "Dedução de Valor";
    case tdVeiculacao: return "Serviços de Veiculação e Divulgação";
    default: return "";
  }
}

// Occurrence 0 marks the three reference rows as optional; the other four have occurrence 1 and
// are expected in each deduction.
const TElemento<TDeducaoCollectionItem> kDeducaoDsf[] = {
    {"DeducaoPor", tcStr, 1, 20, 1, [](const TDeducaoCollectionItem& d) { return TextoDsf(DeducaoPorDsf(d.DeducaoPor)); }},
    {"TipoDeducao", tcStr, 0, 30, 1, [](const TDeducaoCollectionItem& d) { return TextoDsf(TipoDeducaoDsf(d.TipoDeducao)); }},
    {"CPFCNPJReferencia", tcStr, 0, 14, 0, [](const TDeducaoCollectionItem& d) { return TextoDsf(SoDigitos(d.CpfCnpjReferencia)); }},
    {"NumeroNFReferencia", tcStr, 0, 10, 0, [](const TDeducaoCollectionItem& d) { return TextoDsf(d.NumeroNFReferencia); }},
    {"ValorTotalReferencia", tcDe2, 0, 18, 0, [](const TDeducaoCollectionItem& d) { return Variant(d.ValorTotalReferencia); }},
    {"PercentualDeduzir", tcDe2, 0, 18, 1, [](const TDeducaoCollectionItem& d) { return Variant(d.PercentualDeduzir); }},
    {"ValorDeduzir", tcDe2, 0, 18, 1, [](const TDeducaoCollectionItem& d) { return Variant(d.ValorDeduzir); }},
};

// Quantity and unit price are written as tcDe4, the total as tcDe2. Tributavel is "S" for snSim
// alone; whatever else the item holds goes out as "N".
const TElemento<TItemServicoCollectionItem> kItemDsf[] = {
    {"DiscriminacaoServico", tcStr, 1, 80, 1, [](const TItemServicoCollectionItem& i) { return TextoDsf(i.Descricao); }},
    {"Quantidade", tcDe4, 1, 15, 1, [](const TItemServicoCollectionItem& i) { return Variant(i.Quantidade); }},
    {"ValorUnitario", tcDe4, 1, 20, 1, [](const TItemServicoCollectionItem& i) { return Variant(i.ValorUnitario); }},
    {"ValorTotal", tcDe2, 1, 18, 1, [](const TItemServicoCollectionItem& i) { return Variant(i.ValorTotal); }},
    {"Tributavel", tcStr, 1, 1, 0,
     [](const TItemServicoCollectionItem& i) { return TextoDsf(i.Tributavel == snSim ? "S" : "N"); }},
};
#undef QV_DSF_TEXTO
#undef QV_DSF_VALOR

}  // namespace

// Joins the fields without separators, so the widths alone tell where each one begins:
// registration 11, series 5 with blanks on the right, number 12, date 8, taxation letter and a
// blank, status, withholding, two amounts, activity code 10, customer's document 14. GerarXml puts
// the digest of this text into Assinatura, so a change of order, width or filling changes the
// digest.
std::string TextoAssinaturaRpsISSDSF(INFSeXProvider& Provedor, const TNFSe& n) {
  const auto& v = n.Servico.Valores;
  std::string t = ZerosAEsquerda(Aparado(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal), 11);
  t += CompletarADireita(n.IdentificacaoRps.Serie, 5, ' ');
  t += ZerosAEsquerda(Aparado(n.IdentificacaoRps.Numero), 12);
  t += dfe::FormatDateTime("yyyymmdd", n.DataEmissaoRps);
  t += Provedor.TributacaoToStr(n.Servico.Tributacao) + " ";
  t += n.StatusRps == srCancelado ? "C" : "N";
  t += RetidoDsf(v.IssRetido);
  // The amount after deductions, where TextoAssinaturaModeloISSDSF takes the full one. With
  // services of 1000.00 and deductions of 200.00, this text carries 800.00 and 200.00, the other
  // 1000.00 and 200.00.
  t += Centavos15(v.ValorServicos - v.ValorDeducoes);
  t += Centavos15(v.ValorDeducoes);
  // Filled on both sides: "6201500" becomes "620150000" through CnaeDsf and then "0620150000"
  // here.
  t += ZerosAEsquerda(Aparado(SoDigitos(CnaeDsf(n.Servico.CodigoCnae))), 10);
  t += ZerosAEsquerda(SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj), 14);
  return t;
}

std::string DigestoAssinaturaISSDSF(const std::string& Texto) {
  // SHA-1 works on bytes, and an accented letter takes two bytes in UTF-8 but one in Windows-1252.
  // The conversion therefore has to come before the hash, or the same text would give a different
  // digest.
  const std::string bytes = qv::text::Utf8ParaWindows1252(Texto);
  std::array<unsigned char, SHA_DIGEST_LENGTH> d{};
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d.data());
  // The twenty bytes of the digest become forty hexadecimal characters.
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// Text for CalcularAssinaturaRps, close to TextoAssinaturaRpsISSDSF but not interchangeable with
// it. It takes DataEmissao instead of DataEmissaoRps, a tax type filled to two characters, the
// status from SituacaoNfse and the full service amount. The activity code gets zeros on the left
// only, so "6201500" becomes "0006201500". A change to one of the two texts does not carry over to
// the other.
std::string TextoAssinaturaModeloISSDSF(INFSeXProvider& Provedor, const TNFSe& n) {
  const auto& v = n.Servico.Valores;
  std::string t = ZerosAEsquerda(Aparado(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal), 11);
  t += CompletarADireita(n.IdentificacaoRps.Serie, 5, ' ');
  t += ZerosAEsquerda(Aparado(n.IdentificacaoRps.Numero), 12);
  t += dfe::FormatDateTime("yyyymmdd", n.DataEmissao);
  t += CompletarADireita(Provedor.TipoTributacaoRPSToStr(n.TipoTributacaoRPS), 2, ' ');
  t += n.SituacaoNfse == snNormal ? "N" : n.SituacaoNfse == snCancelado ? "C" : "";
  t += RetidoDsf(v.IssRetido);
  t += Centavos15(v.ValorServicos);
  t += Centavos15(v.ValorDeducoes);
  t += ZerosAEsquerda(SoDigitos(n.Servico.CodigoCnae), 10);
  const std::string d = SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj);
  // A digit for the kind of document precedes the number: 1 for eleven digits (CPF), 2 for
  // fourteen (CNPJ), 3 for any other count, which includes a customer without a document.
  t += (d.size() == 11 ? "1" : d.size() == 14 ? "2" : "3") + ZerosAEsquerda(d, 14);
  return t;
}

// ---- Writing -----------------------------------------------------------------------------------------------

bool TNFSeW_ISSDSF::GerarXml() {
  // Comes before the options below, so that these have the last word over the defaults.
  DefinirPadroes();
  Opcoes().SuprimirDecimais = true;
  Opcoes().DecimalChar = '.';
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Alerts and elements from an earlier run are dropped, so a second call on the same writer
  // starts empty.
  ListaDeAlertas.clear();
  Document().Clear();
  // RPS number 123 gives the Id "Rps_123". It is kept in the note as well as written to the root's
  // attribute, whose name comes from the configuration.
  NFSe.InfID.ID = "Rps_" + NFSe.IdentificacaoRps.Numero;
  auto raiz = CriarElemento("RPS");
  raiz->SetAttribute(FpAOwner.ConfigGeral().Identificador, NFSe.InfID.ID);
  const auto retido = NFSe.Servico.Valores.IssRetido;
  // Digest and letters are fixed here, before the first row runs. A withholding status other than
  // stNormal and stRetencao leaves TipoRecolhimento empty.
  const NotaDsf c{FpAOwner, NFSe, DigestoAssinaturaISSDSF(TextoAssinaturaRpsISSDSF(FpAOwner, NFSe)),
                  NFSe.StatusRps == srCancelado ? "C" : "N",
                  retido == stNormal ? "A" : retido == stRetencao ? "R" : "", VersaoNFSe == ve101};
  proprio::EscreverElementos<NotaDsf>(*this, *raiz, "#1", kRpsDsf, c);
  // ListaDsf returns null for an empty list, and the element is then left out instead of being
  // written without children. Deductions go in before items, both after the rows of the table.
  if (auto d = GerarDeducoes()) raiz->AppendChild(std::move(d));
  if (auto i = GerarItens()) raiz->AppendChild(std::move(i));
  // Ownership passes to the document here; raiz is null afterwards, so further elements have to be
  // appended above this line.
  Document().SetRoot(std::move(raiz));
  return true;
}

namespace {

// A list element holding one group per item, every item written; more than ten add one alert.
template <class Item, class Lista>
std::unique_ptr<TXmlNode> ListaDsf(TNFSeWClass& w, const Lista& lista, const char* Tag, const char* TagItem,
                                       std::span<const TElemento<Item>> linhas) {
  if (lista.Count() == 0) return nullptr;
  auto g = w.CriarElemento(Tag);
  for (int i = 0; i < lista.Count(); ++i) g->AppendChild(proprio::EscreverGrupo<Item>(w, TagItem, "#", linhas, lista[i]));
  if (lista.Count() > 10) w.AdicionarAlerta("#", TagItem, "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return g;
}

}  // namespace

// The item type is written out because the array has to convert to a span, and template argument
// deduction does not make that conversion.
std::unique_ptr<TXmlNode> TNFSeW_ISSDSF::GerarDeducoes() {
  return ListaDsf<TDeducaoCollectionItem>(*this, NFSe.Servico.Deducao, "Deducoes", "Deducao", kDeducaoDsf);
}

std::unique_ptr<TXmlNode> TNFSeW_ISSDSF::GerarItens() {
  return ListaDsf<TItemServicoCollectionItem>(*this, NFSe.Servico.ItemServico, "Itens", "Item", kItemDsf);
}

// ---- Reading -----------------------------------------------------------------------------------------------

namespace {

using proprio::MoedaDecimal;
// Rates, percentages and quantities are read as double; money goes through MoedaDecimal instead.
double DecimalDsf(const std::string& s) { return proprio::NumeroDecimal(s); }
// Joins area code and number as they stand: "019" and "33334444" give "01933334444", which DddDsf
// and FoneDsf split into the same two parts when the note is written again.
std::string Juntos(TXmlNode* r, const char* a, const char* b) { return TextoFilho(r, a) + TextoFilho(r, b); }

// Zero stands for "no date". LerXmlNfse tests for it before it falls back on the RPS date.
dfe::TDateTime DataLida(const std::string& s) { return s.empty() ? dfe::TDateTime(0) : XmlBase::LerDataHora(s); }

// An empty marker returns the text untouched, since there is nothing to search for. Otherwise each
// marker becomes a CR LF pair.
std::string ComQuebras(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

// The way back from Codigo4Dsf.
std::string Ibge(const std::string& codigo4) { return NFSeXConversao::Codigo4ToCodigoIBGE(codigo4); }

// The federal amounts and rates, under the same names in the RPS and in a returned note.
void LerRetencoesDsf(TXmlNode* Raiz, TValores& v) {
  // The ten fields are assigned without a test, so an absent tag replaces an earlier value instead
  // of keeping it.
  v.ValorPis = MoedaDecimal(TextoFilho(Raiz, "ValorPIS"));
  v.ValorCofins = MoedaDecimal(TextoFilho(Raiz, "ValorCOFINS"));
  v.ValorInss = MoedaDecimal(TextoFilho(Raiz, "ValorINSS"));
  v.ValorIr = MoedaDecimal(TextoFilho(Raiz, "ValorIR"));
  v.ValorCsll = MoedaDecimal(TextoFilho(Raiz, "ValorCSLL"));
  v.AliquotaPis = DecimalDsf(TextoFilho(Raiz, "AliquotaPIS"));
  v.AliquotaCofins = DecimalDsf(TextoFilho(Raiz, "AliquotaCOFINS"));
  v.AliquotaInss = DecimalDsf(TextoFilho(Raiz, "AliquotaINSS"));
  v.AliquotaIr = DecimalDsf(TextoFilho(Raiz, "AliquotaIR"));
  v.AliquotaCsll = DecimalDsf(TextoFilho(Raiz, "AliquotaCSLL"));
}

}  // namespace

bool TNFSeR_ISSDSF::LerXml() {
  // Needed before either reader runs, because ComQuebras uses it on the descriptions.
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Empty text is reported by an exception, as is a document without a root further down; the
  // return value is only that of the reader chosen.
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = Aparado(Arquivo);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The kind of document is told from the text alone. The search respects case and spelling, so
  // the tag NumeroNFSeSubstituida, which an RPS may carry, does not match "NumeroNFe".
  tpXML = Arquivo.find("NumeroNota") != std::string::npos || Arquivo.find("NumeroNFe") != std::string::npos
              ? txmlNFSe
              : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The tree can go only now that the reader has returned. From here on raiz must not be used;
  // what was read lives in NFSe.
  Document().Clear();
  return r;
}

// Looks up name and state by the municipality code already in the address, so that code has to be
// set first. The name is replaced in every case, the state only if it is still blank.
void TNFSeR_ISSDSF::LerMunicipio(TEndereco& e) {
  std::string uf, nome;
  BuscarMunicipioNoIni(InteiroDsf(e.CodigoMunicipio), uf, nome);
  e.xMunicipio = nome;
  if (e.UF.empty()) e.UF = uf;
}

// Fills the note from a document in which many tags may be missing. Fields guarded by tem() keep
// their earlier value then; the unguarded ones are overwritten. The order of the steps matters:
// the tax block sets operation, taxation and rate, LerDeducoes and LerItens rebuild the totals,
// and the closing part derives the nature of the operation, the ISS and the net amounts from all
// of these.
bool TNFSeR_ISSDSF::LerXmlNfse(TXmlNode* Raiz) {
  if (!Raiz) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // A missing tag and a blank one count alike.
  const auto tem = [&](const char* tag) { return !TextoFilho(Raiz, tag).empty(); };
  n.Numero = TextoFilho(Raiz, "NumeroNota");
  // The number comes under one of two tags, and the second is looked at only if the first gave no
  // text. The verification code below follows the same pattern with two spellings.
  if (n.Numero.empty()) n.Numero = TextoFilho(Raiz, "NumeroNFe");
  n.NumeroLote = TextoFilho(Raiz, "NumeroLote");
  n.CodigoVerificacao = TextoFilho(Raiz, "CodigoVerificacao");
  if (n.CodigoVerificacao.empty()) n.CodigoVerificacao = TextoFilho(Raiz, "CodigoVerificao");
  n.DataEmissaoRps = DataLida(TextoFilho(Raiz, "DataEmissaoRPS"));
  n.DataEmissao = DataLida(TextoFilho(Raiz, "DataProcessamento"));
  // A note without a processing date takes the date of its RPS. Competencia is the RPS date in
  // either case.
  if (n.DataEmissao == 0) n.DataEmissao = n.DataEmissaoRps;
  n.Competencia = n.DataEmissaoRps;
  if (tem("SituacaoRPS"))
    n.StatusRps = qv::text::IguaisSemCaixa(TextoFilho(Raiz, "SituacaoRPS"), "C") ? srCancelado : srNormal;
  if (tem("RazaoSocialPrestador")) {
    n.Prestador.RazaoSocial = TextoFilho(Raiz, "RazaoSocialPrestador");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalPrestador");
    n.Prestador.Contato.Telefone = Juntos(Raiz, "DDDPrestador", "TelefonePrestador");
  }
  n.IdentificacaoRps.Numero = TextoFilho(Raiz, "NumeroRPS");
  n.IdentificacaoRps.Serie = TextoFilho(Raiz, "SerieRPS");
  n.IdentificacaoRps.Tipo = trRPS;
  // An Id the note already has is kept; otherwise the digits of the RPS number serve as one.
  if (n.InfID.ID.empty()) n.InfID.ID = SoDigitos(n.IdentificacaoRps.Numero);
  if (tem("SeriePrestacao")) n.SeriePrestacao = TextoFilho(Raiz, "SeriePrestacao");
  if (tem("RazaoSocialTomador")) {
    auto& t = n.Tomador;
    t.RazaoSocial = TextoFilho(Raiz, "RazaoSocialTomador");
    t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalTomador");
    t.IdentificacaoTomador.CpfCnpj = TextoFilho(Raiz, "CPFCNPJTomador");
    t.Endereco.TipoLogradouro = TextoFilho(Raiz, "TipoLogradouroTomador");
    t.Endereco.Endereco = TextoFilho(Raiz, "LogradouroTomador");
    t.Endereco.Numero = TextoFilho(Raiz, "NumeroEnderecoTomador");
    t.Endereco.Complemento = TextoFilho(Raiz, "ComplementoEnderecoTomador");
    t.Endereco.TipoBairro = TextoFilho(Raiz, "TipoBairroTomador");
    if (tem("BairroTomador")) t.Endereco.Bairro = TextoFilho(Raiz, "BairroTomador");
    t.Endereco.CEP = TextoFilho(Raiz, "CEPTomador");
    // The conversion to the IBGE code has to come before LerMunicipio, which searches by that
    // code.
    if (tem("CidadeTomador")) {
      t.Endereco.CodigoMunicipio = Ibge(TextoFilho(Raiz, "CidadeTomador"));
      LerMunicipio(t.Endereco);
    }
    t.Contato.Telefone = Juntos(Raiz, "DDDTomador", "TelefoneTomador");
    t.Contato.Email = TextoFilho(Raiz, "EmailTomador");
  }
  n.TipoRecolhimento = qv::text::Maiusculas(TextoFilho(Raiz, "TipoRecolhimento"));
  // The activity code decides whether tax data is read at all. Without it the rate, the federal
  // amounts, the operation and the taxation keep what they held before.
  if (tem("CodigoAtividade")) {
    n.Servico.CodigoCnae = n.Servico.CodigoTributacaoMunicipio = TextoFilho(Raiz, "CodigoAtividade");
    if (tem("MunicipioPrestacao")) n.Servico.CodigoMunicipio = Ibge(TextoFilho(Raiz, "MunicipioPrestacao"));
    v.Aliquota = DecimalDsf(TextoFilho(Raiz, "AliquotaAtividade"));
    LerRetencoesDsf(Raiz, v);
    // Here "R" in either case means withheld ISS and everything else counts as normal, blank
    // included. LerXmlRps tests for "A" instead, so the two differ on a blank tag.
    v.IssRetido = qv::text::IguaisSemCaixa(TextoFilho(Raiz, "TipoRecolhimento"), "R") ? stRetencao : stNormal;
    // Sums the five amounts LerRetencoesDsf has just read; the net amount at the end subtracts
    // this figure.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    const std::string operacao = TextoFilho(Raiz, "Operacao");
    bool ok = false;
    n.Servico.Operacao = NFSeXConversao::StrToOperacao(ok, operacao);
    n.DeducaoMateriais = operacao == "B" ? snSim : snNao;
    const std::string trib = qv::text::Maiusculas(TextoFilho(Raiz, "Tributacao"));
    n.Servico.Tributacao = FpAOwner.StrToTributacao(ok, trib);
    // The taxation letter feeds three more fields: K sets the nature of the operation, H the
    // Simples Nacional option, M the special regime. What K sets here can still be replaced by the
    // switch on the operation below.
    if (trib == "K") n.NaturezaOperacao = no5;
    n.OptanteSimplesNacional = trib == "H" ? snSim : snNao;
    n.RegimeEspecialTributacao = trib == "M" ? retMicroempresarioIndividual : retNenhum;
  }
  if (tem("DescricaoRPS")) n.OutrasInformacoes = TextoFilho(Raiz, "DescricaoRPS");
  // Works on whatever text the note holds by now, whether it came from this XML or was there
  // before.
  n.OutrasInformacoes = ComQuebras(n.OutrasInformacoes, FpQuebradeLinha);
  if (tem("MotCancelamento")) n.MotivoCancelamento = TextoFilho(Raiz, "MotCancelamento");
  if (tem("CPFCNPJIntermediario")) n.Intermediario.Identificacao.CpfCnpj = TextoFilho(Raiz, "CPFCNPJIntermediario");
  n.Link = TextoFilho(Raiz, "URLNotaFiscal");
  // A link escaped twice still holds an entity after parsing: "?a=1&amp;b=2" becomes "?a=1&b=2".
  qv::text::TrocaTodos(n.Link, "&amp;", "&");
  // Both calls have to stay above the amounts below. They rebuild ValorDeducoes and ValorServicos,
  // on which the ISS, the net amount and the tax base rest.
  LerDeducoes(Raiz);
  LerItens(Raiz);
  // For the first two operations the nature depends on place: no1 if the service's municipality
  // code equals the provider's, no2 if it differs. An exempt or immune operation changes it only
  // for the two taxations tested, and any other operation keeps what was set before.
  switch (n.Servico.Operacao) {
    case toSemDeducao:
    case toComDeducaoMateriais:
      n.NaturezaOperacao = n.Servico.CodigoMunicipio != n.Prestador.Endereco.CodigoMunicipio ? no2 : no1;
      break;
    case toImuneIsenta:
      if (n.Servico.Tributacao == ttIsentaISS) n.NaturezaOperacao = no3;
      else if (n.Servico.Tributacao == ttImune) n.NaturezaOperacao = no4;
      break;
    default: break;
  }
  // Calculates the ISS when either amount is still zero and the rate is positive: 5 percent of
  // 1000.00 gives 50.00. ValorIss receives it in both cases, ValorIssRetido only if the ISS is
  // withheld, so a normal note loses nothing from its net amount.
  if ((v.ValorIssRetido == Currency() || v.ValorIss == Currency()) && v.Aliquota > 0) {
    const Currency iss = Currency::FromDouble(v.Aliquota / 100 * v.ValorServicos.ToDouble());
    if (v.IssRetido == stRetencao) v.ValorIssRetido = iss;
    v.ValorIss = iss;
  }
  // With services of 1000.00, deductions of 100.00, federal amounts of 46.50, withheld ISS of
  // 50.00 and no discounts, the net amount is 803.50, the tax base 900.00 and the total 1000.00.
  // The conditional discount lowers the net amount and the total but not the tax base.
  v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                          v.DescontoIncondicionado + v.ValorIssRetido);
  v.BaseCalculo = v.ValorServicos - (v.ValorDeducoes + v.DescontoIncondicionado);
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// Reads the layout GerarXml writes. Unlike LerXmlNfse it assigns most fields without a test, so a
// missing tag empties them; the two municipality codes are the fields that keep their value when
// the tag is blank. ISS, net amount and tax base are not derived here.
bool TNFSeR_ISSDSF::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  auto& t = n.Tomador;
  n.Prestador.RazaoSocial = TextoFilho(Raiz, "RazaoSocialPrestador");
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalPrestador");
  n.Prestador.Contato.Telefone = Juntos(Raiz, "DDDPrestador", "TelefonePrestador");
  n.IdentificacaoRps.Serie = TextoFilho(Raiz, "SerieRPS");
  n.IdentificacaoRps.Numero = TextoFilho(Raiz, "NumeroRPS");
  n.IdentificacaoRps.Tipo = trRPS;
  n.DataEmissaoRps = DataLida(TextoFilho(Raiz, "DataEmissaoRPS"));
  // Only an exact "N" is a normal RPS; blank or any other text reads as cancelled. LerXmlNfse
  // looks for "C" instead and leaves the status alone when the tag is blank.
  n.StatusRps = TextoFilho(Raiz, "SituacaoRPS") == "N" ? srNormal : srCancelado;
  n.RpsSubstituido.Serie = TextoFilho(Raiz, "SerieRPSSubstituido");
  n.RpsSubstituido.Numero = TextoFilho(Raiz, "NumeroRPSSubstituido");
  n.NfseSubstituida = TextoFilho(Raiz, "NumeroNFSeSubstituida");
  n.SeriePrestacao = TextoFilho(Raiz, "SeriePrestacao");
  t.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(Raiz, "InscricaoMunicipalTomador");
  t.IdentificacaoTomador.CpfCnpj = TextoFilho(Raiz, "CPFCNPJTomador");
  t.IdentificacaoTomador.DocEstrangeiro = TextoFilho(Raiz, "DocTomadorEstrangeiro");
  t.RazaoSocial = TextoFilho(Raiz, "RazaoSocialTomador");
  t.Endereco.TipoLogradouro = TextoFilho(Raiz, "TipoLogradouroTomador");
  t.Endereco.Endereco = TextoFilho(Raiz, "LogradouroTomador");
  t.Endereco.Numero = TextoFilho(Raiz, "NumeroEnderecoTomador");
  t.Endereco.Complemento = TextoFilho(Raiz, "ComplementoEnderecoTomador");
  t.Endereco.TipoBairro = TextoFilho(Raiz, "TipoBairroTomador");
  t.Endereco.Bairro = TextoFilho(Raiz, "BairroTomador");
  if (const std::string cidade = TextoFilho(Raiz, "CidadeTomador"); !cidade.empty()) t.Endereco.CodigoMunicipio = Ibge(cidade);
  // Also runs when the tag was blank, and then works from the code the note already had.
  LerMunicipio(t.Endereco);
  t.Endereco.CEP = TextoFilho(Raiz, "CEPTomador");
  t.Contato.Email = TextoFilho(Raiz, "EmailTomador");
  t.Contato.Telefone = Juntos(Raiz, "DDDTomador", "TelefoneTomador");
  n.TipoRecolhimento = qv::text::Maiusculas(TextoFilho(Raiz, "TipoRecolhimento"));
  n.ConstrucaoCivil.Endereco.CodigoMunicipio = TextoFilho(Raiz, "InscricaoMunicipalObra");
  n.Servico.CodigoCnae = TextoFilho(Raiz, "CodigoAtividade");
  if (const std::string m = TextoFilho(Raiz, "MunicipioPrestacao"); !m.empty()) n.Servico.CodigoMunicipio = Ibge(m);
  bool ok = false;
  n.Servico.Operacao = NFSeXConversao::StrToOperacao(ok, TextoFilho(Raiz, "Operacao"));
  n.Servico.Tributacao = FpAOwner.StrToTributacao(ok, TextoFilho(Raiz, "Tributacao"));
  v.Aliquota = DecimalDsf(TextoFilho(Raiz, "AliquotaAtividade"));
  // The counterpart of the letter GerarXml writes: "A" is ISS not withheld, and any other value is
  // read as withheld, blank included.
  v.IssRetido = n.TipoRecolhimento == "A" ? stNormal : stRetencao;
  LerRetencoesDsf(Raiz, v);
  n.OutrasInformacoes = ComQuebras(TextoFilho(Raiz, "DescricaoRPS"), FpQuebradeLinha);
  n.MotivoCancelamento = TextoFilho(Raiz, "MotCancelamento");
  n.Intermediario.Identificacao.CpfCnpj = TextoFilho(Raiz, "CPFCNPJIntermediario");
  LerDeducoes(Raiz);
  LerItens(Raiz);
  return true;
}

// Without the group, or with a group that holds no entry, the list and ValorDeducoes stay as they
// were. Once there is an entry, both are cleared and rebuilt, so reading into the same note twice
// does not double the total. Deductions of 100.00 and 50.00 leave ValorDeducoes at 150.00.
void TNFSeR_ISSDSF::LerDeducoes(TXmlNode* Raiz) {
  TXmlNode* g = Raiz->Childrens().FindAnyNs("Deducoes");
  if (!g) return;
  const auto lista = g->Childrens().FindAllAnyNs("Deducao");
  if (lista.empty()) return;
  auto& v = NFSe.Servico.Valores;
  NFSe.Servico.Deducao.Clear();
  v.ValorDeducoes = Currency();
  for (TXmlNode* d : lista) {
    auto& item = NFSe.Servico.Deducao.New();
    const std::string por = TextoFilho(d, "DeducaoPor");
    // Compared without regard to case; a text that is neither of the two words gives dpNenhum.
    item.DeducaoPor = qv::text::IguaisSemCaixa(por, "Percentual") ? dpPercentual
                      : qv::text::IguaisSemCaixa(por, "Valor")    ? dpValor
                                                                  : dpNenhum;
    const std::string tipo = TextoFilho(d, "TipoDeducao");
    item.TipoDeducao = qv::text::IguaisSemCaixa(tipo, "Despesas com Materiais")                ? tdMateriais
                       : qv::text::IguaisSemCaixa(tipo, "Despesas com Sub-empreitada")         ? tdSubEmpreitada
                       : qv::text::IguaisSemCaixa(tipo, "Dedução de Valor")                    ? tdValor
                       : qv::text::IguaisSemCaixa(tipo, "Serviços de Veiculação e Divulgação") ? tdVeiculacao
                                                                                               : tdNenhum;
    item.CpfCnpjReferencia = TextoFilho(d, "CPFCNPJReferencia");
    item.NumeroNFReferencia = TextoFilho(d, "NumeroNFReferencia");
    item.ValorTotalReferencia = MoedaDecimal(TextoFilho(d, "ValorTotalReferencia"));
    item.PercentualDeduzir = DecimalDsf(TextoFilho(d, "PercentualDeduzir"));
    item.ValorDeduzir = MoedaDecimal(TextoFilho(d, "ValorDeduzir"));
    v.ValorDeducoes = v.ValorDeducoes + item.ValorDeduzir;
  }
}

void TNFSeR_ISSDSF::LerItens(TXmlNode* Raiz) {
  TXmlNode* g = Raiz->Childrens().FindAnyNs("Itens");
  if (!g) return;
  const auto lista = g->Childrens().FindAllAnyNs("Item");
  if (lista.empty()) return;
  auto& v = NFSe.Servico.Valores;
  NFSe.Servico.ItemServico.Clear();
  v.ValorServicos = Currency();
  for (TXmlNode* i : lista) {
    auto& item = NFSe.Servico.ItemServico.New();
    item.Descricao = ComQuebras(TextoFilho(i, "DiscriminacaoServico"), FpQuebradeLinha);
    item.Quantidade = DecimalDsf(TextoFilho(i, "Quantidade"));
    item.ValorUnitario = MoedaDecimal(TextoFilho(i, "ValorUnitario"));
    item.ValorTotal = MoedaDecimal(TextoFilho(i, "ValorTotal"));
    item.Tributavel = qv::text::IguaisSemCaixa(TextoFilho(i, "Tributavel"), "S") ? snSim : snNao;
    v.ValorServicos = v.ValorServicos + item.ValorTotal;
  }
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderISSDSF::DefinirPadroes() {
  // The inherited defaults go in first, so that the assignments below prevail over them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  // The reader turns this marker back into line breaks, in the descriptions of the note and of its
  // items.
  g.QuebradeLinha = "<br >";
  g.ModoEnvio = meLoteSincrono;
  g.DetalharServico = true;
  g.CancPreencherMotivo = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.ConsultarSeqRps = s.CancelarNfse = s.TestarEnvio = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  auto& a = GetConfigAssinar();
  a.LoteRps = a.ConsultarNFSeRps = a.ConsultarNFSe = a.CancelarNFSe = true;
  // The batch query goes out unsigned, which is also why its InfElemento is cleared further down.
  a.ConsultarLote = false;
  auto& w = GetConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "1.00";
  AplicarNameSpaceMensagens(kNameSpaceLoteISSDSF);
  auto& m = GetConfigMsgDados();
  // Abertura builds the start tag of each request from these two prefixes: the message namespace
  // is declared under the first, the namespace set in XmlRps under the second.
  m.Prefixo = "ns1";
  m.PrefixoTS = "tipos";
  m.UsarNumLoteConsLote = true;
  m.XmlRps.xmlns = kNameSpaceTiposISSDSF;
  // Both sending modes have to name the same elements. MontarPedidoEmite opens the request by
  // LoteRps in either mode, whereas AssinarPedidoEmite looks for the element named by the mode in
  // use.
  m.LoteRps.InfElemento = m.LoteRpsSincrono.InfElemento = "Lote";
  m.LoteRps.DocElemento = m.LoteRpsSincrono.DocElemento = "ReqEnvioLoteRPS";
  m.ConsultarLote.InfElemento.clear();
  m.ConsultarLote.DocElemento = "ReqConsultaLote";
  m.ConsultarNFSeRps.InfElemento = "Lote";
  m.ConsultarNFSeRps.DocElemento = "ReqConsultaNFSeRPS";
  m.ConsultarNFSe.InfElemento = "Lote";
  m.ConsultarNFSe.DocElemento = "ReqConsultaNotas";
  m.CancelarNFSe.InfElemento = "Lote";
  m.CancelarNFSe.DocElemento = "ReqCancelamentoNFSe";
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  // Sending in both modes and the test call share one schema. The names in this block are repeated
  // as arguments to Abertura, which writes them into schemaLocation, so the two places have to
  // change together.
  e.Recepcionar = e.RecepcionarSincrono = e.Teste = "ReqEnvioLoteRPS.xsd";
  e.ConsultarLote = "ReqConsultaLote.xsd";
  e.ConsultarNFSeRps = "ReqConsultaNFSeRPS.xsd";
  e.ConsultarNFSe = "ReqConsultaNotas.xsd";
  e.CancelarNFSe = "ReqCancelamentoNFSe.xsd";
  e.ConsultarSeqRps = "ConsultaSeqRps.xsd";
}

std::unique_ptr<TNFSeWClass> TNFSeProviderISSDSF::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_ISSDSF>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderISSDSF::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ISSDSF>(*this, aNFSe);
}
// The environment code is read at each call, so a change of environment takes effect with the next
// client that is created.
std::string TNFSeProviderISSDSF::UrlDoServico(TMetodo aMetodo) {
  return proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
}
std::unique_ptr<TNFSeXWebservice> TNFSeProviderISSDSF::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceISSDSF>(Componente(), aMetodo, UrlDoServico(aMetodo), "POST", "text/xml");
}

// Fills n.Assinatura with a Base64 hash of the Windows-1252 bytes. The Assinatura element of the
// RPS does not come from this field: GerarXml computes that one from TextoAssinaturaRpsISSDSF.
void TNFSeProviderISSDSF::CalcularAssinaturaRps(TNFSe& n) {
  const std::string texto = qv::text::Utf8ParaWindows1252(TextoAssinaturaModeloISSDSF(*this, n));
  n.Assinatura = Aparado(Componente().SSL().CalcHash(texto, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true));
}

// Makes the request's start tag, for example one named ns1:ReqConsultaLote with its namespaces and
// schema location. The message namespace is that of LoteRps for every request. Without it the name
// gets no prefix; with it but without a prefix it becomes the default namespace. The end tag has
// to come from Fechamento, as only the finished tag shows whether a prefix was added.
std::string TNFSeProviderISSDSF::Abertura(const std::string& Elemento, const char* Esquema) {
  const auto& m = GetConfigMsgDados();
  const std::string& ns = m.LoteRps.xmlns;
  std::string nome = Elemento, atributos;
  if (!ns.empty()) {
    if (!m.Prefixo.empty()) {
      nome = m.Prefixo + ":" + Elemento;
      atributos += " xmlns:" + m.Prefixo + "=\"" + dfeAuxiliar::EscaparXML(ns) + "\"";
    } else {
      atributos += " xmlns=\"" + dfeAuxiliar::EscaparXML(ns) + "\"";
    }
  }
  // The types' namespace is declared only if it is set and differs from the message's own; a
  // second declaration of the same one would add nothing.
  if (!m.XmlRps.xmlns.empty() && m.XmlRps.xmlns != ns)
    atributos += (m.PrefixoTS.empty() ? std::string(" xmlns") : " xmlns:" + m.PrefixoTS) + "=\"" +
                 dfeAuxiliar::EscaparXML(m.XmlRps.xmlns) + "\"";
  atributos += std::string(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"") +
               kNameSpaceLoteISSDSF + " " + kEsquemasISSDSF + Esquema + "\"";
  return "<" + nome + atributos + ">";
}

namespace {

// The closing tag of what Abertura opened.
std::string Fechamento(const std::string& abertura) {
  // The search starts after the opening bracket and stops at the first blank or closing bracket,
  // so the attributes are cut off and the prefix stays. A start tag named ns1:ReqConsultaLote is
  // closed under that same name.
  const auto fim = abertura.find_first_of(" >", 1);
  return "</" + abertura.substr(1, fim - 1) + ">";
}

}  // namespace

// The fields that several request headers share; the caller adds the surrounding Cabecalho
// element. The query by RPS and the cancellation ask for the transacao field, the batch query does
// not and appends its batch number after Versao.
std::string TNFSeProviderISSDSF::Cabecalho(bool ComTransacao) {
  const auto& geral = Configuracoes().Geral();
  return PreencherModelo("<CodCidade>%C%</CodCidade><CPFCNPJRemetente>%D%</CPFCNPJRemetente>",
                         {{"C", NFSeXConversao::CodigoIBGEToCodigo4(geral.CodigoMunicipio())},
                          {"D", SoDigitos(geral.Emitente.CNPJ)}}) +
         (ComTransacao ? "<transacao>false</transacao>" : "") + "<Versao>1</Versao>";
}

// Builds the whole batch in one pass over the loaded notes, collecting the RPS texts, the first
// and last date and the totals, and only then writes the header that needs these figures. If
// LoteNoLimite refuses the count, it returns before anything is generated and ArquivoEnvio stays
// as it was.
void TNFSeProviderISSDSF::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int total = static_cast<int>(notas.Count());
  if (!proprio::LoteNoLimite(Response, total)) return;
  std::string lista;
  dfe::TDateTime inicio = 0, fim = 0;
  Currency servicos, deducoes;
  for (int i = 0; i < total; ++i) {
    TNotaFiscal& nota = notas[i];
    TNFSe& n = nota.NFSe();
    // Done before the XML is generated, so that the note already carries its signature when the
    // writer runs.
    CalcularAssinaturaRps(n);
    std::string xml = nota.GerarXML();
    SemQuebras(xml);
    GravarArquivoRps(nota);
    // The first note seeds both dates; without that test the starting value 0 would remain the
    // earliest date. Notes of the 5th, 3rd and 9th give the 3rd and the 9th, whatever their order.
    if (i == 0 || n.DataEmissao < inicio) inicio = n.DataEmissao;
    if (i == 0 || n.DataEmissao > fim) fim = n.DataEmissao;
    // The totals of the header come from the items, so a note without items adds nothing to them.
    for (int k = 0; k < n.Servico.ItemServico.Count(); ++k) {
      servicos = servicos + n.Servico.ItemServico[k].ValorTotal;
      deducoes = deducoes + n.Servico.ItemServico[k].ValorDeducoes;
    }
    // Each RPS was generated as a document of its own. An XML declaration may stand only at the
    // very start of a document, so it is cut before the RPS goes inside Lote.
    lista += proprio::SemPrimeiraDeclaracao(xml);
  }
  SemQuebras(lista);
  const auto& geral = Configuracoes().Geral();
  const std::string abertura = Abertura(GetConfigMsgDados().LoteRps.DocElemento, "ReqEnvioLoteRPS.xsd");
  // Header and Lote are written in one piece, with the Lote's Id made from the batch number: batch
  // 7 gives "Lote_7". The company name loses its accents and outer blanks, the CNPJ its
  // punctuation. Fechamento closes the element that Abertura opened, under the same prefix.
  Response.ArquivoEnvio =
      abertura +
      PreencherModelo(
          "<Cabecalho><CodCidade>%C%</CodCidade><CPFCNPJRemetente>%D%</CPFCNPJRemetente><RazaoSocialRemetente>%R%"
          "</RazaoSocialRemetente><transacao>%T%</transacao><dtInicio>%I%</dtInicio><dtFim>%F%</dtFim><QtdRPS>%Q%"
          "</QtdRPS><ValorTotalServicos>%S%</ValorTotalServicos><ValorTotalDeducoes>%DD%</ValorTotalDeducoes>"
          "<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote %Id%=\"Lote_%L%\">",
          {{"C", NFSeXConversao::CodigoIBGEToCodigo4(geral.CodigoMunicipio())},
           {"D", SoDigitos(geral.Emitente.CNPJ)},
           {"R", qv::text::RetirarAcentos(qv::text::Apara(geral.Emitente.RazSocial), true)},
           {"T", notas.Transacao ? "true" : "false"},
           {"I", DataDsf(inicio)},
           {"F", DataDsf(fim)},
           {"Q", std::to_string(total)},
           {"S", proprio::TotalDoLote(servicos)},
           {"DD", proprio::TotalDoLote(deducoes)},
           {"Id", GetConfigGeral().Identificador},
           {"L", Response.NumeroLote}}) +
      lista + "</Lote>" + Fechamento(abertura);
}

namespace {

// The frame every reply reader of this system runs in: besides the errors, an alert the service gave makes
// the call unsuccessful.
template <class F>
void LerRetornoDsf(TNFSeWebserviceResponse& Response, F&& ler) {
  // Counted before reading, so that alerts already in the response do not make this call fail.
  const int alertas = Response.Alertas.Count();
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "resposta sem elemento raiz");
    ler(raiz);
  });
  // Looked at only after LerRetornoXml has returned, when the alerts of the reply have all been
  // collected.
  if (Response.Alertas.Count() > alertas) Response.Sucesso = false;
}

// The reply's own element; without it, an error naming it.
TXmlNode* ExigirDsf(TXmlNode* raiz, const char* tag, TNFSeWebserviceResponse& Response) {
  // The reply may be the expected element itself or hold it as a child; both are accepted. On null
  // the error is already recorded, so callers only have to stop.
  if (raiz->LocalName() == tag) return raiz;
  TXmlNode* no = raiz->Childrens().FindAnyNs(tag);
  if (!no) {
    auto& e = Response.Erros.New();
    e.Codigo = "X999";
    e.Descricao = raiz->LocalName() + " sem o elemento " + tag;
  }
  return no;
}

// Reads a tag inside a key element such as ChaveRPS or ChaveNFe; without a node to search, the
// result is empty.
std::string NumeroEm(TXmlNode* no, const char* chave, const char* tag) {
  return no ? TextoFilho(no->Childrens().FindAnyNs(chave), tag) : std::string();
}

}  // namespace

// Gathers errors and alerts from the children of one node. It does not go through the whole reply,
// so readers call it once for the reply element and again for its Cabecalho where messages may
// stand there. The parameters name the error tags only; alerts are looked up under fixed names.
void TNFSeProviderISSDSF::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  const auto coletar = [&](const std::string& lista, const std::string& tag, TNFSeEventoCollection& destino, bool correcao) {
    TXmlNode* l = Raiz->Childrens().FindAnyNs(lista);
    // Without the list element the messages are looked for directly under the node, so both
    // arrangements are read.
    for (TXmlNode* m : (l ? l : Raiz)->Childrens().FindAllAnyNs(tag)) {
      const std::string codigo = TextoFilho(m, "Codigo");
      std::string descricao = TextoFilho(m, "Descricao");
      // An entry with neither code nor description is dropped. One with a code alone gets its
      // whole content as description, so that the user still sees some text.
      if (codigo.empty() && descricao.empty()) continue;
      if (descricao.empty()) descricao = Aparado(m->Content());
      auto& e = destino.New();
      e.Codigo = codigo;
      e.Descricao = descricao;
      // Only errors are traced to their RPS: an error for RPS 123 gets "RPS 123" in Correcao.
      // Alerts, and errors without that key, leave it empty.
      TXmlNode* chave = correcao ? m->Childrens().FindAnyNs("ChaveRPS") : nullptr;
      e.Correcao = chave ? "RPS " + TextoFilho(chave, "NumeroRPS") : std::string();
    }
  };
  coletar(AListTag, AMessageTag, Response.Erros, true);
  coletar("Alertas", "Alerta", Response.Alertas, false);
}

// The header names the sender and the batch's dates, count and totals, which the service takes as the
// batch's own: signed by the Lote's Id alone it could be changed under a valid signature, so the whole
// request is signed on its root by an empty reference, the signature last in it.
void TNFSeProviderISSDSF::AssinarPedidoEmite(TNFSeEmiteResponse& Response) {
  const auto& m = GetConfigMsgDados();
  // The mode decides which settings are used; the request itself was opened from LoteRps, so both
  // have to name the same DocElemento.
  const bool sincrono = Response.ModoEnvio == meLoteSincrono;
  const auto& e = sincrono ? m.LoteRpsSincrono : m.LoteRps;
  // The name handed over for signing has to match the start tag Abertura wrote, prefix included,
  // as in ns1:ReqEnvioLoteRPS.
  const std::string prefixo = m.Prefixo.empty() ? std::string() : m.Prefixo + ":";
  AssinarComElemento(Response, GetConfigAssinar().LoteRps, e, prefixo + e.DocElemento, e.InfElemento, true);
}

// Errors are collected both beside the header and inside it. The batch number is kept as
// Protocolo, the value the later batch query sends. Where the reply pairs RPS and note, the first
// pair fills the single fields of the response.
void TNFSeProviderISSDSF::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetornoDsf(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "Erros", "Erro");
    if (TXmlNode* cab = raiz->Childrens().FindAnyNs("Cabecalho")) {
      Response.Protocolo = TextoFilho(cab, "NumeroLote");
      ColetarMensagens(cab, Response, "Erros", "Erro");
    }
    TXmlNode* chaves = raiz->Childrens().FindAnyNs("ChavesNFSeRPS");
    // A reply without keys is no error: the fields for RPS and note are simply left alone.
    if (TXmlNode* par = chaves ? chaves->Childrens().FindAnyNs("ChaveNFSeRPS") : nullptr) {
      Response.SerieRps = NumeroEm(par, "ChaveRPS", "SerieRPS");
      Response.NumeroRps = NumeroEm(par, "ChaveRPS", "NumeroRPS");
      Response.NumeroNota = NumeroEm(par, "ChaveNFe", "NumeroNFe");
      Response.CodigoVerificacao = NumeroEm(par, "ChaveNFe", "CodigoVerificacao");
    }
  });
}

void TNFSeProviderISSDSF::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.NumeroLote.empty()) return proprio::ErroMotor(Response, "X111");
  const std::string abertura = Abertura(GetConfigMsgDados().ConsultarLote.DocElemento, "ReqConsultaLote.xsd");
  Response.ArquivoEnvio = abertura + "<Cabecalho>" + Cabecalho(false) +
                          PreencherModelo("<NumeroLote>%L%</NumeroLote>", {{"L", Response.Protocolo}}) +
                          "</Cabecalho>" + Fechamento(abertura);
}

// Accepts RetornoConsultaLote as root or as its child, and reports X203 if it is neither. Messages
// are collected before the notes, so a reply that carries only errors has them recorded even
// though no list follows.
void TNFSeProviderISSDSF::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerRetornoDsf(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = raiz->LocalName() == "RetornoConsultaLote" ? raiz : raiz->Childrens().FindAnyNs("RetornoConsultaLote");
    if (!r) return proprio::ErroMotor(Response, "X203");
    ColetarMensagens(r, Response, "Erros", "Erro");
    if (TXmlNode* cab = r->Childrens().FindAnyNs("Cabecalho")) {
      ColetarMensagens(cab, Response, "Erros", "Erro");
      Response.Protocolo = TextoFilho(cab, "NumeroLote");
      if (const std::string d = TextoFilho(cab, "DataEnvioLote"); !d.empty()) Response.Data = XmlBase::LerDataHora(d);
    }
    TXmlNode* lista = r->Childrens().FindAnyNs("ListaNFSe");
    // No list at all ends the reading without a further error, while a list with no entries is
    // reported as X203.
    if (!lista) return;
    const auto notas = lista->Childrens().FindAllAnyNs("ConsultaNFSe");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* c : notas) {
      // Each note gets a summary of its own. The single fields of the response are overwritten on
      // each turn, so after several notes they hold the last one.
      auto& s = Response.Resumos.New();
      s.NumeroNota = Response.NumeroNota = TextoFilho(c, "NumeroNFe");
      s.CodigoVerificacao = Response.CodigoVerificacao = TextoFilho(c, "CodigoVerificacao");
      s.NumeroRps = Response.NumeroRps = TextoFilho(c, "NumeroRPS");
      s.SerieRps = Response.SerieRps = TextoFilho(c, "SerieRPS");
      s.Link = TextoFilho(c, "URLNotaFiscal");
      qv::text::TrocaTodos(s.Link, "&amp;", "&");
    }
  });
}

// Number and series are both required. The first one missing is reported and the method returns
// before ArquivoEnvio is set.
void TNFSeProviderISSDSF::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  if (Response.SerieRps.empty()) return proprio::ErroMotor(Response, "X103");
  const std::string abertura = Abertura(GetConfigMsgDados().ConsultarNFSeRps.DocElemento, "ReqConsultaNFSeRPS.xsd");
  Response.ArquivoEnvio =
      abertura + "<Cabecalho>" + Cabecalho(true) + "</Cabecalho>" +
      PreencherModelo("<Lote><RPSConsulta><RPS><InscricaoMunicipalPrestador>%I%</InscricaoMunicipalPrestador>"
                      "<NumeroRPS>%N%</NumeroRPS><SeriePrestacao>%S%</SeriePrestacao></RPS></RPSConsulta></Lote>",
                      {{"I", SoDigitos(Configuracoes().Geral().Emitente.InscMun)},
                       {"N", Response.NumeroRps},
                       {"S", Response.SerieRps}}) +
      Fechamento(abertura);
}

// Matches each returned note with a loaded one and stores its XML. The RPS number is tried first;
// the note number is used only if that finds nothing.
void TNFSeProviderISSDSF::GuardarNotas(TXmlNode* Lista, bool ComReserva) {
  auto& notas = Componente().NotasFiscais();
  for (TXmlNode* n : Lista->Childrens().FindAllAnyNs("Nota")) {
    std::string rps = NumeroEm(n, "ChaveRPS", "NumeroRPS"), nfse = NumeroEm(n, "ChaveNFe", "NumeroNFe");
    // With ComReserva, the number is also looked for directly under Nota when the key elements
    // give none. The query by RPS asks for this, the query by period does not.
    if (ComReserva && rps.empty()) rps = TextoFilho(n, "NumeroRPS");
    if (ComReserva && nfse.empty()) nfse = TextoFilho(n, "NumeroNota");
    TNotaFiscal* nota = rps.empty() ? nullptr : notas.FindByRps(rps);
    if (!nota && !nfse.empty()) nota = notas.FindByNFSe(nfse);
    // The match may be null at this point; the returned XML is handed on all the same, and what
    // GuardarXmlNotaRetornada gives back is what gets saved.
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, n->OuterXml()));
  }
}

// Shared by both note queries, which differ only in element names and in the fallback for the
// numbers. A missing list ends the reading without an error of its own, since the messages are
// already collected; a list without any Nota gives X203.
void TNFSeProviderISSDSF::LerNotasDaConsulta(TNFSeWebserviceResponse& Response, const char* Retorno,
                                                 const char* Lista, bool ComReserva) {
  LerRetornoDsf(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = ExigirDsf(raiz, Retorno, Response);
    if (!r) return;
    ColetarMensagens(r, Response, "Erros", "Erro");
    TXmlNode* lista = FilhoExato(r, Lista);
    if (!lista) return;
    if (lista->Childrens().FindAllAnyNs("Nota").empty()) return proprio::ErroMotor(Response, "X203");
    GuardarNotas(lista, ComReserva);
  });
}

void TNFSeProviderISSDSF::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerNotasDaConsulta(Response, "RetornoConsultaNFSeRPS", "NotasConsultadas", true);
}

// The request selects by period and carries no note number. Both dates are required, with 0
// meaning not set; a missing start gives X115, a missing end X116.
void TNFSeProviderISSDSF::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.DataInicial == 0) return proprio::ErroMotor(Response, "X115");
  if (inf.DataFinal == 0) return proprio::ErroMotor(Response, "X116");
  // Sets the method to the general note query, the one whose element name and schema are used
  // below.
  Response.Metodo = tmConsultarNFSe;
  const std::string abertura = Abertura(GetConfigMsgDados().ConsultarNFSe.DocElemento, "ReqConsultaNotas.xsd");
  const auto& geral = Configuracoes().Geral();
  Response.ArquivoEnvio =
      abertura +
      PreencherModelo("<Cabecalho><CodCidade>%C%</CodCidade><CPFCNPJRemetente>%D%</CPFCNPJRemetente>"
                      "<InscricaoMunicipalPrestador>%I%</InscricaoMunicipalPrestador><dtInicio>%A%</dtInicio>"
                      "<dtFim>%B%</dtFim><Versao>1</Versao></Cabecalho>",
                      {{"C", NFSeXConversao::CodigoIBGEToCodigo4(geral.CodigoMunicipio())},
                       {"D", SoDigitos(geral.Emitente.CNPJ)},
                       {"I", SoDigitos(geral.Emitente.InscMun)},
                       {"A", DataDsf(inf.DataInicial)},
                       {"B", DataDsf(inf.DataFinal)}}) +
      Fechamento(abertura);
}

void TNFSeProviderISSDSF::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerNotasDaConsulta(Response, "RetornoConsultaNotas", "Notas", false);
}

// Asks for the last RPS number the service knows for the issuer. Registration and CNPJ have to be
// configured; the first one missing is reported as X129 or X130 and no request is built.
void TNFSeProviderISSDSF::MontarPedidoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) {
  const auto& e = Configuracoes().Geral().Emitente;
  if (e.InscMun.empty()) return proprio::ErroMotor(Response, "X129");
  if (e.CNPJ.empty()) return proprio::ErroMotor(Response, "X130");
  // The element name is written out because DefinirPadroes sets none for this query. Its header
  // uses tags of its own, such as CodCid and IMPrestador, so Cabecalho cannot serve here.
  const std::string abertura = Abertura("ConsultaSeqRps", "ConsultaSeqRps.xsd");
  Response.ArquivoEnvio =
      abertura +
      PreencherModelo("<Cabecalho><CodCid>%C%</CodCid><IMPrestador>%I%</IMPrestador><CPFCNPJRemetente>%D%"
                      "</CPFCNPJRemetente><Versao>1</Versao></Cabecalho>",
                      {{"C", NFSeXConversao::CodigoIBGEToCodigo4(Configuracoes().Geral().CodigoMunicipio())},
                       {"I", e.InscMun},
                       {"D", SoDigitos(e.CNPJ)}}) +
      Fechamento(abertura);
}

void TNFSeProviderISSDSF::LerRespostaConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) {
  LerRetornoDsf(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = ExigirDsf(raiz, "RetornoConsultaSeqRps", Response);
    if (!r) return;
    ColetarMensagens(r, Response, "Erros", "Erro");
    if (TXmlNode* cab = r->Childrens().FindAnyNs("Cabecalho")) {
      ColetarMensagens(cab, Response, "Erros", "Erro");
      Response.CodCid = TextoFilho(cab, "CodCid");
      Response.CPFCNPJRemetente = TextoFilho(cab, "CPFCNPJRemetente");
      Response.IMPrestador = TextoFilho(cab, "IMPrestador");
      // Ends up as 0 when the tag is missing or holds no readable number.
      Response.NroUltimoRps = InteiroDsf(TextoFilho(cab, "NroUltimoRps"));
    }
  });
}

// Note number, verification code and reason are all required. They are tested in that order, and
// the first one missing is reported as X108, X117 or X110 before anything is built.
void TNFSeProviderISSDSF::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  const std::string abertura = Abertura(GetConfigMsgDados().CancelarNFSe.DocElemento, "ReqCancelamentoNFSe.xsd");
  Response.ArquivoEnvio =
      abertura + "<Cabecalho>" + Cabecalho(true) + "</Cabecalho>" +
      PreencherModelo("<Lote><Nota><InscricaoMunicipalPrestador>%I%</InscricaoMunicipalPrestador><NumeroNota>%N%"
                      "</NumeroNota><CodigoVerificacao>%V%</CodigoVerificacao><MotivoCancelamento>%M%"
                      "</MotivoCancelamento></Nota></Lote>",
                      {{"I", SoDigitos(Configuracoes().Geral().Emitente.InscMun)},
                       {"N", inf.NumeroNFSe},
                       {"V", inf.CodVerificacao},
                       {"M", inf.MotCancelamento}}) +
      Fechamento(abertura);
}

// Collects the messages first and then stores the XML of each cancelled note. A reply without
// NotasCanceladas adds no error of its own, whereas an empty list gives X203.
void TNFSeProviderISSDSF::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetornoDsf(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = ExigirDsf(raiz, "RetornoCancelamentoNFSe", Response);
    if (!r) return;
    ColetarMensagens(r, Response, "Erros", "Erro");
    if (TXmlNode* cab = r->Childrens().FindAnyNs("Cabecalho")) ColetarMensagens(cab, Response, "Erros", "Erro");
    TXmlNode* lista = FilhoExato(r, "NotasCanceladas");
    if (!lista) return;
    const auto notas = lista->Childrens().FindAllAnyNs("Nota");
    if (notas.empty()) return proprio::ErroMotor(Response, "X203");
    auto& componente = Componente().NotasFiscais();
    for (TXmlNode* n : notas) {
      TNotaFiscal* nota = nullptr;
      // The presence of the tag decides, not its text: if NumeroNota is there, the RPS number is
      // not tried even when no loaded note matches.
      if (n->Childrens().FindAnyNs("NumeroNota")) nota = componente.FindByNFSe(TextoFilho(n, "NumeroNota"));
      else if (n->Childrens().FindAnyNs("NumeroRPS")) nota = componente.FindByRps(TextoFilho(n, "NumeroRPS"));
      else continue;  // nothing to match it by
      // A note that is not among the loaded ones is passed on as null together with its XML.
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, n->OuterXml()));
    }
  });
}

// ---- Clients -----------------------------------------------------------------------------------------------

namespace {

// The lot prefix's declaration with the municipality's SOAP namespace of the environment (1: production).
std::string NameSpaceLot(TMotorNFSeX& Componente, TConfiguracoesNFSe& Conf) {
  const auto& p = Componente.Provider();
  std::string ns;
  // Without a provider the namespace stays empty, but the declaration is returned all the same, so
  // the envelope keeps its lot prefix.
  if (p) {
    const auto& w = p->ConfigWebServices();
    ns = Conf.WebServices().AmbienteCodigo() == 1 ? w.Producao().NameSpace() : w.Homologacao().NameSpace();
  }
  return "xmlns:lot=\"" + dfeAuxiliar::EscaparXML(ns) + "\"";
}

// The SOAP body's content, the escaped reply document decoded into markup again, without its declaration and
// the blanks between tags; "&" that starts no reference escaped so that the text still reads.
std::string ReplyDsf(std::string r, bool SemPrefixos) {
  // Decoding has to come first: as long as the document is escaped, its declaration and tags are
  // plain text and the steps after it would find nothing to remove.
  r = proprio::SemPrimeiraDeclaracao(unidades::DecodificarEntidades(r));
  r = XmlBase::RemoverEspacosEntreTags(r);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  if (SemPrefixos) r = XmlBase::RemoverPrefixosDesnecessarios(r);
  // Decoding can leave a bare "&": the content "A &amp; B" becomes "A & B", which no XML parser
  // accepts, and is put back to "A &amp; B" here. This therefore has to follow the decoding.
  return Aparado(proprio::EscaparEComercialSolto(r));
}

}  // namespace

std::string TNFSeXWebserviceISSDSF::ObterNameSpaceEnvelope() const {
  return NameSpaceLot(FPDFeOwner, FPConfiguracoes);
}

// The path all operations of this client share: it wraps the message in the operation's element
// and sends it under the lot namespace. Resposta names the elements the reply is expected in; the
// sending calls name the inner document too.
std::string TNFSeXWebserviceISSDSF::Chamar(const char* Operacao, std::vector<std::string> Resposta,
                                               const std::string& Msg) {
  // Kept before the wrapping, so it holds the request itself and not the SOAP body.
  FPMsgOrig = Msg;
  // The CDATA section lets the request travel as text inside mensagemXml without escaping its
  // markup.
  const std::string corpo = std::string("<lot:") + Operacao + "><mensagemXml>" + XmlBase::IncluirCDATA(Msg) +
                            "</mensagemXml></lot:" + Operacao + ">";
  return Executar("", corpo, Resposta, {ObterNameSpaceEnvelope()});
}

// The header argument goes unused in this and the following operations, since each request carries
// its Cabecalho inside the message.
std::string TNFSeXWebserviceISSDSF::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("enviar", {"enviarReturn", "RetornoEnvioLoteRPS"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::RecepcionarSincrono(const std::string&, const std::string& AMSG) {
  return Chamar("enviarSincrono", {"enviarSincronoReturn", "RetornoEnvioLoteRPS"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::TesteEnvio(const std::string&, const std::string& AMSG) {
  return Chamar("testeEnviar", {"testeEnviarReturn", "RetornoEnvioLoteRPS"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("consultarLote", {"consultarLoteReturn"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::ConsultarNFSePorRps(const std::string&, const std::string& AMSG) {
  return Chamar("consultarNFSeRps", {"consultarNFSeRpsReturn"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::ConsultarSeqRps(const std::string&, const std::string& AMSG) {
  return Chamar("consultarSequencialRps", {"consultarSequencialRpsReturn"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("consultarNota", {"consultarNotaReturn"}, AMSG);
}
std::string TNFSeXWebserviceISSDSF::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("cancelar", {"cancelarReturn"}, AMSG);
}

// The inherited treatment runs first and its result is cleaned by ReplyDsf. Prefixes are removed
// here, while the Siat client keeps them.
std::string TNFSeXWebserviceISSDSF::TratarXmlRetornado(const std::string& aXML) {
  return ReplyDsf(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML), true);
}

// ---- Siat --------------------------------------------------------------------------------------------------

void TNFSeProviderSiat::DefinirPadroes() {
  // Has to run first, because it sets ModoEnvio to meLoteSincrono, which is replaced below.
  TNFSeProviderISSDSF::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.QuebradeLinha = "<br >";
  g.ModoEnvio = meLoteAssincrono;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarNfse = s.CancelarNfse = true;
}

// The address is found as in the parent class; only the client differs, which escapes the message
// instead of using a CDATA section.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderSiat::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceSiat>(Componente(), aMetodo, UrlDoServico(aMetodo), "POST", "text/xml");
}

std::string TNFSeXWebserviceSiat::NameSpace() const { return NameSpaceLot(FPDFeOwner, FPConfiguracoes); }

// Same body as in the other client except for the way the message is embedded. Both the return
// element and the reply document are named on every call, so each operation passes the two.
std::string TNFSeXWebserviceSiat::Chamar(const char* Operacao, const char* Retorno, const char* Documento,
                                             const std::string& Msg) {
  FPMsgOrig = Msg;
  // Escaped whole, "&" included: an entity of the message would otherwise reach the service as a bare "&".
  const std::string corpo = std::string("<lot:") + Operacao + "><mensagemXml>" + dfeAuxiliar::EscaparXML(Msg) +
                            "</mensagemXml></lot:" + Operacao + ">";
  return Executar("", corpo, {Retorno, Documento}, {NameSpace()});
}

std::string TNFSeXWebserviceSiat::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("enviar", "enviarReturn", "RetornoEnvioLoteRPS", AMSG);
}
std::string TNFSeXWebserviceSiat::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("consultarLote", "consultarLoteReturn", "RetornoConsultaLote", AMSG);
}
std::string TNFSeXWebserviceSiat::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("consultarNota", "consultarNotaReturn", "RetornoConsultaNotas", AMSG);
}
std::string TNFSeXWebserviceSiat::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("cancelar", "cancelarReturn", "RetornoCancelamentoNFSe", AMSG);
}

// Keeps the prefixes of the reply, so readers have to look elements up by local name, as ExigirDsf
// and FindAnyNs do.
std::string TNFSeXWebserviceSiat::TratarXmlRetornado(const std::string& aXML) {
  return ReplyDsf(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML), false);
}

}  // namespace nfse::provider
