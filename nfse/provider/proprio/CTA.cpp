/*
 * Turns a note into one Rps element driven by tables of fields, wraps the notes or a cancellation
 * in an envelope carrying a hashed security key, and reads the service's replies back into the
 * response objects. The writer's output passes through AjustarRpsParaLote and then
 * EmbrulharPedidoEmite; the client sends the result and normalises the reply in TratarXmlRetornado
 * for the LerResposta methods to parse. The key is computed over the same moment text that the
 * envelope shows, so both must come from a single clock reading. The request builders set pMethod,
 * and NovoClienteWebService hands its current value to the client.
 */
#include "nfse/provider/proprio/CTA.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/data/Base64.h"
#include "platform/text/Texto.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdint>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// Everything a table row may read. The rows hold captureless lambdas inside constexpr arrays, so
// the note, the provider and the writer can reach them only through this argument. The three
// references are borrowed and valid for one GerarXml call; item is an owned string, worked out
// once before the tables run.
struct NotaCta {
  INFSeXProvider& p;
  TNFSeW_CTA200& w;
  const TNFSe& n;
  std::string item;  // the service-list code in the writer's format
};

// Taken by value so that a getter can pass a field of the const note, which is copied, or a
// temporary, which is moved on.
Variant TextoCta(std::string s) { return Variant(std::move(s)); }
// A whole number, or a text no integer reads (the field rule then writes 0) for a fraction.
Variant InteiroCta(double q) {
  // A quantity of 3.0 equals its floor and becomes the integer 3; 2.5 does not and becomes the
  // text "2.500000".
  return q == std::floor(q) ? Variant(static_cast<std::int64_t>(q)) : Variant(std::to_string(q));
}

// Expr is pasted into a lambda whose parameter is named c, so each expression must use that name.
// The fifth column is fixed at 1; a row that needs another value there, or an extra getter, is
// spelled out by hand.
#define QV_CTA_TEXTO(Tag, Min, Max, Expr, Desc) {Tag, tcStr, Min, Max, 1, [](const NotaCta& c) { return TextoCta(Expr); }, Desc}
// The upper size is one more than the number given: 15 becomes 16 and 5 becomes 6. The item
// amounts written by hand in GerarXml use the 16 directly, so keep the two in step.
#define QV_CTA_VALOR(Tag, Max, Expr, Desc) {Tag, tcDe2, 1, Max + 1, 1, [](const NotaCta& c) { return Variant(Expr); }, Desc}

// The RPS number is reduced to its digits, so "A-12" goes out as 12. The tax kind becomes a code
// through the provider, which uses the table installed by DefinirPadroes.
constexpr TElemento<NotaCta> kIdentificacaoCta[] = {
    QV_CTA_TEXTO("Numero", 1, 15, qv::text::SoDigitos(c.n.IdentificacaoRps.Numero), "Número do RPS"),
    {"Competencia", tcDatHor, 19, 19, 1, [](const NotaCta& c) { return Variant(c.n.Competencia); },
     "Data e Hora de Emissão"},
    QV_CTA_TEXTO("TipodeTributacao", 1, 1, c.p.TipoTributacaoRPSToStr(c.n.TipoTributacaoRPS), ""),
};

// The total of the services is missing here on purpose: it is summed from the item groups, and
// GerarXml writes it into the same Valores element just before these rows.
constexpr TElemento<NotaCta> kValoresCta[] = {
    QV_CTA_VALOR("ValorDeducoes", 15, c.n.Servico.Valores.ValorDeducoes, ""),
    QV_CTA_VALOR("DescontoIncondicionado", 15, c.n.Servico.Valores.DescontoIncondicionado,
                 "Valor Desconto Incondicionado"),
    QV_CTA_VALOR("DescontoCondicionado", 15, c.n.Servico.Valores.DescontoCondicionado, "Valor Desconto Condicionado"),
    QV_CTA_VALOR("BaseDeCalculoDoISS", 15, c.n.Servico.Valores.BaseCalculo, ""),
    QV_CTA_VALOR("Aliquota", 5, c.n.Servico.Valores.Aliquota, "Alíquota"),
    QV_CTA_VALOR("ValorIss", 15, c.n.Servico.Valores.ValorIss, "Valor do Imposto sobre Serviço"),
};

// The ItemListaServico row has a second getter because its occurrence setting belongs to the
// writer and is known only at run time, which a constant in the row could not express.
constexpr TElemento<NotaCta> kInformacoesCta[] = {
    QV_CTA_TEXTO("IssRetido", 1, 1, c.p.SituacaoTributariaToStr(c.n.Servico.Valores.IssRetido),
                 "Indicador de ISS Retido"),
    QV_CTA_TEXTO("ResponsavelRetencao", 1, 1, c.p.ResponsavelRetencaoToStr(c.n.Servico.ResponsavelRetencao),
                 "Indicador de Responsável pela Retenção"),
    {"ItemListaServico", tcStr, 1, 8, 1, [](const NotaCta& c) { return TextoCta(c.item); },
     "Código do Item da Lista Prestação de Serviços",
     [](const NotaCta& c) { return static_cast<std::int16_t>(c.w.NrOcorrItemListaServico); }},
    QV_CTA_TEXTO("ClassificacaoCNAE", 1, 9, qv::text::SoDigitos(c.n.Servico.CodigoCnae),
                 "Classificação Nacional de Atividades Econômicas"),
    QV_CTA_TEXTO("CodigoTributacaoMunicipio", 1, 20, c.n.Servico.CodigoTributacaoMunicipio,
                 "Código de tributação pelo ISSQN do município"),
};

// BaseCalculoINSS reads the same note field as BaseDeCalculoDoISS in the values table, so a change
// to that base shows in both elements. The rates here have the wide size of 15, unlike the ISS
// rate, which has 5.
constexpr TElemento<NotaCta> kRetencoesCta[] = {
    QV_CTA_VALOR("AliquotaPIS", 15, c.n.Servico.Valores.AliquotaPis, "Alíquota"),
    QV_CTA_VALOR("ValorPIS", 15, c.n.Servico.Valores.ValorPis, "Valor do PIS"),
    QV_CTA_VALOR("AliquotaCOFINS", 15, c.n.Servico.Valores.AliquotaCofins, "Alíquota"),
    QV_CTA_VALOR("ValorCOFINS", 15, c.n.Servico.Valores.ValorCofins, "Valor do COFINS"),
    QV_CTA_VALOR("AliquotaCSLL", 15, c.n.Servico.Valores.AliquotaCsll, "Alíquota"),
    QV_CTA_VALOR("ValorCSLL", 15, c.n.Servico.Valores.ValorCsll, "Valor do CSLL"),
    QV_CTA_VALOR("BaseCalculoINSS", 15, c.n.Servico.Valores.BaseCalculo, ""),
    QV_CTA_VALOR("AliquotaINSS", 15, c.n.Servico.Valores.AliquotaInss, "Alíquota"),
    QV_CTA_VALOR("ValorINSS", 15, c.n.Servico.Valores.ValorInss, "Valor do INSS"),
    QV_CTA_VALOR("AliquotaIR", 15, c.n.Servico.Valores.AliquotaIr, "Alíquota"),
    QV_CTA_VALOR("ValorIR", 15, c.n.Servico.Valores.ValorIr, "Valor do IR"),
};

// The three company kinds share "1" and an individual is "2". Any other kind gives an empty text,
// leaving the field rule to decide what becomes of the element.
std::string TipoTomadorCta(TTipoPessoa t) {
  switch (t) {
    case tpPJdoMunicipio:
    case tpPJforaMunicipio:
    case tpPJforaPais: return "1";
    case tpPF: return "2";
    default: return {};
  }
}

// RazaoSocial is written out in full because it is the one row in these tables with 0 in the fifth
// column, where the macro would put 1.
constexpr TElemento<NotaCta> kTomadorCta[] = {
    QV_CTA_TEXTO("Tipo", 1, 1, TipoTomadorCta(c.n.Tomador.IdentificacaoTomador.Tipo), ""),
    QV_CTA_TEXTO("CpfCnpj", 1, 14, c.n.Tomador.IdentificacaoTomador.CpfCnpj, ""),
    QV_CTA_TEXTO("InscricaoMunicipal", 1, 15, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal,
                 "Inscrição Municipal"),
    QV_CTA_TEXTO("InscricaoEstadual", 1, 20, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual,
                 "Inscrição Estadual"),
    {"RazaoSocial", tcStr, 1, 115, 0, [](const NotaCta& c) { return TextoCta(c.n.Tomador.RazaoSocial); },
     "Razão social ou Nome"},
};

// Codes and numbers lose their punctuation first, so a CEP of "01310-100" becomes "01310100" and
// meets the exact size of 8. Telephone and e-mail come from the contact, not the address, though
// they are written in the same group.
constexpr TElemento<NotaCta> kEnderecoCta[] = {
    QV_CTA_TEXTO("TipoLogradouro", 1, 50, c.n.Tomador.Endereco.TipoLogradouro, "Logradouro"),
    QV_CTA_TEXTO("Logradouro", 1, 125, c.n.Tomador.Endereco.Endereco, "Logradouro"),
    QV_CTA_TEXTO("Numero", 1, 10, c.n.Tomador.Endereco.Numero, "Número do Logradouro"),
    QV_CTA_TEXTO("Complemento", 1, 60, c.n.Tomador.Endereco.Complemento, "Complemento"),
    QV_CTA_TEXTO("Bairro", 1, 60, c.n.Tomador.Endereco.Bairro, "Bairro"),
    QV_CTA_TEXTO("CodigoMunicipio", 7, 7, qv::text::SoDigitos(c.n.Tomador.Endereco.CodigoMunicipio),
                 "Código IBGE do município"),
    QV_CTA_TEXTO("Uf", 2, 2, c.n.Tomador.Endereco.UF, "Sigla da UF"),
    {"CodigoPais", tcInt, 4, 4, 1, [](const NotaCta& c) { return Variant(static_cast<std::int64_t>(c.n.Tomador.Endereco.CodigoPais)); },
     "Código do País"},
    QV_CTA_TEXTO("Cep", 8, 8, qv::text::SoDigitos(c.n.Tomador.Endereco.CEP), "CEP"),
    QV_CTA_TEXTO("TelefoneContatoTomador", 1, 11, qv::text::SoDigitos(c.n.Tomador.Contato.Telefone), "Telefone"),
    QV_CTA_TEXTO("EmailTomador", 1, 80, c.n.Tomador.Contato.Email, "Endereço de E-mail"),
};
#undef QV_CTA_TEXTO
#undef QV_CTA_VALOR

// In these patterns mm is the month and nn the minute. The result is 19 characters long, and the
// same string must go both into the envelope and into the hash.
std::string MomentoCta(dfe::TDateTime d) {
  return dfe::FormatDateTime("yyyy-mm-dd", d) + "T" + dfe::FormatDateTime("hh:nn:ss", d);
}

// Returns the raw digest bytes, not hexadecimal text. They may include zero bytes, so the string
// is built with an explicit length; for SHA-1 that is 20 bytes.
std::string Digesto(const std::string& texto, const EVP_MD* md) {
  unsigned char r[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  // EVP_Digest returns 1 on success. Any other result stops the request here, since n and the
  // buffer would not hold a usable key.
  if (EVP_Digest(texto.data(), texto.size(), r, &n, md, nullptr) != 1)
    throw dfe::EDFeException("Não foi possível calcular a chave de segurança do CTA.");
  return std::string(reinterpret_cast<const char*>(r), n);
}

// Works on its own copy because TrocaTodos changes the string in place. A link text ending in
// "a=1&amp;b=2" comes out ending in "a=1&b=2".
std::string LinkCta(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

}  // namespace

// ---- Writer -----------------------------------------------------------------------------------------------

bool TNFSeW_CTA200::GerarXml() {
  // The defaults come first so that the line-break option set next is not overwritten by them.
  // Alerts and document are cleared so that a second call on the same writer does not add to the
  // first one's result.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  // The context borrows the provider, this writer and the note, and must stay alive until the last
  // group is written.
  const NotaCta c{FpAOwner, *this, NFSe, AplicarFormatoItemServico(NFSe.Servico.ItemListaServico, FormatoItemListaServico)};
  auto raiz = CriarElemento("Rps");
  raiz->AppendChild(proprio::EscreverGrupo<NotaCta>(*this, "IdentificacaoRps", "#1", kIdentificacaoCta, c));
  // Five item groups always, empty past the note's items; their totals make the services' total.
  double total = 0;
  const auto& itens = NFSe.Servico.ItemServico;
  for (std::size_t k = 0; k < 5; ++k) {
    // Stands in for a missing item. With two items in the note, Servico3 to Servico5 are filled
    // from this default-constructed one, and their totals add what its default quantity and price
    // give.
    TItemServicoCollectionItem vazio;
    const TItemServicoCollectionItem& i = k < itens.Count() ? itens[k] : vazio;
    // Rounded to cents per item, halves away from zero: 1.5 units at 10.25 make 15.375, which
    // becomes 15.38. Summing the rounded figures keeps ValorTotalDosServicos equal to the sum of
    // the ValorTotalDoItem elements in the document.
    const double totalItem = std::round(i.Quantidade * i.ValorUnitario.ToDouble() * 100) / 100;
    total += totalItem;
    auto g = CriarElemento("Servico" + std::to_string(k + 1));
    // AdicionarCampo can return no node for a field that is to be left out, so the result is
    // tested before it is appended to the group.
    const auto campo = [&](XmlBase::TTipoCampo t, const char* tag, int min, int max, const Variant& v) {
      if (auto no = AdicionarCampo(t, "#1", tag, static_cast<std::int16_t>(min), static_cast<std::int16_t>(max), 1, v))
        g->AppendChild(std::move(no));
    };
    campo(tcInt, "QuantidadeDoItem", 1, 10, InteiroCta(i.Quantidade));
    campo(tcStr, "DescritivoDoItem", 1, 60, TextoCta(i.Descricao));
    campo(tcDe2, "ValorUnitarioDoItem", 1, 16, Variant(i.ValorUnitario));
    campo(tcDe2, "ValorTotalDoItem", 1, 16, Variant(totalItem));
    raiz->AppendChild(std::move(g));
  }
  // Items from the sixth on are neither written nor summed. The alert is the only sign of it:
  // generation goes on and the method still returns true.
  if (itens.Count() > 5)
    AdicionarAlerta("#", "Servico", "", "Número de ocorrências maior que o máximo permitido - Máximo 5");
  auto valores = CriarElemento("Valores");
  if (auto no = AdicionarCampo(tcDe2, "#1", "ValorTotalDosServicos", 1, 16, 1, Variant(total)))
    valores->AppendChild(std::move(no));
  // Appends the rows to the Valores element that already exists, after the total; EscreverGrupo,
  // used for the other groups, makes a new element of its own.
  EscreverElementos<NotaCta>(*this, *valores, "#1", kValoresCta, c);
  raiz->AppendChild(std::move(valores));
  raiz->AppendChild(proprio::EscreverGrupo<NotaCta>(*this, "Informacoes", "#1", kInformacoesCta, c));
  raiz->AppendChild(proprio::EscreverGrupo<NotaCta>(*this, "ValoresRetencoes", "#1", kRetencoesCta, c));
  if (auto no = AdicionarCampo(tcStr, "#1", "Observacoes", 1, 1000, 1, TextoCta(NFSe.OutrasInformacoes)))
    raiz->AppendChild(std::move(no));
  raiz->AppendChild(proprio::EscreverGrupo<NotaCta>(*this, "Tomador", "#1", kTomadorCta, c));
  raiz->AppendChild(proprio::EscreverGrupo<NotaCta>(*this, "Endereco", "#1", kEnderecoCta, c));
  // Ownership of the tree passes to the document here, so nothing may be appended through raiz
  // afterwards.
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reader -----------------------------------------------------------------------------------------------

bool TNFSeR_CTA200::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // The trimmed text replaces Arquivo itself, so the parser and the search for the document kind
  // below work on the same content.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // A case-sensitive search through the whole text, values included, not a test of the root's
  // name: "NOTA" anywhere selects the note reader, while "Nota" does not count.
  tpXML = Arquivo.find("NOTA") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // This releases the tree that raiz points into, so whatever a reader takes from the nodes must
  // be copied before it returns.
  Document().Clear();
  return r;
}

// Only the link is taken from a returned note; the root node handed in is not used.
bool TNFSeR_CTA200::LerXmlNfse(TXmlNode*) {
  LerCampoLink();
  return true;
}

bool TNFSeR_CTA200::LerXmlRps(TXmlNode*) { return true; }

// ---- Provider ---------------------------------------------------------------------------------------------

namespace {
// Several kinds share a code: four of them write "2" and two write "3". Writing is therefore
// unambiguous but reading is not, and the order of the rows matters, because
// StrToTipoTributacaoRPS picks the last match.
constexpr TCodigo<TTipoTributacaoRPS> kTributacaoCta[] = {
    {ttTribnoMun, "0"},          {ttTribforaMun, "1"},         {ttTribnoMunIsento, "2"},   {ttTribforaMunIsento, "2"},
    {ttTribnoMunImune, "2"},     {ttTribforaMunImune, "2"},    {ttTribnoMunSuspensa, "3"}, {ttTribforaMunSuspensa, "3"},
    {ttSimplesNacional, "4"},    {ttRetidonoMun, "5"},         {ttExpServicos, ""}};
}  // namespace

// The tax number, access key and moment are joined with no separator and hashed as Windows-1252,
// so an accented letter counts as one byte. The Base64 is taken over the 64-character hexadecimal
// text, not over the 32 digest bytes, and is 88 characters long.
std::string TNFSeProviderCTA200::ChaveSegurancaLote(const std::string& Cnpj, const std::string& Chave,
                                                        const std::string& Momento) {
  return qv::data::base64::Encode(qv::text::Sha256Hex(qv::text::Utf8ParaWindows1252(Cnpj + Chave + Momento)));
}

// Differs from the batch key in two ways: it uses SHA-1, and it encodes the raw digest. Twenty
// bytes give 28 Base64 characters. The two keys are not interchangeable.
std::string TNFSeProviderCTA200::ChaveSegurancaCancelamento(const std::string& Cnpj, const std::string& Chave,
                                                                const std::string& Momento) {
  return qv::data::base64::Encode(Digesto(qv::text::Utf8ParaWindows1252(Cnpj + Chave + Momento), EVP_sha1()));
}

void TNFSeProviderCTA200::DefinirPadroes() {
  // The base class fills in the general defaults first; the lines below override them, so this
  // call has to stay on top.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.DetalharServico = true;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  // The access key replaces the certificate: both security keys are hashed from the issuer's
  // WSChaveAcesso.
  g.Autenticacao().RequerChaveAcesso = true;
  g.ServicosDisponibilizados().EnviarLoteAssincrono = g.ServicosDisponibilizados().CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.00";
  // The cancellation request takes its version attribute's name from here, whereas the batch
  // envelope spells "versao" out in its own template.
  ws.AtribVerLote = "versao";
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
  // Used when kinds are turned into codes. The table is a namespace-level constant, so it outlives
  // each provider that refers to it.
  Tabelas().TipoTributacaoRPS.Linhas = kTributacaoCta;
}

TTipoTributacaoRPS TNFSeProviderCTA200::StrToTipoTributacaoRPS(bool& Ok, const std::string& s) {
  // A code several kinds share reads as the last of them.
  const std::string alvo = qv::text::Maiusculas(s);
  // Walking backwards makes "2" read as ttTribforaMunImune and "3" as ttTribforaMunSuspensa.
  for (auto i = std::rbegin(kTributacaoCta); i != std::rend(kTributacaoCta); ++i)
    if (qv::text::Maiusculas(i->Texto) == alvo) {
      Ok = true;
      return i->Valor;
    }
  // An unknown code returns the same kind as "0" does, so callers can tell the two apart only
  // through Ok.
  Ok = false;
  return ttTribnoMun;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderCTA200::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_CTA200>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderCTA200::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_CTA200>(*this, aNFSe);
}

// The address depends on the operation and on the configured environment. pMethod is passed as it
// stands at this moment, so a request builder must have set it before the client is created.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderCTA200::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceCTA200>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      pMethod, "");
}

// Replaces the outer Rps tags with bare ones, dropping attributes and namespace prefix and
// anything outside the element. An ns:Rps element with an Id attribute comes back as a plain Rps
// with the same content. Text without a recognisable Rps element is returned unchanged.
std::string TNFSeProviderCTA200::AjustarRpsParaLote(const std::string& aXml) {
  // Tags are looked for in the upper-case copy but cut from the original, so the offsets hold only
  // while both have the same byte length.
  const std::string m = qv::text::Maiusculas(aXml);
  std::size_t ini = std::string::npos;
  for (std::size_t i = m.find('<'); i != std::string::npos; i = m.find('<', i + 1)) {
    // A closing tag has the slash right after the bracket, which gives an empty name and can never
    // match. If no delimiter follows, substr simply runs to the end of the text.
    const std::size_t fimNome = m.find_first_of(" />\t\r\n", i + 1);
    std::string tag = m.substr(i + 1, fimNome - i - 1);
    if (const auto dois = tag.find(':'); dois != std::string::npos) tag = tag.substr(dois + 1);
    // The whole local name is compared, so elements such as ListaRps or RpsNfse are passed over
    // and the search goes on inside them.
    if (tag == "RPS") {
      ini = i;
      break;
    }
  }
  if (ini == std::string::npos) return aXml;
  const std::size_t abre = aXml.find('>', ini);
  // Finds the last "RPS>" and steps back to the "</" that opens that tag, which also covers a
  // prefixed closing tag.
  std::size_t fecha = m.rfind("RPS>");
  fecha = fecha == std::string::npos ? fecha : m.rfind("</", fecha);
  // The order check matters for the cut below: with fecha before abre the unsigned length would
  // wrap around.
  if (abre == std::string::npos || fecha == std::string::npos || fecha < abre) return aXml;
  return "<Rps>" + aXml.substr(abre + 1, fecha - abre - 1) + "</Rps>";
}

void TNFSeProviderCTA200::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  pMethod = "POST";
  auto& conf = Configuracoes();
  const auto& e = conf.Geral().Emitente;
  // Read once and used for both DataEmissao and the key; two readings could fall in different
  // seconds, and the key would no longer match the envelope.
  const std::string momento = MomentoCta(dfe::Agora());
  auto& notas = Componente().NotasFiscais();
  // The state registration and the two yes/no flags are taken from the first note and stand for
  // the whole batch. Without notes the registration is empty and both flags are "2".
  const TNFSe* primeira = notas.Count() > 0 ? &notas[0].NFSe() : nullptr;
  const auto simNao = [](TnfseSimNao s) { return s == snSim ? "1" : "2"; };
  // The attribute is left out when no identifier name is configured. With the name "Id" and batch
  // 15 it becomes Id="15", with a leading space to part it from the version attribute.
  const std::string id = GetConfigGeral().Identificador.empty()
                             ? std::string()
                             : PreencherModelo(" %Id%=\"%Lote%\"", {{"Id", GetConfigGeral().Identificador},
                                                                     {"Lote", Response.NumeroLote}});
  // The notes are joined on after the templates are filled, so percent signs inside them are never
  // taken for placeholders. The Producao code is the reverse of the environment code: 1 gives "2"
  // and anything else gives "1".
  Response.ArquivoEnvio =
      std::string(qv::text::kDeclaracaoXml) +
      PreencherModelo(
          "<RpsNfse versao=\"%Versao%\"", {{"Versao", GetConfigWebServices().VersaoAtrib}}) + id +
      PreencherModelo(
          "><ChaveSeguranca>%Chave%</ChaveSeguranca><Producao>%Producao%</Producao><Prestador><DataEmissao>%Momento%"
          "</DataEmissao><Cnpj>%Cnpj%</Cnpj><InscricaoEstadual>%IE%</InscricaoEstadual><InscricaoMunicipal>%IM%"
          "</InscricaoMunicipal><OptanteSimplesNacional>%Simples%</OptanteSimplesNacional><IncentivoFiscal>%Incentivo%"
          "</IncentivoFiscal></Prestador><ListaRps>",
          {{"Chave", ChaveSegurancaLote(e.CNPJ, e.WSChaveAcesso, momento)},
           {"Producao", conf.WebServices().AmbienteCodigo() == 1 ? "2" : "1"},
           {"Momento", momento},
           {"Cnpj", e.CNPJ},
           {"IE", primeira ? primeira->Prestador.IdentificacaoPrestador.InscricaoEstadual : std::string()},
           {"IM", e.InscMun},
           {"Simples", primeira ? simNao(primeira->OptanteSimplesNacional) : "2"},
           {"Incentivo", primeira ? simNao(primeira->IncentivadorCultural) : "2"}}) +
      Params.Xml + "</ListaRps></RpsNfse>";
}

// Looks for the messages in a child group named by AMessageTag, then in an Rps child, then in the
// root itself. The last case serves the plain-sentence replies, whose root made by
// TratarXmlRetornado is the "a" element.
void TNFSeProviderCTA200::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // Called with the item name first and the group's second.
  TXmlNode* grupo = Raiz->Childrens().FindAnyNs(AMessageTag);
  if (!grupo) grupo = Raiz->Childrens().FindAnyNs("Rps");
  if (!grupo) grupo = Raiz;
  auto itens = grupo->Childrens().FindAllAnyNs(AListTag);
  // The second item name is tried only when the first finds nothing, so a reply using both yields
  // just the first kind.
  if (itens.empty()) itens = grupo->Childrens().FindAllAnyNs("ListadeErros");
  for (TXmlNode* m : itens) {
    std::string texto(qv::text::Apara(m->Content()));
    // Blank items are skipped, so an empty message element in a reply does not count as an error.
    if (texto.empty()) continue;
    Response.Erros.New().Descricao = std::move(texto);
  }
}

void TNFSeProviderCTA200::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    // Messages are collected before the Rps fields are read, and finding some does not stop the
    // reading: a reply can yield both errors and a status.
    ColetarMensagens(raiz, Response, "mensagem", "a");
    TXmlNode* rps = raiz->Childrens().FindAnyNs("Rps");
    Response.NumeroRps = TextoFilho(rps, "NumeroRPS");
    Response.DescSituacao = TextoFilho(rps, "EstadoDoRPS");
  });
  // Placed outside the callback, so a summary is added even when the reply brought only errors.
  auto& r = Response.Resumos.New();
  r.NumeroRps = Response.NumeroRps;
  r.DescSituacao = Response.DescSituacao;
}

void TNFSeProviderCTA200::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // InfCancelamento is dereferenced without a test, so it must be set before this method is
  // called.
  const auto& inf = *Response.InfCancelamento;
  // Number and reason are both required. A missing one records an error and returns before
  // ArquivoEnvio is filled or the clock is read.
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  pMethod = "POST";
  auto& conf = Configuracoes();
  const auto& e = conf.Geral().Emitente;
  const std::string momento = MomentoCta(dfe::Agora());
  // The note number fills two places, the Id attribute and the Numero element. DataEmissao must
  // carry the very moment text given to the key function.
  Response.ArquivoEnvio = PreencherModelo(
      "<CancelaNfse %Atrib%=\"%Versao%\" Id=\"%Numero%\"><ChaveSeguranca>%Chave%</ChaveSeguranca><Producao>%Producao%"
      "</Producao><Prestador><DataEmissao>%Momento%</DataEmissao><Cnpj>%Cnpj%</Cnpj></Prestador><Nfse>"
      "<IdentificacaoNfse><Numero>%Numero%</Numero></IdentificacaoNfse><Justificativa>%Motivo%</Justificativa>"
      "</Nfse></CancelaNfse>",
      {{"Atrib", GetConfigWebServices().AtribVerLote},
       {"Versao", GetConfigWebServices().VersaoDados},
       {"Numero", inf.NumeroNFSe},
       {"Chave", ChaveSegurancaCancelamento(e.CNPJ, e.WSChaveAcesso, momento)},
       {"Producao", conf.WebServices().AmbienteCodigo() == 1 ? "2" : "1"},
       {"Momento", momento},
       {"Cnpj", e.CNPJ},
       {"Motivo", inf.MotCancelamento}});
}

void TNFSeProviderCTA200::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // Tells the two reply shapes apart from the raw text: with a literal lower-case nfse tag there
  // is a list of notes, otherwise the fields stand directly under the root.
  const bool comNfse = Response.ArquivoRetorno.find("<nfse>") != std::string::npos;
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "mensagem", "a");
    // Fills the response and copies it into a new summary. With several notes the response ends up
    // holding the last one, while Resumos keeps an entry for each.
    const auto ler = [&](TXmlNode* no) {
      Response.NumeroNota = TextoFilho(no, "numero_nfse");
      Response.SerieNota = TextoFilho(no, "serie_nfse");
      const std::string hora = TextoFilho(no, "hora_nfse");
      // A reply without a time is dated at midnight, so the date is still read.
      Response.Data = proprio::DataHoraBr(TextoFilho(no, "data_nfse"), hora.empty() ? "00:00:00" : hora);
      Response.Link = LinkCta(TextoFilho(no, "link_nfse"));
      Response.Protocolo = TextoFilho(no, "cod_verificador_autenticidade");
      Response.Situacao = TextoFilho(no, "situacao_codigo_nfse");
      Response.DescSituacao = TextoFilho(no, "situacao_descricao_nfse");
      auto& r = Response.Resumos.New();
      r.NumeroNota = Response.NumeroNota;
      r.SerieNota = Response.SerieNota;
      r.Data = Response.Data;
      r.Link = Response.Link;
      r.Protocolo = Response.Protocolo;
      r.Situacao = Response.Situacao;
      r.DescSituacao = Response.DescSituacao;
    };
    if (!comNfse) return ler(raiz);
    const auto nfses = raiz->Childrens().FindAllAnyNs("nfse");
    if (nfses.empty()) {
      // The generic error is added only when the service gave no message of its own.
      if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X203");
      return;
    }
    auto& notas = Componente().NotasFiscais();
    for (TXmlNode* nfse : nfses) {
      const std::string rps = TextoFilho(nfse->Childrens().FindAnyNs("rps"), "nro_recibo_provisorio");
      // Has to run before the next line, which files the note under the Response.NumeroNota set
      // here.
      ler(nfse->Childrens().FindAnyNs("nf"));
      GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, rps, nfse->OuterXml()));
    }
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceCTA200::Recepcionar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("", AMSG, {"Informacoes"}, {});
}

std::string TNFSeXWebserviceCTA200::Cancelar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("", AMSG, {"GerarNfseResposta"}, {});
}

// Brings each reply to one parsable document, so the readers need no separate path for plain text.
std::string TNFSeXWebserviceCTA200::TratarXmlRetornado(const std::string& aXML) {
  if (aXML.find("</") == std::string::npos) {
    // A plain sentence is the system's message: one error with it.
    // Its entities decoded and the text escaped once for the document, so that a sentence holding "&" or "<"
    // still reads.
    return "<a><mensagem><codigo></codigo><Mensagem>" + dfeAuxiliar::EscaparXML(unidades::DecodificarEntidades(aXML)) +
           "</Mensagem><Correcao></Correcao></mensagem></a>";
  }
  // The envelope is removed first and the entities decoded afterwards, since the payload may
  // travel as escaped text inside the body and become markup only by decoding.
  std::string r = unidades::DecodificarEntidades(ExtrairCorpoSoap(aXML));
  // Cuts the first XML declaration, wherever it stands; the 2 takes in the closing "?>". A
  // declaration without its end is left alone.
  if (const auto ini = r.find("<?xml"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  r = XmlBase::RemoverEspacosEntreTags(r);
  return XmlBase::RemoverCaracteresDesnecessarios(r);
}

}  // namespace nfse::provider
