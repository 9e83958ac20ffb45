/*
 * Turns a label list into printable pages: MontaDadosImpressao copies the list into a second data
 * set with one row per printed label, and report::Expand lays those rows out. The layout is the
 * one built in code by EtiquetaPadrao or a template file read through ModeloOuPadrao.
 * LigaNutricional wraps the layout's rowStyle, so it has to run after the layout is obtained and
 * before MontaEtiquetas uses it. The functions that walk the list move its cursor and then put it
 * back, so the list must not be walked by anyone else meanwhile.
 */
#include "registers/janelas/ImpressaoEtiqueta.h"

#include "platform/data/DataSet.h"
#include "core/base/Erros.h"
#include "platform/report/Barcode.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ModeloEtiqueta.h"
#include "reports/framework/Relatorio.h"

#include <cmath>
#include <deque>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qv::registers {

namespace impressao_detail {

using report::Align;
using report::Element;
using report::ElementKind;
using report::Font;
using report::MmToPx;

// The margin applies to all four sides, which leaves 100 - 2 * 3 = 94 by 70 - 2 * 3 = 64 mm for
// the content.
constexpr double kLargura = 100, kAltura = 70, kMargem = 3;  // millimetres

// Positions and sizes come in millimetres and are converted here. The result is a plain label; a
// caller that wants a memo or a barcode changes the kind afterwards.
Element Campo(const char* nome, const char* campo, double x, double y, double w, double h, Font f,
              Align a = Align::Left, const char* formato = "") {
  Element e;
  e.kind = ElementKind::Label;
  e.name = nome;
  e.field = campo;
  e.format = formato;
  e.x = MmToPx(x);
  e.y = MmToPx(y);
  e.w = MmToPx(w);
  e.h = MmToPx(h);
  e.font = f;
  e.align = a;
  return e;
}

// A barcode of an empty field draws nothing: its element is hidden.
void OcultaCodigosVazios(report::Band& banda) {
  // Works by exclusion: whatever is not a label, memo, line or box counts as a barcode. It looks
  // at the text, so it must run once the row's values are in the band.
  for (Element& e : banda.elements)
    if (e.kind != ElementKind::Label && e.kind != ElementKind::Memo && e.kind != ElementKind::Line &&
        e.kind != ElementKind::Box && !e.field.empty() && e.text.empty())
      e.visible = false;
}

}  // namespace impressao_detail

using namespace impressao_detail;

void MontaDadosImpressao(const qv::data::DataSet& lista, qv::data::DataSet& dbImpressao) {
  auto& origem = const_cast<qv::data::DataSet&>(lista);  // the cursor walks and comes back
  dbImpressao.Close();
  dbImpressao.ClearFieldDefs();
  std::vector<int> campos;  // the list's fields the print rows carry
  for (int i = 0; i < origem.FieldCount(); ++i) {
    const auto& f = origem.Fields(i);
    if (f.FieldName() == "MARCADO" || f.FieldName() == "EXISTEINFNUTRICIOANAL") continue;
    // Both lists grow in the same turn, so position k in campos is also the field position k in
    // dbImpressao; the copy below depends on it.
    campos.push_back(i);
    dbImpressao.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
  }
  dbImpressao.CreateDataSet();
  const int volta = origem.RecNo();
  for (origem.First(); !origem.Eof(); origem.Next()) {
    const double quantidade = origem.FieldByName("QUANTIDADETIQUETA").AsFloat();
    // The 1e-9 absorbs floating-point noise: 2.0000000001 prints 2 labels instead of 3, while 2.6
    // still rounds up to 3.
    const auto copias = quantidade > 0 ? static_cast<int>(std::ceil(quantidade - 1e-9)) : 0;
    for (int c = 0; c < copias; ++c) {
      dbImpressao.Append();
      for (std::size_t k = 0; k < campos.size(); ++k) {
        const auto& f = origem.Fields(campos[k]);
        // The zero date and a promotion of 0 print as nothing.
        if (f.IsNull() || (f.DataType() == qv::data::ftDate && f.AsDate().IsZero()) ||
            (f.FieldName() == "VALORPROMOCIONAL" && f.AsFloat() == 0))
          continue;
        // A field skipped above stays unset in the new row, and the built-in layout reads an unset
        // VALORPROMOCIONAL as no promotion.
        dbImpressao.Fields(static_cast<int>(k)).SetValue(f.Value());
      }
      dbImpressao.Post();
    }
  }
  if (volta > 0) origem.SetRecNo(volta);
  dbImpressao.First();
}

report::DataReport EtiquetaPadrao() {
  report::DataReport d;
  d.frame.title = "Etiqueta";
  d.frame.pageWidth = MmToPx(kLargura);
  d.frame.pageHeight = MmToPx(kAltura);
  d.frame.margins = {kMargem, kMargem, kMargem, kMargem};
  const double w = kLargura - 2 * kMargem;
  d.detail.name = "Etiqueta";
  // 70 - 6 - 0.5 = 63.5 mm, half a millimetre short of the height between the margins.
  d.detail.height = MmToPx(kAltura - 2 * kMargem - 0.5);
  d.detail.newPageBefore = true;
  auto& b = d.detail;
  Element empresa = Campo("Empresa", "RAZAO", 0, 0, w, 4, {"Arial", 7});
  empresa.companyField = true;
  b.Add(empresa);
  Element descricao = Campo("Descricao", "DESCRICAO", 0, 5, w, 11, {"Arial", 11, true});
  descricao.kind = ElementKind::Memo;
  b.Add(descricao);
  b.Label("RotuloPreco", MmToPx(0), MmToPx(18), MmToPx(12), MmToPx(10), "R$", {"Arial", 14, true});
  b.Add(Campo("Preco", "PRECO", 12, 17, w - 12, 11, {"Arial", 24, true}, Align::Right, "#,0.00"));
  b.Label("RotuloPromocao", MmToPx(0), MmToPx(29), MmToPx(30), MmToPx(5), "Promoção R$", {"Arial", 10, true});
  b.Add(Campo("Promocao", "VALORPROMOCIONAL", 30, 29, 25, 5, {"Arial", 10, true}, Align::Left, "#,0.00"));
  b.Label("RotuloCodigo", 0, MmToPx(35), MmToPx(12), MmToPx(4), "Código:", {"Arial", 7});
  b.Add(Campo("Codigo", "CODIGOEXTERNO", 12, 35, 25, 4, {"Arial", 7}));
  b.Label("RotuloEntrada", MmToPx(50), MmToPx(35), MmToPx(14), MmToPx(4), "Entrada:", {"Arial", 7});
  b.Add(Campo("Entrada", "DATA_ENTRADA", 64, 35, w - 64, 4, {"Arial", 7}));
  Element barras = Campo("CodigoBarras", "CODIGOBARRAS", 10, 41, w - 20, 15, {});
  // Code 39 is only the starting kind; the rowStyle below may change it row by row.
  barras.kind = ElementKind::Barcode39;
  b.Add(barras);
  b.Add(Campo("TextoBarras", "CODIGOBARRAS", 0, 57, w, 4, {"Arial", 8}, Align::Center));
  // The elements are found by the names given above, so renaming one means renaming it here too.
  d.rowStyle = [](report::Band& banda, const report::IRowSource& linhas, int linha) {
    const bool promocao = !linhas.At(linha, "VALORPROMOCIONAL").IsNull();
    banda.Find("RotuloPromocao")->visible = promocao;
    banda.Find("Promocao")->visible = promocao;
    Element* barras = banda.Find("CodigoBarras");
    // An empty answer from Ean13 means the text is no valid EAN-13, and the element stays Code 39.
    if (!report::Ean13(barras->text).empty()) barras->kind = ElementKind::BarcodeEAN13;
    OcultaCodigosVazios(banda);
  };
  return d;
}

report::DataReport ModeloOuPadrao(const std::string& arquivo) {
  if (arquivo.empty()) return EtiquetaPadrao();
  try {
    report::DataReport d = report::LeModeloEtiqueta(arquivo);
    // A template gets only the empty-barcode rule; the promotion and EAN-13 rules belong to the
    // built-in layout.
    d.rowStyle = [](report::Band& banda, const report::IRowSource&, int) { OcultaCodigosVazios(banda); };
    return d;
  } catch (const std::runtime_error& e) {
    throw qv::core::AppError(e.what());
  }
}

std::string ChavesNutricionais(const qv::data::DataSet& lista) {
  auto& origem = const_cast<qv::data::DataSet&>(lista);  // the cursor walks and comes back
  const int volta = origem.RecNo();
  std::set<std::int64_t> vistas;
  std::string chaves;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    const auto& tem = origem.FieldByName("EXISTEINFNUTRICIOANAL");
    if (tem.IsNull() || !tem.AsBoolean()) continue;
    const std::int64_t chave = origem.FieldByName("CODIGO").AsInteger();
    // A product may stand on several rows, but its key enters once, at its first appearance: 7, 9,
    // 7 gives "(7, 9)".
    if (!vistas.insert(chave).second) continue;
    chaves += (chaves.empty() ? "" : ", ") + std::to_string(chave);
  }
  if (volta > 0) origem.SetRecNo(volta);
  return chaves.empty() ? chaves : "(" + chaves + ")";
}

void LigaNutricional(report::DataReport& modelo, std::shared_ptr<const report::IRowSource> nutricional) {
  const std::string_view prefixo = report::kCampoNutricional;
  // The previous rowStyle moves into the new one and runs first, so the layout's own rules still
  // hold.
  modelo.rowStyle = [antes = std::move(modelo.rowStyle), nutricional = std::move(nutricional), prefixo](
                        report::Band& banda, const report::IRowSource& linhas, int linha) {
    if (antes) antes(banda, linhas, linha);
    const std::string produto = linhas.At(linha, "CODIGO").Plain();
    std::vector<int> dela;  // the product's nutrition rows
    if (nutricional)
      for (int n = 0; n < nutricional->Count(); ++n)
        if (nutricional->At(n, "CODPRODUTO").Plain() == produto) dela.push_back(n);
    // The elements are gathered in a new list because one nutrition element can become several or
    // none, which would disturb the loop over the band.
    std::deque<Element> elementos;
    for (Element& e : banda.elements) {
      if (!e.field.starts_with(prefixo)) {
        elementos.push_back(std::move(e));
        continue;
      }
      const std::string campo = e.field.substr(prefixo.size());
      for (std::size_t k = 0; k < dela.size(); ++k) {
        Element copia = e;
        copia.field = campo;
        // Row k sits k element heights lower: with y 200 and h 12, the third row (k = 2) lands at
        // 224.
        copia.y = e.y + static_cast<double>(k) * e.h;
        // The text is set here because the value comes from a nutrition row, not from the label's
        // row.
        copia.text = report::FormatValue(nutricional->At(dela[k], campo), e.format);
        elementos.push_back(std::move(copia));
      }
    }
    banda.elements = std::move(elementos);
  };
}

report::Report MontaEtiquetas(const qv::data::DataSet& lista, const report::IRowSource* empresa,
                              const report::DataReport& modelo) {
  qv::data::DataSet dbImpressao;
  MontaDadosImpressao(lista, dbImpressao);
  // The rows are local to this call, so Expand must be done with them when it returns.
  const auto linhas = qv::reports::LinhasDe(dbImpressao);
  return report::Expand(modelo, *linhas, empresa);
}

report::Report MontaEtiquetas(const qv::data::DataSet& lista, const report::IRowSource* empresa) {
  return MontaEtiquetas(lista, empresa, EtiquetaPadrao());
}

}  // namespace qv::registers
