/*
 * Builds the consumer receipt of an NFC-e, or its cancellation form, as a report and sends it to
 * preview, printer, PDF file or stream. The public print methods only pick the note and a set of
 * flags; ImprimirRelatorio then calls MontarVenda or MontarCancelamento and delivers the result.
 * Both builders stack content from top to bottom with a running y, measuring wrapped text to find
 * where the next piece starts. Options come from the object's own settings, and the engine is
 * asked for a note, QR code or address only when the caller or the note doesn't supply it.
 */
#include "engines/printouts/NFeDANFCePdf.h"

#include "engines/core/DFeUtil.h"
#include "engines/core/ssl/Signature.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <QBuffer>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace printouts {

namespace detail_danfce {

using namespace layout;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;

// The given height is only a start, since the memo grows with its text. A caller that stacks more
// below must measure the text itself; the returned element gives it the font to measure with.
Element& Centro(Band& b, const std::string& nome, double y, double w, double h, const std::string& t, report::Font f) {
  Element& e = b.Memo(nome, 0, y, w, h, t, f, Align::Center);
  e.autoGrow = true;
  return e;
}

// A foreign id wins over CPF or CNPJ. With neither, the fixed text for an unidentified consumer is
// returned, and both builders compare against that exact text to decide whether to print the name,
// so it must change in all those places together.
std::string Consumidor(const nfe::TNFe& n, bool cancelamento) {
  const auto& d = n.Dest;
  const std::string doc = std::string(qv::text::Apara(d.CNPJCPF));
  if (!d.idEstrangeiro.empty())
    return (cancelamento ? "CONSUMIDOR ID Estrangeiro: " : "CONSUMIDOR Id. Estrangeiro: ") + d.idEstrangeiro;
  if (doc.empty()) return "CONSUMIDOR NÃO IDENTIFICADO";
  // A CPF has 11 digits and a CNPJ 14, so anything shorter than 12 is formatted as CPF.
  return doc.size() < 12 ? "CONSUMIDOR CPF: " + FormatarCPF(doc) : "CONSUMIDOR CNPJ: " + FormatarCNPJ(doc);
}

// Blank parts are skipped together with their separator; with no address at all the result is
// empty and the callers print no line.
std::string EnderecoConsumidor(const nfe::TNFe& n) {
  const auto& e = n.Dest.EnderDest;
  std::string r;
  for (const std::string& p : {e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun}) {
    const std::string t = std::string(qv::text::Apara(p));
    if (t.empty()) continue;
    if (!r.empty()) r += " ";
    r += t;
  }
  return r;
}

std::string Observacoes(const TNFeDANFCEClass& d, const nfe::TNFe& n) {
  std::string r;
  if (d.ImprimeInfContr)
    for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i) {
      if (!r.empty()) r += "\n";
      r += n.InfAdic.obsCont[i].xCampo + ": " + n.InfAdic.obsCont[i].xTexto;
    }
  if (!n.InfAdic.infCpl.empty()) {
    if (!r.empty()) r += "\n";
    r += n.InfAdic.infCpl;
  }
  // Done last, so a ";" breaks the line in the taxpayer's fields as well as in the complementary
  // text.
  return SubstituirTodos(r, ";", "\n");
}

// The first-line text with "[DesProd]" replaced by the description cut or padded until the
// line reaches the memo's width less 40 px.
std::string AjustarDescricaoProduto(const std::string& linha, const std::string& descricao, const report::Font& f,
                                    double largura) {
  // A memo of 40 px or less leaves no room, and the item line comes back empty.
  const double alvo = largura - 40;
  if (alvo <= 0) return "";
  // Cutting by code point keeps accented letters whole; a cut in the UTF-8 bytes could split one
  // in two.
  const std::u32string d = QString::fromStdString(std::string(qv::text::Apara(descricao))).toStdU32String();
  std::string ultimo;
  // Bounded: past the description's length only blanks are added, each widening the line.
  for (std::size_t n = 10; n < d.size() + 400; ++n) {
    // At least ten characters are tried, padded if the description is shorter. When the rest of
    // the line is already too wide, the loop stops at these ten.
    std::u32string parte = d.substr(0, std::min(n, d.size()));
    if (parte.size() < n) parte.append(n - parte.size(), U' ');
    // The line kept is the first one to reach the target, not the last one below it.
    ultimo = SubstituirTodos(linha, "[DesProd]", QString::fromStdU32String(parte).toStdString());
    if (report::TextWidth(ultimo, f) >= alvo) break;
  }
  return ultimo;
}

}  // namespace detail_danfce

using namespace detail_danfce;

TNFeDANFCePdf::TNFeDANFCePdf() {
  FonteLinhaItem.family = "Lucida Console";
  FonteLinhaItem.pt = 7;
  SetTipoDANFE(tiNFCe);
}

// Converts at 96 px per inch (96 / 25.4 = 3.7795): the default 302 px is 79.9, rounded to 80 mm.
int TNFeDANFCePdf::LarguraPapelMM() const { return static_cast<int>(std::nearbyint(LarguraBobina / 3.7795275590551181)); }

// A note passed in wins; otherwise the engine's first note is used. The result is a reference, so
// the note must stay alive until the printing call ends. A missing engine and an engine without
// notes raise different exception types.
const nfe::TNFe& TNFeDANFCePdf::DefinirNFe(const nfe::TNFe* ANFe) const {
  if (ANFe) return *ANFe;
  if (!MotorNFe()) throw std::runtime_error("Componente MotorNFe não atribuído");
  if (MotorNFe()->NotasCount() == 0) throw ENFeException("Nenhuma NFC-e carregada para imprimir");
  return MotorNFe()->Nota(0);
}

// Each optional part brings its own separator, so an absent one leaves no stray comma or dash. A
// CEP of zero counts as absent.
std::string TNFeDANFCePdf::MontarEnderecoEmitente(const nfe::TNFe& n) const {
  const auto& e = n.Emit.EnderEmit;
  std::string r = e.xLgr;
  if (!e.nro.empty()) r += ", " + e.nro;
  if (!e.xCpl.empty()) r += " " + e.xCpl;
  if (!e.xBairro.empty()) r += " " + e.xBairro;
  if (!e.xMun.empty()) r += " - " + e.xMun;
  if (!e.UF.empty()) r += " - " + e.UF;
  if (e.CEP > 0) r += " " + FormatarCEP(e.CEP);
  if (!e.fone.empty()) r += " Fone: " + FormatarFone(e.fone);
  if (!n.Emit.IE.empty()) r += " I.E.: " + n.Emit.IE;
  return r;
}

// The text stored in the note goes first and is returned untrimmed; the engine builds one only
// when that is blank. Without an engine the result is empty.
std::string TNFeDANFCePdf::TextoQRCode(const nfe::TNFe& n) const {
  if (!qv::text::Apara(n.infNFeSupl.qrCode).empty()) return n.infNFeSupl.qrCode;
  return MotorNFe() ? MotorNFe()->GetURLQRCode(n) : "";
}

// Adds the bands in their printed order: heading, messages, items, totals, payments, key,
// consumer, QR code and footer. With resumido the item bands and their legend are left out, while
// the totals stay.
report::Report TNFeDANFCePdf::MontarVenda(const nfe::TNFe& n, bool resumido) const {
  report::Report r;
  r.pageWidth = LarguraBobina;
  r.pageHeight = report::MmToPx(400);
  r.unlimitedHeight = true;  // a receipt is as long as its content, on one roll
  // The margins have to be set before ContentWidth is read, because the positions below derive
  // from W.
  TDFeReportPdf::AjustarMargem(r, *this);
  r.author = Sistema;
  const double W = std::max(40.0, std::floor(r.ContentWidth()));
  const auto& p = n.procNFe();
  const bool semProtocolo = qv::text::Apara(p.nProt).empty();
  const bool homologacao = n.Ide.tpAmb == taHomologacao;
  // Tells only how the note was issued. A note issued in contingency may have been authorised
  // since, so the pending text also requires semProtocolo.
  const bool contingencia = n.Ide.tpEmis != teNormal;

  // Heading.
  Band& cli = r.AddBand("rlbDadosCliche", BandKind::Title, 10);
  Element logo;
  logo.kind = report::ElementKind::Image;
  logo.name = "imgLogo";
  logo.w = TamanhoLogoWidth;
  logo.h = TamanhoLogoHeight;
  const bool temLogo = TDFeReportPdf::CarregarLogo(logo, Logo);
  // A logo that didn't load is still added, but hidden; xTexto and y stay zero, so the text takes
  // its place.
  logo.visible = temLogo;
  double xTexto = 0, y = 0;
  // Beside the text, the logo pushes it right by its width plus 4 px. Otherwise the logo is
  // centred above it: with W 280 and a width of 80 it starts at x 100, and the text begins 2 px
  // below it.
  if (temLogo && ImprimeLogoLateral) {
    logo.x = 0, logo.y = 0;
    xTexto = logo.w + 4;
  } else if (temLogo) {
    logo.x = (W - logo.w) / 2, logo.y = 0;
    y = logo.h + 2;
  }
  if (temLogo && ExpandeLogoMarca) logo.keepAspect = true;
  cli.Add(logo);
  const Align alin = temLogo && ImprimeLogoLateral ? Align::Left : Align::Center;
  const double wt = W - xTexto;
  if (ImprimeNomeFantasia) {
    Element& f = cli.Memo("lNomeFantasia", xTexto, y, wt, 14, n.Emit.xFant, Fonte(9, true), alin);
    f.autoGrow = true;
    // The memo's nominal height says nothing about how many lines a long name takes, so the next y
    // comes from the wrapped line count.
    y += report::WrapText(f.text, f.font, f.w).size() * report::LineHeight(f.font);
  }
  Element& rs = cli.Memo("lRazaoSocial", xTexto, y, wt, 10, "CNPJ: " + FormatarCNPJ(n.Emit.CNPJCPF) + " " + n.Emit.xNome,
                         Fonte(7), alin);
  rs.autoGrow = true;
  y += report::WrapText(rs.text, rs.font, rs.w).size() * report::LineHeight(rs.font);
  Element& en = cli.Memo("lEndereco", xTexto, y, wt, 10, MontarEnderecoEmitente(n), Fonte(7), alin);
  en.autoGrow = true;
  y += report::WrapText(en.text, en.font, en.w).size() * report::LineHeight(en.font);
  // A logo above the text is already counted in y; one at the side isn't, and may be taller than
  // the text.
  cli.height = std::max(y + 2, temLogo && ImprimeLogoLateral ? logo.h + 2 : 0.0);

  Band& msg = r.AddBand("rlbMsgDANFe", BandKind::Title, 20);
  Centro(msg, "lMsgDANFe", 2, W, 16, "DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", Fonte(6, true));

  Band& cont = r.AddBand("rlbMsgContingencia", BandKind::Title, 14);
  std::string tc;
  if (homologacao) tc = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL";
  if (contingencia && semProtocolo) tc += std::string(tc.empty() ? "" : "\n") + "EMITIDA EM CONTINGÊNCIA\nPendente de Autorização";
  cont.visible = contingencia || homologacao;
  // The box follows the band's bottom because the text may need up to four lines, when a test
  // environment and a pending contingency meet.
  cont.Box(0, 0, W, 14, kCinzaEscuro, 0).toBandBottom = true;
  Centro(cont, "lMsgContingencia", 1, W, 12, tc, Fonte(7, true));

  const report::Font fItem = FonteLinhaItem;
  if (!resumido) {
    Band& leg = r.AddBand("rlbLegenda", BandKind::Title, 12);
    const report::Font fl = Fonte(7, true);
    leg.Label("lLegendaItens", 0, 1, W, 10,
              TDFeReportPdf::EspacejarTextoGrafico("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total", W - 10, fl), fl,
              Align::Right);
    for (int i = 0; i < n.Det.Count(); ++i) {
      const auto& det = n.Det[i];
      const auto& pr = det.Prod;
      // Falls back to the position in the list when the item has no number: the seventh item
      // prints "007".
      const std::string num = ZerosEsquerda(std::to_string(pr.nItem > 0 ? pr.nItem : i + 1), 3);
      const std::string cod = ManterCodigo(pr.cEAN, pr.cProd);
      const std::string qt = FormatarQuantidade(pr.qCom.ToDouble(), false);
      const std::string vu = FormatarValorUnitario(pr.vUnCom);
      const std::string total = FormatarValor(pr.vProd.ToDouble());
      Band& b = r.AddBand("rlbDetItem", BandKind::Detail, 10);
      std::string l1, l2;
      // Width kept free at the right of the second line for the item's total. The one-line layout
      // doesn't use it, as its total is part of the text.
      const double wTotal = 46;
      if (ImprimeEmUmaLinha()) {
        l1 = AjustarDescricaoProduto(num + " " + cod + " [DesProd] " + qt + " " + std::string(qv::text::Apara(pr.uCom)) + " X " + vu + " " + total,
                                     pr.xProd, fItem, W);
      } else {
        if (ImprimeEmDuasLinhas()) {
          // Here the description is cut or padded to one line, while the branch below lets it wrap
          // in full and adds the item's information.
          l1 = AjustarDescricaoProduto(num + " " + cod + " [DesProd]", pr.xProd, fItem, W);
        } else {
          l1 = num + " " + cod + " " + std::string(qv::text::Apara(pr.xProd));
          const std::string inf = ManterinfAdProd(n, i);
          if (!qv::text::Apara(inf).empty()) l1 += inf;
        }
        l2 = TDFeReportPdf::EspacejarTextoGrafico("| " + qt + "|" + std::string(qv::text::Apara(pr.uCom)) + " X " + vu + "|", W - wTotal - 10,
                                                    fItem);
      }
      b.Memo("mLinhaItem", 0, 0, W, 10, l1, fItem).autoGrow = true;
      // Measured with the font and width of the memo above; a change to one must reach the other,
      // or the second line would overlap the description.
      const double lh = report::WrapText(l1, fItem, W).size() * report::LineHeight(fItem);
      if (!ImprimeEmUmaLinha()) {
        b.Memo("mLinhaTotalItem", 0, lh, W - wTotal, 10, l2, fItem);
        b.Label("lTotalItem", W - wTotal, lh, wTotal, 10, total, fItem, Align::Right);
        b.height = lh + report::LineHeight(fItem) + 1;
      }
      // Skips the item's adjustment rows only; the totals further down still show discount,
      // freight and surcharges.
      if (!ImprimeDescAcrescItem) continue;
      const double desc = CalcularValorDescontoItem(n, i);
      const bool temOutros = pr.vFrete.ToDouble() > 0 || pr.vSeg.ToDouble() > 0 || pr.vOutro.ToDouble() > 0;
      // Adjustments come as discount, freight, then the rest, and the net value goes only into the
      // last one present. With discount 10, freight 5 and nothing else, "-10,00" takes a 12 px
      // band, then "+5,00" and the net value share a 24 px one.
      if (desc > 0) {
        Band& bd = r.AddBand("rlbDescItem", BandKind::Detail, temOutros ? 12 : 24);
        bd.Label("", 0, 0, W / 2, 12, "Desconto", fItem);
        // The minus is a literal of the mask, since the discount itself is positive here.
        bd.Label("lDesconto", W / 2, 0, W / 2, 12, FormatarFloat("-,0.00", desc), fItem, Align::Right);
        if (!temOutros) {
          bd.Label("", 0, 12, W / 2, 12, "Valor Líquido", fItem);
          bd.Label("lDescValLiq", W / 2, 12, W / 2, 12, FormatarValor(CalcularValorLiquidoItem(n, i, {TVLDesconto})), fItem,
                   Align::Right);
        }
      }
      if (pr.vFrete.ToDouble() > 0) {
        const bool maisOutros = pr.vSeg.ToDouble() > 0 || pr.vOutro.ToDouble() > 0;
        Band& bf = r.AddBand("rlbFreteItem", BandKind::Detail, maisOutros ? 12 : 24);
        bf.Label("", 0, 0, W / 2, 12, "Frete", Fonte(7));
        bf.Label("lFreteItem", W / 2, 0, W / 2, 12, FormatarFloat("+,0.00", pr.vFrete.ToDouble()), Fonte(7), Align::Right);
        if (!maisOutros) {
          bf.Label("", 0, 12, W / 2, 12, "Valor Líquido", Fonte(7));
          // The set names the adjustments shown so far, so the net value agrees with the rows
          // above it. It grows from one band to the next.
          bf.Label("lFreteItemValLiq", W / 2, 12, W / 2, 12,
                   FormatarValor(CalcularValorLiquidoItem(n, i, {TVLFrete, TVLDesconto})), Fonte(7), Align::Right);
        }
      }
      // Insurance and other costs share one row. Nothing follows it, so it carries the net value
      // without a test.
      const double outros = pr.vSeg.ToDouble() + pr.vOutro.ToDouble();
      if (outros > 0) {
        Band& bo = r.AddBand("rlbOutroItem", BandKind::Detail, 24);
        bo.Label("", 0, 0, W / 2, 12, "Acréscimo", fItem);
        bo.Label("lOutro", W / 2, 0, W / 2, 12, FormatarFloat("+,0.00", outros), fItem, Align::Right);
        bo.Label("", 0, 12, W / 2, 12, "Valor Líquido", fItem);
        bo.Label("lOutroValLiq", W / 2, 12, W / 2, 12,
                 FormatarValor(CalcularValorLiquidoItem(n, i, {TVLFrete, TVLDesconto, TVLOutros})), fItem, Align::Right);
      }
    }
    r.AddBand("rlbGap", BandKind::Summary, 2);
  }

  // Totals and payments.
  const auto& t = n.Total.ICMSTot;
  const report::Font f8 = Fonte(7), f8b = Fonte(7, true);
  // Label and value split the width 60 to 40, so the amounts of totals and payments line up in one
  // column: with W 280 the value starts at 168.
  auto linha = [&](const std::string& banda, const std::string& rotulo, const std::string& nome, const std::string& valor,
                   bool negrito) {
    Band& b = r.AddBand(banda, BandKind::Summary, 12);
    b.Label("", 0, 0, W * 0.6, 12, rotulo, negrito ? f8b : f8);
    b.Label(nome, W * 0.6, 0, W * 0.4, 12, valor, negrito ? f8b : f8, Align::Right);
    return &b;
  };
  // Counts the note's item entries, not the quantities sold.
  linha("rlbTotal", "QTD. TOTAL DE ITENS", "lQtdTotalItensVal", ZerosEsquerda(std::to_string(n.Det.Count()), 3), false);
  // Gross value of goods and services; discount, freight and surcharges follow as rows of their
  // own.
  linha("rlbTotalValor", "VALOR TOTAL R$", "lTotal", FormatarValor(t.vProd.ToDouble() + n.Total.ISSQNtot.vServ.ToDouble()), true);
  const double descTotal = CalcularValorDescontoTotal(n);
  if (descTotal > 0) linha("rlbTotalDesconto", "Descontos R$", "lTotalDesconto", "-" + FormatarValor(descTotal), true);
  if (t.vFrete.ToDouble() > 0) linha("rlbTotalFrete", "Frete R$", "lTotalFrete", "+" + FormatarValor(t.vFrete.ToDouble()), true);
  if (t.vSeg.ToDouble() + t.vOutro.ToDouble() > 0)
    linha("rlbTotalAcrescimo", "Acréscimos R$", "lTotalAcrescimo", "+" + FormatarValor(t.vSeg.ToDouble() + t.vOutro.ToDouble()), true);
  // Without any adjustment this row would only repeat the total. The amount is the note's own vNF,
  // not a sum made here.
  if (t.vFrete.ToDouble() + t.vSeg.ToDouble() + t.vOutro.ToDouble() > 0 || t.vDesc.ToDouble() > 0)
    linha("rlbTotalAPagar", "VALOR A PAGAR R$", "lTotalAPagar", FormatarValor(t.vNF.ToDouble()), true);
  // The reform's taxes of the note, as it totals them (IBSCBSTot, ISTot, vNFTot): the technical note
  // leaves their layout on the DANFCe to a later version.
  if (const auto& tot = n.Total; tot.temIBSCBSTot || tot.temISTot) {
    linha("rlbTotalIBS", "IBS R$", "lTotalIBS", FormatarValor(tot.IBSCBSTot.vIBS.ToDouble()), false);
    linha("rlbTotalCBS", "CBS R$", "lTotalCBS", FormatarValor(tot.IBSCBSTot.vCBS.ToDouble()), false);
    // These two rows appear only when the note's totals carry the temTribSN group.
    if (tot.IBSCBSTot.temTribSN) {
      linha("rlbTotalIBSSN", "IBS NO DAS R$", "lTotalIBSSN", FormatarValor(tot.IBSCBSTot.vIBSSN.ToDouble()), false);
      linha("rlbTotalCBSSN", "CBS NO DAS R$", "lTotalCBSSN", FormatarValor(tot.IBSCBSTot.vCBSSN.ToDouble()), false);
    }
    if (tot.temISTot) linha("rlbTotalIS", "IS R$", "lTotalIS", FormatarValor(tot.vIS.ToDouble()), false);
    if (tot.temVNFTot)
      linha("rlbTotalNFTot", "TOTAL C/ IBS, CBS E IS R$", "lTotalNFTot", FormatarValor(tot.vNFTot.ToDouble()), false);
  }
  linha("rlbPagamentoTitulo", "FORMA DE PAGAMENTO", "", "Valor Pago", false);
  for (int i = 0; i < n.pag.Count(); ++i)
    linha("rlbPagamento", ManterDescricaoPagamentos(n.pag[i]), "lPagamento", FormatarValor(n.pag[i].vPag.ToDouble()), false);
  // The change stored in the note goes before the one given in the settings; if both are zero no
  // row is printed.
  const qv::data::Currency troco = n.pag.vTroco != 0 ? n.pag.vTroco : vTroco;
  if (troco > 0) linha("rlbTroco", "Troco R$", "lTroco", FormatarValor(troco.ToDouble()), false);

  // Key, consumer, fiscal message and QR code.
  const std::string via = semProtocolo ? std::string(" Via ") + (ViaConsumidor ? "Consumidor" : "Empresa") : "";
  std::string fiscal;
  if (homologacao) fiscal = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL";
  if (!p.xMsg.empty()) fiscal += std::string(fiscal.empty() ? "" : "\n") + p.xMsg;
  const std::string contingenciaTxt = contingencia && semProtocolo ? "EMITIDA EM CONTINGÊNCIA\nPendente de Autorização" : "";
  const std::string numero = FormatarNumeroDocumento ? ZerosEsquerda(std::to_string(n.Ide.nNF), 9) : std::to_string(n.Ide.nNF);
  const std::string serie = ZerosEsquerda(std::to_string(n.Ide.serie), 3);
  const std::string emissao = FormatarDataHora(n.Ide.dEmi);
  std::string url = n.infNFeSupl.urlChave;
  // The note's own address is preferred; without it and without an engine, the address stays
  // empty.
  if (url.empty() && MotorNFe()) url = MotorNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
  // Limited to normal emission, so a contingency note still shows its access key before it has
  // been sent.
  const bool naoEnviada = n.Ide.tpEmis == teNormal && p.cStat == 0;

  Band& ch = r.AddBand("rlbChaveDeAcesso", BandKind::Summary, 10);
  double yc = 2;
  Element& tit = Centro(ch, "lTitConsulteChave", yc, W, 10, "Consulte pela Chave de Acesso em", Fonte(7, true));
  yc += 10;
  Element& lurl = ch.Label("lURLConsulta", 0, yc, W, 12, url, Fonte(9), Align::Center);
  // The address keeps to one line by losing font size, down to 5 points. That is why the next row
  // can sit at a fixed 12 px below.
  TDFeReportPdf::DiminuirFonteSeNecessario(lurl, 5);
  yc += 12;
  Element& lch = Centro(ch, "lChaveDeAcesso", yc, W, 10, naoEnviada ? "NFC-E NÃO ENVIADA PARA SEFAZ" : FormatarChave(n.infNFe.ID),
                        Fonte(7, naoEnviada));
  if (naoEnviada) lch.color = kVermelho;
  yc += 12;
  ch.height = yc;
  (void)tit;

  const std::string qr = TextoQRCode(n);
  const std::string consumidor = Consumidor(n, false);
  const std::string protocolo = semProtocolo ? "" : "Protocolo de Autorização: " + p.nProt;
  const std::string dataAut = !semProtocolo && p.dhRecbto != 0 ? "Data de Autorização " + FormatarDataHora(p.dhRecbto) : "";
  // The side layout puts consumer, number, protocol and messages into one memo next to the code;
  // the other stacks them in a band and prints the code in a later one.
  if (ImprimeQRCodeLateral) {
    Band& lat = r.AddBand("rlbQRLateral", BandKind::Summary, 120);
    // The code never takes more than half the width: 120 px with W 280, but 100 px with W 200.
    const double lado = std::min(120.0, W / 2);
    lat.Add(DfeQrCode("imgQRCodeLateral", qr, 0, 0, lado, lado));
    const double xl = lado + 4, wl = W - xl;
    std::string texto = consumidor;
    if (!qv::text::Apara(n.Dest.xNome).empty() && consumidor != "CONSUMIDOR NÃO IDENTIFICADO") texto += "\n" + n.Dest.xNome;
    if (!EnderecoConsumidor(n).empty()) texto += "\n" + EnderecoConsumidor(n);
    texto += "\nNFC-e nº " + numero + "\nSérie " + serie + "\n" + emissao + "\n" + via;
    if (!protocolo.empty()) texto += "\n" + protocolo;
    if (!dataAut.empty()) texto += "\n" + dataAut;
    if (!contingenciaTxt.empty()) texto += "\n" + contingenciaTxt;
    if (!fiscal.empty()) texto += "\n" + fiscal;
    Element& m = lat.Memo("lConsumidor1", xl, 0, wl, 120, texto, Fonte(6));
    m.autoGrow = true;
    // The band must hold the taller of code and text, as either can be the longer.
    lat.height = std::max(lado, report::WrapText(texto, m.font, wl).size() * report::LineHeight(m.font));
  } else {
    Band& cons = r.AddBand("rlbConsumidor", BandKind::Summary, 10);
    double yy = 2;
    auto add = [&](const std::string& nome, const std::string& t, report::Font f) {
      // A blank text adds no element and doesn't move yy, so absent protocol, date or address
      // leave no gap.
      if (qv::text::Apara(t).empty()) return;
      Element& e = Centro(cons, nome, yy, W, 10, t, f);
      yy += report::WrapText(t, e.font, W).size() * report::LineHeight(e.font);
    };
    add("lConsumidor", consumidor, Fonte(7, true));
    if (consumidor != "CONSUMIDOR NÃO IDENTIFICADO") add("lNomeConsumidor", n.Dest.xNome, Fonte(7));
    add("lEnderecoConsumidor", EnderecoConsumidor(n), Fonte(7));
    add("lNumeroSerie", "NFC-e nº " + numero + " " + "Série " + serie + " " + emissao + via, Fonte(7, true));
    add("lProtocolo", protocolo, Fonte(7));
    add("lDataAutorizacao", dataAut, Fonte(7));
    add("lContingencia", contingenciaTxt, Fonte(7, true));
    cons.height = yy + 2;
  }
  Band& mf = r.AddBand("rlbMensagemFiscal", BandKind::Summary, 2);
  double ym = 0;
  if (Cancelada) {
    Centro(mf, "lCancelada", ym, W, 12, "NFC-e CANCELADA", Fonte(9, true));
    ym += 14;
  }
  // In the side layout this message is already in the memo beside the code, so printing it here
  // would repeat it.
  if (!ImprimeQRCodeLateral && !qv::text::Apara(fiscal).empty()) {
    Element& e = Centro(mf, "lMensagemFiscal", ym, W, 10, fiscal, Fonte(7));
    ym += report::WrapText(fiscal, e.font, W).size() * report::LineHeight(e.font);
  }
  mf.height = ym + 2;
  if (!ImprimeQRCodeLateral) {
    Band& bq = r.AddBand("rlbQRCode", BandKind::Summary, 140);
    bq.Add(DfeQrCode("imgQRCode", qr, 0, 2, W, 136));
  }

  // Footer.
  Band& rod = r.AddBand("rlbRodape", BandKind::Summary, 10);
  double yr = 2;
  const std::string obs = Observacoes(*this, n);
  if (!obs.empty()) {
    Element& e = rod.Memo("lObservacoes", 0, yr, W, 10, obs, Fonte(6));
    e.autoGrow = true;
    yr += report::WrapText(obs, e.font, W).size() * report::LineHeight(e.font);
  }
  std::string lei;
  // The split by federal, state and municipal tax needs that mode and a sum above zero. If the
  // three amounts are zero, the note's single total is printed instead, unless it is zero too or
  // the mode is trbNenhum.
  if (ImprimeTributos == trbSeparadamente && vTribFed + vTribEst + vTribMun > 0)
    lei = "Tributos Incidentes Lei Federal 12.741/12 - Total R$ " +
          FormatarValor((vTribFed + vTribEst + vTribMun).ToDouble()) + " Federal R$ " +
          FormatarValor(vTribFed.ToDouble()) + " Estadual R$ " + FormatarValor(vTribEst.ToDouble()) +
          " Municipal R$ " + FormatarValor(vTribMun.ToDouble());
  else if (ImprimeTributos != trbNenhum && t.vTotTrib.ToDouble() > 0)
    lei = "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ " + FormatarValor(t.vTotTrib.ToDouble());
  if (!lei.empty()) {
    Element& e = rod.Memo("lTitLei12741", 0, yr, W, 10, lei, Fonte(6));
    e.autoGrow = true;
    yr += report::WrapText(lei, e.font, W).size() * report::LineHeight(e.font);
  }
  report::Font fs = Fonte(6, true);
  fs.italic = true;
  rod.Label("lSistema", 0, yr, W, 10, Sistema.empty() ? "Quorvane" : Sistema + "        ", fs, Align::Right);
  yr += 10;
  // EspacoFinal leaves blank paper below the last line.
  rod.height = yr + EspacoFinal;
  return r;
}

// Unlike the sale, the whole form is a single band, so y runs through all of it and the band's
// height is set at the very end.
report::Report TNFeDANFCePdf::MontarCancelamento(const nfe::TNFe& n) const {
  report::Report r;
  r.pageWidth = LarguraBobina;
  r.pageHeight = report::MmToPx(400);
  r.unlimitedHeight = true;
  TDFeReportPdf::AjustarMargem(r, *this);
  r.author = Sistema;
  const double W = std::max(40.0, std::floor(r.ContentWidth()));
  const auto& p = n.procNFe();
  Band& b = r.AddBand("rlbCancelamento", BandKind::Title, 10);
  double y = 0;
  // Skips blank texts and otherwise moves y by the wrapped height plus 1 px. Elements placed
  // without it, such as the address label and the QR code, must advance y themselves.
  auto add = [&](const std::string& nome, const std::string& t, report::Font f, std::uint32_t cor = 0) {
    if (qv::text::Apara(t).empty()) return;
    Element& e = Centro(b, nome, y, W, 10, t, f);
    e.color = cor;
    y += report::WrapText(t, f, W).size() * report::LineHeight(f) + 1;
  };
  // The rule sits 2 px below the last text and leaves 3 px before the next.
  auto regua = [&]() {
    b.Line(0, y + 2, W, y + 2);
    y += 5;
  };
  add("lNomeFantasiaCanc", n.Emit.xFant, Fonte(10, true));
  add("lRazaoSocialCanc", n.Emit.xNome, Fonte(7));
  std::string docs = "CNPJ:" + n.Emit.CNPJCPF;
  if (!n.Emit.IE.empty()) docs += " IE:" + n.Emit.IE;
  if (!n.Emit.IM.empty()) docs += " IM:" + n.Emit.IM;
  add("lEmitCNPJ_IE_IM_Camc", docs, Fonte(7));
  add("lEnderecoCanc", MontarEnderecoEmitente(n), Fonte(7));
  regua();
  add("", "DANFE NFC-e - Documento Auxiliar\nda Nota Fiscal Eletrônica para Consumidor Final\nDOCUMENTO CANCELADO",
      Fonte(8, true));
  regua();
  const std::string obs = SubstituirTodos(n.InfAdic.infCpl, ";", "\n");
  if (!obs.empty()) {
    add("", "ÁREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE", Fonte(6, true));
    add("lObservacoesCanc", obs, Fonte(6));
    regua();
  }
  add("", "CONSUMIDOR", Fonte(7, true));
  std::string cons = Consumidor(n, true);
  if (cons != "CONSUMIDOR NÃO IDENTIFICADO") cons += " " + n.Dest.xNome;
  add("lCPF_CNPJ_ID_Canc", cons, Fonte(7));
  add("lEnderecoConsumidorCanc", EnderecoConsumidor(n), Fonte(7));
  regua();
  // Only one message fits here: the test environment goes before contingency, where the sale
  // receipt can show both.
  std::string msg;
  if (n.Ide.tpAmb == taHomologacao) msg = "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  else if (n.Ide.tpEmis != teNormal) msg = "EMITIDA EM CONTINGÊNCIA";
  add("lMensagemFiscalCanc", msg, Fonte(6, true));
  const std::string numero = FormatarNumeroDocumento ? ZerosEsquerda(std::to_string(n.Ide.nNF), 9) : std::to_string(n.Ide.nNF);
  add("lNumeroSerieCanc", "Número " + numero + " - " + "Série " + ZerosEsquerda(std::to_string(n.Ide.serie), 3), Fonte(7));
  add("lEmissaoViaCanc", "Emissão " + FormatarDataHora(n.Ide.dEmi) + " - " + "Via " +
                             (ViaConsumidor ? "Consumidor" : "Estabelecimento"),
      Fonte(7));
  regua();
  std::string url = n.infNFeSupl.urlChave;
  if (url.empty() && MotorNFe()) url = MotorNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
  Element& tc = b.Label("lTitConsulteChaveCanc", 0, y, W, 10, "Consulte pela Chave de Acesso em " + url, Fonte(7), Align::Center);
  TDFeReportPdf::DiminuirFonteSeNecessario(tc, 5);
  y += 11;
  add("", "CHAVE DE ACESSO", Fonte(7, true));
  // Goes by the status alone, whatever the emission type, so a contingency note without a status
  // shows the red text in place of its key, unlike on the sale receipt.
  const bool naoEnviada = p.cStat == 0;
  add("lChaveDeAcessoCanc", naoEnviada ? "NFC-E NÃO ENVIADA PARA SEFAZ" : FormatarChave(n.infNFe.ID), Fonte(7),
      naoEnviada ? kVermelho : 0);
  if (Cancelada) add("lCanceladaCanc", "NFC-e CANCELADA", Fonte(9, true));
  add("rllFisco", p.xMsg, Fonte(6));
  regua();
  add("", "Consulta via leitor de QR Code", Fonte(7));
  b.Add(DfeQrCode("imgQRCodeCanc", TextoQRCode(n), 0, y, W, 130));
  y += 132;
  add("lProtocoloCanc", "Protocolo de Autorização: " + p.nProt + " " + FormatarDataHora(p.dhRecbto), Fonte(6, true));
  add("lSistemaCanc", Sistema.empty() ? "Quorvane" : Sistema + "        ", Fonte(6));
  b.height = y + EspacoFinal;
  return r;
}

// The common end of all print methods. The flag resumido has no effect on a cancellation, and
// stream counts only when pdf is set: null then means a file.
void TNFeDANFCePdf::ImprimirRelatorio(const nfe::TNFe& n, bool cancelamento, bool resumido, bool pdf,
                                             std::ostream* stream) {
  report::Report r = cancelamento ? MontarCancelamento(n) : MontarVenda(n, resumido || !ImprimeItens);
  std::string titulo = NomeDocumento();
  // The default title ends in ".xml"; the file branch below swaps that for ".pdf".
  if (titulo.empty()) titulo = qv::text::CaracteresChave(n.infNFe.ID) + (cancelamento ? "-cancelado" : "") + "-nfe.xml";
  r.title = titulo;
  if (!pdf) {
    if (MostraPreview) {
      report::Preview({&r}, titulo);
      return;
    }
    report::PrintOptions o;
    o.copies = NumCopias() > 0 ? NumCopias() : 0;
    o.printer = Impressora;
    // The preview has already returned above, so the dialog appears exactly when no printer is
    // named.
    o.showDialog = !MostraPreview && Impressora.empty();
    o.jobTitle = titulo;
    report::Print({&r}, o);
    return;
  }
  if (stream) {
    // RenderPdf writes to a Qt device, so the PDF is built in memory first and then copied to the
    // standard stream. ArquivoPDFDireto isn't set on this path.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    report::RenderPdf({&r}, buf);
    stream->write(bytes.constData(), bytes.size());
    return;
  }
  // Any folder in the title is dropped and its extension replaced: "a/nota.xml" becomes "nota.pdf"
  // in the PDF folder. A title with a dot loses whatever follows the last one.
  const std::string arquivo =
      IncluirDelimitador(PathPDF()) + std::filesystem::path(titulo).replace_extension(".pdf").filename().string();
  // Creates the folder and raises if it can't, so it has to come before the rendering.
  const std::string final = TDFeReportPdf::AjustarFiltroPDF(*this, arquivo);
  report::RenderPdf({&r}, final);
  // Recorded after rendering, so an exception there leaves the earlier path in place.
  SetArquivoPDFDireto(final);
}

void TNFeDANFCePdf::ImprimirDANFE(const nfe::TNFe* ANFe) { ImprimirRelatorio(DefinirNFe(ANFe), false, false, false, nullptr); }
void TNFeDANFCePdf::ImprimirDANFEResumido(const nfe::TNFe* ANFe) {
  ImprimirRelatorio(DefinirNFe(ANFe), false, true, false, nullptr);
}
// The summary flag makes no difference here, as the cancellation form has no item list.
void TNFeDANFCePdf::ImprimirDANFECancelado(const nfe::TNFe* ANFe) {
  ImprimirRelatorio(DefinirNFe(ANFe), true, true, false, nullptr);
}
void TNFeDANFCePdf::ImprimirDANFEPDF(const nfe::TNFe* ANFe) { ImprimirRelatorio(DefinirNFe(ANFe), false, false, true, nullptr); }
void TNFeDANFCePdf::ImprimirDANFEPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  // Checked before the call because ImprimirRelatorio would take a null stream as a request to
  // write a file.
  if (!AStream) throw ENFeException("AStream precisa estar definido");
  ImprimirRelatorio(DefinirNFe(ANFe), false, false, true, AStream);
}
void TNFeDANFCePdf::ImprimirDANFEResumidoPDF(const nfe::TNFe* ANFe) {
  ImprimirRelatorio(DefinirNFe(ANFe), false, true, true, nullptr);
}
void TNFeDANFCePdf::ImprimirDANFEResumidoPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  if (!AStream) throw ENFeException("AStream precisa estar definido");
  ImprimirRelatorio(DefinirNFe(ANFe), false, true, true, AStream);
}
// The event's printout is the cancellation form of the note itself; no event data is read.
void TNFeDANFCePdf::ImprimirEVENTO(const nfe::TNFe* ANFe) { ImprimirDANFECancelado(ANFe); }
void TNFeDANFCePdf::ImprimirEVENTOPDF(const nfe::TNFe* ANFe) {
  ImprimirRelatorio(DefinirNFe(ANFe), true, true, true, nullptr);
}
void TNFeDANFCePdf::ImprimirEVENTOPDF(std::ostream* AStream, const nfe::TNFe* ANFe) {
  if (!AStream) throw ENFeException("AStream precisa estar definido");
  ImprimirRelatorio(DefinirNFe(ANFe), true, true, true, AStream);
}

}  // namespace printouts
