/*
 * Lays out two printouts as reports of positioned bands, lines and labels, and hands finished
 * reports to an output. The booklet turns each row of a data set into one band holding the same
 * stub drawn twice. The thermal receipt is a single band filled from a structure whose texts
 * arrive already split into lines. Small helpers turn fields and company data into printable text,
 * so a missing value leaves a blank or a zero amount instead of stopping the print. The output is
 * a function kept for the whole process, and while it is empty the reports go to the preview.
 */
#include "finance/janelas/receber/ImpressoesCobranca.h"

#include "core/net/DAOConexao.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"

namespace qv::finance {

namespace {

using report::Align;
using report::Font;

// Without a connection object the text is empty, so the stub is still laid out, just with its
// company lines blank.
std::string EmpresaImpressao(const char* nome) {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

// A field absent from the query and a null one both print as blank, so a row lacking an optional
// column still gives a full stub.
std::string TextoLinha(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  if (!f || f->Value().IsEmptyOrNull()) return {};
  return f->AsString();
}

std::string DataLinha(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  // The null test comes before the conversion, so an undated title leaves the space blank instead
  // of printing some default date.
  if (!f || f->Value().IsEmptyOrNull()) return {};
  return f->AsDate().ToString();
}

// Unlike the text and date helpers, an absent field is printed as a zero amount after the currency
// sign, not as a blank.
std::string DinheiroLinha(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return "R$ " + (f ? f->AsCurrency() : qv::data::Currency()).Formata(2);
}

// The sign goes before the currency symbol: minus five is negated first and comes out as "-R$ "
// followed by the positive amount.
std::string MoedaTermica(qv::data::Currency v) {
  return v < qv::data::Currency() ? "-R$ " + (-v).Formata(2) : "R$ " + v.Formata(2);
}

// One stub of the booklet at `x` in band `b`, `w` wide.
void Canhoto(report::Band& b, const qv::data::DataSet& ds, double x, double w, const std::string& logo,
             const std::string& via, const std::string& sufixo) {
  const Font normal{"Arial", 8};
  const Font negrito{"Arial", 8, true};
  const Font titulo{"Arial", 9, true};
  // The frame runs from 4 to 240, inside the 252 high band, which leaves a gap before the next
  // title's stubs. The last text, the signature at 190 to 204, stays within it.
  b.Box(x, 4, w, 236, report::kNoColor, 0.8);
  double topo = 8;
  if (!logo.empty()) {
    auto& img = b.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppImage" + sufixo;
    img.x = x + 4;
    img.y = topo;
    img.w = 60;
    img.h = 40;
    img.imageData = logo;
  }
  // The text column starts at 68 whether or not there is a logo, so the heading does not shift
  // when the image is left out.
  const double tx = x + 68, tw = w - 72;
  b.Label("FANTASIA" + sufixo, tx, topo, tw, 14, EmpresaImpressao("FANTASIA"), titulo);
  b.Label("RAZAO" + sufixo, tx, topo + 14, tw, 12, EmpresaImpressao("RAZAO"), normal).minPt = 6;
  b.Label("CNPJ" + sufixo, tx, topo + 26, tw, 12, "CNPJ: " + EmpresaImpressao("CNPJ"), normal);
  b.Label("VIA" + sufixo, x + 4, topo + 44, w - 8, 12, via, negrito, Align::Right);
  b.Line(x, topo + 58, x + w, topo + 58, 0.5);
  double y = topo + 62;
  b.Label("", x + 4, y, 44, 14, "Nome :", negrito);
  b.Label("NOMECLIENTE" + sufixo, x + 48, y, w - 52, 14, TextoLinha(ds, "NOMECLIENTE"), normal).minPt = 6;
  y += 18;
  const double meio = w / 2;
  // Draws a caption and its value in one half of the stub. The value starts 70 in and is `meio -
  // 76` wide, so it ends 6 short of the half's edge and cannot run into the neighbouring caption.
  auto par = [&](double px, double py, const char* rotulo, const std::string& campo, const std::string& valor) {
    b.Label("", x + px + 4, py, 66, 14, rotulo, negrito);
    b.Label(campo + sufixo, x + px + 70, py, meio - 76, 14, valor, normal);
  };
  par(0, y, "Emissão", "DATAEMISSAO", DataLinha(ds, "DATAEMISSAO"));
  par(meio, y, "Nº Título", "NUMERO", TextoLinha(ds, "NUMERO"));
  par(0, y + 18, "Vencimento", "DATAVENCIMENTO", DataLinha(ds, "DATAVENCIMENTO"));
  par(meio, y + 18, "Parcela", "PARCELA", TextoLinha(ds, "PARCELA"));
  par(0, y + 36, "Valor", "VALOR", DinheiroLinha(ds, "VALOR"));
  par(meio, y + 36, "Acréscimo", "ACRESCIMO", DinheiroLinha(ds, "ACRESCIMO"));
  par(0, y + 54, "Desconto", "DESCONTO", DinheiroLinha(ds, "DESCONTO"));
  par(meio, y + 54, "Valor Pago", "VALORPAGO", DinheiroLinha(ds, "VALORPAGO"));
  y += 80;
  b.Label("PAGOEM" + sufixo, x + 4, y, w - 8, 14, "Pago em:  ____ /____ /____", normal);
  b.Label("ASSINATURA" + sufixo, x + 4, y + 22, w - 8, 14, "Assinatura : ________________________________", normal);
}

// Returned by reference so that the setter can replace the very object the print call reads; it
// starts out empty.
SaidaCobranca& SaidaImpressao() {
  static SaidaCobranca s;
  return s;
}

}  // namespace

// The rows are walked with the data set's own cursor, hence the const cast; the caller's row is
// put back at the end. A closed data set gives a report with a title and no bands.
report::Report MontaCarne(const qv::data::DataSet& linhas) {
  report::Report r;
  r.title = "Carnê";
  const double largura = r.ContentWidth();
  // Twelve units are kept between the stubs: the second begins at `w + 12` and the cut line runs
  // down the middle of the gap, at `w + 6`.
  const double w = (largura - 12) / 2;
  const std::string logo = LogoRelatorio();
  auto& ds = const_cast<qv::data::DataSet&>(linhas);
  const int atual = ds.Active() ? ds.RecNo() : 0;
  int n = 0;
  if (ds.Active())
    for (ds.First(); !ds.Eof(); ds.Next()) {
      auto& b = r.AddBand("ppCarne" + std::to_string(++n), report::BandKind::Detail, 252);
      Canhoto(b, ds, 0, w, logo, "Via Empresa", "");
      // The cut between the two stubs.
      b.Line(w + 6, 4, w + 6, 240, 0.5).dotted = true;
      // The suffix keeps the element names of the two stubs apart within the band, as in NUMERO
      // and NUMERO2.
      Canhoto(b, ds, w + 12, w, logo, "Via Cliente", "2");
    }
  // An empty data set has no row to return to, so the cursor is moved back only when the number
  // taken was above zero.
  if (ds.Active() && atual > 0) ds.SetRecNo(atual);
  return r;
}

report::Report MontaReciboTermica(const TDadosReciboTermica& d) {
  report::Report r;
  r.title = "Recibo";
  r.pageWidth = report::MmToPx(80);
  r.unlimitedHeight = true;
  r.margins = {2, 2, 3, 3};
  // Read after the page width and margins are set, since the positions below are computed from the
  // narrow paper's width.
  const double w = r.ContentWidth();
  const Font normal{"Arial", 7};
  const Font negrito{"Arial", 7, true};
  const Font titulo{"Arial", 9, true};
  auto& b = r.AddBand("ppReciboTermica", report::BandKind::Detail, 370);
  const std::string logo = LogoRelatorio();
  // Everything below is placed relative to `y`, so without a logo the whole receipt moves up by
  // 44. With one, the last line ends at 348, within the band's 370.
  double y = 0;
  if (!logo.empty()) {
    auto& img = b.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppimgReciboTermica";
    img.x = w / 2 - 40;
    img.y = 0;
    img.w = 80;
    img.h = 40;
    img.imageData = logo;
    y = 44;
  }
  b.Label("EMPRESA", 0, y, w, 14, d.empresa, titulo, Align::Center).minPt = 6;
  b.Label("CNPJIE", 0, y + 14, w, 12, "CNPJ: " + d.cnpj + "  IE: " + d.ie, normal, Align::Center);
  b.Label("ENDERECO1", 0, y + 26, w, 12, d.endereco1, normal, Align::Center).minPt = 5;
  b.Label("ENDERECO2", 0, y + 38, w, 12, d.endereco2, normal, Align::Center).minPt = 5;
  y += 54;
  b.Line(0, y, w, y, 0.5);
  y += 4;
  b.Label("", 0, y, 60, 14, "Recibo:", negrito);
  b.Label("NUMERO", 60, y, w / 2 - 60, 14, d.numero, titulo);
  b.Label("", w / 2, y, 40, 14, "Valor:", negrito);
  b.Label("VALOR", w / 2 + 40, y, w / 2 - 40, 14, MoedaTermica(d.total), titulo, Align::Right);
  y += 20;
  b.Label("", 0, y, w, 12, "Recebemos de:", negrito);
  b.Label("CLIENTE1", 0, y + 12, w, 12, d.cliente1, normal);
  b.Label("CLIENTE2", 0, y + 24, w, 12, d.cliente2, normal);
  y += 40;
  b.Label("", 0, y, w, 12, "Quantia de:", negrito);
  b.Label("EXTENSO1", 0, y + 12, w, 12, d.extenso1, normal);
  b.Label("EXTENSO2", 0, y + 24, w, 12, d.extenso2, normal);
  y += 40;
  b.Label("", 0, y, w, 12, "Recebimento do(s) Título(s) Nº:", negrito);
  // The title list has a fixed box 60 high; the step of 76 that follows covers the caption, the
  // box and a small gap.
  b.Memo("TITULOS", 0, y + 12, w, 60, d.titulos, normal);
  y += 76;
  b.Label("CIDADEDATA", 0, y, w, 12, d.cidadeData, normal, Align::Center);
  b.Line(10, y + 40, w - 10, y + 40, 0.5);
  b.Label("EMPRESARODAPE", 0, y + 42, w, 12, d.empresa, normal, Align::Center).minPt = 5;
  auto& via = b.Label("ppViaCliente", 0, y + 58, w, 12, "*Via Cliente", negrito, Align::Right);
  // The label is added either way and only hidden, so the layout is the same for both copies.
  via.visible = d.viaCliente;
  return r;
}

void SetSaidaCobranca(SaidaCobranca saida) { SaidaImpressao() = std::move(saida); }

// The reports are passed as pointers and stay the caller's, so they must live at least until this
// call returns.
void ImprimeCobranca(const std::vector<const report::Report*>& relatorios, const std::string& titulo) {
  if (SaidaImpressao())
    SaidaImpressao()(relatorios, titulo);
  else
    report::Preview(relatorios, titulo);
}

}  // namespace qv::finance
