/*
 * Turns a note into the Agili request XML, reads Agili XML back into a note, and wraps, sends and
 * interprets the messages of the service. The writer builds a declaration under an Rps root; the
 * provider takes the content of that declaration, renames it and puts it in the envelope of the
 * operation. Replies pass through one common reader that gathers the messages before the
 * operation's own fields, and returned notes are matched to the engine's list by RPS number. Code
 * tables installed by the provider's defaults translate enumerations in both directions, for
 * writer and reader alike.
 */
#include "nfse/provider/proprio/Agili.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace agili_layout {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::EscreverGrupo;
using proprio::FilhoExato;
using proprio::NumeroDecimal;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// What the field tables below receive. Their lambdas capture nothing, which lets the tables be
// constexpr, so the note reaches them through this argument. It holds references and must not
// outlive the GerarXml call that builds it.
struct NotaAg {
  TNFSeW_Agili& w;
  INFSeXProvider& p;
  const TNFSe& n;
};
struct ItemAg {
  TNFSeW_Agili& w;
  const TItemServicoCollectionItem& i;
};

Variant AgTx(std::string s) { return Variant(std::move(s)); }
// Keeps the digits alone, so a CEP typed as 29100-000 goes out as 29100000.
Variant AgDg(std::string_view s) { return Variant(qv::text::SoDigitos(s)); }

// Seven digits take the CNAE mask 99.9.9-9.99; any other count goes as its digits.
std::string AgCnae(std::string_view s) {
  // For example 6201501, with or without punctuation, becomes 62.0.1-5.01.
  const std::string d = qv::text::SoDigitos(s);
  if (d.size() != 7) return d;
  return d.substr(0, 2) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "-" + d.substr(4, 1) + "." + d.substr(5, 2);
}
// The service-list item without leading zeros and with "." before its last two digits (0701 -> 7.01).
std::string AgItem116(std::string_view s) {
  const std::string d = qv::text::SoDigitos(s);
  // Going through a number drops the leading zeros: 14.01 gives 1401 and then 14.01 again. One or
  // two digits get no point, so 07 becomes 7, and a text with no digits becomes 0.
  std::string t = std::to_string(qv::text::LeInteiro<long long>(d).value_or(0));
  if (t.size() > 2) t.insert(t.size() - 2, ".");
  return t;
}

// The municipality of incidence is written for issuers that are not MEI; GerarXml asks here before
// it opens the group.
bool AgMunicipioIncidencia(const NotaAg& c) { return c.n.OptanteMEISimei == snNao; }

// The rows stand in the order in which the elements are written. ValorISSQNRecolher repeats the
// calculated ISS but has a condition: it goes out when the issuer is neither in Simples Nacional
// nor MEI. The civil construction deduction has no source in the note and is a fixed zero.
constexpr TElemento<NotaAg> kAgValores[] = {
    {"ValorServicos", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorServicos); }},
    {"ValorDescontos", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.DescontoIncondicionado); }},
    {"ValorPis", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorPis); }},
    {"ValorCofins", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorCofins); }},
    {"ValorInss", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorInss); }},
    {"ValorIrrf", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorIr); }},
    {"ValorCsll", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorCsll); }},
    {"ValorOutrasRetencoes", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.OutrasRetencoes); }},
    {"ValorBaseCalculoISSQN", tcDe2, 1, 15, 0, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.BaseCalculo); }},
    {"AliquotaISSQN", tcDe2, 1, 5, 0, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
    {"ValorISSQNCalculado", tcDe2, 1, 15, 0, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorIss); }},
    {"ValorISSQNRecolher", tcDe2, 1, 15, 0, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorIss); }, "", nullptr,
     [](const NotaAg& c) { return c.n.OptanteSimplesNacional == snNao && c.n.OptanteMEISimei == snNao; }},
    {"ValorDeducaoConstCivil", tcDe2, 1, 15, 1, [](const NotaAg&) { return Variant(Currency()); }},
    {"ValorLiquido", tcDe2, 1, 15, 1, [](const NotaAg& c) { return Variant(c.n.Servico.Valores.ValorLiquidoNfse); }},
    {"Observacao", tcStr, 1, 4000, 0, [](const NotaAg& c) { return AgTx(c.n.OutrasInformacoes); }},
};

// The first part of the taker's address in Brazil. GerarXml appends the municipality, the country
// and the CEP after these rows, so a row added at the end here would come before them.
constexpr TElemento<NotaAg> kAgEndereco[] = {
    {"TipoLogradouro", tcStr, 1, 120, 1, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.TipoLogradouro); }},
    {"Logradouro", tcStr, 1, 120, 1, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.Endereco); }},
    {"Numero", tcStr, 1, 10, 1, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.Numero); }},
    {"Complemento", tcStr, 1, 300, 0, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.Complemento); }},
    {"Bairro", tcStr, 1, 120, 0, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.Bairro); }},
};
constexpr TElemento<NotaAg> kAgMunicipio[] = {
    {"CodigoMunicipioIBGE", tcStr, 7, 7, 0, [](const NotaAg& c) { return AgDg(c.n.Tomador.Endereco.CodigoMunicipio); }},
    {"Descricao", tcStr, 1, 300, 0, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.xMunicipio); }},
    {"Uf", tcStr, 2, 2, 0, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.UF); }},
};
// Shared by the two address forms: inside Endereco for a taker in Brazil and inside
// EnderecoExterior for one abroad.
constexpr TElemento<NotaAg> kAgPais[] = {
    {"CodigoPaisBacen", tcStr, 4, 4, 1, [](const NotaAg& c) { return AgTx(std::to_string(c.n.Tomador.Endereco.CodigoPais)); }},
    {"Descricao", tcStr, 1, 300, 0, [](const NotaAg& c) { return AgTx(c.n.Tomador.Endereco.xPais); }},
};

// The number of services above which the writer raises an alert; it does not cut the list.
constexpr int kAgMaximo = 10;

}  // namespace agili_layout
using namespace agili_layout;

// ---- Writer -----------------------------------------------------------------------------------------------

TNFSeW_Agili::TNFSeW_Agili(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  // Named with its class because a call made in a constructor does not reach an override in a
  // further derived class.
  TNFSeW_Agili::DefinirPadroes();
}

// Runs in the constructor and again at the start of GerarXml, so parameters changed between the
// two take effect in the XML.
void TNFSeW_Agili::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
  const auto& params = FpAOwner.ConfigGeral().Params();
  // The element that carries the economic activity can be renamed by a provider parameter; a
  // missing or blank one falls back to the CNAE name. LerDeclaracao tries this default name among
  // others.
  FpAtividadeEconomica = std::string(qv::text::Apara(params.ValorParametro("NomeTagAtividadeEconomica")));
  if (FpAtividadeEconomica.empty()) FpAtividadeEconomica = "CodigoCnaeAtividadeEconomica";
  // An occurrence of -1 suppresses the field and 1 writes it. The parameter NaoGerarTag names the
  // fields to leave out, so with CodigoCnae in it the items lose that element.
  FpNrOcorrCodigoCnae = params.ParamTemValor("NaoGerarTag", "CodigoCnae") ? -1 : 1;
  FpNrOcorrItemLei116 = params.ParamTemValor("NaoGerarTag", "ItemLei116") ? -1 : 1;
}

// Builds the tree from scratch on each call: defaults, alerts and document are reset first, so the
// same writer can be used again. Groups are made detached, filled and then moved into their
// parent, and the order of the AppendChild calls is the order in the XML.
bool TNFSeW_Agili::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("Rps", FpAOwner.ConfigMsgDados().XmlRps.xmlns);
  // RPS number 77 of series A gives the identifier 77A. LerDeclaracao composes it the same way, so
  // a note keeps its identifier when written and read back.
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const NotaAg c{*this, FpAOwner, NFSe};
  // AdicionarCampo may give no node for a field that is to be left out; the test keeps such a null
  // from being appended.
  const auto campo = [this](dfe::TXmlNode& pai, XmlBase::TTipoCampo tipo, const char* tag, int min, int max,
                            int ocorr, const Variant& v, const char* descr = "") {
    if (auto n = AdicionarCampo(tipo, "#1", tag, min, max, ocorr, v, descr)) pai.AppendChild(std::move(n));
  };
  const auto cpfCnpj = [this](dfe::TXmlNode& pai, const std::string& doc) {
    if (auto n = EscreverCpfCnpj(doc)) pai.AppendChild(std::move(n));
  };
  auto inf = CriarElemento("InfDeclaracaoPrestacaoServico");

  auto prest = CriarElemento("IdentificacaoPrestador");
  // The access key travels inside the XML of the note itself, and Prestador() puts the configured
  // key in the envelope of the lot as well.
  campo(*prest, tcStr, "ChaveDigital", 32, 32, 1, AgTx(ChaveAcesso));
  cpfCnpj(*prest, NFSe.Prestador.IdentificacaoPrestador.CpfCnpj);
  campo(*prest, tcStr, "InscricaoMunicipal", 1, 15, 0, AgTx(NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal));
  inf->AppendChild(std::move(prest));
  campo(*inf, tcStr, "NfseSubstituida", 1, 15, 0, AgDg(NFSe.NfseSubstituida));

  auto rps = CriarElemento("Rps");
  auto id = CriarElemento("IdentificacaoRps");
  campo(*id, tcStr, "Numero", 1, 15, 1, AgDg(NFSe.IdentificacaoRps.Numero), "Número do RPS");
  campo(*id, tcStr, "Serie", 1, 5, 1, AgTx(NFSe.IdentificacaoRps.Serie), "Série do RPS");
  campo(*id, tcStr, "Tipo", 1, 2, 1, AgTx(FpAOwner.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo)), "Tipo do RPS");
  rps->AppendChild(std::move(id));
  campo(*rps, tcDat, "DataEmissao", 10, 10, 1, dfe::Data(NFSe.DataEmissao), "Data e Hora de Emissão");
  inf->AppendChild(std::move(rps));

  const auto& t = NFSe.Tomador;
  // The group is appended below even when the taker has no document, name, street, phone or
  // e-mail; it then goes out empty instead of missing.
  auto tom = CriarElemento("DadosTomador");
  if (!(t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())) {
    // State "EX" decides the whole shape: such a taker has no IdentificacaoTomador, so CPF, CNPJ
    // and municipal registration are not written, LocalEndereco is 2 instead of 1, and the address
    // becomes one description plus the country.
    const bool exterior = t.Endereco.UF == "EX";
    if (!exterior) {
      auto idt = CriarElemento("IdentificacaoTomador");
      cpfCnpj(*idt, t.IdentificacaoTomador.CpfCnpj);
      campo(*idt, tcStr, "InscricaoMunicipal", 1, 15, 0, AgTx(t.IdentificacaoTomador.InscricaoMunicipal));
      tom->AppendChild(std::move(idt));
    }
    campo(*tom, tcStr, "RazaoSocial", 1, 115, 0, AgTx(t.RazaoSocial));
    campo(*tom, tcStr, "LocalEndereco", 1, 1, 1, AgTx(exterior ? "2" : "1"));
    if (!exterior) {
      auto end = EscreverGrupo<NotaAg>(*this, "Endereco", "#1", kAgEndereco, c);
      // These two groups are nested in the address and must come after its simple fields and
      // before the CEP, so they cannot be rows of kAgEndereco.
      end->AppendChild(EscreverGrupo<NotaAg>(*this, "Municipio", "#1", kAgMunicipio, c));
      end->AppendChild(EscreverGrupo<NotaAg>(*this, "Pais", "#1", kAgPais, c));
      campo(*end, tcStr, "Cep", 8, 8, 0, AgDg(t.Endereco.CEP));
      tom->AppendChild(std::move(end));
    } else {
      auto ext = CriarElemento("EnderecoExterior");
      campo(*ext, tcStr, "Descricao", 1, 125, 0, AgTx(t.Endereco.Endereco));
      ext->AppendChild(EscreverGrupo<NotaAg>(*this, "Pais", "#1", kAgPais, c));
      tom->AppendChild(std::move(ext));
    }
    // Without phone and e-mail the group would have no content, so it is not opened.
    if (!t.Contato.Telefone.empty() || !t.Contato.Email.empty()) {
      auto ct = CriarElemento("Contato");
      campo(*ct, tcStr, "Telefone", 1, 14, 0, AgDg(t.Contato.Telefone));
      campo(*ct, tcStr, "Email", 1, 300, 0, AgTx(t.Contato.Email));
      tom->AppendChild(std::move(ct));
    }
    campo(*tom, tcStr, "InscricaoEstadual", 1, 20, 0, AgTx(t.IdentificacaoTomador.InscricaoEstadual));
  }
  inf->AppendChild(std::move(tom));

  const auto& im = NFSe.Intermediario;
  // Either the name or the document is enough to open the group; an intermediary with nothing but
  // a municipal registration is not written.
  if (!im.RazaoSocial.empty() || !im.Identificacao.CpfCnpj.empty()) {
    auto g = CriarElemento("Intermediario");
    auto idi = CriarElemento("IdentificacaoIntermediario");
    cpfCnpj(*idi, im.Identificacao.CpfCnpj);
    campo(*idi, tcStr, "InscricaoMunicipal", 1, 15, 0, AgTx(im.Identificacao.InscricaoMunicipal));
    g->AppendChild(std::move(idi));
    campo(*g, tcStr, "RazaoSocial", 1, 115, 0, AgTx(im.RazaoSocial));
    inf->AppendChild(std::move(g));
  }
  // The work code decides alone: an Art without it is not written.
  if (!NFSe.ConstrucaoCivil.CodigoObra.empty()) {
    auto g = CriarElemento("ConstrucaoCivil");
    campo(*g, tcStr, "CodigoObra", 1, 15, 1, AgTx(NFSe.ConstrucaoCivil.CodigoObra));
    campo(*g, tcStr, "Art", 1, 15, 1, AgTx(NFSe.ConstrucaoCivil.Art));
    inf->AppendChild(std::move(g));
  }
  // Wraps a code in a group of its own, as in RegimeEspecialTributacao holding Codigo. It appends
  // to inf, so it may be used up to the point where inf is moved into the root.
  const auto grupoCodigo = [&](const char* tag, const std::string& codigo) {
    auto g = CriarElemento(tag);
    campo(*g, tcStr, "Codigo", 1, 2, 1, AgTx(codigo));
    inf->AppendChild(std::move(g));
  };
  const std::string regime = FpAOwner.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao);
  // A regime with no code in the table comes back as empty text, and the group is then omitted
  // instead of carrying an empty Codigo.
  if (!regime.empty()) grupoCodigo("RegimeEspecialTributacao", regime);
  campo(*inf, tcStr, "OptanteSimplesNacional", 1, 1, 1, AgTx(FpAOwner.SimNaoToStr(NFSe.OptanteSimplesNacional)));
  campo(*inf, tcStr, "OptanteMEISimei", 1, 1, 1, AgTx(FpAOwner.SimNaoToStr(NFSe.OptanteMEISimei)));
  const auto& v = NFSe.Servico.Valores;
  // The note's three-way retention is reduced to yes or no: stRetencao is yes, and the other
  // values are no.
  campo(*inf, tcStr, "ISSQNRetido", 1, 1, 1, AgTx(FpAOwner.SimNaoToStr(v.IssRetido == stRetencao ? snSim : snNao)));
  if (v.IssRetido != stNormal)
    grupoCodigo("ResponsavelISSQN", FpAOwner.ResponsavelRetencaoToStr(NFSe.Servico.ResponsavelRetencao));
  // The municipal taxation code is preferred and goes as it stands; the CNAE, put through the
  // mask, serves when that code is empty.
  campo(*inf, tcStr, FpAtividadeEconomica.c_str(), 1, 140, 1,
        AgTx(!NFSe.Servico.CodigoTributacaoMunicipio.empty() ? NFSe.Servico.CodigoTributacaoMunicipio
                                                            : AgCnae(NFSe.Servico.CodigoCnae)));
  grupoCodigo("ExigibilidadeISSQN", FpAOwner.ExigibilidadeISSToStr(NFSe.Servico.ExigibilidadeISS));
  campo(*inf, tcStr, "BeneficioProcesso", 1, 30, 0, AgTx(NFSe.Servico.NumeroProcesso));
  if (AgMunicipioIncidencia(c)) {
    auto g = CriarElemento("MunicipioIncidencia");
    campo(*g, tcStr, "CodigoMunicipioIBGE", 7, 7, 1, AgTx(std::to_string(NFSe.Servico.MunicipioIncidencia)));
    inf->AppendChild(std::move(g));
  }
  // The amounts of the note follow the groups and precede the list of services; the table's own
  // order holds within them.
  EscreverElementos<NotaAg>(*this, *inf, "#1", kAgValores, c);

  auto lista = CriarElemento("ListaServico");
  const auto& itens = NFSe.Servico.ItemServico;
  const std::string quebra = FpAOwner.ConfigGeral().QuebradeLinha;
  for (int k = 0; k < itens.Count(); ++k) {
    const auto& i = itens[k];
    auto d = CriarElemento("DadosServico");
    std::string descr = i.Descricao;
    // A semicolon in the description stands for a line break and becomes the configured break
    // text. The reader turns that text into CR LF, so the semicolon itself does not come back.
    qv::text::TrocaTodos(descr, ";", quebra);
    campo(*d, tcStr, "Discriminacao", 1, 2000, 1, AgTx(descr));
    campo(*d, tcStr, "CodigoCnae", 1, 7, FpNrOcorrCodigoCnae, AgTx(AgCnae(i.CodigoCnae)));
    campo(*d, tcStr, "ItemLei116", 1, 140, FpNrOcorrItemLei116, AgTx(AgItem116(i.CodServ)));
    campo(*d, tcDe4, "Quantidade", 1, 17, 1, Variant(i.Quantidade));
    // The value written is that of one unit, next to its quantity; the reader multiplies the two
    // to get the total of the item.
    campo(*d, tcDe2, "ValorServico", 1, 15, 1, Variant(i.ValorUnitario));
    campo(*d, tcDe2, "ValorDesconto", 1, 15, 1, Variant(i.DescontoIncondicionado));
    const auto& pp = i.DadosProfissionalParceiro;
    // The document is trimmed before the test, so one made of spaces does not open a partner
    // group.
    if (!qv::text::Apara(pp.IdentificacaoParceiro.CpfCnpj).empty()) {
      auto g = CriarElemento("DadosProfissionalParceiro");
      auto idp = CriarElemento("IdentificacaoProfissionalParceiro");
      cpfCnpj(*idp, pp.IdentificacaoParceiro.CpfCnpj);
      campo(*idp, tcStr, "InscricaoMunicipal", 1, 100, 1, AgTx(pp.IdentificacaoParceiro.InscricaoMunicipal));
      g->AppendChild(std::move(idp));
      campo(*g, tcStr, "RazaoSocial", 1, 120, 1, AgTx(pp.RazaoSocial));
      campo(*g, tcDe2, "PercentualProfissionalParceiro", 1, 5, 1, Variant(pp.PercentualProfissionalParceiro));
      d->AppendChild(std::move(g));
    }
    lista->AppendChild(std::move(d));
  }
  // Checked after the loop, so an eleventh service is still in the XML: it raises the alert and
  // GerarXml goes on to return true.
  if (itens.Count() > kAgMaximo)
    AdicionarAlerta("#1", "DadosServico", "",
                    "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(kAgMaximo));
  inf->AppendChild(std::move(lista));
  campo(*inf, tcStr, "Versao", 4, 4, 1, AgTx("1.00"));
  // Moving inf ends its use: a field added below this line would have no node to go to.
  raiz->AppendChild(std::move(inf));
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reader -----------------------------------------------------------------------------------------------

namespace {
// Accepts a null node and gives null back, so calls can be nested, as in the search for Municipio
// within IdentificacaoOrgaoGerador, without testing each level.
TXmlNode* AgG(TXmlNode* n, const char* tag) { return n ? n->Childrens().FindAnyNs(tag) : nullptr; }
Currency AgValor(TXmlNode* n, const char* tag) {
  return qv::data::ValorDoCampo(NumeroDecimal(TextoFilho(n, tag)), tag);
}
// Text that cannot be read as a number counts as 0.
int AgInt(const std::string& s) { return qv::text::LeDigitos<int>(s).value_or(0); }
// More than ten characters are read as date and time, and up to ten as a date. If the time part
// does not fit the mask, the first ten characters are tried alone, so a malformed time costs the
// hour but not the day. Empty or unreadable text gives 0 and raises nothing.
dfe::TDateTime AgData(TXmlNode* n, const char* tag) {
  const std::string s = TextoFilho(n, tag);
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s.size() > 10 ? s : s.substr(0, 10), s.size() > 10 ? "YYYY-MM-DDTHH:NN:SS" : "YYYY-MM-DD");
  } catch (const std::exception&) {
    try {
      return XmlBase::LerDataHora(s.substr(0, 10), "YYYY-MM-DD");
    } catch (const std::exception&) {
      return 0;
    }
  }
}
// The flag sets which tag is tried first; the other is used when that one is empty. The issuer is
// read with the CNPJ first, the taker and the partner with the CPF first.
std::string AgDoc(TXmlNode* cpfCnpj, bool cpfPrimeiro) {
  const std::string a = TextoFilho(cpfCnpj, cpfPrimeiro ? "Cpf" : "Cnpj");
  return a.empty() ? TextoFilho(cpfCnpj, cpfPrimeiro ? "Cnpj" : "Cpf") : a;
}
}  // namespace

// Reads the text in Arquivo into the note. Empty text, or a document with no root, raises an
// exception; a document whose groups are missing does not, and leaves the matching fields as they
// were.
bool TNFSeR_Agili::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = Arquivo.find("Nfse") != std::string::npos ? txmlNFSe : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  // The result is kept so that the tree can be cleared before returning. The two readers copy
  // their texts into the note and keep no node for later.
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  Document().Clear();
  return r;
}

namespace {
// Used for the address of the provider and for that of the taker. A missing address group leaves
// the target as it is.
void AgEndereco(TNFSeR_Agili& r, TXmlNode* e, TEndereco& x) {
  if (!e) return;
  x.TipoLogradouro = TextoFilho(e, "TipoLogradouro");
  x.Endereco = TextoFilho(e, "Logradouro");
  x.Numero = TextoFilho(e, "Numero");
  x.Complemento = TextoFilho(e, "Complemento");
  x.Bairro = TextoFilho(e, "Bairro");
  if (TXmlNode* m = AgG(e, "Municipio")) {
    std::string cod = TextoFilho(m, "CodigoMunicipioIBGE");
    // Rebuilds a short code from its two state digits and the rest, padded to five: 320530 splits
    // into 32 and 0530, the rest reads as 530 and is padded to 00530, and the code becomes
    // 3200530.
    if (cod.size() < 7 && cod.size() >= 2) {
      const std::string resto = std::to_string(AgInt(cod.substr(2)));
      cod = cod.substr(0, 2) + std::string(resto.size() < 5 ? 5 - resto.size() : 0, '0') + resto;
    }
    x.CodigoMunicipio = cod;
    x.UF = TextoFilho(m, "Uf");
    std::string uf, nome;
    // The name comes from the lookup by code, not from the Descricao in the XML. The state works
    // the other way round: the document's is kept and the lookup fills it when it is empty.
    r.BuscarMunicipioNoIni(AgInt(cod), uf, nome);
    x.xMunicipio = nome;
    if (x.UF.empty()) x.UF = uf;
  }
  if (TXmlNode* p = AgG(e, "Pais")) x.CodigoPais = AgInt(TextoFilho(p, "CodigoPaisBacen"));
  x.CEP = TextoFilho(e, "Cep");
}
// Turns the configured break text, in whatever letter case, into CR LF. With no break text
// configured there is nothing to look for and the description is returned unchanged.
std::string AgQuebras(const std::string& s, const std::string& q) {
  return q.empty() ? s : abrasf::TrocarSemCaixa(s, q, "\r\n");
}
}  // namespace

// Reads what belongs to the issued note, such as its number, situation and issuing body, and
// leaves the part it shares with an RPS to LerDeclaracao.
bool TNFSeR_Agili::LerXmlNfse(TXmlNode* No) {
  // These two members carry codes from the items to the service group; cleared here, a note
  // without items does not inherit those of the note read before.
  FpCodCNAE.clear();
  FpCodLCServ.clear();
  TXmlNode* n = No;
  NFSe.Numero = TextoFilho(n, "Numero");
  NFSe.CodigoVerificacao = TextoFilho(n, "CodigoAutenticidade");
  NFSe.DataEmissao = AgData(n, "DataEmissao");
  if (TXmlNode* s = AgG(n, "SituacaoNfse")) {
    // The sign is taken off before the digits are converted and then put back: -2 gives 2, and 2
    // times -1 gives -2.
    NFSe.Situacao = AgInt(TextoFilho(s, "Codigo").substr(TextoFilho(s, "Codigo").starts_with("-") ? 1 : 0)) *
                    (TextoFilho(s, "Codigo").starts_with("-") ? -1 : 1);
    // Two situations are translated: -8 to normal and -2 to cancelled, the latter with its reason.
    // Another code is kept in Situacao and leaves SituacaoNfse untouched.
    if (NFSe.Situacao == -8) NFSe.SituacaoNfse = snNormal;
    if (NFSe.Situacao == -2) {
      NFSe.SituacaoNfse = snCancelado;
      NFSe.MotivoCancelamento = TextoFilho(s, "MotivoCancelamento");
    }
  }
  if (TXmlNode* m = AgG(AgG(n, "IdentificacaoOrgaoGerador"), "Municipio")) {
    NFSe.OrgaoGerador.CodigoMunicipio = TextoFilho(m, "CodigoMunicipioIBGE");
    NFSe.OrgaoGerador.Uf = TextoFilho(m, "Uf");
  }
  if (TXmlNode* p = AgG(n, "DadosPrestador")) {
    NFSe.Prestador.RazaoSocial = TextoFilho(p, "RazaoSocial");
    NFSe.Prestador.NomeFantasia = TextoFilho(p, "NomeFantasia");
    // The provider's name and address are read here, while its document and registration come from
    // IdentificacaoPrestador in the declaration.
    AgEndereco(*this, AgG(p, "Endereco"), NFSe.Prestador.Endereco);
    if (TXmlNode* c = AgG(p, "Contato")) {
      NFSe.Prestador.Contato.Telefone = TextoFilho(c, "Telefone");
      NFSe.Prestador.Contato.Email = TextoFilho(c, "Email");
    }
  }
  if (TXmlNode* d = AgG(n, "DeclaracaoPrestacaoServico")) LerDeclaracao(d);
  LerCampoLink();
  return true;
}

bool TNFSeR_Agili::LerXmlRps(TXmlNode* No) {
  // The declaration has one name in a request for the service and another in the XML made by
  // GerarXml, so both are tried. With neither, the note stays as it was and the reading still
  // reports success.
  TXmlNode* d = AgG(No, "DeclaracaoPrestacaoServico");
  if (!d) d = AgG(No, "InfDeclaracaoPrestacaoServico");
  if (d) LerDeclaracao(d);
  return true;
}

// Reads the part common to an issued note and an RPS. The flag ok satisfies the conversion calls
// but is not looked at, so an unknown code does not interrupt the reading.
void TNFSeR_Agili::LerDeclaracao(TXmlNode* d) {
  bool ok = false;
  if (TXmlNode* p = AgG(d, "IdentificacaoPrestador")) {
    NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = AgDoc(AgG(p, "CpfCnpj"), false);
    NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(p, "InscricaoMunicipal");
  }
  if (TXmlNode* r = AgG(d, "Rps")) {
    NFSe.DataEmissaoRps = AgData(r, "DataEmissao");
    if (TXmlNode* id = AgG(r, "IdentificacaoRps")) {
      NFSe.IdentificacaoRps.Numero = TextoFilho(id, "Numero");
      NFSe.IdentificacaoRps.Serie = TextoFilho(id, "Serie");
      NFSe.IdentificacaoRps.Tipo = FpAOwner.StrToTipoRPS(ok, TextoFilho(id, "Tipo"));
    }
    // Composed from the two fields just read, so it has to follow them; the digits of the number
    // come first, then the series as it stands.
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }
  if (TXmlNode* t = AgG(d, "DadosTomador")) {
    auto& x = NFSe.Tomador;
    x.RazaoSocial = TextoFilho(t, "RazaoSocial");
    x.IdentificacaoTomador.InscricaoEstadual = TextoFilho(t, "InscricaoEstadual");
    if (TXmlNode* id = AgG(t, "IdentificacaoTomador")) {
      x.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(id, "InscricaoMunicipal");
      x.IdentificacaoTomador.CpfCnpj = AgDoc(AgG(id, "CpfCnpj"), true);
    }
    AgEndereco(*this, AgG(t, "Endereco"), x.Endereco);
    if (TXmlNode* c = AgG(t, "Contato")) {
      x.Contato.Telefone = TextoFilho(c, "Telefone");
      x.Contato.Email = TextoFilho(c, "Email");
    }
  }
  NFSe.RegimeEspecialTributacao = FpAOwner.StrToRegimeEspecialTributacao(ok, TextoFilho(AgG(d, "RegimeEspecialTributacao"), "Codigo"));
  NFSe.OptanteSimplesNacional = FpAOwner.StrToSimNao(ok, TextoFilho(d, "OptanteSimplesNacional"));
  NFSe.NfseSubstituida = TextoFilho(d, "NfseSubstituida");
  NFSe.OptanteMEISimei = FpAOwner.StrToSimNao(ok, TextoFilho(d, "OptanteMEISimei"));
  auto& s = NFSe.Servico;
  s.ResponsavelRetencao = FpAOwner.StrToResponsavelRetencao(ok, TextoFilho(AgG(d, "ResponsavelISSQN"), "Codigo"));
  s.ExigibilidadeISS = FpAOwner.StrToExigibilidadeISS(ok, TextoFilho(AgG(d, "ExigibilidadeISSQN"), "Codigo"));
  // Each DadosServico becomes a new item at the end of the note's list; items the note already
  // holds are not removed.
  if (TXmlNode* l = AgG(d, "ListaServico"))
    for (TXmlNode* x : l->Childrens().FindAllAnyNs("DadosServico")) {
      auto& i = s.ItemServico.New();
      i.Descricao = AgQuebras(TextoFilho(x, "Discriminacao"), FpQuebradeLinha);
      // Overwritten by each item, so after the loop the two members hold the codes of the last
      // one, and those become the CNAE and the list item of the whole service.
      FpCodCNAE = TextoFilho(x, "CodigoCnae");
      FpCodLCServ = TextoFilho(x, "ItemLei116");
      if (!FpCodLCServ.empty()) {
        const std::string dg = qv::text::SoDigitos(FpCodLCServ);
        int n = qv::text::LeInteiro<int>(dg).value_or(0);
        // A number below 100 is taken as a group without a subitem and receives 01: 7 becomes 701,
        // then 0701 and 07.01. A complete 7.01 gives 701 and ends in the same 07.01, while 14.01
        // is unchanged.
        if (n < 100) n = n * 100 + 1;
        std::string t = std::to_string(n);
        if (t.size() < 4) t.insert(0, 4 - t.size(), '0');
        FpCodLCServ = t.substr(0, 2) + "." + t.substr(2);
      }
      i.Quantidade = NumeroDecimal(TextoFilho(x, "Quantidade"));
      i.ValorUnitario = AgValor(x, "ValorServico");
      // The XML has no total per item, so it is computed: 2 units at 10.00 give 20.00. The
      // discount read next is not taken off.
      i.ValorTotal = Currency::FromDouble(i.ValorUnitario.ToDouble() * i.Quantidade);
      i.DescontoIncondicionado = AgValor(x, "ValorDesconto");
      if (TXmlNode* pp = AgG(x, "DadosProfissionalParceiro")) {
        TXmlNode* idp = AgG(pp, "IdentificacaoProfissionalParceiro");
        // The CNPJ may stand directly in the identification or inside a CpfCnpj group; the direct
        // one has precedence.
        std::string doc = TextoFilho(idp, "Cnpj");
        if (doc.empty()) doc = AgDoc(AgG(idp, "CpfCnpj"), true);
        // More than eleven characters cannot be a CPF, so the text is trimmed and filled with
        // zeros on the left up to fourteen: 1234567000195 becomes 01234567000195. Shorter texts
        // stay as they came.
        if (doc.size() > 11) {
          doc = std::string(qv::text::Apara(doc));
          if (doc.size() < 14) doc.insert(0, 14 - doc.size(), '0');
        }
        i.DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj = doc;
        i.DadosProfissionalParceiro.IdentificacaoParceiro.InscricaoMunicipal = TextoFilho(idp, "InscricaoMunicipal");
        i.DadosProfissionalParceiro.RazaoSocial = TextoFilho(pp, "RazaoSocial");
        i.DadosProfissionalParceiro.PercentualProfissionalParceiro = NumeroDecimal(TextoFilho(pp, "PercentualProfissionalParceiro"));
      }
    }
  // The activity may come under three element names. They are tried in this order and the first
  // with content is kept.
  s.CodigoTributacaoMunicipio = TextoFilho(d, "CodigoAtividadeEconomica");
  if (s.CodigoTributacaoMunicipio.empty()) s.CodigoTributacaoMunicipio = TextoFilho(d, "CodigoCnaeAtividadeEconomica");
  if (s.CodigoTributacaoMunicipio.empty()) s.CodigoTributacaoMunicipio = TextoFilho(d, "ItemLei116AtividadeEconomica");
  // These assignments must come after the loop over the items, which is where the two codes get
  // their values.
  s.CodigoCnae = FpCodCNAE;
  s.ItemListaServico = FpCodLCServ;
  s.xItemListaServico = DescricaoDoItemServico(FpCodLCServ);
  s.NumeroProcesso = TextoFilho(d, "BeneficioProcesso");
  auto& v = s.Valores;
  v.ValorServicos = AgValor(d, "ValorServicos");
  v.DescontoIncondicionado = AgValor(d, "ValorDescontos");
  v.ValorPis = AgValor(d, "ValorPis");
  v.ValorCofins = AgValor(d, "ValorCofins");
  v.ValorInss = AgValor(d, "ValorInss");
  v.ValorIr = AgValor(d, "ValorIrrf");
  v.ValorCsll = AgValor(d, "ValorCsll");
  v.valorOutrasRetencoes = AgValor(d, "ValorOutrasRetencoes");
  v.BaseCalculo = AgValor(d, "ValorBaseCalculoISSQN");
  v.Aliquota = NumeroDecimal(TextoFilho(d, "AliquotaISSQN"));
  v.ValorIss = AgValor(d, "ValorISSQNCalculado");
  // The sum has to follow the five readings it is made of; the other retentions and the ISS are
  // not part of it.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // The XML says just whether the ISS is retained. If so, the whole calculated ISS becomes the
  // retained amount, which is why ValorIss is read first; otherwise the retained amount is set to
  // zero.
  if (FpAOwner.StrToSimNao(ok, TextoFilho(d, "ISSQNRetido")) == snSim) {
    v.ValorIssRetido = v.ValorIss;
    v.IssRetido = stRetencao;
  } else {
    v.ValorIssRetido = Currency();
    v.IssRetido = stNormal;
  }
  v.ValorLiquidoNfse = AgValor(d, "ValorLiquido");
  // Computed here, not read: services of 1000.00 with an unconditional discount of 50.00 give
  // 950.00. The conditional discount is not in this layout, so the value already in the note
  // counts.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  NFSe.OutrasInformacoes = AgQuebras(TextoFilho(d, "Observacao"), FpQuebradeLinha);
  // The writer omits this group for a MEI; the municipality and country of the service then keep
  // what the note had.
  if (TXmlNode* m = AgG(d, "MunicipioIncidencia")) {
    s.CodigoMunicipio = TextoFilho(m, "CodigoMunicipioIBGE");
    s.CodigoPais = 1058;
    s.MunicipioIncidencia = AgInt(s.CodigoMunicipio);
  }
}

// ---- Provider ---------------------------------------------------------------------------------------------

namespace {
constexpr TCodigo<TnfseSimNao> kAgSimNaoLeitura[] = {{snNao, "0"}, {snSim, "1"}};
constexpr TCodigo<TnfseSimNao> kAgSimNaoEscrita[] = {{snSim, "1"}, {snNao, "0"}};
// "-1" reads as no regime, and no regime (like any regime without a code) writes nothing.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kAgRegime[] = {
    {retNenhum, "-1"},  {retEstimativa, "-2"}, {retCooperativa, "-4"}, {retMicroempresarioIndividual, "-5"},
    {retMicroempresarioEmpresaPP, "-6"}, {retNenhum, ""}};
// The texts shown for a regime. There is no row for retNenhum, which therefore has no description
// of its own.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kAgRegimeDescr[] = {
    {retEstimativa, "2 - Estimativa"},
    {retCooperativa, "4 - Cooperativa"},
    {retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
    {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"}};
// The codes are negative texts, minus sign included, and are compared as text; the same table
// serves writing and reading.
constexpr TCodigo<TnfseResponsavelRetencao> kAgResponsavel[] = {
    {rtTomador, "-1"}, {rtIntermediario, "-2"}, {rtPrestador, "-3"}};
constexpr TCodigo<TnfseExigibilidadeISS> kAgExigibilidade[] = {
    {exiExigivel, "-1"},  {exiNaoIncidencia, "-2"}, {exiIsencao, "-3"},
    {exiExportacao, "-4"}, {exiImunidade, "-5"},    {exiSuspensaDecisaoJudicial, "-6"},
    {exiSuspensaProcessoAdministrativo, "-7"}, {exiISSFixo, "-8"}};
constexpr TCodigo<TTipoRPS> kAgTipoRps[] = {{trRPS, "-2"}, {trNFConjugada, "-4"}, {trCupom, "-5"}};
}  // namespace

// The base defaults come first, because the lines below replace some of them and would be undone
// by a later call.
void TNFSeProviderAgili::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  // The layout writes a DadosServico per item, which matches this detailed mode and the permission
  // for more than one service set below.
  g.DetalharServico = true;
  g.NumMinRpsEnviar = 2;
  // The system's only note query is by number range: the component's query after a cancellation goes so,
  // instead of raising for a query by number the system does not offer.
  g.ConsultaPorFaixa = true;
  g.Autenticacao().RequerCertificado = false;
  // The system identifies the issuer by an access key in the message instead of a certificate; the
  // key goes out as ChaveDigital.
  g.Autenticacao().RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  // These seven operations are switched on together; a service not named here keeps the value left
  // by the base defaults.
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps = s.ConsultarFaixaNfse =
      s.CancelarNfse = s.SubstituirNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  AplicarNameSpaceMensagens(kNameSpaceAgili);
  AplicarSchemaUnico("nfse_v_1.00.xsd");
  // The schema is an outside file the installation does not carry; the service checks what it receives.
  GetConfigSchemas().Validar = false;
  auto& t = Tabelas();
  // The tables are constants at namespace scope, so they exist as long as the program does and
  // outlast any provider that refers to them.
  t.SimNaoLeitura.Linhas = kAgSimNaoLeitura;
  t.SimNaoEscrita.Linhas = kAgSimNaoEscrita;
  t.RegimeEspecialTributacao.Linhas = kAgRegime;
  t.RegimeEspecialTributacaoDescricao.Linhas = kAgRegimeDescr;
  t.ResponsavelRetencao.Linhas = kAgResponsavel;
  t.ExigibilidadeISS.Linhas = kAgExigibilidade;
  t.TipoRPS.Linhas = kAgTipoRps;
}

TnfseExigibilidadeISS TNFSeProviderAgili::StrToExigibilidadeISS(bool& Ok, const std::string& s) {
  // The fixed ISS code is written but not read: it reads as the default.
  if (qv::text::Apara(s) == "-8") {
    Ok = false;
    return exiExigivel;
  }
  return Tabelas().ExigibilidadeISS.DeTexto(Ok, s);
}

std::unique_ptr<TNFSeWClass> TNFSeProviderAgili::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Agili>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderAgili::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Agili>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderAgili::NovoClienteWebService(TMetodo aMetodo) {
  // The range query shares the address configured for the note query, so the address is looked up
  // under that method, while the client still receives the method that was asked for.
  const TMetodo m = aMetodo == tmConsultarNFSePorFaixa ? tmConsultarNFSe : aMetodo;
  const std::string url = proprio::UrlObrigatoria(*this, m, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceAgili>(Componente(), aMetodo, url, "POST", "application/xml");
}

// Identifies the issuer from the configuration, not from a note, so queries and cancellations work
// with an empty list. The document is inserted between two halves of the template because
// MontarTagCpfCnpj already returns a ready element.
std::string TNFSeProviderAgili::Prestador() {
  const auto& e = Configuracoes().Geral().Emitente;
  return PreencherModelo("<IdentificacaoPrestador><ChaveDigital>%Chave%</ChaveDigital><CpfCnpj>",
                         {{"Chave", e.WSChaveAcesso}}) +
         MontarTagCpfCnpj(e.CNPJ) +
         PreencherModelo("</CpfCnpj><InscricaoMunicipal>%IM%</InscricaoMunicipal></IdentificacaoPrestador>",
                         {{"IM", e.InscMun}});
}

// Names the city hall by its configured CNPJ. It is the first element in the requests for issue,
// query and cancellation.
std::string TNFSeProviderAgili::UnidadeGestora() {
  return PreencherModelo("<UnidadeGestora>%Cnpj%</UnidadeGestora>", {{"Cnpj", Configuracoes().Geral().CNPJPrefeitura}});
}

namespace {
// Gives the attribute with its leading space, so it can be joined straight to an element name;
// with no namespace the element gets no attribute at all.
std::string AgNs(const std::string& ns) { return ns.empty() ? std::string() : " xmlns=\"" + dfeAuxiliar::EscaparXML(ns) + "\""; }
}  // namespace

// Takes the declaration out of the note's XML and gives it the element name used in requests. The
// declaration may be the root itself or a direct child of it, as in the Rps that GerarXml writes,
// and its name is compared without prefix or letter case.
std::string TNFSeProviderAgili::AjustarRpsParaLote(const std::string& aXml) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(aXml);
  TXmlNode* r = doc.Root();
  TXmlNode* inf = r && qv::text::IguaisSemCaixa(r->LocalName(), "InfDeclaracaoPrestacaoServico") ? r : nullptr;
  if (!inf && r)
    for (std::size_t i = 0; i < r->Childrens().Count() && !inf; ++i)
      if (qv::text::IguaisSemCaixa(r->Childrens()[i]->LocalName(), "InfDeclaracaoPrestacaoServico")) inf = r->Childrens()[i];
  // If no declaration is found the result is an empty DeclaracaoPrestacaoServico; no error is
  // recorded at this point.
  std::string dentro = inf ? inf->InnerXml() : std::string();
  // The children keep the RPS root's namespace in the text the tree gives; in the request they take the
  // message's own from its root.
  qv::text::TrocaTodos(dentro, std::string(" xmlns=\"") + GetConfigMsgDados().XmlRps.xmlns + "\"", "");
  return "<DeclaracaoPrestacaoServico>" + dentro + "</DeclaracaoPrestacaoServico>";
}

void TNFSeProviderAgili::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  const auto& m = GetConfigMsgDados();
  // A single note goes straight under the root. The lot needs more around it: the lot number, the
  // issuer and the count of notes.
  if (Response.ModoEnvio == meUnitario) {
    Response.ArquivoEnvio = "<GerarNfseEnvio" + AgNs(m.GerarNFSe.xmlns) + ">" + UnidadeGestora() + Params.Xml + "</GerarNfseEnvio>";
    return;
  }
  Response.ArquivoEnvio = "<EnviarLoteRpsEnvio" + AgNs(m.LoteRps.xmlns) + ">" + UnidadeGestora() +
                          PreencherModelo("<LoteRps><NumeroLote>%Lote%</NumeroLote>", {{"Lote", Response.NumeroLote}}) +
                          Prestador() + "<QuantidadeRps>" + std::to_string(Componente().NotasFiscais().Count()) +
                          "</QuantidadeRps><ListaRps>" + Params.Xml + "</ListaRps></LoteRps><Versao>1.00</Versao>"
                          "</EnviarLoteRpsEnvio>";
}

void TNFSeProviderAgili::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // Without a protocol the error is recorded and the request text is not built; the other request
  // builders that validate input leave in the same way.
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  Response.ArquivoEnvio = "<ConsultarLoteRpsEnvio" + AgNs(GetConfigMsgDados().ConsultarLote.xmlns) + ">" + UnidadeGestora() +
                          Prestador() + PreencherModelo("<Protocolo>%P%</Protocolo>", {{"P", Response.Protocolo}}) +
                          "<Versao>1.00</Versao></ConsultarLoteRpsEnvio>";
}

void TNFSeProviderAgili::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  // The RPS is identified by number, series and type together. The checks stop at the first one
  // missing, so a single error is recorded per call.
  if (Response.NumeroRps.empty()) return AdicionarErro(Response, "X102");
  if (Response.SerieRps.empty()) return AdicionarErro(Response, "X103");
  if (Response.TipoRps.empty()) return AdicionarErro(Response, "X104");
  Response.ArquivoEnvio =
      "<ConsultarNfseRpsEnvio" + AgNs(GetConfigMsgDados().ConsultarNFSeRps.xmlns) + ">" + UnidadeGestora() +
      PreencherModelo("<IdentificacaoRps><Numero>%N%</Numero><Serie>%S%</Serie><Tipo>%T%</Tipo></IdentificacaoRps>",
                      {{"N", Response.NumeroRps}, {"S", Response.SerieRps}, {"T", Response.TipoRps}}) +
      Prestador() + "<Versao>1.00</Versao></ConsultarNfseRpsEnvio>";
}

void TNFSeProviderAgili::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return AdicionarErro(Response, "X105");
  if (inf.NumeroFinNFSe.empty()) return AdicionarErro(Response, "X106");
  // Marks the response as a range query, the method for which NovoClienteWebService borrows the
  // address of the plain note query.
  Response.Metodo = tmConsultarNFSePorFaixa;
  Response.ArquivoEnvio =
      "<ConsultarNfseFaixaEnvio" + AgNs(GetConfigMsgDados().ConsultarNFSe.xmlns) + ">" + UnidadeGestora() + Prestador() +
      PreencherModelo("<NumeroNfseInicial>%I%</NumeroNfseInicial><NumeroNfseFinal>%F%</NumeroNfseFinal>",
                      {{"I", inf.NumeroIniNFSe}, {"F", inf.NumeroFinNFSe}}) +
      "<Versao>1.00</Versao></ConsultarNfseFaixaEnvio>";
}

void TNFSeProviderAgili::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // The number, the code and the written reason are all required here, and the first one missing
  // ends the preparation with its own error.
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.CodCancelamento.empty()) return AdicionarErro(Response, "X109");
  if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
  Response.ArquivoEnvio =
      "<CancelarNfseEnvio" + AgNs(GetConfigMsgDados().CancelarNFSe.xmlns) + ">" + UnidadeGestora() +
      PreencherModelo("<PedidoCancelamento><IdentificacaoNfse><Numero>%N%</Numero>", {{"N", inf.NumeroNFSe}}) +
      Prestador() +
      PreencherModelo("</IdentificacaoNfse><CodigoCancelamento>%C%</CodigoCancelamento><JustificativaCancelamento>%M%"
                      "</JustificativaCancelamento><Versao>1.00</Versao></PedidoCancelamento>",
                      {{"C", inf.CodCancelamento}, {"M", inf.MotCancelamento}}) +
      "</CancelarNfseEnvio>";
}

void TNFSeProviderAgili::EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                                          const TNFSeParamsResponse& Params) {
  // Two parts prepared beforehand are joined: the cancellation of the old note first, then the
  // note that replaces it. The managing unit is not added at this level.
  Response.ArquivoEnvio = "<SubstituirNfseEnvio" + AgNs(GetConfigMsgDados().SubstituirNFSe.xmlns) + ">" + Response.PedCanc +
                          Params.Xml + "</SubstituirNfseEnvio>";
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderAgili::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                              const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // Messages may come inside a list or directly under the root; when there is no list the root is
  // searched in its place.
  TXmlNode* lista = Raiz->Childrens().FindAnyNs(AListTag);
  if (!lista) lista = Raiz;
  // Whatever the service sends as a message is filed as an error, with no separation between
  // warnings and failures.
  for (TXmlNode* m : lista->Childrens().FindAllAnyNs(AMessageTag)) {
    auto& e = Response.Erros.New();
    e.Codigo = TextoFilho(m, "Codigo");
    e.Descricao = TextoFilho(m, "Mensagem");
    e.Correcao = TextoFilho(m, "Correcao");
  }
}

// The common path of the replies: the messages are collected first, then the callback reads the
// fields of the operation from the same root. The callback runs even when messages were found, so
// a reply with both keeps both.
template <class R, class F>
void TNFSeProviderAgili::Ler(R& Response, F&& Servico) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "MensagemRetorno");
    Servico(raiz);
  });
}

// Stores a returned note under the RPS it came from. False means that the note has no Rps group,
// and the loops of the callers stop there; a group without identification gives true but stores
// nothing.
bool TNFSeProviderAgili::GuardarNota(TXmlNode* Nfse, std::string* NumeroRps) {
  TXmlNode* d = AgG(Nfse, "DeclaracaoPrestacaoServico");
  TXmlNode* rps = AgG(d, "Rps");
  if (!rps) return false;
  TXmlNode* id = AgG(rps, "IdentificacaoRps");
  if (!id) return true;
  const std::string numero = TextoFilho(id, "Numero");
  // The caller may ask for the RPS number; with several notes in a reply it ends up with the
  // number of the last one identified.
  if (NumeroRps) *NumeroRps = numero;
  // The text kept is the Nfse element with its own tag, not the whole reply, so that each note of
  // a list is filed by itself.
  GravarArquivoNota(GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(numero), Nfse->OuterXml()));
  return true;
}

void TNFSeProviderAgili::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    Response.Data = AgData(raiz, "DataRecebimento");
    Response.Protocolo = TextoFilho(raiz, "Protocolo");
    // A lot is answered with date and protocol, and its notes are fetched later by the lot query.
    // In the single mode the note must be in this same reply, and its absence is recorded as an
    // error.
    if (Response.ModoEnvio != meUnitario) return;
    TXmlNode* nfse = AgG(raiz, "Nfse");
    if (!nfse) return AdicionarErro(Response, "X203");
    GuardarNota(nfse);
  });
}

void TNFSeProviderAgili::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    Response.Situacao = TextoFilho(raiz, "Situacao");
    TXmlNode* lista = AgG(raiz, "ListaNfse");
    // A reply with no list is accepted, leaving the situation and any messages to speak for it; a
    // list that is present but has no note in it is an error.
    if (!lista) return;
    const auto notas = lista->Childrens().FindAllAnyNs("Nfse");
    if (notas.empty()) return AdicionarErro(Response, "X203");
    for (TXmlNode* n : notas)
      if (!GuardarNota(n)) break;
  });
}

void TNFSeProviderAgili::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    // The notes are looked for directly under the root here, while the lot and range queries have
    // them inside ListaNfse.
    const auto notas = raiz->Childrens().FindAllAnyNs("Nfse");
    if (notas.empty()) return AdicionarErro(Response, "X203");
    // The number in the response is replaced by the one the service returned, which may be written
    // differently from the one asked for.
    for (TXmlNode* n : notas)
      if (!GuardarNota(n, &Response.NumeroRps)) break;
  });
}

void TNFSeProviderAgili::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    TXmlNode* lista = AgG(raiz, "ListaNfse");
    // As in the lot query, a missing list is no error and an empty one is.
    if (!lista) return;
    const auto notas = lista->Childrens().FindAllAnyNs("Nfse");
    if (notas.empty()) return AdicionarErro(Response, "X203");
    for (TXmlNode* n : notas)
      if (!GuardarNota(n)) break;
  });
}

void TNFSeProviderAgili::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    Response.Data = AgData(raiz, "DataHora");
    // The protocol of a cancellation has an element name of its own, different from the Protocolo
    // of an issue.
    Response.Protocolo = TextoFilho(raiz, "ProtocoloRequerimentoCancelamento");
  });
}

void TNFSeProviderAgili::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  Ler(Response, [&](TXmlNode* raiz) {
    TXmlNode* ret = AgG(raiz, "RetSubstituicao");
    if (!ret) return;
    // The reply has two halves: the replaced note gives the date of the cancellation, and the
    // replacing one, read next, brings the new note to be stored.
    Response.RetCancelamento->DataHora = AgData(AgG(ret, "NfseSubstituida"), "DataHora");
    TXmlNode* nova = AgG(ret, "NfseSubstituidora");
    // Leaving here keeps the cancellation date already read, so a reply with just the first half
    // is not lost.
    if (!nova) return;
    const auto notas = nova->Childrens().FindAllAnyNs("Nfse");
    if (notas.empty()) return AdicionarErro(Response, "X203");
    for (TXmlNode* n : notas)
      if (!GuardarNota(n)) break;
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

#define QV_AGILI_SERVICO(Nome)                                                                \
  std::string TNFSeXWebserviceAgili::Nome(const std::string&, const std::string& AMSG) { \
    FPMsgOrig = AMSG;                                                                         \
    return Executar("", AMSG, {}, {});                                                        \
  }
// The seven operations send their message as it was built and keep a copy of it in FPMsgOrig. They
// differ in name alone: the service reached depends on the address given to the client when it was
// created. The first parameter has no name because this service takes no separate header.
QV_AGILI_SERVICO(Recepcionar)
QV_AGILI_SERVICO(GerarNFSe)
QV_AGILI_SERVICO(ConsultarLote)
QV_AGILI_SERVICO(ConsultarNFSePorRps)
QV_AGILI_SERVICO(ConsultarNFSePorFaixa)
QV_AGILI_SERVICO(Cancelar)
QV_AGILI_SERVICO(SubstituirNFSe)
#undef QV_AGILI_SERVICO

}  // namespace nfse::provider
