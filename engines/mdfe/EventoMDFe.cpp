/*
 * Turns MDF-e events into XML and back, and also loads them from INI text. A constant table ties
 * an event type to its texts, detail group, schema and file suffix, and the name lookups, the
 * writer and the file naming all consult it. Writing starts from the first item of the batch:
 * GerarXML emits the envelope, GerarDetalhe the part that depends on the type, and an already
 * filled signature goes last. Reading runs the other way, with TRetEventoMDFe parsing the event
 * and the authority's answer, and LerXMLFromString copying the result into a new batch item. The
 * writer object is shared between calls, so each generation first empties its text and its alerts.
 */
#include "engines/mdfe/EventoMDFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeEvent.h"
#include "engines/core/dfe/DfeIniForm.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/mdfe/MDFeR.h"
#include "engines/mdfe/MDFeW.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"

#include <cctype>

namespace pmdfeEventoMDFe {

using namespace dfeConversao;

namespace detail_tipos {

// One row per type: descEvento, its printed title, detail group, detail schema and file suffix.
struct TipoMDFe {
  TpcnTpEvento tipo;
  // Goes into the XML as descEvento and is returned without a null test, so a row needs a text
  // here. It carries no accents, unlike titulo.
  const char* desc;
  // May be null, and then DescricaoTipoEvento shows desc instead.
  const char* titulo;
  // Null means that the writer produces no detail for the type. A row that names a group also
  // needs its own case in GerarDetalhe, or the group would carry nothing but descEvento.
  const char* grupo;
  // Kept apart from grupo because the two can differ: teInclusaoDFe writes evIncDFeMDFe but uses
  // the schema evInclusaoDFeMDFe.
  const char* schema;
  // Null makes SufixoDoEvento return an empty text, on which ObterNomeArquivo raises.
  const char* sufixo;
};

// The lookup takes the first row whose tipo matches, so a second row for the same type would have
// no effect.
constexpr TipoMDFe kTipos[] = {
    {teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e", "evCancMDFe", "evCancMDFe", "-can-eve.xml"},
    {teEncerramento, "Encerramento", "ENCERRAMENTO", "evEncMDFe", "evEncMDFe", "-ped-eve.xml"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSÃO CONDUTOR", "evIncCondutorMDFe", "evIncCondutorMDFe", "-inc-eve.xml"},
    {teInclusaoDFe, "Inclusao DF-e", "INCLUSÃO DF-e", "evIncDFeMDFe", "evInclusaoDFeMDFe", "-inc-eve.xml"},
    {tePagamentoOperacao, "Pagamento Operacao MDF-e", nullptr, "evPagtoOperMDFe", "evPagtoOperMDFe", nullptr},
    {teConfirmaServMDFe, "Confirmacao Servico Transporte", nullptr, "evConfirmaServMDFe", "evConfirmaServMDFe", nullptr},
    {teAlteracaoPagtoServMDFe, "Alteracao Pagamento Servico MDFe", nullptr, "evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe", nullptr},
    {teEncerramentoFisco, "Encerramento Fisco", "ENCERRAMENTO FISCO", nullptr, nullptr, nullptr},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRID", nullptr, nullptr, nullptr},
    // Types of other documents the engine only shows.
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA", nullptr, nullptr, nullptr},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO", nullptr, nullptr, nullptr},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO", nullptr, nullptr, nullptr},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO", nullptr, nullptr, nullptr},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA", nullptr, nullptr, nullptr},
    {teEPEC, "EPEC", "EPEC", nullptr, nullptr, nullptr},
    {teEPECNFe, "EPEC", "EPEC", nullptr, nullptr, nullptr},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL", nullptr, nullptr, nullptr},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM", nullptr, nullptr, nullptr},
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr, nullptr, nullptr, nullptr},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr, nullptr, nullptr, nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr, nullptr, nullptr, nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr, nullptr, nullptr, nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr, nullptr, nullptr, nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr, nullptr, nullptr, nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr, nullptr, nullptr, nullptr},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr, nullptr, nullptr, nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr, nullptr, nullptr, nullptr},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr, nullptr, nullptr, nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr, nullptr, nullptr, nullptr},
};

// Linear search returning a pointer into the constant table, which stays valid for the whole run.
// A type without a row gives nullptr, and the callers below test for it before they read a column.
const TipoMDFe* Tipo(TpcnTpEvento t) {
  for (const TipoMDFe& r : kTipos)
    if (r.tipo == t) return &r;
  return nullptr;
}

}  // namespace detail_tipos

using namespace detail_tipos;

// Falls back to the key when no authority was stored: a key starting with 35 gives 3 * 10 + 5 =
// 35. The size is tested before the two characters are read, so an empty or one-character key
// gives 0. As 0 stands for "not stored", SetcOrgao(0) brings the fallback back.
int TInfEvento::cOrgao() const {
  if (FcOrgao != 0) return FcOrgao;
  if (chMDFe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chMDFe[0])) ||
      !std::isdigit(static_cast<unsigned char>(chMDFe[1])))
    return 0;
  return (chMDFe[0] - '0') * 10 + (chMDFe[1] - '0');
}

// Comes from the table by tpEvento, not from detEvento.descEvento, which holds the text read from
// a document.
std::string TInfEvento::DescEvento() const {
  const TipoMDFe* t = Tipo(tpEvento);
  return t ? t->desc : "";
}

std::string TInfEvento::TipoEvento() const {
  // A type that TpEventoToStr rejects by raising becomes an empty code here, so GerarXML carries
  // on with an empty code instead of being interrupted.
  try {
    return TpEventoToStr(tpEvento);
  } catch (const std::exception&) {
    return {};
  }
}

// Prefers the printed title and falls back to the event's description: teEncerramento gives
// "ENCERRAMENTO", while tePagamentoOperacao, which has no title, gives "Pagamento Operacao MDF-e".
std::string TInfEvento::DescricaoTipoEvento(TpcnTpEvento t) {
  const TipoMDFe* r = Tipo(t);
  if (!r) return "Não Definido";
  return r->titulo ? r->titulo : r->desc;
}

std::string SchemaDoEvento(TpcnTpEvento t) {
  const TipoMDFe* r = Tipo(t);
  return r && r->schema ? r->schema : "";
}

std::string GrupoDoEvento(TpcnTpEvento t) {
  const TipoMDFe* r = Tipo(t);
  return r && r->grupo ? r->grupo : "";
}

// Cuts the detail group out of the event's XML so that it can stand as a document of its own. An
// event type without a group, or XML that lacks it, gives an empty text.
std::string DetalheDoEvento(const std::string& xml, TpcnTpEvento t) {
  const std::string grupo = GrupoDoEvento(t);
  if (grupo.empty()) return {};
  std::string d = dfe::ExtrairElemento(xml, grupo);
  // An xmlns found before the first '>' belongs to the opening tag, so the text is already
  // complete. When there is no xmlns, find gives npos, the largest value, the comparison fails and
  // the namespace is added below.
  if (d.empty() || d.find("xmlns=", 0) < d.find('>')) return d;
  // The insertion point is just after the '<' and the group's name. For evCancMDFe, 10 letters
  // long, that is position 11, right behind "<evCancMDFe".
  return d.insert(1 + grupo.size(), " xmlns=\"" + std::string(dfe::kinds::kNamespaceMDFe) + "\"");
}

std::string SufixoDoEvento(TpcnTpEvento t) {
  const TipoMDFe* r = Tipo(t);
  return r && r->sufixo ? r->sufixo : "";
}

}  // namespace pmdfeEventoMDFe

namespace mdfe {

using namespace dfeConversao;
using pmdfeEventoMDFe::TInfEvento;

namespace detail_eventomdfe {

constexpr const char* kConteudoInvalido = "Conteúdo inválido";

// The state whose offset the event's time carries: the authority's, 90 and 91 as the DF.
std::string UFDoOrgao(int cOrgao) { return cOrgao == 90 || cOrgao == 91 ? "DF" : CUFtoUF(cOrgao); }

}  // namespace detail_eventomdfe

using namespace detail_eventomdfe;

TInfEventoCollectionItem::TInfEventoCollectionItem() : FSignature(std::make_unique<TSignature>()) {}
TInfEventoCollectionItem::~TInfEventoCollectionItem() = default;

// The header only forward-declares dfe::TGerador, so the constructor and destructor have to be
// defined here, where the type is complete, for unique_ptr to create and delete it.
TEventoMDFe::TEventoMDFe() : FGerador(std::make_unique<dfe::TGerador>()) {}
TEventoMDFe::~TEventoMDFe() = default;

bool TEventoMDFe::GerarXML() {
  dfe::TGerador& g = *FGerador;
  // The writer outlives the call. Without these two clears, a second generation would append to
  // the previous XML, and old alerts would make it return false.
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  TInfEventoCollectionItem& item = Evento[0];
  TInfEvento& e = item.InfEvento;
  const std::string versao = "versao=\"" + dfeAuxiliar::EscaparXML(Versao) + "\"";
  // The digits alone serve the id and the series lookup; the chMDFe element further down is
  // written from the field as it is held.
  const std::string chave = qv::text::SoDigitos(e.chMDFe);

  g.wGrupo("eventoMDFe xmlns=\"" + std::string(dfe::kinds::kNamespaceMDFe) + "\" " + versao);
  // The id is stored in the item as well as written, so after this call the caller finds it in
  // InfEvento.Id.
  e.Id = dfe::DfeEventId(dfe::MDFeKind, 0, e.TipoEvento(), chave, e.nSeqEvento);
  g.wGrupo("infEvento Id=\"" + dfeAuxiliar::EscaparXML(e.Id) + "\"");
  // The 54 characters are "ID" (2), the event code (6), the access key (44) and a two-digit
  // sequence (2). A shorter id only records an alert; the writing continues.
  if (e.Id.size() < 54) g.wAlerta("EP04", "ID", "", "ID de Evento inválido");
  // Asked through the getter, so an event without a stored authority carries the state taken from
  // its key.
  g.wCampo(tcInt, "EP05", "cOrgao", 1, 2, 1, e.cOrgao());
  g.wCampo(tcStr, "EP06", "tpAmb", 1, 1, 1, TpAmbToStr(e.tpAmb), "Identificação do Ambiente");

  std::string autor = qv::text::SoDigitos(e.CNPJCPF);
  if (autor.size() == 14) {
    // Series 910 to 969 belong to issuers identified by CPF, kept inside a 14-digit field.
    const std::int64_t serie = DFeUtil::ExtrairSerieChaveAcesso(chave);
    // Dropping the first 3 of the 14 characters leaves the 11 digits of a CPF, which sends the
    // author to the CPF branch below. This must therefore happen before the length is tested
    // again.
    if (serie >= 910 && serie <= 969) autor = autor.substr(3);
  }
  if (autor.size() == 11) {
    g.wCampo(tcStr, "EP07", "CPF", 11, 11, 1, autor, "CPF");
    if (!DFeUtil::ValidarCPF(autor)) g.wAlerta("HP11", "CPF", "CPF", kConteudoInvalido);
  } else if (autor.size() == 14) {
    g.wCampo(tcStr, "EP07", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
    if (!DFeUtil::ValidarCNPJ(autor)) g.wAlerta("HP10", "CNPJ", "CNPJ(MF)", kConteudoInvalido);
  }
  g.wCampo(tcStr, "EP08", "chMDFe", 44, 44, 1, e.chMDFe, "Chave do DFe");
  // A key that fails the check is still written; the alert is what turns the method's result to
  // false.
  if (!DFeUtil::ValidarChave(e.chMDFe)) g.wAlerta("EP08", "chMDFe", "Chave do DFe", "Chave de MDFe inválida");
  const std::string dh = Versao == "3.00"
                             ? dfeAuxiliar::DataHoraComFuso(e.dhEvento, UFDoOrgao(e.cOrgao()), dfeAuxiliar::ObterTimeZoneConf())
                             : dfe::FormatDateTime("yyyy-mm-dd", e.dhEvento) + "T" + dfe::FormatDateTime("hh:nn:ss", e.dhEvento);
  // For version 3.00 the time carries a UTC offset, chosen by the state of the event's authority;
  // for another version it is the plain date and time joined by "T". The maximum of 25 fits the
  // longer form: 19 characters plus 6 for an offset such as -03:00.
  g.wCampo(tcStr, "EP09", "dhEvento", 1, 25, 1, dh);
  g.wCampo(tcStr, "EP10", "tpEvento", 6, 6, 1, e.TipoEvento());
  g.wCampo(tcInt, "EP11", "nSeqEvento", 1, 3, 1, e.nSeqEvento);
  // Both version attributes come from the batch's Versao. The event's own versaoEvento is filled
  // on reading and is not used here.
  g.wGrupo("detEvento versaoEvento=\"" + dfeAuxiliar::EscaparXML(Versao) + "\"");
  GerarDetalhe(e);
  g.wGrupo("/detEvento");
  g.wGrupo("/infEvento");
  TSignature& sig = item.signature();
  // The URI tells whether the signature has been filled in. An unsigned event is written without a
  // Signature group, and a signed one gets it after infEvento closes, beside the content it refers
  // to.
  if (!sig.URI.empty()) {
    // The signature is produced by its own writer, so the indentation option is copied to keep
    // both texts in the same format before they are joined.
    sig.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    sig.GerarXML();
    g.wTexto(sig.Gerador.ArquivoFormatoXML);
  }
  g.wGrupo("/eventoMDFe");
  return g.ListaDeAlertas.empty();
}

// Writes the group inside detEvento. The table decides whether there is one, and the switch
// decides its fields, whose order is the order of the XML. With no group for the type nothing is
// written, and detEvento stays empty.
void TEventoMDFe::GerarDetalhe(const TInfEvento& e) {
  dfe::TGerador& g = *FGerador;
  const pmdfeEventoMDFe::TDetEvento& d = e.detEvento;
  const std::string grupo = pmdfeEventoMDFe::GrupoDoEvento(e.tpEvento);
  if (grupo.empty()) return;
  const std::string desc = e.DescEvento();
  // Chooses only the field identifier passed to the writer with descEvento; the element itself is
  // the same for both values.
  const bool principal = e.tpEvento == teCancelamento || e.tpEvento == teEncerramento;
  g.wGrupo(grupo);
  // The maximum length is the text's own size, so a description from the table cannot exceed it.
  g.wCampo(tcStr, principal ? "EP02" : "HP02", "descEvento", 5, static_cast<std::int16_t>(desc.size()), 1, desc);
  switch (e.tpEvento) {
    case teCancelamento:
      g.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
      g.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
      break;
    case teEncerramento:
      g.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
      g.wCampo(tcDat, "EP04", "dtEnc", 10, 10, 1, dfe::Data(d.dtEnc));
      g.wCampo(tcInt, "EP05", "cUF", 2, 2, 1, d.cUF);
      g.wCampo(tcInt, "EP06", "cMun", 7, 7, 1, d.cMun);
      // The element exists only for "yes"; with tiNao it is left out instead of being written with
      // another value.
      if (d.indEncPorTerceiro == tiSim) g.wCampo(tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, "1");
      break;
    case teInclusaoCondutor:
      g.wGrupo("condutor");
      g.wCampo(tcStr, "EP03", "xNome", 1, 60, 1, d.xNome);
      g.wCampo(tcStr, "EP04", "CPF", 11, 11, 1, d.CPF);
      g.wGrupo("/condutor");
      break;
    case teInclusaoDFe:
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, d.nProt);
      g.wCampo(tcInt, "HP04", "cMunCarrega", 7, 7, 1, d.cMunCarrega);
      g.wCampo(tcStr, "HP05", "xMunCarrega", 2, 60, 1, d.xMunCarrega);
      // An empty list writes no infDoc group, and the event still gets its other fields.
      for (int i = 0; i < d.infDoc.Count(); ++i) {
        g.wGrupo("infDoc");
        g.wCampo(tcInt, "HP07", "cMunDescarga", 7, 7, 1, d.infDoc[i].cMunDescarga);
        g.wCampo(tcStr, "HP08", "xMunDescarga", 2, 60, 1, d.infDoc[i].xMunDescarga);
        g.wCampo(tcStr, "HP09", "chNFe", 44, 44, 1, d.infDoc[i].chNFe);
        g.wGrupo("/infDoc");
      }
      break;
    case tePagamentoOperacao:
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, d.nProt);
      g.wGrupo("infViagens");
      // Both trip numbers are written with a fixed width of 5 digits, so 7 becomes 00007.
      g.wCampo(tcStr, "#", "qtdViagens", 5, 5, 1, dfeAuxiliar::PreencherZeros(d.infViagens.qtdViagens, 5));
      g.wCampo(tcStr, "#", "nroViagem", 5, 5, 1, dfeAuxiliar::PreencherZeros(d.infViagens.nroViagem, 5));
      g.wGrupo("/infViagens");
      for (int i = 0; i < d.infPag.Count(); ++i) GerarInfPag(g, d.infPag[i], false);
      break;
    case teConfirmaServMDFe: g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, d.nProt); break;
    case teAlteracaoPagtoServMDFe:
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, d.nProt);
      // This event type writes a single payment, the first, where tePagamentoOperacao writes the
      // whole list. The count is tested because indexing an empty list raises a range error.
      if (d.infPag.Count() > 0) GerarInfPag(g, d.infPag[0], false);
      break;
    default: break;
  }
  g.wGrupo("/" + grupo);
}

// The suffix follows the argument and the key follows the first event of the batch, whatever that
// event's own type is. The suffix is tested first, so a type without one raises EventoException
// even on an empty batch. For teCancelamento the name is the key's digits followed by
// "-can-eve.xml".
std::string TEventoMDFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const {
  const std::string sufixo = pmdfeEventoMDFe::SufixoDoEvento(tpEvento);
  if (sufixo.empty()) throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  return qv::text::SoDigitos(Evento[0].InfEvento.chMDFe) + sufixo;
}

bool TEventoMDFe::LerXML(const std::string& CaminhoArquivo) {
  auto texto = qv::text::LeArquivo(CaminhoArquivo);
  // An unreadable file raises, while a readable file with unusable content makes the call below
  // return false.
  if (!texto) throw dfe::EArquivo("Arquivo: " + CaminhoArquivo + " não encontrado.");
  return LerXMLFromString(*texto);
}

bool TEventoMDFe::LerXMLFromString(const std::string& AXML) {
  TRetEventoMDFe ret;
  const bool ok = ret.LerXml(AXML);
  TInfEventoCollectionItem& item = Evento.New();
  // Taken through the getter, which resolves a missing authority from the key, and stored again
  // below. From then on the value is fixed in the item and no longer follows a change of chMDFe.
  const int orgao = ret.InfEvento.cOrgao();
  item.InfEvento = ret.InfEvento;
  item.InfEvento.SetcOrgao(orgao);
  item.signature().Assign(ret.signature());
  // Only the first answer is kept, as the item holds a single one. Without an answer in the text,
  // RetInfEvento keeps its defaults.
  if (ret.retEvento.Count() > 0) item.RetInfEvento = ret.retEvento[0].RetInfEvento;
  return ok;
}

namespace detail_eventomdfe {

// INI text as given, or the text of the INI file it names.
std::string TextoIni(const std::string& entrada) {
  // A line break or a '[' marks the argument as INI content, since a section header needs the
  // bracket. What has neither is treated as a path, after the next test.
  if (entrada.find('\n') != std::string::npos || entrada.find('[') != std::string::npos) return entrada;
  // One line holding both '<' and '>' is taken for XML and refused, as an empty text is, instead
  // of being looked up as a file name.
  const bool pareceXML = entrada.find('<') != std::string::npos && entrada.find('>') != std::string::npos;
  if (entrada.empty() || pareceXML) throw EventoException("Texto INI informado não é válido.");
  auto texto = qv::text::LeArquivo(entrada);
  if (!texto) throw EventoException("Arquivo: " + entrada + " não encontrado.");
  return *texto;
}

// Reads the numbered payment sections into one event's detail. Without a section infPag001 it
// returns before the clear and leaves the list as it was.
void LerPagamentos(const dfe::iniForm::Leitor& ini, pmdfeEventoMDFe::TDetEvento& d) {
  namespace f = dfe::iniForm;
  if (!ini.Secao("infPag001")) return;
  d.infPag.Clear();
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string s = "infPag" + f::Num(i, 3);
    // The numbering must have no gaps: the first section with neither identification ends the
    // list, so with infPag001 and infPag003 alone only the first is read.
    if (ini.S(s, "CNPJCPF").empty() && ini.S(s, "idEstrangeiro").empty()) break;
    auto& p = d.infPag.New();
    p.xNome = ini.S(s, "xNome");
    p.idEstrangeiro = ini.S(s, "idEstrangeiro");
    // The foreign identification takes precedence; when it is present, CNPJCPF stays empty even if
    // the section has both.
    if (p.idEstrangeiro.empty()) p.CNPJCPF = ini.S(s, "CNPJCPF");
    p.vContrato = ini.C(s, {"vContrato"});
    p.indPag = f::Cod(StrToTIndPag, ini.S(s, "indPag", "0"));
    p.vAdiant = ini.C(s, {"vAdiant"});
    p.indAntecipaAdiant = ini.S(s, "indAntecipaAdiant", "0") == "1" ? tiSim : tiNao;
    p.tpAntecip = f::Cod(StrToTpAntecip, ini.S(s, "tpAntecip"));
    for (int j = 1; j <= f::Maximo(3); ++j) {
      // The section name joins the payment's number and the component's: Comp001002 is the second
      // component of the first payment. The first name without a vComp key ends the components.
      const std::string sc = "Comp" + f::Num(i, 3) + f::Num(j, 3);
      if (!ini.Tem(sc, "vComp")) break;
      auto& c = p.Comp.New();
      c.tpComp = f::Cod(StrToTComp, ini.S(sc, "tpComp", "01"));
      c.vComp = ini.C(sc, {"vComp"});
      c.xComp = ini.S(sc, "xComp");
    }
    // Instalments are read only for a payment in instalments; for ipVista the infPrazo sections
    // are ignored. Their names follow the same pattern, so infPrazo002001 is the first instalment
    // of the second payment.
    if (p.indPag == ipPrazo)
      for (int j = 1; j <= f::Maximo(3); ++j) {
        const std::string sp = "infPrazo" + f::Num(i, 3) + f::Num(j, 3);
        if (!ini.Tem(sp, "vParcela")) break;
        auto& pz = p.infPrazo.New();
        pz.nParcela = ini.I(sp, {"nParcela"}, 1);
        pz.dVenc = ini.Dt(sp, {"dVenc"});
        pz.vParcela = ini.C(sp, {"vParcela"});
      }
    const std::string sb = "infBanc" + f::Num(i, 3);
    if (ini.Secao(sb)) {
      p.infBanc.PIX = ini.S(sb, "PIX");
      // The three ways of naming the account exclude each other in a fixed order: PIX, then
      // CNPJIPEF, then bank with agency. A later one is read only while the earlier ones are
      // empty.
      if (p.infBanc.PIX.empty()) p.infBanc.CNPJIPEF = ini.S(sb, "CNPJIPEF");
      if (p.infBanc.PIX.empty() && p.infBanc.CNPJIPEF.empty()) {
        p.infBanc.codBanco = ini.S(sb, "codBanco");
        p.infBanc.codAgencia = ini.S(sb, "codAgencia");
      }
    }
  }
}

}  // namespace detail_eventomdfe

bool TEventoMDFe::LerFromIni(const std::string& AIniString) {
  namespace f = dfe::iniForm;
  TMemIniFile arquivo;
  // The text is resolved before the batch is cleared, so an invalid argument or a missing file
  // raises with the current events still in place. An error further down, such as an unreadable
  // date, comes after the clear and leaves the events read so far.
  arquivo.SetText(TextoIni(AIniString));
  const f::Leitor ini(arquivo);
  Evento.Clear();
  idLote = ini.I("EVENTO", {"idLote"}, 0);
  for (int i = 1; i <= f::Maximo(3); ++i) {
    const std::string s = "EVENTO" + f::Num(i, 3);
    // A section without a key ends the batch, so the events must be numbered from EVENTO001
    // without gaps.
    if (ini.S(s, "chMDFe").empty()) break;
    TInfEvento& e = Evento.New().InfEvento;
    e.chMDFe = ini.S(s, "chMDFe");
    // A missing cOrgao is stored as 0, which makes the getter derive the authority from the key
    // read just above.
    e.SetcOrgao(ini.I(s, {"cOrgao"}, 0));
    e.CNPJCPF = ini.S(s, "CNPJCPF");
    e.dhEvento = ini.Dt(s, {"dhEvento"});
    bool ok = false;
    e.tpEvento = dfeConversaoMDFe::StrToTpEventoMDFe(ok, ini.S(s, "tpEvento"));
    e.nSeqEvento = ini.I(s, {"nSeqEvento"}, 1);
    pmdfeEventoMDFe::TDetEvento& d = e.detEvento;
    d.xJust = ini.S(s, "xJust");
    d.nProt = ini.S(s, "nProt");
    d.dtEnc = ini.Dt(s, {"dtEnc"});
    d.cUF = ini.I(s, {"cUF"}, 0);
    d.cMun = ini.I(s, {"cMun"}, 0);
    d.xNome = ini.S(s, "xNome");
    d.CPF = ini.S(s, "CPF");
    d.indEncPorTerceiro = ini.S(s, "indEncPorTerceiro", "0") == "1" ? tiSim : tiNao;
    d.cMunCarrega = ini.I(s, {"cMunCarrega"}, 0);
    d.xMunCarrega = ini.S(s, "xMunCarrega");
    d.infDoc.Clear();
    // Documents use a four-digit number, infDoc0001 onwards, unlike the three digits of the other
    // sections, and the first one without chNFe ends the list.
    for (int j = 1; j <= f::Maximo(4); ++j) {
      const std::string sd = "infDoc" + f::Num(j, 4);
      if (ini.S(sd, "chNFe").empty()) break;
      auto& doc = d.infDoc.New();
      doc.chNFe = ini.S(sd, "chNFe");
      doc.cMunDescarga = ini.I(sd, {"cMunDescarga"}, 0);
      doc.xMunDescarga = ini.S(sd, "xMunDescarga");
    }
    if (ini.Secao("infViagens")) {
      d.infViagens.qtdViagens = ini.I("infViagens", {"qtdViagens"}, 0);
      d.infViagens.nroViagem = ini.I("infViagens", {"nroViagem"}, 0);
    }
    LerPagamentos(ini, d);
  }
  return true;
}

TRetEventoMDFe::TRetEventoMDFe() : FSignature(std::make_unique<TSignature>()) {}
TRetEventoMDFe::~TRetEventoMDFe() = default;

namespace detail_eventomdfe {

// Adapts a converter that reports success through a reference to one that simply returns the
// value. An unknown code therefore does not stop the reading; the field takes whatever value the
// converter falls back to.
template <class E>
E Codigo(E (*conv)(bool&, std::string_view), const std::string& s) {
  bool ok = false;
  return conv(ok, s);
}

// Fills the event and its signature from an eventoMDFe group. It reads the fields of all event
// types without looking at tpEvento, so those that do not belong to the type come from absent
// elements.
void LerEvento(const dfe::DfeGroup& ev, TInfEvento& e, TSignature& sig) {
  const dfe::DfeGroup inf = ev.caminho("infEvento");
  e.Id = inf.atr("Id");
  e.SetcOrgao(inf.i("cOrgao"));
  e.tpAmb = Codigo(StrToTpAmb, inf.s("tpAmb"));
  e.CNPJCPF = inf.caminho("CNPJ").texto();
  // The author has one of two elements, and CPF is consulted only when CNPJ gave no text.
  if (e.CNPJCPF.empty()) e.CNPJCPF = inf.caminho("CPF").texto();
  e.chMDFe = inf.s("chMDFe");
  e.dhEvento = inf.dh("dhEvento");
  e.tpEvento = Codigo(dfeConversaoMDFe::StrToTpEventoMDFe, inf.s("tpEvento"));
  e.nSeqEvento = inf.i("nSeqEvento");
  const dfe::DfeGroup det = inf.caminho("detEvento");
  pmdfeEventoMDFe::TDetEvento& d = e.detEvento;
  e.versaoEvento = det.atr("versaoEvento");
  d.descEvento = det.s("descEvento");
  d.nProt = det.s("nProt");
  d.dtEnc = det.dat("dtEnc");
  d.cUF = det.i("cUF");
  d.cMun = det.i("cMun");
  d.xJust = det.s("xJust");
  // The writer places xNome and CPF inside condutor, and the trip numbers inside infViagens, yet
  // they are asked of detEvento directly. This relies on the lookup reaching nested elements.
  d.xNome = det.s("xNome");
  d.CPF = det.s("CPF");
  d.indEncPorTerceiro = det.s("indEncPorTerceiro") == "1" ? tiSim : tiNao;
  d.cMunCarrega = det.i("cMunCarrega");
  d.xMunCarrega = det.s("xMunCarrega");
  d.infViagens.qtdViagens = det.i("qtdViagens");
  d.infViagens.nroViagem = det.i("nroViagem");
  d.infDoc.Clear();
  for (const dfe::DfeGroup& doc : det.todos("infDoc")) {
    auto& i = d.infDoc.New();
    i.cMunDescarga = doc.i("cMunDescarga");
    i.xMunDescarga = doc.s("xMunDescarga");
    i.chNFe = doc.s("chNFe");
  }
  d.infPag.Clear();
  for (const dfe::DfeGroup& pag : det.todos("infPag")) LerInfPag(pag, d.infPag.New());
  // An event without a Signature group leaves sig untouched; its empty URI is what later keeps
  // GerarXML from writing a signature.
  if (const dfe::DfeGroup s = ev.caminho("Signature")) {
    sig.URI = s.g("Reference").atr("URI");
    sig.DigestValue = s.s("DigestValue");
    sig.SignatureValue = s.s("SignatureValue");
    sig.X509Certificate = s.s("X509Certificate");
    // The digest kind is derived from the algorithm named in SignatureMethod.
    sig.Digest = DFeUtil::DigestDoAlgoritmo(s.g("SignatureMethod").atr("Algorithm"));
  }
}

}  // namespace detail_eventomdfe

bool TRetEventoMDFe::LerXml(const std::string& texto) {
  bool ok = false;
  try {
    const dfe::DfeXmlTree arvore(texto);
    if (!arvore) return false;
    const dfe::DfeGroup raiz = arvore.Raiz();
    // The event may be the root itself or sit inside a wrapper such as procEventoMDFe; both
    // lookups below follow the same rule.
    const dfe::DfeGroup ev = raiz.Nomeado("eventoMDFe") ? raiz : raiz.g("eventoMDFe");
    if (ev) {
      LerEvento(ev, InfEvento, *FSignature);
      ok = true;
    }
    dfe::DfeGroup ret = raiz.Nomeado("retEnvEvento") ? raiz : raiz.g("retEnvEvento");
    // The single answer is looked for only when there is no retEnvEvento, which already encloses
    // its own retEventoMDFe groups.
    if (!ret) ret = raiz.Nomeado("retEventoMDFe") ? raiz : raiz.g("retEventoMDFe");
    // With no answer the result depends on the event alone: true for a lone eventoMDFe, false when
    // neither was found.
    if (!ret) return ok;
    versao = ret.atr("versao");
    // The answer's groups as received, counted past the event's own infEvento.
    int ordem = ev ? 1 : 0;
    for (const dfe::DfeGroup& inf : ret.todos("infEvento")) {
      pmdfeEventoMDFe::TRetInfEvento& r = retEvento.New().RetInfEvento;
      // Occurrences are counted from 0 over the whole text. In a procEventoMDFe the event's
      // infEvento is number 0 and the first answer is number 1; in a bare answer the first is
      // number 0. This expects the event to come before the answer.
      r.XML = dfe::ExtrairElemento(texto, "infEvento", ordem++);
      r.Id = inf.atr("Id");
      r.tpAmb = Codigo(StrToTpAmb, inf.s("tpAmb"));
      r.verAplic = inf.s("verAplic");
      r.cOrgao = inf.i("cOrgao");
      r.cStat = inf.i("cStat");
      r.xMotivo = inf.s("xMotivo");
      r.chMDFe = inf.s("chMDFe");
      r.tpEvento = Codigo(dfeConversaoMDFe::StrToTpEventoMDFe, inf.s("tpEvento"));
      r.xEvento = inf.s("xEvento");
      r.nSeqEvento = inf.i("nSeqEvento");
      r.dhRegEvento = inf.dh("dhRegEvento");
      r.nProt = inf.s("nProt");
      // The totals of the object are overwritten on each turn, so with several answers they show
      // the last one.
      tpAmb = r.tpAmb;
      cStat = r.cStat;
      xMotivo = r.xMotivo;
    }
    // An answer without any infEvento still leaves one entry with default values, so retEvento[0]
    // can be read after a successful call that found an answer.
    if (retEvento.Count() == 0) retEvento.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace mdfe
