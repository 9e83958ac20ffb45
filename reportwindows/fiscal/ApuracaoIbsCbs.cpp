// "Apuração do IBS e da CBS": the month's IBS and CBS of the consumption-tax reform, by state and
// municipality: what the company's sales and other outgoing notes charged (debits), what its purchases
// and returns brought back (credits) and the balance, for the IBS of the state, the IBS of the
// municipality and the CBS, with each state's sums and the month's. The month's documents are the
// server's one reading of them (relatorio.ibscbs_documentos).
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::reports {

namespace apuracao_ibscbs {

using qv::data::ftCurrency;
using qv::data::ftInteger;
using qv::data::ftString;
using report::Align;

// A format of two parts: the one after the semicolon serves negative amounts and puts the minus
// ahead of the symbol. A balance goes negative when credits exceed debits.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kMes = "grpMes";
constexpr const char* kNomesMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                       "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Built once and shared by the state footer and the month's totals, so both add up the same nine
// amounts. Each name must match a column field in Layout and a field in the report's field list.
// The order is debit, credit and balance for each tax in turn.
const std::vector<std::string>& Somas() {
  static const std::vector<std::string> s{"DEBITOIBSUF",  "CREDITOIBSUF",  "SALDOIBSUF", "DEBITOIBSMUN", "CREDITOIBSMUN",
                                          "SALDOIBSMUN", "DEBITOCBS",     "CREDITOCBS", "SALDOCBS"};
  return s;
}

// The detail columns come first, since the state footer copies each sum's position from the column
// above it.
report::DataReport Layout() {
  TOpcoesQuadro o;
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Apuração do IBS e da CBS", o);
  const auto d = Align::Right;
  Colunas(r, {{"Município", "MUNICIPIO", 2.8},
              {"IBS UF Débito", "DEBITOIBSUF", 1, kMoeda, d},
              {"IBS UF Crédito", "CREDITOIBSUF", 1, kMoeda, d},
              {"IBS UF Saldo", "SALDOIBSUF", 1, kMoeda, d},
              {"IBS Mun. Débito", "DEBITOIBSMUN", 1, kMoeda, d},
              {"IBS Mun. Crédito", "CREDITOIBSMUN", 1, kMoeda, d},
              {"IBS Mun. Saldo", "SALDOIBSMUN", 1, kMoeda, d},
              {"CBS Débito", "DEBITOCBS", 1, kMoeda, d},
              {"CBS Crédito", "CREDITOCBS", 1, kMoeda, d},
              {"CBS Saldo", "SALDOCBS", 1, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "UF", "UF:");
  // Drops the footer elements AdicionaGrupo made, so that the state line holds its caption and the
  // nine sums placed below.
  g.footer.elements.clear();
  const report::Font negrito{"Segoe UI", 8, true, false};
  g.footer.Label("ppLabelTotalUF", 4, 2, 160, 14, "Total do estado", negrito);
  for (const std::string& campo : Somas()) {
    // The detail element's name is "ppDBText" plus the field. Its x and width put the sum under
    // its column; a field with no column gets no sum here.
    const report::Element* coluna = r.detail.Find("ppDBText" + campo);
    if (!coluna) continue;
    report::Element& e = g.footer.Label("ppDBCalcUF" + campo, coluna->x, 2, coluna->w, 14, "", negrito, Align::Right);
    e.field = campo;
    e.aggregate = report::Element::Aggregate::Sum;
    e.format = kMoeda;
  }
  ResumoTotais(r, Somas(), "Total do mês:", kMoeda);
  return r;
}

}  // namespace apuracao_ibscbs

ReportDef DefRelApuracaoIbsCbs() {
  using namespace apuracao_ibscbs;
  VarianteDef v;
  // One filter supplies both parts: its index is the month counted from 0, its integer the year.
  // The last day is the first of the next month less one day, so February ends on the 28th or 29th
  // without a table: 1 February, 1 March, then back one day.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    const int mes = e.Indice(kMes) + 1, ano = e.Inteiro(kMes);
    const qv::data::Date inicio(ano, mes, 1);
    return q.Rel_ApuracaoIbsCbs(cds, inicio, inicio.AddMeses(1).AddDias(-1));
  };
  v.titulo = "Apuração do IBS e da CBS";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   // Keeps the read inside the twelve names: index 2 gives "Março", and an index
                   // of -1 would read the first name.
                   const int mes = std::clamp(e.Indice(kMes), 0, 11);
                   return "Mês de referência: " + std::string(kNomesMeses[mes]) + "/" + std::to_string(e.Inteiro(kMes));
                 })},
                 ""}};
  // The field names tie the server's rows to the columns and sums of Layout. CODMUNICIPIO is
  // carried in the rows but has no printed column.
  return DefRelatorio("TForm_Rel_ApuracaoIbsCbs", "Apuração do IBS e da CBS")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(MesAno(kMes, "Mês de referência", "cbMesApuracao", "edtAnoApuracao"))
      .campos({{"UF", ftString, 2},
               {"CODMUNICIPIO", ftInteger},
               {"MUNICIPIO", ftString, 60},
               {"DEBITOIBSUF", ftCurrency},
               {"CREDITOIBSUF", ftCurrency},
               {"SALDOIBSUF", ftCurrency},
               {"DEBITOIBSMUN", ftCurrency},
               {"CREDITOIBSMUN", ftCurrency},
               {"SALDOIBSMUN", ftCurrency},
               {"DEBITOCBS", ftCurrency},
               {"CREDITOCBS", ftCurrency},
               {"SALDOCBS", ftCurrency}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
