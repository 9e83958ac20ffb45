/*
 * Writes a TCTe as the XML text of a CT-e, a CT-e OS or a GTV-e, with tags and groups chosen by
 * model and layout version. GerarXml clears the generator, sets the model and version, calculates
 * the key and gives the frame callbacks for the content, the supplement, the signature and the
 * protocol. The group methods write through Campo and Grupo and lean on that prepared state, so
 * they must run inside GerarXml. Doubtful content is collected as alerts while writing goes on.
 * Some steps write back into FCTe: the key fields, a missing country code, the autXML list and the
 * CSRT hash.
 */
#include "engines/cte/CTeW.h"

#include "engines/cte/CTe.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace cte {

namespace dc = dfeConversao;
using dc::tcDat;
using dc::tcDe2;
using dc::tcDe3;
using dc::tcDe4;
using dc::tcEsp;
using dc::tcInt;
using dc::tcStr;

namespace {

// Limite appends the maximum to this text, so the space at its end must stay: a limit of 10 gives
// "... Máximo 10".
constexpr const char* kOcorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";
constexpr const char* kInvalido = "Conteúdo inválido";

// Drops masks from state registrations, phone numbers and similar fields: "(11) 3333-4444" becomes
// "1133334444". A CNPJ goes through SemMascaraDocumento instead, because it may hold letters that
// this would remove.
std::string Digitos(std::string_view s) { return qv::text::SoDigitos(s); }
// Text made up of blanks counts as empty, so a field holding just spaces does not open an optional
// group.
bool Vazio(std::string_view s) { return qv::text::Apara(s).empty(); }

// Gives the frame the description that fits the model. moCTe leaves the switch for the final
// return, so a value outside the listed enumerators is also treated as a plain CT-e.
const dfe::DfeKind& KindDoModelo(TModeloCTe m) {
  switch (m) {
    case moCTeOS: return dfe::CTeOSKind;
    case moGTVe: return dfe::GTVeKind;
    case moCTe: break;
  }
  return dfe::CTeKind;
}

}  // namespace

// The generator is owned by this object and lives as long as it does. Its options are set once
// here, and GerarXml clears only its output and alerts, so they hold for repeated runs.
TCTeW::TCTeW(TCTe& ACTe) : FGerador(std::make_unique<dfe::TGerador>()), FCTe(ACTe) {
  FGerador->IgnorarTagNivel = "|?xml version|CTe xmlns|infCte versao|ObsCont|ObsFisco|";
  FGerador->Opcoes.QuebraLinha = ";";
}

// Defined here, where Gerador.h is included, because destroying a unique_ptr needs the complete
// type of what it owns.
TCTeW::~TCTeW() = default;

// Fields reach the generator through here, apart from the document numbers and raw text that call
// FGerador directly. An occ of 1 marks a required field, and 0 one that is left out when empty.
// The sizes are narrowed to 16 bits, so a new maximum must stay within 32767; the largest used
// here is 2000.
void TCTeW::Campo(dc::TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
                  const Variant& valor, std::string_view desc) {
  FGerador->wCampo(tipo, id, tag, static_cast<std::int16_t>(min), static_cast<std::int16_t>(max),
                   static_cast<std::int16_t>(occ), valor, desc);
}

// One call both opens and closes: "ide" opens the group and "/ide" closes it. Attributes may
// follow the name in the opening call, but the closing call takes the bare name. A method that
// returns early must do so before its opening call, or the group stays open.
void TCTeW::Grupo(std::string_view tag, std::string_view id) { FGerador->wGrupo(tag, id, true); }

void TCTeW::Alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg) {
  FGerador->wAlerta(id, tag, desc, msg);
}

// Reports an excess but cuts nothing: the callers have written the entries by the time they ask.
// With a maximum of 10, ten entries pass and eleven add an alert, though the eleven are in the
// XML.
void TCTeW::Limite(std::string_view id, std::string_view tag, std::string_view desc, int n, int maximo) {
  if (n > maximo) Alerta(id, tag, desc, kOcorrencias + std::to_string(maximo));
}

// "ISENTO" as it is; otherwise the digits, left out when there are none.
void TCTeW::CampoIE(std::string_view id, std::string_view IE) {
  // Blanks are trimmed before the comparison, so " ISENTO " still matches. The match is
  // case-sensitive: "isento" has no digits, so it ends up as an empty optional field and the tag
  // is left out.
  const std::string ie(qv::text::Apara(IE));
  if (ie == "ISENTO")
    Campo(tcStr, id, "IE", 0, 14, 1, ie, "Inscrição Estadual");
  else
    Campo(tcStr, id, "IE", 0, 14, 0, Digitos(IE), "Inscrição Estadual");
}

// Writes an access key of exactly 44 characters after reducing it to the characters a key may
// hold. An empty key gets no validity alert here; whether its absence matters is decided by occ. A
// key that is present but fails ValidarChave is still written, together with an alert.
void TCTeW::Chave(std::string_view id, std::string_view tag, std::string_view chave, int occ,
                  std::string_view desc) {
  const std::string c = qv::text::CaracteresChave(chave);
  Campo(tcStr, id, tag, 44, 44, occ, c, desc);
  if (!c.empty() && !DFeUtil::ValidarChave(c)) Alerta(id, tag, desc, kInvalido);
}

// Asks whether the layout is v or later. The version is a double, so the small tolerance keeps a
// value that lands just under 4.00 through rounding from being taken for an older layout. It reads
// FCTe directly and does not depend on VersaoDF.
bool TCTeW::V(double v) const { return FCTe.infCTe.versao >= v - 1e-9; }

// Zero means "no date" and gives empty text, which lets optional fields be left out and required
// ones show as missing. The offset is taken from the issuer's state, so cUF must be filled in for
// the text to be right.
std::string TCTeW::DataHora(double dh) const {
  if (dh == 0) return {};
  return dfeAuxiliar::DataHoraComFuso(dh, dc::CUFtoUF(FCTe.ide.cUF), dfeAuxiliar::ObterTimeZoneConf());
}

// Layout 2.00 writes local time; later layouts add the state's UTC offset.
void TCTeW::DataHoraCampo(std::string_view id, std::string_view tag, double dh, int occ, std::string_view desc) {
  // The sizes follow from the two forms: "2024-01-31T10:00:00" has 19 characters, and with
  // "-03:00" added it has 25. VersaoDF decides, so it must have been set from the document before
  // any date is written.
  if (VersaoDF == ve200)
    Campo(dc::tcDatHor, id, tag, 19, 19, occ, dfe::Data(dh), desc);
  else
    Campo(tcStr, id, tag, 25, 25, occ, DataHora(dh), desc);
}

// Builds the key from the issuer, date, series, number, emission type and code, then stores the Id
// made from it. FChaveCTe keeps the key for the CSRT hash. Changing any of those inputs after this
// call leaves the Id and the document content in disagreement.
std::string TCTeW::CalcularChave() {
  FChaveCTe = DFeUtil::GerarChaveAcesso(FCTe.ide.cUF, FCTe.ide.dhEmi, FCTe.emit.CNPJ, FCTe.ide.serie,
                                            FCTe.ide.nCT, dfe::ParaInteiro(dc::TpEmisToStr(FCTe.ide.tpEmis)),
                                            FCTe.ide.cCT, FCTe.ide.modelo);
  bool ok = false;
  const dfe::DfeChaveEscrita chave =
      dfe::DfeWriterFrame(KindDoModelo(StrToModeloCTe(ok, std::to_string(FCTe.ide.modelo))), *FGerador).Chave(FChaveCTe);
  FCTe.infCTe.Id = chave.id;
  // When the key is complete, its check digit and its code are copied back into ide. GerarIde
  // writes cDV and cCT from there, so the fields in the document match the digits inside the key.
  if (chave.completa) {
    FCTe.ide.cDV = chave.cDV;
    FCTe.ide.cCT = chave.codigo;
  }
  return FChaveCTe;
}

// ---- Frame ------------------------------------------------------------------------------------

bool TCTeW::GerarXml() {
  TGerador& g = *FGerador;
  // A second run on the same object must start clean. Alerts left from an earlier run would make
  // this one return false, and old text would stand in front of the new.
  g.ListaDeAlertas.clear();
  g.LayoutArquivoTXT.clear();
  g.ArquivoFormatoXML.clear();
  g.ArquivoFormatoTXT.clear();
  FAssinaturaGerada = false;

  bool ok = false;
  // These three values are derived again on each run, since the caller may have changed the
  // document in between. The group methods test ModeloDF and VersaoDF, so both must be set before
  // anything is written.
  ModeloDF = StrToModeloCTe(ok, std::to_string(FCTe.ide.modelo));
  VersaoDF = DblToVersaoCTe(ok, FCTe.infCTe.versao);
  FVersao = qv::text::NumeroFixo(FCTe.infCTe.versao, 2);

  const dfe::DfeKind& kind = KindDoModelo(ModeloDF);
  dfe::DfeWriterFrame quadro(kind, g);
  quadro.VersaoNaRaiz(ModeloDF != moCTe);
  // Must come before Escrever: the Id is an argument there, ide needs cDV and cCT, and the CSRT
  // hash needs the key.
  CalcularChave();

  // Avoids repeated growth of the text when a document lists many NF-e. With 100 of them the
  // reservation is 8192 + 51200 = 59392 bytes. It is an estimate, not a limit.
  g.ArquivoFormatoXML.reserve(8192 + 512 * static_cast<std::size_t>(FCTe.infCTeNorm.infDoc.infNFe.Count()));
  // The frame receives callbacks and so decides when each part is written. The boolean is true
  // when a protocol number is present. The signature callback records whether a tag was produced
  // in FAssinaturaGerada, which was reset to false above.
  quadro.Escrever(
      FVersao, FCTe.infCTe.Id, !Vazio(FCTe.procCTe.nProt), [this] { GerarInfCTe(); }, [this] { GerarInfCTeSupl(); },
      [this, &quadro] { FAssinaturaGerada = quadro.Assinatura(FOpcoes.GerarTagAssinatura, FCTe.signature, FCTe.infCTe.Id); },
      [this] { GerarProtocolo(); });
  g.gtAjustarRegistros(FCTe.infCTe.Id);
  // False means at least one alert was raised, not that there is no text: the XML has been written
  // in either case and can be inspected beside the alerts.
  return g.ListaDeAlertas.empty();
}

// Writes the content in the order the layout demands, since an XML sequence is checked by
// position: identification, complement, issuer, then the part that depends on the model, then the
// part that depends on the document type, and last the download permissions and the technical
// contact.
void TCTeW::GerarInfCTe() {
  GerarIde();
  GerarCompl();
  GerarEmit();
  switch (ModeloDF) {
    case moCTeOS:
      GerarTomaOS();
      GerarVPrest();
      GerarImp();
      break;
    case moGTVe:
      // A GTV-e gets sender and recipient unconditionally, so blank ones show up as missing
      // required fields. The numbers 112 and 184 are the bases from which the field ids of each
      // party are counted.
      GerarParte("rem", FCTe.rem, FCTe.rem.enderReme, "enderReme", 112, FCTe.ide.tpAmb == dc::taHomologacao);
      GerarParte("dest", FCTe.dest, FCTe.dest.enderDest, "enderDest", 184, FCTe.ide.tpAmb == dc::taHomologacao);
      GerarGTVe();
      break;
    case moCTe: {
      const bool homolog = FCTe.ide.tpAmb == dc::taHomologacao;
      // In a CT-e each of the four parties is optional here: a document number or a name is enough
      // to write it, and with neither the group is skipped without an alert.
      if (!Vazio(FCTe.rem.CNPJCPF) || !Vazio(FCTe.rem.xNome))
        GerarParte("rem", FCTe.rem, FCTe.rem.enderReme, "enderReme", 112, homolog);
      if (!Vazio(FCTe.exped.CNPJCPF) || !Vazio(FCTe.exped.xNome))
        GerarParte("exped", FCTe.exped, FCTe.exped.enderExped, "enderExped", 142, homolog);
      if (!Vazio(FCTe.receb.CNPJCPF) || !Vazio(FCTe.receb.xNome))
        GerarParte("receb", FCTe.receb, FCTe.receb.enderReceb, "enderReceb", 160, homolog);
      if (!Vazio(FCTe.dest.CNPJCPF) || !Vazio(FCTe.dest.xNome))
        GerarParte("dest", FCTe.dest, FCTe.dest.enderDest, "enderDest", 184, homolog);
      GerarVPrest();
      GerarImp();
      break;
    }
  }
  // A GTV-e has its content in detGTV, written by GerarGTVe, so the choice by document type does
  // not apply to it. A substitute shares the normal group, and GerarInfCteSub inside it adds the
  // reference to the replaced document.
  if (ModeloDF != moGTVe) {
    switch (FCTe.ide.tpCTe) {
      case tcNormal:
      case tcSubstituto: GerarInfCTeNorm(); break;
      case tcComplemento: GerarInfCteComp(); break;
      case tcAnulacao:
        // The annulment group belongs to layouts before 4.00. From 4.00 on this type writes no
        // group of its own, and no alert is raised.
        if (!V(4.00)) {
          Grupo("infCteAnu", "#424");
          Chave("#425", "chCte", FCTe.infCteAnu.chCte, 1, "Chave de acesso do CT-e original a ser anulado");
          Campo(tcDat, "#426", "dEmi", 10, 10, 1, dfe::Data(FCTe.infCteAnu.dEmi), "Data de emissão da declaração");
          Grupo("/infCteAnu");
        }
        break;
      case tcGTVe: break;
    }
  }
  GerarAutXML();
  if (V(3.00)) GerarInfRespTec();
}

// ---- ide --------------------------------------------------------------------------------------

void TCTeW::GerarIde() {
  // Several tags here change place, name or presence with the model and the version, which is why
  // some conditions look repeated. cCT and cDV hold what CalcularChave copied from the key.
  TIde& ide = FCTe.ide;
  Grupo("ide", "#004");
  Campo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
  if (!DFeUtil::ValidarCodigoUF(ide.cUF)) Alerta("#005", "cUF", "Código IBGE da UF", kInvalido);
  // The code is stored as a number, so it is padded back to its fixed width: 1234 is written as
  // "00001234".
  Campo(tcStr, "#006", "cCT", 8, 8, 1, dfeAuxiliar::PreencherZeros(ide.cCT, 8), "Código do Documento Fiscal");
  Campo(tcInt, "#007", "CFOP", 4, 4, 1, ide.CFOP, "CFOP");
  Campo(tcStr, "#008", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
  if (VersaoDF == ve200)
    Campo(tcStr, "#009", "forPag", 1, 1, 1, FormaPagamentoCTeToStr(ide.forPag), "Indicador da forma de pagamento");
  Campo(tcInt, "#010", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
  Campo(tcInt, "#011", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
  Campo(tcInt, "#012", "nCT", 1, 9, 1, ide.nCT, "Número do Documento Fiscal");
  DataHoraCampo("#013", "dhEmi", ide.dhEmi, 1, "Data de emissão");
  Campo(tcStr, "#014", "tpImp", 1, 1, 1, dc::TpImpToStr(ide.tpImp), "Formato de Impressão do Documento Auxiliar");
  Campo(tcStr, "#015", "tpEmis", 1, 1, 1, dc::TpEmisToStr(ide.tpEmis), "Tipo de Emissão");
  Campo(tcInt, "#016", "cDV", 1, 1, 1, ide.cDV, "Dígito Verificador");
  Campo(tcStr, "#017", "tpAmb", 1, 1, 1, dc::TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
  Campo(tcStr, "#018", "tpCTe", 1, 1, 1, TipoCTeToStr(ide.tpCTe), "Tipo do Conhecimento");
  if (ModeloDF != moGTVe)
    Campo(tcStr, "#019", "procEmi", 1, 1, 1, dc::procEmiToStr(ide.procEmi), "Processo de emissão do DF-e");
  Campo(tcStr, "#020", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
  // Written as the constant 1 when the answer is yes and left out otherwise. GerarInfCTeNorm tests
  // the same field before writing infGlobalizado, so the two conditions must change together.
  if (ModeloDF == moCTe && V(3.00) && ide.indGlobalizado == dc::tiSim)
    Campo(tcStr, "#020", "indGlobalizado", 1, 1, 0, "1", "Indicador de CT-e Globalizado");
  // Only layout 2.00 has this reference. An empty one is optional and is not checked; a filled one
  // must pass the key check or it raises an alert.
  if (VersaoDF == ve200) {
    const std::string ref = Digitos(ide.refCTe);
    Campo(tcStr, "#021", "refCTE", 44, 44, 0, ref, "Chave de acesso do CT-e referenciado");
    if (!ref.empty() && !DFeUtil::ValidarChave(ref))
      Alerta("#021", "refCTE", "Chave de acesso do CT-e referenciado", kInvalido);
  }
  Campo(tcInt, "#022", "cMunEnv", 7, 7, 1, ide.cMunEnv, "Código do Município onde o CT-e está sendo emitido");
  if (!DFeUtil::ValidarMunicipio(ide.cMunEnv))
    Alerta("#022", "cMunEnv", "Código do Município onde o CT-e está sendo emitido", kInvalido);
  Campo(tcStr, "#023", "xMunEnv", 2, 60, 1, ide.xMunEnv, "Nome do município");
  Campo(tcStr, "#024", "UFEnv", 2, 2, 1, ide.UFEnv, "Sigla da UF");
  if (!DFeUtil::ValidarUF(ide.UFEnv)) Alerta("#024", "UFEnv", "Sigla da UF", kInvalido);
  Campo(tcStr, "#025", "modal", 2, 2, 1, dc::TpModalToStr(ide.modal), "Tipo de Modal");
  Campo(tcStr, "#026", "tpServ", 1, 1, 1, TipoServicoToStr(ide.tpServ), "Tipo do Serviço");
  // For a CT-e OS this tag comes straight after tpServ, while for the other models it comes after
  // the route and pick-up fields. The same field is therefore written at two places under opposite
  // conditions, and each document gets it at most once.
  if (ModeloDF == moCTeOS && V(3.00))
    Campo(tcStr, "#035", "indIEToma", 1, 1, 1, dc::indIEDestToStr(ide.indIEToma), "Indicador de I.E. do tomador");
  if (ModeloDF != moGTVe) {
    // Start and end of the service: required of a CT-e, optional for a CT-e OS.
    const bool cte = ModeloDF == moCTe;
    const int occ = cte ? 1 : 0;
    Campo(tcInt, "#027", "cMunIni", 7, 7, occ, ide.cMunIni, "Código do Município de início da prestação");
    Campo(tcStr, "#028", "xMunIni", 2, 60, occ, ide.xMunIni, "Nome do município");
    Campo(tcStr, "#029", "UFIni", 2, 2, occ, ide.UFIni, "Sigla da UF");
    Campo(tcInt, "#030", "cMunFim", 7, 7, occ, ide.cMunFim, "Código do Município de término da prestação");
    Campo(tcStr, "#031", "xMunFim", 2, 60, occ, ide.xMunFim, "Nome do município");
    Campo(tcStr, "#032", "UFFim", 2, 2, occ, ide.UFFim, "Sigla da UF");
    // The route is optional for a CT-e OS, where a zero municipality or blank UF is acceptable.
    // Checking it there would raise alerts for fields that are simply not given.
    if (cte) {
      if (!DFeUtil::ValidarMunicipio(ide.cMunIni))
        Alerta("#027", "cMunIni", "Código do Município de início da prestação", kInvalido);
      if (!DFeUtil::ValidarUF(ide.UFIni)) Alerta("#029", "UFIni", "Sigla da UF", kInvalido);
      if (!DFeUtil::ValidarMunicipio(ide.cMunFim))
        Alerta("#030", "cMunFim", "Código do Município de término da prestação", kInvalido);
      if (!DFeUtil::ValidarUF(ide.UFFim)) Alerta("#032", "UFFim", "Sigla da UF", kInvalido);
    }
  }
  if (ModeloDF == moCTe) {
    Campo(tcStr, "#033", "retira", 1, 1, 1, RetiraToStr(ide.retira), "Recebedor retira na Filial?");
    Campo(tcStr, "#034", "xDetRetira", 1, 160, 0, ide.xDetRetira, "Detalhes da Retirada");
  }
  if (ModeloDF != moCTeOS && V(3.00))
    Campo(tcStr, "#035", "indIEToma", 1, 1, 1, dc::indIEDestToStr(ide.indIEToma), "Indicador de I.E. do tomador");
  if (ModeloDF == moGTVe) {
    // A GTV-e takes these two times with the offset in any version, so they go through DataHora
    // and not through DataHoraCampo, which could choose the form without it.
    Campo(tcStr, "#013", "dhSaidaOrig", 25, 25, 1, DataHora(ide.dhSaidaOrig), "Data e hora da saída da origem");
    Campo(tcStr, "#013", "dhChegadaDest", 25, 25, 1, DataHora(ide.dhChegadaDest), "Data e hora da chegada ao destino");
  }
  if (ModeloDF == moCTeOS) {
    // Each UF crossed gets a group of its own, in list order. More than 25 of them raise an alert
    // after they have been written.
    for (int i = 0; i < ide.infPercurso.Count(); ++i) {
      Grupo("infPercurso", "#023");
      Campo(tcStr, "#024", "UFPer", 2, 2, 1, ide.infPercurso[i].UFPer, "Sigla da UF do percurso do veículo");
      Grupo("/infPercurso");
    }
    Limite("#023", "infPercurso", "", ide.infPercurso.Count(), 25);
  } else {
    if (Vazio(ide.toma4.xNome)) GerarToma03();
    if (!Vazio(ide.toma4.IE) || !Vazio(ide.toma4.xNome)) GerarToma4();
  }
  // The package asks for both whenever the form is not the normal one: an SVC document without
  // them is refused.
  if (ide.tpEmis != dc::teNormal && (ide.dhCont != 0 || !Vazio(ide.xJust))) {
    // Either a time or a reason is enough to enter, and both fields are then passed as required. A
    // reason without a time therefore hands over an empty dhCont, and the reason itself must have
    // 15 to 256 characters.
    DataHoraCampo("#057", "dhCont", ide.dhCont, 1, "Data e Hora da entrada em contingência");
    Campo(tcStr, "#058", "xJust", 15, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
  }
  Grupo("/ide");
}

void TCTeW::GerarToma03() {
  // The same group has three names: "toma03" in layout 2.00, "toma" in a later GTV-e and "toma3"
  // in a later CT-e. The version is tested first, and the name is kept in a variable so that the
  // closing tag matches the opening one.
  const char* grupo = VersaoDF == ve200 ? "toma03" : ModeloDF == moGTVe ? "toma" : "toma3";
  Grupo(grupo, "#035");
  Campo(tcStr, "#036", "toma", 1, 1, 1, TomadorToStr(FCTe.ide.toma03.Toma), "Tomador do Serviço");
  Grupo(std::string("/") + grupo);
}

// Writes a payer who is not one of the parties, with full identification and address. A GTV-e
// calls the group "tomaTerceiro" and a CT-e "toma4"; the fields inside are the same.
void TCTeW::GerarToma4() {
  TToma4& t = FCTe.ide.toma4;
  const char* grupo = ModeloDF == moGTVe ? "tomaTerceiro" : "toma4";
  Grupo(grupo, "#037");
  Campo(tcStr, "#038", "toma", 1, 1, 1, TomadorToStr(t.toma), "Tomador do Serviço");
  // GerarIdentificacao expects a TParte, so the payer's fields are copied into a temporary one.
  // The address is passed by reference and not copied: a country code filled in there stays in
  // ide.toma4 and is what GerarEndereco writes a few lines below.
  TParte p{t.CNPJCPF, t.IE, t.xNome, t.xFant, t.fone, t.email};
  GerarIdentificacao(p, t.enderToma, "#039", "#040");
  CampoIE("#041", t.IE);
  Campo(tcStr, "#042", "xNome", 2, 60, 1, t.xNome, "Razão social ou Nome");
  Campo(tcStr, "#043", "xFant", 2, 60, 0, t.xFant, "Nome fantasia");
  Campo(tcStr, "#044", "fone", 7, 12, 0, Digitos(t.fone), "Telefone");
  GerarEndereco(t.enderToma, "enderToma", 45);
  Campo(tcStr, "#056", "email", 1, 60, 0, t.email, "Endereço de E-mail");
  Grupo(std::string("/") + grupo);
}

// ---- compl ------------------------------------------------------------------------------------

void TCTeW::GerarCompl() {
  TCompl& c = FCTe.Compl;
  const bool cte = ModeloDF == moCTe;
  // The route counts as present when any of its texts or at least one passage is filled in. It
  // belongs to a CT-e; for the other two models it is ignored even if it has content.
  const bool fluxo = cte && (!Vazio(c.fluxo.xOrig) || !Vazio(c.fluxo.xDest) || !Vazio(c.fluxo.xRota) ||
                             c.fluxo.pass.Count() > 0);
  // Delivery needs both a kind of date and a kind of time. If just one of them is informed, the
  // whole Entrega group is left out.
  const bool entrega = cte && c.Entrega.TipoData != tdNaoInformado && c.Entrega.TipoHora != thNaoInformado;
  // The return comes before the opening tag, so a document with nothing to say here gets no empty
  // compl group. A field added to this group must be added to this test too, or it is lost when it
  // is the only one filled in.
  if (Vazio(c.xCaracAd) && Vazio(c.xCaracSer) && Vazio(c.xEmi) && Vazio(c.xObs) && !fluxo && !entrega &&
      (!cte || (Vazio(c.origCalc) && Vazio(c.destCalc))) && c.ObsCont.Count() == 0 && c.ObsFisco.Count() == 0)
    return;
  Grupo("compl", "#059");
  Campo(tcStr, "#060", "xCaracAd", 1, 15, 0, c.xCaracAd, "Característica adicional do transporte");
  Campo(tcStr, "#061", "xCaracSer", 1, 30, 0, c.xCaracSer, "Característica adicional do serviço");
  Campo(tcStr, "#062", "xEmi", 1, 20, 0, c.xEmi, "Funcionário emissor do CTe");
  if (fluxo) {
    Grupo("fluxo", "#063");
    Campo(tcStr, "#064", "xOrig", 1, 60, 0, c.fluxo.xOrig, "Sigla ou código interno de Origem");
    for (int i = 0; i < c.fluxo.pass.Count(); ++i) {
      Grupo("pass", "#065");
      Campo(tcStr, "#066", "xPass", 1, 15, 1, c.fluxo.pass[i].xPass, "Sigla ou código interno da Passagem");
      Grupo("/pass");
    }
    // Counted once after the loop, so a route with too many passages gives one alert and not one
    // for each extra passage.
    Limite("#065", "pass", "Passagens", c.fluxo.pass.Count(), 990);
    Campo(tcStr, "#067", "xDest", 1, 60, 0, c.fluxo.xDest, "Sigla ou código interno do Destino");
    Campo(tcStr, "#068", "xRota", 1, 10, 0, c.fluxo.xRota, "Código da Rota de Entrega");
    Grupo("/fluxo");
  }
  if (entrega) GerarEntrega();
  if (cte) {
    Campo(tcStr, "#088", "origCalc", 2, 40, 0, c.origCalc, "Município origem para efeito de cálculo do frete");
    Campo(tcStr, "#089", "destCalc", 2, 40, 0, c.destCalc, "Município destino para efeito de cálculo do frete");
  }
  Campo(tcStr, "#090", "xObs", 1, 2000, 0, c.xObs, "Observação");
  GerarObs();
  Grupo("/compl");
}

void TCTeW::GerarEntrega() {
  TEntrega& e = FCTe.Compl.Entrega;
  Grupo("Entrega", "#069");
  // Three kinds of date share comData because each needs a single day; a period needs two and uses
  // noPeriodo. The group is chosen by TipoData, but the code written in tpPer comes from the
  // chosen member's own field, so the two have to be set consistently.
  switch (e.TipoData) {
    case tdSemData:
      Grupo("semData", "#070");
      Campo(tcStr, "#071", "tpPer", 1, 1, 1, TipoDataPeriodoToStr(e.semData.tpPer), "Tipo de data/período programado para entrega");
      Grupo("/semData");
      break;
    case tdNaData:
    case tdAteData:
    case tdApartirData:
      Grupo("comData", "#072");
      Campo(tcStr, "#073", "tpPer", 1, 1, 1, TipoDataPeriodoToStr(e.comData.tpPer), "Tipo de data/período programado para entrega");
      Campo(tcDat, "#074", "dProg", 10, 10, 1, dfe::Data(e.comData.dProg), "Data programada");
      Grupo("/comData");
      break;
    case tdNoPeriodo:
      Grupo("noPeriodo", "#075");
      Campo(tcStr, "#076", "tpPer", 1, 1, 1, TipoDataPeriodoToStr(e.noPeriodo.tpPer), "Tipo de data/período programado para entrega");
      Campo(tcDat, "#077", "dIni", 10, 10, 1, dfe::Data(e.noPeriodo.dIni), "Data inicial");
      Campo(tcDat, "#078", "dFim", 10, 10, 1, dfe::Data(e.noPeriodo.dFim), "Data final");
      Grupo("/noPeriodo");
      break;
    case tdNaoInformado: break;
  }
  // Gives the time as hours, minutes and seconds, such as "08:30:00", which fills the eight
  // characters that the time fields require. In these patterns "nn" stands for minutes.
  auto hora = [](double h) { return dfe::FormatDateTime("hh:nn:ss", h); };
  // Mirrors the choice made for the date: one time for "at", "until" and "from", two for an
  // interval, and just the type code when no time is set.
  switch (e.TipoHora) {
    case thSemHorario:
      Grupo("semHora", "#079");
      Campo(tcStr, "#080", "tpHor", 1, 1, 1, TipoHorarioIntervaloToStr(e.semHora.tpHor), "Tipo de hora para entrega");
      Grupo("/semHora");
      break;
    case thNoHorario:
    case thAteHorario:
    case thApartirHorario:
      Grupo("comHora", "#081");
      Campo(tcStr, "#082", "tpHor", 1, 1, 1, TipoHorarioIntervaloToStr(e.comHora.tpHor), "Tipo de hora para entrega");
      Campo(tcStr, "#083", "hProg", 8, 8, 1, hora(e.comHora.hProg), "Hora programada");
      Grupo("/comHora");
      break;
    case thNoIntervalo:
      Grupo("noInter", "#084");
      Campo(tcStr, "#085", "tpHor", 1, 1, 1, TipoHorarioIntervaloToStr(e.noInter.tpHor), "Tipo de hora para entrega");
      Campo(tcStr, "#086", "hIni", 8, 8, 1, hora(e.noInter.hIni), "Hora inicial");
      Campo(tcStr, "#087", "hFim", 8, 8, 1, hora(e.noInter.hFim), "Hora final");
      Grupo("/noInter");
      break;
    case thNaoInformado: break;
  }
  Grupo("/Entrega");
}

void TCTeW::GerarObs() {
  TCompl& c = FCTe.Compl;
  // The attribute is escaped too: a quote or "<" in it would break the document.
  for (int i = 0; i < c.ObsCont.Count(); ++i) {
    Grupo("ObsCont xCampo=\"" + dfeAuxiliar::EscaparXML(c.ObsCont[i].xCampo) + "\"", "#092");
    Campo(tcStr, "#093", "xTexto", 1, 160, 1, c.ObsCont[i].xTexto, "Observações de interesse do Contribuinte");
    Grupo("/ObsCont");
  }
  Limite("#091", "ObsCont", "Observações de interesse do Contribuinte", c.ObsCont.Count(), 10);
  for (int i = 0; i < c.ObsFisco.Count(); ++i) {
    Grupo("ObsFisco xCampo=\"" + dfeAuxiliar::EscaparXML(c.ObsFisco[i].xCampo) + "\"", "#095");
    Campo(tcStr, "#096", "xTexto", 1, 60, 1, c.ObsFisco[i].xTexto, "Observações de interesse do Fisco");
    Grupo("/ObsFisco");
  }
  Limite("#094", "ObsFisco", "Observações de interesse do Fisco", c.ObsFisco.Count(), 10);
}

// ---- emit and parties ---------------------------------------------------------------------------

void TCTeW::GerarEmit() {
  // The issuer has a group of its own instead of GerarParte: it takes a CNPJ but no CPF, its
  // registration is required, and its address has no country.
  TEmit& e = FCTe.emit;
  Grupo("emit", "#097");
  // Text, not digits: an alphanumeric CNPJ issued since July 2026 is as valid as a numeric one.
  const std::string cnpj = qv::text::SemMascaraDocumento(e.CNPJ);
  Campo(tcStr, "#098", "CNPJ", 14, 14, 1, cnpj, "CNPJ(MF)");
  if (!DFeUtil::ValidarCNPJ(cnpj)) Alerta("#098", "CNPJ", "CNPJ(MF)", kInvalido);
  Campo(tcStr, "#099", "IE", 2, 14, 1, Digitos(e.IE), "Inscrição Estadual");
  // Checking registrations is an option of the caller, because the rule depends on the state. The
  // check uses the UF of the issuer's address, so a wrong UF can make a good number fail.
  if (FOpcoes.ValidarInscricoes && !DFeUtil::ValidarIE(e.IE, e.enderEmit.UF))
    Alerta("#099", "IE", "Inscrição Estadual", kInvalido);
  if (ModeloDF == moCTe && V(3.00))
    Campo(tcStr, "#100", "IEST", 2, 14, 0, Digitos(e.IEST), "Inscrição Estadual do Substituto tributário");
  Campo(tcStr, "#101", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  Campo(tcStr, "#102", "xFant", 2, 60, 0, e.xFant, "Nome fantasia");
  GerarEnderEmit(e.enderEmit, "enderEmit", 102);
  // The tax regime became mandatory with layout 4.00. In earlier layouts it is optional, and a
  // GTV-e does not have it.
  if (ModeloDF != moGTVe)
    Campo(tcStr, "#", "CRT", 1, 1, V(4.00) ? 1 : 0, CRTCTeToStr(e.CRT), "Código do Regime Tributário");
  Grupo("/emit");
}

// Serves three groups: the issuer's address and the origin and destination of a GTV-e. The ids are
// counted from id0, so with 102 the municipality, five places on, is "#107". The municipality and
// the UF are checked without exception, since this form has no foreign case.
void TCTeW::GerarEnderEmit(const TEnderEmit& e, std::string_view grupo, int id0) {
  auto id = [id0](int n) { return "#" + dfeAuxiliar::PreencherZeros(id0 + n, 3); };
  Grupo(grupo, id(0));
  Campo(tcStr, id(1), "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
  Campo(tcStr, id(2), "nro", 1, 60, 1, e.nro, "Número do Logradouro");
  Campo(tcStr, id(3), "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  Campo(tcStr, id(4), "xBairro", 2, 60, 1, e.xBairro, "Bairro");
  Campo(tcInt, id(5), "cMun", 7, 7, 1, e.cMun, "Código IBGE do município");
  if (!DFeUtil::ValidarMunicipio(e.cMun)) Alerta(id(5), "cMun", "Código IBGE do município", kInvalido);
  Campo(tcStr, id(6), "xMun", 2, 60, 1, e.xMun, "Nome do município");
  Campo(tcInt, id(7), "CEP", 8, 8, 0, e.CEP, "CEP");
  Campo(tcStr, id(8), "UF", 2, 2, 1, e.UF, "Sigla da UF");
  if (!DFeUtil::ValidarUF(e.UF)) Alerta(id(8), "UF", "Sigla da UF", kInvalido);
  // The telephone belongs to the issuer's address; origin and destination are written without it
  // even when e.fone is filled in.
  if (std::string(grupo) == "enderEmit") Campo(tcStr, id(9), "fone", 7, 12, 0, Digitos(e.fone), "Telefone");
  Grupo(std::string("/") + std::string(grupo));
}

// Writes the address of a party or payer, which may be abroad. The municipality and UF are worked
// on as local copies, so corrections made here reach the XML but do not alter the document object.
// A country of 0 counts as Brazil, just as 1058 does.
void TCTeW::GerarEndereco(TEndereco& e, std::string_view grupo, int id0) {
  auto id = [id0](int n) { return "#" + dfeAuxiliar::PreencherZeros(id0 + n, 3); };
  int cMun = e.cMun;
  std::string xMun = e.xMun, UF = e.UF;
  const bool brasil = e.cPais == 0 || e.cPais == 1058;
  // A foreign address has no IBGE municipality, so fixed values take the place of whatever the
  // object holds. This comes before the lookup, which must not run for an address abroad.
  if (!brasil) {
    cMun = 9999999;
    xMun = "EXTERIOR";
    UF = "EX";
  } else if (FOpcoes.NormatizarMunicipios) {
    // Fills whichever half is missing. A code of 0 is looked up by name and UF; otherwise an empty
    // name is looked up by code. The tests for "EXTERIOR" and 9999999 keep the marks of a foreign
    // address out of the lookup. With both halves present nothing is looked up, and no check is
    // made that they agree.
    if (cMun == 0 && xMun != "EXTERIOR")
      cMun = DFeUtil::ObterCodigoMunicipio(xMun, UF, FOpcoes.PathArquivoMunicipios);
    else if (xMun.empty() && cMun != 9999999)
      DFeUtil::ObterCidadeUFPorCodigo(cMun, UF, xMun, FOpcoes.PathArquivoMunicipios);
  }
  Grupo(grupo, id(0));
  Campo(tcStr, id(1), "xLgr", 2, 255, 1, e.xLgr, "Logradouro");
  Campo(tcStr, id(2), "nro", 1, 60, 1, e.nro, "Número do Logradouro");
  Campo(tcStr, id(3), "xCpl", 1, 60, 0, e.xCpl, "Complemento");
  Campo(tcStr, id(4), "xBairro", 2, 60, 1, e.xBairro, "Bairro");
  Campo(tcInt, id(5), "cMun", 7, 7, 1, cMun, "Código IBGE do município");
  if (!DFeUtil::ValidarMunicipio(e.cMun) && brasil)
    Alerta(id(5), "cMun", "Código IBGE do município", kInvalido);
  Campo(tcStr, id(6), "xMun", 2, 60, 1, xMun, "Nome do município");
  Campo(tcInt, id(7), "CEP", 8, 8, 0, e.CEP, "CEP");
  Campo(tcStr, id(8), "UF", 2, 2, 1, UF, "Sigla da UF");
  if (!DFeUtil::ValidarUF(UF)) Alerta(id(8), "UF", "Sigla da UF", kInvalido);
  Campo(tcInt, id(9), "cPais", 4, 4, 0, e.cPais, "Código do País");
  Campo(tcStr, id(10), "xPais", 2, 60, 0, e.xPais, "Nome do País");
  Grupo(std::string("/") + std::string(grupo));
}

// A party at home is named by its CNPJ or CPF; one abroad by a CNPJ of zeros.
void TCTeW::GerarIdentificacao(TParte& p, TEndereco& e, std::string_view idCNPJ, std::string_view idCPF) {
  // A missing country becomes Brazil in the object itself. The callers write the address after
  // this call, so cPais then comes out as 1058 instead of being left out as an empty optional
  // field. Moving the address first would change the XML.
  if (e.cPais == 0) e.cPais = 1058;
  if (e.cPais == 1058)
    FGerador->wCampoCNPJCPF(idCNPJ, idCPF, p.CNPJCPF);
  else
    Campo(tcStr, idCNPJ, "CNPJ", 0, 14, 1, "00000000000000", "CNPJ(MF)");
}

// One routine for sender, shipper, receiver and recipient; the group name switches on the few
// fields that differ. Ids are counted from id0: for the sender, 112, the name is "#116", the
// address starts at "#120" and the e-mail is "#132".
void TCTeW::GerarParte(std::string_view grupo, TParte& p, TEndereco& e, std::string_view enderTag, int id0,
                       bool homologacao) {
  auto id = [id0](int n) { return "#" + dfeAuxiliar::PreencherZeros(id0 + n, 3); };
  const std::string g(grupo);
  Grupo(g, id(0));
  GerarIdentificacao(p, e, id(1), id(2));
  CampoIE(id(3), p.IE);
  if (FOpcoes.ValidarInscricoes && !Vazio(p.IE) && !DFeUtil::ValidarIE(p.IE, e.UF))
    Alerta(id(3), "IE", "Inscrição Estadual", kInvalido);
  // In the test environment the real name is replaced by a fixed text, so the party's own name
  // does not appear at all. The wording starts with "CTE" from layout 4.00 and with "CT-E" before
  // it, so the two must not be merged into one constant.
  const std::string nome = !homologacao ? p.xNome
                           : V(4.00)    ? "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                                        : "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
  Campo(tcStr, id(4), "xNome", 2, 60, 1, nome, "Razão social ou Nome");
  if (g == "rem") Campo(tcStr, id(5), "xFant", 2, 60, 0, p.xFant, "Nome fantasia");
  Campo(tcStr, id(6), "fone", 7, 12, 0, Digitos(p.fone), "Telefone");
  // Read from FCTe.dest and not from p. That is sound because the callers pass the name "dest"
  // together with FCTe.dest, and a call that broke this pairing would write another party's
  // number.
  if (g == "dest") Campo(tcStr, id(7), "ISUF", 8, 9, 0, Digitos(FCTe.dest.ISUF), "Inscrição na SUFRAMA");
  GerarEndereco(e, enderTag, id0 + 8);
  Campo(tcStr, id(20), "email", 1, 60, 0, p.email, "Endereço de E-mail");
  Grupo("/" + g);
}

// The payer of a CT-e OS has a group of its own, with its own short numbering. With neither a
// document nor a name the group is skipped; one of them is enough to write it, and the other
// fields then follow their own rules.
void TCTeW::GerarTomaOS() {
  TToma& t = FCTe.toma;
  if (Vazio(t.CNPJCPF) && Vazio(t.xNome)) return;
  Grupo("toma", "#0");
  GerarIdentificacao(t, t.enderToma, "#1", "#2");
  CampoIE("#3", t.IE);
  Campo(tcStr, "#4", "xNome", 2, 60, 1, t.xNome, "Razão social ou Nome");
  Campo(tcStr, "#5", "xFant", 2, 60, 0, t.xFant, "Nome fantasia");
  Campo(tcStr, "#6", "fone", 7, 12, 0, Digitos(t.fone), "Telefone");
  GerarEndereco(t.enderToma, "enderToma", 7);
  Campo(tcStr, "#18", "email", 1, 60, 0, t.email, "Endereço de E-mail");
  Grupo("/toma");
}

// ---- values and taxes ---------------------------------------------------------------------------

void TCTeW::GerarVPrest() {
  TVPrest& v = FCTe.vPrest;
  Grupo("vPrest", "#208");
  Campo(tcDe2, "#209", "vTPrest", 1, 15, 1, v.vTPrest, "Valor Total da Prestação do Serviço");
  Campo(tcDe2, "#210", "vRec", 1, 15, 1, v.vRec, "Valor a Receber");
  // A component without a name or a value says nothing: it is left out.
  for (int i = 0; i < v.Comp.Count(); ++i) {
    const TCompCollectionItem& c = v.Comp[i];
    if (Vazio(c.xNome) || c.vComp.Raw() == 0) continue;
    Grupo("Comp", "#211");
    Campo(tcStr, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do componente");
    Campo(tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do componente");
    Grupo("/Comp");
  }
  Grupo("/vPrest");
}

void TCTeW::GerarImp() {
  // ICMS is always written, even for an exempt service, since its group carries the tax situation.
  // The groups after it depend on values, model and version.
  TImp& imp = FCTe.imp;
  Grupo("imp", "#214");
  GerarICMS();
  Campo(tcDe2, "#250", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Total dos Tributos");
  Campo(tcStr, "#251", "infAdFisco", 1, 2000, 0, imp.infAdFisco, "Informações adicionais de interesse do Fisco");
  const TICMSUFFim& f = imp.ICMSUFFim;
  // The base and the two state shares decide whether this group exists. Once one of them is not
  // zero, the rates and the poverty fund value are written too, including zeros, because they are
  // passed as required.
  if (f.vBCUFFim.Raw() != 0 || f.vICMSUFFim.Raw() != 0 || f.vICMSUFIni.Raw() != 0) {
    Grupo("ICMSUFFim", "#252");
    Campo(tcDe2, "#253", "vBCUFFim", 1, 15, 1, f.vBCUFFim, "Valor da BC do ICMS na UF de término");
    Campo(tcDe2, "#254", "pFCPUFFim", 1, 5, 1, f.pFCPUFFim, "Percentual do ICMS relativo ao FCP");
    Campo(tcDe2, "#255", "pICMSUFFim", 1, 5, 1, f.pICMSUFFim, "Alíquota interna da UF de término");
    Campo(tcDe2, "#256", "pICMSInter", 1, 5, 1, f.pICMSInter, "Alíquota interestadual das UF envolvidas");
    // This percentage belongs to the layouts before 4.00 and must stay between the interstate rate
    // and the fund value, where those layouts expect it.
    if (!V(4.00))
      Campo(tcDe2, "#257", "pICMSInterPart", 1, 5, 1, f.pICMSInterPart, "Percentual provisório de partilha");
    Campo(tcDe2, "#258", "vFCPUFFim", 1, 15, 1, f.vFCPUFFim, "Valor do ICMS relativo ao FCP");
    Campo(tcDe2, "#259", "vICMSUFFim", 1, 15, 1, f.vICMSUFFim, "Valor do ICMS de partilha para a UF de término");
    Campo(tcDe2, "#260", "vICMSUFIni", 1, 15, 1, f.vICMSUFIni, "Valor do ICMS de partilha para a UF de início");
    Grupo("/ICMSUFFim");
  }
  const TinfTribFed& t = imp.infTribFed;
  // Federal taxes belong to the CT-e OS, and one value other than zero opens the group. A
  // passenger service with all five at zero therefore gets no group, although vINSS is required
  // once the group is open.
  if (ModeloDF == moCTeOS &&
      (t.vPIS.Raw() != 0 || t.vCOFINS.Raw() != 0 || t.vIR.Raw() != 0 || t.vINSS.Raw() != 0 || t.vCSLL.Raw() != 0)) {
    Grupo("infTribFed", "#261");
    Campo(tcDe2, "#262", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS");
    Campo(tcDe2, "#263", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS");
    Campo(tcDe2, "#264", "vIR", 1, 15, 0, t.vIR, "Valor do Imposto de Renda");
    // INSS is owed on passenger transport only.
    Campo(tcDe2, "#265", "vINSS", 1, 15, FCTe.ide.tpServ == tsTranspPessoas ? 1 : 0, t.vINSS, "Valor do INSS");
    Campo(tcDe2, "#266", "vCSLL", 1, 15, 0, t.vCSLL, "Valor do CSLL");
    Grupo("/infTribFed");
  }
  // The new consumption taxes and the document total exist from layout 4.00 on. For the total, the
  // flag temVTotDFe decides and not the amount, so a total of zero that was informed is told apart
  // from one that was not.
  if (V(4.00)) {
    dfe::ibscbs::Escreve(*FGerador, imp.IBSCBS);
    if (imp.temVTotDFe) Campo(tcDe2, "#", "vTotDFe", 1, 15, 1, imp.vTotDFe, "Valor total do documento fiscal");
  }
  Grupo("/imp");
}

// Exactly one group is written inside ICMS, chosen by SituTrib; values kept in the members of
// other situations are ignored. Each case opens its group, writes the CST first and closes it
// before leaving.
void TCTeW::GerarICMS() {
  TICMS& i = FCTe.imp.ICMS;
  Grupo("ICMS", "#215");
  // Takes the code as an argument instead of reading SituTrib, because two of the situations below
  // must write a CST other than their own selector.
  auto cst = [this](std::string_view id, dc::TpcnCSTIcms c) {
    Campo(tcStr, id, "CST", 2, 2, 1, dc::CSTICMSToStr(c), "Classificação Tributária do serviço");
  };
  // Tax relief is a pair: with no value and no benefit code nothing is written, but one of them
  // brings both as required fields. The calls stand behind a test for 4.00, as earlier layouts do
  // not have these tags.
  auto deson = [this](Currency v, const std::string& cBenef) {
    if (v.Raw() == 0 && Vazio(cBenef)) return;
    Campo(tcDe2, "#", "vICMSDeson", 1, 15, 1, v, "Valor do ICMS de desoneração");
    Campo(tcStr, "#", "cBenef", 8, 10, 1, cBenef, "Código de Benefício Fiscal na UF");
  };
  switch (i.SituTrib) {
    case dc::cst00:
      Grupo("ICMS00", "#216");
      cst("#217", dc::cst00);
      Campo(tcDe2, "#218", "vBC", 1, 15, 1, i.ICMS00.vBC, "Valor da BC do ICMS");
      Campo(tcDe2, "#219", "pICMS", 1, 5, 1, i.ICMS00.pICMS, "Alíquota do ICMS");
      Campo(tcDe2, "#220", "vICMS", 1, 15, 1, i.ICMS00.vICMS, "Valor do ICMS");
      Grupo("/ICMS00");
      break;
    case dc::cst20:
      Grupo("ICMS20", "#221");
      cst("#222", dc::cst20);
      Campo(tcDe2, "#223", "pRedBC", 1, 5, 1, i.ICMS20.pRedBC, "Percentual de redução da BC");
      Campo(tcDe2, "#224", "vBC", 1, 15, 1, i.ICMS20.vBC, "Valor da BC do ICMS");
      Campo(tcDe2, "#225", "pICMS", 1, 5, 1, i.ICMS20.pICMS, "Alíquota do ICMS");
      Campo(tcDe2, "#226", "vICMS", 1, 15, 1, i.ICMS20.vICMS, "Valor do ICMS");
      if (V(4.00)) deson(i.ICMS20.vICMSDeson, i.ICMS20.cBenef);
      Grupo("/ICMS20");
      break;
    // Three situations share the one group ICMS45, which holds nothing but the CST. It has to come
    // from SituTrib, so that 40, 41 and 51 remain distinguishable in the XML.
    case dc::cst40:
    case dc::cst41:
    case dc::cst51:
      Grupo("ICMS45", "#227");
      cst("#228", i.SituTrib);
      Grupo("/ICMS45");
      break;
    case dc::cst60:
      Grupo("ICMS60", "#229");
      cst("#230", dc::cst60);
      Campo(tcDe2, "#231", "vBCSTRet", 1, 15, 1, i.ICMS60.vBCSTRet, "Valor da BC do ICMS ST retido");
      Campo(tcDe2, "#232", "vICMSSTRet", 1, 15, 1, i.ICMS60.vICMSSTRet, "Valor do ICMS ST retido");
      Campo(tcDe2, "#233", "pICMSSTRet", 1, 5, 1, i.ICMS60.pICMSSTRet, "Alíquota do ICMS");
      Campo(tcDe2, "#234", "vCred", 1, 15, 0, i.ICMS60.vCred, "Valor do Crédito");
      if (V(4.00)) deson(i.ICMS60.vICMSDeson, i.ICMS60.cBenef);
      Grupo("/ICMS60");
      break;
    case dc::cst90:
      Grupo("ICMS90", "#235");
      cst("#236", dc::cst90);
      Campo(tcDe2, "#237", "pRedBC", 1, 5, 0, i.ICMS90.pRedBC, "Percentual de redução da BC");
      Campo(tcDe2, "#238", "vBC", 1, 15, 1, i.ICMS90.vBC, "Valor da BC do ICMS");
      Campo(tcDe2, "#239", "pICMS", 1, 5, 1, i.ICMS90.pICMS, "Alíquota do ICMS");
      Campo(tcDe2, "#240", "vICMS", 1, 15, 1, i.ICMS90.vICMS, "Valor do ICMS");
      Campo(tcDe2, "#241", "vCred", 1, 15, 0, i.ICMS90.vCred, "Valor do Crédito");
      if (V(4.00)) deson(i.ICMS90.vICMSDeson, i.ICMS90.cBenef);
      Grupo("/ICMS90");
      break;
    // Tax owed to another state has a selector of its own to pick the group, but in the XML its
    // code is 90. The Simples Nacional case below works the same way.
    case dc::cstICMSOutraUF:
      Grupo("ICMSOutraUF", "#242");
      cst("#243", dc::cst90);
      Campo(tcDe2, "#244", "pRedBCOutraUF", 1, 5, 0, i.ICMSOutraUF.pRedBCOutraUF, "Percentual de redução da BC");
      Campo(tcDe2, "#245", "vBCOutraUF", 1, 15, 1, i.ICMSOutraUF.vBCOutraUF, "Valor da BC do ICMS");
      Campo(tcDe2, "#246", "pICMSOutraUF", 1, 5, 1, i.ICMSOutraUF.pICMSOutraUF, "Alíquota do ICMS");
      Campo(tcDe2, "#247", "vICMSOutraUF", 1, 15, 1, i.ICMSOutraUF.vICMSOutraUF, "Valor do ICMS devido outra UF");
      if (V(4.00)) deson(i.ICMSOutraUF.vICMSDeson, i.ICMSOutraUF.cBenef);
      Grupo("/ICMSOutraUF");
      break;
    case dc::cstICMSSN:
      Grupo("ICMSSN", "#248");
      cst("#248", dc::cst90);
      Campo(tcInt, "#249", "indSN", 1, 1, 1, i.ICMSSN.indSN, "Indica se contribuinte é SN");
      Grupo("/ICMSSN");
      break;
    // An unsupported situation raises an alert and leaves the ICMS group empty. Closing it still
    // happens after the switch, so the document stays well formed.
    default:
      Alerta("#215", "ICMS", "ICMS", kInvalido);
      break;
  }
  Grupo("/ICMS");
}

// ---- normal CT-e ----------------------------------------------------------------------------------

void TCTeW::GerarInfCTeNorm() {
  // A GTV-e does not come here, so the second branch is for the plain CT-e. The two branches share
  // several groups but call them in different orders, since each model has its own sequence: the
  // substitution comes before the billing in a CT-e OS and after it in a CT-e.
  TInfCTeNorm& n = FCTe.infCTeNorm;
  Grupo("infCTeNorm", "#262");
  if (ModeloDF == moCTeOS) {
    GerarInfServico();
    for (int i = 0; i < n.infDocRef.Count(); ++i) {
      const TinfDocRefCollectionItem& d = n.infDocRef[i];
      Grupo("infDocRef", "#");
      // A referenced document is named either by its electronic key or by number, series and date.
      // When a key is filled in, the paper fields are not written, whatever they hold.
      if (!Vazio(d.chBPe)) {
        Chave("#", "chBPe", d.chBPe, 1, "Chave de acesso do BP-e");
      } else {
        Campo(tcStr, "#", "nDoc", 1, 20, 1, d.nDoc, "Número do documento");
        Campo(tcStr, "#", "serie", 1, 3, 0, d.serie, "Série do documento");
        Campo(tcStr, "#", "subserie", 1, 3, 0, d.subserie, "Subsérie do documento");
        Campo(tcDat, "#", "dEmi", 10, 10, 1, dfe::Data(d.dEmi), "Data de emissão");
        Campo(tcDe2, "#", "vDoc", 1, 15, 0, d.vDoc, "Valor do documento");
      }
      Grupo("/infDocRef");
    }
    GerarSeg();
    // A CT-e OS has modal data for road transport alone, and not when it carries valuables. As a
    // result GerarInfModal sees no other modal for this model.
    const bool modal = FCTe.ide.modal == dc::mdRodoviario && FCTe.ide.tpServ != tsTranspValores;
    if (modal) GerarInfModal();
    GerarInfCteSub();
    Chave("#", "refCTeCanc", n.refCTeCanc, 0, "Chave de acesso do CT-e cancelado");
    GerarCobr();
    GerarInfGTVe();
  } else {
    GerarInfCarga();
    // Intermediary and multimodal services do not list the cargo documents, so any that are in the
    // object are ignored for them.
    if (FCTe.ide.tpServ != tsIntermediario && FCTe.ide.tpServ != tsMultimodal) GerarInfDoc();
    GerarDocAnt();
    // The cargo insurance was dropped from the CT-e in layout 4.00. The CT-e OS branch above
    // writes it in every version.
    if (!V(4.00)) GerarSeg();
    GerarInfModal();
    for (int i = 0; i < n.veicNovos.Count(); ++i) {
      const TVeicNovosCollectionItem& v = n.veicNovos[i];
      Grupo("veicNovos", "#");
      Campo(tcStr, "#", "chassi", 17, 17, 1, v.chassi, "Chassi do veículo");
      Campo(tcStr, "#", "cCor", 1, 4, 1, v.cCor, "Cor do veículo");
      Campo(tcStr, "#", "xCor", 1, 40, 1, v.xCor, "Descrição da cor");
      Campo(tcStr, "#", "cMod", 1, 6, 1, v.cMod, "Código Marca Modelo");
      Campo(tcDe2, "#", "vUnit", 1, 15, 1, v.vUnit, "Valor Unitário do Veículo");
      Campo(tcDe2, "#", "vFrete", 1, 15, 1, v.vFrete, "Frete Unitário");
      Grupo("/veicNovos");
    }
    GerarCobr();
    GerarInfCteSub();
    if (V(3.00) && FCTe.ide.indGlobalizado == dc::tiSim) {
      Grupo("infGlobalizado", "#");
      Campo(tcStr, "#", "xObs", 15, 256, 1, n.infGlobalizado.xObs, "Preencher com informações adicionais");
      Grupo("/infGlobalizado");
    }
    // The count is tested first so that no empty infServVinc appears. One outer group encloses all
    // the linked documents, each in a group of its own.
    if (V(3.00) && n.infServVinc.Count() > 0) {
      Grupo("infServVinc", "#");
      for (int i = 0; i < n.infServVinc.Count(); ++i) {
        Grupo("infCTeMultimodal", "#");
        Chave("#", "chCTeMultimodal", n.infServVinc[i].chCTeMultimodal, 1, "Chave do CT-e multimodal");
        Grupo("/infCTeMultimodal");
      }
      Grupo("/infServVinc");
    }
  }
  Grupo("/infCTeNorm");
}

void TCTeW::GerarInfCarga() {
  TInfCarga& c = FCTe.infCTeNorm.infCarga;
  Grupo("infCarga", "#253");
  Campo(tcDe2, "#254", "vCarga", 1, 15, 1, c.vCarga, "Valor total da mercadoria");
  Campo(tcStr, "#255", "proPred", 1, 60, 1, c.proPred, "Produto predominante");
  Campo(tcStr, "#256", "xOutCat", 1, 30, 0, c.xOutCat, "Outras características da carga");
  // Several measures may describe the same cargo, such as weight and volumes, so each has its own
  // unit and type. The quantity has four decimals, unlike the two used for money.
  for (int i = 0; i < c.infQ.Count(); ++i) {
    Grupo("infQ", "#257");
    Campo(tcStr, "#258", "cUnid", 2, 2, 1, dc::UnidMedToStr(c.infQ[i].cUnid), "Código da unidade de medida");
    Campo(tcStr, "#259", "tpMed", 1, 20, 1, c.infQ[i].tpMed, "Tipo da Medida");
    Campo(dc::tcDe4, "#260", "qCarga", 1, 15, 1, c.infQ[i].qCarga, "Quantidade");
    Grupo("/infQ");
  }
  Limite("#257", "infQ", "Informações de quantidades da Carga do CT-e", c.infQ.Count(), 990);
  if (V(3.00)) Campo(tcDe2, "#250", "vCargaAverb", 1, 15, 0, c.vCargaAverb, "Valor total da mercadoria");
  Grupo("/infCarga");
}

// The same seal list appears in cargo units, transport units and containers under different group
// names, so the caller gives the name and the field inside stays nLacre. An empty list writes
// nothing.
void TCTeW::Lacres(std::string_view grupo, const dfe::OwningList<TLacreCollectionItem>& lacres) {
  for (int j = 0; j < lacres.Count(); ++j) {
    Grupo(grupo, "#");
    Campo(tcStr, "#", "nLacre", 1, 20, 1, lacres[j].nLacre, "Número do lacre");
    Grupo("/" + std::string(grupo));
  }
}

// Writes cargo units wherever they stand: inside a transport unit or directly under a document.
// The prorated quantity has three decimals from layout 4.00 on and two before.
void TCTeW::GerarUnidCarga(const dfe::OwningList<TinfUnidCargaCollectionItem>& carga) {
  const auto qtd = V(4.00) ? tcDe3 : tcDe2;
  for (int i = 0; i < carga.Count(); ++i) {
    const TinfUnidCargaCollectionItem& u = carga[i];
    Grupo("infUnidCarga", "#");
    Campo(tcStr, "#", "tpUnidCarga", 1, 1, 1, dc::UnidCargaToStr(u.tpUnidCarga), "Tipo da Unidade de Carga");
    Campo(tcStr, "#", "idUnidCarga", 1, 20, 1, u.idUnidCarga, "Identificação da Unidade de Carga");
    Lacres("lacUnidCarga", u.lacUnidCarga);
    Campo(qtd, "#", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade rateada");
    Grupo("/infUnidCarga");
  }
}

// Cargo units can be given at two levels. Transport units, if there are any, are written with the
// cargo units they contain, and the separate carga list is ignored; only without transport units
// is that list written directly under the document.
void TCTeW::GerarUnidades(const dfe::OwningList<TinfUnidTranspCollectionItem>& transp,
                          const dfe::OwningList<TinfUnidCargaCollectionItem>& carga) {
  const auto qtd = V(4.00) ? tcDe3 : tcDe2;
  for (int i = 0; i < transp.Count(); ++i) {
    const TinfUnidTranspCollectionItem& u = transp[i];
    Grupo("infUnidTransp", "#");
    Campo(tcStr, "#", "tpUnidTransp", 1, 1, 1, dc::UnidTranspToStr(u.tpUnidTransp), "Tipo da Unidade de Transporte");
    Campo(tcStr, "#", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
    Lacres("lacUnidTransp", u.lacUnidTransp);
    GerarUnidCarga(u.infUnidCarga);
    Campo(qtd, "#", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade rateada");
    Grupo("/infUnidTransp");
  }
  if (transp.Count() == 0) GerarUnidCarga(carga);
}

// Lists the invoices carried: paper ones with all their totals, electronic ones by key, others by
// type and number. With the three lists empty the group is left out without an alert. The units
// are written last within each document.
void TCTeW::GerarInfDoc() {
  TInfDoc& d = FCTe.infCTeNorm.infDoc;
  if (d.infNF.Count() == 0 && d.infNFe.Count() == 0 && d.infOutros.Count() == 0) return;
  Grupo("infDoc", "#");
  for (int i = 0; i < d.infNF.Count(); ++i) {
    const TInfNFCollectionItem& n = d.infNF[i];
    Grupo("infNF", "#");
    Campo(tcStr, "#", "nRoma", 1, 20, 0, n.nRoma, "Número do Romaneio da NF");
    Campo(tcStr, "#", "nPed", 1, 20, 0, n.nPed, "Número do Pedido da NF");
    Campo(tcStr, "#", "mod", 2, 2, 1, dc::ModeloNFToStr(n.modelo), "Modelo da Nota Fiscal");
    Campo(tcStr, "#", "serie", 1, 3, 1, n.serie, "Série");
    Campo(tcStr, "#", "nDoc", 1, 20, 1, n.nDoc, "Número");
    Campo(tcDat, "#", "dEmi", 10, 10, 1, dfe::Data(n.dEmi), "Data de Emissão");
    Campo(tcDe2, "#", "vBC", 1, 15, 1, n.vBC, "Valor da Base de Cálculo do ICMS");
    Campo(tcDe2, "#", "vICMS", 1, 15, 1, n.vICMS, "Valor Total do ICMS");
    Campo(tcDe2, "#", "vBCST", 1, 15, 1, n.vBCST, "Valor da Base de Cálculo do ICMS ST");
    Campo(tcDe2, "#", "vST", 1, 15, 1, n.vST, "Valor Total do ICMS ST");
    Campo(tcDe2, "#", "vProd", 1, 15, 1, n.vProd, "Valor Total dos Produtos");
    Campo(tcDe2, "#", "vNF", 1, 15, 1, n.vNF, "Valor Total da NF");
    Campo(tcInt, "#", "nCFOP", 4, 4, 1, n.nCFOP, "CFOP Predominante");
    Campo(tcDe3, "#", "nPeso", 1, 15, 0, n.nPeso, "Peso total em Kg");
    Campo(tcStr, "#", "PIN", 2, 9, 0, Digitos(n.PIN), "PIN SUFRAMA");
    Campo(tcDat, "#", "dPrev", 10, 10, 0, dfe::Data(n.dPrev), "Data prevista de entrega");
    GerarUnidades(n.infUnidTransp, n.infUnidCarga);
    Grupo("/infNF");
  }
  for (int i = 0; i < d.infNFe.Count(); ++i) {
    const TInfNFeCollectionItem& n = d.infNFe[i];
    Grupo("infNFe", "#");
    Chave("#", "chave", n.chave, 1, "Chave de acesso da NF-e");
    Campo(tcStr, "#", "PIN", 2, 9, 0, Digitos(n.PIN), "PIN SUFRAMA");
    Campo(tcDat, "#", "dPrev", 10, 10, 0, dfe::Data(n.dPrev), "Data prevista de entrega");
    GerarUnidades(n.infUnidTransp, n.infUnidCarga);
    Grupo("/infNFe");
  }
  for (int i = 0; i < d.infOutros.Count(); ++i) {
    const TInfOutrosCollectionItem& o = d.infOutros[i];
    Grupo("infOutros", "#");
    Campo(tcStr, "#", "tpDoc", 2, 2, 1, TipoDocumentoToStr(o.tpDoc), "Tipo de documento originário");
    Campo(tcStr, "#", "descOutros", 1, 100, 0, o.descOutros, "Descrição do documento");
    Campo(tcStr, "#", "nDoc", 1, 20, 0, o.nDoc, "Número do documento");
    Campo(tcDat, "#", "dEmi", 10, 10, 0, dfe::Data(o.dEmi), "Data de emissão");
    Campo(tcDe2, "#", "vDocFisc", 1, 15, 0, o.vDocFisc, "Valor do documento");
    Campo(tcDat, "#", "dPrev", 10, 10, 0, dfe::Data(o.dPrev), "Data prevista de entrega");
    GerarUnidades(o.infUnidTransp, o.infUnidCarga);
    Grupo("/infOutros");
  }
  Grupo("/infDoc");
}

// Previous documents are nested three deep: the issuer, then groups of references, then paper or
// electronic entries. The paper ones need series, number and date, while for an electronic one the
// key says it all.
void TCTeW::GerarDocAnt() {
  TDocAnt& d = FCTe.infCTeNorm.docAnt;
  if (d.emiDocAnt.Count() == 0) return;
  Grupo("docAnt", "#");
  for (int i = 0; i < d.emiDocAnt.Count(); ++i) {
    TEmiDocAntCollectionItem& e = d.emiDocAnt[i];
    Grupo("emiDocAnt", "#");
    FGerador->wCampoCNPJCPF("#", "#", e.CNPJCPF);
    Campo(tcStr, "#", "IE", 2, 14, 0, Digitos(e.IE), "Inscrição Estadual");
    Campo(tcStr, "#", "UF", 2, 2, 0, e.UF, "Sigla da UF");
    Campo(tcStr, "#", "xNome", 1, 60, 1, e.xNome, "Razão social ou Nome");
    for (int j = 0; j < e.idDocAnt.Count(); ++j) {
      TIdDocAntCollectionItem& id = e.idDocAnt[j];
      Grupo("idDocAnt", "#");
      for (int k = 0; k < id.idDocAntPap.Count(); ++k) {
        const TIdDocAntPapCollectionItem& p = id.idDocAntPap[k];
        Grupo("idDocAntPap", "#");
        Campo(tcStr, "#", "tpDoc", 2, 2, 1, TipoDocumentoAnteriorToStr(p.tpDoc), "Tipo do Documento");
        Campo(tcStr, "#", "serie", 1, 3, 1, p.serie, "Série do Documento");
        Campo(tcStr, "#", "subser", 1, 2, 0, p.subser, "Subsérie do Documento");
        Campo(tcStr, "#", "nDoc", 1, 30, 1, p.nDoc, "Número do Documento");
        Campo(tcDat, "#", "dEmi", 10, 10, 1, dfe::Data(p.dEmi), "Data de emissão");
        Grupo("/idDocAntPap");
      }
      for (int k = 0; k < id.idDocAntEle.Count(); ++k) {
        Grupo("idDocAntEle", "#");
        Chave("#", "chCTe", id.idDocAntEle[k].chCTe, 1, "Chave de acesso do CT-e");
        Grupo("/idDocAntEle");
      }
      Grupo("/idDocAnt");
    }
    Grupo("/emiDocAnt");
  }
  Grupo("/docAnt");
}

// Writes one group per policy, straight into the parent with no enclosing list tag. The
// endorsement number and the cargo value belong to the plain CT-e and are left out for a CT-e OS.
void TCTeW::GerarSeg() {
  auto& seg = FCTe.infCTeNorm.seg;
  for (int i = 0; i < seg.Count(); ++i) {
    const TSegCollectionItem& s = seg[i];
    Grupo("seg", "#");
    Campo(tcStr, "#", "respSeg", 1, 1, 1, RspSegToStr(s.respSeg), "Responsável pelo seguro");
    Campo(tcStr, "#", "xSeg", 1, 30, 0, s.xSeg, "Nome da Seguradora");
    Campo(tcStr, "#", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
    if (ModeloDF == moCTe) {
      Campo(tcStr, "#", "nAver", 1, 20, 0, s.nAver, "Número da Averbação");
      Campo(tcDe2, "#", "vCarga", 1, 15, 0, s.vCarga, "Valor da Carga");
    }
    Grupo("/seg");
  }
}

// The modal part has a version number of its own, derived from the layout and the modal and
// written as an attribute. Only the structure that matches ide.modal is written, so data left in
// the others does not reach the XML.
void TCTeW::GerarInfModal() {
  const std::string versaoModal = VersaoModalToStr(VersaoDF, FCTe.ide.modal);
  Grupo("infModal versaoModal=\"" + versaoModal + "\"", "#");
  switch (FCTe.ide.modal) {
    case dc::mdRodoviario:
      if (ModeloDF == moCTeOS)
        GerarRodoOS();
      else
        GerarRodo();
      break;
    case dc::mdAereo: GerarAereo(); break;
    case dc::mdAquaviario: GerarAquav(); break;
    case dc::mdFerroviario: GerarFerrov(); break;
    case dc::mdDutoviario: GerarDuto(); break;
    case dc::mdMultimodal: GerarMultimodal(); break;
  }
  Grupo("/infModal");
}

void TCTeW::GerarRodo() {
  TRodo& r = FCTe.infCTeNorm.rodo;
  Grupo("rodo", "#01");
  // An exempt carrier is written as the word itself, whose six letters explain the size; otherwise
  // the registration is reduced to digits and must have eight.
  if (r.RNTRC == "ISENTO")
    Campo(tcStr, "#02", "RNTRC", 6, 6, 1, r.RNTRC, "Registro Nacional de Transportadores Rodoviários de Carga");
  else
    Campo(tcStr, "#02", "RNTRC", 8, 8, 1, Digitos(r.RNTRC), "Registro Nacional de Transportadores Rodoviários de Carga");
  // These three fields belong to layout 2.00. The ids "#03" to "#05" are used again by the
  // collection orders below, so an id does not identify a field across versions.
  if (VersaoDF == ve200) {
    Campo(tcDat, "#03", "dPrev", 10, 10, 1, dfe::Data(r.dPrev), "Data prevista de entrega");
    Campo(tcStr, "#04", "lota", 1, 1, 1, LotacaoToStr(r.lota), "Indicador de lotação");
    Campo(tcStr, "#05", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
  }
  for (int i = 0; i < r.occ.Count(); ++i) {
    const TOccCollectionItem& o = r.occ[i];
    Grupo("occ", "#03");
    Campo(tcStr, "#04", "serie", 1, 3, 0, o.serie, "Série da OCC");
    Campo(tcInt, "#05", "nOcc", 1, 6, 1, o.nOcc, "Número da Ordem de Coleta");
    Campo(tcDat, "#06", "dEmi", 10, 10, 1, dfe::Data(o.dEmi), "Data de emissão da ordem de coleta");
    Grupo("emiOcc", "#07");
    Campo(tcStr, "#08", "CNPJ", 14, 14, 1, qv::text::SemMascaraDocumento(o.emiOcc.CNPJ), "CNPJ(MF)");
    Campo(tcStr, "#09", "cInt", 1, 10, 0, o.emiOcc.cInt, "Código interno de uso da transportadora");
    Campo(tcStr, "#10", "IE", 2, 14, 1, Digitos(o.emiOcc.IE), "Inscrição Estadual");
    Campo(tcStr, "#11", "UF", 2, 2, 1, o.emiOcc.UF, "Sigla da UF");
    Campo(tcStr, "#12", "fone", 7, 12, 0, Digitos(o.emiOcc.fone), "Telefone");
    Grupo("/emiOcc");
    Grupo("/occ");
  }
  Limite("#03", "occ", "Ordens de Coleta", r.occ.Count(), 10);
  Grupo("/rodo");
}

void TCTeW::GerarRodoOS() {
  TRodoOS& r = FCTe.infCTeNorm.rodoOS;
  Grupo("rodoOS", "#01");
  // The two registrations exclude each other, and the TAF wins when both are filled in. With both
  // blank, the state registration is the one passed as required and empty. The owner of the
  // vehicle further down follows the same rule.
  if (!Vazio(r.TAF))
    Campo(tcStr, "#02", "TAF", 12, 12, 1, Digitos(r.TAF), "Termo de Autorização de Fretamento");
  else
    Campo(tcStr, "#03", "NroRegEstadual", 25, 25, 1, Digitos(r.NroRegEstadual), "Número do Registro Estadual");
  if (!Vazio(r.veic.placa)) {
    Grupo("veic", "#04");
    Campo(tcStr, "#05", "placa", 1, 7, 1, r.veic.placa, "Placa do veículo");
    Campo(tcStr, "#06", "RENAVAM", 9, 11, 0, r.veic.RENAVAM, "RENAVAM do veículo");
    TPropOS& p = r.veic.prop;
    // The owner is written only if a document or a name is given, which suits a vehicle that
    // belongs to the carrier. Once open, the name, UF and type of owner are required.
    if (!Vazio(p.CNPJCPF) || !Vazio(p.xNome)) {
      Grupo("prop", "#07");
      FGerador->wCampoCNPJCPF("#08", "#09", p.CNPJCPF);
      if (!Vazio(p.TAF))
        Campo(tcStr, "#10", "TAF", 12, 12, 1, Digitos(p.TAF), "Termo de Autorização de Fretamento");
      else
        Campo(tcStr, "#11", "NroRegEstadual", 25, 25, 1, Digitos(p.NroRegEstadual), "Número do Registro Estadual");
      Campo(tcStr, "#12", "xNome", 2, 60, 1, p.xNome, "Razão Social ou Nome do proprietário");
      CampoIE("#13", p.IE);
      Campo(tcStr, "#14", "UF", 2, 2, 1, p.UF, "Sigla da UF");
      if (!DFeUtil::ValidarUF(p.UF)) Alerta("#14", "UF", "Sigla da UF", kInvalido);
      Campo(tcStr, "#15", "tpProp", 1, 1, 1, dc::TpPropToStr(p.tpProp), "Tipo Proprietário");
      Grupo("/prop");
    }
    Campo(tcStr, "#16", "UF", 2, 2, 0, r.veic.UF, "Sigla da UF");
    if (!Vazio(r.veic.UF) && !DFeUtil::ValidarUF(r.veic.UF)) Alerta("#16", "UF", "Sigla da UF", kInvalido);
    Grupo("/veic");
  }
  if (r.infFretamento.tpFretamento != tfNenhum) {
    Grupo("infFretamento", "#08");
    Campo(tcStr, "#09", "tpFretamento", 1, 1, 1, TpFretamentoToStr(r.infFretamento.tpFretamento), "Tipo de Fretamento");
    // Only an occasional charter has a single trip to date, so the other type is written without a
    // time.
    if (r.infFretamento.tpFretamento == tfEventual)
      Campo(tcStr, "#10", "dhViagem", 25, 25, 1, DataHora(r.infFretamento.dhViagem), "Data e hora da viagem");
    Grupo("/infFretamento");
  }
  Grupo("/rodoOS");
}

void TCTeW::GerarAereo() {
  TAereo& a = FCTe.infCTeNorm.aereo;
  Grupo("aereo", "#01");
  Campo(tcStr, "#02", "nMinu", 9, 9, 0, a.nMinu, "Número da Minuta");
  Campo(tcStr, "#03", "nOCA", 11, 11, 0, a.nOCA, "Número Operacional do Conhecimento Aéreo");
  Campo(tcDat, "#04", "dPrevAereo", 10, 10, 0, dfe::Data(a.dPrevAereo), "Data prevista de entrega");
  // Either a dimension or a handling code opens the group. Both are optional inside it, so neither
  // forces the other.
  if (!Vazio(a.natCarga.xDime) || a.natCarga.cinfManu.Count() > 0) {
    Grupo("natCarga", "#11");
    Campo(tcStr, "#12", "xDime", 5, 14, 0, a.natCarga.xDime, "Dimensão");
    for (int i = 0; i < a.natCarga.cinfManu.Count(); ++i) {
      const TpInfManu m = a.natCarga.cinfManu[i].nInfManu;
      // Layout 2.00 uses other codes for the same handling instructions, which may have one digit;
      // later layouts need two. The size and the conversion are chosen by the same test and must
      // be changed together.
      Campo(tcStr, "#13", "cInfManu", VersaoDF == ve200 ? 1 : 2, 2, 0,
            VersaoDF == ve200 ? InfManuV2ToStr(m) : InfManuToStr(m), "Informações de Manuseio");
    }
    Grupo("/natCarga");
  }
  Grupo("tarifa", "#08");
  Campo(tcStr, "#09", "CL", 1, 1, 1, a.tarifa.CL, "Classe");
  Campo(tcStr, "#10", "cTar", 1, 4, 0, a.tarifa.cTar, "Código da Tarifa");
  Campo(tcDe2, "#11", "vTar", 1, 15, 1, a.tarifa.vTar, "Valor da Tarifa");
  Grupo("/tarifa");
  for (int i = 0; i < a.peri.Count(); ++i) {
    const TPeriCollectionItem& p = a.peri[i];
    Grupo("peri", "#12");
    Campo(tcStr, "#13", "nONU", 4, 4, 1, p.nONU, "Número ONU/UN");
    Campo(tcStr, "#14", "qTotEmb", 1, 20, 1, p.qTotEmb, "Quantidade total de volumes");
    Grupo("infTotAP", "#15");
    Campo(tcDe4, "#16", "qTotProd", 1, 15, 1, p.qTotProd, "Quantidade total de artigos perigosos");
    Campo(tcStr, "#17", "uniAP", 1, 1, 1, UniMedToStr(p.uniAP), "Unidade de medida");
    Grupo("/infTotAP");
    Grupo("/peri");
  }
  Grupo("/aereo");
}

void TCTeW::GerarAquav() {
  TAquav& a = FCTe.infCTeNorm.aquav;
  Grupo("aquav", "#01");
  Campo(tcDe2, "#02", "vPrest", 1, 15, 1, a.vPrest, "Valor da Prestação Base de Cálculo do AFRMM");
  Campo(tcDe2, "#03", "vAFRMM", 1, 15, 1, a.vAFRMM, "AFRMM");
  Campo(tcStr, "#04", "xNavio", 1, 60, 1, a.xNavio, "Identificação do Navio");
  for (int i = 0; i < a.balsa.Count(); ++i) {
    Grupo("balsa", "#05");
    Campo(tcStr, "#06", "xBalsa", 1, 60, 1, a.balsa[i].xBalsa, "Identificador da Balsa");
    Grupo("/balsa");
  }
  Limite("#05", "balsa", "Balsas", a.balsa.Count(), 3);
  Campo(tcStr, "#07", "nViag", 1, 10, 0, a.nViag, "Número da Viagem");
  Campo(tcStr, "#08", "direc", 1, 1, 1, DirecaoToStr(a.direc), "Direção");
  Campo(tcStr, "#09", "irin", 1, 10, 1, a.irin, "Irin do navio");
  for (int i = 0; i < a.detCont.Count(); ++i) {
    const TDetContCollectionItem& c = a.detCont[i];
    Grupo("detCont", "#10");
    Campo(tcStr, "#11", "nCont", 1, 20, 1, c.nCont, "Identificação do Container");
    Lacres("lacre", c.Lacre);
    // A container may travel without any document listed for it, in which case infDoc is skipped.
    // Otherwise paper and electronic invoices may stand side by side, each with the share of it
    // that is in this container.
    if (c.infDoc.infNF.Count() > 0 || c.infDoc.infNFe.Count() > 0) {
      Grupo("infDoc", "#20");
      for (int j = 0; j < c.infDoc.infNF.Count(); ++j) {
        const TInfNFAquavCollectionItem& nf = c.infDoc.infNF[j];
        Grupo("infNF", "#21");
        Campo(tcStr, "#22", "serie", 1, 3, 1, nf.serie, "Série");
        Campo(tcEsp, "#23", "nDoc", 1, 20, 1, Digitos(nf.nDoc), "Número do Documento");
        Campo(tcDe2, "#24", "unidRat", 1, 5, 0, nf.unidRat, "Quantidade Rateada");
        Grupo("/infNF");
      }
      // Checked inside the container loop: the maximum of 999 applies to each container on its
      // own, not to the whole document.
      Limite("#21", "infNF", "Informações da Nota Fiscal", c.infDoc.infNF.Count(), 999);
      for (int j = 0; j < c.infDoc.infNFe.Count(); ++j) {
        const TInfNFeAquavCollectionItem& nfe = c.infDoc.infNFe[j];
        Grupo("infNFe", "#25");
        Chave("#26", "chave", nfe.chave, 1, "Chave de acesso da NF-e");
        Campo(tcDe2, "#27", "unidRat", 1, 5, 0, nfe.unidRat, "Quantidade Rateada");
        Grupo("/infNFe");
      }
      Limite("#25", "infNFe", "Informações da Nota Fiscal", c.infDoc.infNFe.Count(), 999);
      Grupo("/infDoc");
    }
    Grupo("/detCont");
  }
  if (V(3.00)) Campo(tcStr, "#14", "tpNav", 1, 1, 0, dc::TpNavegacaoToStr(a.tpNav), "Tipo de Navegação");
  Grupo("/aquav");
}

void TCTeW::GerarFerrov() {
  TFerrov& f = FCTe.infCTeNorm.ferrov;
  Grupo("ferrov", "#01");
  Campo(tcStr, "#02", "tpTraf", 1, 1, 1, TipoTrafegoToStr(f.tpTraf), "Tipo de Tráfego");
  // Details of mutual traffic exist for that type alone. The tests inside add the freight, the
  // origin key and the railways involved from layout 3.00 on.
  if (f.tpTraf == ttMutuo) {
    Grupo("trafMut", "#03");
    Campo(tcStr, "#04", "respFat", 1, 1, 1, TrafegoMutuoToStr(f.trafMut.respFat), "Responsável pelo Faturamento");
    Campo(tcStr, "#05", "ferrEmi", 1, 1, 1, TrafegoMutuoToStr(f.trafMut.ferrEmi), "Ferrovia Emitente do CTe");
    if (V(3.00)) {
      Campo(tcDe2, "#06", "vFrete", 1, 15, 1, f.vFrete, "Valor Total do Frete");
      Chave("#07", "chCTeFerroOrigem", f.trafMut.chCTeFerroOrigem, 0, "Chave do DFe");
      for (int i = 0; i < f.ferroEnv.Count(); ++i) {
        const TFerroEnvCollectionItem& e = f.ferroEnv[i];
        // An entry with neither CNPJ nor name identifies no railway and is skipped whole. Having
        // one of them is enough to write the entry with its required address.
        if (Vazio(e.CNPJ) && Vazio(e.xNome)) continue;
        Grupo("ferroEnv", "#09");
        FGerador->wCampoCNPJ("#10", e.CNPJ, 1058, true);
        Campo(tcStr, "#11", "cInt", 1, 10, 0, e.cInt, "Código interno da Ferrovia envolvida");
        if (!Vazio(e.IE)) Campo(tcStr, "#12", "IE", 2, 14, 1, Digitos(e.IE), "Inscrição Estadual");
        Campo(tcStr, "#13", "xNome", 2, 60, 1, e.xNome, "Razão Social ou Nome");
        const TEnderFerro& d = e.enderFerro;
        Grupo("enderFerro", "#14");
        Campo(tcStr, "#15", "xLgr", 2, 255, 1, d.xLgr, "Logradouro");
        Campo(tcStr, "#16", "nro", 1, 60, 0, d.nro, "Número do Logradouro");
        Campo(tcStr, "#17", "xCpl", 1, 60, 0, d.xCpl, "Complemento");
        Campo(tcStr, "#18", "xBairro", 2, 60, 0, d.xBairro, "Bairro");
        Campo(tcInt, "#19", "cMun", 7, 7, 1, d.cMun, "Código IBGE do município");
        if (!DFeUtil::ValidarMunicipio(d.cMun)) Alerta("#19", "cMun", "Código IBGE do município", kInvalido);
        Campo(tcStr, "#20", "xMun", 2, 60, 1, d.xMun, "Nome do município");
        Campo(tcInt, "#21", "CEP", 8, 8, 1, d.CEP, "CEP");
        Campo(tcStr, "#22", "UF", 2, 2, 1, d.UF, "Sigla da UF");
        if (!DFeUtil::ValidarUF(d.UF)) Alerta("#22", "UF", "Sigla da UF", kInvalido);
        Grupo("/enderFerro");
        Grupo("/ferroEnv");
      }
    }
    Grupo("/trafMut");
  }
  Campo(tcStr, "#22", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário");
  // In layout 2.00 the freight stands here, after the flow and for any type of traffic. From 3.00
  // on it is written inside trafMut instead, so the two places do not both write it.
  if (VersaoDF == ve200) Campo(tcDe2, "#08", "vFrete", 1, 15, 1, f.vFrete, "Valor Total do Frete");
  Grupo("/ferrov");
}

void TCTeW::GerarDuto() {
  TDuto& d = FCTe.infCTeNorm.duto;
  Grupo("duto", "#01");
  Campo(dc::tcDe6, "#02", "vTar", 1, 15, 0, d.vTar, "Valor da tarifa");
  Campo(tcDat, "#03", "dIni", 10, 10, 1, dfe::Data(d.dIni), "Data de Início da prestação do serviço");
  Campo(tcDat, "#04", "dFim", 10, 10, 1, dfe::Data(d.dFim), "Data de Fim da prestação do serviço");
  Grupo("/duto");
}

void TCTeW::GerarMultimodal() {
  TMultimodal& m = FCTe.infCTeNorm.multimodal;
  Grupo("multimodal", "#01");
  Campo(tcStr, "#02", "COTM", 1, 20, 1, m.COTM, "Número do Certificado do Operador de Transporte Multimodal");
  Campo(tcStr, "#03", "indNegociavel", 1, 1, 1, indNegociavelToStr(m.indNegociavel), "Indicador Negociável");
  // An insurer or a policy number opens the insurance, and the four fields in it are then
  // required. This group has the same tag name as the cargo insurance but another structure, so
  // GerarSeg cannot be used for it.
  if (!Vazio(m.seg.infSeg.xSeg) || !Vazio(m.seg.nApol)) {
    Grupo("seg", "#04");
    Grupo("infSeg", "#05");
    Campo(tcStr, "#06", "xSeg", 1, 30, 1, m.seg.infSeg.xSeg, "Nome da Seguradora");
    Campo(tcStr, "#07", "CNPJ", 14, 14, 1, qv::text::SemMascaraDocumento(m.seg.infSeg.CNPJ), "CNPJ da Seguradora");
    Grupo("/infSeg");
    Campo(tcStr, "#08", "nApol", 1, 20, 1, m.seg.nApol, "Número da Apólice");
    Campo(tcStr, "#09", "nAver", 1, 20, 1, m.seg.nAver, "Número da Averbação");
    Grupo("/seg");
  }
  Grupo("/multimodal");
}

void TCTeW::GerarCobr() {
  TCobr& c = FCTe.infCTeNorm.cobr;
  // An invoice exists if it has a number, an original value or a net value; a discount on its own
  // does not open it. The instalments are independent and can be written without an invoice, and
  // with neither of them there is no cobr group.
  const bool fat = !Vazio(c.fat.nFat) || c.fat.vOrig.Raw() != 0 || c.fat.vLiq.Raw() != 0;
  if (!fat && c.dup.Count() == 0) return;
  Grupo("cobr", "#");
  if (fat) {
    Grupo("fat", "#");
    Campo(tcStr, "#", "nFat", 1, 60, 0, c.fat.nFat, "Número da fatura");
    Campo(tcDe2, "#", "vOrig", 1, 15, 0, c.fat.vOrig, "Valor original da fatura");
    Campo(tcDe2, "#", "vDesc", 1, 15, 0, c.fat.vDesc, "Valor do desconto da fatura");
    Campo(tcDe2, "#", "vLiq", 1, 15, 0, c.fat.vLiq, "Valor líquido da fatura");
    Grupo("/fat");
  }
  for (int i = 0; i < c.dup.Count(); ++i) {
    Grupo("dup", "#");
    Campo(tcStr, "#", "nDup", 1, 60, 0, c.dup[i].nDup, "Número da duplicata");
    Campo(tcDat, "#", "dVenc", 10, 10, 0, dfe::Data(c.dup[i].dVenc), "Data de vencimento da duplicata");
    Campo(tcDe2, "#", "vDup", 1, 15, 0, c.dup[i].vDup, "Valor da duplicata");
    Grupo("/dup");
  }
  Grupo("/cobr");
}

void TCTeW::GerarInfCteSub() {
  TInfCteSub& s = FCTe.infCTeNorm.infCteSub;
  // Callers need not test the type themselves: anything but a substitute returns before a tag is
  // opened.
  if (FCTe.ide.tpCTe != tcSubstituto) return;
  constexpr const char* kDesc = "Chave de acesso das NF-e referenciadas";
  Grupo("infCteSub", "#394");
  Chave("#395", "chCte", s.chCte, 1, kDesc);
  if (ModeloDF == moCTe && !V(4.00)) {
    // Before layout 4.00 the substitution says how the payer handles ICMS. No annulment key means
    // a payer of ICMS, who refers to an invoice or, failing that, to a CT-e. The annulment key
    // sits in tomaNaoICMS in layout 2.00 and directly in infCteSub later, so the test has to look
    // in the place that fits the version.
    const bool tomaICMS = VersaoDF == ve200 ? Vazio(s.tomaNaoICMS.refCteAnu) : Vazio(s.refCteAnu);
    if (tomaICMS) {
      Grupo("tomaICMS", "#396");
      if (!Vazio(s.tomaICMS.refNFe))
        Chave("#397", "refNFe", s.tomaICMS.refNFe, 1, kDesc);
      else
        Chave("#407", "refCte", s.tomaICMS.refCte, 1, kDesc);
      Grupo("/tomaICMS");
    } else if (VersaoDF == ve200) {
      Grupo("tomaNaoICMS", "#408");
      Chave("#409", "refCteAnu", s.tomaNaoICMS.refCteAnu, 1, kDesc);
      Grupo("/tomaNaoICMS");
    } else {
      Chave("#372", "refCteAnu", s.refCteAnu, 1, kDesc);
    }
  }
  if (ModeloDF == moCTe && V(3.00) && s.indAlteraToma == dc::tiSim)
    Campo(tcStr, "#385", "indAlteraToma", 1, 1, 0, "1", "Indicador de alteração de Tomador");
  Grupo("/infCteSub");
}

void TCTeW::GerarInfServico() {
  TinfServico& s = FCTe.infCTeNorm.infServico;
  Grupo("infServico", "#");
  Campo(tcStr, "#", "xDescServ", 1, 30, 1, s.xDescServ, "Descrição do Serviço prestado");
  // The quantity is optional as a group: zero means not informed, and no infQ appears.
  if (s.qCarga != 0) {
    Grupo("infQ", "#");
    Campo(tcDe4, "#", "qCarga", 1, 15, 1, s.qCarga, "Quantidade");
    Grupo("/infQ");
  }
  Grupo("/infServico");
}

void TCTeW::GerarInfGTVe() {
  auto& l = FCTe.infCTeNorm.infGTVe;
  // Each GTV-e billed by this document is named by its key and followed by its own price
  // components. Components are written without the filter for blank or zero ones that GerarVPrest
  // applies.
  for (int i = 0; i < l.Count(); ++i) {
    const TinfGTVeCollectionItem& g = l[i];
    Grupo("infGTVe", "#");
    Chave("#", "chCTe", g.chCTe, 1, "Chave de acesso da GTV-e");
    for (int j = 0; j < g.Comp.Count(); ++j) {
      Grupo("Comp", "#");
      Campo(tcStr, "#", "tpComp", 1, 1, 1, TpCompToStr(g.Comp[j].tpComp), "Tipo do Componente");
      Campo(tcDe2, "#", "vComp", 1, 15, 1, g.Comp[j].vComp, "Valor do componente");
      Campo(tcStr, "#", "xComp", 0, 15, 0, g.Comp[j].xComp, "Nome do componente");
      Grupo("/Comp");
    }
    Grupo("/infGTVe");
  }
}

void TCTeW::GerarInfCteComp() {
  // From 4.00 on a complement may refer to up to ten documents, kept in the list infCteComp10, and
  // an empty list writes nothing. Earlier layouts use the single infCteComp, whose group is
  // written in any case and whose key is called "chave" in 2.00. The two members are separate, so
  // the one that fits the version must be filled in.
  if (V(4.00)) {
    for (int i = 0; i < FCTe.infCteComp10.Count(); ++i) {
      Grupo("infCteComp", "#410");
      Chave("#411", "chCTe", FCTe.infCteComp10[i].chCTe, 1, "Chave do CT-e complementado");
      Grupo("/infCteComp");
    }
    Limite("#410", "infCteComp", "Documentos complementados", FCTe.infCteComp10.Count(), 10);
  } else {
    Grupo("infCteComp", "#410");
    Chave("#411", VersaoDF == ve200 ? "chave" : "chCTe", FCTe.infCteComp.chCTe, 1, "Chave do DFe");
    Grupo("/infCteComp");
  }
}

// A downloader that is already a party of the document sees its XML anyway: the repeat goes.
void TCTeW::GerarAutXML() {
  auto& l = FCTe.autXML;
  // Gathers the documents of the issuer, the parties and both forms of payer, without masks so
  // that the same number compares equal however it was typed. Blank ones are left out, or an
  // absent party would match a blank entry.
  std::vector<std::string> partes;
  for (const std::string* s : {&FCTe.emit.CNPJ, &FCTe.rem.CNPJCPF, &FCTe.exped.CNPJCPF, &FCTe.receb.CNPJCPF,
                               &FCTe.dest.CNPJCPF, &FCTe.toma.CNPJCPF, &FCTe.ide.toma4.CNPJCPF}) {
    const std::string d = qv::text::SemMascaraDocumento(*s);
    if (!d.empty()) partes.push_back(d);
  }
  // The filter keeps the first of several equal entries and preserves their order. If the
  // recipient's number and one accountant's number given twice are listed, just the accountant
  // remains, once.
  dfe::OwningList<TautXMLCollectionItem> mantidos;
  for (int i = 0; i < l.Count(); ++i) {
    const std::string d = qv::text::SemMascaraDocumento(l[i].CNPJCPF);
    bool repetido = false;
    for (const std::string& p : partes) repetido = repetido || p == d;
    for (int j = 0; j < mantidos.Count(); ++j)
      repetido = repetido || qv::text::SemMascaraDocumento(mantidos[j].CNPJCPF) == d;
    if (!repetido) mantidos.New() = l[i];
  }
  // The shortened list replaces the one in the object, so the caller finds it without the repeats
  // after generation. The maximum is tested after this: twelve entries with two repeats leave ten
  // and raise no alert.
  l = mantidos;
  for (int i = 0; i < l.Count(); ++i) {
    Grupo("autXML", "#");
    FGerador->wCampoCNPJCPF("#", "#", l[i].CNPJCPF);
    Grupo("/autXML");
  }
  Limite("#", "autXML", "Autorizados para download do XML do DF-e", l.Count(), 10);
}

void TCTeW::GerarInfRespTec() {
  TinfRespTec& r = FCTe.infRespTec;
  // The technical contact is written only if its CNPJ is given; the name, e-mail and telephone are
  // then required as well.
  if (Vazio(r.CNPJ)) return;
  Grupo("infRespTec", "#");
  Campo(tcStr, "#", "CNPJ", 14, 14, 1, qv::text::SemMascaraDocumento(r.CNPJ), "CNPJ do responsável técnico");
  Campo(tcStr, "#", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
  Campo(tcStr, "#", "email", 6, 60, 1, r.email, "Email da pessoa jurídica a ser contatada");
  Campo(tcStr, "#", "fone", 7, 12, 1, Digitos(r.fone), "Telefone da pessoa jurídica a ser contatada");
  // Both the identifier and the secret code must be set for the hash to be written. It is
  // calculated from the code and the access key, so it changes with each document and needs the
  // FChaveCTe left by CalcularChave. The results are also stored in the object, while the secret
  // code itself is not written.
  if (IdCSRT > 0 && !CSRT.empty()) {
    r.idCSRT = IdCSRT;
    r.hashCSRT = DFeUtil::CalcularHashCSRT(CSRT, FChaveCTe);
    Campo(tcInt, "#", "idCSRT", 3, 3, 1, r.idCSRT, "Identificador do CSRT");
    Campo(tcStr, "#", "hashCSRT", 28, 28, 1, r.hashCSRT, "Hash do CSRT");
  }
  Grupo("/infRespTec");
}

void TCTeW::GerarGTVe() {
  // Origin and destination are recognised by their street: without it the address is left out,
  // even if other fields are filled in. Each uses a range of ids of its own, from 300 and from
  // 310.
  if (!Vazio(FCTe.origem.xLgr)) GerarEnderEmit(FCTe.origem, "origem", 300);
  if (!Vazio(FCTe.destino.xLgr)) GerarEnderEmit(FCTe.destino, "destino", 310);
  TdetGTV& d = FCTe.detGTV;
  Grupo("detGTV", "#320");
  for (int i = 0; i < d.infEspecie.Count(); ++i) {
    const TinfEspecieCollectionItem& e = d.infEspecie[i];
    Grupo("infEspecie", "#321");
    Campo(tcStr, "#322", "tpEspecie", 1, 1, 1, EspecieToStr(e.tpEspecie), "Tipo da Espécie");
    Campo(tcDe2, "#323", "vEspecie", 1, 15, 1, e.vEspecie, "Valor da Espécie");
    Campo(tcStr, "#324", "tpNumerario", 1, 1, 1, TpNumerarioToStr(e.tpNumerario), "Tipo do Numerário");
    Campo(tcStr, "#325", "xMoedaEstr", 2, 60, 0, e.xMoedaEstr, "Nome da Moeda");
    Grupo("/infEspecie");
  }
  // The total number of volumes stands between the list of valuables and the list of vehicles, and
  // that position is part of the layout.
  Campo(tcDe4, "#326", "qCarga", 1, 15, 1, d.qCarga, "Quantidade total de volumes");
  for (int i = 0; i < d.infVeiculo.Count(); ++i) {
    const TinfVeiculoCollectionItem& v = d.infVeiculo[i];
    Grupo("infVeiculo", "#327");
    Campo(tcStr, "#328", "placa", 7, 7, 1, v.placa, "Placa do veículo");
    Campo(tcStr, "#329", "UF", 2, 2, 0, v.UF, "Sigla da UF");
    Campo(tcStr, "#330", "RNTRC", 8, 8, 0, Digitos(v.RNTRC), "RNTRC");
    Grupo("/infVeiculo");
  }
  Grupo("/detGTV");
}

// ---- after infCte -------------------------------------------------------------------------------

void TCTeW::GerarInfCTeSupl() {
  const std::string& qr = FCTe.infCTeSupl.qrCodCTe;
  if (Vazio(qr)) return;
  Grupo("infCTeSupl", "#194");
  // The QR code is a web address whose "&" signs would need escaping in plain XML; inside CDATA it
  // can stay as it is. For the same reason it goes out through wTexto and not through Campo, and
  // the size has to be checked by hand.
  const std::string cdata = "<![CDATA[" + qr + "]]>";
  // The wrapper adds 12 characters to the size being measured, so a text of 38 to 988 characters
  // passes. One outside that range is still written after the alert.
  if (cdata.size() < 50 || cdata.size() > 1000)
    Alerta("#196", "qrCodCTe", "Texto com o QR-Code impresso no DACTE",
           cdata.size() < 50 ? "Tamanho menor que o mínimo permitido" : "Tamanho maior que o máximo permitido");
  FGerador->wTexto("<qrCodCTe>" + cdata + "</qrCodCTe>");
  Grupo("/infCTeSupl");
}


// The protocol comes ready-made as XML from the document object and is added as it stands, with no
// field checks here. It is the last callback that GerarXml gives to the frame.
void TCTeW::GerarProtocolo() { FGerador->wTexto(FCTe.procCTe.ProtocoloDosCampos()); }

}  // namespace cte
