/*
 * Writes the MDF-e manifest held in a TMDFe as XML, through one TGerador that keeps both the
 * growing text and the list of alerts. GerarXml resets that state, fixes the version, has the
 * access key built and then hands callbacks to a DfeWriterFrame, which places the body, the
 * supplement, the signature and the protocol. The key has to come first, because it writes Id, cDV
 * and cMDF back into the document and later steps read them. Elements come out in the order of the
 * calls, and V3() picks between the 3.00 layout and the earlier one. A doubtful value raises an
 * alert and the writing goes on, so the outcome is judged from the alert list at the end.
 */
#include "engines/mdfe/MDFeW.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/mdfe/MDFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace mdfe {

using namespace dfeConversao;
using namespace pmdfeMDFe;

namespace detail_mdfew {

// Ends with a space because the limit is appended to it, as in "... Máximo 990".
constexpr const char* kMsgOcorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";
constexpr const char* kInvalido = "Conteúdo inválido";
constexpr const char* kSiglaUF = "Sigla da UF";

std::string Digitos(std::string_view s) { return qv::text::SoDigitos(s); }

// One filled part is enough, so a place with only a longitude counts as given. Zero stands for
// "not informed": a point at latitude 0 and longitude 0 without CEP reads as empty.
bool TemValor(const TinfLocal& l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; }

}  // namespace detail_mdfew

using namespace detail_mdfew;

// A free function that needs only a generator and one payment, so the manifest and a payment event
// can share it. The caller decides with altoDesemp whether indAltoDesemp is written at all;
// GerarRodo passes true. The groups are opened and closed on the generator itself, so the call
// must happen where infPag is allowed by the parent group.
void GerarInfPag(TGerador& g, const TinfPagCollectionItem& p, bool altoDesemp) {
  g.wGrupo("infPag", "#");
  g.wCampo(tcStr, "#", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome");
  // A foreign identification wins over CNPJCPF: when both are filled only idEstrangeiro is
  // written, and when neither is, the call for CNPJ or CPF is the one made.
  if (!p.idEstrangeiro.empty())
    g.wCampo(tcStr, "#", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
  else
    g.wCampoCNPJCPF("#", "#", p.CNPJCPF);
  for (int j = 0; j < p.Comp.Count(); ++j) {
    g.wGrupo("Comp", "#");
    g.wCampo(tcStr, "#", "tpComp", 2, 2, 1, TCompToStr(p.Comp[j].tpComp), "Tipo de Componente de Pagamento do Frete");
    g.wCampo(tcDe2, "#", "vComp", 1, 15, 1, p.Comp[j].vComp, "Valor do Componente de Pagamento do Frete");
    g.wCampo(tcStr, "#", "xComp", 2, 60, 0, p.Comp[j].xComp, "Descrição do Componente de Pagamento do Frete (Outros)");
    g.wGrupo("/Comp");
  }
  // The count is tested after the loop, so item 991 and those after it are still in the text and
  // the alert only reports them. Exactly 990 raises nothing.
  if (p.Comp.Count() > 990) g.wAlerta("#", "Comp", "", std::string(kMsgOcorrencias) + "990");
  g.wCampo(tcDe2, "#", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
  if (altoDesemp) g.wCampo(tcStr, "#", "indAltoDesemp", 1, 1, 0, IndAltoDesempToStr(p.indAltoDesemp));
  g.wCampo(tcStr, "#", "indPag", 1, 1, 1, TIndPagToStr(p.indPag), "Indicador da forma de pagamento");
  g.wCampo(tcDe2, "#", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento");
  // The element exists only for a yes, with the fixed value 1. Any other state is told by its
  // absence.
  if (p.indAntecipaAdiant == tiSim) g.wCampo(tcStr, "#", "indAntecipaAdiant", 1, 1, 1, "1");
  // Instalments belong to payment by term. With another indPag the infPrazo list is neither
  // written nor counted, even if the caller filled it.
  if (p.indPag == ipPrazo) {
    for (int j = 0; j < p.infPrazo.Count(); ++j) {
      const TInfPrazoCollectionItem& pz = p.infPrazo[j];
      g.wGrupo("infPrazo", "#");
      // The field is exactly three characters wide, so the number is padded on the left:
      // instalment 1 goes out as "001" and 12 as "012".
      g.wCampo(tcStr, "#", "nParcela", 3, 3, 1, dfeAuxiliar::PreencherZeros(pz.nParcela, 3), "Número da Parcela");
      g.wCampo(tcDat, "#", "dVenc", 10, 10, 1, dfe::Data(pz.dVenc), "Data de vencimento");
      g.wCampo(tcDe2, "#", "vParcela", 1, 15, 1, pz.vParcela, "Valor da Parcela");
      g.wGrupo("/infPrazo");
    }
    if (p.infPrazo.Count() > 990) g.wAlerta("#", "infPrazo", "", std::string(kMsgOcorrencias) + "990");
  }
  g.wCampo(tcStr, "#", "tpAntecip", 1, 1, 0, TpAntecipToStr(p.tpAntecip), "Tipo de Permissão de Antecipação das parcelas");
  g.wGrupo("infBanc", "#");
  // Just one way of paying is written, in this priority: PIX, then CNPJIPEF, then bank and branch.
  // With PIX and codBanco both filled the bank is left out. An empty infBanc ends in the last
  // branch, whose two fields are passed as required, so the group is opened in every case.
  if (!p.infBanc.PIX.empty()) {
    g.wCampo(tcStr, "#", "PIX", 2, 60, 1, p.infBanc.PIX, "Chave PIX");
  } else if (!p.infBanc.CNPJIPEF.empty()) {
    g.wCampo(tcStr, "#", "CNPJIPEF", 14, 14, 1, p.infBanc.CNPJIPEF, "CNPJ da Instituição de pagamento Eletrônico do Frete");
  } else {
    g.wCampo(tcStr, "#", "codBanco", 3, 5, 1, p.infBanc.codBanco, "Código do Banco");
    g.wCampo(tcStr, "#", "codAgencia", 1, 10, 1, p.infBanc.codAgencia, "Código da Agência");
  }
  g.wGrupo("/infBanc");
  g.wGrupo("/infPag");
}

TMDFeW::TMDFeW(TMDFe& mdfe) : FGerador(std::make_unique<TGerador>()), FMDFe(mdfe) {
  FGerador->IgnorarTagNivel = "|?xml version|MDFe xmlns|infMDFe versao|";
  FGerador->Opcoes.QuebraLinha = ";";
}

// Defaulted here and not in the class body because the unique_ptr needs the complete TGerador to
// delete it, and this is where Gerador.h is included.
TMDFeW::~TMDFeW() = default;

// Lets the callers pass plain int limits and narrows them to the short that wCampo takes. A limit
// must therefore stay within 32767; the largest used here is 2000. The occ argument is the minimum
// occurrence, 1 for a required field and 0 for an optional one.
void TMDFeW::Campo(TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const dfe::Variant& valor, std::string_view desc) {
  FGerador->wCampo(tipo, id, tag, static_cast<short>(min), static_cast<short>(max), static_cast<short>(occ), valor,
                   desc);
}

// Opens and closes alike: a tag that starts with "/" closes the group. Nothing here pairs the two,
// so each method has to close what it opened, in reverse order and on each path out.
void TMDFeW::Grupo(std::string_view tag, std::string_view id) { FGerador->wGrupo(tag, id, true); }

// Only reports. Callers run it after their loop, so the surplus items stay in the text. The test
// is strict: with a maximum of 50, fifty items pass and the fifty-first raises the alert.
void TMDFeW::Ocorrencias(std::string_view id, std::string_view tag, int quantos, int maximo, std::string_view desc) {
  if (quantos > maximo) FGerador->wAlerta(id, tag, desc, kMsgOcorrencias + std::to_string(maximo));
}

// Gives 19 characters before 3.00, as in "2020-01-31T08:00:00", and 25 in 3.00, where an offset
// such as "-03:00" adds six. Those are the widths the callers pass to Campo. The callers for
// fields of the body use it only in their 3.00 branch; GerarProtMDFe calls it for both layouts.
std::string TMDFeW::DataHora(double dataHora) const {
  if (!V3()) return dfe::FormatDateTime("yyyy-mm-dd", dataHora) + "T" + dfe::FormatDateTime("hh:nn:ss", dataHora);
  // The offset depends on the state of the issuer, so Ide.cUF has to be filled before any date is
  // written, not just before cUF itself is.
  return dfeAuxiliar::DataHoraComFuso(dataHora, CUFtoUF(FMDFe.Ide.cUF), dfeAuxiliar::ObterTimeZoneConf());
}

// Builds the access key from the identification and the issuer's CNPJ or CPF, then writes the
// results into the document, which is why ide is taken by non-const reference. FChave keeps the
// key for the hash in GerarFechamento. Changing the series, number, date, state, model or emission
// type after this call would leave the Id out of step with the ide group.
void TMDFeW::GerarChave() {
  TIde& ide = FMDFe.Ide;
  const int modelo = dfe::ParaInteiro(dfe::Variant(ide.modelo));
  FChave = DFeUtil::GerarChaveAcesso(ide.cUF, ide.dhEmi, FMDFe.emit.CNPJCPF, ide.serie, ide.nMDF,
                                         dfe::ParaInteiro(dfe::Variant(TpEmisToStr(ide.tpEmis))), ide.cMDF, modelo);
  // A short-lived frame is enough, since only its splitting of the key is wanted: the Id, the
  // check digit, the numeric code and whether the key is complete.
  const dfe::DfeChaveEscrita chave = dfe::DfeWriterFrame(dfe::MDFeKind, *FGerador).Chave(FChave);
  FMDFe.infMDFe.Id = chave.id;
  // The key may carry a cMDF other than the one the document came with, so both parts are copied
  // back and GerarIde writes the same values the Id holds. With an incomplete key the document
  // keeps its own cDV and cMDF, although the Id has already been replaced.
  if (chave.completa) {
    ide.cDV = chave.cDV;
    ide.cMDF = chave.codigo;
  }
}

// Runs one complete generation and can be repeated on the same writer. The text is left in the
// generator's ArquivoFormatoXML whatever the result, and the reasons for a false are in
// ListaDeAlertas.
bool TMDFeW::GerarXml() {
  TGerador& g = *FGerador;
  // Cleared before anything can add to it. An alert left from an earlier run would make this one
  // return false.
  g.ListaDeAlertas.clear();
  g.ArquivoFormatoXML.clear();
  g.ArquivoFormatoTXT.clear();
  g.LayoutArquivoTXT.clear();
  bool ok = false;
  VersaoDF = DblToVersaoMDFe(ok, FMDFe.infMDFe.versao);
  // The version as text with two fixed decimals, so 3 becomes "3.00". The frame and the protocol
  // both receive this same text, which keeps their versions equal.
  FVersao = qv::text::NumeroFixo(FMDFe.infMDFe.versao, 2);
  // Reset here because only GerarSignature sets it; otherwise a run that does not reach the
  // signature would still show the result of the previous one.
  FAssinaturaGerada = false;

  // Has to run before Escrever, which takes the Id as an argument, and before GerarIde, which
  // writes cMDF and cDV.
  GerarChave();
  dfe::DfeWriterFrame quadro(dfe::MDFeKind, g);
  // Room for the whole text at once: a few kilobytes of groups and about half a kilobyte a document.
  std::size_t documentos = 0;
  // Each municipality counts as one besides its documents, for the text of its own group. Two
  // municipalities with ten NF-e each give 2 + 20 = 22.
  for (int i = 0; i < FMDFe.infDoc.infMunDescarga.Count(); ++i) {
    const TinfMunDescargaCollectionItem& m = FMDFe.infDoc.infMunDescarga[i];
    documentos += static_cast<std::size_t>(1 + m.infCTe.Count() + m.infNFe.Count() + m.infMDFeTransp.Count() +
                                           m.infCT.Count() + m.infNF.Count());
  }
  // With 22 counted above this reserves 8192 + 512 * 22 = 19456 bytes. It is an estimate that only
  // saves reallocations: long lists of transport units or dangerous goods can pass it and the text
  // simply grows.
  g.ArquivoFormatoXML.reserve(8192 + 512 * documentos);
  // A filled nProt asks for the package with the protocol; without it the bare manifest is
  // written. The callbacks capture this and work on the same generator as the frame, so what they
  // write lands inside the frame's text.
  quadro.Escrever(FVersao, FMDFe.infMDFe.Id, !FMDFe.procMDFe.nProt.empty(), [this] { GerarInfMDFe(); },
                  [this] { GerarInfMDFeSupl(); }, [this] { GerarSignature(); }, [this] { GerarProtMDFe(); });
  // A single alert makes the result false, even one about an optional field.
  return g.ListaDeAlertas.empty();
}

// The sequence of these calls is the sequence of the elements inside infMDFe, which the schema
// fixes, so a new group must be called at its exact place. Insurance and predominant product exist
// only in 3.00 and are skipped without an alert in the earlier layout.
void TMDFeW::GerarInfMDFe() {
  GerarIde();
  GerarEmit();
  GerarInfModal();
  GerarInfDoc();
  if (V3()) GerarSeg();
  if (V3()) GerarProdPred();
  GerarTot();
  GerarFechamento();
}

void TMDFeW::GerarIde() {
  const TIde& ide = FMDFe.Ide;
  Grupo("ide", "#004");
  Campo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
  // Campo checks the width only, and a two-digit number can fit it without being the code of a
  // state. The second check covers that, so one bad cUF can leave two alerts.
  if (!DFeUtil::ValidarCodigoUF(ide.cUF)) FGerador->wAlerta("#005", "cUF", "Código IBGE da UF", kInvalido);
  Campo(tcStr, "#006", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
  Campo(tcStr, "#007", "tpEmit", 1, 1, 1, TpEmitenteToStr(ide.tpEmit), "Tipo do Emitente");
  // ttNenhum means the type was not given, and it has no element of its own.
  if (V3() && ide.tpTransp != ttNenhum)
    Campo(tcStr, "#007", "tpTransp", 1, 1, 0, TransportadorToStr(ide.tpTransp), "Tipo de Transportador");
  Campo(tcInt, "#008", "mod", 2, 2, 1, dfe::ParaInteiro(dfe::Variant(ide.modelo)), "Modelo do Documento Fiscal");
  Campo(tcInt, "#009", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
  Campo(tcInt, "#010", "nMDF", 1, 9, 1, ide.nMDF, "Número do Manifesto");
  // Held as a number, so leading zeros are lost and must be put back to the eight positions it has
  // in the key: 1234 goes out as "00001234".
  Campo(tcStr, "#011", "cMDF", 8, 8, 1, dfeAuxiliar::PreencherZeros(ide.cMDF, 8),
        "Código numérico que compõe a Chave de Acesso");
  Campo(tcInt, "#012", "cDV", 1, 1, 1, ide.cDV, "Dígito Verificador");
  Campo(tcStr, "#013", "modal", 1, 1, 1, ModalToStr(ide.modal), "Tipo de Modal");
  if (V3())
    Campo(tcStr, "#014", "dhEmi", 25, 25, 1, DataHora(ide.dhEmi), "Data de emissão");
  else
    Campo(tcDatHor, "#014", "dhEmi", 19, 19, 1, dfe::Data(ide.dhEmi), "Data de emissão");
  Campo(tcStr, "#015", "tpEmis", 1, 1, 1, TpEmisToStr(ide.tpEmis), "Tipo de Emissão");
  Campo(tcStr, "#016", "procEmi", 1, 1, 1, procEmiToStr(ide.procEmi), "Processo de emissão do DF-e");
  Campo(tcStr, "#017", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
  Campo(tcStr, "#018", "UFIni", 2, 2, 1, ide.UFIni, kSiglaUF);
  if (!DFeUtil::ValidarUF(ide.UFIni)) FGerador->wAlerta("#018", "UFIni", kSiglaUF, kInvalido);
  Campo(tcStr, "#019", "UFFim", 2, 2, 1, ide.UFFim, kSiglaUF);
  if (!DFeUtil::ValidarUF(ide.UFFim)) FGerador->wAlerta("#019", "UFFim", kSiglaUF, kInvalido);
  for (int i = 0; i < ide.infMunCarrega.Count(); ++i) {
    Grupo("infMunCarrega", "#020");
    Campo(tcInt, "#021", "cMunCarrega", 7, 7, 1, ide.infMunCarrega[i].cMunCarrega,
          "Código do Município de Carregamento");
    Campo(tcStr, "#022", "xMunCarrega", 2, 60, 1, ide.infMunCarrega[i].xMunCarrega,
          "Nome do Município de Carregamento");
    Grupo("/infMunCarrega");
  }
  Ocorrencias("#020", "infMunCarrega", ide.infMunCarrega.Count(), 50);
  for (int i = 0; i < ide.infPercurso.Count(); ++i) {
    Grupo("infPercurso", "#023");
    Campo(tcStr, "#024", "UFPer", 2, 2, 1, ide.infPercurso[i].UFPer, "Sigla da UF do percurso do veículo");
    Grupo("/infPercurso");
  }
  Ocorrencias("#023", "infPercurso", ide.infPercurso.Count(), 25);
  // A zero date means no forecast was given. Without this test the zero would be formatted as a
  // real date.
  if (ide.dhIniViagem > 0) {
    if (V3())
      Campo(tcStr, "#024a", "dhIniViagem", 25, 25, 0, DataHora(ide.dhIniViagem),
            "Data e Hora previstas de Início da Viagem");
    else
      Campo(tcDatHor, "#024a", "dhIniViagem", 19, 19, 0, dfe::Data(ide.dhIniViagem),
            "Data e Hora previstas de Início da Viagem");
  }
  // Written only for a yes, with the fixed value 1; the same goes for indCarregaPosterior. A no
  // leaves the element out.
  if (FMDFe.infMDFe.versao >= 3.0 && ide.indCanalVerde == tiSim)
    Campo(tcStr, "#027", "indCanalVerde", 1, 1, 0, "1", "Indicador de Canal Verde");
  if (FMDFe.infMDFe.versao >= 3.0 && ide.indCarregaPosterior == tiSim)
    Campo(tcStr, "#028", "indCarregaPosterior", 1, 1, 0, "1", "Indicador de Carregamento Posterior");
  Grupo("/ide");
}

void TMDFeW::GerarEmit() {
  const Temit& e = FMDFe.emit;
  Grupo("emit", "#025");
  FGerador->wCampoCNPJCPF("#026", "026a", e.CNPJCPF);
  Campo(tcStr, "#027", "IE", 2, 14, 1, Digitos(e.IE), "Inscrição Estadual");
  Campo(tcStr, "#028", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  Campo(tcStr, "#029", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");

  const TenderEmit& end = e.enderEmit;
  // Local copies, because the lookup below may fill them in and the caller's document must keep
  // the address as it was given.
  int cMun = end.cMun;
  std::string xMun = end.xMun, UF = end.UF;
  if (FOpcoes.NormatizarMunicipios) {
    // Completes whichever half is missing. A name without a code gets the code from name and
    // state; a code without a name gets both name and state from the code. The name EXTERIOR and
    // the code 9999999 are left as they came, and an address with both halves filled is not
    // compared with the table.
    if (cMun <= 0 && xMun != "EXTERIOR")
      cMun = DFeUtil::ObterCodigoMunicipio(xMun, UF, FOpcoes.PathArquivoMunicipios);
    else if (xMun.empty() && cMun != 9999999)
      DFeUtil::ObterCidadeUFPorCodigo(cMun, UF, xMun, FOpcoes.PathArquivoMunicipios);
  }
  Grupo("enderEmit", "#030");
  Campo(tcStr, "#031", "xLgr", 2, 60, 1, end.xLgr, "Logradouro");
  Campo(tcStr, "#032", "nro", 1, 60, 1, end.nro, "Número do Logradouro");
  Campo(tcStr, "#033", "xCpl", 1, 60, 0, end.xCpl, "Complemento");
  Campo(tcStr, "#034", "xBairro", 2, 60, 1, end.xBairro, "Bairro");
  Campo(tcInt, "#035", "cMun", 7, 7, 1, cMun, "Código IBGE do município");
  // Checks the local value, so a code found by the lookup is accepted even when the document
  // itself had none.
  if (!DFeUtil::ValidarMunicipio(cMun)) FGerador->wAlerta("#035", "cMun", "Código IBGE do município", kInvalido);
  Campo(tcStr, "#036", "xMun", 1, 60, 1, xMun, "Nome do município");
  Campo(tcInt, "#037", "CEP", 8, 8, 0, end.CEP, "CEP");
  Campo(tcStr, "#038", "UF", 2, 2, 1, UF, kSiglaUF);
  if (!DFeUtil::ValidarUF(UF)) FGerador->wAlerta("#038", "UF", kSiglaUF, kInvalido);
  Campo(tcStr, "#039", "fone", 7, 12, 0, Digitos(end.fone), "Telefone");
  Campo(tcStr, "#040", "email", 1, 60, 0, end.email, "Endereço de E-mail");
  Grupo("/enderEmit");
  Grupo("/emit");
}

void TMDFeW::GerarInfModal() {
  // The attribute travels inside the tag text, while the closing call uses the bare name. Its
  // value comes from VersaoDF together with the modal, so GerarXml must have set VersaoDF before.
  Grupo("infModal versaoModal=\"" + VersaoModalMDFeToStr(VersaoDF, FMDFe.Ide.modal) + "\"", "#041");
  // Only the group of the chosen modal is written; data filled for another one is ignored. A value
  // outside these cases would leave infModal without content.
  switch (FMDFe.Ide.modal) {
    case moRodoviario: GerarRodo(); break;
    case moAereo: GerarAereo(); break;
    case moAquaviario: GerarAquav(); break;
    case moFerroviario: GerarFerrov(); break;
  }
  Grupo("/infModal");
}

// Serves both layouts from two places: inside infANTT for 3.00 and directly under rodo, after the
// vehicles, before that. The caller passes the valePed of the matching place in the document.
void TMDFeW::GerarValePed(const TvalePed& v) {
  // Without a voucher there is no group at all, so a categCombVeic filled by itself is not
  // written.
  if (v.disp.Count() == 0) return;
  Grupo("valePed", "#23");
  for (int i = 0; i < v.disp.Count(); ++i) {
    const TdispCollectionItem& d = v.disp[i];
    Grupo("disp", "#24");
    Campo(tcStr, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn, "CNPJ da empresa fornecedora do Vale-Pedágio");
    constexpr const char* kPagador = "CNPJ do responsável pelo pagamento do Vale-Pedágio";
    // CNPJPg holds the payer's CNPJ or CPF. The earlier layout has one element for it; 3.00 has
    // two and the length decides: 14 characters go to CNPJPg, anything else, such as the 11 of a
    // CPF, to CPFPg. The length is taken from the raw text, so the number must come without its
    // mask.
    if (!V3())
      Campo(tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, kPagador);
    else if (d.CNPJPg.size() == 14)
      Campo(tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, kPagador);
    else
      Campo(tcStr, "#26", "CPFPg", 11, 11, 0, d.CNPJPg, kPagador);
    Campo(tcStr, "#27", "nCompra", 1, 20, 0, d.nCompra, "Número do comprovante de compra");
    if (V3()) {
      Campo(tcDe2, "#20", "vValePed", 1, 15, 1, d.vValePed, "Valor do Vale-Pedágio");
      Campo(tcStr, "#", "tpValePed", 1, 2, 0, TpValePedToStr(d.tpValePed), "Tipo de Vale Pedágio");
    }
    Grupo("/disp");
  }
  Ocorrencias("#24", "disp", v.disp.Count(), 990);
  if (V3()) Campo(tcStr, "#", "categCombVeic", 1, 2, 0, CategCombVeicToStr(v.categCombVeic), "Categoria de Combinação Veicular");
  Grupo("/valePed");
}

// Writes the owner of the tractor or of a trailer. The group is the same for both and reboque only
// changes the field ids used in alerts.
void TMDFeW::GerarProp(const Tprop& p, bool reboque) {
  // No document, RNTRC or name means the vehicle has no separate owner to declare. A state, IE or
  // owner type filled alone does not open the group.
  if (p.CNPJCPF.empty() && p.RNTRC.empty() && p.xNome.empty()) return;
  const char* ids[][7] = {{"#10", "#11", "#12", "#13", "#14", "#15", "#16"},
                          {"#30", "#31", "#32", "#33", "#34", "#35", "#36"}};
  const auto& id = ids[reboque ? 1 : 0];
  Grupo("prop", reboque ? "#30" : "#32");
  FGerador->wCampoCNPJCPF(id[1], id[2], p.CNPJCPF);
  Campo(tcStr, id[3], "RNTRC", 8, 8, 1, Digitos(p.RNTRC), "Registro Nacional de Transportadores Rodoviários de Carga");
  Campo(tcStr, id[4], "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
  // Three cases, since Digitos would turn "ISENTO" into an empty text. The word therefore goes out
  // as it is, a missing IE is passed as an empty element with minimum length 0, and a real number
  // loses its mask and needs at least two digits.
  if (p.IE.empty())
    Campo(tcStr, id[5], "IE", 0, 14, 1, "", "Inscrição Estadual");
  else if (p.IE == "ISENTO")
    Campo(tcStr, id[5], "IE", 0, 14, 1, p.IE, "Inscrição Estadual");
  else
    Campo(tcStr, id[5], "IE", 2, 14, 1, Digitos(p.IE), "Inscrição Estadual");
  Campo(tcStr, id[6], "UF", 2, 2, 1, p.UF, "Código IBGE da UF");
  if (!DFeUtil::ValidarUF(p.UF)) FGerador->wAlerta(id[6], "UF", kSiglaUF, kInvalido);
  Campo(tcStr, reboque ? "#37" : "#17", "tpProp", 1, 1, 1, TpPropToStr(p.tpProp), "Tipo de Proprietário");
  Grupo("/prop");
}

void TMDFeW::GerarRodo() {
  const Trodo& r = FMDFe.rodo;
  constexpr const char* kRNTRC = "Registro Nacional de Transportadores Rodoviários de Carga";
  Grupo("rodo", "#01");
  // The layouts read different parts of the document: 3.00 takes RNTRC, CIOT and vouchers from
  // infANTT, the earlier one from rodo itself. Filling the part of the other layout writes nothing
  // and raises no alert.
  if (V3()) {
    const TinfANTT& a = r.infANTT;
    // Any one of these parts opens infANTT; with all of them empty it is left out rather than
    // written as an empty group.
    if (!a.RNTRC.empty() || a.infCIOT.Count() > 0 || a.valePed.disp.Count() > 0 || a.infContratante.Count() > 0 ||
        a.infPag.Count() > 0) {
      Grupo("infANTT", "#02");
      Campo(tcStr, "#02", "RNTRC", 8, 8, 0, Digitos(a.RNTRC), kRNTRC);
      for (int i = 0; i < a.infCIOT.Count(); ++i) {
        Grupo("infCIOT", "#04");
        Campo(tcStr, "#05", "CIOT", 12, 12, 0, a.infCIOT[i].CIOT, "Código Identificador da Operação de Transporte");
        FGerador->wCampoCNPJCPF("#06", "#07", a.infCIOT[i].CNPJCPF);
        Grupo("/infCIOT");
      }
      Ocorrencias("#04", "infCIOT", a.infCIOT.Count(), 990);
      GerarValePed(a.valePed);
      for (int i = 0; i < a.infContratante.Count(); ++i) {
        const TinfContratanteCollectionItem& c = a.infContratante[i];
        Grupo("infContratante", "#15");
        Campo(tcStr, "#", "xNome", 2, 60, 0, c.xNome, "Razão social ou Nome");
        // As in GerarInfPag, the foreign identification takes the place of CNPJ or CPF, so the two
        // are not written together.
        if (!c.idEstrangeiro.empty())
          Campo(tcStr, "#", "idEstrangeiro", 2, 20, 0, c.idEstrangeiro, "***");
        else
          FGerador->wCampoCNPJCPF("#16", "#17", c.CNPJCPF);
        // Number and value go together. A contract with only one of them is left out without an
        // alert.
        if (!c.infContrato.NroContrato.empty() && c.infContrato.vContratoGlobal.Raw() != 0) {
          Grupo("infContrato", "#22");
          Campo(tcStr, "#23", "NroContrato", 1, 20, 1, c.infContrato.NroContrato, "Número do Contrato do Transportador");
          Campo(tcDe2, "#24", "vContratoGlobal", 1, 15, 1, c.infContrato.vContratoGlobal, "Valor Global do Contrato");
          Grupo("/infContrato");
        }
        Grupo("/infContratante");
      }
      Ocorrencias("#15", "infContratante", a.infContratante.Count(), 990);
      for (int i = 0; i < a.infPag.Count(); ++i) {
        GerarInfPag(*FGerador, a.infPag[i], true);
      }
      Ocorrencias("#", "infPag", a.infPag.Count(), 990);
      Grupo("/infANTT");
    }
  } else {
    Campo(tcStr, "#02", "RNTRC", 8, 8, 0, Digitos(r.RNTRC), kRNTRC);
    Campo(tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
  }

  const TveicTracao& v = r.veicTracao;
  Grupo("veicTracao", "#04");
  Campo(tcStr, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo");
  Campo(tcStr, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
  Campo(tcStr, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
  Campo(tcInt, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG");
  Campo(tcInt, "#08", "capKG", 1, 6, 0, v.capKG, "Capacidade em KG");
  Campo(tcInt, "#09", "capM3", 1, 3, 0, v.capM3, "Capacidade em m3");
  GerarProp(v.prop, false);
  for (int i = 0; i < v.condutor.Count(); ++i) {
    Grupo("condutor", "#18");
    Campo(tcStr, "#19", "xNome", 2, 60, 1, v.condutor[i].xNome, "Razão social ou Nome");
    Campo(tcStr, "#20", "CPF", 11, 11, 1, v.condutor[i].CPF, "CPF");
    Grupo("/condutor");
  }
  Ocorrencias("#18", "condutor", v.condutor.Count(), 10);
  Campo(tcStr, "#21", "tpRod", 2, 2, 1, TpRodadoToStr(v.tpRod), "Tipo de Rodado");
  Campo(tcStr, "#22", "tpCar", 2, 2, 1, TpCarroceriaToStr(v.tpCar), "Tipo de Carroceria");
  Campo(tcStr, "#23", "UF", 2, 2, 0, v.UF, "Código IBGE da UF");
  // The state of a vehicle is optional, so an empty one is passed over. In GerarProp the owner's
  // state is required and is checked even when empty.
  if (!v.UF.empty() && !DFeUtil::ValidarUF(v.UF)) FGerador->wAlerta("#23", "UF", kSiglaUF, kInvalido);
  Grupo("/veicTracao");

  for (int i = 0; i < r.veicReboque.Count(); ++i) {
    const TveicReboqueCollectionItem& b = r.veicReboque[i];
    Grupo("veicReboque", "#24");
    Campo(tcStr, "#25", "cInt", 1, 10, 0, b.cInt, "Código interno do veículo");
    Campo(tcStr, "#26", "placa", 1, 7, 1, b.placa, "Placa do Veículo");
    Campo(tcStr, "#26a", "RENAVAM", 9, 11, 0, b.RENAVAM, "RENAVAM");
    Campo(tcInt, "#27", "tara", 1, 6, 1, b.tara, "Tara em KG");
    // Required for a trailer, while the same field is optional for the tractor above.
    Campo(tcInt, "#28", "capKG", 1, 6, 1, b.capKG, "Capacidade em KG");
    Campo(tcInt, "#29", "capM3", 1, 3, 0, b.capM3, "Capacidade em m3");
    GerarProp(b.prop, true);
    Campo(tcStr, "#38", "tpCar", 2, 2, 1, TpCarroceriaToStr(b.tpCar), "Tipo de Carroceria");
    Campo(tcStr, "#39", "UF", 2, 2, 0, b.UF, "Código IBGE da UF");
    if (!b.UF.empty() && !DFeUtil::ValidarUF(b.UF)) FGerador->wAlerta("#39", "UF", kSiglaUF, kInvalido);
    Grupo("/veicReboque");
  }
  Ocorrencias("#15", "veicReboque", r.veicReboque.Count(), 3);

  // In the earlier layout the vouchers follow the trailers, so this call cannot be joined with the
  // one inside infANTT near the top of the method.
  if (!V3()) GerarValePed(r.valePed);
  Campo(tcStr, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto, "Código de Agendamento no Porto");
  // Seals of the road modal exist only in 3.00. In the earlier layout a filled lacRodo is not
  // written and not reported.
  if (V3()) {
    for (int i = 0; i < r.lacRodo.Count(); ++i) {
      Grupo("lacRodo", "#57");
      Campo(tcStr, "#58", "nLacre", 1, 20, 1, r.lacRodo[i].nLacre, "Número dos Lacres");
      Grupo("/lacRodo");
    }
    Ocorrencias("#57", "lacRodo", r.lacRodo.Count(), 990);
  }
  Grupo("/rodo");
}

// One form for both layouts. The flight date is the only optional field here; the others are
// passed as required.
void TMDFeW::GerarAereo() {
  const Taereo& a = FMDFe.aereo;
  Grupo("aereo", "#01");
  Campo(tcStr, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave");
  Campo(tcStr, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave");
  Campo(tcStr, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Voo");
  Campo(tcStr, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque");
  Campo(tcStr, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino");
  Campo(tcDat, "#07", "dVoo", 10, 10, 0, dfe::Data(a.dVoo), "Data do Voo");
  Grupo("/aereo");
}

void TMDFeW::GerarAquav() {
  const Taquav& a = FMDFe.aquav;
  Grupo("aquav", "#01");
  // The shipping agency's CNPJ of the earlier layout gives way to irin in 3.00. Each is required
  // in its own layout, so a document must fill the one its version uses.
  if (!V3()) Campo(tcStr, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav, "CNPJ da Agência de Navegação");
  if (V3()) Campo(tcStr, "#03", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado");
  Campo(tcStr, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação");
  Campo(tcStr, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação");
  Campo(tcStr, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação");
  Campo(tcStr, "#07", "nViag", 1, 10, 1, a.nViagem, "Número da Viagem");
  Campo(tcStr, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque");
  Campo(tcStr, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino");
  if (V3()) {
    Campo(tcStr, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
    Campo(tcStr, "#11", "tpNav", 1, 1, 0, TpNavegacaoToStr(a.tpNav), "Tipo de Navegação");
  }
  for (int i = 0; i < a.infTermCarreg.Count(); ++i) {
    Grupo("infTermCarreg", "#12");
    Campo(tcStr, "#13", "cTermCarreg", 1, 8, 1, a.infTermCarreg[i].cTermCarreg, "Código do Terminal de Carregamento");
    Campo(tcStr, "#13", "xTermCarreg", 1, 60, 1, a.infTermCarreg[i].xTermCarreg, "Nome do Terminal de Carregamento");
    Grupo("/infTermCarreg");
  }
  Ocorrencias("#12", "infTermCarreg", a.infTermCarreg.Count(), 5);
  for (int i = 0; i < a.infTermDescarreg.Count(); ++i) {
    Grupo("infTermDescarreg", "#14");
    Campo(tcStr, "#15", "cTermDescarreg", 1, 8, 1, a.infTermDescarreg[i].cTermDescarreg,
          "Código do Terminal de Descarregamento");
    Campo(tcStr, "#15", "xTermDescarreg", 1, 60, 1, a.infTermDescarreg[i].xTermDescarreg,
          "Nome do Terminal de Descarregamento");
    Grupo("/infTermDescarreg");
  }
  Ocorrencias("#14", "infTermDescarreg", a.infTermDescarreg.Count(), 5);
  for (int i = 0; i < a.infEmbComb.Count(); ++i) {
    Grupo("infEmbComb", "#16");
    Campo(tcStr, "#17", "cEmbComb", 1, 10, 1, a.infEmbComb[i].cEmbComb, "Código da Embarcação do comboio");
    // Required in 3.00 and unknown to the earlier layout, hence the test inside the loop.
    if (V3()) Campo(tcStr, "#18", "xBalsa", 1, 60, 1, a.infEmbComb[i].xBalsa, "Identificador da Balsa");
    Grupo("/infEmbComb");
  }
  Ocorrencias("#16", "infEmbComb", a.infEmbComb.Count(), 30);
  for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i) {
    Grupo("infUnidCargaVazia", "#019");
    Campo(tcStr, "#020", "idUnidCargaVazia", 1, 20, 1, a.infUnidCargaVazia[i].idUnidCargaVazia,
          "Identificação da Unidade de Carga");
    Campo(tcStr, "#021", "tpUnidCargaVazia", 1, 1, 1, UnidCargaToStr(a.infUnidCargaVazia[i].tpUnidCargaVazia),
          "Tipo de Unidade de Carga");
    Grupo("/infUnidCargaVazia");
  }
  Ocorrencias("#19", "infUnidCargaVazia", a.infUnidCargaVazia.Count(), 999);
  // The test covers the count as well as the loop, so in the earlier layout a long list of empty
  // transport units raises no alert for something that was not written.
  if (V3()) {
    for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
      Grupo("infUnidTranspVazia", "#022");
      Campo(tcStr, "#023", "idUnidTranspVazia", 1, 20, 1, a.infUnidTranspVazia[i].idUnidTranspVazia,
            "Identificação da Unidade de Transporte");
      Campo(tcStr, "#024", "tpUnidTranspVazia", 1, 1, 1, UnidTranspToStr(a.infUnidTranspVazia[i].tpUnidTranspVazia),
            "Tipo de Unidade de Transporte");
      Grupo("/infUnidTranspVazia");
    }
    Ocorrencias("#22", "infUnidTranspVazia", a.infUnidTranspVazia.Count(), 999);
  }
  Grupo("/aquav");
}

void TMDFeW::GerarFerrov() {
  const Tferrov& f = FMDFe.ferrov;
  Grupo("ferrov", "#01");
  Grupo("trem", "#02");
  Campo(tcStr, "#03", "xPref", 1, 10, 1, f.xPref, "Prefixo do Trem");
  // Zero means no release time was informed; the field is optional and is then left out.
  if (f.dhTrem > 0) {
    if (V3())
      Campo(tcStr, "#04", "dhTrem", 25, 25, 0, DataHora(f.dhTrem), "Data e Hora de liberação do Trem na origem");
    else
      Campo(tcDatHor, "#04", "dhTrem", 19, 19, 0, dfe::Data(f.dhTrem), "Data e Hora de liberação do Trem na origem");
  }
  Campo(tcStr, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem");
  Campo(tcStr, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem");
  // Taken from the document and not counted from the vag list below, so the caller has to keep the
  // two in agreement.
  Campo(tcInt, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados");
  Grupo("/trem");
  for (int i = 0; i < f.vag.Count(); ++i) {
    const TvagCollectionItem& v = f.vag[i];
    Grupo("vag", "#08");
    if (FMDFe.infMDFe.versao >= 3.0) {
      Campo(tcDe3, "#09", "pesoBC", 1, 7, 1, v.pesoBC, "****");
      Campo(tcDe3, "#10", "pesoR", 1, 7, 1, v.pesoR, "****");
      Campo(tcStr, "#11", "tpVag", 1, 3, 0, v.tpVag, "****");
    }
    // Exactly three characters, and no padding is done here: series 1 has to arrive as "001".
    Campo(tcStr, "#12", "serie", 3, 3, 1, v.serie, "Número de série");
    Campo(tcInt, "#13", "nVag", 1, 8, 1, v.nVag, "Número de Identificação do vagão");
    Campo(tcInt, "#14", "nSeq", 1, 3, 0, v.nSeq, "Sequência do vagão na composição");
    Campo(tcDe3, "#15", "TU", 1, 7, 1, v.TU, "Tonelada Útil");
    Grupo("/vag");
  }
  Ocorrencias("#08", "vag", f.vag.Count(), 990);
  Grupo("/ferrov");
}

// Writes the key of a referenced CT-e, NF-e or MDF-e. Separators are dropped first, so the width
// of 44 is measured on the key alone.
void TMDFeW::GerarChaveDocumento(std::string_view id, std::string_view tag, const std::string& chave, std::string_view desc) {
  // Text, not digits only: the key of an issuer with an alphanumeric CNPJ carries its letters.
  const std::string digitos = qv::text::CaracteresChave(chave);
  Campo(tcStr, id, tag, 44, 44, 1, digitos, desc);
  // An empty key is left to the check that Campo makes on a required field; validating it too
  // would report the same gap twice. A key of the right length can still fail here.
  if (!digitos.empty() && !DFeUtil::ValidarChave(digitos)) FGerador->wAlerta(id, tag, desc, kInvalido);
}

// Shared by the document types of GerarInfDoc. Cargo units nest inside the transport unit and
// seals inside each of them, so the innermost loop must close its group before the quantity of its
// parent is written.
void TMDFeW::GerarUnidTransp(const TinfUnidTranspCollectionItem& u) {
  Grupo("infUnidTransp", "#051");
  Campo(tcStr, "#052", "tpUnidTransp", 1, 1, 1, UnidTranspToStr(u.tpUnidTransp), "Tipo de Unidade de Transporte");
  Campo(tcStr, "#053", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
  for (int i = 0; i < u.lacUnidTransp.Count(); ++i) {
    Grupo("lacUnidTransp", "#054");
    Campo(tcStr, "#055", "nLacre", 1, 20, 1, u.lacUnidTransp[i].nLacre, "Número dos Lacres");
    Grupo("/lacUnidTransp");
  }
  for (int i = 0; i < u.infUnidCarga.Count(); ++i) {
    const TinfUnidCargaCollectionItem& c = u.infUnidCarga[i];
    Grupo("infUnidCarga", "#056");
    Campo(tcStr, "#057", "tpUnidCarga", 1, 1, 1, UnidCargaToStr(c.tpUnidCarga), "Tipo de Unidade de Carga");
    Campo(tcStr, "#058", "idUnidCarga", 1, 20, 1, c.idUnidCarga, "Identificação da Unidade de Carga");
    for (int j = 0; j < c.lacUnidCarga.Count(); ++j) {
      Grupo("lacUnidCarga", "#059");
      Campo(tcStr, "#060", "nLacre", 1, 20, 1, c.lacUnidCarga[j].nLacre, "Número dos Lacres");
      Grupo("/lacUnidCarga");
    }
    // The share of this cargo unit. The field of the same name after the loop is the share of the
    // whole transport unit, and neither is computed or compared with the other.
    Campo(tcDe2, "#061", "qtdRat", 1, 5, 0, c.qtdRat, "Quantidade Rateada");
    Grupo("/infUnidCarga");
  }
  Campo(tcDe2, "#062", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
  Grupo("/infUnidTransp");
}

// Writes one dangerous product. GerarInfDoc reaches it through the lambda perigosos, which returns
// at once in the earlier layout, so no version test is needed here.
void TMDFeW::GerarPeri(const TPeriCollectionItem& p) {
  Grupo("peri", "#89");
  Campo(tcStr, "#90", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
  Campo(tcStr, "#91", "xNomeAE", 1, 150, 1, p.xNomeAE, "Nome apropriado para embarque do produto");
  Campo(tcStr, "#92", "xClaRisco", 1, 40, 1, p.xClaRisco, "Classe e Risco secundário");
  Campo(tcStr, "#93", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
  Campo(tcStr, "#94", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
  Campo(tcStr, "#95", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
  Grupo("/peri");
}

// Lists the documents under each unloading municipality. The issuer type selects which lists are
// read, and the lambdas keep the parts common to several documents, with their version tests, in
// one place.
void TMDFeW::GerarInfDoc() {
  const TIde& ide = FMDFe.Ide;
  const auto& municipios = FMDFe.infDoc.infMunDescarga;
  auto unidades = [this](const TinfUnidTranspCTeCollection& lista) {
    for (int k = 0; k < lista.Count(); ++k) GerarUnidTransp(lista[k]);
  };
  // The alert id comes from the caller because the same peri group has another number under each
  // parent.
  auto perigosos = [this](const TPeriCTeCollection& lista, std::string_view idAlerta) {
    if (!V3()) return;
    for (int k = 0; k < lista.Count(); ++k) GerarPeri(lista[k]);
    Ocorrencias(idAlerta, "peri", lista.Count(), 990);
  };
  auto reentrega = [this](const std::string& ind) {
    if (V3()) Campo(tcStr, "#050", "indReentrega", 1, 1, 0, ind, "Indicador de reentrega");
  };
  Grupo("infDoc", "#040");
  for (int i = 0; i < municipios.Count(); ++i) {
    const TinfMunDescargaCollectionItem& m = municipios[i];
    Grupo("infMunDescarga", "#045");
    Campo(tcInt, "#046", "cMunDescarga", 7, 7, 1, m.cMunDescarga, "Código IBGE do município");
    if (!DFeUtil::ValidarMunicipio(m.cMunDescarga))
      FGerador->wAlerta("#045", "cMunDescarga", "Código IBGE do município", kInvalido);
    Campo(tcStr, "#046", "xMunDescarga", 2, 60, 1, m.xMunDescarga, "Nome do município");
    // Only teTransportadora lists CT-e and CT. The other issuer types, teTranspCTeGlobalizado
    // among them, list NF-e and NF. The lists of the branch not taken are neither written nor
    // counted, so a manifest with infCTe filled and another issuer type shows none of them.
    if (ide.tpEmit == teTransportadora) {
      for (int j = 0; j < m.infCTe.Count(); ++j) {
        const TinfCTeCollectionItem& d = m.infCTe[j];
        Grupo("infCTe", "#048");
        GerarChaveDocumento("#049", "chCTe", d.chCTe, "Chave de acesso do CT-e referenciado");
        Campo(tcStr, "#050", "SegCodBarra", 36, 36, 0, d.SegCodBarra, "Segundo código de barras");
        reentrega(d.indReentrega);
        unidades(d.infUnidTransp);
        perigosos(d.peri, "#89");
        // Partial delivery is for CT-e in the air modal under 3.00. One nonzero quantity opens the
        // group and both are then written, so 100 in total with 0 partial still gives the two
        // fields.
        if (V3() && ide.modal == moAereo && (d.infEntregaParcial.qtdTotal != 0 || d.infEntregaParcial.qtdParcial != 0)) {
          Grupo("infEntregaParcial", "#96");
          Campo(tcDe4, "#97", "qtdTotal", 1, 15, 1, d.infEntregaParcial.qtdTotal, "Quantidade Total");
          Campo(tcDe4, "#98", "qtdParcial", 1, 15, 1, d.infEntregaParcial.qtdParcial, "Quantidade Parcial");
          Grupo("/infEntregaParcial");
        }
        Grupo("/infCTe");
      }
      Ocorrencias("#048", "infCTe", m.infCTe.Count(), 20000);
      for (int j = 0; j < m.infCT.Count(); ++j) {
        const TinfCTCollectionItem& d = m.infCT[j];
        Grupo("infCT", "#051");
        Campo(tcStr, "#052", "nCT", 1, 20, 1, d.nCT, "Número do CT");
        Campo(tcInt, "#053", "serie", 1, 3, 1, d.serie, "Série do Documento Fiscal");
        Campo(tcInt, "#054", "subser", 1, 2, 1, d.subser, "Subsérie do CT");
        Campo(tcDat, "#055", "dEmi", 10, 10, 1, dfe::Data(d.dEmi), "Data de emissão");
        Campo(tcDe2, "#056", "vCarga", 1, 15, 1, d.vCarga, "Valor do documento");
        unidades(d.infUnidTransp);
        Grupo("/infCT");
      }
      Ocorrencias("#051", "infCT", m.infCT.Count(), 10000);
    } else {
      for (int j = 0; j < m.infNFe.Count(); ++j) {
        const TinfNFeCollectionItem& d = m.infNFe[j];
        Grupo("infNFe", "#057");
        GerarChaveDocumento("#058", "chNFe", d.chNFe, "Chave de acesso das NF-e referenciadas");
        Campo(tcStr, "#059", "SegCodBarra", 36, 36, 0, d.SegCodBarra, "Segundo código de barras");
        reentrega(d.indReentrega);
        unidades(d.infUnidTransp);
        perigosos(d.peri, "#369");
        Grupo("/infNFe");
      }
      Ocorrencias("#057", "infNFe", m.infNFe.Count(), 20000);
      for (int j = 0; j < m.infNF.Count(); ++j) {
        const TinfNFCollectionItem& d = m.infNF[j];
        Grupo("infNF", "#060");
        FGerador->wCampoCNPJ("#061", d.CNPJ, 1058, true);
        Campo(tcStr, "#062", "UF", 2, 2, 1, d.UF, kSiglaUF);
        // The number is turned into text because this field is a string of up to 20 characters,
        // unlike the numeric nMDF of the manifest.
        Campo(tcStr, "#063", "nNF", 1, 20, 1, std::to_string(d.nNF), "Número do Documento Fiscal");
        Campo(tcInt, "#064", "serie", 1, 3, 1, d.serie, "Série do Documento Fiscal");
        Campo(tcDat, "#065", "dEmi", 10, 10, 1, dfe::Data(d.dEmi), "Data de emissão");
        Campo(tcDe2, "#066", "vNF", 1, 15, 1, d.vNF, "Valor do documento");
        Campo(tcInt, "#067", "PIN", 2, 9, 0, d.PIN, "PIN SUFRAMA");
        unidades(d.infUnidTransp);
        Grupo("/infNF");
      }
      Ocorrencias("#060", "infNF", m.infNF.Count(), 10000);
    }
    // Depends on the modal and not on the issuer type, so these manifests come in addition to the
    // documents written above, in either branch.
    if (ide.modal == moAquaviario) {
      for (int j = 0; j < m.infMDFeTransp.Count(); ++j) {
        const TinfMDFeTranspCollectionItem& d = m.infMDFeTransp[j];
        Grupo("infMDFeTransp", "#057");
        GerarChaveDocumento("#058", "chMDFe", d.chMDFe, "Chave de acesso do MDF-e");
        reentrega(d.indReentrega);
        unidades(d.infUnidTransp);
        perigosos(d.peri, "#369");
        Grupo("/infMDFeTransp");
      }
      Ocorrencias("#057", "infMDFeTransp", m.infMDFeTransp.Count(), 20000);
    }
    Grupo("/infMunDescarga");
  }
  Ocorrencias("#045", "infMunDescarga", municipios.Count(), 1000);
  Grupo("/infDoc");
}

void TMDFeW::GerarSeg() {
  const TTpEmitenteMDFe tpEmit = FMDFe.Ide.tpEmit;
  for (int i = 0; i < FMDFe.seg.Count(); ++i) {
    const TSegCollectionItem& s = FMDFe.seg[i];
    Grupo("seg", "#118");
    Grupo("infResp", "#119");
    Campo(tcStr, "#120", "respSeg", 1, 1, 1, RspSegMDFeToStr(s.respSeg), "Responsável pelo Seguro");
    // The document number is written only when the party that hired the service is responsible.
    // With any other respSeg a filled CNPJCPF is ignored.
    if (s.respSeg == rsTomadorServico) FGerador->wCampoCNPJCPF("#121", "#122", s.CNPJCPF, false);
    Grupo("/infResp");
    // For these two issuer types the insurer is mandatory, so the group is written even with empty
    // fields and the gap can show up as an alert. Other issuers get it only with both name and
    // CNPJ; a name alone leaves it out.
    if (tpEmit == teTransportadora || tpEmit == teTranspCTeGlobalizado || (!s.xSeg.empty() && !s.CNPJ.empty())) {
      Grupo("infSeg", "#123");
      Campo(tcStr, "#124", "xSeg", 1, 30, 1, s.xSeg, "Nome da Seguradora");
      FGerador->wCampoCNPJ("#125", s.CNPJ, 1058, true);
      Grupo("/infSeg");
    }
    Campo(tcStr, "#126", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
    // Endorsements are repeated fields directly under seg, with no group around each, so the loop
    // opens nothing.
    for (int j = 0; j < s.aver.Count(); ++j)
      Campo(tcStr, "#127", "nAver", 1, 40, 0, s.aver[j].nAver, "Número da Averbação");
    Ocorrencias("#369", "nAver", s.aver.Count(), 990);
    Grupo("/seg");
  }
  Ocorrencias("#118", "seg", FMDFe.seg.Count(), 990, "Informações de seguro da carga");
}

void TMDFeW::GerarProdPred() {
  const TprodPred& p = FMDFe.prodPred;
  // The product description decides for the whole group. Without it the cargo type, the NCM and
  // the loading and unloading places are dropped too.
  if (p.xProd.empty()) return;
  Grupo("prodPred", "#");
  Campo(tcStr, "#", "tpCarga", 2, 2, 1, TCargaToStr(p.tpCarga), "Tipo de Carga");
  Campo(tcStr, "#", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
  Campo(tcStr, "#", "cEAN", 0, 14, 0, p.cEAN, "Código de Barra do Item");
  Campo(tcStr, "#", "NCM", 2, 8, 0, p.NCM, "Código NCM");
  // One known place is enough to open infLotacao, and both places are then written in the fixed
  // order of loading and unloading.
  if (TemValor(p.infLocalCarrega) || TemValor(p.infLocalDescarrega)) {
    auto local = [this](std::string_view tag, const TinfLocal& l) {
      Grupo(tag, "#");
      // The CEP wins over the coordinates: with CEP 1310100 and a latitude filled, only the CEP
      // goes out. Once coordinates are used both are written, even if one of them is 0.
      if (l.CEP >= 1) {
        Campo(tcInt, "#", "CEP", 8, 8, 1, l.CEP, "CEP");
      } else if (l.latitude != 0 || l.longitude != 0) {
        Campo(tcDe6, "#", "latitude", 1, 10, 1, l.latitude, "Latitude");
        Campo(tcDe6, "#", "longitude", 1, 11, 1, l.longitude, "Longitude");
      }
      Grupo("/" + std::string(tag));
    };
    Grupo("infLotacao", "#");
    local("infLocalCarrega", p.infLocalCarrega);
    local("infLocalDescarrega", p.infLocalDescarrega);
    Grupo("/infLotacao");
  }
  Grupo("/prodPred");
}

// The totals are those of the document. They are not counted from the lists of GerarInfDoc, so
// whoever adds or removes a document there must update them as well.
void TMDFeW::GerarTot() {
  const Ttot& t = FMDFe.tot;
  Grupo("tot", "#068");
  Campo(tcInt, "#069", "qCTe", 1, 4, 0, t.qCTe, "Quantidade total de CTe relacionados no Manifesto");
  Campo(tcInt, "#070", "qCT", 1, 4, 0, t.qCT, "Quantidade total de CT relacionados no Manifesto");
  Campo(tcInt, "#071", "qNFe", 1, 4, 0, t.qNFe, "Quantidade total de NFe relacionados no Manifesto");
  Campo(tcInt, "#072", "qNF", 1, 4, 0, t.qNF, "Quantidade total de NF relacionados no Manifesto");
  Campo(tcInt, "#072", "qMDFe", 1, 4, 0, t.qMDFe, "Quantidade total de MDF-e relacionados no Manifesto");
  Campo(tcDe2, "#073", "vCarga", 1, 15, 1, t.vCarga, "Valor do documento");
  Campo(tcStr, "#074", "cUnid", 2, 2, 1, UnidMedToStr(t.cUnid), "Código da unidade de medida");
  Campo(tcDe4, "#075", "qCarga", 1, 15, 1, t.qCarga, "Peso Bruto Total da Carga / Mercadoria Transportada");
  Grupo("/tot");
}

// Writes the groups that end infMDFe: seals, those authorised to read the XML, additional
// information and the technical contact. Each is left out when it has no data.
void TMDFeW::GerarFechamento() {
  for (int i = 0; i < FMDFe.lacres.Count(); ++i) {
    Grupo("lacres", "#076");
    Campo(tcStr, "#077", "nLacre", 1, 60, 1, FMDFe.lacres[i].nLacre, "Número dos Lacres");
    Grupo("/lacres");
  }
  Ocorrencias("#076", "lacres", FMDFe.lacres.Count(), 990, "Grupo de lacres");
  for (int i = 0; i < FMDFe.autXML.Count(); ++i) {
    Grupo("autXML", "#140");
    FGerador->wCampoCNPJCPF("#141", "#142", FMDFe.autXML[i].CNPJCPF);
    Grupo("/autXML");
  }
  Ocorrencias("#140", "autXML", FMDFe.autXML.Count(), 10);
  const TinfAdic& ad = FMDFe.infAdic;
  if (!ad.infAdFisco.empty() || !ad.infCpl.empty()) {
    Grupo("infAdic", "#078");
    Campo(tcStr, "#079", "infAdFisco", 1, 2000, 0, ad.infAdFisco, "Informações adicionais de interesse do Fisco");
    Campo(tcStr, "#080", "infCpl", 1, 2000, 0, ad.infCpl, "Informações complementares de interesse do Contribuinte");
    Grupo("/infAdic");
  }
  const TinfRespTec& rt = FMDFe.infRespTec;
  // The CNPJ stands for the whole contact: without it name, e-mail and phone are not written. The
  // earlier layout has no such group.
  if (V3() && !rt.CNPJ.empty()) {
    Grupo("infRespTec", "#081");
    FGerador->wCampoCNPJ("#82", rt.CNPJ, 1058, true);
    Campo(tcStr, "#083", "xContato", 2, 60, 1, rt.xContato, "Nome da pessoa a ser contatada");
    Campo(tcStr, "#084", "email", 6, 60, 1, rt.email, "Endereço de E-mail");
    Campo(tcStr, "#085", "fone", 7, 12, 1, rt.fone, "Telefone");
    // Identifier and secret only make sense as a pair, so with one missing neither field is
    // written. The hash is taken over the secret and FChave, which ties it to this manifest and is
    // one more reason for GerarChave to run first.
    if (IdCSRT != 0 && !CSRT.empty()) {
      Campo(tcInt, "#086", "idCSRT", 3, 3, 1, IdCSRT, "Identificador do código de segurança do responsável técnico");
      Campo(tcStr, "#087", "hashCSRT", 28, 28, 1, DFeUtil::CalcularHashCSRT(CSRT, FChave),
            "Hash do token do código de segurança do responsável técnico");
    }
    Grupo("/infRespTec");
  }
}

// The supplement consists of the QR-Code text alone, so an empty text leaves the group out.
void TMDFeW::GerarInfMDFeSupl() {
  const std::string& qr = FMDFe.infMDFeSupl.qrCodMDFe;
  if (qr.empty()) return;
  Grupo("infMDFeSupl");
  // The CDATA section allows characters such as "&" to stand in the text unescaped. Its marks add
  // 12 characters to what is passed on, so a QR text of 200 reaches the length limits as 212.
  FGerador->wCampo(tcStr, "#196", "qrCodMDFe", 50, 1000, 1, "<![CDATA[" + qr + "]]>",
                   "Texto com o QR-Code impresso no DAMDFE", false);
  Grupo("/infMDFeSupl");
}

// GerarTagAssinatura in the options takes part in deciding whether the signature is written, and
// the outcome is kept in FAssinaturaGerada. The Id passed here is the one GerarChave stored, so
// the signature refers to the manifest just written.
void TMDFeW::GerarSignature() {
  dfe::DfeWriterFrame quadro(dfe::MDFeKind, *FGerador);
  FAssinaturaGerada = quadro.Assinatura(FOpcoes.GerarTagAssinatura, FMDFe.signature, FMDFe.infMDFe.Id);
}

// Adds the authorisation protocol for the package. The fields are copied from procMDFe as
// received, including its own key chMDFe, which is not compared here with FChave.
void TMDFeW::GerarProtMDFe() {
  const TProcMDFe& p = FMDFe.procMDFe;
  dfe::DfeWriterFrame quadro(dfe::MDFeKind, *FGerador);
  dfe::DfeProtocoloCampos campos{.tpAmb = TpAmbToStr(p.tpAmb),
                                 .verAplic = p.verAplic,
                                 .chave = p.chMDFe,
                                 // The package's protocol carries the offset, as every date-time of 3.00.
                                 .dhRecbto = DataHora(p.dhRecbto),
                                 .nProt = p.nProt,
                                 .digVal = p.digVal,
                                 .cStat = p.cStat,
                                 .xMotivo = p.xMotivo,
                                 .cMsg = p.cMsg,
                                 .xMsg = p.xMsg};
  // Protocolo returns finished text, so it is appended as it is instead of going through the field
  // and group calls.
  FGerador->wTexto(quadro.Protocolo(FVersao, campos));
}

}  // namespace mdfe
