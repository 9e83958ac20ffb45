/*
 * Turns the note held by the writer into the XML tree of a DPS. GerarXml resets the writer's
 * state, derives the note's Id and then calls GerarInfDPS, which appends the groups in a fixed
 * order. The Gerar methods read the shared NFSe and hand back a detached element that the caller
 * then owns, and some return null when their group does not apply. Por drops those nulls, so
 * callers append without checking. Where a group allows alternatives, the first filled field in a
 * set order decides and the later ones are ignored.
 */
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdlib>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::Variant;
using namespace NFSeXConversao;

// Shared by two lists: the deduction documents in GerarValores and the gReeRepRes documents in
// GerarValoresIBSCBS. It only sets when an alert is added and does not shorten either list.
constexpr int kMaxDocumentosDeducao = 1000;

// Takes ownership of the child and appends it, or does nothing for null. That is what lets a group
// method return nullptr to mean that its group is absent.
void Por(dfe::TXmlNode& pai, std::unique_ptr<dfe::TXmlNode> filho) {
  if (filho) pai.AppendChild(std::move(filho));
}

// The field functions take 16-bit limits while the callers here pass plain ints. The largest limit
// passed in this writer is 2000, well within range; one above 32767 would not survive the cast.
std::int16_t N(int v) { return static_cast<std::int16_t>(v); }

// Trimmed, left-filled with zeros to the width and cut to it.
std::string Largura(std::string_view texto, int largura) {
  return dfeAuxiliar::PoeZeros(qv::text::Apara(texto), largura);
}

// Text made only of blanks counts as empty, so a field holding spaces neither opens a group nor
// wins a choice between alternatives.
bool Vazio(const std::string& s) { return qv::text::Apara(s).empty(); }

// The series as a number: 0 when it is not one.
long long SerieNumerica(const std::string& serie) {
  const std::string_view s = qv::text::Apara(serie);
  // Eighteen digits always fit in a long long, so the size test rules out overflow before the
  // conversion.
  if (s.empty() || s.size() > 18) return 0;
  // Only plain digits pass, so a sign, a point or an inner space makes the result 0. For example
  // "00012" gives 12, while "A1" and "-1" give 0.
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return qv::text::LeInteiro<long long>(std::string(s)).value_or(0);
}

}  // namespace

TNFSeW_PadraoNacional::TNFSeW_PadraoNacional(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {}

TNFSeW_PadraoNacional::~TNFSeW_PadraoNacional() = default;

std::string TNFSeW_PadraoNacional::IdentificadorDPS(const TNFSe& n) {
  // Punctuation is removed first because the length decides the document type below; a formatted
  // CPF would otherwise not count 11 characters.
  const std::string doc = qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.CpfCnpj);
  // Fixed widths joined without separators: 7 for the municipality, 1 for the document type, 14
  // for the document, 5 for the series and 15 for the number, 42 in all. An 11-digit document gets
  // type 1 and three leading zeros; any other length, even none, gets type 2. Series "1" becomes
  // "00001" and number "25" becomes thirteen zeros and "25". Changing one width shifts everything
  // after it.
  return Largura(n.Prestador.Endereco.CodigoMunicipio, 7) + (doc.size() == 11 ? "1" : "2") +
         dfeAuxiliar::PoeZeros(doc, 14) + Largura(n.IdentificacaoRps.Serie, 5) +
         Largura(n.IdentificacaoRps.Numero, 15);
}

// The prefix brings the 42 characters of the identifier to 45. GerarXml stores this value in the
// note, and GerarInfDPS writes it from there.
std::string TNFSeW_PadraoNacional::IdDPS(const TNFSe& n) { return "DPS" + IdentificadorDPS(n); }

// The text helper, and the one among these helpers that takes a description for the field. The
// occurrence argument is 1 for a required field and 0 for an optional one.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Texto(const char* tag, int min, int max, int ocorr,
                                                       const std::string& v, const char* descricao) {
  return AdicionarCampo(tcStr, "#1", tag, N(min), N(max), N(ocorr), Variant(v), descricao);
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Inteiro(const char* tag, int min, int max, int ocorr, long long v) {
  // The cast gives Variant a std::int64_t on every platform; that type is long on some and long
  // long on others.
  return AdicionarCampo(tcInt, "#1", tag, N(min), N(max), N(ocorr), Variant(static_cast<std::int64_t>(v)));
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Decimal2(const char* tag, int min, int max, int ocorr, double v) {
  return AdicionarCampo(tcDe2, "#1", tag, N(min), N(max), N(ocorr), Variant(v));
}

// Takes Currency where Decimal2 takes a double, so these percentages reach the field without
// passing through binary floating point. The width is fixed at 1 to 6.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Percentual(const char* tag, int ocorr, Currency v) {
  return AdicionarCampo(tcDe2, "#1", tag, 1, 6, N(ocorr), Variant(v));
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Dinheiro(const char* tag, int ocorr, Currency v) {
  return AdicionarCampo(tcDe2, "#1", tag, 1, 15, N(ocorr), Variant(v));
}

// The double is wrapped as a date before it reaches the field, so it is not taken for an ordinary
// number. The field is always required and ten characters wide.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::Data(const char* tag, double v) {
  return AdicionarCampo(tcDat, "#1", tag, 10, 10, 1, dfe::Data(v));
}

bool TNFSeW_PadraoNacional::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // Alerts and the document are emptied first so that a second call on the same writer does not
  // carry over anything from the first.
  ListaDeAlertas.clear();
  Document().Clear();
  FpVersao = VersaoNFSeToStr(VersaoNFSe);
  // Must come before GerarInfDPS, which reads the Id from the note. It overwrites any Id the note
  // already had, and the new value stays in the note after the call.
  NFSe.InfID.ID = IdDPS(NFSe);
  auto raiz = CriarElemento("DPS");
  raiz->SetAttribute("versao", FpVersao);
  raiz->SetNamespace(FpAOwner.ConfigMsgDados().LoteRps.xmlns, PrefixoPadrao);
  Por(*raiz, GerarInfDPS());
  Document().SetRoot(std::move(raiz));
  // Alerts raised while building the groups do not change this result, so a caller that cares
  // about them has to look at the alerts as well.
  return true;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarInfDPS() {
  auto no = CriarElemento("infDPS");
  const auto& geral = FpAOwner.ConfigGeral();
  // The attribute's name comes from the provider's configuration. An empty name means that infDPS
  // carries no Id attribute, although the note's own Id has still been set.
  if (!geral.Identificador.empty()) no->SetAttribute(geral.Identificador, NFSe.InfID.ID);
  Por(*no, Texto("tpAmb", 1, 1, 1, Ambiente == XmlBase::TTipoAmbiente::taProducao ? "1" : "2"));
  // The time is written with its UTC offset, worked out from the provider's state and the
  // configured time zone; this is why the field is exactly 25 characters, as in
  // 2025-01-31T10:00:00-03:00.
  Por(*no, Texto("dhEmi", 25, 25, 1,
                 dfeAuxiliar::DataHoraComFuso(NFSe.DataEmissao, NFSe.Prestador.Endereco.UF,
                                              dfeAuxiliar::ObterTimeZoneConf()),
                 "Data de emissão"));
  Por(*no, Texto("verAplic", 1, 20, 1, NFSe.verAplic));
  // Written as a number, so leading zeros go: series "00001" gives 1 here, while the Id keeps all
  // five characters.
  Por(*no, Inteiro("serie", 1, 5, 1, SerieNumerica(NFSe.IdentificacaoRps.Serie)));
  Por(*no, Texto("nDPS", 15, 15, 1, NFSe.IdentificacaoRps.Numero));
  Por(*no, Data("dCompet", NFSe.Competencia));
  Por(*no, Texto("tpEmit", 1, 1, 1, tpEmitToStr(NFSe.tpEmit)));
  // The issuing municipality belongs to whoever issues the DPS: the taker, the intermediary or,
  // for any other value, the provider. All three branches are strings of the note, so the
  // reference stays valid without a copy.
  const std::string& local = NFSe.tpEmit == teTomador        ? NFSe.Tomador.Endereco.CodigoMunicipio
                             : NFSe.tpEmit == teIntermediario ? NFSe.Intermediario.Endereco.CodigoMunicipio
                                                              : NFSe.Prestador.Endereco.CodigoMunicipio;
  Por(*no, Texto("cLocEmi", 7, 7, 1, local));
  Por(*no, GerarSubst());
  const auto& p = NFSe.Prestador;
  // The provider's address is written only when someone else issues the DPS and its street is
  // filled. A provider that issues its own DPS therefore goes without an address even when the
  // note has one.
  Por(*no, GerarParte("prest", Parte::Prestador, p.IdentificacaoPrestador, p.RazaoSocial, p.Endereco, p.Contato,
                      NFSe.tpEmit != tePrestador && !Vazio(p.Endereco.Endereco)));
  const auto& t = NFSe.Tomador;
  // The name decides whether the taker exists: with a blank name the whole group is left out, even
  // if a document or an address is filled. The intermediary below follows the same rule.
  if (!Vazio(t.RazaoSocial))
    Por(*no, GerarParte("toma", Parte::Tomador, t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato,
                        !Vazio(t.Endereco.CodigoMunicipio) || t.Endereco.CodigoPais != 0));
  const auto& i = NFSe.Intermediario;
  if (!Vazio(i.RazaoSocial))
    Por(*no, GerarParte("interm", Parte::Intermediario, i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato,
                        !Vazio(i.Endereco.CodigoMunicipio) || i.Endereco.CodigoPais != 0));
  Por(*no, GerarServ());
  Por(*no, GerarValores());
  Por(*no, GerarIBSCBS());
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarSubst() {
  const auto& s = NFSe.subst;
  // The key of the replaced note is the switch for the group; a reason filled without a key is not
  // written.
  if (Vazio(s.chSubstda)) return nullptr;
  auto no = CriarElemento("subst");
  Por(*no, Texto("chSubstda", 1, 50, 1, s.chSubstda));
  Por(*no, Texto("cMotivo", 2, 2, 1, cMotivoToStr(s.cMotivo)));
  Por(*no, Texto("xMotivo", 15, 255, 0, s.xMotivo));
  return no;
}

// Shared by the provider, the taker, the intermediary and the supplier of a deduction document.
// The caller decides whether the address is written; parte makes the name optional for the
// provider, adds regTrib for the provider alone and is passed on to the address rules.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarParte(const char* grupo, Parte parte,
                                                            const TIdentificacao& id, const std::string& nome,
                                                            const TEndereco& e, const TContato& c,
                                                            bool escreveEndereco) {
  auto no = CriarElemento(grupo);
  PorDocumento(*no, id);
  Por(*no, Texto("CAEPF", 1, 14, 0, id.CAEPF));
  Por(*no, Texto("IM", 1, 15, 0, id.InscricaoMunicipal));
  Por(*no, Texto("xNome", 1, 300, parte == Parte::Prestador ? 0 : 1, nome));
  if (escreveEndereco) Por(*no, GerarEnderecoParte(parte, e));
  Por(*no, Texto("fone", 6, 20, 0, c.Telefone));
  Por(*no, Texto("email", 1, 80, 0, c.Email));
  if (parte == Parte::Prestador) Por(*no, GerarRegTrib());
  return no;
}

void TNFSeW_PadraoNacional::AlertaOcorrencias(const char* tag, int ocorrencias, int maximo) {
  // Goes no further than an alert: the callers have already appended every item. With a maximum of
  // 99, 99 items pass silently and 100 items give one alert, with all 100 still in the XML.
  if (ocorrencias > maximo)
    AdicionarAlerta("#1", tag, "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// A party's document: its CNPJ or CPF, a foreigner's NIF, or why there is none.
void TNFSeW_PadraoNacional::PorDocumento(dfe::TXmlNode& no, const TIdentificacao& id) {
  // Exactly one of the three is chosen, and a CNPJ or CPF wins over a NIF when both are filled.
  // The reason code is written only when both are blank.
  if (!Vazio(id.CpfCnpj)) Por(no, AdicionarCampoCNPJCPF("#1", "#1", id.CpfCnpj));
  else if (!Vazio(id.Nif)) Por(no, Texto("NIF", 1, 40, 1, id.Nif));
  else Por(no, Texto("cNaoNIF", 1, 1, 1, NaoNIFToStr(id.cNaoNIF)));
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEnderecoParte(Parte parte, const TEndereco& e) {
  auto no = CriarElemento("end");
  // The municipality code decides between the two forms. When it is filled the address is national
  // and the country code is not looked at; when it is blank the address is foreign and the country
  // code is turned into its two-letter form.
  if (!Vazio(e.CodigoMunicipio)) {
    // A provider with a municipality but no CEP gets no endNac, only the street lines that follow.
    // The other parties get endNac even with a blank CEP.
    if (parte != Parte::Prestador || !Vazio(e.CEP)) {
      auto nac = CriarElemento("endNac");
      Por(*nac, Texto("cMun", 7, 7, 1, e.CodigoMunicipio));
      Por(*nac, Texto("CEP", 8, 8, 1, e.CEP));
      no->AppendChild(std::move(nac));
    }
  } else {
    auto ext = CriarElemento("endExt");
    Por(*ext, Texto("cPais", 2, 2, 1, CodigoPaisToSiglaISO2(e.CodigoPais)));
    Por(*ext, Texto("cEndPost", 1, 11, 1, e.CEP));
    Por(*ext, Texto("xCidade", 1, 60, 1, e.xMunicipio));
    Por(*ext, Texto("xEstProvReg", 1, 60, 1, e.UF));
    no->AppendChild(std::move(ext));
  }
  PorLinhasEndereco(*no, e);
  return no;
}

// The address of a construction site or an event: a filled state makes it foreign, with no country.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEnderecoLocal(const TEndereco& e) {
  auto no = CriarElemento("end");
  // The test here is the state, not the municipality code as in GerarEnderecoParte, so a caller
  // must leave UF blank for a national site. The national form has no endNac wrapper: its CEP sits
  // directly under end.
  if (!Vazio(e.UF)) {
    auto ext = CriarElemento("endExt");
    Por(*ext, Texto("cEndPost", 1, 11, 1, e.CEP));
    Por(*ext, Texto("xCidade", 1, 60, 1, e.xMunicipio));
    Por(*ext, Texto("xEstProvReg", 1, 60, 1, e.UF));
    no->AppendChild(std::move(ext));
  } else {
    Por(*no, Texto("CEP", 8, 8, 1, e.CEP));
  }
  PorLinhasEndereco(*no, e);
  return no;
}

// The tail common to both kinds of address, written after the postal part so that the order of
// elements stays the same in each. Only the complement is optional.
void TNFSeW_PadraoNacional::PorLinhasEndereco(dfe::TXmlNode& no, const TEndereco& e) {
  Por(no, Texto("xLgr", 1, 255, 1, e.Endereco));
  Por(no, Texto("nro", 1, 60, 1, e.Numero));
  Por(no, Texto("xCpl", 1, 156, 0, e.Complemento));
  Por(no, Texto("xBairro", 1, 60, 1, e.Bairro));
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarRegTrib() {
  auto no = CriarElemento("regTrib");
  Por(*no, Texto("opSimpNac", 1, 1, 1, OptanteSNToStr(NFSe.OptanteSN), "Indicador do Optante pelo Simples Nacional"));
  // The assessment regime is written for this one option of the Simples Nacional; for the others
  // the note's value is ignored.
  if (NFSe.OptanteSN == osnOptanteMEEPP)
    Por(*no, Texto("regApTribSN", 1, 1, 1, RegimeApuracaoSNToStr(NFSe.RegimeApuracaoSN)));
  // This code is converted by the provider object, unlike the neighbouring ones, so its text can
  // differ from one provider to another.
  Por(*no, Texto("regEspTrib", 1, 1, 1, FpAOwner.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao),
                 "Regime Especial de Tributação do ISSQN"));
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarServ() {
  const auto& s = NFSe.Servico;
  auto no = CriarElemento("serv");

  auto loc = CriarElemento("locPrest");
  Por(*loc, Texto("cLocPrestacao", 7, 7, 0, s.CodigoMunicipio));
  // The country is written next to the municipality only when it is set and is not 1058: codes 0
  // and 1058 add nothing, any other code adds its two-letter form.
  if (s.CodigoPais != 0 && s.CodigoPais != 1058)
    Por(*loc, Texto("cPaisPrestacao", 2, 2, 0, CodigoPaisToSiglaISO2(s.CodigoPais)));
  no->AppendChild(std::move(loc));

  auto cserv = CriarElemento("cServ");
  Por(*cserv, Texto("cTribNac", 6, 6, 1, s.ItemListaServico));
  Por(*cserv, Texto("cTribMun", 3, 3, 0, s.CodigoTributacaoMunicipio));
  // The writer's options put the provider's line-break text in place of each line break.
  Por(*cserv, Texto("xDescServ", 1, 2000, 1, s.Discriminacao));
  Por(*cserv, Texto("cNBS", 9, 9, 0, s.CodigoNBS));
  Por(*cserv, Texto("cIntContrib", 1, 20, 0, s.CodigoInterContr));
  no->AppendChild(std::move(cserv));

  const auto& ce = s.comExt;
  // The amount in foreign currency is the switch for the group. The other foreign trade fields are
  // not written while it is zero, whatever they hold.
  if (ce.vServMoeda > Currency()) {
    auto g = CriarElemento("comExt");
    Por(*g, Texto("mdPrestacao", 1, 1, 1, mdPrestacaoToStr(ce.mdPrestacao)));
    Por(*g, Texto("vincPrest", 1, 1, 1, vincPrestToStr(ce.vincPrest)));
    Por(*g, Inteiro("tpMoeda", 3, 3, 1, ce.tpMoeda));
    Por(*g, AdicionarCampo(tcDe2, "#1", "vServMoeda", 1, 15, 1, Variant(ce.vServMoeda)));
    Por(*g, Texto("mecAFComexP", 2, 2, 1, mecAFComexPToStr(ce.mecAFComexP)));
    Por(*g, Texto("mecAFComexT", 2, 2, 1, mecAFComexTToStr(ce.mecAFComexT)));
    Por(*g, Texto("movTempBens", 1, 1, 1, MovTempBensToStr(ce.movTempBens)));
    Por(*g, Texto("nDI", 1, 12, 0, ce.nDI));
    Por(*g, Texto("nRE", 1, 12, 0, ce.nRE));
    Por(*g, Inteiro("mdic", 1, 1, 1, ce.mdic));
    no->AppendChild(std::move(g));
  }

  const auto& l = s.Locacao;
  // Each optional group from here on has its own switch: the extension for this one, the name for
  // an event and at least one axle for the road group. Filling the other fields alone does not
  // bring a group out.
  if (!Vazio(l.extensao)) {
    auto g = CriarElemento("lsadppu");
    Por(*g, Texto("categ", 1, 1, 1, categToStr(l.categ)));
    Por(*g, Texto("objeto", 1, 1, 1, objetoToStr(l.objeto)));
    Por(*g, Texto("extensao", 1, 5, 1, l.extensao));
    Por(*g, Inteiro("nPostes", 1, 6, 1, l.nPostes));
    no->AppendChild(std::move(g));
  }

  const auto& cc = NFSe.ConstrucaoCivil;
  // Any of the four fields opens the group, but only one way of locating the work is written: the
  // work's code, else the property registration, else the address. With both a code and an
  // address, the address is dropped.
  if (!Vazio(cc.CodigoObra) || !Vazio(cc.inscImobFisc) || !Vazio(cc.Endereco.CEP) || !Vazio(cc.Endereco.Endereco)) {
    auto g = CriarElemento("obra");
    if (!Vazio(cc.CodigoObra)) Por(*g, Texto("cObra", 1, 30, 1, cc.CodigoObra));
    else if (!Vazio(cc.inscImobFisc)) Por(*g, Texto("inscImobFisc", 1, 30, 1, cc.inscImobFisc));
    else Por(*g, GerarEnderecoLocal(cc.Endereco));
    no->AppendChild(std::move(g));
  }

  const auto& ev = s.Evento;
  if (!Vazio(ev.xNome)) {
    auto g = CriarElemento("atvEvento");
    Por(*g, Texto("xNome", 1, 255, 1, ev.xNome));
    Por(*g, Data("dtIni", ev.dtIni));
    Por(*g, Data("dtFim", ev.dtFim));
    // An event is located by its identifier or by its address, never by both; the identifier wins.
    if (!Vazio(ev.idAtvEvt)) Por(*g, Texto("idAtvEvt", 1, 30, 1, ev.idAtvEvt));
    else Por(*g, GerarEnderecoLocal(ev.Endereco));
    no->AppendChild(std::move(g));
  }

  const auto& r = s.ExplRod;
  if (r.nEixos >= 1) {
    auto g = CriarElemento("explRod");
    Por(*g, Texto("categVeic", 2, 2, 1, categVeicToStr(r.categVeic)));
    Por(*g, Inteiro("nEixos", 1, 2, 1, r.nEixos));
    Por(*g, Texto("rodagem", 1, 1, 1, rodagemToStr(r.rodagem)));
    Por(*g, Texto("sentido", 1, 3, 1, r.sentido));
    Por(*g, Texto("placa", 7, 7, 1, r.placa));
    Por(*g, Texto("codAcessoPed", 10, 10, 1, r.codAcessoPed));
    Por(*g, Texto("codContrato", 4, 4, 1, r.codContrato));
    no->AppendChild(std::move(g));
  }

  const auto& ic = s.infoCompl;
  // Any one of the three texts opens the group, and each is optional inside it, so no empty
  // infoCompl is opened for a note without them.
  if (!Vazio(ic.idDocTec) || !Vazio(ic.docRef) || !Vazio(ic.xInfComp)) {
    auto g = CriarElemento("infoCompl");
    Por(*g, Texto("idDocTec", 1, 40, 0, ic.idDocTec));
    Por(*g, Texto("docRef", 1, 255, 0, ic.docRef));
    Por(*g, Texto("xInfComp", 1, 2000, 0, ic.xInfComp));
    no->AppendChild(std::move(g));
  }
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarValores() {
  const auto& v = NFSe.Servico.Valores;
  const Currency zero;
  auto no = CriarElemento("valores");

  auto serv = CriarElemento("vServPrest");
  Por(*serv, AdicionarCampo(tcDe2, "#1", "vReceb", 1, 15, 0, Variant(v.ValorRecebido)));
  Por(*serv, AdicionarCampo(tcDe2, "#1", "vServ", 1, 15, 0, Variant(v.ValorServicos)));
  no->AppendChild(std::move(serv));

  // One positive discount is enough to open the group, and both fields are then passed on as
  // optional.
  if (v.DescontoIncondicionado > zero || v.DescontoCondicionado > zero) {
    auto g = CriarElemento("vDescCondIncond");
    Por(*g, AdicionarCampo(tcDe2, "#1", "vDescIncond", 1, 15, 0, Variant(v.DescontoIncondicionado)));
    Por(*g, AdicionarCampo(tcDe2, "#1", "vDescCond", 1, 15, 0, Variant(v.DescontoCondicionado)));
    no->AppendChild(std::move(g));
  }

  if (v.AliquotaDeducoes > 0 || v.ValorDeducoes > zero || v.DocDeducao.Count() > 0) {
    auto g = CriarElemento("vDedRed");
    // Only one form of deduction is written: the percentage first, then the amount, then the
    // documents. A note with a rate of 10, an amount of 50 and two documents gives pDR alone.
    if (v.AliquotaDeducoes > 0) {
      Por(*g, Decimal2("pDR", 1, 5, 1, v.AliquotaDeducoes));
    } else if (v.ValorDeducoes > zero) {
      Por(*g, AdicionarCampo(tcDe2, "#1", "vDR", 1, 15, 1, Variant(v.ValorDeducoes)));
    } else {
      auto docs = CriarElemento("documentos");
      for (int i = 0; i < v.DocDeducao.Count(); ++i) Por(*docs, GerarDocDedRed(v.DocDeducao[i]));
      // Counted after the loop, so a list above the limit is written whole and also alerted.
      AlertaOcorrencias("docDedRed", v.DocDeducao.Count(), kMaxDocumentosDeducao);
      g->AppendChild(std::move(docs));
    }
    no->AppendChild(std::move(g));
  }
  Por(*no, GerarTrib());
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarDocDedRed(const TDocDeducaoCollectionItem& d) {
  auto no = CriarElemento("docDedRed");
  // One identifier per document, the first filled in this order: the national note's key, the NF-e
  // key, the municipal note, the paper note, another fiscal document. Any later ones are ignored,
  // and if none is filled the plain number is passed as an optional field.
  if (!Vazio(d.chNFSe)) {
    Por(*no, Texto("chNFSe", 50, 50, 1, d.chNFSe));
  } else if (!Vazio(d.chNFe)) {
    Por(*no, Texto("chNFe", 44, 44, 1, d.chNFe));
  } else if (!Vazio(d.NFSeMun.cMunNFSeMun)) {
    auto g = CriarElemento("NFSeMun");
    Por(*g, Texto("cMunNFSeMun", 7, 7, 1, d.NFSeMun.cMunNFSeMun));
    Por(*g, Texto("nNFSeMun", 15, 15, 1, d.NFSeMun.nNFSeMun));
    Por(*g, Texto("cVerifNFSeMun", 1, 9, 1, d.NFSeMun.cVerifNFSeMun));
    no->AppendChild(std::move(g));
  } else if (!Vazio(d.NFNFS.nNFS)) {
    auto g = CriarElemento("NFNFS");
    Por(*g, Texto("nNFS", 7, 7, 1, d.NFNFS.nNFS));
    Por(*g, Texto("modNFS", 15, 15, 1, d.NFNFS.modNFS));
    Por(*g, Texto("serieNFS", 1, 15, 1, d.NFNFS.serieNFS));
    no->AppendChild(std::move(g));
  } else if (!Vazio(d.nDocFisc)) {
    Por(*no, Texto("nDocFisc", 1, 255, 1, d.nDocFisc));
  } else {
    Por(*no, Texto("nDoc", 1, 255, 0, d.nDoc));
  }
  Por(*no, Texto("tpDedRed", 1, 2, 1, tpDedRedToStr(d.tpDedRed)));
  Por(*no, Texto("xDescOutDed", 1, 150, 0, d.xDescOutDed));
  Por(*no, Data("dtEmiDoc", d.dtEmiDoc));
  Por(*no, AdicionarCampo(tcDe2, "#1", "vDedutivelRedutivel", 1, 15, 1, Variant(d.vDedutivelRedutivel)));
  Por(*no, AdicionarCampo(tcDe2, "#1", "vDeducaoReducao", 1, 15, 1, Variant(d.vDeducaoReducao)));
  const auto& f = d.fornec;
  // The supplier is written as a full party, with its address when it has a municipality or a
  // country. GerarReeRepRes writes its supplier with just the document and the name.
  if (!Vazio(f.RazaoSocial))
    Por(*no, GerarParte("fornec", Parte::Fornecedor, f.Identificacao, f.RazaoSocial, f.Endereco, f.Contato,
                        !Vazio(f.Endereco.CodigoMunicipio) || f.Endereco.CodigoPais != 0));
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTrib() {
  const auto& v = NFSe.Servico.Valores;
  const Currency zero;
  auto no = CriarElemento("trib");

  const auto& m = v.tribMun;
  auto mun = CriarElemento("tribMun");
  Por(*mun, Texto("tribISSQN", 1, 1, 1, tribISSQNToStr(m.tribISSQN)));
  if (m.cPaisResult > 0) Por(*mun, Texto("cPaisResult", 2, 2, 0, CodigoPaisToSiglaISO2(m.cPaisResult)));
  if (!Vazio(m.nBM)) {
    auto g = CriarElemento("BM");
    Por(*g, Texto("tpBM", 1, 1, 1, tpBMToStr(m.tpBM)));
    Por(*g, Texto("nBM", 14, 14, 1, m.nBM));
    // A reduction is given as an amount or as a percentage. A positive amount wins; otherwise the
    // percentage is passed as a required field, even when it is zero.
    if (m.vRedBCBM > zero) Por(*g, AdicionarCampo(tcDe2, "#1", "vRedBCBM", 1, 15, 1, Variant(m.vRedBCBM)));
    else Por(*g, Decimal2("pRedBCBM", 1, 5, 1, m.pRedBCBM));
    mun->AppendChild(std::move(g));
  }
  if (!Vazio(m.nProcesso)) {
    auto g = CriarElemento("exigSusp");
    Por(*g, Texto("tpSusp", 1, 1, 1, tpSuspToStr(m.tpSusp)));
    Por(*g, Texto("nProcesso", 30, 30, 1, m.nProcesso));
    mun->AppendChild(std::move(g));
  }
  // The kind of immunity only makes sense for an immune operation, so a value left in the note
  // under another tribISSQN is ignored.
  if (m.tribISSQN == tiImunidade) Por(*mun, Texto("tpImunidade", 1, 1, 0, tpImunidadeToStr(m.tpImunidade)));
  Por(*mun, Decimal2("pAliq", 1, 3, 0, m.pAliq));
  Por(*mun, Texto("tpRetISSQN", 2, 2, 1, tpRetISSQNToStr(m.tpRetISSQN)));
  no->AppendChild(std::move(mun));

  const auto& f = v.tribFed;
  // The CST and the kind of withholding are left out of this test: without a base, a rate or an
  // amount they do not open the piscofins group.
  const bool pisCofins = f.vBCPisCofins > zero || f.pAliqPis > 0 || f.pAliqCofins > 0 || f.vPis > zero ||
                         f.vCofins > zero;
  // Withheld amounts can stand alone: with only vRetIRRF at 15.00, tribFed is written without a
  // piscofins group.
  if (pisCofins || f.vRetCP > zero || f.vRetIRRF > zero || f.vRetCSLL > zero) {
    auto fed = CriarElemento("tribFed");
    if (pisCofins) {
      auto g = CriarElemento("piscofins");
      Por(*g, Texto("CST", 2, 2, 1, CSTToStr(f.CST)));
      Por(*g, AdicionarCampo(tcDe2, "#1", "vBCPisCofins", 1, 15, 0, Variant(f.vBCPisCofins)));
      Por(*g, Decimal2("pAliqPis", 1, 5, 0, f.pAliqPis));
      Por(*g, Decimal2("pAliqCofins", 1, 5, 0, f.pAliqCofins));
      Por(*g, AdicionarCampo(tcDe2, "#1", "vPis", 1, 15, 0, Variant(f.vPis)));
      Por(*g, AdicionarCampo(tcDe2, "#1", "vCofins", 1, 15, 0, Variant(f.vCofins)));
      Por(*g, Texto("tpRetPisCofins", 1, 1, 0, tpRetPisCofinsToStr(f.tpRetPisCofins)));
      fed->AppendChild(std::move(g));
    }
    Por(*fed, AdicionarCampo(tcDe2, "#1", "vRetCP", 1, 15, 0, Variant(f.vRetCP)));
    Por(*fed, AdicionarCampo(tcDe2, "#1", "vRetIRRF", 1, 15, 0, Variant(f.vRetIRRF)));
    Por(*fed, AdicionarCampo(tcDe2, "#1", "vRetCSLL", 1, 15, 0, Variant(f.vRetCSLL)));
    no->AppendChild(std::move(fed));
  }

  const auto& t = v.totTrib;
  auto tot = CriarElemento("totTrib");
  // The total tax burden takes one of four forms, tried in this order: amounts, percentages, the
  // single Simples Nacional percentage, and the bare indicator. One positive value selects its
  // form and all three levels are then written, so 10.00 federal alone also passes zeros for state
  // and municipality. If both amounts and percentages are filled, the percentages are dropped.
  if (t.vTotTribFed > zero || t.vTotTribEst > zero || t.vTotTribMun > zero) {
    auto g = CriarElemento("vTotTrib");
    Por(*g, AdicionarCampo(tcDe2, "#1", "vTotTribFed", 1, 15, 1, Variant(t.vTotTribFed)));
    Por(*g, AdicionarCampo(tcDe2, "#1", "vTotTribEst", 1, 15, 1, Variant(t.vTotTribEst)));
    Por(*g, AdicionarCampo(tcDe2, "#1", "vTotTribMun", 1, 15, 1, Variant(t.vTotTribMun)));
    tot->AppendChild(std::move(g));
  } else if (t.pTotTribFed > 0 || t.pTotTribEst > 0 || t.pTotTribMun > 0) {
    auto g = CriarElemento("pTotTrib");
    Por(*g, Decimal2("pTotTribFed", 1, 5, 1, t.pTotTribFed));
    Por(*g, Decimal2("pTotTribEst", 1, 5, 1, t.pTotTribEst));
    Por(*g, Decimal2("pTotTribMun", 1, 5, 1, t.pTotTribMun));
    tot->AppendChild(std::move(g));
  } else if (t.indTotTrib == indSim) {
    Por(*tot, Decimal2("pTotTribSN", 1, 5, 1, t.pTotTribSN));
  } else {
    Por(*tot, Texto("indTotTrib", 1, 1, 1, indTotTribToStr(t.indTotTrib)));
  }
  no->AppendChild(std::move(tot));
  return no;
}

// The reform's group (infDPS/IBSCBS), written where the note names its operation indicator.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarIBSCBS() {
  const auto& g = NFSe.IBSCBS;
  if (Vazio(g.cIndOp)) return nullptr;
  auto no = CriarElemento("IBSCBS");
  Por(*no, Inteiro("finNFSe", 1, 1, 1, g.finNFSe));
  Por(*no, Inteiro("indFinal", 1, 1, 1, g.indFinal));
  Por(*no, Texto("cIndOp", 6, 6, 1, g.cIndOp, "Código indicador da operação"));
  // Zero means not informed for this code and for the optional ones below, so they are skipped
  // instead of being written as 0. finNFSe, indFinal and indDest have no such test, because zero
  // is passed on for them like any other value.
  if (g.tpOper > 0) Por(*no, Inteiro("tpOper", 1, 1, 1, g.tpOper));
  Por(*no, GerarReferencias("gRefNFSe", g.refNFSe));
  if (g.tpEnteGov > 0) Por(*no, Inteiro("tpEnteGov", 1, 1, 1, g.tpEnteGov));
  // The note keeps this code as a number and the XML needs two characters, so 1 becomes "01".
  if (g.tpNFCredito > 0) Por(*no, Texto("tpNFCredito", 2, 2, 1, Largura(std::to_string(g.tpNFCredito), 2)));
  if (g.tpNFDebito > 0) Por(*no, Texto("tpNFDebito", 2, 2, 1, Largura(std::to_string(g.tpNFDebito), 2)));
  // Written only as 1: when the flag is off the element is absent, not 0.
  if (g.indDoacao) Por(*no, Inteiro("indDoacao", 1, 1, 1, 1));
  Por(*no, Inteiro("indDest", 1, 1, 1, g.indDest));
  // The recipient's data is used only when indDest is 1; with any other value a filled dest is
  // ignored.
  if (g.indDest == 1) Por(*no, GerarDestinatario());
  Por(*no, GerarImovel());
  Por(*no, GerarValoresIBSCBS());
  return no;
}

// Serves both the referenced notes and the advance payments, which differ only in the name of the
// enclosing group. An empty list gives null, so no empty group is written.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarReferencias(const char* grupo,
                                                                  const std::vector<std::string>& chaves) {
  if (chaves.empty()) return nullptr;
  auto no = CriarElemento(grupo);
  for (const auto& c : chaves) Por(*no, Texto("refNFSe", 50, 50, 1, c, "Chave da NFS-e referenciada"));
  AlertaOcorrencias("refNFSe", static_cast<int>(chaves.size()), 99);
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarDestinatario() {
  const auto& d = NFSe.IBSCBS.dest;
  auto no = CriarElemento("dest");
  PorDocumento(*no, d.Identificacao);
  Por(*no, Texto("xNome", 1, 150, 1, d.RazaoSocial, "Nome do destinatário"));
  if (!Vazio(d.Endereco.CodigoMunicipio) || d.Endereco.CodigoPais != 0)
    Por(*no, GerarEnderecoParte(Parte::Tomador, d.Endereco));
  Por(*no, Texto("fone", 6, 20, 0, d.Contato.Telefone));
  Por(*no, Texto("email", 1, 80, 0, d.Contato.Email));
  return no;
}

// The property of an operation on real estate (the indicators 020101, 020201 and 020301): its CIB, or its
// address.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarImovel() {
  const auto& i = NFSe.IBSCBS.imovel;
  if (Vazio(i.cCIB) && Vazio(i.inscImobFisc) && Vazio(i.Endereco.CEP) && Vazio(i.Endereco.Endereco)) return nullptr;
  auto no = CriarElemento("imovel");
  Por(*no, Texto("inscImobFisc", 1, 30, 0, i.inscImobFisc));
  // The property registration above may go with either form, but the CIB and the address exclude
  // each other, and the CIB wins.
  if (!Vazio(i.cCIB)) Por(*no, Texto("cCIB", 8, 8, 1, i.cCIB));
  else Por(*no, GerarEnderecoLocal(i.Endereco));
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarValoresIBSCBS() {
  const auto& g = NFSe.IBSCBS;
  auto no = CriarElemento("valores");
  // The documents share one gReeRepRes, opened only if there are any, while each deduction below
  // gets its own gDedRedIBSCBS directly under valores.
  if (g.ReeRepRes.Count() > 0) {
    auto grupo = CriarElemento("gReeRepRes");
    for (int i = 0; i < g.ReeRepRes.Count(); ++i) Por(*grupo, GerarReeRepRes(g.ReeRepRes[i]));
    AlertaOcorrencias("documentos", g.ReeRepRes.Count(), kMaxDocumentosDeducao);
    no->AppendChild(std::move(grupo));
  }
  for (int i = 0; i < g.DedRed.Count(); ++i) {
    const auto& d = g.DedRed[i];
    auto ded = CriarElemento("gDedRedIBSCBS");
    Por(*ded, Texto("tpDedRedIBSCBS", 2, 2, 1, Largura(std::to_string(d.tpDedRedIBSCBS), 2)));
    Por(*ded, Texto("xTpDedRedIBSCBS", 1, 150, 0, d.xTpDedRedIBSCBS));
    Por(*ded, Dinheiro("vlrDedRedIBSCBS", 1, d.vlrDedRedIBSCBS));
    no->AppendChild(std::move(ded));
  }
  Por(*no, GerarTribIBSCBS());
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarReeRepRes(const TDocReeRepRes& d) {
  auto no = CriarElemento("documentos");
  // The kind of document is chosen in order: a positive key type means a national electronic
  // document, a filled municipality another fiscal document, and anything else a non-fiscal one.
  // Each kind has its own group, and the fields of the other two are ignored.
  if (d.tipoChaveDFe > 0) {
    auto g = CriarElemento("dFeNacional");
    Por(*g, Inteiro("tipoChaveDFe", 1, 1, 1, d.tipoChaveDFe));
    Por(*g, Texto("xTipoChaveDFe", 1, 255, 0, d.xTipoChaveDFe));
    Por(*g, Texto("chaveDFe", 1, 50, 1, d.chaveDFe));
    no->AppendChild(std::move(g));
  } else if (!Vazio(d.cMunDocFiscal)) {
    auto g = CriarElemento("docFiscalOutro");
    Por(*g, Texto("cMunDocFiscal", 7, 7, 1, d.cMunDocFiscal));
    Por(*g, Texto("nDocFiscal", 1, 255, 1, d.nDocFiscal));
    Por(*g, Texto("xDocFiscal", 1, 255, 1, d.xDocFiscal));
    no->AppendChild(std::move(g));
  } else {
    auto g = CriarElemento("docOutro");
    Por(*g, Texto("nDoc", 1, 255, 1, d.nDoc));
    Por(*g, Texto("xDoc", 1, 255, 1, d.xDoc));
    no->AppendChild(std::move(g));
  }
  const auto& f = d.fornec;
  if (!Vazio(f.RazaoSocial)) {
    auto g = CriarElemento("fornec");
    PorDocumento(*g, f.Identificacao);
    Por(*g, Texto("xNome", 1, 150, 1, f.RazaoSocial));
    no->AppendChild(std::move(g));
  }
  Por(*no, Data("dtEmiDoc", d.dtEmiDoc));
  Por(*no, Data("dtCompDoc", d.dtCompDoc));
  Por(*no, Texto("tpReeRepRes", 2, 2, 1, Largura(std::to_string(d.tpReeRepRes), 2)));
  Por(*no, Texto("xTpReeRepRes", 1, 150, 0, d.xTpReeRepRes));
  Por(*no, Dinheiro("vlrReeRepRes", 1, d.vlrReeRepRes));
  return no;
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarTribIBSCBS() {
  const auto& g = NFSe.IBSCBS;
  auto trib = CriarElemento("trib");
  // This inner group is filled while detached and moved into trib at the end; no must not be used
  // after that move.
  auto no = CriarElemento("gIBSCBS");
  // The codes are padded on the left to their full width, so a CST of "10" becomes "010" and a
  // cClassTrib of "1" becomes "000001".
  Por(*no, Texto("CST", 3, 3, 1, Largura(g.CST, 3), "CST do IBS e da CBS"));
  Por(*no, Texto("cClassTrib", 6, 6, 1, Largura(g.cClassTrib, 6), "Classificação tributária do IBS e da CBS"));
  if (!Vazio(g.cCredPres)) Por(*no, Texto("cCredPres", 2, 2, 1, Largura(g.cCredPres, 2)));
  // The regular taxation group depends on its classification code alone; a CSTReg without it is
  // not written.
  if (!Vazio(g.cClassTribReg)) {
    auto r = CriarElemento("gTribRegular");
    Por(*r, Texto("CSTReg", 3, 3, 1, Largura(g.CSTReg, 3)));
    Por(*r, Texto("cClassTribReg", 6, 6, 1, Largura(g.cClassTribReg, 6)));
    no->AppendChild(std::move(r));
  }
  // A flag, not the percentages, opens this group, so a deferral of zero can still be declared and
  // all three percentages are passed as required. The credit reversal below works the same way.
  if (g.diferimento) {
    auto d = CriarElemento("gDif");
    Por(*d, Percentual("pDifUF", 1, g.pDifUF));
    Por(*d, Percentual("pDifMun", 1, g.pDifMun));
    Por(*d, Percentual("pDifCBS", 1, g.pDifCBS));
    no->AppendChild(std::move(d));
  }
  if (g.estornoCredito) {
    auto e = CriarElemento("gEstornoCred");
    Por(*e, Dinheiro("vIBSEstCred", 1, g.vIBSEstCred));
    Por(*e, Dinheiro("vCBSEstCred", 1, g.vCBSEstCred));
    no->AppendChild(std::move(e));
  }
  Por(*no, GerarReferencias("gPagAntecipado", g.refPagAntecipado));
  trib->AppendChild(std::move(no));
  return trib;
}

}  // namespace nfse::provider
