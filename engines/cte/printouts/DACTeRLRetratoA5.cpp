/*
 * Builds the report of one CT-e on a sheet 148 mm high as a fixed sequence of bands, and returns
 * it without writing any output. MontarA5 reads the document and the printout's settings, draws
 * most cells through Campo and Parte, and takes the protocol area, the cargo quantities and the
 * document rows from helpers shared with the DACTE code. Two flags taken from the document, normal
 * and aereo, decide which optional bands show, and the number of document rows decides whether the
 * closing ones do. Nothing here keeps state between calls.
 */
#include "engines/cte/CTe.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/cte/printouts/DACTeBlocos.h"
#include "engines/cte/printouts/DACTeRLRetrato.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace printouts {

namespace detail_dacte_a5 {

using namespace layout;
using namespace dacte;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::Pages;
namespace dc = dfeConversao;

constexpr const char* kFonte = "Times New Roman";
// Rows, not documents: each row holds two documents, so a page takes eight. The page break and the
// visibility of the closing bands both depend on it.
constexpr int kLinhasPagina = 4;

report::Font T() { return Fonte(5.25, false, kFonte); }
report::Font V(bool negrito = false) { return Fonte(6, negrito, kFonte); }

// The title takes the top 8 units and the value gets h - 9 below it, so h must be well above 9:
// the 18-high cells leave 9 for the value. The returned element is the value, not the title, so
// that a caller can restyle it, as the protocol cell does with its font.
Element& Campo(Band& b, const std::string& nome, double x, double y, double w, double h, const std::string& titulo,
               const std::string& valor, Align a = Align::Left) {
  b.Box(x, y, w, h);
  b.Label("", x + 2, y + 1, w - 4, 7, titulo, T()).minPt = 3;
  return b.Label(nome, x + 2, y + 8, w - 4, h - 9, valor, V(), a);
}

// The break goes in only once some text is there, so leading empty entries vanish while later ones
// keep their line: "", "A" gives "A", but "A", "", "B" gives three lines.
std::string Juntar(const std::vector<std::string>& l) {
  std::string t;
  for (const std::string& s : l) t += (t.empty() ? "" : "\n") + s;
  return t;
}

// The address comes apart from the party because each kind of party keeps it in a member of its
// own (enderReme, enderDest, enderExped, enderReceb). The block is always 42 high, four text rows
// 8 apart under the title row, and the bands that hold it are sized to that figure. The separators
// and captions print even when the data is blank.
void Parte(Band& b, double x, double y, double w, const std::string& titulo, const cte::TParte& p,
           const cte::TEndereco& e) {
  b.Box(x, y, w, 42);
  b.Label("", x + 2, y + 1, 60, 8, titulo, Fonte(5.25, true, kFonte));
  b.Label("", x + 62, y + 1, w - 64, 8, p.xNome, V(true));
  b.Label("", x + 2, y + 9, w - 4, 8, e.xLgr + ", " + e.nro + "  " + e.xCpl + " - " + e.xBairro, V());
  b.Label("", x + 2, y + 17, w * 0.65, 8, "MUNICÍPIO: " + e.xMun + " - " + e.UF, V());
  b.Label("", x + w * 0.65, y + 17, w * 0.35 - 2, 8, "CEP: " + FormatarCEP(e.CEP), V());
  b.Label("", x + 2, y + 25, w * 0.55, 8, "CNPJ/CPF: " + TfrmDACTeRL::FormatarCNPJCPF(p.CNPJCPF), V());
  b.Label("", x + w * 0.55, y + 25, w * 0.45 - 2, 8, "INSCRIÇÃO ESTADUAL: " + p.IE, V());
  b.Label("", x + 2, y + 33, w * 0.55, 8, "PAÍS: " + e.xPais, V());
  b.Label("", x + w * 0.55, y + 33, w * 0.45 - 2, 8, "FONE: " + FormatarFone(p.fone), V());
}

// Each band is completed before the next AddBand. Keep it so: the references point into the
// report's own list of bands and may not survive its growth. The order of the calls also sets the
// order of bands of one kind on the page.
report::Report MontarA5(const TCTeDACTeRL& d, const cte::TCTe& c) {
  report::Report r;
  r.pageHeight = std::round(report::MmToPx(148));
  r.margins = {7, 7, 7, 7};
  r.title = "CT-e: " + TfrmDACTeRL::FormatarNumero(c.ide.nCT);
  r.author = d.Sistema;
  // One unit less than the whole content width keeps the right-hand border of the outermost boxes
  // inside the margins.
  const double W = std::floor(r.ContentWidth()) - 1;
  // Complementary, annulment and other non-normal types lose the stubs, the cargo, the insurance,
  // the document rows and the air data, all of which hang on this flag.
  const bool normal = c.ide.tpCTe == cte::tcNormal;
  const bool aereo = c.ide.modal == dc::mdAereo;
  const std::string numero = TfrmDACTeRL::FormatarNumero(c.ide.nCT);
  const std::string serie = FormatarFloat("000", c.ide.serie);

  // Draws the receipt stub in whatever height the band has, so the header and the foot share it.
  // With 50 the frame is 46 high, the lower cells run from 16 to 46 and arrival and departure
  // split at 31; with 68 the cells reach 64 and the split falls at 40. The columns end at 180,
  // 380, W - 130 and W.
  auto canhoto = [&](Band& b, const std::string& rotuloNumero) {
    b.Box(0, 0, W, b.height - 4);
    b.Memo("", 3, 1, W - 130, 14, kDeclaracao, T());
    b.Box(0, 16, 180, b.height - 20);
    b.Label("", 2, 17, 60, 7, "NOME", T());
    b.Label("", 2, 17 + (b.height - 20) / 2, 60, 7, "RG", T());
    b.Box(180, 16, 200, b.height - 20);
    b.Label("", 182, b.height - 13, 196, 7, "ASSINATURA / CARIMBO", T(), Align::Center);
    b.Box(380, 16, W - 510, b.height - 20);
    const double meio = 16 + (b.height - 20) / 2;
    b.Line(380, meio, W - 130, meio);
    b.Label("", 382, 16, 120, 7, "CHEGADA DATA/HORA", T());
    b.Label("", 382, 22, 120, 8, "__/__/__    __:__", V());
    b.Label("", 382, meio, 120, 7, "SAÍDA DATA/HORA", T());
    b.Label("", 382, meio + 6, 120, 8, "__/__/__    __:__", V());
    b.Box(W - 130, 0, 130, b.height - 4);
    b.Label("", W - 128, 3, 126, 12, "CT-E", Fonte(9, true, kFonte), Align::Center);
    b.Label("rllNumCTe", W - 128, 18, 126, 10, rotuloNumero + numero, V(true), Align::Center);
    b.Label("rllSerie", W - 128, 30, 126, 10, "SÉRIE: " + serie, V(true), Align::Center);
  };
  Band& rec = r.AddBand("rlb_01_Recibo", BandKind::PageHeader, 50, Pages::First);
  canhoto(rec, "No ");
  // An air document never gets this stub, wherever PosCanhoto puts it: the air one below takes its
  // place, so at most one of the two header stubs shows.
  rec.visible = !aereo && d.PosCanhoto == dc::prCabecalho && normal;
  Band& aer = r.AddBand("rlb_01_Recibo_Aereo", BandKind::PageHeader, 146, Pages::First);
  aer.Box(0, 0, W, 142);
  aer.Memo("", 3, 2, W - 6, 10, kDeclaracao, T());
  aer.Memo("", 3, 14, W - 6, 50,
           kAvisoAereo,
           T());
  // Left half for the sender, right half for the receiver. The boxes start at 66 and are 76 high,
  // which closes them on the outer frame at 142.
  for (int lado = 0; lado < 2; ++lado) {
    const double x0 = lado * W / 2;
    aer.Box(x0, 66, W / 2, 76);
    aer.Label("", x0 + 2, 67, W / 2 - 4, 8, lado ? "DESTINATÁRIO / RECEBEDOR" : "EXPEDIDOR / REMETENTE",
              Fonte(6, true, kFonte), Align::Center);
    aer.Label("", x0 + 2, 80, 150, 8, "NOME", T());
    aer.Label("", x0 + 2, 98, 150, 8, "RG", T());
    aer.Label("", x0 + 2, 116, 150, 8, "DATA / HORA", T());
    aer.Label("", x0 + W / 4, 116, 150, 8, "ASSINATURA", T());
  }
  // PosCanhoto is not consulted here: a normal air document carries its stub at the top under
  // every setting.
  aer.visible = aereo && normal;

  // Header.
  Band& h = r.AddBand("rlb_02_Cabecalho", BandKind::PageHeader, 130);
  // Splits the header: the issuer on the left, the title, numbers, key and protocol on the right
  // in the remaining wr.
  const double xe = 330;
  h.Box(0, 0, xe - 2, 106);
  const std::vector<std::string> linhas = LinhasEmitente(d, c, false);
  DfeMontarEmitente(h, d,
                    {.x = 0, .y = 0, .w = xe - 2, .h = 104, .logoW = 90, .logoH = 80,
                     .fonteNome = Fonte(8, true, kFonte), .fonteLinhas = V(),
                     .expandido = {.x = 2, .y = 3, .w = 329, .h = 110}},
                    c.emit.xNome, linhas);
  const double wr = W - xe;
  h.Box(xe, 0, wr * 0.55, 36);
  h.Label("", xe, 2, wr * 0.55, 14, "DACTE", Fonte(11, true, kFonte), Align::Center);
  h.Memo("", xe + 2, 17, wr * 0.55 - 4, 18, "Documento Auxiliar do Conhecimento de Transporte Eletrônico", V(),
         Align::Center);
  Campo(h, "rllModal", xe + wr * 0.55, 0, wr * 0.45, 36, "MODAL", dc::TpModalToStrText(c.ide.modal), Align::Center);
  // The five cells of this row take 0.6, 0.6, 1.1, 0.7 and 2 of these units, 5 in all. Widening
  // one means narrowing another, or the row leaves the frame.
  const double w5 = wr / 5;
  Campo(h, "rllModelo", xe, 36, w5 * 0.6, 24, "MODELO", std::to_string(c.ide.modelo), Align::Center);
  Campo(h, "rllSerie", xe + w5 * 0.6, 36, w5 * 0.6, 24, "SÉRIE", serie, Align::Center);
  Campo(h, "rllNumCte", xe + w5 * 1.2, 36, w5 * 1.1, 24, "NÚMERO", numero, Align::Center);
  // The base's page total stays 0, so page 1 reads 01/00.
  Campo(h, "rllPageNumber", xe + w5 * 2.3, 36, w5 * 0.7, 24, "FOLHA", "0{PAGE}/00", Align::Center);
  Campo(h, "rllEmissao", xe + w5 * 3, 36, w5 * 2, 24, "DATA E HORA DE EMISSÃO", FormatarDataHora(c.ide.dhEmi),
        Align::Center);
  h.Box(xe, 60, wr, 46);
  h.Add(DfeBarrasChave("rlbCodigoBarras", qv::text::CaracteresChave(c.infCTe.Id), xe + 4, 62, wr - 8, 24));
  h.Label("", xe + 2, 86, 100, 7, "Chave de acesso", T());
  h.Label("rllChave", xe + 2, 94, wr - 4, 11, FormatarChave(c.infCTe.Id), Fonte(8, true, kFonte), Align::Center).minPt = 1;
  Campo(h, "rllTipoCte", 0, 106, 90, 24, "TIPO DO CT-E", pcteConversaoCTe::TipoCTeToDescricao(c.ide.tpCTe));
  Campo(h, "rllTipoServico", 90, 106, 100, 24, "TIPO DO SERVIÇO", pcteConversaoCTe::TipoServicoToDescricao(c.ide.tpServ));
  // The payer is one of the listed parties (toma03) or another one given in full (toma4). A name
  // in toma4 is the sign that the second form was used; without it the code falls back to toma03.
  Campo(h, "rllTomaServico", 190, 106, xe - 192, 24, "TOMADOR DO SERVIÇO",
        pcteConversaoCTe::TomadorToDescricao(!c.ide.toma4.xNome.empty() ? c.ide.toma4.toma : c.ide.toma03.Toma));
  // Kept for later as well: its linhaContingencia decides below whether the contingency sentence
  // joins the observations.
  const AreaProtocolo prot = dacte::Protocolo(d, c, {}, true);
  Campo(h, "rllProtocolo", xe, 106, wr * 0.65, 24, prot.legenda, prot.texto, Align::Center).font = V(true);
  Campo(h, "rllInscSuframa", xe + wr * 0.65, 106, wr * 0.35, 24, "INSC. SUFRAMA DO DESTINATÁRIO", c.dest.ISUF);

  // Operation and parties.
  Band& p = r.AddBand("rlb_03_DadosDACTe", BandKind::PageHeader, 81, Pages::First);
  Campo(p, "rllNatOperacao", 0, 0, W * 0.4, 20, "CFOP - NATUREZA DA OPERAÇÃO", Cfop(c));
  Campo(p, "rllOrigPrestacao", W * 0.4, 0, W * 0.3, 20, "ORIGEM DA PRESTAÇÃO", Local(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
  Campo(p, "rllDestPrestacao", W * 0.7, 0, W * 0.3, 20, "DESTINO DA PRESTAÇÃO", Local(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
  Parte(p, 0, 20, W / 2, "REMETENTE", c.rem, c.rem.enderReme);
  Parte(p, W / 2, 20, W / 2, "DESTINATÁRIO", c.dest, c.dest.enderDest);
  // 20 for the operation row plus 42 for the parties; the 81 given to AddBand would leave a gap of
  // 19 under them.
  p.height = 62;
  Band& red = r.AddBand("rlb_03_DadosRedespachoExpedidor", BandKind::PageHeader, 42, Pages::First);
  // The band appears when either party is named, and each half is drawn on its own condition. With
  // a receiver alone the left half stays empty and the receiver keeps its place on the right.
  red.visible = !c.exped.xNome.empty() || !c.receb.xNome.empty();
  if (!c.exped.xNome.empty()) Parte(red, 0, 0, W / 2, "EXPEDIDOR", c.exped, c.exped.enderExped);
  if (!c.receb.xNome.empty()) Parte(red, W / 2, 0, W / 2, "RECEBEDOR", c.receb, c.receb.enderReceb);

  // Cargo, insurance and taxes.
  Band& k = r.AddBand("rlb_04_DadosNotaFiscal", BandKind::PageHeader, 44, Pages::First);
  k.visible = normal;
  const cte::TInfCarga& carga = c.infCTeNorm.infCarga;
  Campo(k, "rllProdPredominante", 0, 0, W * 0.4, 18, "PRODUTO PREDOMINANTE", carga.proPred);
  Campo(k, "rllOutrasCaracCarga", W * 0.4, 0, W * 0.35, 18, "OUTRAS CARACTERÍSTICAS DA CARGA", carga.xOutCat);
  Campo(k, "rllVlrTotalMerc", W * 0.75, 0, W * 0.25, 18, "VALOR TOTAL DA MERCADORIA", "");
  const Quantidades q = QuantidadesCarga(c, true);
  static const char* const kTitulos[] = {"PESO BRUTO (Kg)", "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)",
                                         "CUBAGEM (M3)", "QTDE. VOLUMES (Unid)"};
  const double wq = W / 5;
  // The index ties three things together: the title in kTitulos, the quantity column and the
  // element name, rlmQtdUnidMedida1 to 5. Since a column may hold several lines, the memo grows
  // and the boxes are tied to the bottom of the band.
  for (int i = 0; i < 5; ++i) {
    k.Box(i * wq, 18, wq, 26).toBandBottom = true;
    k.Label("", i * wq + 2, 19, wq - 4, 7, kTitulos[i], T());
    k.Memo("rlmQtdUnidMedida" + std::to_string(i + 1), i * wq + 2, 26, wq - 4, 8, Juntar(q.coluna[i]), V()).autoGrow =
        true;
  }
  // Just the first insurance entry is printed. With none the pointer is null and the four cells
  // keep their titles over blank values.
  const cte::TSegCollectionItem* sg = c.infCTeNorm.seg.Count() > 0 ? &c.infCTeNorm.seg[0] : nullptr;
  Band& s = r.AddBand("rlb_04_Seguro", BandKind::PageHeader, 18, Pages::First);
  s.visible = normal;
  Campo(s, "rllNomeSeguradora", 0, 0, W / 4, 18, "NOME DA SEGURADORA", sg ? sg->xSeg : "");
  Campo(s, "rllResponsavel", W / 4, 0, W / 4, 18, "RESPONSÁVEL", sg ? pcteConversaoCTe::RspSegToDescricao(sg->respSeg) : "");
  Campo(s, "rllApolice", W / 2, 0, W / 4, 18, "NÚMERO DA APÓLICE", sg ? sg->nApol : "");
  Campo(s, "rllAverbacao", 3 * W / 4, 0, W / 4, 18, "NÚMERO DA AVERBAÇÃO", sg ? sg->nAver : "");

  // Values.
  Band& v = r.AddBand("rlb_06_ValorPrestacao", BandKind::PageHeader, 42, Pages::First);
  std::vector<std::string> comp[3];
  // Deals the components out in turn so that they read across the page: of five, the columns get 1
  // and 4, 2 and 5, and 3.
  for (int i = 0; i < c.vPrest.Comp.Count(); ++i)
    comp[i % 3].push_back(c.vPrest.Comp[i].xNome + ": " + Valor(c.vPrest.Comp[i].vComp.ToDouble()));
  const double wc = (W - 200) / 3;
  v.Box(0, 0, W - 200, 40).toBandBottom = true;
  for (int i = 0; i < 3; ++i) {
    v.Label("", i * wc + 2, 1, wc - 4, 7, "COMPONENTES DO VALOR DA PRESTAÇÃO", T());
    v.Memo("rlmComp" + std::to_string(i + 1), i * wc + 2, 9, wc - 4, 8, Juntar(comp[i]), V()).autoGrow = true;
  }
  Campo(v, "rllVlrTotServico", W - 200, 0, 200, 20, "VALOR TOTAL DO SERVIÇO", Valor(c.vPrest.vTPrest.ToDouble()),
        Align::Right);
  Campo(v, "rllVlrTotReceber", W - 200, 20, 200, 20, "VALOR A RECEBER", Valor(c.vPrest.vRec.ToDouble()), Align::Right);
  // The IBS and the CBS the document carries (no published layout places them yet).
  if (const dfe::ibscbs::Tributacao& t = c.imp.IBSCBS; !t.CST.empty()) {
    // The row exists only when the document has a CST for these taxes, so other documents lose no
    // height to it.
    Band& ib = r.AddBand("rlb_06_IbsCbs", BandKind::PageHeader, 20, Pages::First);
    // A CST can come without the group of amounts. The classification then prints alone, and
    // temGrupo keeps the base and the tax cells blank instead of showing zeros.
    const dfe::ibscbs::Grupo& g = t.gIBSCBS;
    const double w = W / 6;
    Campo(ib, "rllCSTIBSCBS", 0, 0, w, 18, "CST / CLASSIF. TRIB.", t.CST + " / " + t.cClassTrib);
    Campo(ib, "rllBaseIBSCBS", w, 0, w, 18, "BASE CÁLC. IBS/CBS", t.temGrupo ? Valor(g.vBC.ToDouble()) : "", Align::Right);
    Campo(ib, "rllVlrIBSUF", 2 * w, 0, w, 18, "VALOR IBS UF", t.temGrupo ? Valor(g.gIBSUF.v.ToDouble()) : "", Align::Right);
    Campo(ib, "rllVlrIBSMun", 3 * w, 0, w, 18, "VALOR IBS MUN.", t.temGrupo ? Valor(g.gIBSMun.v.ToDouble()) : "",
          Align::Right);
    Campo(ib, "rllVlrCBS", 4 * w, 0, w, 18, "VALOR CBS", t.temGrupo ? Valor(g.gCBS.v.ToDouble()) : "", Align::Right);
    // Falls back to the total of the service when the document does not state its own total with
    // the taxes.
    Campo(ib, "rllVlrTotDFe", 5 * w, 0, W - 5 * w, 18, "TOTAL C/ IBS E CBS",
          Valor((c.imp.temVTotDFe ? c.imp.vTotDFe : c.vPrest.vTPrest).ToDouble()), Align::Right);
  }

  // Road data, observations and marks.
  Band& o = r.AddBand("rlb_09_Obs", BandKind::PageHeader, 50, Pages::First);
  const cte::TRodo& rodo = c.infCTeNorm.rodo;
  Campo(o, "rllRntrcEmpresa", 0, 0, 110, 18, "RNTRC DA EMPRESA", rodo.RNTRC);
  Campo(o, "rllCIOT", 110, 0, 110, 18, "CIOT", rodo.CIOT);
  Campo(o, "rllLotacao", 220, 0, 50, 18, "LOTAÇÃO", rodo.lota == cte::ltSim ? "SIM" : "NÃO");
  // A zero date means none was given and leaves the cell blank rather than printing the calendar's
  // origin.
  Campo(o, "rllDtPrevEntrega", 270, 0, 110, 18, "DATA PREVISTA DE ENTREGA", rodo.dPrev > 0 ? FormatarData(rodo.dPrev) : "");
  o.Box(380, 0, W - 380, 18);
  o.Label("", 382, 5, W - 384, 9, "ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR", V(true), Align::Center);
  std::string obs = DfeQuebrasDeLinha(c.Compl.xObs, false);
  for (int i = 0; i < c.Compl.ObsCont.Count(); ++i)
    obs += (obs.empty() ? "" : "\n") + DfeQuebrasDeLinha(c.Compl.ObsCont[i].xCampo + ": " + c.Compl.ObsCont[i].xTexto, false);
  // Comes after the taxpayer's own text and fields, so it closes the observations. DPEC has its
  // own wording; the other contingency types share the second one.
  if (prot.linhaContingencia)
    obs += (obs.empty() ? "" : "\n") +
           std::string(c.ide.tpEmis == dc::teDPEC ? "DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil"
                                                  : "DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
  std::string fisco;
  for (int i = 0; i < c.Compl.ObsFisco.Count(); ++i)
    fisco += (fisco.empty() ? "" : "\n") + c.Compl.ObsFisco[i].xCampo + ": " + c.Compl.ObsFisco[i].xTexto;
  o.Box(0, 18, W * 0.7, 32).toBandBottom = true;
  o.Label("", 2, 19, 300, 7, "Observações - Informações Complementares", T());
  o.Memo("rlmObs", 2, 26, W * 0.7 - 4, 8, DfeQuebrasDeLinha(obs, true), V()).autoGrow = true;
  o.Box(W * 0.7, 18, W * 0.3, 32).toBandBottom = true;
  o.Label("", W * 0.7 + 2, 19, 200, 7, "RESERVADO AO FISCO", T());
  o.Memo("rlmObsFisco", W * 0.7 + 2, 26, W * 0.3 - 4, 8, DfeQuebrasDeLinha(DfeQuebrasDeLinha(fisco, false), true), V())
      .autoGrow = true;
  std::string marca;
  const int cStat = c.procCTe.cStat;
  // The first match wins, so a test document bears the homologation mark whatever its status, even
  // 101. In production a status of zero or less means no answer yet, 101 and 110 have fixed texts,
  // and others print the reason received. Only 100 leaves the mark empty, which hides it.
  if (c.ide.tpAmb == dc::taHomologacao) marca = "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  else if (cStat <= 0) marca = "CT-E NÃO ENVIADO PARA SEFAZ";
  else if (cStat == 101) marca = "CT-e CANCELADO";
  else if (cStat == 110) marca = "CT-e DENEGADO";
  else if (cStat != 100) marca = c.procCTe.xMotivo;
  // Lies over the observations box, from 22 to the band's end at 50, hence the grey.
  Element& mk = o.Label("rllMsgTeste", 0, 22, W, 28, marca, Fonte(20, true, kFonte), Align::Center);
  mk.color = 0x808080;
  mk.visible = !marca.empty();
  mk.minPt = 6;

  // Documents: titles on every page, four rows to a page.
  Band& t = r.AddBand("rlb_07_HeaderItens", BandKind::ColumnHeader, 11);
  for (int lado = 0; lado < 2; ++lado) {
    const double x0 = lado * W / 2;
    t.Box(x0, 0, W / 2, 11, kCinza);
    t.Label("", x0 + 2, 2, 60, 8, "TP DOC.", T());
    t.Label("", x0 + 64, 2, 126, 8, "CNPJ/CPF EMITENTE", T());
    t.Label("", x0 + 192, 2, W / 2 - 194, 8, "SÉRIE/NRO. DOCUMENTO", T());
  }
  // Types other than normal get no rows at all, which also lets the closing system line show,
  // since zero is within the page limit.
  const auto rows = normal ? TfrmDACTeRL::CriaDataSetDocumentos(dacte::Documentos(c, true))
                           : std::vector<TLinhaDocumentosDACTe>{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TLinhaDocumentosDACTe& l = rows[i];
    Band& b = r.AddBand("rlb_08_Itens", BandKind::Detail, 16);
    // Row index 4 opens the second page. Nine documents make five rows: eight documents stay on
    // the first page and the ninth goes over.
    b.newPageBefore = i > 0 && i % kLinhasPagina == 0;
    // Draws one of the two documents of a row. The number column starts at 192, right after the
    // 128 of the document column (64 + 128). A blank number frees that space, and the text may
    // then run to 290, capped so it stays inside its half. An empty second half still gets its
    // frame.
    auto metade = [&](double x0, const std::string& tipo, const std::string& doc, const std::string& num) {
      b.Box(x0, 0, W / 2, 16);
      b.Label("", x0 + 2, 3, 60, 10, tipo, V());
      // A key takes the document column too when the number is blank.
      const double wdoc = qv::text::Apara(num).empty() ? 290 : 128;
      b.Label("", x0 + 64, 3, std::min(wdoc, W / 2 - 66), 10, doc, V());
      if (!qv::text::Apara(num).empty()) b.Label("", x0 + 192, 3, W / 2 - 194, 10, num, V());
    };
    metade(0, l.TIPO_1, l.CNPJCPF_1, l.DOCUMENTO_1);
    metade(W / 2, l.TIPO_2, l.CNPJCPF_2, l.DOCUMENTO_2);
  }

  Band& ae = r.AddBand("rlb_12_ModAereo", BandKind::Summary, aereo && normal ? 60 : 0);
  ae.visible = aereo && normal;
  if (ae.visible) {
    const cte::TAereo& a = c.infCTeNorm.aereo;
    Campo(ae, "rllCaracAdServico", 0, 0, W / 2, 20, "CARACTERÍSTICAS ADICIONAIS DO SERVIÇO", c.Compl.xCaracSer);
    Campo(ae, "rllCaracAdTransporte", W / 2, 0, W / 2, 20, "CARACTERÍSTICAS ADICIONAIS DO TRANSPORTE", c.Compl.xCaracAd);
    Campo(ae, "rllNumOCA", 0, 20, 120, 20, "NÚMERO OPERACIONAL", a.nOCA);
    Campo(ae, "rllCL", 120, 20, 60, 20, "CL", a.tarifa.CL);
    Campo(ae, "rllCodigoTarifa", 180, 20, 80, 20, "CÓDIGO", a.tarifa.cTar);
    Campo(ae, "rllValorTarifa", 260, 20, 100, 20, "VALOR", FormatarFloat(",0.00", a.tarifa.vTar.ToDouble()), Align::Right);
    // An absent number stays blank instead of turning into a row of zeros.
    Campo(ae, "rllMinuta", 360, 20, W - 360, 20, "NÚMERO DA MINUTA", a.nMinu.empty() ? "" : ZerosEsquerda(a.nMinu, 10));
    Campo(ae, "rllRetira", 0, 40, 60, 20, "RETIRA", c.ide.retira == cte::rtSim ? "SIM" : "NÃO");
    Campo(ae, "rllDadosRetira", 60, 40, W - 60, 20, "DADOS RELATIVOS A RETIRADA DA CARGA", c.ide.xDetRetira);
  }
  // Air documents are left out because they already carry a stub at the top.
  const bool rodapeStub = normal && !aereo && d.PosCanhoto == dc::prRodape;
  Band& foot = r.AddBand("rlb_18_Recibo", BandKind::Summary, rodapeStub ? 68 : 0);
  // With more than four rows, that is from the ninth document on, neither this stub nor the system
  // line below is shown.
  foot.visible = rodapeStub && rows.size() <= kLinhasPagina;
  if (rodapeStub) canhoto(foot, "N° ");
  Band& sis = r.AddBand("rlb_17_Sistema", BandKind::Summary, 13);
  sis.visible = rows.size() <= kLinhasPagina;
  DfeLinhaSistema(sis, 0, 2, W, "DATA E HORA DA IMPRESSÃO: ", d.Sistema + " - " + d.Usuario, Fonte(6, false, kFonte));
  return r;
}

}  // namespace detail_dacte_a5

report::Report TfrmDACTeRLRetratoA5::Montar(const TCTeDACTeRL& d, const cte::TCTe& c) {
  return detail_dacte_a5::MontarA5(d, c);
}

}  // namespace printouts
