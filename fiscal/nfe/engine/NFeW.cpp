/*
 * Turns an NF-e model into its XML text and collects alerts about values that break the layout.
 * GerarXml fixes the version-dependent formats, builds the access key and then hands the main
 * groups to a frame object as callbacks; GerarInfNFe calls the group writers one after another.
 * The group methods go through thin helpers such as Campo, Grupo and Valor into one shared
 * TGerador, which holds the text, the alerts and the current level ID. The formats and the key
 * live in fields set at the start of GerarXml, so a group method relies on that setup having run.
 * The run also writes back into the model: the ID, the check digit, the numeric code and, for
 * older layouts, the recipient's IE indicator.
 */
#include "fiscal/nfe/engine/NFeW.h"

#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/DFeVariant.h"
#include "fiscal/engine/Gerador.h"
#include "fiscal/engine/dfe/DfeKind.h"
#include "fiscal/engine/dfe/DfeWriterFrame.h"
#include "fiscal/engine/ssl/Signature.h"
#include "fiscal/nfe/engine/NFe.h"
#include "fiscal/nfe/engine/NFeTXT.h"
#include "fiscal/nfe/engine/NFeWUtil.h"
#include "fiscal/nfe/engine/ProcNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"

#include <cstdio>

namespace nfe {

namespace detail_nfew {

// GerarDest writes this in place of the recipient's name whenever the document is for the
// homologation environment.
constexpr const char* kDestHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

}  // namespace detail_nfew

TNFeW::TNFeW(TNFe& nfe) : FGerador(std::make_unique<TGerador>()), FNFe(nfe) {
  FGerador->IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
  FGerador->Opcoes.QuebraLinha = ";";
}

// Defined here because destroying the unique_ptr needs the complete TGerador type, which this file
// includes.
TNFeW::~TNFeW() = default;

// ---- Field-writer calls ---------------------------------------------------------------------

void TNFeW::Grupo(std::string_view tag, std::string_view id) { FGerador->wGrupo(tag, id, true); }

// Single route from the group writers to wCampo for ordinary fields. The limits are narrowed to
// short, so min, max and ocorrencias must stay within 32767. Callers pass 1 in ocorrencias for a
// field the layout requires and 0 for an optional one.
void TNFeW::Campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max,
                  int ocorrencias, const dfe::Variant& valor, std::string_view descricao, bool parseTexto,
                  std::string_view atributo) {
  FGerador->wCampo(tipo, id, tag, static_cast<short>(min), static_cast<short>(max), static_cast<short>(ocorrencias),
                   valor, descricao, parseTexto, atributo);
}

// An alert does not stop the writing: the value has normally gone out already, and the entry in
// the alert list is what makes GerarXml return false.
void TNFeW::Alerta(const std::string& id, const std::string& tag, const std::string& descricao,
                   const std::string& msg) {
  FGerador->wAlerta(id, tag, descricao, msg);
}

void TNFeW::AlertaOcorrencias(const std::string& id, const std::string& tag, const std::string& descricao,
                              int maximo) {
  dfe::regras::AlertaOcorrencias(*FGerador, id, tag, descricao, maximo);
}

// Used after a nested group has been written, to put the level ID back to that of the enclosing
// group before its remaining fields follow.
void TNFeW::SetIDNivel(const std::string& id) { FGerador->IDNivel = id; }

void TNFeW::Texto(const std::string& texto) { FGerador->wTexto(texto); }

// Money keeps the tcDe2 format in every layout version, unlike Taxa, whose format follows the
// version.
void TNFeW::Valor(std::string_view id, std::string_view tag, Currency v, int ocorrencias,
                  std::string_view desc) {
  Campo(TpcnTipoCampo::tcDe2, id, tag, 1, 15, ocorrencias, dfe::Variant(v), desc);
}

// Reads FormatoValor4ou2 and FUsar_tcDe4, which GerarXml sets together; changing one without the
// other would pair a format with the wrong width. From version 3.10 the format is tcDe4 with a
// maximum of 7, before it tcDe2 with 5.
void TNFeW::Taxa(std::string_view id, std::string_view tag, Currency v, int ocorrencias,
                 std::string_view desc) {
  Campo(FormatoValor4ou2, id, tag, 1, FUsar_tcDe4 ? 7 : 5, ocorrencias, dfe::Variant(v), desc);
}

// For decimals that fit neither Valor nor Taxa: the caller chooses the format and both limits.
void TNFeW::Dec(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max,
                int ocorrencias, Currency v, std::string_view desc) {
  Campo(tipo, id, tag, min, max, ocorrencias, dfe::Variant(v), desc);
}

// True when the document's layout version is at least versao. The 1e-9 margin absorbs binary
// rounding, so a version that arrives as 3.0999999999999996 still counts as 3.10, while 3.00 does
// not.
bool TNFeW::V(double versao) const { return FNFe.infNFe.Versao >= versao - 1e-9; }

// Writes the clock time as it stands, without shifting it, and from version 3.10 appends the
// offset of the issuer's state. The date, the T and the time make 19 characters, as in
// 2024-05-10T14:30:00; an offset such as -03:00 brings them to the 25 that dhEmi and dhCont ask
// for.
std::string TNFeW::DataHoraUTC(double dataHora) const {
  std::string texto = dfe::FormatDateTime("yyyy-mm-dd", dataHora) + "T" + dfe::FormatDateTime("hh:nn:ss", dataHora);
  if (V(3.10)) texto += dfeAuxiliar::FusoHorarioUF(CUFtoUF(FNFe.Ide.cUF));
  return texto;
}

// ---- Run --------------------------------------------------------------------------------------

std::string TNFeW::ObterNomeArquivo() const {
  // GerarXml replaces the ID with the one from the computed key, so the name follows the model's
  // own ID before a run and the computed one after it.
  return qv::text::CaracteresChave(FNFe.infNFe.ID) + std::string(dfe::NFeKind.fileSuffix);
}

// Produces the whole document in FGerador->ArquivoFormatoXML. The result is true only if no alert
// was raised; on false the text has still been written and the reasons are in ListaDeAlertas.
bool TNFeW::GerarXml() {
  // The generator outlives a run, so alerts left from an earlier call would otherwise make this
  // one return false.
  FGerador->ListaDeAlertas.clear();

  // The version-dependent settings come before any group because the field helpers read them.
  // Version 4.00 gives tcDe4 and tcDe10, version 2.00 gives tcDe2 and tcDe10, and version 1.10
  // gives tcDe2 and tcDe4.
  FVersao = qv::text::NumeroFixo(FNFe.infNFe.Versao, 2);
  FUsar_tcDe4 = V(3.10);
  FormatoValor4ou2 = FUsar_tcDe4 ? TpcnTipoCampo::tcDe4 : TpcnTipoCampo::tcDe2;
  FormatoValor10ou4 = V(2.00) ? TpcnTipoCampo::tcDe10 : TpcnTipoCampo::tcDe4;

  // When an avulsa CNPJ is present it takes the issuer's place in the key. GerarInfNFe uses the
  // same trimmed test to decide on the avulsa group, so key and content agree.
  const std::string documento = Trim(FNFe.Avulsa.CNPJ).empty() ? FNFe.Emit.CNPJCPF : FNFe.Avulsa.CNPJ;
  FChaveNFe = GerarChaveAcesso(FNFe.Ide.cUF, FNFe.Ide.dEmi, documento, FNFe.Ide.serie, FNFe.Ide.nNF,
                               ParaInteiro(TpEmisToStr(FNFe.Ide.tpEmis)), FNFe.Ide.cNF, FNFe.Ide.modelo);
  dfe::DfeWriterFrame quadro(dfe::NFeKind, *FGerador);
  // The ID is replaced even if the model already had one. It must be set before Escrever, which
  // receives it, and before GerarSignature, which refers to it.
  const dfe::DfeChaveEscrita chave = quadro.Chave(FChaveNFe);
  FNFe.infNFe.ID = chave.id;
  // With a complete key the check digit and numeric code go back into the model before GerarIde
  // writes cDV. Otherwise the model keeps the values it had.
  if (chave.completa) {
    FNFe.Ide.cDV = chave.cDV;
    FNFe.Ide.cNF = chave.codigo;
  }

  // Cleared even when the option is off, so that a layout loaded by an earlier run does not stay
  // in force.
  FGerador->LayoutArquivoTXT.clear();
  if (FOpcoes.GerarTXTSimultaneamente) FGerador->LayoutArquivoTXT = LinhasLayoutTXT(FVersao);
  FGerador->ArquivoFormatoXML.clear();
  // Room for the whole text at once (a few kilobytes of header and totals, about one per item):
  // growing it by doubling copied it a dozen times.
  FGerador->ArquivoFormatoXML.reserve(8192 + 1536 * static_cast<std::size_t>(FNFe.Det.Count()));
  FGerador->ArquivoFormatoTXT.clear();
  // Reset here because GerarSignature, which sets it, runs as a callback inside Escrever.
  FAssinaturaGerada = false;

  // The flag tells the frame whether there is a protocol number, that is, whether the document is
  // already authorised. The lambdas run against this same object and generator during the call, so
  // all the state above must be ready by now.
  quadro.Escrever(FVersao, FNFe.infNFe.ID, !FNFe.procNFe().nProt.empty(), [this] { GerarInfNFe(); },
                  [this] { GerarInfNFeSupl(); }, [this] { GerarSignature(); }, [this] { GerarProtNFe(); });
  FGerador->gtAjustarRegistros(FNFe.infNFe.ID);
  return FGerador->ListaDeAlertas.empty();
}

// The calls follow the element order of the layout, which the schema enforces as a sequence; a new
// group has to be inserted at its place there, not appended.
void TNFeW::GerarInfNFe() {
  GerarIde();
  GerarEmit();
  if (!Trim(FNFe.Avulsa.CNPJ).empty()) GerarAvulsa();
  // Only model 65 may go without a recipient, and only when there is no CNPJ/CPF, no foreign
  // identification and the state is not EX. Other models get the group even if it is empty.
  if (!FNFe.Dest.CNPJCPF.empty() || !FNFe.Dest.idEstrangeiro.empty() || FNFe.Dest.EnderDest.UF == "EX" ||
      FNFe.Ide.modelo != 65)
    GerarDest();
  // The street decides whether a pickup or delivery place exists; an address with the other fields
  // filled but a blank street is not written.
  if (!Trim(FNFe.Retirada.xLgr).empty()) GerarRetirada();
  if (!Trim(FNFe.Entrega.xLgr).empty()) GerarEntrega();
  GerarAutXML();
  GerarDet();
  GerarTotal();
  GerarTransp();
  GerarCobr();
  // From 3.00 up to but not including 4.00 payment is written for models other than 55; from 4.00
  // for every model. At 3.10 a model 65 document has the group and a model 55 one does not.
  if ((V(3.00) && FNFe.Ide.modelo != 55) || V(4.00)) GerarPag();
  if (V(4.00)) GerarInfIntermed();
  GerarInfAdic();
  GerarExporta();
  GerarCompra();
  GerarCana();
  if (V(4.00)) GerarInfRespTec();
}

// Without a QR code nothing at all is written, not even an empty group. It relies on the
// generator's current indentation, which GerarXmlInfNFeSupl sets when it calls this on its own.
void TNFeW::GerarInfNFeSupl() {
  const std::string& qrCode = FNFe.infNFeSupl.qrCode;
  if (qrCode.empty()) return;
  Grupo("infNFeSupl", "ZX01");
  // The text is written escaped; without "?p=" it goes in a CDATA section, made safe itself.
  const std::string conteudo =
      qrCode.find("?p=") == std::string::npos ? SecaoCDATA(qrCode) : EscaparTexto(qrCode);
  // The last argument is false because conteudo is already escaped or wrapped in CDATA; the same
  // holds for urlChave below.
  Campo(TpcnTipoCampo::tcStr, "ZX02", "qrCode", 100, 600, 1, conteudo, "", false);
  if (V(4.00))
    Campo(TpcnTipoCampo::tcStr, "ZX03", "urlChave", 21, 85, 1, EscaparTexto(FNFe.infNFeSupl.urlChave), "", false);
  Grupo("/infNFeSupl");
}

// Writes only the supplementary group by borrowing the shared generator: the finished document is
// set aside, the group goes into the emptied buffer, and both document and indentation are put
// back. Without a QR code the result is an empty string. The alert list is not set aside, so
// alerts raised here join those already there.
std::string TNFeW::GerarXmlInfNFeSupl() {
  TGerador& g = *FGerador;
  std::string documento = std::move(g.ArquivoFormatoXML);
  const int nivel = g.Opcoes.NivelIdentacao;
  // A moved-from string has an unspecified value, so it is emptied before anything is appended.
  g.ArquivoFormatoXML.clear();
  // Under NFe, itself under nfeProc once authorised: the indentation it has in the document.
  g.Opcoes.NivelIdentacao = nivel + (FNFe.procNFe().nProt.empty() ? 1 : 2);
  GerarInfNFeSupl();
  std::string grupo = std::move(g.ArquivoFormatoXML);
  g.ArquivoFormatoXML = std::move(documento);
  g.Opcoes.NivelIdentacao = nivel;
  return grupo;
}

void TNFeW::GerarSignature() {
  // Keeps whether a signature group was produced, as the frame reports it. A new frame is built
  // because the one in GerarXml is local to that method; both work on the same generator.
  FAssinaturaGerada =
      dfe::DfeWriterFrame(dfe::NFeKind, *FGerador).Assinatura(FOpcoes.GerarTagAssinatura, FNFe.signature(), FNFe.infNFe.ID);
}

void TNFeW::GerarProtNFe() {
  // The protocol is rebuilt from the values in the model. Its receipt time passes through
  // DataHoraUTC and so gets the offset of the issuer's state. The named initialisers must keep the
  // order in which the structure declares them.
  const TProcNFe& p = FNFe.procNFe();
  Texto(dfe::DfeWriterFrame(dfe::NFeKind, *FGerador)
            .Protocolo(FVersao, {.tpAmb = TpAmbToStr(p.tpAmb),
                                 .verAplic = p.verAplic,
                                 .chave = p.chNFe,
                                 .dhRecbto = DataHoraUTC(p.dhRecbto),
                                 .nProt = p.nProt,
                                 .digVal = p.digVal,
                                 .cStat = p.cStat,
                                 .xMotivo = p.xMotivo,
                                 .cMsg = p.cMsg,
                                 .xMsg = p.xMsg}));
}

// ---- Identification ---------------------------------------------------------------------------

void TNFeW::GerarIde() {
  // The field order is fixed by the layout, and the version decides which fields appear and where
  // the referenced documents go. A failed code check adds an alert after the field, so the invalid
  // value is still visible in the text.
  const TIde& ide = FNFe.Ide;
  Grupo("ide", "B01");
  Campo(TpcnTipoCampo::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
  if (!ValidarCodigoUF(ide.cUF)) Alerta("B02", "cUF", "Código IBGE da UF", kMsgInvalido);
  // The code is cut from the key rather than read from the model. In the 44 characters, state (2),
  // year and month (4), CNPJ (14), model (2), series (3), number (9) and emission type (1) take
  // the first 35, so the code is the eight from index 35 and the check digit is last. A key of
  // another length gives an empty value.
  Campo(TpcnTipoCampo::tcStr, "B03", "cNF", 8, 8, 1, FChaveNFe.size() == 44 ? FChaveNFe.substr(35, 8) : std::string(), "Código numérico que compõe a Chave de Acesso");
  Campo(TpcnTipoCampo::tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
  // Version 4.00 no longer has this field in the identification group.
  if (!V(4.00)) Campo(TpcnTipoCampo::tcStr, "B05", "indPag", 1, 1, 1, IndpagToStr(ide.indPag), "Indicador da forma de pagamento");
  Campo(TpcnTipoCampo::tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Código do Modelo do Documento Fiscal");
  Campo(TpcnTipoCampo::tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
  Campo(TpcnTipoCampo::tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Número do Documento Fiscal");
  // From 3.00 date and time share one field; earlier layouts write a date and, for the exit, a
  // separate time.
  if (V(3.00)) {
    Campo(TpcnTipoCampo::tcStr, "B09", "dhEmi", 25, 25, 1, DataHoraUTC(ide.dEmi), "Data e Hora de emissão do Documento Fiscal");
    // Zero stands for a date that was not given, so the exit time is left out then, and for models
    // other than 55.
    if (ide.modelo == 55 && ide.dSaiEnt != 0)
      Campo(TpcnTipoCampo::tcStr, "B10", "dhSaiEnt", 25, 25, 0, DataHoraUTC(ide.dSaiEnt), "Data e Hora de Saída ou de Entrada da Mercadoria/Produto");
  } else {
    Campo(TpcnTipoCampo::tcDat, "B09", "dEmi", 10, 10, 1, dfe::Data(ide.dEmi), "Data de emissão do Documento Fiscal");
    Campo(TpcnTipoCampo::tcDat, "B10", "dSaiEnt", 10, 10, 0, dfe::Data(ide.dSaiEnt), "Data de Saída ou de Entrada da Mercadoria/Produto");
    // A time alone has no meaning here, so it is written only if the exit date is set.
    if (ide.dSaiEnt > 0)
      Campo(TpcnTipoCampo::tcHor, "B10a", "hSaiEnt", 8, 8, 0, dfe::Data(ide.hSaiEnt), "Hora de Saída ou de Entrada da Mercadoria/Produto");
  }
  Campo(TpcnTipoCampo::tcStr, "B11", "tpNF", 1, 1, 1, tpNFToStr(ide.tpNF), "Tipo do Documento Fiscal");
  if (V(3.00)) Campo(TpcnTipoCampo::tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Identificador de Local de destino da operação");
  Campo(TpcnTipoCampo::tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
  if (!ValidarMunicipio(ide.cMunFG)) Alerta("B12", "cMunFG", "Código do Município FG", kMsgInvalido);
  // Before 3.00 the references stand in the middle of the group, between cMunFG and tpImp; from
  // 3.00 they are its last element. The two calls exclude each other, and only this one needs the
  // level ID restored, since more fields of the group follow.
  if (!V(3.00)) {
    GerarNFref();
    SetIDNivel("B01");
  }
  Campo(TpcnTipoCampo::tcStr, "B21", "tpImp", 1, 1, 1, TpImpToStr(ide.tpImp), "Formato de Impressão do DANFE");
  Campo(TpcnTipoCampo::tcStr, "B22", "tpEmis", 1, 1, 1, TpEmisToStr(ide.tpEmis), "Forma de Emissão da NF-e");
  // This is the digit that GerarXml took from the key when the key was complete.
  Campo(TpcnTipoCampo::tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador da Chave de Acesso da NF-e");
  Campo(TpcnTipoCampo::tcStr, "B24", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
  Campo(TpcnTipoCampo::tcStr, "B25", "finNFe", 1, 1, 1, FinNFeToStr(ide.finNFe), "Finalidade de emissão da NF-e");
  if (V(3.00)) {
    Campo(TpcnTipoCampo::tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal), "Indica operação com Consumidor final");
    Campo(TpcnTipoCampo::tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres), "Indicador de presença do comprador");
  }
  if (V(4.00)) Campo(TpcnTipoCampo::tcStr, "B25c", "indIntermed", 1, 1, 0, IndIntermedToStr(ide.indIntermed), "Indicador de intermediador/marketplace");
  Campo(TpcnTipoCampo::tcStr, "B26", "procEmi", 1, 1, 1, procEmiToStr(ide.procEmi), "Processo de emissão da NF-e");
  Campo(TpcnTipoCampo::tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do Processo de emissão da NF-e");
  // Either the contingency time or its justification is enough to bring in both fields, and both
  // are then required.
  if (ide.dhCont > 0 || !ide.xJust.empty()) {
    if (V(3.00))
      Campo(TpcnTipoCampo::tcStr, "B28", "dhCont", 25, 25, 1, DataHoraUTC(ide.dhCont), "Data e Hora da entrada em contingência");
    else
      Campo(TpcnTipoCampo::tcDatHor, "B28", "dhCont", 19, 19, 1, dfe::Data(ide.dhCont), "Data e Hora da entrada em contingência");
    Campo(TpcnTipoCampo::tcStr, "B29", "xJust", 15, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
  }
  if (V(3.00)) GerarNFref();
  Grupo("/ide");
}

void TNFeW::GerarNFref() {
  // One NFref group per item. A reference by key and one by signature key exclude each other, the
  // first winning; the remaining kinds are tested independently, each by the field that marks it
  // as filled: a number above zero, or a key or counter that is not empty.
  const TNFrefCollection& lista = FNFe.Ide.NFref;
  for (int i = 0; i < lista.Count(); ++i) {
    const TNFrefCollectionItem& r = lista[i];
    Grupo("NFref", "BA01");
    if (!r.refNFe.empty()) {
      Campo(TpcnTipoCampo::tcEsp, "BA02", "refNFe", 44, 44, 1, qv::text::CaracteresChave(r.refNFe), "Chave de acesso das NF-e referenciadas");
      // The check uses the stored text, while the field holds only its key characters.
      if (!ValidarChave(r.refNFe)) Alerta("BA02", "refNFe", "Chave de acesso das NF-e referenciadas", kMsgInvalido);
    } else if (!r.refNFeSig.empty()) {
      Campo(TpcnTipoCampo::tcEsp, "BA02a", "refNFeSig", 44, 44, 1, qv::text::CaracteresChave(r.refNFeSig), "Chave de acesso das NF-e referenciadas");
    }
    if (r.RefNF.nNF > 0) {
      Grupo("refNF", "BA03");
      Campo(TpcnTipoCampo::tcInt, "BA04", "cUF", 2, 2, 1, r.RefNF.cUF, "Código IBGE da UF");
      if (!ValidarCodigoUF(r.RefNF.cUF)) Alerta("BA04", "cUF", "Código IBGE da UF", kMsgInvalido);
      Campo(TpcnTipoCampo::tcEsp, "BA05", "AAMM", 4, 4, 1, r.RefNF.AAMM, "Ano e Mês");
      if (!ValidarAAMM(r.RefNF.AAMM)) Alerta("BA05", "AAMM", "Ano e Mês", "Periodo inválido");
      FGerador->wCampoCNPJ("BA06", r.RefNF.CNPJ, 1058, true);
      Campo(TpcnTipoCampo::tcInt, "BA07", "mod", 2, 2, 1, r.RefNF.modelo, "Modelo do Documento Fiscal");
      // Which models may be referenced depends on the layout version, hence the second argument.
      if (!ValidarModeloRefNF(r.RefNF.modelo, FNFe.infNFe.Versao))
        Alerta("BA07", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
      Campo(TpcnTipoCampo::tcInt, "BA08", "serie", 1, 3, 1, r.RefNF.serie, "Série do Documento Fiscal");
      Campo(TpcnTipoCampo::tcInt, "BA09", "nNF", 1, 9, 1, r.RefNF.nNF, "Número do Documento Fiscal");
      Grupo("/refNF");
      // Back to the level of the item, since another kind of reference may follow within the same
      // NFref.
      SetIDNivel("BA01");
    }
    if (r.RefNFP.nNF > 0) {
      Grupo("refNFP", "BA10");
      Campo(TpcnTipoCampo::tcInt, "BA11", "cUF", 2, 2, 1, r.RefNFP.cUF, "Código IBGE da UF");
      if (!ValidarCodigoUF(r.RefNFP.cUF)) Alerta("BA11", "cUF", "Código IBGE da UF", kMsgInvalido);
      Campo(TpcnTipoCampo::tcEsp, "BA12", "AAMM", 4, 4, 1, r.RefNFP.AAMM, "Ano e Mês");
      if (!ValidarAAMM(r.RefNFP.AAMM)) Alerta("BA12", "AAMM", "Ano e Mês", "Periodo inválido");
      FGerador->wCampoCNPJCPF("BA13", "BA14", r.RefNFP.CNPJCPF, true, true);
      Campo(TpcnTipoCampo::tcStr, "BA15", "IE", 1, 14, 1, r.RefNFP.IE, "Inscrição Estadual do Produtor Rural");
      Campo(TpcnTipoCampo::tcInt, "BA16", "mod", 2, 2, 1, ParaInteiro(r.RefNFP.modelo), "Modelo do Documento Fiscal");
      Campo(TpcnTipoCampo::tcInt, "BA17", "serie", 1, 3, 1, r.RefNFP.serie, "Série do Documento Fiscal");
      Campo(TpcnTipoCampo::tcInt, "BA18", "nNF", 1, 9, 1, r.RefNFP.nNF, "Número do Documento Fiscal");
      Grupo("/refNFP");
      SetIDNivel("BA01");
    }
    if (!r.refCTe.empty()) {
      Campo(TpcnTipoCampo::tcEsp, "BA19", "refCTe", 44, 44, 1, qv::text::CaracteresChave(r.refCTe), "Chave de acesso do CT-e referenciado");
      if (!ValidarChave(r.refCTe)) Alerta("BA19", "refCTe", "Chave de acesso do CT-e referenciado", kMsgInvalido);
    }
    if (!r.RefECF.nCOO.empty()) {
      Grupo("refECF", "BA20");
      Campo(TpcnTipoCampo::tcStr, "BA21", "mod", 2, 2, 1, ECFModRefToStr(r.RefECF.modelo), "Modelo do Documento Fiscal");
      Campo(TpcnTipoCampo::tcInt, "BA22", "nECF", 3, 3, 1, ParaInteiro(r.RefECF.nECF), "Número de ordem sequencial do ECF");
      Campo(TpcnTipoCampo::tcInt, "BA23", "nCOO", 6, 6, 1, ParaInteiro(r.RefECF.nCOO), "Número do Contador de Ordem de Operação");
      Grupo("/refECF");
    }
    Grupo("/NFref");
  }
  // The limit is tested once the list has been written, so nothing is cut off: 999 items pass, and
  // 1000 are all written and raise an alert.
  if (lista.Count() > 999) AlertaOcorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999);
}

// ---- Parties ----------------------------------------------------------------------------------

void TNFeW::AjustarMunicipio(int& cMun, std::string& xMun, std::string& UF, int cPais) {
  // Works on the caller's variables; the address writers pass local copies, so the model keeps its
  // own values. A country other than 1058, the domestic code, always gets the fixed foreign code,
  // name and state, whatever the options say.
  if (cPais != 1058) {
    cMun = 9999999;
    xMun = "EXTERIOR";
    UF = "EX";
  }
  if (!FOpcoes.NormatizarMunicipios) return;
  // With the option on, a missing half is looked up from the other: the code from name and state
  // here, the name from the code below. The first case returns at once because the name it started
  // from needs no lookup.
  if (cMun == 0 && xMun != "EXTERIOR") {
    cMun = ObterCodigoMunicipio(xMun, UF, FOpcoes.PathArquivoMunicipios);
    return;
  }
  // The code 9999999 is excluded because it marks a foreign place and has no entry to look up.
  if (xMun.empty() && cMun != 9999999) ObterCidadeUFPorCodigo(cMun, UF, xMun, FOpcoes.PathArquivoMunicipios, true);
}

// IE: "ISENTO" as it stands, anything else by its digits.
void TNFeW::GerarIE(const std::string& id, const std::string& ie, int min, int ocorrenciaNumero) {
  // The match is exact, so only the upper-case word is written as text. The issuer passes a
  // minimum of 0 and requires the field; pickup and delivery pass 2 and 0, which makes it optional
  // there.
  if (ie == "ISENTO")
    Campo(TpcnTipoCampo::tcStr, id, "IE", 0, 14, 1, ie, "Inscrição Estadual");
  else
    Campo(TpcnTipoCampo::tcStr, id, "IE", min, 14, ocorrenciaNumero, SomenteDigitos(ie), "Inscrição Estadual");
}

namespace linhas {

using dfe::DfeCampo;

// The issuer's fields as the layout lists them.
struct Emit {
  DfeCampo xNome, xFant, IEST, IM, CNAE, CRT;
};
// Each entry gives the field ID, tag, type, minimum, maximum, occurrences and text, in the order
// Campo uses except for the leading type. xNome thus takes 2 to 60 characters and is required,
// while xFant with 0 occurrences is optional. The initialisers must follow the order of the
// members.
inline constexpr Emit kEmit{.xNome = {"C03", "xNome", tcStr, 2, 60, 1, "Razão Social ou Nome do emitente"},
                            .xFant = {"C04", "xFant", tcStr, 1, 60, 0, "Nome fantasia"},
                            .IEST = {"C18", "IEST", tcStr, 2, 14, 0, "Inscrição Estadual do Substituto Tributário"},
                            .IM = {"C19", "IM", tcStr, 1, 15, 0, "Inscrição Municipal"},
                            .CNAE = {"C20", "CNAE", tcStr, 7, 7, 0, "CNAE fiscal"},
                            .CRT = {"C21", "CRT", tcStr, 1, 1, 1, "Código de Regime Tributário"}};

// The issuer's address in the same form as Emit; the member order here also binds the initialisers
// below, though the order in the XML comes from GerarEnderEmit.
struct EnderEmit {
  DfeCampo xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone;
};
inline constexpr EnderEmit kEnderEmit{.xLgr = {"C06", "xLgr", tcStr, 2, 60, 1, "Logradouro"},
                                      .nro = {"C07", "nro", tcStr, 1, 60, 1, "Número"},
                                      .xCpl = {"C08", "xCpl", tcStr, 1, 60, 0, "Complemento"},
                                      .xBairro = {"C09", "xBairro", tcStr, 2, 60, 1, "Bairro"},
                                      .cMun = {"C10", "cMun", tcInt, 7, 7, 1, "Código do município"},
                                      .xMun = {"C11", "xMun", tcStr, 2, 60, 1, "Nome do município"},
                                      .UF = {"C12", "UF", tcStr, 2, 2, 1, "Sigla da UF"},
                                      .CEP = {"C13", "CEP", tcInt, 8, 8, 1, "Código do CEP"},
                                      .cPais = {"C14", "cPais", tcInt, 4, 4, 1, "Código do País"},
                                      .xPais = {"C15", "xPais", tcStr, 1, 60, 0, "Nome do País"},
                                      .fone = {"C16", "fone", tcStr, 6, 14, 0, "Telefone"}};

}  // namespace linhas

// Limits and texts come from the table, values from the model; the sequence of calls here is what
// sets the element order.
void TNFeW::GerarEmit() {
  const TEmit& e = FNFe.Emit;
  const linhas::Emit& t = linhas::kEmit;
  TGerador& g = *FGerador;
  Grupo("emit", "C01");
  g.wCampoCNPJCPF("C02", "C02a", e.CNPJCPF, true, true);
  t.xNome.Escrever(g, e.xNome);
  t.xFant.Escrever(g, e.xFant);
  GerarEnderEmit();
  // The address has its own level, so the ID returns to the issuer's before the fields that follow
  // it.
  SetIDNivel("C01");
  GerarIE("C17", e.IE, 0, 1);
  t.IEST.Escrever(g, e.IEST);
  t.IM.Escrever(g, e.IM);
  // The CNAE goes out only together with a municipal registration; without IM it is dropped even
  // if filled.
  if (!e.IM.empty()) t.CNAE.Escrever(g, e.CNAE);
  if (V(2.00)) t.CRT.Escrever(g, CRTToStr(e.CRT));
  Grupo("/emit");
}

// The issuer is always treated as domestic: 1058 is passed to the adjustment, so its foreign
// branch cannot apply, and the same constant is written as cPais instead of the model's value.
void TNFeW::GerarEnderEmit() {
  const TenderEmit& en = FNFe.Emit.EnderEmit;
  const linhas::EnderEmit& t = linhas::kEnderEmit;
  TGerador& g = *FGerador;
  int cMun = en.cMun;
  std::string xMun = en.xMun;
  std::string UF = en.UF;
  AjustarMunicipio(cMun, xMun, UF, 1058);
  Grupo("enderEmit", "C05");
  t.xLgr.Escrever(g, en.xLgr);
  t.nro.Escrever(g, en.nro);
  t.xCpl.Escrever(g, en.xCpl);
  t.xBairro.Escrever(g, en.xBairro);
  t.cMun.Escrever(g, cMun);
  // Both this check and the state check look at the adjusted copies, so a code found by lookup
  // passes even if the model had none.
  if (!ValidarMunicipio(cMun)) Alerta("C10", "cMun", "Código IBGE do município", kMsgInvalido);
  t.xMun.Escrever(g, xMun);
  t.UF.Escrever(g, UF);
  if (!ValidarUF(UF)) t.UF.Alerta(g, kMsgInvalido);
  t.CEP.Escrever(g, en.CEP);
  t.cPais.Escrever(g, 1058);
  t.xPais.Escrever(g, en.xPais);
  t.fone.Escrever(g, SomenteDigitos(en.fone));
  Grupo("/enderEmit");
}

// Called only when the CNPJ is not blank. That CNPJ goes out as stored, within exactly 14
// characters, whereas the telephone is reduced to its digits.
void TNFeW::GerarAvulsa() {
  const TAvulsa& a = FNFe.Avulsa;
  Grupo("avulsa", "D01");
  Campo(TpcnTipoCampo::tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ do órgão emissor");
  Campo(TpcnTipoCampo::tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Órgão emitente");
  Campo(TpcnTipoCampo::tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente do Fisco");
  Campo(TpcnTipoCampo::tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente do Fisco");
  Campo(TpcnTipoCampo::tcStr, "D06", "fone", 6, 14, 0, SomenteDigitos(a.fone), "Telefone");
  Campo(TpcnTipoCampo::tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
  if (!ValidarUF(a.UF)) Alerta("D07", "UF", "Sigla da UF", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento de Arrecadação de Receita");
  Campo(TpcnTipoCampo::tcDat, "D09", "dEmi", 10, 10, 0, dfe::Data(a.dEmi), "Data de emissão do DAR");
  Valor("D10", "vDAR", a.vDAR, 0, "Valor Total constante no DAR");
  Campo(TpcnTipoCampo::tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
  Campo(TpcnTipoCampo::tcDat, "D12", "dPag", 10, 10, 0, dfe::Data(a.dPag), "Data de pagamento do DAR");
  Grupo("/avulsa");
}

void TNFeW::GerarDest() {
  // Not const, because for layouts before 3.10 the IE indicator is written back into the model
  // below.
  TDest& d = FNFe.Dest;
  // Model 55 requires the recipient's main fields; for the others they become optional.
  // GerarEnderDest applies the same rule.
  const int obrig = FNFe.Ide.modelo == 55 ? 1 : 0;
  Grupo("dest", "E01");
  // A foreign buyer is recognised by the identification itself or by a country that is set and is
  // not 1058; country 0 means not given and does not count. The minimum of 0 with one occurrence
  // lets the tag appear empty when only the country is known.
  if (V(3.00) && (!d.idEstrangeiro.empty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058)))
    Campo(TpcnTipoCampo::tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro, "Identificação do destinatário no caso de comprador estrangeiro");
  else
    FGerador->wCampoCNPJCPF("E02", "E03", d.CNPJCPF, obrig == 1, true);
  // Only the text written is replaced; xNome in the model stays as it was.
  const std::string nome = FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao ? detail_nfew::kDestHomologacao : d.xNome;
  Campo(TpcnTipoCampo::tcStr, "E04", "xNome", 2, 60, obrig, nome, "Razão Social ou nome do destinatário");
  if (FNFe.Ide.modelo == 55 || !d.EnderDest.xLgr.empty()) GerarEnderDest();
  SetIDNivel("E01");
  // Before 3.10 there is no such field, so the model is set to contributor. That keeps the exempt
  // test just below from suppressing the IE because of a leftover value.
  if (V(3.10))
    Campo(TpcnTipoCampo::tcStr, "E16a", "indIEDest", 1, 1, 1, indIEDestToStr(d.indIEDest), "Indicador da IE do destinatário");
  else
    d.indIEDest = TpcnindIEDest::inContribuinte;
  // An exempt recipient gets no IE. For the others an empty IE is left out from 3.00 but written
  // as an empty required field before that: with IE empty, version 3.10 writes nothing and version
  // 2.00 writes the tag.
  if (d.indIEDest != TpcnindIEDest::inIsento && (!d.IE.empty() || !V(3.00))) {
    // The empty case can be reached only below version 3.00. A value made of blanks alone is
    // skipped for model 65; other text is reduced to its digits unless it is the word ISENTO.
    if (d.IE.empty())
      Campo(TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, d.IE, "Inscrição Estadual do destinatário");
    else if (d.IE == "ISENTO")
      Campo(TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, d.IE, "Inscrição Estadual do destinatário");
    else if (!(Trim(d.IE).empty() && FNFe.Ide.modelo == 65))
      Campo(TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, SomenteDigitos(d.IE), "Inscrição Estadual do destinatário");
  }
  Campo(TpcnTipoCampo::tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA");
  Campo(TpcnTipoCampo::tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal do Tomador do Serviço");
  Campo(TpcnTipoCampo::tcStr, "E19", "email", 1, 60, 0, d.Email, "Email");
  Grupo("/dest");
}

// Works on copies of the municipality data, so that a foreign country puts 9999999, EXTERIOR and
// EX in the text without altering the recipient in the model. The required or optional state
// follows the model, as in GerarDest.
void TNFeW::GerarEnderDest() {
  const TenderDest& en = FNFe.Dest.EnderDest;
  const int obrig = FNFe.Ide.modelo == 55 ? 1 : 0;
  int cMun = en.cMun;
  std::string xMun = en.xMun;
  std::string UF = en.UF;
  AjustarMunicipio(cMun, xMun, UF, en.cPais);
  Grupo("enderDest", "E05");
  Campo(TpcnTipoCampo::tcStr, "E06", "xLgr", 2, 60, obrig, en.xLgr, "Logradouro");
  Campo(TpcnTipoCampo::tcStr, "E07", "nro", 1, 60, obrig, en.nro, "Número");
  Campo(TpcnTipoCampo::tcStr, "E08", "xCpl", 1, 60, 0, en.xCpl, "Complemento");
  Campo(TpcnTipoCampo::tcStr, "E09", "xBairro", 2, 60, obrig, en.xBairro, "Bairro");
  Campo(TpcnTipoCampo::tcInt, "E10", "cMun", 7, 7, obrig, cMun, "Código do município");
  if (!ValidarMunicipio(cMun)) Alerta("E10", "cMun", "Código IBGE do município", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "E11", "xMun", 2, 60, obrig, xMun, "Nome do município");
  Campo(TpcnTipoCampo::tcStr, "E12", "UF", 2, 2, obrig, UF, "Sigla da UF");
  if (!ValidarUF(UF)) Alerta("E12", "UF", "Sigla da UF", kMsgInvalido);
  Campo(TpcnTipoCampo::tcInt, "E13", "CEP", 8, 8, 0, en.CEP, "Código do CEP");
  Campo(TpcnTipoCampo::tcInt, "E14", "cPais", 2, 4, 0, en.cPais, "Código do País");
  // The country is checked only when given, and any result other than 1 counts as invalid.
  if (en.cPais > 0 && ValidarCodigoPais(en.cPais) != 1) Alerta("E14", "cPais", "Código do País", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "E15", "xPais", 2, 60, 0, en.xPais, "Nome do País");
  Campo(TpcnTipoCampo::tcStr, "E16", "fone", 6, 14, 0, SomenteDigitos(en.fone), "Telefone");
  Grupo("/enderDest");
}

// The municipality is adjusted on copies, with the country of the issuer's address deciding
// whether it is foreign; the place's own cPais is written further down as it stands.
void TNFeW::GerarRetirada() {
  const TRetirada& r = FNFe.Retirada;
  int cMun = r.cMun;
  std::string xMun = r.xMun;
  std::string UF = r.UF;
  AjustarMunicipio(cMun, xMun, UF, FNFe.Emit.EnderEmit.cPais);
  Grupo("retirada", "F01");
  FGerador->wCampoCNPJCPF("F02", "F02a", r.CNPJCPF, true, false);
  Campo(TpcnTipoCampo::tcStr, "F02b", "xNome", 2, 60, 0, r.xNome, "Razão Social ou Nome do Expedidor");
  Campo(TpcnTipoCampo::tcStr, "F03", "xLgr", 2, 60, 1, r.xLgr, "Logradouro");
  Campo(TpcnTipoCampo::tcStr, "F04", "nro", 1, 60, 1, r.nro, "Número");
  Campo(TpcnTipoCampo::tcStr, "F05", "xCpl", 1, 60, 0, r.xCpl, "Complemento");
  Campo(TpcnTipoCampo::tcStr, "F06", "xBairro", 2, 60, 1, r.xBairro, "Bairro");
  Campo(TpcnTipoCampo::tcInt, "F07", "cMun", 7, 7, 1, cMun, "Código do município");
  if (!ValidarMunicipio(cMun)) Alerta("F07", "cMun", "Código IBGE do município", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "F08", "xMun", 2, 60, 1, xMun, "Nome do município");
  Campo(TpcnTipoCampo::tcStr, "F09", "UF", 2, 2, 1, UF, "Sigla da UF");
  if (!ValidarUF(UF)) Alerta("F09", "UF", "Sigla da UF", kMsgInvalido);
  Campo(TpcnTipoCampo::tcInt, "F10", "CEP", 8, 8, 0, r.CEP, "Código do CEP");
  Campo(TpcnTipoCampo::tcInt, "F11", "cPais", 2, 4, 0, r.cPais, "Código do País");
  if (r.cPais > 0 && ValidarCodigoPais(r.cPais) != 1) Alerta("F11", "cPais", "Código do País", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "F12", "xPais", 2, 60, 0, r.xPais, "Nome do País");
  Campo(TpcnTipoCampo::tcStr, "F13", "fone", 6, 14, 0, SomenteDigitos(r.fone), "Telefone");
  Campo(TpcnTipoCampo::tcStr, "F14", "email", 1, 60, 0, r.Email, "Endereço de e-mail do Expedidor");
  GerarIE("F15", r.IE, 2, 0);
  Grupo("/retirada");
}

// Unlike the other addresses, this one is written straight from the model without
// AjustarMunicipio, so no missing code or name is filled in and a foreign place must already hold
// its final values.
void TNFeW::GerarEntrega() {
  const TEntrega& r = FNFe.Entrega;
  Grupo("entrega", "G01");
  FGerador->wCampoCNPJCPF("G02", "G02a", r.CNPJCPF, true, false);
  Campo(TpcnTipoCampo::tcStr, "G02b", "xNome", 2, 60, 0, r.xNome, "Razão Social ou Nome do Recebedor");
  Campo(TpcnTipoCampo::tcStr, "G03", "xLgr", 2, 60, 1, r.xLgr, "Logradouro");
  Campo(TpcnTipoCampo::tcStr, "G04", "nro", 1, 60, 1, r.nro, "Número");
  Campo(TpcnTipoCampo::tcStr, "G05", "xCpl", 1, 60, 0, r.xCpl, "Complemento");
  Campo(TpcnTipoCampo::tcStr, "G06", "xBairro", 2, 60, 1, r.xBairro, "Bairro");
  Campo(TpcnTipoCampo::tcInt, "G07", "cMun", 7, 7, 1, r.cMun, "Código do município");
  if (!ValidarMunicipio(r.cMun)) Alerta("G07", "cMun", "Código IBGE do município", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "G08", "xMun", 2, 60, 1, r.xMun, "Nome do município");
  Campo(TpcnTipoCampo::tcStr, "G09", "UF", 2, 2, 1, r.UF, "Sigla da UF");
  if (!ValidarUF(r.UF)) Alerta("G09", "UF", "Sigla da UF", kMsgInvalido);
  Campo(TpcnTipoCampo::tcInt, "G10", "CEP", 8, 8, 0, r.CEP, "Código do CEP");
  Campo(TpcnTipoCampo::tcInt, "G11", "cPais", 2, 4, 0, r.cPais, "Código do País");
  if (r.cPais > 0 && ValidarCodigoPais(r.cPais) != 1) Alerta("G11", "cPais", "Código do País", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "G12", "xPais", 2, 60, 0, r.xPais, "Nome do País");
  Campo(TpcnTipoCampo::tcStr, "G13", "fone", 6, 14, 0, SomenteDigitos(r.fone), "Telefone");
  Campo(TpcnTipoCampo::tcStr, "G14", "email", 1, 60, 0, r.Email, "Endereço de e-mail do Recebedor");
  GerarIE("G15", r.IE, 2, 0);
  Grupo("/entrega");
}

// Writes one group per authorised party; an empty list writes nothing.
void TNFeW::GerarAutXML() {
  const TautXMLCollection& lista = FNFe.autXML;
  for (int i = 0; i < lista.Count(); ++i) {
    Grupo("autXML", "G50");
    FGerador->wCampoCNPJCPF("G51", "G52", lista[i].CNPJCPF, true, true);
    Grupo("/autXML");
  }
  // As with the references, the excess is reported but not removed: an eleventh entry is in the
  // text and raises an alert.
  if (lista.Count() > 10) AlertaOcorrencias("G50", "autXML", "", 10);
}

}  // namespace nfe
