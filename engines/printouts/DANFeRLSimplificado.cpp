/*
 * Builds the narrow, receipt-style layout of an NF-e as a report made of stacked bands: access
 * key, issuer, general data, recipient, items, totals, billing, taxes and additional information.
 * The invoice supplies the data, while the TNFeDANFeRL settings supply overrides, number formats
 * and the label switch. That switch, read once as etiqueta, drops the item rows and hides the
 * bands that do not belong on a label, showing one total line instead. Page size and margins are
 * settled first, because the widths used by the bands derive from them. Each band is filled before
 * the next one is added, and the finished report is returned by value without being printed here.
 */
#include "engines/printouts/frlDANFeRL.h"

#include "engines/nfe/NFe.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace printouts {

namespace detail_simplificado {

using namespace layout;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;

// Fixes the typeface for the whole layout, so callers choose just size and weight.
report::Font T(double pt, bool negrito = false) { return Fonte(pt, negrito, "Times New Roman"); }

// Joins the address parts on one line, skipping an empty number, complement or district together
// with its comma. A number of "0" counts as absent. For example "Rua A", "10", "", "Centro",
// "Campinas", "SP" gives "Rua A, 10, Centro, Campinas/ SP". Street, city and state are appended
// without a check.
std::string Endereco(const std::string& xLgr, const std::string& nro, const std::string& xCpl, const std::string& xBairro,
                     const std::string& xMun, const std::string& UF) {
  std::string s = xLgr;
  if (nro != "0" && !nro.empty()) s += ", " + nro;
  if (!xCpl.empty()) s += ", " + xCpl;
  if (!xBairro.empty()) s += ", " + xBairro;
  return s + ", " + xMun + "/ " + UF;
}

}  // namespace detail_simplificado

report::Report TfrlDANFeRL::Simplificado(const TNFeDANFeRL& d, const nfe::TNFe& n) {
  using namespace detail_simplificado;
  report::Report r;
  r.pageWidth = 340;
  r.pageHeight = report::MmToPx(500);
  // The 500 mm above is converted to pixels, while the width is already given in report units.
  r.unlimitedHeight = true;
  TDFeReportPdf::AjustarMargem(r, d);
  const std::string numero = FormatarNumeroNF(n.Ide.nNF, d.FormatarNumeroDocumento);
  r.title = "NF-e: " + numero;
  r.author = d.Sistema;
  // Measured after AjustarMargem has worked on the report, so the margins are in place. Rounding
  // down and taking one more unit off keeps right-aligned content inside the edge; a content width
  // of 320.6 gives 319.
  const double W = std::floor(r.ContentWidth()) - 1;
  const bool etiqueta = d.Etiqueta;
  const auto& p = n.procNFe();

  Band& chave = r.AddBand("rlb01_Chave", BandKind::Title, 104);
  chave.Label("rllTitulo", 0, 0, W, 14, etiqueta ? "DANFE Simplificado - Etiqueta" : "DANFE Simplificado da NF-e",
              T(10, true), Align::Center);
  chave.Add(DfeBarrasChave("rlbCodigoBarras", qv::text::CaracteresChave(n.infNFe.ID), 0, 16, W, 40));
  chave.Label("", 0, 58, W, 10, "CHAVE DE ACESSO", T(7, true), Align::Center);
  chave.Label("rllChave", 0, 68, W, 10, FormatarChave(n.infNFe.ID), T(7), Align::Center).minPt = 4;
  // This default stays for emission types other than the two tested below, and for status codes
  // that none of the branches handle.
  std::string legenda = "Protocolo de Autorização:";
  if (n.Ide.tpEmis == teNormal || n.Ide.tpEmis == teSCAN) {
    if (p.cStat == 100) legenda = "Protocolo de Autorização";
    else if (p.cStat == 101 || p.cStat == 151 || p.cStat == 155) legenda = "Protocolo de Homologação de Cancelamento";
    else if (p.cStat == 110) legenda = "Protocolo de Denegação de Uso";
  }
  chave.Label("rllProtocoloLegenda", 0, 80, W, 10, legenda, T(7, true), Align::Center);
  // A protocol text given in the settings replaces the number and receipt date taken from the
  // invoice's own protocol.
  chave.Label("rllProtocolo", 0, 90, W, 10,
              d.Protocolo.empty() ? std::string(qv::text::Apara(p.nProt + " " + FormatarDataHora(p.dhRecbto))) : d.Protocolo, T(7), Align::Center);

  Band& bEmit = r.AddBand("RLb02_Emitente", BandKind::Title, 80);
  Element logo;
  logo.kind = report::ElementKind::Image;
  logo.name = "rliLogo";
  logo.x = 2;
  logo.y = 4;
  logo.w = W - 4;
  logo.h = 60;
  const bool temLogo = TDFeReportPdf::CarregarLogo(logo, d.Logo);
  logo.visible = temLogo;
  if (temLogo && d.ExpandeLogoMarca) {
    logo.x = 2, logo.y = 13, logo.w = 284, logo.h = 108;
    TDFeReportPdf::AjustarLogo(logo, d.ExpandeLogoMarcaConfig());
  }
  // Computed once the logo has its final position, since the expanded mode changes both y and
  // height. With the standard logo the text starts at 4 + 60 + 3 = 67 and the band becomes 107
  // high; without a logo it starts at 4 and the height stays 80.
  const double yMemo = temLogo ? logo.y + logo.h + 3 : 4;
  bEmit.Add(logo);
  const auto& e = n.Emit;
  bEmit.Memo("rlmEmitente", 0, yMemo, W, 36,
            d.ManterNomeImpresso(e.xNome, e.xFant) + "\n" +
                Endereco(e.EnderEmit.xLgr, e.EnderEmit.nro, e.EnderEmit.xCpl, e.EnderEmit.xBairro, e.EnderEmit.xMun,
                         e.EnderEmit.UF) +
                "\nCNPJ: " + FormatarCNPJouCPF(e.CNPJCPF) + " IE: " + e.IE,
            T(8), Align::Center)
      .autoGrow = true;
  bEmit.height = temLogo ? yMemo + 40 : 80;

  Band& gerais = r.AddBand("RLb03_DadosGerais", BandKind::ColumnHeader, 44);
  gerais.Line(0, 1, W, 1);
  gerais.Label("rllTipoEmissao", 0, 3, W / 2, 10,
               n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA ? "CONTINGENCIA FS-DA" : "EMISSÃO NORMAL", T(8, true));
  gerais.Label("", W / 2, 3, W / 2 - 14, 10, "0 - ENTRADA / 1 - SAÍDA", T(7), Align::Right);
  gerais.Label("rllEntradaSaida", W - 12, 3, 12, 10, n.Ide.tpNF == tnSaida ? "1" : "0", T(8, true), Align::Center);
  gerais.Label("rllNumSerie", 0, 15, W, 10,
               "Número: " + numero + " - Série: " + ZerosEsquerda(std::to_string(n.Ide.serie), 3), T(8));
  gerais.Label("rllEmissao", 0, 27, W, 10, "Emissão: " + FormatarDataHora(n.Ide.dEmi), T(8));

  Band& dest = r.AddBand("RLb04_Destinatario", BandKind::ColumnHeader, 70);
  dest.Line(0, 1, W, 1);
  dest.Label("", 0, 3, W, 10, "DESTINATÁRIO", T(8, true), Align::Center);
  // Later assignments override earlier ones, so the order of these tests sets the priority of the
  // messages.
  std::string msg;
  if (n.Ide.tpAmb == taHomologacao) msg = "HOMOLOGAÇÃO - SEM VALOR FISCAL";
  // Zero means there is no status to report. Without this guard it would reach the last branch and
  // replace the homologation notice with xMotivo. Status 100 leaves the message as it was.
  if (p.cStat > 0) {
    if (d.Cancelada) msg = "NF-e CANCELADA";
    else if (p.cStat == 101 || p.cStat == 151 || p.cStat == 155) msg = "NF-e CANCELADA";
    else if (p.cStat == 110) msg = "NF-e DENEGADA";
    else if (p.cStat != 100) msg = p.xMotivo;
  }
  if (n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA)
    msg = "DANFE em Contingencia - impresso em decorrência de problemas técnicos";
  // The element is hidden when there is no message, but the recipient text below keeps its fixed
  // position at 30.
  Element& lm = dest.Memo("rllMsgTipoEmissao", 0, 14, W, 14, msg, T(10, true), Align::Center);
  lm.visible = !msg.empty();
  lm.autoGrow = true;
  const auto& de = n.Dest;
  dest.Memo("rlmDestinatario", 0, 30, W, 36,
            de.xNome + "\n" +
                Endereco(de.EnderDest.xLgr, de.EnderDest.nro, de.EnderDest.xCpl, de.EnderDest.xBairro, de.EnderDest.xMun,
                         de.EnderDest.UF) +
                "\nCPF/CNPJ: " + FormatarCNPJouCPF(de.CNPJCPF) + " IE: " + de.IE,
            T(8), Align::Center)
      .autoGrow = true;

  // The header and the item rows repeat the same column arithmetic and must change together. With
  // a code width of 50 and W of 300, the code spans 24 to 74 and the description runs from 76 to
  // 300.
  const double wCod = d.LarguraCodProd;
  Band& cab = r.AddBand("rlb05a_Cab_Itens", BandKind::ColumnHeader, 26);
  cab.visible = !etiqueta;
  cab.Line(0, 1, W, 1);
  cab.Label("", 0, 3, 22, 10, "Item", T(7, true));
  cab.Label("", 24, 3, wCod, 10, "Código", T(7, true));
  cab.Label("", 24 + wCod + 2, 3, W - wCod - 26, 10, "Descrição do Produto", T(7, true));
  const double w6 = W / 6;
  // Six captions in the same order as the values and element names used for each item; the loops
  // rely on that count. The last caption follows the same CRT test that selects the tax code.
  const char* cab2[] = {"Und", "Qtd", "V.Unit. (R$)", "V.Item (R$)", "Cfop",
                        CRTSimples(n.Emit.CRT) ? "Csosn/Cst" : "Cst"};
  for (int k = 0; k < 6; ++k) cab.Label("", k * w6, 14, w6, 10, cab2[k], T(7, true), k == 0 ? Align::Left : Align::Right);

  // Label mode creates no item bands at all, whereas the other bands it leaves out are added and
  // marked invisible.
  if (!etiqueta) {
    for (int i = 0; i < n.Det.Count(); ++i) {
      const auto& det = n.Det[i];
      const auto& pr = det.Prod;
      Band& it = r.AddBand("rlb05b_Desc_Itens", BandKind::Detail, 12);
      // Numbered by position in the list, so the first item prints as "001".
      it.Label("rllItem", 0, 1, 22, 10, ZerosEsquerda(std::to_string(i + 1), 3), T(7));
      it.Memo("rllCodigo", 24, 1, wCod, 10, d.ManterCodigo(pr.cEAN, pr.cProd), T(7));
      std::string desc = pr.xProd;
      if (!det.infAdProd.empty()) desc += "\n\n InfAd: " + det.infAdProd;
      it.Memo("rlmDescricaoComInfAd", 24 + wCod + 2, 1, W - wCod - 26, 10, desc, T(7)).autoGrow = true;
      // The figures go in a second band so that a description growing over several lines pushes
      // them down instead of overlapping them.
      Band& it2 = r.AddBand("rlb05b_Desc_Itens_Cont", BandKind::Detail, 12);
      const auto& icms = det.Imposto.ICMS;
      // The origin code comes first, followed by the CSOSN for Simples issuers or the CST for the
      // others.
      const std::string cst = OrigToStr(icms.orig) +
                              (CRTSimples(n.Emit.CRT) ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
      const std::string v[] = {pr.uCom, d.FormatarQuantidade(pr.qCom.ToDouble()), d.FormatarValorUnitario(pr.vUnCom),
                               FormatarFloat("#,0.00", pr.vProd.ToDouble()), pr.CFOP, cst};
      const char* nomes[] = {"rllUnidade", "rllQuantidade", "rllValorUnitario", "rllValorProduto", "rllCFOP", "rllCST"};
      for (int k = 0; k < 6; ++k) it2.Label(nomes[k], k * w6, 0, w6, 10, v[k], T(7), k == 0 ? Align::Left : Align::Right);
    }
  }

  const auto& t = n.Total.ICMSTot;
  Band& tot = r.AddBand("rlb06a_Totais", BandKind::Summary, 40);
  tot.visible = !etiqueta;
  tot.Line(0, 1, W, 1);
  tot.Memo("", 0, 3, W / 2, 36, "Qtde Total de Itens\nDesconto\nValor Total", T(8)).autoGrow = true;
  // Three lines that must match the captions on the left one for one. The first is the number of
  // item lines, not the sum of their quantities.
  tot.Memo("rlmTotais", W / 2, 3, W / 2, 36,
           std::to_string(n.Det.Count()) + "\n" + FormatarFloat("#,0.00", t.vDesc.ToDouble()) + "\n" +
               FormatarFloat("#,0.00", t.vNF.ToDouble()),
           T(8, true), Align::Right)
      .autoGrow = true;

  Band& fat = r.AddBand("rlbFaturaReal", BandKind::Summary, 40);
  const auto& f = n.Cobr.Fat;
  const bool temFat = !f.nFat.empty();
  std::string primeiro;
  bool mostraFat = d.ExibeCampoFatura && !etiqueta;
  // The small tolerance accepts a floating-point version stored just below 4.00. From that version
  // on, the band needs an invoice number to appear. Earlier versions show it for cash or term
  // payment even without one, and require the number just for other payment types.
  if (n.infNFe.Versao >= 4.00 - 1e-9) {
    primeiro = "Fatura";
    mostraFat = mostraFat && temFat;
  } else {
    primeiro = n.Ide.indPag == ipVista ? "PAGAMENTO À VISTA" : n.Ide.indPag == ipPrazo ? "PAGAMENTO A PRAZO" : "OUTROS";
    if (n.Ide.indPag != ipVista && n.Ide.indPag != ipPrazo) mostraFat = mostraFat && temFat;
  }
  fat.visible = mostraFat;
  fat.Line(0, 1, W, 1);
  fat.Label("", 0, 3, W / 2, 10, "FATURA", T(8, true));
  fat.Label("rllFatPagamento", W / 2, 3, W / 2, 10, primeiro, T(8), Align::Right);
  const double w4 = W / 4;
  const char* leg[] = {"NÚMERO", "Valor", "Desconto", "Valor Líquido"};
  const std::string val[] = {f.nFat, FormatarFloat("#,0.00", f.vOrig.ToDouble()), FormatarFloat("#,0.00", f.vDesc.ToDouble()),
                             FormatarFloat("#,0.00", f.vLiq.ToDouble())};
  for (int k = 0; k < 4; ++k) {
    fat.Label("", k * w4, 14, w4, 10, temFat || k == 2 ? leg[k] : "", T(7, true), Align::Right);
    fat.Label("rllFatValor" + std::to_string(k), k * w4, 25, w4, 10, temFat ? val[k] : "", T(7), Align::Right);
  }

  const int nDup = n.Cobr.Dup.Count();
  // The height is fixed up front from the row count: three duplicates give 26 + 39 = 65, with rows
  // at 15, 28 and 41. Changing the row step of 13 means changing it here and in the loop.
  Band& dup = r.AddBand("rlbFatura", BandKind::Summary, 26 + 13.0 * nDup);
  dup.visible = nDup > 0 && !etiqueta;
  dup.Line(0, 1, W, 1);
  dup.Label("", 0, 3, W / 3, 10, "Nº DUPLICATA", T(7, true));
  dup.Label("", W / 3, 3, W / 3, 10, "VENC.", T(7, true), Align::Center);
  dup.Label("", 2 * W / 3, 3, W / 3, 10, "VALOR", T(7, true), Align::Right);
  // Every duplicate prints, one per row.
  for (int i = 0; i < nDup; ++i) {
    const auto& du = n.Cobr.Dup[i];
    const double y = 15 + 13.0 * i;
    dup.Label("rllFatNum" + std::to_string(i + 1), 0, y, W / 3, 12, du.nDup, T(7));
    dup.Label("rllFatData" + std::to_string(i + 1), W / 3, y, W / 3, 12, FormatarData(du.dVenc), T(7), Align::Center);
    dup.Label("rllFatValor" + std::to_string(i + 1), 2 * W / 3, y, W / 3, 12, FormatarFloat("#,0.00", du.vDup.ToDouble()),
              T(7), Align::Right);
  }

  Band& trib = r.AddBand("rlb06b_Tributos", BandKind::Summary, 14);
  trib.visible = !etiqueta;
  // Share of the invoice total, with zero used when the total is zero to avoid dividing by it.
  // Taxes of 25 on a total of 200 give 12.5.
  const double perc = t.vNF.ToDouble() != 0 ? t.vTotTrib.ToDouble() / t.vNF.ToDouble() * 100 : 0;
  trib.Memo("rllTributos", 0, 2, W, 10,
            "Valor aprox. dos tributos: " + FormatarFloat("#,0.00", t.vTotTrib.ToDouble()) + "(" + FormatarFloat("#,0.00", perc) +
                "%)(Fonte: IBPT)",
            T(7))
      .autoGrow = true;

  Band& tetq = r.AddBand("rlb06a_Totais_Etiqueta", BandKind::Summary, 16);
  // Label counterpart of the totals band: exactly one of the two is visible.
  tetq.visible = etiqueta;
  tetq.Label("", 0, 2, W * 0.65, 12, "VALOR TOTAL DA NOTA FISCAL:", T(9, true));
  tetq.Label("rllTotalEtiqueta", W * 0.65, 2, W * 0.35, 12, FormatarFloat("#,0.00", t.vNF.ToDouble()), T(9, true), Align::Right);

  Band& inf = r.AddBand("RLBand1", BandKind::Summary, 24);
  inf.Line(0, 1, W, 1);
  // Printed in both modes, heading included, even when there is no additional text.
  inf.Memo("rlmInfAdicionais", 0, 3, W, 20, "Informações Adicionais:\n" + n.InfAdic.infCpl, T(7)).autoGrow = true;

  // Added last, but its PageFooter kind rather than its place in this sequence makes it a page
  // footer.
  Band& lin = r.AddBand("RLb05c_Lin_Itens", BandKind::PageFooter, 4);
  lin.visible = !etiqueta;
  lin.Line(0, 2, W, 2);
  return r;
}

}  // namespace printouts
