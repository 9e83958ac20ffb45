/*
 * Loads one cash shift's closing figures, lays them out as a report and writes that report to a
 * PDF. The three steps are separate calls: the loader fills a plain structure from the database,
 * the builder turns it into bands, and the last function renders the finished report. Two layouts
 * share the header, the comparison table, the totals per payment form and the footer; the short
 * one then prints three movement sums, the detailed one lists the movements and the products sold.
 * The detailed layout needs data loaded with the analytic flag on, because the row sets are read
 * only then. The seven payment kinds are matched by array position throughout, so their order ties
 * loading and layout together.
 */
#include "finance/janelas/caixa/ImpressaoFechamentoCaixa.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "finance/caixa/FechamentoCaixa.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

namespace {

// Column names double as keys for the element names in the report. Index i here must mean the same
// kind as index i in the caption arrays and in the presented, conferred and computed figures.
// Index 0 is special: the closing record keeps cash under "ESPECIE", not "DINHEIRO".
constexpr const char* kCampos[7] = {"DINHEIRO", "CARTAO", "CHEQUE", "NOTAS", "CREDITOUSO", "CARTEIRADIGITAL",
                                    "TRANSFERENCIABANCARIA"};
constexpr const char* kLinhas[7] = {"Espécie", "Cartão", "Cheques", "Notas", "Crédito Usado", "Carteiras Digitais",
                                    "Transferência Bancária"};

// A column that is absent or null counts as 0, so the printout cannot tell an unfilled amount from
// a real zero.
double Num(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

std::string Reais(double v) { return "R$ " + Currency::FromDouble(v).Formata(2); }

// Without a connection instance the result is an empty string, so a report can still be built,
// with the company data blank in its footer.
std::string CampoEmpresa(const char* nome) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

}  // namespace

// Reads the shift, its conference and its closing record by the same shift code, then copies the
// figures out, so the result does not depend on these local data sets. The shift's own row is
// mandatory and is checked before the other two reads; a missing conference is accepted.
std::unique_ptr<ImpressaoFechamentoCaixa> CarregaImpressaoFechamentoCaixa(std::int64_t codCaixa, bool analitico) {
  auto d = std::make_unique<ImpressaoFechamentoCaixa>();
  DataSet caixa, conf, fech;
  caixa::TCaixa c;
  c.SetFiltro("CODIGO", qv::core::tcIgual, Variant(codCaixa));
  caixa::TurnoCaixa::Le(c, caixa);
  if (caixa.IsEmpty()) throw qv::core::AppError("Informe fechamento para continuar!");
  caixa::TConferenciaCaixa cf;
  cf.SetFiltro("CODCAIXA", qv::core::tcIgual, Variant(codCaixa));
  caixa::TurnoCaixa::Le(cf, conf);
  caixa::TFechamentoCaixa fc;
  fc.SetFiltro("CODCAIXA", qv::core::tcIgual, Variant(codCaixa));
  caixa::TurnoCaixa::Le(fc, fech);

  d->data = caixa.FieldByName("DATAHORAFECHAMENTO").AsString();
  d->turno = caixa.FieldByName("TURNO").AsString() + "º TURNO ";
  d->pdv = caixa.FieldByName("NOMEPDV").AsString();
  d->usuario = caixa.FieldByName("NOMEUSUARIO").AsString();
  d->status = caixa.FieldByName("STATUS").AsString();
  d->conferido = caixa.FieldByName("CONFERIDO").AsString();
  // Without a stored conference the conferred column repeats what the point of sale presented.
  const DataSet& conferido = conf.IsEmpty() ? caixa : conf;
  if (!conf.IsEmpty()) {
    // Looked up with a null check, so a conference set lacking this column leaves the name blank.
    if (const auto* f = conf.FindField("NOMEUSUARIO")) d->usuarioConferencia = f->AsString();
  }
  for (int i = 0; i < 7; ++i) {
    d->apresentado[i] = Num(caixa, kCampos[i]);
    d->conferencia[i] = Num(conferido, kCampos[i]);
    // Computed cash comes from "ESPECIE"; the other six kinds use the same column name in all the
    // sets.
    d->apurado[i] = Num(fech, i == 0 ? "ESPECIE" : kCampos[i]);
  }
  d->sangria = Num(fech, "SANGRIA");
  d->suprimento = Num(fech, "SUPRIMENTO");
  d->despesa = Num(fech, "DESPESA");
  // Undoes the movements contained in the cash figure: supplies are taken out, withdrawals and
  // expenses put back. With ESPECIE 500, supplies 100, withdrawals 200 and expenses 50 this gives
  // 500 - 100 + 200 + 50 = 650.
  d->dinheiroFc = Num(fech, "ESPECIE") - d->suprimento + d->sangria + d->despesa;
  if (analitico) {
    caixa::TurnoCaixa::CarregaRelacao(caixa::Relacao::Sangria, codCaixa, d->sangrias);
    caixa::TurnoCaixa::CarregaRelacao(caixa::Relacao::Suprimento, codCaixa, d->suprimentos);
    caixa::TurnoCaixa::CarregaRelacao(caixa::Relacao::Despesa, codCaixa, d->despesas);
    qv::reports::TConsulta q;
    q.PegaProdutosVendidosCaixaImpressao(codCaixa, d->produtos);
  }
  return d;
}

// Builds the bands in printing order from data already loaded and does no shift queries of its
// own; only the logo, the company fields and the current time come from outside the structure. The
// flag chooses the layout and should be the opposite of the one given to the loader.
report::Report MontaImpressaoFechamentoCaixa(const ImpressaoFechamentoCaixa& d, bool sintetico) {
  using report::Align;
  report::Report r;
  // Only the short layout announces a missing conference in its title; the detailed one keeps the
  // plain title whatever the flag says.
  const bool semConferencia = sintetico && d.conferido != "S";
  r.title = semConferencia ? "Fechamento de Caixa - Sem Conferência" : "Fechamento de Caixa";
  const double w = r.ContentWidth();
  const report::Font normal{"Arial", 9};
  const report::Font negrito{"Arial", 9, true};

  auto& cab = r.AddBand(sintetico ? "pprImpressaoFechamentoCaixa" : "pprImpressaoFechamentoCaixaAnalitico",
                        report::BandKind::Title, 120);
  if (const std::string logo = LogoRelatorio(); !logo.empty()) {
    auto& img = cab.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppImage1";
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  cab.Label("ppTitulo", 120, 4, w - 240, 24, r.title, report::Font{"Arial", 14, true}, Align::Center);
  cab.Label("ppImpressao", w - 200, 4, 200, 16, qv::data::DateTime::Agora().ToString(), normal, Align::Right);
  // The short layout hides the closing date, caption and value together, while the shift's status
  // is "A"; the detailed layout shows it in every case.
  const bool mostraData = !sintetico || d.status != "A";
  auto& lData = cab.Label("ppLblData", 120, 36, 110, 16, "Data Fechamento:", negrito);
  auto& vData = cab.Label("DATA", 230, 36, 200, 16, d.data, normal);
  lData.visible = vData.visible = mostraData;
  cab.Label("ppLblTurno", 120, 54, 110, 16, "Turno:", negrito);
  cab.Label("TURNO", 230, 54, 200, 16, d.turno, normal);
  cab.Label("ppLblPdv", 440, 36, 110, 16, "Nome do PDV:", negrito);
  cab.Label("PDV", 550, 36, w - 550, 16, d.pdv, normal);
  cab.Label("ppLblUsuario", 440, 54, 110, 16, "Usuário PDV:", negrito);
  cab.Label("USUARIO", 550, 54, w - 550, 16, d.usuario, normal);
  cab.Label("ppLblConferencia", 120, 72, 130, 16, "Usuário Conferência:", negrito);
  cab.Label("USUARIOCONFERENCIA", 250, 72, 300, 16, d.usuarioConferencia, normal);

  // The comparison table.
  const double col0 = 0, colW0 = 200, colW = (w - colW0) / 4;
  // The first 40 units hold the two-line heading and its rule, and rows follow every 18. The
  // seventh row starts at 40 + 18 * 6 = 148 and the totals at 170, which ends at 186 inside the
  // band's 202. Another payment kind needs a taller band as well as longer arrays.
  auto& tab = r.AddBand("ppComparativo", report::BandKind::Detail, 40 + 18 * 9);
  tab.Label("ppCabApresentado", colW0, 2, colW, 16, "Apresentado PDV", negrito, Align::Right);
  tab.Label("ppCabConferencia", colW0 + colW, 2, colW, 16, "Conferência", negrito, Align::Right);
  tab.Label("ppCabApurado", colW0 + 2 * colW, 2, colW, 16, "Apurado", negrito, Align::Right);
  tab.Label("ppCabDiferenca", colW0 + 3 * colW, 2, colW, 16, "Diferença", negrito, Align::Right);
  tab.Label("ppCabDinheiro", col0, 2, colW0, 16, "Dinheiro + Suprimento", normal);
  tab.Label("ppCabDinheiro2", col0, 18, colW0, 16, "+ Sangria - Despesas", normal);
  tab.Line(0, 36, w, 36, 0.5);
  double totA = 0, totC = 0, totF = 0, totD = 0;
  for (int i = 0; i < 7; ++i) {
    const double y = 40 + 18 * i;
    // Conferred minus computed, so a shortage is negative: 480 conferred against 500 computed
    // prints -20. When no conference is stored, the presented amount stands in the first place.
    const double dif = d.conferencia[i] - d.apurado[i];
    totA += d.apresentado[i];
    totC += d.conferencia[i];
    totF += d.apurado[i];
    totD += dif;
    const std::string n = kCampos[i];
    tab.Label("ppLinha" + n, col0, y, colW0, 16, kLinhas[i], normal);
    tab.Label("VALOR" + n + "CAIXA", colW0, y, colW, 16, Reais(d.apresentado[i]), normal, Align::Right);
    tab.Label("VALOR" + n + "CONF", colW0 + colW, y, colW, 16, Reais(d.conferencia[i]), normal, Align::Right);
    tab.Label("VALOR" + n + "FC", colW0 + 2 * colW, y, colW, 16, Reais(d.apurado[i]), normal, Align::Right);
    tab.Label("DIFERENCA" + n, colW0 + 3 * colW, y, colW, 16, Reais(dif), normal, Align::Right);
  }
  const double yTot = 40 + 18 * 7 + 4;
  tab.Line(0, yTot - 2, w, yTot - 2, 0.5);
  tab.Label("ppTotais", col0, yTot, colW0, 16, "Totais", negrito);
  tab.Label("TOTALAPRESENTADO", colW0, yTot, colW, 16, Reais(totA), negrito, Align::Right);
  tab.Label("TOTALCONFERENCIA", colW0 + colW, yTot, colW, 16, Reais(totC), negrito, Align::Right);
  tab.Label("TOTALAPURADO", colW0 + 2 * colW, yTot, colW, 16, Reais(totF), negrito, Align::Right);
  tab.Label("TOTALDIFERENCA", colW0 + 3 * colW, yTot, colW, 16, Reais(totD), negrito, Align::Right);

  auto& formas = r.AddBand("ppTotalizadores", report::BandKind::Detail, 30 + 18 * 7);
  formas.Label("ppFormas", 0, 6, w / 2, 16, "Totalizadores por forma de pagamento", negrito);
  // Same order as the column names, but with its own wording: the first entry reads "Dinheiro"
  // here and "Espécie" in the comparison table.
  const char* const nomesFormas[7] = {"Dinheiro", "Cartão", "Cheque", "Notas", "Crédito Usado", "Carteiras Digitais",
                                      "Transferência Bancária"};
  for (int i = 0; i < 7; ++i) {
    formas.Label(std::string("ppForma") + kCampos[i], 0, 26 + 18 * i, 200, 16, nomesFormas[i], normal);
    // Cash shows the figure with the movements undone, so it can differ from the computed cash in
    // the table above, for example 650 here against 500 there. The other kinds print the same
    // computed amount in both places.
    formas.Label(std::string("ppFormaValor") + kCampos[i], 200, 26 + 18 * i, 150, 16,
                 Reais(i == 0 ? d.dinheiroFc : d.apurado[i]), normal, Align::Right);
  }
  // The short layout prints the movement sums stored in the closing record. The detailed one adds
  // up the listed rows instead, so its totals come from a different source.
  if (sintetico) {
    auto& mov = r.AddBand("ppMovimentacao", report::BandKind::Detail, 30 + 18 * 3);
    mov.Label("ppMovimentacaoTitulo", 0, 6, w / 2, 16, "Totalizadores de Movimentação", negrito);
    const std::pair<const char*, double> linhas[] = {{"Sangria", d.sangria}, {"Suprimento", d.suprimento},
                                                     {"Despesas", d.despesa}};
    for (int i = 0; i < 3; ++i) {
      mov.Label(std::string("ppMov") + linhas[i].first, 0, 26 + 18 * i, 200, 16, linhas[i].first, normal);
      mov.Label(std::string("ppMovValor") + linhas[i].first, 200, 26 + 18 * i, 150, 16, Reais(linhas[i].second),
                normal, Align::Right);
    }
  } else {
    // Prints one movement list as a title band, one band per row and a total band. The title also
    // goes into the band names, so each call must pass a different one.
    auto lista = [&](const char* titulo, const DataSet& dsConst) {
      // Walking the rows moves the data set's cursor, which a const reference does not allow. The
      // values are left alone, but the cursor ends past the last row; the loop's First() makes a
      // second build start from the top again.
      auto& ds = const_cast<DataSet&>(dsConst);
      auto& t = r.AddBand(std::string("ppTitulo") + titulo, report::BandKind::Detail, 40);
      t.Label(std::string("ppLista") + titulo, 0, 4, w, 16, titulo, negrito);
      const char* const cols[] = {"Funcionário", "Descrição", "Data", "Valor Total"};
      const double xs[] = {0, 160, 480, 620}, ws[] = {155, 315, 135, w - 620};
      for (int c = 0; c < 4; ++c) t.Label(std::string("ppCol") + titulo + cols[c], xs[c], 22, ws[c], 16, cols[c], negrito,
                                          c == 3 ? Align::Right : Align::Left);
      Currency soma;
      int n = 0;
      // A set that was never opened skips the loop, yet its heading and total band are still
      // printed, unlike the products section, which disappears when it has no rows.
      if (ds.Active())
        for (ds.First(); !ds.Eof(); ds.Next()) {
          // The running number keeps row band names distinct: ppLinhaSangria1, ppLinhaSangria2 and
          // so on.
          auto& l = r.AddBand(std::string("ppLinha") + titulo + std::to_string(++n), report::BandKind::Detail, 16);
          const Currency v = ds.FieldByName("VALOR").AsCurrency();
          soma += v;
          const std::string textos[] = {ds.FieldByName("NOMEUSUARIO").AsString(), ds.FieldByName("OBS").AsString(),
                                        ds.FieldByName("DATAHORA").AsString(), "R$ " + v.Formata(2)};
          for (int c = 0; c < 4; ++c)
            l.Label("ppCampo" + std::to_string(c), xs[c], 0, ws[c], 14, textos[c], normal,
                    c == 3 ? Align::Right : Align::Left);
        }
      auto& s = r.AddBand(std::string("ppTotal") + titulo, report::BandKind::Detail, 22);
      s.Line(0, 2, w, 2, 0.5);
      s.Label(std::string("ppTotalGeral") + titulo, w - 300, 4, 300, 16, "Total Geral: R$ " + soma.Formata(2), negrito,
              Align::Right);
    };
    lista("Sangria", d.sangrias);
    lista("Suprimento", d.suprimentos);
    lista("Despesas", d.despesas);
    auto& ds = const_cast<DataSet&>(d.produtos);
    if (ds.Active() && !ds.IsEmpty()) {
      auto& t = r.AddBand("ppProdutos", report::BandKind::Detail, 40);
      t.Label("ppProdutosTitulo", 0, 4, w, 16, "Relação de Produtos Vendidos", negrito);
      const char* const cols[] = {"Descrição", "Quantidade", "Valor Unitário", "Valor Total"};
      const double xs[] = {0, 360, 480, 620}, ws[] = {355, 115, 135, w - 620};
      for (int c = 0; c < 4; ++c)
        t.Label(std::string("ppColProduto") + std::to_string(c), xs[c], 22, ws[c], 16, cols[c], negrito,
                c == 0 ? Align::Left : Align::Right);
      Currency soma;
      int n = 0;
      for (ds.First(); !ds.Eof(); ds.Next()) {
        const Currency preco = ds.FieldByName("PRECO").AsCurrency();
        const double qtd = ds.FieldByName("QUANTIDADE").AsFloat();
        // Each line is rounded before it is added, so the grand total sums exactly the line values
        // handed to the rows. A price of 2.30 and a quantity of 1.5 give 3.45.
        const Currency total = qv::data::ArredondaAbnt(preco * Currency::FromDouble(qtd));
        soma += total;
        auto& l = r.AddBand("ppProduto" + std::to_string(++n), report::BandKind::Detail, 16);
        const std::string textos[] = {ds.FieldByName("DESCRICAO").AsString(), ds.FieldByName("QUANTIDADE").AsString(),
                                      "R$ " + preco.Formata(2), "R$ " + total.Formata(2)};
        for (int c = 0; c < 4; ++c)
          l.Label("ppProdutoCampo" + std::to_string(c), xs[c], 0, ws[c], 14, textos[c], normal,
                  c == 0 ? Align::Left : Align::Right);
      }
      auto& s = r.AddBand("ppTotalProdutos", report::BandKind::Detail, 22);
      s.Line(0, 2, w, 2, 0.5);
      s.Label("ppTotalGeralProdutos", w - 300, 4, 300, 16, "Total Geral: R$ " + soma.Formata(2), negrito, Align::Right);
    }
  }
  auto& rodape = r.AddBand("ppRodape", report::BandKind::PageFooter, 20);
  rodape.Label("ppEmpresa", 0, 2, w - 210, 16, CampoEmpresa("RAZAO") + "  CNPJ: " + CampoEmpresa("CNPJ"), normal);
  // The braces go into the label as they are, since the page count is not known while the bands
  // are being built.
  rodape.Label("ppPagina", w - 200, 2, 200, 16, "Página {PAGE} de {PAGES}", normal, Align::Right);
  return r;
}

// Creates the destination folder when the path names one, then renders. A bare file name has no
// parent and skips that step, leaving the error code clear.
void SalvaImpressaoFechamentoCaixaPdf(const report::Report& r, const std::filesystem::path& arquivo) {
  std::error_code erro;
  // The error-code overload reports failure without throwing, which lets the next line raise the
  // application's own error with the folder's name. A folder that already exists is not an error.
  if (arquivo.has_parent_path()) std::filesystem::create_directories(arquivo.parent_path(), erro);
  if (erro) throw qv::core::AppError("Não foi possível criar a pasta " + arquivo.parent_path().string() + ".");
  report::RenderPdf({&r}, arquivo.string());
}

}  // namespace qv::finance
