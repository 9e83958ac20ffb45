/*
 * Turns a note into the flat nfse document, wraps it in a message for the single "executar" SOAP
 * operation, and reads the answers to issuing and cancelling. The constexpr tables near the top
 * describe the fields of each group, and GerarXml walks them in document order, so the order of
 * rows is the order of elements. The provider then strips the nfse container, puts the children
 * inside nfseLote with the token, and the client sends header and message as escaped text. On the
 * way back the client decodes the answer before the provider picks protocol, status and errors
 * from it. DefinirPadroes prepares the header, schemas and tax tables that the other steps rely
 * on.
 */
#include "nfse/provider/proprio/CTAConsult.h"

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
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;

// One party of the note: the provider, the customer or the intermediary.
struct ParteCc {
  // The members are references, so the note and the other strings given must outlive the ParteCc.
  const std::string& doc;
  const std::string& im;
  const std::string& razao;
  const TEndereco& end;
  const TContato& contato;
  // Written for the customer alone: kContatoTomadorCc is the one table with a row for it.
  const std::string& apelido;
};

// Context of the note-level tables. The provider travels with the note because the tax and
// deduction codes are converted by its methods.
struct NotaCc {
  INFSeXProvider& p;
  const TNFSe& n;
};

// The four-digit municipal code of an IBGE code given as text (0 when it is not a number).
std::string Codigo4Cc(const std::string& ibge) {
  return NFSeXConversao::CodigoIBGEToCodigo4(qv::text::LeInteiro<int>(ibge).value_or(0));
}

// Decides by length on the text as stored, so the document must hold digits only: 11 digits give a
// person, 14 a company. An empty document counts as a person.
bool JuridicaCc(const ParteCc& p) { return p.doc.size() >= 14; }

// Takes a std::string, so that the literals, references and joined texts of the rows below all
// become a Variant holding text.
Variant TextoCc(std::string s) { return Variant(std::move(s)); }
// One text row: tag, minimum and maximum length, occurrence (1 required, 0 optional) and the
// value. Expr is the body of a lambda that captures nothing, which lets the tables be constexpr;
// it can use only its parameter p.
#define QV_CC_PARTE(Tag, Min, Max, Oc, Expr) {Tag, tcStr, Min, Max, Oc, [](const ParteCc& p) { return TextoCc(Expr); }}

// Street and number share one element: "Rua A" and "10" give "Rua A, 10". The state abbreviation
// fills both the code and the description, as the two-character limit of each shows.
constexpr TElemento<ParteCc> kEnderecoCc[] = {
    QV_CC_PARTE("logradouro", 1, 60, 1, p.end.Endereco + ", " + p.end.Numero),
    QV_CC_PARTE("complemento", 1, 60, 1, p.end.Complemento),
    QV_CC_PARTE("bairro", 1, 60, 1, p.end.Bairro),
    QV_CC_PARTE("cep", 1, 8, 1, p.end.CEP),
    QV_CC_PARTE("codigoMunipio", 1, 5, 1, Codigo4Cc(p.end.CodigoMunicipio)),
    QV_CC_PARTE("descricaoMunicipio", 1, 60, 1, p.end.xMunicipio),
    QV_CC_PARTE("codigoEstado", 2, 2, 1, p.end.UF),
    QV_CC_PARTE("descricaoEstado", 2, 2, 1, p.end.UF),
};

// The conditions on cpf and cnpj are opposites, so exactly one of the two rows applies, and
// tipoPessoa follows the same test. With 11 digits the result is tipoPessoa 1 and cpf; with 14
// digits it is tipoPessoa 2 and cnpj.
constexpr TElemento<ParteCc> kIdentificacaoCc[] = {
    QV_CC_PARTE("tipoPessoa", 1, 1, 1, JuridicaCc(p) ? "2" : "1"),
    {"cpf", tcStr, 11, 11, 1, [](const ParteCc& p) { return TextoCc(p.doc); }, "", nullptr,
     [](const ParteCc& p) { return !JuridicaCc(p); }},
    {"cnpj", tcStr, 14, 14, 1, [](const ParteCc& p) { return TextoCc(p.doc); }, "", nullptr,
     [](const ParteCc& p) { return JuridicaCc(p); }},
};

// After the identification: the provider's and the intermediary's (all required), then the customer's.
constexpr TElemento<ParteCc> kPessoaCc[] = {
    QV_CC_PARTE("inscricaoMunicipal", 1, 16, 1, p.im),
    QV_CC_PARTE("razaoSocial", 1, 60, 1, p.razao),
};
// Kept apart from kPessoaCc because the endereco group is written between the two.
constexpr TElemento<ParteCc> kContatoCc[] = {
    QV_CC_PARTE("email", 1, 100, 1, p.contato.Email),
    QV_CC_PARTE("telefoneDdd", 1, 2, 1, p.contato.DDD),
    QV_CC_PARTE("telefoneNumero", 1, 10, 1, p.contato.Telefone),
};
// Differs from kPessoaCc only in that the municipal registration may be absent.
constexpr TElemento<ParteCc> kTomadorCc[] = {
    QV_CC_PARTE("inscricaoMunicipal", 1, 16, 0, p.im),
    QV_CC_PARTE("razaoSocial", 1, 60, 1, p.razao),
};
// Customer's contact, with every row optional.
constexpr TElemento<ParteCc> kContatoTomadorCc[] = {
    QV_CC_PARTE("email", 1, 100, 0, p.contato.Email),
    QV_CC_PARTE("telefoneDdd", 1, 2, 0, p.contato.DDD),
    QV_CC_PARTE("telefoneNumero", 1, 10, 0, p.contato.Telefone),
    QV_CC_PARTE("apelido", 1, 60, 0, p.apelido),
};
#undef QV_CC_PARTE

// Same idea as the party rows, but with the occurrence fixed at 1 and the parameter named c.
#define QV_CC_TEXTO(Tag, Min, Max, Expr) {Tag, tcStr, Min, Max, 1, [](const NotaCc& c) { return TextoCc(Expr); }}
// Money row: two decimals and required.
#define QV_CC_VALOR(Tag, Expr) {Tag, tcDe2, 1, 15, 1, [](const NotaCc& c) { return Variant(Expr); }}

// The service code loses its punctuation, so "14.01" is sent as "1401". Discriminacao is used here
// with a limit of 100 and again in descricaoNota with a limit of 256.
constexpr TElemento<NotaCc> kAtividadeCc[] = {
    QV_CC_TEXTO("codigoServico", 1, 5, qv::text::SoDigitos(c.n.Servico.ItemListaServico)),
    QV_CC_TEXTO("descricaoServico", 1, 100, c.n.Servico.Discriminacao),
    QV_CC_TEXTO("codigoAtividade", 1, 20, c.n.Servico.CodigoCnae),
    QV_CC_TEXTO("descricaoAtividade", 1, 100, c.n.Servico.Descricao),
};
// As in the address table, the state abbreviation serves as both code and description, and the
// municipality goes as the four-digit code.
constexpr TElemento<NotaCc> kLocalCc[] = {
    QV_CC_TEXTO("codigoEstado", 2, 2, c.n.Servico.UFPrestacao),
    QV_CC_TEXTO("descricaoEstado", 2, 2, c.n.Servico.UFPrestacao),
    QV_CC_TEXTO("codigoMunipio", 1, 5, Codigo4Cc(c.n.Servico.CodigoMunicipio)),
    QV_CC_TEXTO("descricaoMunicipio", 1, 60, c.n.Servico.MunicipioPrestacaoServico),
};
// Separate from kAtividadeCc although both end up in atividadeExecutada, because localPrestacao
// has to stand between them. The rate has four decimals where the amounts have two.
constexpr TElemento<NotaCc> kTributacaoCc[] = {
    QV_CC_TEXTO("tipoTributacao", 1, 1, c.p.TributacaoToStr(c.n.Servico.Tributacao)),
    QV_CC_TEXTO("tipoRecolhimento", 1, 1, c.n.TipoRecolhimento),
    {"aliquota", tcDe4, 1, 7, 1, [](const NotaCc& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
};
constexpr TElemento<NotaCc> kDeducoesCc[] = {
    QV_CC_TEXTO("tipo", 1, 1, c.p.TipoDeducaoToStr(c.n.Servico.Valores.TipoDeducao)),
};
// ValorDeducoes feeds both valorTotalDeducao and valorReducaoBC, so a change to it moves both. The
// note total is the net amount, the service total the gross one.
constexpr TElemento<NotaCc> kTotaisCc[] = {
    QV_CC_VALOR("valotTotalNota", c.n.Servico.Valores.ValorLiquidoNfse),
    QV_CC_VALOR("valorTotalServico", c.n.Servico.Valores.ValorServicos),
    QV_CC_VALOR("valorTotalDeducao", c.n.Servico.Valores.ValorDeducoes),
    QV_CC_VALOR("valorTotalISS", c.n.Servico.Valores.ValorIss),
    QV_CC_VALOR("valorReducaoBC", c.n.Servico.Valores.ValorDeducoes),
};
#undef QV_CC_TEXTO
#undef QV_CC_VALOR

// Pairs an item with the provider, whose SimNaoToStr gives the text for "tributavel".
struct ItemCc {
  INFSeXProvider& p;
  const TItemServicoCollectionItem& i;
};
constexpr TElemento<ItemCc> kItemCc[] = {
    {"tributavel", tcStr, 1, 5, 1, [](const ItemCc& c) { return TextoCc(c.p.SimNaoToStr(c.i.Tributavel)); }},
    {"descricao", tcStr, 1, 60, 1, [](const ItemCc& c) { return TextoCc(c.i.Descricao); }},
    // The layout takes whole quantities only: a fraction is no integer, and the field rule writes 0.
    {"quantidade", tcInt, 1, 4, 1,
     [](const ItemCc& c) {
       // A quantity of 2.0 converts exactly and is passed as the integer 2. With 1.5 the
       // conversion yields nothing, and the text "1.500000" is passed to the integer field
       // instead.
       const double q = c.i.Quantidade;
       const auto inteiro = qv::text::InteiroExato<std::int64_t>(q);
       return inteiro ? Variant(*inteiro) : Variant(std::to_string(q));
     }},
    {"valorUnitario", tcDe2, 1, 15, 1, [](const ItemCc& c) { return Variant(c.i.ValorUnitario); }},
    {"valorTotal", tcDe2, 1, 15, 1, [](const ItemCc& c) { return Variant(c.i.ValorTotal); }},
};
// No conversion by the provider is needed here, so the rows take the tax item directly rather than
// a context struct.
constexpr TElemento<TImpostoCollectionItem> kImpostoCc[] = {
    {"codigoImposto", tcInt, 1, 4, 1, [](const TImpostoCollectionItem& i) { return Variant(i.Codigo); }},
    {"descricaoImposto", tcStr, 1, 60, 1, [](const TImpostoCollectionItem& i) { return TextoCc(i.Descricao); }},
    {"aliquota", tcDe4, 1, 8, 1, [](const TImpostoCollectionItem& i) { return Variant(i.Aliquota); }},
    {"valorImposto", tcDe2, 1, 15, 1, [](const TImpostoCollectionItem& i) { return Variant(i.Valor); }},
};

// Code sent for each kind of taxation, for example "4" for ttTributavel. The table below has the
// same nine values, each description opening with its code, so the two must change together.
constexpr TCodigo<TTributacao> kTributacaoCcCodigos[] = {
    {ttIsentaISS, "1"}, {ttImune, "2"}, {ttExigibilidadeSusp, "3"}, {ttTributavel, "4"}, {ttNaoIncidencianoMunic, "5"},
    {ttTributavelSN, "6"}, {ttTributavelFixo, "7"}, {ttNaoTributavel, "8"}, {ttMEI, "9"}};
constexpr TCodigo<TTributacao> kTributacaoCcDescricoes[] = {
    {ttIsentaISS, "1 - Isenta de ISS"},
    {ttImune, "2 - Imune"},
    {ttExigibilidadeSusp, "3 - Exigibilidade Susp.Dec.J/Proc.A"},
    {ttTributavel, "4 - Tributável"},
    {ttNaoIncidencianoMunic, "5 - Não Incidência no Município"},
    {ttTributavelSN, "6 - Tributável S.N."},
    {ttTributavelFixo, "7 - Tributável Fixo"},
    {ttNaoTributavel, "8 - Não Tributável"},
    {ttMEI, "9 - Micro Empreendedor Individual(MEI)"}};

// Joins the two halves with a literal "T" between them; "nn" stands for minutes, since "mm" is the
// month. No time zone offset is added.
std::string DataHoraCc(dfe::TDateTime d) {
  return dfe::FormatDateTime("yyyy-mm-dd", d) + "T" + dfe::FormatDateTime("hh:nn:ss", d);
}

}  // namespace

// ---- Writer -----------------------------------------------------------------------------------------------

bool TNFSeW_CTAConsult::GerarXml() {
  // The defaults come first, so that the line break option set next from the configuration is the
  // one that stays.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Clears what a previous run left behind; otherwise old alerts would mix with those that excesso
  // adds below.
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("nfse");
  const auto& n = NFSe;
  // Writes a party whose fields are all required: identification, registration and name directly
  // under the tag, then the address as a nested group, then the contact. It appends to raiz by
  // reference, so it must not be called after raiz is moved into the document.
  const auto pessoa = [&](const char* tag, const ParteCc& p) {
    auto g = CriarElemento(tag);
    EscreverElementos<ParteCc>(*this, *g, "#1", kIdentificacaoCc, p);
    EscreverElementos<ParteCc>(*this, *g, "#1", kPessoaCc, p);
    g->AppendChild(proprio::EscreverGrupo<ParteCc>(*this, "endereco", "#1", kEnderecoCc, p));
    EscreverElementos<ParteCc>(*this, *g, "#1", kContatoCc, p);
    raiz->AppendChild(std::move(g));
  };
  // ParteCc holds a reference even where there is no nickname, so an empty string that lives
  // through both calls stands in for it.
  const std::string semApelido;
  pessoa("prestador", {n.Prestador.IdentificacaoPrestador.CpfCnpj, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal,
                       n.Prestador.RazaoSocial, n.Prestador.Endereco, n.Prestador.Contato, semApelido});

  {
    // The customer does not go through pessoa: it has a flag in front, optional fields and a
    // nickname.
    const ParteCc t{n.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.InscricaoMunicipal,
                    n.Tomador.RazaoSocial, n.Tomador.Endereco, n.Tomador.Contato, n.Tomador.NomeFantasia};
    auto g = CriarElemento("tomador");
    const bool identificado = !t.doc.empty();
    // An empty document gives "2", any other "1". AdicionarCampo can return no node, hence the
    // test before appending.
    if (auto no = AdicionarCampo(tcStr, "#1", "tomadorIdentificado", 1, 1, 1, TextoCc(identificado ? "1" : "2")))
      g->AppendChild(std::move(no));
    // Without a document the tomador element is still written, but holds only the flag, even when
    // the note has a name or address.
    if (identificado) {
      EscreverElementos<ParteCc>(*this, *g, "#1", kIdentificacaoCc, t);
      EscreverElementos<ParteCc>(*this, *g, "#1", kTomadorCc, t);
      g->AppendChild(proprio::EscreverGrupo<ParteCc>(*this, "endereco", "#1", kEnderecoCc, t));
      EscreverElementos<ParteCc>(*this, *g, "#1", kContatoTomadorCc, t);
    }
    raiz->AppendChild(std::move(g));
  }
  // Unlike the customer, an intermediary without a document leaves no element at all.
  if (!n.Intermediario.Identificacao.CpfCnpj.empty())
    pessoa("intermediador", {n.Intermediario.Identificacao.CpfCnpj, n.Intermediario.Identificacao.InscricaoMunicipal,
                             n.Intermediario.RazaoSocial, n.Intermediario.Endereco, n.Intermediario.Contato,
                             semApelido});

  const NotaCc c{FpAOwner, n};
  auto atividade = CriarElemento("atividadeExecutada");
  EscreverElementos<NotaCc>(*this, *atividade, "#1", kAtividadeCc, c);
  // The nested group goes between the two field tables; moving this line would change the order of
  // elements.
  atividade->AppendChild(proprio::EscreverGrupo<NotaCc>(*this, "localPrestacao", "#1", kLocalCc, c));
  EscreverElementos<NotaCc>(*this, *atividade, "#1", kTributacaoCc, c);
  raiz->AppendChild(std::move(atividade));
  raiz->AppendChild(proprio::EscreverGrupo<NotaCc>(*this, "deducoes", "#1", kDeducoesCc, c));

  auto detalhe = CriarElemento("detalhamentoNota");
  if (auto no = AdicionarCampo(tcStr, "#1", "descricaoNota", 1, 256, 1, TextoCc(n.Servico.Discriminacao)))
    detalhe->AppendChild(std::move(no));
  // Only reports: 99 occurrences pass quietly, 100 add an alert, yet all of them are written and
  // GerarXml still returns true.
  const auto excesso = [&](std::size_t total, const char* tag) {
    if (total > 99) AdicionarAlerta("#", tag, "", "Número de ocorrências maior que o máximo permitido - Máximo 99");
  };
  auto itens = CriarElemento("itensServico");
  for (std::size_t k = 0; k < n.Servico.ItemServico.Count(); ++k) {
    auto item = proprio::EscreverGrupo<ItemCc>(*this, "item", "#1", kItemCc, {FpAOwner, n.Servico.ItemServico[k]});
    // Numbering starts at 1, so the entry at index 0 gets nItem="1".
    item->SetAttribute("nItem", std::to_string(k + 1));
    itens->AppendChild(std::move(item));
  }
  excesso(n.Servico.ItemServico.Count(), "item");
  detalhe->AppendChild(std::move(itens));
  detalhe->AppendChild(proprio::EscreverGrupo<NotaCc>(*this, "totais", "#1", kTotaisCc, c));
  // The federal taxes group is left out when there are no entries, whereas itensServico is written
  // even when empty.
  if (n.Servico.Imposto.Count() > 0) {
    auto impostos = CriarElemento("impostosFederais");
    for (std::size_t k = 0; k < n.Servico.Imposto.Count(); ++k) {
      auto imposto = proprio::EscreverGrupo<TImpostoCollectionItem>(*this, "imposto", "#1", kImpostoCc,
                                                                     n.Servico.Imposto[k]);
      imposto->SetAttribute("nItem", std::to_string(k + 1));
      impostos->AppendChild(std::move(imposto));
    }
    excesso(n.Servico.Imposto.Count(), "imposto");
    detalhe->AppendChild(std::move(impostos));
  }
  raiz->AppendChild(std::move(detalhe));
  // Hands the tree over to the document; raiz is empty from here on, so every group must already
  // be attached.
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reader -----------------------------------------------------------------------------------------------

bool TNFSeR_CTAConsult::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // Trimmed before parsing, because an XML declaration is valid only at the very start of the
  // text.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  // The search covers the whole text, values included, and minds case: "NOTA" anywhere selects the
  // note, while "numeroNota" does not.
  tpXML = Arquivo.find("NOTA") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The root belongs to the document, so raiz is unusable after this; the result was taken
  // beforehand for that reason.
  Document().Clear();
  return r;
}

bool TNFSeR_CTAConsult::LerXmlNfse(TXmlNode* Raiz) {
  if (Raiz) LerCampoLink();
  return true;
}

bool TNFSeR_CTAConsult::LerXmlRps(TXmlNode*) { return true; }

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProviderCTAConsult::DefinirPadroes() {
  // The general defaults must come first, since the lines below replace some of them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.DetalharServico = true;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.Autenticacao().RequerCertificado = false;
  // Access rests on the token sent inside each message, taken from WSChaveAutoriz, and not on a
  // certificate.
  g.Autenticacao().RequerChaveAutorizacao = true;
  g.ServicosDisponibilizados().EnviarUnitario = g.ServicosDisponibilizados().CancelarNfse = true;
  AplicarNameSpaceMensagens(kNameSpaceCTAConsult);
  auto& m = GetConfigMsgDados();
  m.UsarNumLoteConsLote = true;
  // The header text is built once, here: production gives ambiente "1", any other environment "2".
  // A later change of environment does not reach it unless this method runs again. Cancelar in the
  // client renames its element, so the two must agree on the name.
  m.DadosCabecalho = PreencherModelo(
      "<cabecalhoNfseLote xmlns=\"%Ns%\"><versao>1.00</versao><ambiente>%Amb%</ambiente></cabecalhoNfseLote>",
      {{"Ns", kNameSpaceCTAConsult},
       {"Amb", g.Ambiente == XmlBase::TTipoAmbiente::taProducao ? "1" : "2"}});
  // The two schema names are assigned after this call, so they hold whatever it sets.
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  e.Validar = true;
  e.GerarNFSe = "RecepcaoNFSe_v1.00.xsd";
  e.CancelarNFSe = "CancelamentoNFSe_v1.00.xsd";
  Tabelas().Tributacao.Linhas = kTributacaoCcCodigos;
  Tabelas().TributacaoDescricao.Linhas = kTributacaoCcDescricoes;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderCTAConsult::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_CTAConsult>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderCTAConsult::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_CTAConsult>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderCTAConsult::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceCTAConsult>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

// Searches an upper-case copy but cuts from the original text, which works only while both have
// the same length in bytes. For "<nfse><prestador>1</prestador></nfse>" the opening tag ends at 5
// and the closing one starts at 30, so the 24 characters from position 6 are returned.
std::string TNFSeProviderCTAConsult::AjustarRpsParaLote(const std::string& aXml) {
  // The children of nfse go into the message as they are: nfse is only the writer's container.
  const std::string m = qv::text::Maiusculas(aXml);
  std::size_t ini = std::string::npos;
  for (std::size_t i = m.find('<'); i != std::string::npos; i = m.find('<', i + 1)) {
    std::size_t nome = i + 1;
    // Skips declarations, comments and closing tags; only an opening tag can be the container.
    if (nome < m.size() && (m[nome] == '?' || m[nome] == '!' || m[nome] == '/')) continue;
    const std::size_t fimNome = m.find_first_of(" />\t\r\n", nome);
    std::string tag = m.substr(nome, fimNome - nome);
    // Drops a namespace prefix, so "NS2:NFSE" matches too. The whole name is compared, so
    // "NFSELOTE" does not.
    if (const auto dois = tag.find(':'); dois != std::string::npos) tag = tag.substr(dois + 1);
    if (tag == "NFSE") {
      ini = i;
      break;
    }
  }
  // With no container there is nothing to unwrap and the text goes on as it came.
  if (ini == std::string::npos) return aXml;
  const std::size_t abre = aXml.find('>', ini);
  // A self-closed container has no children, so the result is empty; the same holds for a tag that
  // never ends.
  if (abre == std::string::npos || aXml[abre - 1] == '/') return {};
  // Finds the last closing tag by its end and then steps back to its "</", which also covers a
  // prefixed name. If none follows the opening tag, the text is returned whole.
  const std::size_t fim = m.rfind("NFSE>");
  const std::size_t fecha = fim == std::string::npos ? std::string::npos : m.rfind("</", fim);
  if (fecha == std::string::npos || fecha < abre) return aXml;
  return aXml.substr(abre + 1, fecha - abre - 1);
}

void TNFSeProviderCTAConsult::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response,
                                                       const TNFSeParamsResponse& Params) {
  const auto& conf = Configuracoes().Geral();
  // The template closes everything except nfseLote; the RPS and the final tag are added after it
  // is filled, so a "%" in the note is never taken for a placeholder. The emission moment is the
  // time at which the message is built.
  Response.ArquivoEnvio =
      PreencherModelo("<nfseLote xmlns=\"%Ns%\"><codigoMunicipio>%Mun%</codigoMunicipio><dtEmissao>%Data%</dtEmissao>"
                      "<notaIntermediada>2</notaIntermediada><autenticacao><token>%Token%</token></autenticacao>",
                      {{"Ns", kNameSpaceCTAConsult},
                       {"Mun", NFSeXConversao::CodigoIBGEToCodigo4(conf.CodigoMunicipio())},
                       {"Data", DataHoraCc(dfe::Agora())},
                       {"Token", conf.Emitente.WSChaveAutoriz}}) +
      Params.Xml + "</nfseLote>";
}

// Looks for the messages inside the list element when there is one, and otherwise directly under
// the root. A null root or an answer without messages adds no error.
void TNFSeProviderCTAConsult::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                   const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  TXmlNode* lista = Raiz->Childrens().FindAnyNs(AListTag);
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "codigo");
    e.Descricao = TextoFilho(m, "descricao");
  }
}

// The chaveSeguranca of the answer is kept as CodigoVerificacao. The cancellation message has an
// element of the same name, filled there from ChaveNFSe.
void TNFSeProviderCTAConsult::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.Protocolo = TextoFilho(raiz, "protocolo");
    Response.Situacao = TextoFilho(raiz, "codigoStatus");
    Response.NumeroNota = TextoFilho(raiz, "numeroNota");
    Response.Link = TextoFilho(raiz, "linkPdfNota");
    Response.CodigoVerificacao = TextoFilho(raiz, "chaveSeguranca");
    ColetarMensagens(raiz, Response, "erros", "erro");
  });
}

// InfCancelamento must be set, as it is dereferenced at once. Number, key and emission date are
// checked in that order; the first one missing records its error and leaves before the message is
// built. A date of 0 means that none was given.
void TNFSeProviderCTAConsult::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.ChaveNFSe.empty()) return proprio::ErroMotor(Response, "X118");
  if (inf.DataEmissaoNFSe == 0) return proprio::ErroMotor(Response, "X122");
  const auto& conf = Configuracoes().Geral();
  // Here dtEmissao is the emission moment of the note being cancelled, not the current time as in
  // the issuing message.
  Response.ArquivoEnvio = PreencherModelo(
      "<cancelamentoNfseLote xmlns=\"%Ns%\"><codigoMunicipio>%Mun%</codigoMunicipio><dtEmissao>%Data%</dtEmissao>"
      "<autenticacao><token>%Token%</token></autenticacao><numeroNota>%Numero%</numeroNota>"
      "<chaveSeguranca>%Chave%</chaveSeguranca></cancelamentoNfseLote>",
      {{"Ns", kNameSpaceCTAConsult},
       {"Mun", NFSeXConversao::CodigoIBGEToCodigo4(conf.CodigoMunicipio())},
       {"Data", DataHoraCc(inf.DataEmissaoNFSe)},
       {"Token", conf.Emitente.WSChaveAutoriz},
       {"Numero", inf.NumeroNFSe},
       {"Chave", inf.ChaveNFSe}});
}

// Takes only protocol, status and messages; it does not itself decide from the status whether the
// note was cancelled.
void TNFSeProviderCTAConsult::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    Response.Protocolo = TextoFilho(raiz, "protocolo");
    Response.Situacao = TextoFilho(raiz, "codigoStatus");
    ColetarMensagens(raiz, Response, "erros", "erro");
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceCTAConsult::Chamar(const std::string& Cabecalho, const std::string& Msg,
                                                   const char* Retorno) {
  // Keeps the message as it was before escaping, since the envelope carries only the escaped form.
  FPMsgOrig = Msg;
  // Both documents travel as text: escaped whole, "&" included, so that a value holding "&" or "<" reaches
  // the service as the same document (escaping the tags alone would hand it an unreadable one).
  return Executar("",
                  "<wsn:executar><arg0>" + dfeAuxiliar::EscaparXML(Cabecalho) + "</arg0><arg1>" +
                      dfeAuxiliar::EscaparXML(Msg) + "</arg1></wsn:executar>",
                  {"return", Retorno}, {"xmlns:wsn=\"" + std::string(kNameSpaceWsCTAConsult) + "\""});
}

std::string TNFSeXWebserviceCTAConsult::GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) {
  // Issuing and cancelling call the same operation with the same two arguments; what differs is
  // the message, the header's element name and the answer element expected.
  return Chamar(ACabecalho, AMSG, "retornoNfseLote");
}

std::string TNFSeXWebserviceCTAConsult::Cancelar(const std::string& ACabecalho, const std::string& AMSG) {
  std::string cabecalho = ACabecalho;
  // Replaces every occurrence, so the opening and closing tags change together and the header
  // stays well formed. It works on a copy because the header passed in is const.
  qv::text::TrocaTodos(cabecalho, "cabecalhoNfseLote", "cabecalhoCancelamentoNfseLote");
  return Chamar(cabecalho, AMSG, "retornoCancelamentoNfseLote");
}

// The order matters: the markup has to be decoded before the declaration can be found or the
// prefixes removed, and the provider looks up plain element names afterwards.
std::string TNFSeXWebserviceCTAConsult::TratarXmlRetornado(const std::string& aXML) {
  // The answer document travels escaped inside "return": decoded, it is markup again.
  std::string r = unidades::DecodificarEntidades(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  // Once decoded, the inner document's declaration may sit in the middle of the text, where XML
  // does not allow one. The first is erased through its "?>", hence the 2 added to the length; if
  // no "?>" follows, the text is left alone.
  if (const auto ini = r.find("<?xml"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  return XmlBase::RemoverPrefixosDesnecessarios(r);
}

}  // namespace nfse::provider
