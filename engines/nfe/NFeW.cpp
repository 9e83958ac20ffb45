/*
 * Writes an NF-e model as XML, with a TXT version on request. GerarXml settles the version, the
 * number formats and the access key, then hands a DfeWriterFrame the callbacks that write the
 * body, the supplement, the signature and the protocol. GerarInfNFe calls the group methods in
 * document order; they read FNFe and append to the one generator, FGerador, which also gathers the
 * alerts. Most fields are described by constant tables in namespace linhas. Invalid values are
 * written all the same and reported as alerts, and some settled values go back into FNFe.
 */
#include "engines/nfe/NFeW.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeTXT.h"
#include "engines/nfe/NFeWUtil.h"
#include "engines/nfe/ProcNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"

#include <cstdio>

namespace nfe {

namespace detail_nfew {

// GerarDest writes this in place of the recipient's name whenever the document is for the test
// environment, whatever name the model holds.
constexpr const char* kDestHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

}  // namespace detail_nfew

TNFeW::TNFeW(TNFe& nfe) : FGerador(std::make_unique<TGerador>()), FNFe(nfe) {
  FGerador->IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
  FGerador->Opcoes.QuebraLinha = ";";
}

// Defined here, where Gerador.h is included, because deleting the generator needs its complete
// type.
TNFeW::~TNFeW() = default;

// ---- Run --------------------------------------------------------------------------------------

std::string TNFeW::ObterNomeArquivo() const {
  // Built from infNFe.ID, which GerarXml replaces with the one derived from the key. Called before
  // GerarXml, it uses whatever ID the model already had.
  return qv::text::CaracteresChave(FNFe.infNFe.ID) + std::string(dfe::NFeKind.fileSuffix);
}

// Clears the alerts, both texts and the signature flag first, so one writer can be run again. The
// result is true when no alert was raised; after false the XML text is still there, complete with
// the values the alerts are about.
bool TNFeW::GerarXml() {
  FGerador->ListaDeAlertas.clear();

  // Two decimals, as in "4.00", the spelling that LinhasLayoutTXT compares with.
  FVersao = qv::text::NumeroFixo(FNFe.infNFe.Versao, 2);
  FUsar_tcDe4 = V(3.10);
  // Chosen once per run from the version: four decimals from 3.10 on and two before it, then ten
  // from 2.00 on and four before it.
  FormatoValor4ou2 = FUsar_tcDe4 ? TpcnTipoCampo::tcDe4 : TpcnTipoCampo::tcDe2;
  FormatoValor10ou4 = V(2.00) ? TpcnTipoCampo::tcDe10 : TpcnTipoCampo::tcDe4;

  // The key carries the issuer's document, unless the avulsa group names a CNPJ of its own.
  // GerarInfNFe applies the same test when it decides to write that group, so key and content
  // agree.
  const std::string documento = Trim(FNFe.Avulsa.CNPJ).empty() ? FNFe.Emit.CNPJCPF : FNFe.Avulsa.CNPJ;
  FChaveNFe = GerarChaveAcesso(FNFe.Ide.cUF, FNFe.Ide.dEmi, documento, FNFe.Ide.serie, FNFe.Ide.nNF,
                               ParaInteiro(TpEmisToStr(FNFe.Ide.tpEmis)), FNFe.Ide.cNF, FNFe.Ide.modelo);
  // Must come after the key is made and before anything is written: the ID goes into the frame,
  // and the check digit and numeric code are read later by GerarIde.
  dfe::DfeWriterFrame quadro(dfe::NFeKind, *FGerador);
  const dfe::DfeChaveEscrita chave = quadro.Chave(FChaveNFe);
  FNFe.infNFe.ID = chave.id;
  // Only a complete key has a check digit and code to copy back. Otherwise the model keeps its own
  // cDV and cNF.
  if (chave.completa) {
    FNFe.Ide.cDV = chave.cDV;
    FNFe.Ide.cNF = chave.codigo;
  }

  // Emptied even when no TXT is wanted, so that templates of an earlier run are not used again. A
  // version without a layout leaves the list empty and gives no TXT.
  FGerador->LayoutArquivoTXT.clear();
  if (FOpcoes.GerarTXTSimultaneamente) FGerador->LayoutArquivoTXT = LinhasLayoutTXT(FVersao);
  FGerador->ArquivoFormatoXML.clear();
  // Room for the whole text at once (a few kilobytes of header and totals, about one per item):
  // growing it by doubling copied it a dozen times.
  FGerador->ArquivoFormatoXML.reserve(8192 + 1536 * static_cast<std::size_t>(FNFe.Det.Count()));
  FGerador->ArquivoFormatoTXT.clear();
  // Reset here because only GerarSignature sets it, and a result from an earlier run must not
  // linger.
  FAssinaturaGerada = false;

  // A filled nProt marks the document as authorised. The frame decides when each part is written;
  // GerarXmlInfNFeSupl repeats the nProt test to find its depth, so the two must change together.
  quadro.Escrever(FVersao, FNFe.infNFe.ID, !FNFe.procNFe().nProt.empty(), [this] { GerarInfNFe(); },
                  [this] { GerarInfNFeSupl(); }, [this] { GerarSignature(); }, [this] { GerarProtNFe(); });
  // Needs the final ID and all records written, hence its place after the frame.
  FGerador->gtAjustarRegistros(FNFe.infNFe.ID);
  return FGerador->ListaDeAlertas.empty();
}

// The order of the calls is the order of the groups in the document, so moving a line moves the
// group. The conditions leave out groups that the version, the model or the data do not call for;
// the methods called without one decide for themselves what to write.
void TNFeW::GerarInfNFe() {
  GerarIde();
  GerarEmit();
  if (!Trim(FNFe.Avulsa.CNPJ).empty()) GerarAvulsa();
  // Only model 65 may go without a recipient, and then only when CNPJ/CPF and foreign
  // identification are empty and the state is not "EX". A model 65 sale to an unnamed buyer gets
  // no dest group; a model 55 document with the same data does.
  if (!FNFe.Dest.CNPJCPF.empty() || !FNFe.Dest.idEstrangeiro.empty() || FNFe.Dest.EnderDest.UF == "EX" ||
      FNFe.Ide.modelo != 65)
    GerarDest();
  // The street alone decides for pickup and delivery: with a blank xLgr the group is left out even
  // if other fields of the address are filled.
  if (!Trim(FNFe.Retirada.xLgr).empty()) GerarRetirada();
  if (!Trim(FNFe.Entrega.xLgr).empty()) GerarEntrega();
  GerarAutXML();
  GerarDet();
  GerarTotal();
  GerarTransp();
  GerarCobr();
  // Models other than 55 have the payment group from 3.00 on, model 55 from 4.00 on. At 3.10 a
  // model 65 document gets it and a model 55 one does not; GerarIde writes indPag for versions
  // before 4.00.
  if ((V(3.00) && FNFe.Ide.modelo != 55) || V(4.00)) GerarPag();
  if (V(4.00)) GerarInfIntermed();
  GerarInfAdic();
  GerarExporta();
  GerarCompra();
  GerarCana();
  if (V(4.00)) GerarInfRespTec();
}

// Writes the supplement, or nothing when there is no QR code, in which case urlChave is not
// written either.
void TNFeW::GerarInfNFeSupl() {
  const std::string& qrCode = FNFe.infNFeSupl.qrCode;
  if (qrCode.empty()) return;
  Grupo("infNFeSupl", "ZX01");
  // The text is written escaped; without "?p=" it goes in a CDATA section, made safe itself.
  const std::string conteudo =
      qrCode.find("?p=") == std::string::npos ? SecaoCDATA(qrCode) : EscaparTexto(qrCode);
  // The content already carries its escaping or its CDATA section; escaping it a second time would
  // change the address in the QR code.
  Campo(TpcnTipoCampo::tcStr, "ZX02", "qrCode", 100, 600, 1, conteudo, "", false);
  if (V(4.00))
    Campo(TpcnTipoCampo::tcStr, "ZX03", "urlChave", 21, 85, 1, EscaparTexto(FNFe.infNFeSupl.urlChave), "", false);
  Grupo("/infNFeSupl");
}

// Produces the supplement alone, as it would stand in the document, without losing the document
// already written. It borrows the same generator: the text is set aside, the group is written into
// an empty one, and text and indentation are put back. Without a QR code the result is empty.
std::string TNFeW::GerarXmlInfNFeSupl() {
  TGerador& g = *FGerador;
  std::string documento = std::move(g.ArquivoFormatoXML);
  const int nivel = g.Opcoes.NivelIdentacao;
  // A string that has been moved from may hold anything, so it is emptied before the group is
  // written into it.
  g.ArquivoFormatoXML.clear();
  // Under NFe, itself under nfeProc once authorised: the indentation it has in the document.
  g.Opcoes.NivelIdentacao = nivel + (FNFe.procNFe().nProt.empty() ? 1 : 2);
  GerarInfNFeSupl();
  std::string grupo = std::move(g.ArquivoFormatoXML);
  // The group has to be taken out first, since this overwrites the text it was written in.
  g.ArquivoFormatoXML = std::move(documento);
  g.Opcoes.NivelIdentacao = nivel;
  return grupo;
}

// Keeps what the frame returns about the signature. The ID it refers to must be the one settled by
// GerarXml, so this works only within or after that run.
void TNFeW::GerarSignature() {
  FAssinaturaGerada =
      dfe::DfeWriterFrame(dfe::NFeKind, *FGerador).Assinatura(FOpcoes.GerarTagAssinatura, FNFe.signature(), FNFe.infNFe.ID);
}

// Turns the stored protocol into the texts the frame expects and appends the result. The
// environment becomes its code and the time of receipt a date with its UTC offset; the other
// values pass as they are. The frame built here is a temporary on the same generator.
void TNFeW::GerarProtNFe() {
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

namespace linhas {

// Descriptions of the ide fields. Where the layouts disagree, one ID has two entries: B09 is dhEmi
// or dEmi, B10 is dhSaiEnt or dSaiEnt, and B28 is dhCont as text of 25 characters or dhCont_B28 as
// a date and time of 19. The initialiser below must follow the order of declaration here, as the
// language demands.
struct Ide {
  dfe::DfeCampo cUF, cNF, natOp, indPag, mod_, serie, nNF, dhEmi, dhSaiEnt, dEmi, dSaiEnt, hSaiEnt, tpNF, idDest,
      cMunFG, tpImp, tpEmis, cDV, tpAmb, finNFe, indFinal, indPres, indIntermed, procEmi, verProc, dhCont, dhCont_B28,
      xJust;
};
// An entry reads ID, tag, type, shortest and longest length, occurrences and description. With 1
// the field is required, with 0 optional: natOp is required text of 1 to 60 characters, dhSaiEnt
// an optional one of exactly 25.
inline constexpr Ide kIde{
    .cUF = {"B02", "cUF", tcInt, 2, 2, 1, "Código IBGE da UF"},
    .cNF = {"B03", "cNF", tcStr, 8, 8, 1, "Código numérico que compõe a Chave de Acesso"},
    .natOp = {"B04", "natOp", tcStr, 1, 60, 1, "Descrição da Natureza da Operação"},
    .indPag = {"B05", "indPag", tcStr, 1, 1, 1, "Indicador da forma de pagamento"},
    .mod_ = {"B06", "mod", tcInt, 2, 2, 1, "Código do Modelo do Documento Fiscal"},
    .serie = {"B07", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"},
    .nNF = {"B08", "nNF", tcInt, 1, 9, 1, "Número do Documento Fiscal"},
    .dhEmi = {"B09", "dhEmi", tcStr, 25, 25, 1, "Data e Hora de emissão do Documento Fiscal"},
    .dhSaiEnt = {"B10", "dhSaiEnt", tcStr, 25, 25, 0, "Data e Hora de Saída ou de Entrada da Mercadoria/Produto"},
    .dEmi = {"B09", "dEmi", tcDat, 10, 10, 1, "Data de emissão do Documento Fiscal"},
    .dSaiEnt = {"B10", "dSaiEnt", tcDat, 10, 10, 0, "Data de Saída ou de Entrada da Mercadoria/Produto"},
    .hSaiEnt = {"B10a", "hSaiEnt", tcHor, 8, 8, 0, "Hora de Saída ou de Entrada da Mercadoria/Produto"},
    .tpNF = {"B11", "tpNF", tcStr, 1, 1, 1, "Tipo do Documento Fiscal"},
    .idDest = {"B11a", "idDest", tcStr, 1, 1, 1, "Identificador de Local de destino da operação"},
    .cMunFG = {"B12", "cMunFG", tcInt, 7, 7, 1, "Código do Município FG"},
    .tpImp = {"B21", "tpImp", tcStr, 1, 1, 1, "Formato de Impressão do DANFE"},
    .tpEmis = {"B22", "tpEmis", tcStr, 1, 1, 1, "Forma de Emissão da NF-e"},
    .cDV = {"B23", "cDV", tcInt, 1, 1, 1, "Dígito Verificador da Chave de Acesso da NF-e"},
    .tpAmb = {"B24", "tpAmb", tcStr, 1, 1, 1, "Identificação do Ambiente"},
    .finNFe = {"B25", "finNFe", tcStr, 1, 1, 1, "Finalidade de emissão da NF-e"},
    .indFinal = {"B25a", "indFinal", tcStr, 1, 1, 1, "Indica operação com Consumidor final"},
    .indPres = {"B25b", "indPres", tcStr, 1, 1, 1, "Indicador de presença do comprador"},
    .indIntermed = {"B25c", "indIntermed", tcStr, 1, 1, 0, "Indicador de intermediador/marketplace"},
    .procEmi = {"B26", "procEmi", tcStr, 1, 1, 1, "Processo de emissão da NF-e"},
    .verProc = {"B27", "verProc", tcStr, 1, 20, 1, "Versão do Processo de emissão da NF-e"},
    .dhCont = {"B28", "dhCont", tcStr, 25, 25, 1, "Data e Hora da entrada em contingência"},
    .dhCont_B28 = {"B28", "dhCont", tcDatHor, 19, 19, 1, "Data e Hora da entrada em contingência"},
    .xJust = {"B29", "xJust", tcStr, 15, 256, 1, "Justificativa da entrada em contingência"}};

}  // namespace linhas

// Writes the identification in layout order. Its main forks are the date format and the place of
// the referenced documents, both of which changed with 3.00.
void TNFeW::GerarIde() {
  constexpr const linhas::Ide& campos = linhas::kIde;
  const TIde& ide = FNFe.Ide;
  Grupo("ide", "B01");
  Escreve(campos.cUF, ide.cUF);
  // The field has been written by now; the check adds an alert and leaves the value alone. The
  // same pattern is used throughout the writer.
  if (!ValidarCodigoUF(ide.cUF)) Alerta(campos.cUF, kMsgInvalido);
  // The numeric code is taken from the key, not from the model, so the two cannot differ. A
  // 44-digit key has 35 digits before the code (2 state, 4 year and month, 14 CNPJ, 2 model, 3
  // series, 9 number, 1 emission type), then the 8 of the code and the check digit.
  Escreve(campos.cNF, FChaveNFe.size() == 44 ? FChaveNFe.substr(35, 8) : std::string());
  Escreve(campos.natOp, ide.natOp);
  if (!V(4.00)) Escreve(campos.indPag, IndpagToStr(ide.indPag));
  Escreve(campos.mod_, ide.modelo);
  Escreve(campos.serie, ide.serie);
  Escreve(campos.nNF, ide.nNF);
  // From 3.00 on a date, time and UTC offset share one field, such as 2020-01-31T10:30:00-03:00,
  // which is 25 characters. Older layouts have a plain date, with the hour of exit in a field of
  // its own.
  if (V(3.00)) {
    Escreve(campos.dhEmi, DataHoraUTC(ide.dEmi));
    // Model 55 alone has an exit date here, and a date of zero means it was not filled in.
    if (ide.modelo == 55 && ide.dSaiEnt != 0)
      Escreve(campos.dhSaiEnt, DataHoraUTC(ide.dSaiEnt));
  } else {
    Escreve(campos.dEmi, dfe::Data(ide.dEmi));
    Escreve(campos.dSaiEnt, dfe::Data(ide.dSaiEnt));
    // An hour without a day would mean nothing, so it depends on the exit date and not on hSaiEnt.
    if (ide.dSaiEnt > 0)
      Escreve(campos.hSaiEnt, dfe::Data(ide.hSaiEnt));
  }
  Escreve(campos.tpNF, tpNFToStr(ide.tpNF));
  if (V(3.00)) Escreve(campos.idDest, DestinoOperacaoToStr(ide.idDest));
  Escreve(campos.cMunFG, ide.cMunFG);
  if (!ValidarMunicipio(ide.cMunFG)) Alerta(campos.cMunFG, kMsgInvalido);
  // Before 3.00 the referenced documents stand in the middle of the group; from 3.00 on they are
  // written near its end, below.
  if (!V(3.00)) {
    GerarNFref();
    // GerarNFref leaves the level on its own IDs. The remaining fields belong to B01, the ID to
    // which their TXT record is anchored.
    SetIDNivel("B01");
  }
  Escreve(campos.tpImp, TpImpToStr(ide.tpImp));
  Escreve(campos.tpEmis, TpEmisToStr(ide.tpEmis));
  Escreve(campos.cDV, ide.cDV);
  Escreve(campos.tpAmb, TpAmbToStr(ide.tpAmb));
  Escreve(campos.finNFe, FinNFeToStr(ide.finNFe));
  if (V(4.00)) GerarTiposNotaCreditoDebito();
  if (V(3.00)) {
    Escreve(campos.indFinal, ConsumidorFinalToStr(ide.indFinal));
    Escreve(campos.indPres, PresencaCompradorToStr(ide.indPres));
  }
  if (V(4.00)) Escreve(campos.indIntermed, IndIntermedToStr(ide.indIntermed));
  Escreve(campos.procEmi, procEmiToStr(ide.procEmi));
  Escreve(campos.verProc, ide.verProc);
  // The contingency time and its reason go together: if either is filled both are written, so a
  // reason without a time still produces dhCont.
  if (ide.dhCont > 0 || !ide.xJust.empty()) {
    if (V(3.00))
      Escreve(campos.dhCont, DataHoraUTC(ide.dhCont));
    else
      Escreve(campos.dhCont_B28, dfe::Data(ide.dhCont));
    Escreve(campos.xJust, ide.xJust);
  }
  if (V(3.00)) GerarNFref();
  if (V(4.00)) GerarCompraGov();
  Grupo("/ide");
}

namespace linhas {

// The groups refNF, refNFP and refECF reuse tags, so the members repeated carry the ID as a
// suffix: cUF is BA04 in refNF, cUF_BA11 the same tag in refNFP. Using the wrong one would give
// the right tag but tie the value and its alerts to another field of the layout.
struct NFref {
  dfe::DfeCampo refNFe, refNFeSig, cUF, AAMM, mod_, serie, nNF, cUF_BA11, AAMM_BA12, IE, mod_BA16, serie_BA17,
      nNF_BA18, refCTe, mod_BA21, nECF, nCOO;
};
inline constexpr NFref kNFref{
    .refNFe = {"BA02", "refNFe", tcEsp, 44, 44, 1, "Chave de acesso das NF-e referenciadas"},
    .refNFeSig = {"BA02a", "refNFeSig", tcEsp, 44, 44, 1, "Chave de acesso das NF-e referenciadas"},
    .cUF = {"BA04", "cUF", tcInt, 2, 2, 1, "Código IBGE da UF"},
    .AAMM = {"BA05", "AAMM", tcEsp, 4, 4, 1, "Ano e Mês"},
    .mod_ = {"BA07", "mod", tcInt, 2, 2, 1, "Modelo do Documento Fiscal"},
    .serie = {"BA08", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"},
    .nNF = {"BA09", "nNF", tcInt, 1, 9, 1, "Número do Documento Fiscal"},
    .cUF_BA11 = {"BA11", "cUF", tcInt, 2, 2, 1, "Código IBGE da UF"},
    .AAMM_BA12 = {"BA12", "AAMM", tcEsp, 4, 4, 1, "Ano e Mês"},
    .IE = {"BA15", "IE", tcStr, 1, 14, 1, "Inscrição Estadual do Produtor Rural"},
    .mod_BA16 = {"BA16", "mod", tcInt, 2, 2, 1, "Modelo do Documento Fiscal"},
    .serie_BA17 = {"BA17", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"},
    .nNF_BA18 = {"BA18", "nNF", tcInt, 1, 9, 1, "Número do Documento Fiscal"},
    .refCTe = {"BA19", "refCTe", tcEsp, 44, 44, 1, "Chave de acesso do CT-e referenciado"},
    .mod_BA21 = {"BA21", "mod", tcStr, 2, 2, 1, "Modelo do Documento Fiscal"},
    .nECF = {"BA22", "nECF", tcInt, 3, 3, 1, "Número de ordem sequencial do ECF"},
    .nCOO = {"BA23", "nCOO", tcInt, 6, 6, 1, "Número do Contador de Ordem de Operação"}};

}  // namespace linhas

// Writes one NFref group per item. An empty list writes nothing.
void TNFeW::GerarNFref() {
  constexpr const linhas::NFref& campos = linhas::kNFref;
  const TNFrefCollection& lista = FNFe.Ide.NFref;
  for (int i = 0; i < lista.Count(); ++i) {
    const TNFrefCollectionItem& r = lista[i];
    Grupo("NFref", "BA01");
    // A key in refNFe takes precedence over refNFeSig. The other kinds below are tested one by
    // one, each by the field that shows it was filled in.
    if (!r.refNFe.empty()) {
      Escreve(campos.refNFe, qv::text::CaracteresChave(r.refNFe));
      if (!ValidarChave(r.refNFe)) Alerta(campos.refNFe, kMsgInvalido);
    } else if (!r.refNFeSig.empty()) {
      Escreve(campos.refNFeSig, qv::text::CaracteresChave(r.refNFeSig));
    }
    // A document number above zero marks this kind as present; zero leaves the whole group out.
    if (r.RefNF.nNF > 0) {
      Grupo("refNF", "BA03");
      Escreve(campos.cUF, r.RefNF.cUF);
      if (!ValidarCodigoUF(r.RefNF.cUF)) Alerta(campos.cUF, kMsgInvalido);
      Escreve(campos.AAMM, r.RefNF.AAMM);
      if (!ValidarAAMM(r.RefNF.AAMM)) Alerta(campos.AAMM, "Período inválido");
      FGerador->wCampoCNPJ("BA06", r.RefNF.CNPJ, 1058, true);
      Escreve(campos.mod_, r.RefNF.modelo);
      if (!ValidarModeloRefNF(r.RefNF.modelo, FNFe.infNFe.Versao))
        Alerta(campos.mod_, "Modelo de documento inválido");
      Escreve(campos.serie, r.RefNF.serie);
      Escreve(campos.nNF, r.RefNF.nNF);
      Grupo("/refNF");
      // Back to the outer group, because refCTe below belongs to the TXT record BA02, which is
      // anchored to BA01 and not to BA03.
      SetIDNivel("BA01");
    }
    // Same pattern for a rural producer's document, which may be identified by CPF as well as CNPJ
    // and also carries a state registration.
    if (r.RefNFP.nNF > 0) {
      Grupo("refNFP", "BA10");
      Escreve(campos.cUF_BA11, r.RefNFP.cUF);
      if (!ValidarCodigoUF(r.RefNFP.cUF)) Alerta(campos.cUF_BA11, kMsgInvalido);
      Escreve(campos.AAMM_BA12, r.RefNFP.AAMM);
      if (!ValidarAAMM(r.RefNFP.AAMM)) Alerta(campos.AAMM_BA12, "Período inválido");
      FGerador->wCampoCNPJCPF("BA13", "BA14", r.RefNFP.CNPJCPF, true, true);
      Escreve(campos.IE, r.RefNFP.IE);
      // This model is held as text, while the field is numeric.
      Escreve(campos.mod_BA16, ParaInteiro(r.RefNFP.modelo));
      Escreve(campos.serie_BA17, r.RefNFP.serie);
      Escreve(campos.nNF_BA18, r.RefNFP.nNF);
      Grupo("/refNFP");
      SetIDNivel("BA01");
    }
    if (!r.refCTe.empty()) {
      Escreve(campos.refCTe, qv::text::CaracteresChave(r.refCTe));
      if (!ValidarChave(r.refCTe)) Alerta(campos.refCTe, kMsgInvalido);
    }
    // Here the counter is text, so presence is tested by its being non-empty. No return to BA01 is
    // needed afterwards, as the outer group closes at once.
    if (!r.RefECF.nCOO.empty()) {
      Grupo("refECF", "BA20");
      Escreve(campos.mod_BA21, ECFModRefToStr(r.RefECF.modelo));
      Escreve(campos.nECF, ParaInteiro(r.RefECF.nECF));
      Escreve(campos.nCOO, ParaInteiro(r.RefECF.nCOO));
      Grupo("/refECF");
    }
    Grupo("/NFref");
  }
  // Checked after the loop: item 1000 and later ones are written too, and the excess is reported.
  if (lista.Count() > 999) AlertaOcorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999);
}

// ---- Parties ----------------------------------------------------------------------------------

void TNFeW::AjustarMunicipio(int& cMun, std::string& xMun, std::string& UF, int cPais) {
  // Any country code but 1058, zero included, counts as abroad and overrides all three values. The
  // arguments are changed in place; the callers pass local copies, so the model keeps what it had.
  if (cPais != 1058) {
    cMun = 9999999;
    xMun = "EXTERIOR";
    UF = "EX";
  }
  // Filling gaps from the municipality file is optional, whereas the replacement for foreign
  // addresses above is not.
  if (!FOpcoes.NormatizarMunicipios) return;
  // Code missing: it is looked up by name and state. A foreign address never gets here, since its
  // code is 9999999 by now.
  if (cMun == 0 && xMun != "EXTERIOR") {
    cMun = ObterCodigoMunicipio(xMun, UF, FOpcoes.PathArquivoMunicipios);
    return;
  }
  // Name missing: it is looked up by code, and the state may be filled in too. 9999999 is excluded
  // because it stands for abroad and names no municipality.
  if (xMun.empty() && cMun != 9999999) ObterCidadeUFPorCodigo(cMun, UF, xMun, FOpcoes.PathArquivoMunicipios, true);
}

// IE: "ISENTO" as it stands, anything else by its digits.
void TNFeW::GerarIE(const std::string& id, const std::string& ie, int min, int ocorrenciaNumero) {
  // Only this exact spelling is recognised; "isento" would be reduced to its digits and come out
  // empty. The minimum and occurrence given by the caller apply to numbers: the issuer passes 0
  // and 1, pickup and delivery 2 and 0, which makes the field optional there.
  if (ie == "ISENTO")
    Campo(TpcnTipoCampo::tcStr, id, "IE", 0, 14, 1, ie, "Inscrição Estadual");
  else
    Campo(TpcnTipoCampo::tcStr, id, "IE", min, 14, ocorrenciaNumero, SomenteDigitos(ie), "Inscrição Estadual");
}

namespace linhas {

using dfe::DfeCampo;

// The issuer's fields as the layout lists them.
struct Emit {
  // The IE and the CNPJ or CPF are missing from the list because GerarIE and wCampoCNPJCPF write
  // them under IDs of their own.
  DfeCampo xNome, xFant, IEST, IM, CNAE, CRT;
};
inline constexpr Emit kEmit{.xNome = {"C03", "xNome", tcStr, 2, 60, 1, "Razão Social ou Nome do emitente"},
                            .xFant = {"C04", "xFant", tcStr, 1, 60, 0, "Nome fantasia"},
                            .IEST = {"C18", "IEST", tcStr, 2, 14, 0, "Inscrição Estadual do Substituto Tributário"},
                            .IM = {"C19", "IM", tcStr, 1, 15, 0, "Inscrição Municipal"},
                            .CNAE = {"C20", "CNAE", tcStr, 7, 7, 0, "CNAE fiscal"},
                            .CRT = {"C21", "CRT", tcStr, 1, 1, 1, "Código de Regime Tributário"}};

// Unlike the recipient's address, CEP and cPais are required here.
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

// The address sits between the trade name and the state registration, so the group is written
// around the call to GerarEnderEmit.
void TNFeW::GerarEmit() {
  const TEmit& e = FNFe.Emit;
  const linhas::Emit& t = linhas::kEmit;
  TGerador& g = *FGerador;
  Grupo("emit", "C01");
  g.wCampoCNPJCPF("C02", "C02a", e.CNPJCPF, true, true);
  t.xNome.Escrever(g, e.xNome);
  t.xFant.Escrever(g, e.xFant);
  GerarEnderEmit();
  // The address moved the level to C05; the registrations that follow are in the TXT record
  // anchored to C01.
  SetIDNivel("C01");
  GerarIE("C17", e.IE, 0, 1);
  t.IEST.Escrever(g, e.IEST);
  t.IM.Escrever(g, e.IM);
  // CNAE accompanies the municipal registration: without an IM it is left out even when filled.
  if (!e.IM.empty()) t.CNAE.Escrever(g, e.CNAE);
  if (V(2.00)) t.CRT.Escrever(g, CRTToStr(e.CRT));
  GerarRegimeIBSCBS();
  Grupo("/emit");
}

// Treats the issuer as being in Brazil whatever the model says: 1058 is used to adjust the
// municipality and is also the country written. The city may be completed on local copies, and the
// checks run on those adjusted values.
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

namespace linhas {

// Descriptions of the avulsa group, for a document issued by a tax office. The fields about the
// DAR, the collection document, are optional.
struct Avulsa {
  dfe::DfeCampo CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR, dEmi, vDAR, repEmi, dPag;
};
inline constexpr Avulsa kAvulsa{
    .CNPJ = {"D02", "CNPJ", tcStr, 14, 14, 1, "CNPJ do órgão emissor"},
    .xOrgao = {"D03", "xOrgao", tcStr, 1, 60, 1, "Órgão emitente"},
    .matr = {"D04", "matr", tcStr, 1, 60, 1, "Matrícula do agente do Fisco"},
    .xAgente = {"D05", "xAgente", tcStr, 1, 60, 1, "Nome do agente do Fisco"},
    .fone = {"D06", "fone", tcStr, 6, 14, 0, "Telefone"},
    .UF = {"D07", "UF", tcStr, 2, 2, 1, "Sigla da UF"},
    .nDAR = {"D08", "nDAR", tcStr, 1, 60, 0, "Número do Documento de Arrecadação de Receita"},
    .dEmi = {"D09", "dEmi", tcDat, 10, 10, 0, "Data de emissão do DAR"},
    .vDAR = {"D10", "vDAR", tcDe2, 1, 15, 0, "Valor Total constante no DAR"},
    .repEmi = {"D11", "repEmi", tcStr, 1, 60, 1, "Repartição Fiscal emitente"},
    .dPag = {"D12", "dPag", tcDat, 10, 10, 0, "Data de pagamento do DAR"}};

}  // namespace linhas

// Called only when the group's CNPJ is not blank; the same CNPJ is then part of the access key.
void TNFeW::GerarAvulsa() {
  constexpr const linhas::Avulsa& campos = linhas::kAvulsa;
  const TAvulsa& a = FNFe.Avulsa;
  Grupo("avulsa", "D01");
  Escreve(campos.CNPJ, a.CNPJ);
  Escreve(campos.xOrgao, a.xOrgao);
  Escreve(campos.matr, a.matr);
  Escreve(campos.xAgente, a.xAgente);
  Escreve(campos.fone, SomenteDigitos(a.fone));
  Escreve(campos.UF, a.UF);
  if (!ValidarUF(a.UF)) Alerta(campos.UF, kMsgInvalido);
  Escreve(campos.nDAR, a.nDAR);
  Escreve(campos.dEmi, dfe::Data(a.dEmi));
  Escreve(campos.vDAR, dfe::Variant(a.vDAR));
  Escreve(campos.repEmi, a.repEmi);
  Escreve(campos.dPag, dfe::Data(a.dPag));
  Grupo("/avulsa");
}

namespace linhas {

// Holds the fields whose occurrence is the same for every model. The recipient's name is required
// for model 55 only, so GerarDest writes it with an occurrence worked out on the spot.
struct Dest {
  dfe::DfeCampo idEstrangeiro, indIEDest, IE, ISUF, IM, email;
};
inline constexpr Dest kDest{
    .idEstrangeiro = {"E03a", "idEstrangeiro", tcStr, 0, 20, 1, "Identificação do destinatário no caso de comprador estrangeiro"},
    .indIEDest = {"E16a", "indIEDest", tcStr, 1, 1, 1, "Indicador da IE do destinatário"},
    .IE = {"E17", "IE", tcStr, 0, 14, 1, "Inscrição Estadual do destinatário"},
    .ISUF = {"E18", "ISUF", tcStr, 8, 9, 0, "Inscrição na SUFRAMA"},
    .IM = {"E18a", "IM", tcStr, 1, 15, 0, "Inscrição Municipal do Tomador do Serviço"},
    .email = {"E19", "email", tcStr, 1, 60, 0, "Email"}};

}  // namespace linhas

// Writes the recipient and may change it: before 3.10 indIEDest is set in the model itself, which
// is why d is not const.
void TNFeW::GerarDest() {
  constexpr const linhas::Dest& campos = linhas::kDest;
  TDest& d = FNFe.Dest;
  // Occurrence of the fields that model 55 requires and other models may omit.
  const int obrig = FNFe.Ide.modelo == 55 ? 1 : 0;
  Grupo("dest", "E01");
  // From 3.00 on a foreign buyer is identified by idEstrangeiro in place of CNPJ or CPF. A filled
  // identification is enough, and so is a country other than 1058; a country of 0 means not filled
  // in and does not count as foreign here.
  if (V(3.00) && (!d.idEstrangeiro.empty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058)))
    Escreve(campos.idEstrangeiro, d.idEstrangeiro);
  else
    FGerador->wCampoCNPJCPF("E02", "E03", d.CNPJCPF, obrig == 1, true);
  const std::string nome = FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao ? detail_nfew::kDestHomologacao : d.xNome;
  Campo(TpcnTipoCampo::tcStr, "E04", "xNome", 2, 60, obrig, nome, "Razão Social ou nome do destinatário");
  // Model 55 always has an address, other models only when the street is filled. The level returns
  // to E01 in either case.
  if (FNFe.Ide.modelo == 55 || !d.EnderDest.xLgr.empty()) GerarEnderDest();
  SetIDNivel("E01");
  // Before 3.10 the indicator has no field. It is set to contributor so that a value of exempt
  // left in the model does not suppress the IE in the test that follows.
  if (V(3.10))
    Escreve(campos.indIEDest, indIEDestToStr(d.indIEDest));
  else
    d.indIEDest = TpcnindIEDest::inContribuinte;
  // An exempt recipient gets no IE. For the others an empty IE is skipped from 3.00 on but still
  // written in older layouts: the same empty value gives a field in 2.00 and none in 4.00.
  if (d.indIEDest != TpcnindIEDest::inIsento && (!d.IE.empty() || !V(3.00))) {
    // Empty and "ISENTO" go out unchanged, anything else by its digits. On model 65 an IE made of
    // blanks alone gets no field.
    if (d.IE.empty())
      Escreve(campos.IE, d.IE);
    else if (d.IE == "ISENTO")
      Escreve(campos.IE, d.IE);
    else if (!(Trim(d.IE).empty() && FNFe.Ide.modelo == 65))
      Escreve(campos.IE, SomenteDigitos(d.IE));
  }
  Escreve(campos.ISUF, d.ISUF);
  Escreve(campos.IM, d.IM);
  Escreve(campos.email, d.Email);
  Grupo("/dest");
}

namespace linhas {

// As with the recipient, the fields missing here are those whose occurrence depends on the model.
struct EnderDest {
  dfe::DfeCampo xCpl, CEP, cPais, xPais, fone;
};
inline constexpr EnderDest kEnderDest{
    .xCpl = {"E08", "xCpl", tcStr, 1, 60, 0, "Complemento"},
    .CEP = {"E13", "CEP", tcInt, 8, 8, 0, "Código do CEP"},
    .cPais = {"E14", "cPais", tcInt, 2, 4, 0, "Código do País"},
    .xPais = {"E15", "xPais", tcStr, 2, 60, 0, "Nome do País"},
    .fone = {"E16", "fone", tcStr, 6, 14, 0, "Telefone"}};

}  // namespace linhas

// Writes the recipient's address from local copies adjusted by its own country, so a foreign one
// comes out as 9999999, EXTERIOR and EX. Street, number, district, municipality and state are
// required for model 55 only.
void TNFeW::GerarEnderDest() {
  constexpr const linhas::EnderDest& campos = linhas::kEnderDest;
  const TenderDest& en = FNFe.Dest.EnderDest;
  const int obrig = FNFe.Ide.modelo == 55 ? 1 : 0;
  int cMun = en.cMun;
  std::string xMun = en.xMun;
  std::string UF = en.UF;
  AjustarMunicipio(cMun, xMun, UF, en.cPais);
  Grupo("enderDest", "E05");
  Campo(TpcnTipoCampo::tcStr, "E06", "xLgr", 2, 60, obrig, en.xLgr, "Logradouro");
  Campo(TpcnTipoCampo::tcStr, "E07", "nro", 1, 60, obrig, en.nro, "Número");
  Escreve(campos.xCpl, en.xCpl);
  Campo(TpcnTipoCampo::tcStr, "E09", "xBairro", 2, 60, obrig, en.xBairro, "Bairro");
  Campo(TpcnTipoCampo::tcInt, "E10", "cMun", 7, 7, obrig, cMun, "Código do município");
  if (!ValidarMunicipio(cMun)) Alerta("E10", "cMun", "Código IBGE do município", kMsgInvalido);
  Campo(TpcnTipoCampo::tcStr, "E11", "xMun", 2, 60, obrig, xMun, "Nome do município");
  Campo(TpcnTipoCampo::tcStr, "E12", "UF", 2, 2, obrig, UF, "Sigla da UF");
  if (!ValidarUF(UF)) Alerta("E12", "UF", "Sigla da UF", kMsgInvalido);
  Escreve(campos.CEP, en.CEP);
  Escreve(campos.cPais, en.cPais);
  // An unfilled country is not checked. Any result other than 1 raises the alert.
  if (en.cPais > 0 && ValidarCodigoPais(en.cPais) != 1) Alerta(campos.cPais, kMsgInvalido);
  Escreve(campos.xPais, en.xPais);
  Escreve(campos.fone, SomenteDigitos(en.fone));
  Grupo("/enderDest");
}

namespace linhas {

// Pickup address. Besides the address it may name the sender, with optional name, e-mail and
// telephone; the CNPJ or CPF and the IE are written apart.
struct Retirada {
  dfe::DfeCampo xNome, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, email;
};
inline constexpr Retirada kRetirada{
    .xNome = {"F02b", "xNome", tcStr, 2, 60, 0, "Razão Social ou Nome do Expedidor"},
    .xLgr = {"F03", "xLgr", tcStr, 2, 60, 1, "Logradouro"},
    .nro = {"F04", "nro", tcStr, 1, 60, 1, "Número"},
    .xCpl = {"F05", "xCpl", tcStr, 1, 60, 0, "Complemento"},
    .xBairro = {"F06", "xBairro", tcStr, 2, 60, 1, "Bairro"},
    .cMun = {"F07", "cMun", tcInt, 7, 7, 1, "Código do município"},
    .xMun = {"F08", "xMun", tcStr, 2, 60, 1, "Nome do município"},
    .UF = {"F09", "UF", tcStr, 2, 2, 1, "Sigla da UF"},
    .CEP = {"F10", "CEP", tcInt, 8, 8, 0, "Código do CEP"},
    .cPais = {"F11", "cPais", tcInt, 2, 4, 0, "Código do País"},
    .xPais = {"F12", "xPais", tcStr, 2, 60, 0, "Nome do País"},
    .fone = {"F13", "fone", tcStr, 6, 14, 0, "Telefone"},
    .email = {"F14", "email", tcStr, 1, 60, 0, "Endereço de e-mail do Expedidor"}};

}  // namespace linhas

void TNFeW::GerarRetirada() {
  constexpr const linhas::Retirada& campos = linhas::kRetirada;
  const TRetirada& r = FNFe.Retirada;
  int cMun = r.cMun;
  std::string xMun = r.xMun;
  std::string UF = r.UF;
  // The issuer's country decides whether the municipality is replaced by the foreign values, while
  // the country written further down is the one of the pickup place.
  AjustarMunicipio(cMun, xMun, UF, FNFe.Emit.EnderEmit.cPais);
  Grupo("retirada", "F01");
  FGerador->wCampoCNPJCPF("F02", "F02a", r.CNPJCPF, true, false);
  Escreve(campos.xNome, r.xNome);
  Escreve(campos.xLgr, r.xLgr);
  Escreve(campos.nro, r.nro);
  Escreve(campos.xCpl, r.xCpl);
  Escreve(campos.xBairro, r.xBairro);
  Escreve(campos.cMun, cMun);
  if (!ValidarMunicipio(cMun)) Alerta("F07", "cMun", "Código IBGE do município", kMsgInvalido);
  Escreve(campos.xMun, xMun);
  Escreve(campos.UF, UF);
  if (!ValidarUF(UF)) Alerta(campos.UF, kMsgInvalido);
  Escreve(campos.CEP, r.CEP);
  Escreve(campos.cPais, r.cPais);
  if (r.cPais > 0 && ValidarCodigoPais(r.cPais) != 1) Alerta(campos.cPais, kMsgInvalido);
  Escreve(campos.xPais, r.xPais);
  Escreve(campos.fone, SomenteDigitos(r.fone));
  Escreve(campos.email, r.Email);
  GerarIE("F15", r.IE, 2, 0);
  Grupo("/retirada");
}

namespace linhas {

// Same fields as the pickup address under the G IDs, describing the receiver.
struct Entrega {
  dfe::DfeCampo xNome, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone, email;
};
inline constexpr Entrega kEntrega{
    .xNome = {"G02b", "xNome", tcStr, 2, 60, 0, "Razão Social ou Nome do Recebedor"},
    .xLgr = {"G03", "xLgr", tcStr, 2, 60, 1, "Logradouro"},
    .nro = {"G04", "nro", tcStr, 1, 60, 1, "Número"},
    .xCpl = {"G05", "xCpl", tcStr, 1, 60, 0, "Complemento"},
    .xBairro = {"G06", "xBairro", tcStr, 2, 60, 1, "Bairro"},
    .cMun = {"G07", "cMun", tcInt, 7, 7, 1, "Código do município"},
    .xMun = {"G08", "xMun", tcStr, 2, 60, 1, "Nome do município"},
    .UF = {"G09", "UF", tcStr, 2, 2, 1, "Sigla da UF"},
    .CEP = {"G10", "CEP", tcInt, 8, 8, 0, "Código do CEP"},
    .cPais = {"G11", "cPais", tcInt, 2, 4, 0, "Código do País"},
    .xPais = {"G12", "xPais", tcStr, 2, 60, 0, "Nome do País"},
    .fone = {"G13", "fone", tcStr, 6, 14, 0, "Telefone"},
    .email = {"G14", "email", tcStr, 1, 60, 0, "Endereço de e-mail do Recebedor"}};

}  // namespace linhas

// Writes municipality and state exactly as the model holds them: AjustarMunicipio is not called,
// so neither the foreign values nor the lookup in the municipality file applies to a delivery
// address.
void TNFeW::GerarEntrega() {
  constexpr const linhas::Entrega& campos = linhas::kEntrega;
  const TEntrega& r = FNFe.Entrega;
  Grupo("entrega", "G01");
  FGerador->wCampoCNPJCPF("G02", "G02a", r.CNPJCPF, true, false);
  Escreve(campos.xNome, r.xNome);
  Escreve(campos.xLgr, r.xLgr);
  Escreve(campos.nro, r.nro);
  Escreve(campos.xCpl, r.xCpl);
  Escreve(campos.xBairro, r.xBairro);
  Escreve(campos.cMun, r.cMun);
  if (!ValidarMunicipio(r.cMun)) Alerta("G07", "cMun", "Código IBGE do município", kMsgInvalido);
  Escreve(campos.xMun, r.xMun);
  Escreve(campos.UF, r.UF);
  if (!ValidarUF(r.UF)) Alerta(campos.UF, kMsgInvalido);
  Escreve(campos.CEP, r.CEP);
  Escreve(campos.cPais, r.cPais);
  if (r.cPais > 0 && ValidarCodigoPais(r.cPais) != 1) Alerta(campos.cPais, kMsgInvalido);
  Escreve(campos.xPais, r.xPais);
  Escreve(campos.fone, SomenteDigitos(r.fone));
  Escreve(campos.email, r.Email);
  GerarIE("G15", r.IE, 2, 0);
  Grupo("/entrega");
}

// Writes one group for each CNPJ or CPF allowed to fetch the XML. All items are written, and an
// eleventh adds an alert about the limit of 10.
void TNFeW::GerarAutXML() {
  const TautXMLCollection& lista = FNFe.autXML;
  for (int i = 0; i < lista.Count(); ++i) {
    Grupo("autXML", "G50");
    FGerador->wCampoCNPJCPF("G51", "G52", lista[i].CNPJCPF, true, true);
    Grupo("/autXML");
  }
  if (lista.Count() > 10) AlertaOcorrencias("G50", "autXML", "", 10);
}

}  // namespace nfe
