// Items of the NF-e writer: product details, the choice of tax groups and the taxes besides ICMS.
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/DFeVariant.h"
#include "fiscal/engine/Gerador.h"
#include "fiscal/nfe/engine/NFe.h"
#include "fiscal/nfe/engine/NFeGruposImposto.h"
#include "fiscal/nfe/engine/NFeW.h"
#include "fiscal/nfe/engine/NFeWUtil.h"
#include "platform/text/Documentos.h"

#include <algorithm>
#include <type_traits>

namespace nfe {

namespace detail_nfewitens {

// Writes the item part of the NF-e XML, one det group for each entry of FNFe.Det, holding product
// data, taxes, returned-goods tax and item remarks. GerarDet drives the loop and hands the index
// to the other methods, which look up their own record in FNFe, so the model is the shared state.
// Tags come out in the order of the calls, which makes statement order part of the layout. Product
// data is spelled out tag by tag, while IPI, II, PIS, COFINS and their ST forms take ids, tags and
// member pointers from the grupos tables. A failed check raises an alert next to the field, and
// the code then goes on to the following tag. A few blank fields receive a default in FNFe itself,
// so writing can change the document.
constexpr const char* kProdHomologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// Passed as the description in the alerts about lists that are too long, so that product sublists
// and the det list are reported in the same terms.
constexpr const char* kDescItem = "Numero do item";

}  // namespace detail_nfewitens

using detail_nfewitens::kDescItem;

// The nItem attribute comes from Prod.nItem and not from the loop index, so the numbering has to
// be filled in before this runs. The closing call names only the element, without the attribute.
void TNFeW::GerarDet() {
  for (int i = 0; i < FNFe.Det.Count(); ++i) {
    TDetCollectionItem& det = FNFe.Det[i];
    Grupo("det nItem=\"" + std::to_string(det.Prod.nItem) + "\"", "H01");
    GerarDetProd(i);
    GerarImposto(i);
    // impostoDevol is a sibling of imposto, not a child, so it is written after GerarImposto has
    // closed its group, and only for a positive returned percentage.
    if (det.pDevol > 0) GerarImpostoDevol(i);
    // The calls above opened groups with ids of their own; the level id goes back to that of det
    // before a field that belongs directly to it.
    SetIDNivel("H01");
    Campo(TpcnTipoCampo::tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd, "Informações Adicionais do Produto");
    GerarObsItem(i);
    Grupo("/det");
  }
  // Checked after the loop, so an oversized list is still written in full and gets one alert: 990
  // items pass, 991 raise it. The limits on the sublists below work the same way.
  if (FNFe.Det.Count() > 990) AlertaOcorrencias("H02", "nItem", kDescItem, 990);
}

// Takes the product by non-const reference because blank GTINs are filled in on the record. The
// helpers for child groups are called at the point where their element belongs in prod, so moving
// a call moves the element.
void TNFeW::GerarDetProd(int i) {
  TProd& p = FNFe.Det[i].Prod;
  Grupo("prod", "I01");
  Campo(TpcnTipoCampo::tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
  // From layout 4.00 a blank GTIN becomes the literal "SEM GTIN" in the model, so later readers of
  // FNFe see it too. In earlier layouts the field stays empty, which the minimum length of 0 on
  // the next line allows for.
  if (V(4.00) && Trim(p.cEAN).empty()) p.cEAN = "SEM GTIN";
  Campo(TpcnTipoCampo::tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, "GTIN (Global Trade Item Number) do produto");
  // Only a real code reaches ValidarGTIN; empty text and the "SEM GTIN" marker are skipped. The
  // validator answers with a message, and an empty message means there is nothing to report.
  if (!p.cEAN.empty() && p.cEAN != "SEM GTIN") {
    const std::string msg = ValidarGTIN(p.cEAN);
    if (!msg.empty()) Alerta("I03", "cEAN", "Código de Barra do Item", msg);
  }
  Campo(TpcnTipoCampo::tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de barras diferente do padrão GTIN");
  // All three conditions must hold: item number 1, model 65 and the homologation environment. Item
  // 2 of the same document keeps its own description, and p.xProd is left unchanged because only
  // the written value is replaced.
  const bool homologacaoNFCe =
      p.nItem == 1 && FNFe.Ide.modelo == 65 && FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao;
  Campo(TpcnTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
        homologacaoNFCe ? std::string(detail_nfewitens::kProdHomologacao) : p.xProd, "Descrição do produto ou serviço");
  Campo(TpcnTipoCampo::tcStr, "I05", "NCM", 2, 8, V(2.00) ? 1 : 0, p.NCM, "Código NCM");
  // Only digits are counted, so "8471.30.12" gives 8 and passes, while a four-digit code raises
  // the alert. An empty NCM counts 0 digits and is reported in any layout, even where the tag
  // itself is optional.
  const std::size_t digitosNCM = SomenteDigitos(p.NCM).size();
  if (digitosNCM != 2 && digitosNCM != 8) Alerta("I05", "NCM", "Código NCM", kMsgInvalido);
  for (int n = 0; n < p.NVE.Count(); ++n) {
    Campo(TpcnTipoCampo::tcStr, "I05a", "NVE", 6, 6, 0, p.NVE[n].NVE, "Nomenclatura de Valor Aduaneiro e Estatística");
    // Runs for each NVE entry, after its tag has been written, so one bad entry neither hides the
    // next one nor keeps it out of the XML.
    if (!ValidarNVE(p.NVE[n].NVE))
      Alerta("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", kMsgInvalido);
  }
  if (p.NVE.Count() > 8) AlertaOcorrencias("I05a", "NVE", kDescItem, 8);
  if (V(4.00)) {
    // From 4.00 the CEST opens the way for indEscala and CNPJFab: with no digit in CEST, neither
    // is written even if filled. Punctuation is dropped first, so "28.038.00" becomes "2803800",
    // the 7 characters the field requires.
    if (!SomenteDigitos(p.CEST).empty()) {
      Campo(TpcnTipoCampo::tcStr, "I05c", "CEST", 7, 7, 1, SomenteDigitos(p.CEST), "Código Especificador da Substituição Tributária");
      Campo(TpcnTipoCampo::tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(p.indEscala), "Indicador de Escala Relevante");
      Campo(TpcnTipoCampo::tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria");
    }
    Campo(TpcnTipoCampo::tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef, "Código de Benefício Fiscal na UF");
    GerarCredPresumido(i);
    // GerarCredPresumido may have opened gCred groups with their own id, so the level id of prod
    // is set again before the remaining fields.
    SetIDNivel("I01");
  } else {
    Campo(TpcnTipoCampo::tcStr, "I05w", "CEST", 7, 7, 0, SomenteDigitos(p.CEST), "Código Especificador da Substituição Tributária");
  }
  Campo(TpcnTipoCampo::tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
  Campo(TpcnTipoCampo::tcEsp, "I08", "CFOP", 4, 4, 1, SomenteDigitos(p.CFOP), "Código Fiscal de Operações e Prestações");
  Campo(TpcnTipoCampo::tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
  Dec(TpcnTipoCampo::tcDe4, "I10", "qCom", 1, 15, 1, p.qCom, "Quantidade Comercial");
  Campo(FormatoValor10ou4, "I10a", "vUnCom", 1, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
  Valor("I11", "vProd", p.vProd, 1, "Valor Total Bruto dos Produtos ou Serviços");
  // Same default as for cEAN but decided on its own, since the commercial and the taxable unit can
  // carry different codes: one may be a real GTIN while the other becomes "SEM GTIN".
  if (V(4.00) && Trim(p.cEANTrib).empty()) p.cEANTrib = "SEM GTIN";
  Campo(TpcnTipoCampo::tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, "GTIN da unidade tributável");
  if (!p.cEANTrib.empty() && p.cEANTrib != "SEM GTIN") {
    const std::string msg = ValidarGTIN(p.cEANTrib);
    if (!msg.empty()) Alerta("I12", "cEANTrib", "Código de Barra do Item Tributação", msg);
  }
  Campo(TpcnTipoCampo::tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib, "Código de barras da unidade tributável");
  Campo(TpcnTipoCampo::tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
  Dec(TpcnTipoCampo::tcDe4, "I14", "qTrib", 1, 15, 1, p.qTrib, "Quantidade Tributável");
  Campo(FormatoValor10ou4, "I14a", "vUnTrib", 1, 21, 1, p.vUnTrib, "Valor Unitário de tributação");
  Valor("I15", "vFrete", p.vFrete, 0, "Valor Total do Frete");
  Valor("I16", "vSeg", p.vSeg, 0, "Valor Total do Seguro");
  Valor("I17", "vDesc", p.vDesc, 0, "Valor do Desconto");
  Valor("I17a", "vOutro", p.vOutro, 0, "Outras despesas acessórias");
  if (V(2.00)) Campo(TpcnTipoCampo::tcStr, "I17b", "indTot", 1, 1, 1, indTotToStr(p.IndTot), "Indica se valor do Item (vProd) entra no valor total da NF-e");
  // DI and detExport are child groups with other ids, hence the return to I01 after both calls.
  // Each call writes nothing when its list is empty.
  GerarDetProdDI(i);
  GerarDetProdDetExport(i);
  SetIDNivel("I01");
  Campo(TpcnTipoCampo::tcStr, "I60", "xPed", 1, 15, 0, p.xPed, "Número do Pedido de Compra");
  Campo(TpcnTipoCampo::tcStr, "I61", "nItemPed", 1, 6, 0, SomenteDigitos(p.nItemPed), "Item do Pedido de Compra");
  Campo(TpcnTipoCampo::tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de controle da FCI");
  // Batch data has one home per layout: from 4.00 it goes out in rastro groups here, and before
  // that GerarMed writes nLote, qLote and the dates inside med. The two version tests must stay
  // complementary, or batches would appear twice or not at all.
  if (V(4.00)) GerarRastro(i);
  // These four are called unconditionally because each one decides whether it applies:
  // GerarVeicProd looks for a chassis, GerarComb for a positive ANP code, and the other two loop
  // over lists that may be empty.
  GerarVeicProd(i);
  GerarMed(i);
  GerarArma(i);
  GerarComb(i);
  SetIDNivel("I01");
  Campo(TpcnTipoCampo::tcStr, "LB01", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
  // The field is optional, so only a non-blank number is validated; without the first test,
  // ordinary items would be passed to the validator with empty text.
  if (!Trim(p.nRECOPI).empty() && !ValidarRECOPI(p.nRECOPI))
    Alerta("L109", "nRECOPI", "Número do RECOPI", kMsgInvalido);
  Grupo("/prod");
}

// Writes one gCred group per entry, between cBenef and EXTIPI. The call sits in the 4.00 branch of
// GerarDetProd, so there is no version test here. A fifth entry is still written and then
// reported.
void TNFeW::GerarCredPresumido(int i) {
  const TCredPresumidoCollection& lista = FNFe.Det[i].Prod.CredPresumido;
  for (int n = 0; n < lista.Count(); ++n) {
    const auto& c = lista[n];
    Grupo("gCred", "I05G");
    Campo(TpcnTipoCampo::tcStr, "I05H", "cCredPresumido", 8, 10, 1, c.cCredPresumido, "Código de Benefício Fiscal de Crédito Presumido");
    // The maximum length depends on FUsar_tcDe4, 7 when it is set and 5 when not, so it has to be
    // kept in step with the format that FormatoValor4ou2 stands for.
    Campo(FormatoValor4ou2, "I05I", "pCredPresumido", 1, FUsar_tcDe4 ? 7 : 5, 1, c.pCredPresumido, "Percentual do Crédito Presumido");
    Campo(TpcnTipoCampo::tcDe2, "I05J", "vCredPresumido", 1, 15, 1, c.vCredPresumido, "Valor do Crédito Presumido");
    Grupo("/gCred");
  }
  if (lista.Count() > 4) AlertaOcorrencias("I05G", "gCred", kDescItem, 4);
}

// Nests two lists: each import declaration holds its own additions. The limit of 999 is therefore
// counted per DI and the limit of 100 per item.
void TNFeW::GerarDetProdDI(int i) {
  const TDICollection& lista = FNFe.Det[i].Prod.DI;
  for (int n = 0; n < lista.Count(); ++n) {
    const TDICollectionItem& di = lista[n];
    Grupo("DI", "I18");
    Campo(TpcnTipoCampo::tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Numero do Documento de Importação");
    Campo(TpcnTipoCampo::tcDat, "I20", "dDI", 10, 10, 1, dfe::Data(di.dDi), "Data de registro da DI/DSI/DA");
    Campo(TpcnTipoCampo::tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de desembaraço aduaneiro");
    Campo(TpcnTipoCampo::tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, "UF onde ocorreu o desembaraço aduaneiro");
    // UFDesemb is mandatory and so is always checked. UFTerceiro further down is optional and is
    // checked only when filled.
    if (!ValidarUF(di.UFDesemb))
      Alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro", kMsgInvalido);
    Campo(TpcnTipoCampo::tcDat, "I23", "dDesemb", 10, 10, 1, dfe::Data(di.dDesemb), "Data do desembaraço aduaneiro");
    if (V(3.00)) {
      Campo(TpcnTipoCampo::tcStr, "I23a", "tpViaTransp", 1, 2, 1, TipoViaTranspToStr(di.tpViaTransp), "Via de transporte internacional");
      // The AFRMM value becomes mandatory when the transport is by sea; for other routes it is
      // passed with 0 occurrences.
      Valor("I23b", "vAFRMM", di.vAFRMM, di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, "Valor da AFRMM");
      Campo(TpcnTipoCampo::tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio), "Forma de importação quanto a intermediação");
      FGerador->wCampoCNPJCPF("I23d", "I23d1", di.CNPJ, false, true);
      Campo(TpcnTipoCampo::tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF do adquirente ou do encomendante");
      if (!di.UFTerceiro.empty() && !ValidarUF(di.UFTerceiro))
        Alerta("I23e", "UFTerceiro", "Sigla da UF do adquirente ou do encomendante", kMsgInvalido);
    }
    // Comes after the block for layout 3.00 and later because cExportador follows those tags in
    // the sequence; it is written in every layout.
    Campo(TpcnTipoCampo::tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
    for (int a = 0; a < di.adi.Count(); ++a) {
      const TAdiCollectionItem& adi = di.adi[a];
      Grupo("adi", "I25");
      Campo(TpcnTipoCampo::tcInt, "I26", "nAdicao", 1, 3, 0, adi.nAdicao, "Numero da adição");
      Campo(TpcnTipoCampo::tcInt, "I27", "nSeqAdic", 1, 3, 1, adi.nSeqAdi, "Numero sequencial do item dentro da adição");
      Campo(TpcnTipoCampo::tcStr, "I28", "cFabricante", 1, 60, 1, adi.cFabricante, "Código do fabricante estrangeiro");
      Valor("I29", "vDescDI", adi.vDescDI, 0, "Valor do desconto do item da DI – adição");
      Campo(TpcnTipoCampo::tcStr, "I29a", "nDraw", 9, 11, 0, adi.nDraw, "Número do ato concessório de Drawback");
      if (!Trim(adi.nDraw).empty() && !ValidarNDraw(adi.nDraw))
        Alerta("I29a", "nDraw", "Número do Drawback", kMsgInvalido);
      Grupo("/adi");
    }
    if (di.adi.Count() > 999) AlertaOcorrencias("I25", "adi", kDescItem, 999);
    Grupo("/DI");
  }
  if (lista.Count() > 100) AlertaOcorrencias("I18", "DI", kDescItem, 100);
}

// Each entry can carry a drawback number, an indirect export block, or both. The drawback number
// is validated only when present.
void TNFeW::GerarDetProdDetExport(int i) {
  const TdetExportCollection& lista = FNFe.Det[i].Prod.detExport;
  for (int n = 0; n < lista.Count(); ++n) {
    const TdetExportCollectionItem& d = lista[n];
    Grupo("detExport", "I50");
    Campo(TpcnTipoCampo::tcStr, "I51", "nDraw", 9, 11, 0, d.nDraw, "Número do ato concessório de Drawback");
    if (!Trim(d.nDraw).empty() && !ValidarNDraw(d.nDraw)) Alerta("I51", "nDraw", "Número do Drawback", kMsgInvalido);
    // Either value is enough to open exportInd, but inside it both tags are mandatory and both are
    // checked. An entry with only nRE filled therefore still sends its chNFe through the tag and
    // the validator.
    if (!d.nRE.empty() || !d.chNFe.empty()) {
      Grupo("exportInd", "I52");
      Campo(TpcnTipoCampo::tcStr, "I53", "nRE", 0, 12, 1, d.nRE, "Número do Registro de Exportação");
      if (!ValidarNRE(d.nRE)) Alerta("I53", "nRE", "Número do Registro de Exportação", kMsgInvalido);
      Campo(TpcnTipoCampo::tcEsp, "I54", "chNFe", 44, 44, 1, qv::text::CaracteresChave(d.chNFe), "Chave de Acesso da NF-e recebida para exportação");
      if (!ValidarChave(d.chNFe))
        Alerta("I54", "chNFe", "Chave de Acesso da NF-e recebida para exportação", kMsgInvalido);
      Dec(TpcnTipoCampo::tcDe4, "I55", "qExport", 1, 15, 1, d.qExport, "Quantidade do item realmente exportado");
      Grupo("/exportInd");
    }
    Grupo("/detExport");
  }
  if (lista.Count() > 500) AlertaOcorrencias("I50", "detExport", kDescItem, 500);
}

// Does not test the version itself; GerarDetProd calls it only from layout 4.00. The manufacturing
// and expiry dates are mandatory for each batch, cAgreg is optional.
void TNFeW::GerarRastro(int i) {
  const TRastroCollection& lista = FNFe.Det[i].Prod.rastro;
  for (int n = 0; n < lista.Count(); ++n) {
    const TRastroCollectionItem& r = lista[n];
    Grupo("rastro", "I80");
    Campo(TpcnTipoCampo::tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do produto");
    Dec(TpcnTipoCampo::tcDe3, "I82", "qLote", 1, 11, 1, r.qLote, "Quantidade de produto no Lote");
    Campo(TpcnTipoCampo::tcDat, "I83", "dFab", 10, 10, 1, dfe::Data(r.dFab), "Data de fabricação/ Produção");
    Campo(TpcnTipoCampo::tcDat, "I84", "dVal", 10, 10, 1, dfe::Data(r.dVal), "Data de validade");
    Campo(TpcnTipoCampo::tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
    Grupo("/rastro");
  }
  if (lista.Count() > 500) AlertaOcorrencias("I80", "rastro", kDescItem, 500);
}

void TNFeW::GerarVeicProd(int i) {
  const TveicProd& v = FNFe.Det[i].Prod.veicProd;
  // The chassis is the sign that the item is a vehicle. With a blank chassis nothing is written,
  // even if other vehicle fields are filled.
  if (Trim(v.chassi).empty()) return;
  Grupo("veicProd", "J01");
  Campo(TpcnTipoCampo::tcStr, "J02", "tpOp", 1, 1, 1, TipoOperacaoToStr(v.tpOP), "Tipo da Operação");
  Campo(TpcnTipoCampo::tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Chassi do veículo");
  Campo(TpcnTipoCampo::tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor");
  Campo(TpcnTipoCampo::tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
  Campo(TpcnTipoCampo::tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor (CV)");
  // The same model field goes out under two names: cilin with 1 to 4 characters from layout 2.00,
  // CM3 with exactly 4 before it. "999" fits only the newer range, "1600" fits both.
  if (V(2.00))
    Campo(TpcnTipoCampo::tcStr, "J07", "cilin", 1, 4, 1, v.Cilin, "Cilindradas");
  else
    Campo(TpcnTipoCampo::tcStr, "J07", "CM3", 4, 4, 1, v.Cilin, "Cilindradas");
  Campo(TpcnTipoCampo::tcStr, "J08", "pesoL", 1, 9, 1, v.pesoL, "Peso Líquido");
  Campo(TpcnTipoCampo::tcStr, "J09", "pesoB", 1, 9, 1, v.pesoB, "Peso Bruto");
  Campo(TpcnTipoCampo::tcStr, "J10", "nSerie", 1, 9, 1, v.nSerie, "Serial (série)");
  Campo(TpcnTipoCampo::tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível");
  Campo(TpcnTipoCampo::tcStr, "J12", "nMotor", 1, 21, 1, v.nMotor, "Número de Motor");
  // Another renamed tag: v.CMT is CMT with 1 to 9 characters from 2.00 and CMKG with exactly 9
  // earlier.
  if (V(2.00))
    Campo(TpcnTipoCampo::tcStr, "J13", "CMT", 1, 9, 1, v.CMT, "Capacidade Máxima de Tração");
  else
    Campo(TpcnTipoCampo::tcStr, "J13", "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração");
  Campo(TpcnTipoCampo::tcStr, "J14", "dist", 1, 4, 1, v.dist, "Distância entre eixos");
  Campo(TpcnTipoCampo::tcInt, "J16", "anoMod", 4, 4, 1, v.anoMod, "Ano Modelo de Fabricação");
  Campo(TpcnTipoCampo::tcInt, "J17", "anoFab", 4, 4, 1, v.anoFab, "Ano de Fabricação");
  Campo(TpcnTipoCampo::tcStr, "J18", "tpPint", 1, 1, 1, v.tpPint, "Tipo de Pintura");
  Campo(TpcnTipoCampo::tcInt, "J19", "tpVeic", 1, 2, 1, v.tpVeic, "Tipo de Veículo");
  Campo(TpcnTipoCampo::tcInt, "J20", "espVeic", 1, 1, 1, v.espVeic, "Espécie de Veículo");
  Campo(TpcnTipoCampo::tcStr, "J21", "VIN", 1, 1, 1, v.VIN, "Condição do VIN");
  Campo(TpcnTipoCampo::tcStr, "J22", "condVeic", 1, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condição do Veículo");
  Campo(TpcnTipoCampo::tcStr, "J23", "cMod", 1, 6, 1, v.cMod, "Código Marca Modelo");
  if (V(2.00)) {
    Campo(TpcnTipoCampo::tcStr, "J24", "cCorDENATRAN", 1, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
    Campo(TpcnTipoCampo::tcInt, "J25", "lota", 1, 3, 1, v.lota, "Capacidade máxima de lotação");
    Campo(TpcnTipoCampo::tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
  }
  Grupo("/veicProd");
}

// The content of med depends on the layout: from 4.00 it identifies the product by its ANVISA
// code, before that it describes a batch. The maximum price closes the group in both.
void TNFeW::GerarMed(int i) {
  const TmedCollection& lista = FNFe.Det[i].Prod.med;
  for (int n = 0; n < lista.Count(); ++n) {
    const TmedCollectionItem& m = lista[n];
    Grupo("med", "K01");
    if (V(4.00)) {
      Campo(TpcnTipoCampo::tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA");
      // The minimum length of 6 exists for the word "ISENTO", so it would also let any other six
      // characters through. This test closes that gap: "123456" raises the alert, "ISENTO" does
      // not, and a 13-character code is not examined here.
      if (m.cProdANVISA.size() == 6 && m.cProdANVISA != "ISENTO")
        Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", "Valor inválido.");
      Campo(TpcnTipoCampo::tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao, "Motivo da isenção da ANVISA");
    } else {
      Campo(TpcnTipoCampo::tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do lote do medicamento");
      Dec(TpcnTipoCampo::tcDe3, "K03", "qLote", 1, 11, 1, m.qLote, "Quantidade de produtos no lote");
      Campo(TpcnTipoCampo::tcDat, "K04", "dFab", 10, 10, 1, dfe::Data(m.dFab), "Data de fabricação");
      Campo(TpcnTipoCampo::tcDat, "K05", "dVal", 10, 10, 1, dfe::Data(m.dVal), "Data de validade");
    }
    Valor("K06", "vPMC", m.vPMC, 1, "Preço máximo consumidor");
    Grupo("/med");
  }
  // Before 4.00 each batch needed its own med group, so up to 500 were allowed; once batches moved
  // to rastro a single med is enough. A second one in 4.00 is written and reported.
  const int maximo = V(4.00) ? 1 : 500;
  if (lista.Count() > maximo) AlertaOcorrencias("K01", "med", kDescItem, maximo);
}

// One arma group per weapon, with all four fields mandatory. An empty list leaves no trace in the
// XML.
void TNFeW::GerarArma(int i) {
  const TarmaCollection& lista = FNFe.Det[i].Prod.arma;
  for (int n = 0; n < lista.Count(); ++n) {
    const TarmaCollectionItem& a = lista[n];
    Grupo("arma", "L01");
    Campo(TpcnTipoCampo::tcStr, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo");
    Campo(TpcnTipoCampo::tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série da arma");
    Campo(TpcnTipoCampo::tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Número de série do cano");
    Campo(TpcnTipoCampo::tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa da arma");
    Grupo("/arma");
  }
  if (lista.Count() > 500) AlertaOcorrencias("L01", "arma", kDescItem, 500);
}

// A product code of zero or less means the item is not fuel, and nothing is written. Otherwise the
// group takes one of two shapes, the current one or an older one with ICMS groups inside comb,
// chosen after the fields common to both.
void TNFeW::GerarComb(int i) {
  const TComb& c = FNFe.Det[i].Prod.comb;
  if (c.cProdANP <= 0) return;
  Grupo("comb", "L01");
  Campo(TpcnTipoCampo::tcInt, "LA02", "cProdANP", 9, 9, 1, c.cProdANP, "Código de produto da ANP");
  if (V(4.00)) {
    Campo(TpcnTipoCampo::tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP");
    // Only this product code carries the three percentages and the vPart value; the others go
    // straight on to the optional fields.
    if (c.cProdANP == 210203001) {
      // Exactly 100 gets a format of its own because of the maximum length of 7: with two decimals
      // 100.00 takes 6 characters, while 100.0000 would take 8. Any other value uses four
      // decimals, such as 99.9999 with 7, and is mandatory, zero included.
      auto percentual = [this](const char* id, const char* tag, Currency v, const char* desc) {
        if (v == Currency::FromInt(100))
          Dec(TpcnTipoCampo::tcDe2, id, tag, 1, 7, 0, v, desc);
        else
          Dec(TpcnTipoCampo::tcDe4, id, tag, 1, 7, 1, v, desc);
      };
      percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo");
      percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional");
      percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado");
      Valor("LA03d", "vPart", c.vPart, 1, "Valor de partida");
    }
  } else {
    Dec(TpcnTipoCampo::tcDe4, "LA03", "pMixGN", 1, 6, 0, c.pMixGN, "Percentual de Gás Natural para o produto GLP");
  }
  // Presence is decided here, so the field itself can be declared mandatory. The same pattern is
  // used for qTemp, where any non-zero quantity counts as present.
  if (!Trim(c.CODIF).empty())
    Campo(TpcnTipoCampo::tcEsp, "LA04", "CODIF", 1, 21, 1, c.CODIF, "Código de autorização / registro do CODIF");
  if (c.qTemp != Currency())
    Dec(TpcnTipoCampo::tcDe4, "LA05", "qTemp", 1, 16, 1, c.qTemp, "Quantidade de combustível faturada à temperatura ambiente");
  // True as soon as one of the older ICMS values is positive. It matters only before layout 2.00,
  // because the branch below tests the version first. ICMSCons.UFcons is left out, so a state on
  // its own does not select the older shape.
  const bool icmsAntigo = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 || c.ICMS.vICMSST > 0 ||
                          c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0 ||
                          c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
  // Kept as a lambda because both shapes write CIDE at a different position: after UFCons in the
  // current one, ahead of ICMSComb in the older one. One positive value out of the three is enough
  // to write the group, with all three tags mandatory.
  auto cide = [this, &c]() {
    if (c.CIDE.qBCProd > 0 || c.CIDE.vAliqProd > 0 || c.CIDE.vCIDE > 0) {
      Grupo("CIDE", "L105");
      Dec(TpcnTipoCampo::tcDe4, "LA08", "qBCProd", 1, 16, 1, c.CIDE.qBCProd, "BC da CIDE");
      Dec(TpcnTipoCampo::tcDe4, "LA09", "vAliqProd", 1, 15, 1, c.CIDE.vAliqProd, "Valor da alíquota da CIDE");
      Valor("LA10", "vCIDE", c.CIDE.vCIDE, 1, "Valor da CIDE");
      Grupo("/CIDE");
    }
  };
  // A layout before 2.00 also comes here when none of the old ICMS values is filled. With vICMS =
  // 5.00 in such a layout, icmsAntigo is true and the else branch runs instead.
  if (V(2.00) || !icmsAntigo) {
    Campo(TpcnTipoCampo::tcStr, "LA06", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo");
    if (!ValidarUF(c.UFcons)) Alerta("L120", "UFcons", "Sigla da UF de consumo", kMsgInvalido);
    cide();
    // The nozzle number tells whether pump readings exist; at zero the whole group is left out,
    // readings included.
    if (c.encerrante.nBico > 0) {
      Grupo("encerrante", "LA11");
      Campo(TpcnTipoCampo::tcInt, "LA12", "nBico", 1, 3, 1, c.encerrante.nBico, "Número de identificação do bico");
      Campo(TpcnTipoCampo::tcInt, "LA13", "nBomba", 1, 3, 0, c.encerrante.nBomba, "Número de identificação da bomba");
      Campo(TpcnTipoCampo::tcInt, "LA14", "nTanque", 1, 3, 1, c.encerrante.nTanque, "Número de identificação do tanque");
      Dec(TpcnTipoCampo::tcDe3, "LA15", "vEncIni", 1, 15, 1, c.encerrante.vEncIni, "Valor do Encerrante no início do abastecimento");
      Dec(TpcnTipoCampo::tcDe3, "LA16", "vEncFin", 1, 15, 1, c.encerrante.vEncFin, "Valor do Encerrante no final do abastecimento");
      Grupo("/encerrante");
    }
    Dec(TpcnTipoCampo::tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel");
    for (int n = 0; n < c.origComb.Count(); ++n) {
      const TorigCombCollectionItem& o = c.origComb[n];
      Grupo("origComb", "LA18");
      Campo(TpcnTipoCampo::tcStr, "LA19", "indImport", 1, 1, 1, IndImportToStr(o.indImport), "Indicador de importação");
      Campo(TpcnTipoCampo::tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig, "Código da UF de origem");
      Dec(TpcnTipoCampo::tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig, "Percentual do índice de mistura");
      Grupo("/origComb");
    }
    if (c.origComb.Count() > 30) AlertaOcorrencias("LA18", "origComb", kDescItem, 30);
  } else {
    cide();
    // Written unconditionally in this branch, with zeros where a value is missing, because one
    // positive value anywhere in the three ICMS records was enough to get here. ICMSInter and
    // ICMSCons below each have their own test.
    Grupo("ICMSComb", "L109");
    Valor("L110", "vBCICMS", c.ICMS.vBCICMS, 1, "BC do ICMS");
    Valor("L111", "vICMS", c.ICMS.vICMS, 1, "Valor do ICMS");
    Valor("L112", "vBCICMSST", c.ICMS.vBCICMSST, 1, "BC do ICMS ST retido");
    Valor("L113", "vICMSST", c.ICMS.vICMSST, 1, "Valor do ICMS ST retido");
    Grupo("/ICMSComb");
    if (c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0) {
      Grupo("ICMSInter", "L114");
      Valor("L115", "vBCICMSSTDest", c.ICMSInter.vBCICMSSTDest, 1, "BC do ICMS ST da UF destino");
      Valor("L116", "vICMSSTDest", c.ICMSInter.vICMSSTDest, 1, "Valor do ICMS ST da UF destino");
      Grupo("/ICMSInter");
    }
    // Once the older shape is chosen, a filled state is enough to write ICMSCons, even with both
    // of its values at zero.
    if (c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0 || !Trim(c.ICMSCons.UFcons).empty()) {
      Grupo("ICMSCons", "L117");
      Valor("L118", "vBCICMSSTCons", c.ICMSCons.vBCICMSSTCons, 1, "BC do ICMS ST da UF de consumo");
      Valor("L119", "vICMSSTCons", c.ICMSCons.vICMSSTCons, 1, "Valor do ICMS ST da UF de consumo");
      Campo(TpcnTipoCampo::tcStr, "L120", "UFCons", 2, 2, 1, c.ICMSCons.UFcons, "Sigla da UF de consumo");
      if (!ValidarUF(c.ICMSCons.UFcons)) Alerta("L120", "UFcons", "Sigla da UF de consumo", kMsgInvalido);
      Grupo("/ICMSCons");
    }
  }
  Grupo("/comb");
}

// ---- Taxes ------------------------------------------------------------------------------------

void TNFeW::GerarImposto(int i) {
  const TImposto& imp = FNFe.Det[i].Imposto;
  Grupo("imposto", "M01");
  Valor("M02", "vTotTrib", imp.vTotTrib, 0, "Valor aproximado total de tributos");
  // There are two signs of a service because cSitTrib is written only in 2.x layouts; above 3.00 a
  // filled service list code also counts. The small margin keeps a version stored as 3.00 from
  // passing as greater through floating-point noise, while 3.10 passes.
  const bool servico = imp.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
                       (FNFe.infNFe.Versao > 3.00 + 1e-9 && !imp.ISSQN.cListServ.empty());
  if (servico) {
    if (V(3.00)) GerarIPI(i);
    GerarISSQN(i);
  } else {
    GerarICMS(i);
    GerarIPI(i);
    GerarII(i);
  }
  // One routine serves both contributions; the table passed in supplies the group names, ids and
  // member pointers. The ST calls share a routine in the same way.
  GerarPisCofins(grupos::kPIS, imp.PIS);
  GerarST(grupos::kPISST, imp.PISST);
  GerarPisCofins(grupos::kCOFINS, imp.COFINS);
  GerarST(grupos::kCOFINSST, imp.COFINSST);
  // The interstate share percentage decides alone: when it is zero, other values in ICMSUFDest do
  // not cause the group to be written.
  if (imp.ICMSUFDest.pICMSInterPart > 0) GerarICMSUFDest(i);
  Grupo("/imposto");
}

// Writes one table entry. The version range is half open: desde is included, ate is excluded, and
// ate = 0 means no end. With desde 2.00 and ate 3.00, layout 2.00 gets the tag and 3.00 does not.
template <class T, class M>
void TNFeW::GerarCampo(const grupos::Campo<T, M>& c, const T& v) {
  if (!V(c.desde) || (c.ate > 0 && V(c.ate))) return;
  // Must be decided at compile time: monetary members go through Valor, Taxa or Dec according to
  // forma, other types go through Campo, and the branch not taken is never instantiated for a type
  // it cannot handle.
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

// Writes a whole group in table order, so the order of the entries is the order of the tags. The
// group is opened even if all values are zero; deciding whether it belongs in the XML is up to the
// caller.
template <class T, std::size_t N>
void TNFeW::GerarValores(const grupos::Valores<T, N>& g, const T& v) {
  Grupo(g.grupo, g.id);
  for (const auto& c : g.campos) GerarCampo(c, v);
  Grupo(std::string("/") + g.grupo);
}

// Applies to model 55 only. Three early exits come before the group is opened, so the opening and
// closing tags stay paired. The record is not const because cEnq may receive a default.
void TNFeW::GerarIPI(int i) {
  if (FNFe.Ide.modelo != 55) return;
  const auto& g = grupos::kIPI;
  TIPI& ipi = FNFe.Det[i].Imposto.IPI;
  // These four codes use the taxed group with values; any other code uses the group that holds
  // only the CST, and that one is written only if the option tested on the next line is on.
  const bool tributado = ipi.CST == TpcnCstIpi::ipi00 || ipi.CST == TpcnCstIpi::ipi49 ||
                         ipi.CST == TpcnCstIpi::ipi50 || ipi.CST == TpcnCstIpi::ipi99;
  if (!tributado && !FOpcoes.GerarTagIPIparaNaoTributado()) return;
  // Code 00 with a blank cEnq and no values is taken as no IPI at all. This has to run before cEnq
  // is filled in below, otherwise the first condition could never be true.
  if (Trim(ipi.cEnq).empty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC == Currency() && ipi.qUnid == Currency() &&
      ipi.vUnid == Currency() && ipi.pIPI == Currency() && ipi.vIPI == Currency())
    return;
  if (Trim(ipi.cEnq).empty()) ipi.cEnq = "999";
  Grupo(g.grupo, g.id);
  GerarCampo(g.clEnq, ipi);
  GerarCampo(g.CNPJProd, ipi);
  GerarCampo(g.cSelo, ipi);
  GerarCampo(g.qSelo, ipi);
  GerarCampo(g.cEnq, ipi);
  const auto cst = [&] {
    Campo(TpcnTipoCampo::tcStr, g.idCST, "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), g.descricaoCST);
  };
  if (tributado) {
    // The sums only ask whether either part of a pair is filled; the totals mean nothing. With vBC
    // 100, pIPI 5, vUnid 2 and qUnid 0 they give 105 and 2, so both flags are true.
    const bool porAliquota = ipi.pIPI + ipi.vBC > 0;
    const bool porUnidade = ipi.vUnid + ipi.qUnid > 0;
    Grupo(g.grupoTrib, g.idTrib);
    if (porAliquota && porUnidade)
      Alerta(g.idTrib, g.grupoTrib, g.descricaoTrib,
             std::string("As TAG <") + g.vBC.tag + "> e <" + g.pIPI.tag +
                 "> não podem ser informadas em conjunto com as TAG <" + g.qUnid.tag + "> e <" + g.vUnid.tag + ">");
    cst();
    // If both forms were filled, the alert has been raised and the quantity form wins. If neither
    // was, the rate form is written. Either way vBC with pIPI and qUnid with vUnid never appear
    // together.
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

void TNFeW::GerarII(int i) {
  const auto& g = grupos::kII;
  const TII& ii = FNFe.Det[i].Imposto.II;
  // Starting the reverse search at position 0 makes it a prefix test: "3102" matches, "1302" does
  // not. A CFOP beginning with 3 forces the II group even when all its values are zero.
  const bool importacao = FNFe.Det[i].Prod.CFOP.rfind('3', 0) == 0;
  // Goes through the same table that GerarValores writes, so a field added there counts in this
  // test without a change here.
  const bool algum = std::any_of(g.campos.begin(), g.campos.end(), [&](const auto& c) { return ii.*c.membro > 0; });
  if (!(algum || importacao)) return;
  GerarValores(g, ii);
}

namespace detail_nfewitens {

// The shared shape of PIS and COFINS: Aliq (01, 02), Qtde (03), NT (04 to 09), Outr (49 to 99).
enum class FormaPisCofins { Aliq, Qtde, NT, Outr };

// Works on the number, and the order of the tests matters because each one relies on the smaller
// codes having been handled: "02" gives Aliq, "03" Qtde, "07" NT and "49" Outr.
inline FormaPisCofins FormaPorCST(const std::string& cst) {
  const int codigo = ParaInteiro(cst);
  if (codigo <= 2) return FormaPisCofins::Aliq;
  if (codigo == 3) return FormaPisCofins::Qtde;
  if (codigo <= 9) return FormaPisCofins::NT;
  return FormaPisCofins::Outr;
}

// Lists the codes whose group is kept outside model 55 even with all values at zero. The
// comparison is on the exact two-digit text, so "04" matches and "4" would not.
inline bool CSTComGrupoNFCe(const std::string& cst) {
  static const char* const kCSTs[] = {"04", "05", "06", "07", "08", "09", "49", "99"};
  for (const char* c : kCSTs)
    if (cst == c) return true;
  return false;
}

}  // namespace detail_nfewitens

// Writes PIS or COFINS from the table g. In expressions such as v.*g.vBC.membro the dots bind
// first, so the member pointer is read from the table and then applied to the tax record v.
template <class T, class CST>
void TNFeW::GerarPisCofins(const grupos::PisCofins<T, CST>& g, const T& v) {
  using detail_nfewitens::FormaPisCofins;
  const std::string cst = g.cstParaTexto(v.*g.cst);
  // These helpers pass 1 occurrence themselves rather than the table's value, since a field of the
  // chosen form is mandatory. They also bypass the version range that GerarCampo applies.
  const auto valor = [&](const grupos::Campo<T>& c) { Valor(c.id, c.tag, v.*c.membro, 1, c.descricao); };
  const auto taxa = [&](const grupos::Campo<T>& c) { Taxa(c.id, c.tag, v.*c.membro, 1, c.descricao); };
  const auto quantidade = [&](const grupos::Campo<T>& c, int tamanho) {
    Dec(TpcnTipoCampo::tcDe4, c.id, c.tag, 1, tamanho, 1, v.*c.membro, c.descricao);
  };
  const auto campoCST = [&]() { Campo(TpcnTipoCampo::tcStr, g.idCST, "CST", 2, 2, 1, cst, g.descricaoCST); };
  const bool zerado = v.*g.vBC.membro == Currency() && v.*g.aliquota.membro == Currency() &&
                      v.*g.valor.membro == Currency() && v.*g.qBCProd.membro == Currency() &&
                      v.*g.vAliqProd.membro == Currency();
  // Model 55 always gets the group. In model 65, CST "01" with five zero values writes nothing,
  // while "07" still writes its NT group.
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
      // Same rule as in GerarIPI: each sum only detects whether its pair is filled, both being
      // filled raises an alert, and quantity then takes precedence. With neither filled, the base
      // and rate go out as zeros.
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

// Writes the ST form of PIS or COFINS. There is no CST here, so the values alone decide: when all
// five are zero the group is absent, otherwise the filled pair selects between base with rate and
// quantity with unit value.
template <class T, class Ind>
void TNFeW::GerarST(const grupos::ST<T, Ind>& g, const T& v) {
  const auto m = [&](const grupos::Campo<T>& c) { return v.*c.membro; };
  if (!(m(g.vBC) > 0 || m(g.aliquota) > 0 || m(g.qBCProd) > 0 || m(g.vAliqProd) > 0 || m(g.valor) > 0)) return;
  const bool aliq = m(g.aliquota) + m(g.vBC) > 0;
  const bool qtde = m(g.vAliqProd) + m(g.qBCProd) > 0;
  if (aliq && qtde) Alerta(g.id, g.grupo, g.descricao, grupos::AlertaAliquotaEQuantidade(g.aliquota));
  // The indicator exists from layout 4.00 and is left out when it holds the table's "none" value.
  // Being the last tag in either form, it is shared as a lambda.
  const auto indSoma = [&]() {
    if (V(4.00) && v.*g.indSoma != g.indSomaNenhum)
      Campo(TpcnTipoCampo::tcStr, g.idIndSoma, g.tagIndSoma, 1, 1, 1, g.indSomaParaTexto(v.*g.indSoma),
            g.descricaoIndSoma);
  };
  const std::string grupo = g.grupo;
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

void TNFeW::GerarISSQN(int i) {
  const TISSQN& iss = FNFe.Det[i].Imposto.ISSQN;
  // GerarImposto may choose the service branch from cSitTrib alone; if no value, municipality or
  // list code is filled, no ISSQN group is written for that item.
  if (!(iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0 || iss.cMunFG >= 1 || !iss.cListServ.empty())) return;
  Grupo("ISSQN", "U01");
  Valor("U02", "vBC", iss.vBC, 1, "Valor da Base de Cálculo do ISSQN");
  Taxa("U03", "vAliq", iss.vAliq, 1, "Alíquota do ISSQN");
  Valor("U04", "vISSQN", iss.vISSQN, 1, "Valor do ISSQN");
  Campo(TpcnTipoCampo::tcInt, "U05", "cMunFG", 7, 7, 1, iss.cMunFG, "Código do município de ocorrência do fato gerador do ISSQN");
  if (!ValidarMunicipio(iss.cMunFG)) Alerta("U05", "cMunFG", "Código do Município FG", kMsgInvalido);
  // The length follows the notation: from 3.10 the code has exactly 5 characters, as in "14.01",
  // and before that 3 or 4, as in "1401". The text is passed on unchanged, so it must already suit
  // the layout.
  if (V(3.10))
    Campo(TpcnTipoCampo::tcStr, "U06", "cListServ", 5, 5, 1, iss.cListServ, "Item da Lista de Serviços");
  else
    Campo(TpcnTipoCampo::tcStr, "U06", "cListServ", 3, 4, 1, iss.cListServ, "Item da Lista de Serviços");
  // Limited to 2.x layouts. The next block reuses id U07 for vDeducao, but starts at 3.10, so the
  // two never meet in one document.
  if (V(2.00) && !V(3.00))
    Campo(TpcnTipoCampo::tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(iss.cSitTrib), "Código de Tributação do ISSQN");
  if (V(3.10)) {
    Valor("U07", "vDeducao", iss.vDeducao, 0, "Valor dedução para redução da Base de Cálculo");
    Valor("U08", "vOutro", iss.vOutro, 0, "Valor outras retenções");
    Valor("U09", "vDescIncond", iss.vDescIncond, 0, "Valor desconto incondicionado");
    Valor("U10", "vDescCond", iss.vDescCond, 0, "Valor desconto condicionado");
    Valor("U11", "vISSRet", iss.vISSRet, 0, "Valor retenção ISS");
    Campo(TpcnTipoCampo::tcStr, "U12", "indISS", 1, 1, 1, indISSToStr(iss.indISS), "Indicador da exigibilidade do ISS");
    Campo(TpcnTipoCampo::tcStr, "U13", "cServico", 1, 20, 0, iss.cServico, "Código do serviço prestado dentro do município");
    Campo(TpcnTipoCampo::tcInt, "U14", "cMun", 1, 7, 0, iss.cMun, "Código do Município de incidência do imposto");
    Campo(TpcnTipoCampo::tcInt, "U15", "cPais", 1, 4, 0, iss.cPais, "Código do País onde o serviço foi prestado");
    Campo(TpcnTipoCampo::tcStr, "U16", "nProcesso", 1, 30, 0, iss.nProcesso, "Número do processo judicial ou administrativo de suspensão da exigibilidade");
    Campo(TpcnTipoCampo::tcStr, "U17", "indIncentivo", 1, 1, 1, indIncentivoToStr(iss.indIncentivo), "Indicador de incentivo Fiscal");
  }
  Grupo("/ISSQN");
}

// The tags and their version ranges come entirely from the table; the condition for writing the
// group is in GerarImposto.
void TNFeW::GerarICMSUFDest(int i) { GerarValores(grupos::kICMSUFDest, FNFe.Det[i].Imposto.ICMSUFDest); }

// Relies on GerarDet having checked that pDevol is positive. The IPI group inside is always
// written, with vIPIDevol at zero if no tax was returned.
void TNFeW::GerarImpostoDevol(int i) {
  const TDetCollectionItem& det = FNFe.Det[i];
  Grupo("impostoDevol", "U50");
  Dec(TpcnTipoCampo::tcDe2, "U51", "pDevol", 1, 5, 1, det.pDevol, "Percentual da mercadoria devolvida");
  Grupo("IPI", "U60");
  Valor("U61", "vIPIDevol", det.vIPIDevol, 1, "Valor do IPI devolvido");
  Grupo("/IPI");
  Grupo("/impostoDevol");
}

void TNFeW::GerarObsItem(int i) {
  const TDetCollectionItem& det = FNFe.Det[i];
  // The text decides whether a remark exists. A remark with only xCampo filled is ignored, and
  // without any text the enclosing obsItem is not opened, which avoids an empty element.
  if (det.obsCont.xTexto.empty() && det.obsFisco.xTexto.empty()) return;
  Grupo("obsItem", "VA01");
  const auto obs = [this](const TobsItem& o, const char* tag, const char* idGrupo, const char* idCampo,
                          const char* idTexto) {
    if (o.xTexto.empty()) return;
    // xCampo is an attribute, so it becomes part of the opening tag and has to be escaped: a
    // quotation mark in the name would otherwise end the attribute early.
    Grupo(std::string(tag) + " xCampo=\"" + EscaparAtributo(o.xCampo) + "\"", idGrupo);
    // Since the name does not pass through Campo, its limits are checked by hand: after trimming,
    // 1 to 20 are accepted, and an empty or longer name raises an alert. size() counts bytes.
    const std::string campo = Trim(o.xCampo);
    if (campo.size() > 20)
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    else if (campo.empty())
      Alerta(idCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    Campo(TpcnTipoCampo::tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do campo");
    Grupo(std::string("/") + tag);
  };
  // obsCont goes before obsFisco, and either one may be skipped without affecting the other.
  obs(det.obsCont, "obsCont", "VA02", "VA03", "VA04");
  obs(det.obsFisco, "obsFisco", "VA05", "VA06", "VA07");
  Grupo("/obsItem");
}

}  // namespace nfe
