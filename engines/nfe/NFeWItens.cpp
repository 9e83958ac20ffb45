// Items of the NF-e writer: product details, the choice of tax groups and the taxes besides ICMS.
#include "engines/core/dfe/DfeWriterFrame.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeGruposImposto.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/NFeWUtil.h"
#include "platform/text/Documentos.h"

#include <algorithm>
#include <type_traits>

namespace nfe {

namespace detail_nfewitens {

// Writes the item part of an NF-e or NFC-e as XML: for each entry of FNFe.Det, the product data,
// then the taxes, then the notes on the item. GerarDet drives it and passes the item's index down;
// each Gerar method looks the item up again in FNFe, which is the state they share, and emits a
// group by opening and closing it with Grupo. Calls to V pick the fields that belong to the layout
// version being written. Calls run in the order in which the tags must appear, so moving one
// changes the document. Bad values and excess counts raise alerts, but the data is still written.
constexpr const char* kProdHomologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// This label goes with the occurrence alerts, even when the repeated group sits deeper than the
// item, as adi does inside DI.
constexpr const char* kDescItem = "Número do item";

}  // namespace detail_nfewitens

using detail_nfewitens::kDescItem;

namespace linhas {

// The structs in linhas hold the fixed facts of a field: id, tag, value type, minimum and maximum
// length, occurrence and description. Escreve takes one such row plus the value. Fields whose
// type, size or occurrence depends on the version or on other data can't be constant rows, so they
// are written by direct calls.
struct Det {
  dfe::DfeCampo infAdProd;
};
inline constexpr Det kDet{
    .infAdProd = {"V01", "infAdProd", tcStr, 1, 500, 0, "Informações Adicionais do Produto"}};

}  // namespace linhas

// Index i counts from 0 and only locates the item; the number in the nItem attribute is the stored
// Prod.nItem. The children follow the sequence of the NF-e schema: prod, imposto, impostoDevol,
// infAdProd, obsItem. A schema sequence is ordered, so these calls can't be swapped.
void TNFeW::GerarDet() {
  constexpr const linhas::Det& campos = linhas::kDet;
  for (int i = 0; i < FNFe.Det.Count(); ++i) {
    TDetCollectionItem& det = FNFe.Det[i];
    // The attribute travels inside the group name, so the matching close names the bare tag,
    // "/det".
    Grupo("det nItem=\"" + std::to_string(det.Prod.nItem) + "\"", "H01");
    GerarDetProd(i);
    GerarImposto(i);
    if (det.pDevol > 0) GerarImpostoDevol(i);
    // The calls above opened groups with ids of their own, so the level goes back to H01 before a
    // field that sits directly in det is written.
    SetIDNivel("H01");
    Escreve(campos.infAdProd, det.infAdProd);
    GerarObsItem(i);
    if (V(4.00)) GerarDetFim(i);
    Grupo("/det");
  }
  // The count is checked after the loop and nothing is cut off: with 991 items, all 991 are
  // written and one alert is raised. The other occurrence limits below work in the same way.
  if (FNFe.Det.Count() > 990) AlertaOcorrencias("H02", "nItem", kDescItem, 990);
}

namespace linhas {

// CEST has two rows because its id and occurrence changed with version 4.00: the CEST row serves
// 4.00 and up, CEST_I05w the versions before.
struct DetProd {
  dfe::DfeCampo cProd, cEAN, cBarra, xProd, NVE, CEST, indEscala, CNPJFab, cBenef, CEST_I05w, EXTIPI, CFOP, uCom,
      vProd, cEANTrib, cBarraTrib, uTrib, vFrete, vSeg, vDesc, vOutro, indTot, xPed, nItemPed, nFCI, nRECOPI;
};
inline constexpr DetProd kDetProd{
    .cProd = {"I02", "cProd", tcStr, 1, 60, 1, "Código do produto ou serviço"},
    .cEAN = {"I03", "cEAN", tcStr, 0, 14, 1, "GTIN (Global Trade Item Number) do produto"},
    .cBarra = {"I03a", "cBarra", tcStr, 3, 30, 0, "Código de barras diferente do padrão GTIN"},
    .xProd = {"I04", "xProd", tcStr, 1, 120, 1, "Descrição do produto ou serviço"},
    .NVE = {"I05a", "NVE", tcStr, 6, 6, 0, "Nomenclatura de Valor Aduaneiro e Estatística"},
    .CEST = {"I05c", "CEST", tcStr, 7, 7, 1, "Código Especificador da Substituição Tributária"},
    .indEscala = {"I05d", "indEscala", tcStr, 1, 1, 0, "Indicador de Escala Relevante"},
    .CNPJFab = {"I05e", "CNPJFab", tcStr, 14, 14, 0, "CNPJ do Fabricante da Mercadoria"},
    .cBenef = {"I05f", "cBenef", tcStr, 8, 10, 0, "Código de Benefício Fiscal na UF"},
    .CEST_I05w = {"I05w", "CEST", tcStr, 7, 7, 0, "Código Especificador da Substituição Tributária"},
    .EXTIPI = {"I06", "EXTIPI", tcStr, 2, 3, 0, "EX_TIPI"},
    .CFOP = {"I08", "CFOP", tcEsp, 4, 4, 1, "Código Fiscal de Operações e Prestações"},
    .uCom = {"I09", "uCom", tcStr, 1, 6, 1, "Unidade Comercial"},
    .vProd = {"I11", "vProd", tcDe2, 1, 15, 1, "Valor Total Bruto dos Produtos ou Serviços"},
    .cEANTrib = {"I12", "cEANTrib", tcStr, 0, 14, 1, "GTIN da unidade tributável"},
    .cBarraTrib = {"I12a", "cBarraTrib", tcStr, 3, 30, 0, "Código de barras da unidade tributável"},
    .uTrib = {"I13", "uTrib", tcStr, 1, 6, 1, "Unidade Tributável"},
    .vFrete = {"I15", "vFrete", tcDe2, 1, 15, 0, "Valor Total do Frete"},
    .vSeg = {"I16", "vSeg", tcDe2, 1, 15, 0, "Valor Total do Seguro"},
    .vDesc = {"I17", "vDesc", tcDe2, 1, 15, 0, "Valor do Desconto"},
    .vOutro = {"I17a", "vOutro", tcDe2, 1, 15, 0, "Outras despesas acessórias"},
    .indTot = {"I17b", "indTot", tcStr, 1, 1, 1, "Indica se valor do Item (vProd) entra no valor total da NF-e"},
    .xPed = {"I60", "xPed", tcStr, 1, 15, 0, "Número do Pedido de Compra"},
    .nItemPed = {"I61", "nItemPed", tcStr, 1, 6, 0, "Item do Pedido de Compra"},
    .nFCI = {"I70", "nFCI", tcStr, 36, 36, 0, "Número de controle da FCI"},
    .nRECOPI = {"LB01", "nRECOPI", tcStr, 20, 20, 0, "Número do RECOPI"}};

}  // namespace linhas

// Writes the prod group and, through its helpers, the groups nested in it. The product is taken by
// non-const reference because blank GTIN fields are filled in on the document itself, so FNFe may
// differ after this call.
void TNFeW::GerarDetProd(int i) {
  constexpr const linhas::DetProd& campos = linhas::kDetProd;
  TProd& p = FNFe.Det[i].Prod;
  Grupo("prod", "I01");
  Escreve(campos.cProd, p.cProd);
  // From 4.00 on, a blank code becomes the literal "SEM GTIN", and the change stays in FNFe.
  // Before 4.00 an empty code is written as it is.
  if (V(4.00) && Trim(p.cEAN).empty()) p.cEAN = "SEM GTIN";
  Escreve(campos.cEAN, p.cEAN);
  // The literal is not a GTIN and would fail the check, so both it and an empty code are passed
  // over.
  if (!p.cEAN.empty() && p.cEAN != "SEM GTIN") {
    const std::string msg = ValidarGTIN(p.cEAN);
    if (!msg.empty()) Alerta("I03", "cEAN", "Código de Barra do Item", msg);
  }
  Escreve(campos.cBarra, p.cBarra);
  // In the test environment, the first item of an NFC-e (model 65) must carry a fixed notice as
  // its description. The test uses the stored item number, not the index, and p.xProd keeps its
  // own text because just the written value is replaced.
  const bool homologacaoNFCe =
      p.nItem == 1 && FNFe.Ide.modelo == 65 && FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao;
  Escreve(campos.xProd, homologacaoNFCe ? std::string(detail_nfewitens::kProdHomologacao) : p.xProd);
  // Written by a direct call because the occurrence depends on the version: 1 from 2.00 on, 0
  // before.
  Campo(TpcnTipoCampo::tcStr, "I05", "NCM", 2, 8, V(2.00) ? 1 : 0, p.NCM, "Código NCM");
  // The length range 2 to 8 can't express that just the two ends are valid. A code of 1234 has 4
  // digits and fits the range, yet raises the alert here; so does a code with no digits, in any
  // version.
  const std::size_t digitosNCM = SomenteDigitos(p.NCM).size();
  if (digitosNCM != 2 && digitosNCM != 8) Alerta("I05", "NCM", "Código NCM", kMsgInvalido);
  // NVE repeats as a plain tag directly in prod, without a group around it, and each entry is
  // checked by itself.
  for (int n = 0; n < p.NVE.Count(); ++n) {
    Escreve(campos.NVE, p.NVE[n].NVE);
    if (!ValidarNVE(p.NVE[n].NVE))
      Alerta(campos.NVE, kMsgInvalido);
  }
  if (p.NVE.Count() > 8) AlertaOcorrencias("I05a", "NVE", kDescItem, 8);
  if (V(4.00)) {
    // The scale indicator and the maker's CNPJ qualify the CEST, so they are written only when it
    // has at least one digit. The benefit code and the presumed credits after this block don't
    // depend on it.
    if (!SomenteDigitos(p.CEST).empty()) {
      Escreve(campos.CEST, SomenteDigitos(p.CEST));
      Escreve(campos.indEscala, IndEscalaToStr(p.indEscala));
      Escreve(campos.CNPJFab, p.CNPJFab);
    }
    Escreve(campos.cBenef, p.cBenef);
    GerarCredPresumido(i);
    // GerarCredPresumido opens gCred groups under another id, so the level returns to that of
    // prod.
    SetIDNivel("I01");
  } else {
    Escreve(campos.CEST_I05w, SomenteDigitos(p.CEST));
  }
  Escreve(campos.EXTIPI, p.EXTIPI);
  Escreve(campos.CFOP, SomenteDigitos(p.CFOP));
  Escreve(campos.uCom, p.uCom);
  Dec(TpcnTipoCampo::tcDe4, "I10", "qCom", 1, 15, 1, p.qCom, "Quantidade Comercial");
  // The format of the two unit prices comes from FormatoValor10ou4 at run time, which is why
  // neither vUnCom nor vUnTrib has a row in the table.
  Campo(FormatoValor10ou4, "I10a", "vUnCom", 1, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
  Escreve(campos.vProd, dfe::Variant(p.vProd));
  // Same filling as for cEAN, made separately: a valid cEAN is not copied to the taxable unit, so
  // an item can go out with a GTIN in one field and "SEM GTIN" in the other.
  if (V(4.00) && Trim(p.cEANTrib).empty()) p.cEANTrib = "SEM GTIN";
  Escreve(campos.cEANTrib, p.cEANTrib);
  if (!p.cEANTrib.empty() && p.cEANTrib != "SEM GTIN") {
    const std::string msg = ValidarGTIN(p.cEANTrib);
    if (!msg.empty()) Alerta("I12", "cEANTrib", "Código de Barra do Item Tributação", msg);
  }
  Escreve(campos.cBarraTrib, p.cBarraTrib);
  Escreve(campos.uTrib, p.uTrib);
  Dec(TpcnTipoCampo::tcDe4, "I14", "qTrib", 1, 15, 1, p.qTrib, "Quantidade Tributável");
  Campo(FormatoValor10ou4, "I14a", "vUnTrib", 1, 21, 1, p.vUnTrib, "Valor Unitário de tributação");
  Escreve(campos.vFrete, dfe::Variant(p.vFrete));
  Escreve(campos.vSeg, dfe::Variant(p.vSeg));
  Escreve(campos.vDesc, dfe::Variant(p.vDesc));
  Escreve(campos.vOutro, dfe::Variant(p.vOutro));
  if (V(2.00)) Escreve(campos.indTot, indTotToStr(p.IndTot));
  // These three write nested groups between indTot and xPed, which is where the layout places
  // them; the level is then set back for the remaining plain fields.
  GerarAtivSN(i);
  GerarDetProdDI(i);
  GerarDetProdDetExport(i);
  SetIDNivel("I01");
  Escreve(campos.xPed, p.xPed);
  Escreve(campos.nItemPed, SomenteDigitos(p.nItemPed));
  Escreve(campos.nFCI, p.nFCI);
  // Lot tracing as a group of its own starts with 4.00. From that version GerarMed no longer
  // writes lot data, so a medicine's lots must be entered in rastro to appear.
  if (V(4.00)) GerarRastro(i);
  // Each of these four decides from its own data whether it writes anything: a chassis number,
  // entries in a list, or an ANP code. Nothing here picks one of them, so an item filled in for
  // two kinds of product gets both groups.
  GerarVeicProd(i);
  GerarMed(i);
  GerarArma(i);
  GerarComb(i);
  SetIDNivel("I01");
  Escreve(campos.nRECOPI, p.nRECOPI);
  if (!Trim(p.nRECOPI).empty() && !ValidarRECOPI(p.nRECOPI))
    Alerta("L109", "nRECOPI", "Número do RECOPI", kMsgInvalido);
  Grupo("/prod");
}

namespace linhas {

// The percentage has no row here because its format and maximum length are chosen at run time.
struct CredPresumido {
  dfe::DfeCampo cCredPresumido, vCredPresumido;
};
inline constexpr CredPresumido kCredPresumido{
    .cCredPresumido = {"I05H", "cCredPresumido", tcStr, 8, 10, 1, "Código de Benefício Fiscal de Crédito Presumido"},
    .vCredPresumido = {"I05J", "vCredPresumido", tcDe2, 1, 15, 1, "Valor do Crédito Presumido"}};

}  // namespace linhas

// Writes one gCred group per entry, and nothing when the list is empty. It is reached only for
// versions from 4.00 on, since GerarDetProd calls it inside that branch.
void TNFeW::GerarCredPresumido(int i) {
  constexpr const linhas::CredPresumido& campos = linhas::kCredPresumido;
  const TCredPresumidoCollection& lista = FNFe.Det[i].Prod.CredPresumido;
  for (int n = 0; n < lista.Count(); ++n) {
    const auto& c = lista[n];
    Grupo("gCred", "I05G");
    Escreve(campos.cCredPresumido, c.cCredPresumido);
    // The maximum length follows the number of decimals: 99.9999 takes 7 characters with the
    // point, 99.99 takes 5. If the format changes, the length must change with it.
    Campo(FormatoValor4ou2, "I05I", "pCredPresumido", 1, FUsar_tcDe4 ? 7 : 5, 1, c.pCredPresumido, "Percentual do Crédito Presumido");
    Escreve(campos.vCredPresumido, c.vCredPresumido);
    Grupo("/gCred");
  }
  if (lista.Count() > 4) AlertaOcorrencias("I05G", "gCred", kDescItem, 4);
}

namespace linhas {

// Rows for two nested levels: those up to cExportador belong to the DI group, and those from
// nAdicao on to the adi groups inside it.
struct DetProdDI {
  dfe::DfeCampo nDI, dDI, xLocDesemb, UFDesemb, dDesemb, tpViaTransp, tpIntermedio, UFTerceiro, cExportador, nAdicao,
      nSeqAdic, cFabricante, vDescDI, nDraw;
};
inline constexpr DetProdDI kDetProdDI{
    .nDI = {"I19", "nDI", tcStr, 1, 15, 1, "Número do Documento de Importação"},
    .dDI = {"I20", "dDI", tcDat, 10, 10, 1, "Data de registro da DI/DSI/DA"},
    .xLocDesemb = {"I21", "xLocDesemb", tcStr, 1, 60, 1, "Local de desembaraço aduaneiro"},
    .UFDesemb = {"I22", "UFDesemb", tcStr, 2, 2, 1, "UF onde ocorreu o desembaraço aduaneiro"},
    .dDesemb = {"I23", "dDesemb", tcDat, 10, 10, 1, "Data do desembaraço aduaneiro"},
    .tpViaTransp = {"I23a", "tpViaTransp", tcStr, 1, 2, 1, "Via de transporte internacional"},
    .tpIntermedio = {"I23c", "tpIntermedio", tcStr, 1, 1, 1, "Forma de importação quanto a intermediação"},
    .UFTerceiro = {"I23e", "UFTerceiro", tcStr, 2, 2, 0, "Sigla da UF do adquirente ou do encomendante"},
    .cExportador = {"I24", "cExportador", tcStr, 1, 60, 1, "Código do exportador"},
    .nAdicao = {"I26", "nAdicao", tcInt, 1, 3, 0, "Número da adição"},
    .nSeqAdic = {"I27", "nSeqAdic", tcInt, 1, 3, 1, "Número sequencial do item dentro da adição"},
    .cFabricante = {"I28", "cFabricante", tcStr, 1, 60, 1, "Código do fabricante estrangeiro"},
    .vDescDI = {"I29", "vDescDI", tcDe2, 1, 15, 0, "Valor do desconto do item da DI – adição"},
    .nDraw = {"I29a", "nDraw", tcStr, 9, 11, 0, "Número do ato concessório de Drawback"}};

}  // namespace linhas

// Writes each import declaration with its additions nested inside. The adi groups must close
// before their DI does, and the two levels have separate limits: 999 additions per declaration and
// 100 declarations per item.
void TNFeW::GerarDetProdDI(int i) {
  constexpr const linhas::DetProdDI& campos = linhas::kDetProdDI;
  const TDICollection& lista = FNFe.Det[i].Prod.DI;
  for (int n = 0; n < lista.Count(); ++n) {
    const TDICollectionItem& di = lista[n];
    Grupo("DI", "I18");
    Escreve(campos.nDI, di.nDi);
    Escreve(campos.dDI, dfe::Data(di.dDi));
    Escreve(campos.xLocDesemb, di.xLocDesemb);
    Escreve(campos.UFDesemb, di.UFDesemb);
    if (!ValidarUF(di.UFDesemb))
      Alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro", kMsgInvalido);
    Escreve(campos.dDesemb, dfe::Data(di.dDesemb));
    // Transport route, freight surcharge and kind of intermediation joined the layout in 3.00;
    // older versions go straight from the clearance date to the exporter.
    if (V(3.00)) {
      Escreve(campos.tpViaTransp, TipoViaTranspToStr(di.tpViaTransp));
      // The AFRMM is a charge on sea freight, so its occurrence is 1 for the maritime route and 0
      // for the others.
      Valor("I23b", "vAFRMM", di.vAFRMM, di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, "Valor da AFRMM");
      Escreve(campos.tpIntermedio, TipoIntermedioToStr(di.tpIntermedio));
      FGerador->wCampoCNPJCPF("I23d", "I23d1", di.CNPJ, false, true);
      Escreve(campos.UFTerceiro, di.UFTerceiro);
      // This state is optional, so an empty one raises no alert, unlike UFDesemb, which is checked
      // in every case.
      if (!di.UFTerceiro.empty() && !ValidarUF(di.UFTerceiro))
        Alerta(campos.UFTerceiro, kMsgInvalido);
    }
    Escreve(campos.cExportador, di.cExportador);
    for (int a = 0; a < di.adi.Count(); ++a) {
      const TAdiCollectionItem& adi = di.adi[a];
      Grupo("adi", "I25");
      Escreve(campos.nAdicao, adi.nAdicao);
      Escreve(campos.nSeqAdic, adi.nSeqAdi);
      Escreve(campos.cFabricante, adi.cFabricante);
      Escreve(campos.vDescDI, dfe::Variant(adi.vDescDI));
      Escreve(campos.nDraw, adi.nDraw);
      // The drawback number is optional too: a blank one is accepted, and the format is checked
      // only when there is text.
      if (!Trim(adi.nDraw).empty() && !ValidarNDraw(adi.nDraw))
        Alerta("I29a", "nDraw", "Número do Drawback", kMsgInvalido);
      Grupo("/adi");
    }
    if (di.adi.Count() > 999) AlertaOcorrencias("I25", "adi", kDescItem, 999);
    Grupo("/DI");
  }
  if (lista.Count() > 100) AlertaOcorrencias("I18", "DI", kDescItem, 100);
}

namespace linhas {

struct DetProdDetExport {
  dfe::DfeCampo nDraw, nRE, chNFe;
};
inline constexpr DetProdDetExport kDetProdDetExport{
    .nDraw = {"I51", "nDraw", tcStr, 9, 11, 0, "Número do ato concessório de Drawback"},
    .nRE = {"I53", "nRE", tcStr, 0, 12, 1, "Número do Registro de Exportação"},
    .chNFe = {"I54", "chNFe", tcEsp, 44, 44, 1, "Chave de Acesso da NF-e recebida para exportação"}};

}  // namespace linhas

// Writes one detExport per entry. The drawback number stands directly in it, while the data of an
// indirect export goes into the nested exportInd.
void TNFeW::GerarDetProdDetExport(int i) {
  constexpr const linhas::DetProdDetExport& campos = linhas::kDetProdDetExport;
  const TdetExportCollection& lista = FNFe.Det[i].Prod.detExport;
  for (int n = 0; n < lista.Count(); ++n) {
    const TdetExportCollectionItem& d = lista[n];
    Grupo("detExport", "I50");
    Escreve(campos.nDraw, d.nDraw);
    if (!Trim(d.nDraw).empty() && !ValidarNDraw(d.nDraw)) Alerta("I51", "nDraw", "Número do Drawback", kMsgInvalido);
    // Either the export registration or the access key is enough to open the group. Once it is
    // open, both are written and both are checked, so an entry with one of them filled in still
    // sends the other through its check.
    if (!d.nRE.empty() || !d.chNFe.empty()) {
      Grupo("exportInd", "I52");
      Escreve(campos.nRE, d.nRE);
      if (!ValidarNRE(d.nRE)) Alerta(campos.nRE, kMsgInvalido);
      // The key is reduced to its own characters for writing, since the row asks for exactly 44,
      // while ValidarChave receives the text as stored.
      Escreve(campos.chNFe, qv::text::CaracteresChave(d.chNFe));
      if (!ValidarChave(d.chNFe))
        Alerta(campos.chNFe, kMsgInvalido);
      Dec(TpcnTipoCampo::tcDe4, "I55", "qExport", 1, 15, 1, d.qExport, "Quantidade do item realmente exportado");
      Grupo("/exportInd");
    }
    Grupo("/detExport");
  }
  if (lista.Count() > 500) AlertaOcorrencias("I50", "detExport", kDescItem, 500);
}

namespace linhas {

struct Rastro {
  dfe::DfeCampo nLote, dFab, dVal, cAgreg;
};
inline constexpr Rastro kRastro{
    .nLote = {"I81", "nLote", tcStr, 1, 20, 1, "Número do Lote do produto"},
    .dFab = {"I83", "dFab", tcDat, 10, 10, 1, "Data de fabricação/ Produção"},
    .dVal = {"I84", "dVal", tcDat, 10, 10, 1, "Data de validade"},
    .cAgreg = {"I85", "cAgreg", tcStr, 1, 20, 0, "Código de Agregação"}};

}  // namespace linhas

// One rastro group per lot. The version test is in GerarDetProd, not here, so a new caller has to
// make it as well.
void TNFeW::GerarRastro(int i) {
  constexpr const linhas::Rastro& campos = linhas::kRastro;
  const TRastroCollection& lista = FNFe.Det[i].Prod.rastro;
  for (int n = 0; n < lista.Count(); ++n) {
    const TRastroCollectionItem& r = lista[n];
    Grupo("rastro", "I80");
    Escreve(campos.nLote, r.nLote);
    Dec(TpcnTipoCampo::tcDe3, "I82", "qLote", 1, 11, 1, r.qLote, "Quantidade de produto no Lote");
    Escreve(campos.dFab, dfe::Data(r.dFab));
    Escreve(campos.dVal, dfe::Data(r.dVal));
    Escreve(campos.cAgreg, r.cAgreg);
    Grupo("/rastro");
  }
  if (lista.Count() > 500) AlertaOcorrencias("I80", "rastro", kDescItem, 500);
}

namespace linhas {

// Engine size and towing capacity have two rows each, because version 2.00 renamed the tags and
// loosened the lengths: CM3 became cilin and CMKG became CMT.
struct VeicProd {
  dfe::DfeCampo tpOp, chassi, cCor, xCor, pot, cilin, CM3, pesoL, pesoB, nSerie, tpComb, nMotor, CMT, CMKG, dist,
      anoMod, anoFab, tpPint, tpVeic, espVeic, VIN, condVeic, cMod, cCorDENATRAN, lota, tpRest;
};
inline constexpr VeicProd kVeicProd{
    .tpOp = {"J02", "tpOp", tcStr, 1, 1, 1, "Tipo da Operação"},
    .chassi = {"J03", "chassi", tcStr, 17, 17, 1, "Chassi do veículo"},
    .cCor = {"J04", "cCor", tcStr, 1, 4, 1, "Cor"},
    .xCor = {"J05", "xCor", tcStr, 1, 40, 1, "Descrição da Cor"},
    .pot = {"J06", "pot", tcStr, 1, 4, 1, "Potência Motor (CV)"},
    .cilin = {"J07", "cilin", tcStr, 1, 4, 1, "Cilindradas"},
    .CM3 = {"J07", "CM3", tcStr, 4, 4, 1, "Cilindradas"},
    .pesoL = {"J08", "pesoL", tcStr, 1, 9, 1, "Peso Líquido"},
    .pesoB = {"J09", "pesoB", tcStr, 1, 9, 1, "Peso Bruto"},
    .nSerie = {"J10", "nSerie", tcStr, 1, 9, 1, "Serial (série)"},
    .tpComb = {"J11", "tpComb", tcStr, 1, 2, 1, "Tipo de combustível"},
    .nMotor = {"J12", "nMotor", tcStr, 1, 21, 1, "Número de Motor"},
    .CMT = {"J13", "CMT", tcStr, 1, 9, 1, "Capacidade Máxima de Tração"},
    .CMKG = {"J13", "CMKG", tcStr, 9, 9, 1, "Capacidade Máxima de Tração"},
    .dist = {"J14", "dist", tcStr, 1, 4, 1, "Distância entre eixos"},
    .anoMod = {"J16", "anoMod", tcInt, 4, 4, 1, "Ano Modelo de Fabricação"},
    .anoFab = {"J17", "anoFab", tcInt, 4, 4, 1, "Ano de Fabricação"},
    .tpPint = {"J18", "tpPint", tcStr, 1, 1, 1, "Tipo de Pintura"},
    .tpVeic = {"J19", "tpVeic", tcInt, 1, 2, 1, "Tipo de Veículo"},
    .espVeic = {"J20", "espVeic", tcInt, 1, 1, 1, "Espécie de Veículo"},
    .VIN = {"J21", "VIN", tcStr, 1, 1, 1, "Condição do VIN"},
    .condVeic = {"J22", "condVeic", tcStr, 1, 1, 1, "Condição do Veículo"},
    .cMod = {"J23", "cMod", tcStr, 1, 6, 1, "Código Marca Modelo"},
    .cCorDENATRAN = {"J24", "cCorDENATRAN", tcStr, 1, 2, 1, "Código da Cor DENATRAN"},
    .lota = {"J25", "lota", tcInt, 1, 3, 1, "Capacidade máxima de lotação"},
    .tpRest = {"J26", "tpRest", tcInt, 1, 1, 1, "Restrição"}};

}  // namespace linhas

// The chassis number decides whether the item is a vehicle: if it is blank, nothing is written,
// whatever the other fields hold.
void TNFeW::GerarVeicProd(int i) {
  constexpr const linhas::VeicProd& campos = linhas::kVeicProd;
  const TveicProd& v = FNFe.Det[i].Prod.veicProd;
  if (Trim(v.chassi).empty()) return;
  Grupo("veicProd", "J01");
  Escreve(campos.tpOp, TipoOperacaoToStr(v.tpOP));
  Escreve(campos.chassi, v.chassi);
  Escreve(campos.cCor, v.cCor);
  Escreve(campos.xCor, v.xCor);
  Escreve(campos.pot, v.pot);
  // Both branches write the same stored value. The text 998 fits cilin, which takes 1 to 4
  // characters, but not CM3, which wants exactly 4, so for versions before 2.00 the value must
  // come already padded.
  if (V(2.00))
    Escreve(campos.cilin, v.Cilin);
  else
    Escreve(campos.CM3, v.Cilin);
  Escreve(campos.pesoL, v.pesoL);
  Escreve(campos.pesoB, v.pesoB);
  Escreve(campos.nSerie, v.nSerie);
  Escreve(campos.tpComb, v.tpComb);
  Escreve(campos.nMotor, v.nMotor);
  // As with the engine size, the stored text must already have 9 characters for the older tag,
  // where the newer one takes 1 to 9.
  if (V(2.00))
    Escreve(campos.CMT, v.CMT);
  else
    Escreve(campos.CMKG, v.CMT);
  Escreve(campos.dist, v.dist);
  Escreve(campos.anoMod, v.anoMod);
  Escreve(campos.anoFab, v.anoFab);
  Escreve(campos.tpPint, v.tpPint);
  Escreve(campos.tpVeic, v.tpVeic);
  Escreve(campos.espVeic, v.espVeic);
  Escreve(campos.VIN, v.VIN);
  Escreve(campos.condVeic, CondicaoVeiculoToStr(v.condVeic));
  Escreve(campos.cMod, v.cMod);
  // Colour code, seating capacity and restriction exist only from 2.00 on.
  if (V(2.00)) {
    Escreve(campos.cCorDENATRAN, v.cCorDENATRAN);
    Escreve(campos.lota, v.lota);
    Escreve(campos.tpRest, v.tpRest);
  }
  Grupo("/veicProd");
}

namespace linhas {

// Rows for both layouts of the group: cProdANVISA and xMotivoIsencao are used from 4.00 on, the
// lot and its dates before that, and vPMC in either case.
struct Med {
  dfe::DfeCampo cProdANVISA, xMotivoIsencao, nLote, dFab, dVal, vPMC;
};
inline constexpr Med kMed{
    .cProdANVISA = {"K01a", "cProdANVISA", tcStr, 6, 13, 1, "Código de Produto da ANVISA"},
    .xMotivoIsencao = {"K01b", "xMotivoIsencao", tcStr, 1, 255, 0, "Motivo da isenção da ANVISA"},
    .nLote = {"K02", "nLote", tcStr, 1, 20, 1, "Número do lote do medicamento"},
    .dFab = {"K04", "dFab", tcDat, 10, 10, 1, "Data de fabricação"},
    .dVal = {"K05", "dVal", tcDat, 10, 10, 1, "Data de validade"},
    .vPMC = {"K06", "vPMC", tcDe2, 1, 15, 1, "Preço máximo consumidor"}};

}  // namespace linhas

// The group changed its meaning with 4.00. Before, each med described a lot, so an item could have
// many; since then it identifies the medicine itself, and the lots are written by GerarRastro.
void TNFeW::GerarMed(int i) {
  constexpr const linhas::Med& campos = linhas::kMed;
  const TmedCollection& lista = FNFe.Det[i].Prod.med;
  for (int n = 0; n < lista.Count(); ++n) {
    const TmedCollectionItem& m = lista[n];
    Grupo("med", "K01");
    if (V(4.00)) {
      Escreve(campos.cProdANVISA, m.cProdANVISA);
      // The row accepts 6 to 13 characters, and the word ISENTO, for exempt products, is the one
      // value of length 6 allowed. A code such as 123456 passes the length range and is caught
      // here.
      if (m.cProdANVISA.size() == 6 && m.cProdANVISA != "ISENTO")
        Alerta(campos.cProdANVISA, "Valor inválido.");
      Escreve(campos.xMotivoIsencao, m.xMotivoIsencao);
    } else {
      Escreve(campos.nLote, m.nLote);
      Dec(TpcnTipoCampo::tcDe3, "K03", "qLote", 1, 11, 1, m.qLote, "Quantidade de produtos no lote");
      Escreve(campos.dFab, dfe::Data(m.dFab));
      Escreve(campos.dVal, dfe::Data(m.dVal));
    }
    Escreve(campos.vPMC, dfe::Variant(m.vPMC));
    Grupo("/med");
  }
  // The limit follows the change of meaning: one med per item from 4.00 on, up to 500 lots before.
  const int maximo = V(4.00) ? 1 : 500;
  if (lista.Count() > maximo) AlertaOcorrencias("K01", "med", kDescItem, maximo);
}

namespace linhas {

struct Arma {
  dfe::DfeCampo tpArma, nSerie, nCano, descr;
};
inline constexpr Arma kArma{
    .tpArma = {"L02", "tpArma", tcStr, 1, 1, 1, "Indicador do tipo de arma de fogo"},
    .nSerie = {"L03", "nSerie", tcStr, 1, 15, 1, "Número de série da arma"},
    .nCano = {"L04", "nCano", tcStr, 1, 15, 1, "Número de série do cano"},
    .descr = {"L05", "descr", tcStr, 1, 256, 1, "Descrição completa da arma"}};

}  // namespace linhas

// Writes one arma group per weapon, since every weapon has its own serial and barrel numbers; an
// empty list writes nothing.
void TNFeW::GerarArma(int i) {
  constexpr const linhas::Arma& campos = linhas::kArma;
  const TarmaCollection& lista = FNFe.Det[i].Prod.arma;
  for (int n = 0; n < lista.Count(); ++n) {
    const TarmaCollectionItem& a = lista[n];
    Grupo("arma", "L01");
    Escreve(campos.tpArma, TipoArmaToStr(a.tpArma));
    Escreve(campos.nSerie, a.nSerie);
    Escreve(campos.nCano, a.nCano);
    Escreve(campos.descr, a.descr);
    Grupo("/arma");
  }
  if (lista.Count() > 500) AlertaOcorrencias("L01", "arma", kDescItem, 500);
}

namespace linhas {

// UFCons has two rows because the tag occurs in two places: directly in comb, and inside the older
// ICMSCons group as UFCons_L120.
struct Comb {
  dfe::DfeCampo cProdANP, descANP, vPart, CODIF, vCIDE, UFCons, nBico, nBomba, nTanque, indImport, cUFOrig, vBCICMS,
      vICMS, vBCICMSST, vICMSST, vBCICMSSTDest, vICMSSTDest, vBCICMSSTCons, vICMSSTCons, UFCons_L120;
};
inline constexpr Comb kComb{
    .cProdANP = {"LA02", "cProdANP", tcInt, 9, 9, 1, "Código de produto da ANP"},
    .descANP = {"LA03", "descANP", tcStr, 2, 95, 1, "Descrição do produto conforme ANP"},
    .vPart = {"LA03d", "vPart", tcDe2, 1, 15, 1, "Valor de partida"},
    .CODIF = {"LA04", "CODIF", tcEsp, 1, 21, 1, "Código de autorização / registro do CODIF"},
    .vCIDE = {"LA10", "vCIDE", tcDe2, 1, 15, 1, "Valor da CIDE"},
    .UFCons = {"LA06", "UFCons", tcStr, 2, 2, 1, "Sigla da UF de consumo"},
    .nBico = {"LA12", "nBico", tcInt, 1, 3, 1, "Número de identificação do bico"},
    .nBomba = {"LA13", "nBomba", tcInt, 1, 3, 0, "Número de identificação da bomba"},
    .nTanque = {"LA14", "nTanque", tcInt, 1, 3, 1, "Número de identificação do tanque"},
    .indImport = {"LA19", "indImport", tcStr, 1, 1, 1, "Indicador de importação"},
    .cUFOrig = {"LA20", "cUFOrig", tcInt, 2, 2, 1, "Código da UF de origem"},
    .vBCICMS = {"L110", "vBCICMS", tcDe2, 1, 15, 1, "BC do ICMS"},
    .vICMS = {"L111", "vICMS", tcDe2, 1, 15, 1, "Valor do ICMS"},
    .vBCICMSST = {"L112", "vBCICMSST", tcDe2, 1, 15, 1, "BC do ICMS ST retido"},
    .vICMSST = {"L113", "vICMSST", tcDe2, 1, 15, 1, "Valor do ICMS ST retido"},
    .vBCICMSSTDest = {"L115", "vBCICMSSTDest", tcDe2, 1, 15, 1, "BC do ICMS ST da UF destino"},
    .vICMSSTDest = {"L116", "vICMSSTDest", tcDe2, 1, 15, 1, "Valor do ICMS ST da UF destino"},
    .vBCICMSSTCons = {"L118", "vBCICMSSTCons", tcDe2, 1, 15, 1, "BC do ICMS ST da UF de consumo"},
    .vICMSSTCons = {"L119", "vICMSSTCons", tcDe2, 1, 15, 1, "Valor do ICMS ST da UF de consumo"},
    .UFCons_L120 = {"L120", "UFCons", tcStr, 2, 2, 1, "Sigla da UF de consumo"}};

}  // namespace linhas

// Writes the fuel group for items with a positive ANP code. After the fields common to all
// versions it takes one of two layouts: the current one, with pump readings and origins, or the
// one before 2.00, with ICMS amounts inside comb.
void TNFeW::GerarComb(int i) {
  constexpr const linhas::Comb& campos = linhas::kComb;
  const TComb& c = FNFe.Det[i].Prod.comb;
  if (c.cProdANP <= 0) return;
  Grupo("comb", "L01");
  Escreve(campos.cProdANP, c.cProdANP);
  if (V(4.00)) {
    Escreve(campos.descANP, c.descANP);
    // The gas percentages and the starting value apply to this single ANP code; other products get
    // just the description at this point.
    if (c.cProdANP == 210203001) {
      // A share of exactly 100 needs its own format: with four decimals it would read 100.0000,
      // eight characters with the point, where the maximum is 7. With two decimals it is 100.00
      // and fits. Other shares, such as 33.3333, keep four decimals and are written with
      // occurrence 1.
      auto percentual = [this](const char* id, const char* tag, Currency v, const char* desc) {
        if (v == Currency::FromInt(100))
          Dec(TpcnTipoCampo::tcDe2, id, tag, 1, 7, 0, v, desc);
        else
          Dec(TpcnTipoCampo::tcDe4, id, tag, 1, 7, 1, v, desc);
      };
      percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo");
      percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional");
      percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado");
      Escreve(campos.vPart, dfe::Variant(c.vPart));
    }
  } else {
    Dec(TpcnTipoCampo::tcDe4, "LA03", "pMixGN", 1, 6, 0, c.pMixGN, "Percentual de Gás Natural para o produto GLP");
  }
  // The row has occurrence 1, so the field is made optional by this test instead.
  if (!Trim(c.CODIF).empty())
    Escreve(campos.CODIF, c.CODIF);
  if (c.qTemp != Currency())
    Dec(TpcnTipoCampo::tcDe4, "LA05", "qTemp", 1, 16, 1, c.qTemp, "Quantidade de combustível faturada à temperatura ambiente");
  // True when at least one of the eight older ICMS amounts is positive. It matters only for
  // versions before 2.00, as the branch below takes the current layout from 2.00 on whatever this
  // says.
  const bool icmsAntigo = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 || c.ICMS.vICMSST > 0 ||
                          c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0 ||
                          c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
  // Kept as a lambda because both layouts contain the CIDE group at different points: after UFCons
  // in the current one, before ICMSComb in the older. It writes nothing when quantity, rate and
  // amount are all zero.
  auto cide = [this, &c]() {
    if (c.CIDE.qBCProd > 0 || c.CIDE.vAliqProd > 0 || c.CIDE.vCIDE > 0) {
      Grupo("CIDE", "L105");
      Dec(TpcnTipoCampo::tcDe4, "LA08", "qBCProd", 1, 16, 1, c.CIDE.qBCProd, "BC da CIDE");
      Dec(TpcnTipoCampo::tcDe4, "LA09", "vAliqProd", 1, 15, 1, c.CIDE.vAliqProd, "Valor da alíquota da CIDE");
      Escreve(campos.vCIDE, dfe::Variant(c.CIDE.vCIDE));
      Grupo("/CIDE");
    }
  };
  // A document before 2.00 without any of the older ICMS amounts takes this branch as well,
  // because it would have nothing to put into ICMSComb.
  if (V(2.00) || !icmsAntigo) {
    Escreve(campos.UFCons, c.UFcons);
    if (!ValidarUF(c.UFcons)) Alerta("L120", "UFcons", "Sigla da UF de consumo", kMsgInvalido);
    cide();
    // The nozzle number tells whether there is a pump reading. Zero readings alone can't, as a
    // meter may start at 0.
    if (c.encerrante.nBico > 0) {
      Grupo("encerrante", "LA11");
      Escreve(campos.nBico, c.encerrante.nBico);
      Escreve(campos.nBomba, c.encerrante.nBomba);
      Escreve(campos.nTanque, c.encerrante.nTanque);
      Dec(TpcnTipoCampo::tcDe3, "LA15", "vEncIni", 1, 15, 1, c.encerrante.vEncIni, "Valor do Encerrante no início do abastecimento");
      Dec(TpcnTipoCampo::tcDe3, "LA16", "vEncFin", 1, 15, 1, c.encerrante.vEncFin, "Valor do Encerrante no final do abastecimento");
      Grupo("/encerrante");
    }
    Dec(TpcnTipoCampo::tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel");
    // A blend can come from several states, so each origin gets its own group with the import
    // indicator, state code and share.
    for (int n = 0; n < c.origComb.Count(); ++n) {
      const TorigCombCollectionItem& o = c.origComb[n];
      Grupo("origComb", "LA18");
      Escreve(campos.indImport, IndImportToStr(o.indImport));
      Escreve(campos.cUFOrig, o.cUFOrig);
      Dec(TpcnTipoCampo::tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig, "Percentual do índice de mistura");
      Grupo("/origComb");
    }
    if (c.origComb.Count() > 30) AlertaOcorrencias("LA18", "origComb", kDescItem, 30);
  } else {
    cide();
    Grupo("ICMSComb", "L109");
    Escreve(campos.vBCICMS, dfe::Variant(c.ICMS.vBCICMS));
    Escreve(campos.vICMS, dfe::Variant(c.ICMS.vICMS));
    Escreve(campos.vBCICMSST, dfe::Variant(c.ICMS.vBCICMSST));
    Escreve(campos.vICMSST, dfe::Variant(c.ICMS.vICMSST));
    Grupo("/ICMSComb");
    if (c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0) {
      Grupo("ICMSInter", "L114");
      Escreve(campos.vBCICMSSTDest, dfe::Variant(c.ICMSInter.vBCICMSSTDest));
      Escreve(campos.vICMSSTDest, dfe::Variant(c.ICMSInter.vICMSSTDest));
      Grupo("/ICMSInter");
    }
    // Here the state of consumption alone is enough to open the group, while ICMSInter above needs
    // one of its amounts.
    if (c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0 || !Trim(c.ICMSCons.UFcons).empty()) {
      Grupo("ICMSCons", "L117");
      Escreve(campos.vBCICMSSTCons, dfe::Variant(c.ICMSCons.vBCICMSSTCons));
      Escreve(campos.vICMSSTCons, dfe::Variant(c.ICMSCons.vICMSSTCons));
      Escreve(campos.UFCons_L120, c.ICMSCons.UFcons);
      if (!ValidarUF(c.ICMSCons.UFcons)) Alerta("L120", "UFcons", "Sigla da UF de consumo", kMsgInvalido);
      Grupo("/ICMSCons");
    }
  }
  Grupo("/comb");
}

// ---- Taxes ------------------------------------------------------------------------------------

namespace linhas {

struct Imposto {
  dfe::DfeCampo vTotTrib;
};
inline constexpr Imposto kImposto{
    .vTotTrib = {"M02", "vTotTrib", tcDe2, 1, 15, 0, "Valor aproximado total de tributos"}};

}  // namespace linhas

// Writes the imposto group: either the service taxes or the goods taxes, then PIS and COFINS, each
// followed by its substitution group, then the share due to the destination state, and last the
// taxes that exist only from 4.00 on.
void TNFeW::GerarImposto(int i) {
  constexpr const linhas::Imposto& campos = linhas::kImposto;
  const TImposto& imp = FNFe.Det[i].Imposto;
  Grupo("imposto", "M01");
  Escreve(campos.vTotTrib, dfe::Variant(imp.vTotTrib));
  // The item counts as a service if it has an ISSQN tax situation or, in versions above 3.00, a
  // service list code. The second test is needed because GerarISSQN stops writing cSitTrib at
  // 3.00, so newer documents may leave it empty. The small margin keeps a stored 3.00 with
  // rounding error from passing as greater; 3.10 still passes.
  const bool servico = imp.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
                       (FNFe.infNFe.Versao > 3.00 + 1e-9 && !imp.ISSQN.cListServ.empty());
  // A credit or debit note carries the IBS/CBS alone (rule B25-80).
  if (!NotaSoIbsCbs()) {
    // ISSQN and ICMS exclude each other on an item. IPI may accompany a service from 3.00 on, and
    // it comes before ISSQN there but after ICMS for goods.
    if (servico) {
      if (V(3.00)) GerarIPI(i);
      GerarISSQN(i);
    } else {
      GerarICMS(i);
      GerarIPI(i);
      GerarII(i);
    }
    GerarPisCofins(grupos::kPIS, imp.PIS);
    GerarST(grupos::kPISST, imp.PISST);
    GerarPisCofins(grupos::kCOFINS, imp.COFINS);
    GerarST(grupos::kCOFINSST, imp.COFINSST);
    // The guard for this group sits here: GerarICMSUFDest writes without testing. An item whose
    // interstate share percentage is zero gets no group, even if its other amounts are filled.
    if (imp.ICMSUFDest.pICMSInterPart > 0) GerarICMSUFDest(i);
  }
  // Outside the test for credit and debit notes on purpose: for those notes these two calls are
  // all that fills imposto.
  if (V(4.00)) {
    GerarIS(i);
    GerarIBSCBS(i);
  }
  Grupo("/imposto");
}

// Writes one field of a tax table, reading the value through the member pointer that the table row
// holds. A row can so be added or moved without touching the writing code.
template <class T, class M>
void TNFeW::GerarCampo(const grupos::Campo<T, M>& c, const T& v) {
  // The row is valid from version desde up to, but not including, ate; an ate of 0 means no end.
  // With desde 3.10 and ate 4.00, the field is written for 3.10 and left out for 4.00.
  if (!V(c.desde) || (c.ate > 0 && V(c.ate))) return;
  // The choice is made at compile time because the monetary writers take a Currency, and the calls
  // would not suit rows whose member is text or a number. Rows marked Valor or Taxa don't pass on
  // their tipo, min and max; only Decimal does.
  if constexpr (std::is_same_v<M, Currency>) {
    switch (c.forma) {
      case grupos::Forma::Valor: Valor(c.id, c.tag, v.*c.membro, c.ocorrencias, c.descricao); break;
      case grupos::Forma::Taxa: Taxa(c.id, c.tag, v.*c.membro, c.ocorrencias, c.descricao); break;
      case grupos::Forma::Decimal:
        Dec(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, v.*c.membro, c.descricao);
        break;
    }
  } else {
    Campo(c.tipo, c.id, c.tag, c.min, c.max, c.ocorrencias, v.*c.membro, c.descricao);
  }
}

// Writes a whole group from its table, in table order, so the order of the rows is the order of
// the tags. The group is opened even if every value is zero; whether it belongs in the document is
// for the caller to decide.
template <class T, std::size_t N>
void TNFeW::GerarValores(const grupos::Valores<T, N>& g, const T& v) {
  Grupo(g.grupo, g.id);
  for (const auto& c : g.campos) GerarCampo(c, v);
  Grupo(std::string("/") + g.grupo);
}

// Writes IPI for model 55 only. The fields of the outer group come first, then one of two inner
// groups: the taxed one with amounts, or the untaxed one with just the CST.
void TNFeW::GerarIPI(int i) {
  if (FNFe.Ide.modelo != 55) return;
  const auto& g = grupos::kIPI;
  TIPI& ipi = FNFe.Det[i].Imposto.IPI;
  // These four CSTs take the taxed group. All others are untaxed and appear only if the option for
  // them is on.
  const bool tributado = ipi.CST == TpcnCstIpi::ipi00 || ipi.CST == TpcnCstIpi::ipi49 ||
                         ipi.CST == TpcnCstIpi::ipi50 || ipi.CST == TpcnCstIpi::ipi99;
  if (!tributado && !FOpcoes.GerarTagIPIparaNaoTributado()) return;
  // CST 00 with no framing code and all amounts zero is treated as an IPI that was not filled in.
  // One of these being set, for instance the framing code alone, is enough to write the group.
  if (Trim(ipi.cEnq).empty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC == Currency() && ipi.qUnid == Currency() &&
      ipi.vUnid == Currency() && ipi.pIPI == Currency() && ipi.vIPI == Currency())
    return;
  // The framing code is required, and 999 is the general one. It is stored in the document only
  // after the test above, so an item that was left out still has a blank code and is left out
  // again on a second run.
  if (Trim(ipi.cEnq).empty()) ipi.cEnq = "999";
  Grupo(g.grupo, g.id);
  GerarCampo(g.clEnq, ipi);
  GerarCampo(g.CNPJProd, ipi);
  GerarCampo(g.cSelo, ipi);
  GerarCampo(g.qSelo, ipi);
  GerarCampo(g.cEnq, ipi);
  // Both inner groups begin with the same CST field, so it is written from one place.
  const auto cst = [&] {
    Campo(TpcnTipoCampo::tcStr, g.idCST, "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), g.descricaoCST);
  };
  if (tributado) {
    // Each pair is tested by its sum: a base of 100.00 and a rate of 5 give 105, so the item is
    // taxed by rate even if one of the two is missing.
    const bool porAliquota = ipi.pIPI + ipi.vBC > 0;
    const bool porUnidade = ipi.vUnid + ipi.qUnid > 0;
    Grupo(g.grupoTrib, g.idTrib);
    if (porAliquota && porUnidade)
      Alerta(g.idTrib, g.grupoTrib, g.descricaoTrib,
             std::string("As TAG <") + g.vBC.tag + "> e <" + g.pIPI.tag +
                 "> não podem ser informadas em conjunto com as TAG <" + g.qUnid.tag + "> e <" + g.vUnid.tag + ">");
    cst();
    // Quantity wins: if both pairs are filled, the alert above is raised and only quantity and
    // unit value are written. If neither is, base and rate go through as zeros, so a taxed group
    // has a complete pair in every case.
    if (!porUnidade) {
      GerarCampo(g.vBC, ipi);
      GerarCampo(g.pIPI, ipi);
    } else {
      GerarCampo(g.qUnid, ipi);
      GerarCampo(g.vUnid, ipi);
    }
    GerarCampo(g.vIPI, ipi);
    Grupo(std::string("/") + g.grupoTrib);
  } else {
    Grupo(g.grupoNT, g.idNT);
    cst();
    Grupo(std::string("/") + g.grupoNT);
  }
  Grupo(std::string("/") + g.grupo);
}

// Import duty is written if any amount is positive, or if the CFOP starts with 3, the series for
// goods from abroad. An import with CFOP 3102 and no duty so still gets the group, with zeros.
void TNFeW::GerarII(int i) {
  const auto& g = grupos::kII;
  const TII& ii = FNFe.Det[i].Imposto.II;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. An empty CFOP simply fails it.
  const bool importacao = FNFe.Det[i].Prod.CFOP.rfind('3', 0) == 0;
  const bool algum = std::any_of(g.campos.begin(), g.campos.end(), [&](const auto& c) { return ii.*c.membro > 0; });
  if (!(algum || importacao)) return;
  GerarValores(g, ii);
}

namespace detail_nfewitens {

// The shared shape of PIS and COFINS: Aliq (01, 02), Qtde (03), NT (04 to 09), Outr (49 to 99).
enum class FormaPisCofins { Aliq, Qtde, NT, Outr };

// The tests run upwards, so each one covers only what the earlier ones left: "02" gives 2 and ends
// at the first, "06" gives 6 and reaches the third, "49" falls through to the last.
inline FormaPisCofins FormaPorCST(const std::string& cst) {
  const int codigo = ParaInteiro(cst);
  if (codigo <= 2) return FormaPisCofins::Aliq;
  if (codigo == 3) return FormaPisCofins::Qtde;
  if (codigo <= 9) return FormaPisCofins::NT;
  return FormaPisCofins::Outr;
}

// These CSTs are worth writing outside model 55 even when all amounts are zero, because the code
// itself carries the information. The comparison is on text, so it needs the two-digit form: "4"
// would not match.
inline bool CSTComGrupoNFCe(const std::string& cst) {
  static const char* const kCSTs[] = {"04", "05", "06", "07", "08", "09", "49", "99"};
  for (const char* c : kCSTs)
    if (cst == c) return true;
  return false;
}

}  // namespace detail_nfewitens

// Serves both PIS and COFINS; the table g supplies ids, names and member pointers. The CST picks
// one of four inner groups, named by adding a suffix to the group name, as in PISAliq.
template <class T, class CST>
void TNFeW::GerarPisCofins(const grupos::PisCofins<T, CST>& g, const T& v) {
  using detail_nfewitens::FormaPisCofins;
  const std::string cst = g.cstParaTexto(v.*g.cst);
  const auto valor = [&](const grupos::Campo<T>& c) { Valor(c.id, c.tag, v.*c.membro, 1, c.descricao); };
  const auto taxa = [&](const grupos::Campo<T>& c) { Taxa(c.id, c.tag, v.*c.membro, 1, c.descricao); };
  const auto quantidade = [&](const grupos::Campo<T>& c, int tamanho) {
    Dec(TpcnTipoCampo::tcDe4, c.id, c.tag, 1, tamanho, 1, v.*c.membro, c.descricao);
  };
  const auto campoCST = [&]() { Campo(TpcnTipoCampo::tcStr, g.idCST, "CST", 2, 2, 1, cst, g.descricaoCST); };
  // All five amounts count, from both ways of calculating, so an item taxed by quantity is not
  // mistaken for an empty one.
  const bool zerado = v.*g.vBC.membro == Currency() && v.*g.aliquota.membro == Currency() &&
                      v.*g.valor.membro == Currency() && v.*g.qBCProd.membro == Currency() &&
                      v.*g.vAliqProd.membro == Currency();
  // With CST 01 and all zeros, an NFC-e item gets no group, while a model 55 item gets one filled
  // with zeros. With CST 07 both get it.
  if (FNFe.Ide.modelo != 55 && zerado && !detail_nfewitens::CSTComGrupoNFCe(cst)) return;
  const std::string grupo = g.grupo;
  Grupo(grupo, g.id);
  switch (detail_nfewitens::FormaPorCST(cst)) {
    case FormaPisCofins::Aliq:
      Grupo(grupo + "Aliq", g.idAliq);
      campoCST();
      valor(g.vBC);
      taxa(g.aliquota);
      valor(g.valor);
      Grupo("/" + grupo + "Aliq");
      break;
    case FormaPisCofins::Qtde:
      Grupo(grupo + "Qtde", g.idQtde);
      campoCST();
      quantidade(g.qBCProd, 16);
      quantidade(g.vAliqProd, 15);
      valor(g.valor);
      Grupo("/" + grupo + "Qtde");
      break;
    case FormaPisCofins::NT:
      Grupo(grupo + "NT", g.idNT);
      campoCST();
      Grupo("/" + grupo + "NT");
      break;
    case FormaPisCofins::Outr: {
      // For these CSTs the code doesn't say how the tax was calculated, so it is read from the
      // amounts. Quantity has priority when both pairs are filled, and the rate form is used when
      // neither is, as in GerarIPI.
      const bool aliq = v.*g.aliquota.membro + v.*g.vBC.membro > 0;
      const bool qtde = v.*g.vAliqProd.membro + v.*g.qBCProd.membro > 0;
      Grupo(grupo + "Outr", g.idOutr);
      if (aliq && qtde)
        Alerta(g.idOutr, grupo + "Outr", g.descricaoOutr, grupos::AlertaAliquotaEQuantidade(g.aliquota));
      campoCST();
      if (!qtde) {
        valor(g.vBC);
        taxa(g.aliquota);
      } else {
        quantidade(g.qBCProd, 16);
        quantidade(g.vAliqProd, 15);
      }
      valor(g.valor);
      Grupo("/" + grupo + "Outr");
      break;
    }
  }
  Grupo("/" + grupo);
}

// Writes the substitution group of PIS or COFINS. It has no CST, so the amounts alone decide
// whether it appears and in which form.
template <class T, class Ind>
void TNFeW::GerarST(const grupos::ST<T, Ind>& g, const T& v) {
  const auto m = [&](const grupos::Campo<T>& c) { return v.*c.membro; };
  if (!(m(g.vBC) > 0 || m(g.aliquota) > 0 || m(g.qBCProd) > 0 || m(g.vAliqProd) > 0 || m(g.valor) > 0)) return;
  const bool aliq = m(g.aliquota) + m(g.vBC) > 0;
  const bool qtde = m(g.vAliqProd) + m(g.qBCProd) > 0;
  if (aliq && qtde) Alerta(g.id, g.grupo, g.descricao, grupos::AlertaAliquotaEQuantidade(g.aliquota));
  // The flag that says whether the amount counts in the total exists from 4.00 on, and is left out
  // while it has its "none" value. Both forms end with it, hence the lambda.
  const auto indSoma = [&]() {
    if (V(4.00) && v.*g.indSoma != g.indSomaNenhum)
      Campo(TpcnTipoCampo::tcStr, g.idIndSoma, g.tagIndSoma, 1, 1, 1, g.indSomaParaTexto(v.*g.indSoma),
            g.descricaoIndSoma);
  };
  const std::string grupo = g.grupo;
  // The two forms are tested one after the other, not as alternatives: if both pairs are filled,
  // the alert is followed by one group for each.
  if (aliq) {
    Grupo(grupo, g.id);
    Valor(g.vBC.id, g.vBC.tag, m(g.vBC), 1, g.vBC.descricao);
    Taxa(g.aliquota.id, g.aliquota.tag, m(g.aliquota), 1, g.aliquota.descricao);
    Valor(g.valor.id, g.valor.tag, m(g.valor), 1, g.valor.descricao);
    indSoma();
    Grupo("/" + grupo);
  }
  if (qtde) {
    Grupo(grupo, g.id);
    Dec(TpcnTipoCampo::tcDe4, g.qBCProd.id, g.qBCProd.tag, 1, 16, 1, m(g.qBCProd), g.qBCProd.descricao);
    Dec(TpcnTipoCampo::tcDe4, g.vAliqProd.id, g.vAliqProd.tag, 1, 15, 1, m(g.vAliqProd), g.vAliqProd.descricao);
    Valor(g.valor.id, g.valor.tag, m(g.valor), 1, g.valor.descricao);
    indSoma();
    Grupo("/" + grupo);
  }
}

namespace linhas {

// The service list code has two rows, as its form changed at 3.10: five characters, such as 14.01,
// against three or four before, such as 1401.
struct ISSQN {
  dfe::DfeCampo vBC, vISSQN, cMunFG, cListServ, cListServ_U06, cSitTrib, vDeducao, vOutro, vDescIncond, vDescCond,
      vISSRet, indISS, cServico, cMun, cPais, nProcesso, indIncentivo;
};
inline constexpr ISSQN kISSQN{
    .vBC = {"U02", "vBC", tcDe2, 1, 15, 1, "Valor da Base de Cálculo do ISSQN"},
    .vISSQN = {"U04", "vISSQN", tcDe2, 1, 15, 1, "Valor do ISSQN"},
    .cMunFG = {"U05", "cMunFG", tcInt, 7, 7, 1, "Código do município de ocorrência do fato gerador do ISSQN"},
    .cListServ = {"U06", "cListServ", tcStr, 5, 5, 1, "Item da Lista de Serviços"},
    .cListServ_U06 = {"U06", "cListServ", tcStr, 3, 4, 1, "Item da Lista de Serviços"},
    .cSitTrib = {"U07", "cSitTrib", tcStr, 1, 1, 1, "Código de Tributação do ISSQN"},
    .vDeducao = {"U07", "vDeducao", tcDe2, 1, 15, 0, "Valor dedução para redução da Base de Cálculo"},
    .vOutro = {"U08", "vOutro", tcDe2, 1, 15, 0, "Valor outras retenções"},
    .vDescIncond = {"U09", "vDescIncond", tcDe2, 1, 15, 0, "Valor desconto incondicionado"},
    .vDescCond = {"U10", "vDescCond", tcDe2, 1, 15, 0, "Valor desconto condicionado"},
    .vISSRet = {"U11", "vISSRet", tcDe2, 1, 15, 0, "Valor retenção ISS"},
    .indISS = {"U12", "indISS", tcStr, 1, 1, 1, "Indicador da exigibilidade do ISS"},
    .cServico = {"U13", "cServico", tcStr, 1, 20, 0, "Código do serviço prestado dentro do município"},
    .cMun = {"U14", "cMun", tcInt, 1, 7, 0, "Código do Município de incidência do imposto"},
    .cPais = {"U15", "cPais", tcInt, 1, 4, 0, "Código do País onde o serviço foi prestado"},
    .nProcesso = {"U16", "nProcesso", tcStr, 1, 30, 0, "Número do processo judicial ou administrativo de suspensão da exigibilidade"},
    .indIncentivo = {"U17", "indIncentivo", tcStr, 1, 1, 1, "Indicador de incentivo Fiscal"}};

}  // namespace linhas

// Writes the service tax if at least one of base, rate, amount, municipality or service code is
// present. The fields up to the service code are common to all versions; what follows depends on
// the layout.
void TNFeW::GerarISSQN(int i) {
  constexpr const linhas::ISSQN& campos = linhas::kISSQN;
  const TISSQN& iss = FNFe.Det[i].Imposto.ISSQN;
  if (!(iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0 || iss.cMunFG >= 1 || !iss.cListServ.empty())) return;
  Grupo("ISSQN", "U01");
  Escreve(campos.vBC, dfe::Variant(iss.vBC));
  Taxa("U03", "vAliq", iss.vAliq, 1, "Alíquota do ISSQN");
  Escreve(campos.vISSQN, dfe::Variant(iss.vISSQN));
  Escreve(campos.cMunFG, iss.cMunFG);
  if (!ValidarMunicipio(iss.cMunFG)) Alerta("U05", "cMunFG", "Código do Município FG", kMsgInvalido);
  // The value is written as stored, without adding or removing the point, so the document must
  // hold the form that suits its version.
  if (V(3.10))
    Escreve(campos.cListServ, iss.cListServ);
  else
    Escreve(campos.cListServ_U06, iss.cListServ);
  // The tax situation belongs to versions from 2.00 up to, but not including, 3.00. From 3.10 on,
  // the block below describes the service through deductions, discounts, enforceability and
  // incentive instead.
  if (V(2.00) && !V(3.00))
    Escreve(campos.cSitTrib, ISSQNcSitTribToStr(iss.cSitTrib));
  if (V(3.10)) {
    Escreve(campos.vDeducao, dfe::Variant(iss.vDeducao));
    Escreve(campos.vOutro, dfe::Variant(iss.vOutro));
    Escreve(campos.vDescIncond, dfe::Variant(iss.vDescIncond));
    Escreve(campos.vDescCond, dfe::Variant(iss.vDescCond));
    Escreve(campos.vISSRet, dfe::Variant(iss.vISSRet));
    Escreve(campos.indISS, indISSToStr(iss.indISS));
    Escreve(campos.cServico, iss.cServico);
    Escreve(campos.cMun, iss.cMun);
    Escreve(campos.cPais, iss.cPais);
    Escreve(campos.nProcesso, iss.nProcesso);
    Escreve(campos.indIncentivo, indIncentivoToStr(iss.indIncentivo));
  }
  Grupo("/ISSQN");
}

// Only the table drives the content here; the test for whether the group applies is made by
// GerarImposto.
void TNFeW::GerarICMSUFDest(int i) { GerarValores(grupos::kICMSUFDest, FNFe.Det[i].Imposto.ICMSUFDest); }

namespace linhas {

struct ImpostoDevol {
  dfe::DfeCampo vIPIDevol;
};
inline constexpr ImpostoDevol kImpostoDevol{
    .vIPIDevol = {"U61", "vIPIDevol", tcDe2, 1, 15, 1, "Valor do IPI devolvido"}};

}  // namespace linhas

// Writes the IPI given back on returned goods, beside imposto and not inside it. GerarDet calls it
// only for a positive returned percentage. The inner group shares the name IPI with the one from
// GerarIPI but has its own id and a single amount.
void TNFeW::GerarImpostoDevol(int i) {
  constexpr const linhas::ImpostoDevol& campos = linhas::kImpostoDevol;
  const TDetCollectionItem& det = FNFe.Det[i];
  Grupo("impostoDevol", "U50");
  Dec(TpcnTipoCampo::tcDe2, "U51", "pDevol", 1, 5, 1, det.pDevol, "Percentual da mercadoria devolvida");
  Grupo("IPI", "U60");
  Escreve(campos.vIPIDevol, dfe::Variant(det.vIPIDevol));
  Grupo("/IPI");
  Grupo("/impostoDevol");
}

// Writes the notes on the item, one for the taxpayer and one for the tax authority, in that order.
void TNFeW::GerarObsItem(int i) {
  const TDetCollectionItem& det = FNFe.Det[i];
  // Without this test an item with no notes would get an empty obsItem group. The text decides: a
  // note with only a field name counts as absent.
  if (det.obsCont.xTexto.empty() && det.obsFisco.xTexto.empty()) return;
  Grupo("obsItem", "VA01");
  const auto obs = [this](const TobsItem& o, const char* tag, const char* idGrupo, const char* idCampo,
                          const char* idTexto) {
    if (o.xTexto.empty()) return;
    // The name goes into the tag as an attribute, so it has to be escaped first: a quote in it
    // would otherwise end the attribute early and break the XML.
    Grupo(std::string(tag) + " xCampo=\"" + EscaparAtributo(o.xCampo) + "\"", idGrupo);
    const std::string campo = Trim(o.xCampo);
    // An attribute doesn't pass through Campo, so its limits are checked by hand here. Twenty
    // characters are accepted and 21 raise the alert; a name of nothing but spaces counts as
    // empty.
    if (campo.size() > 20)
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (campo.empty())
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    Campo(TpcnTipoCampo::tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do campo");
    Grupo(std::string("/") + tag);
  };
  obs(det.obsCont, "obsCont", "VA02", "VA03", "VA04");
  obs(det.obsFisco, "obsFisco", "VA05", "VA06", "VA07");
  Grupo("/obsItem");
}

}  // namespace nfe
