// "Relação Caixa Consolidado": one line of the consolidated cash closings of a period, with the
// totals per means of payment, for one terminal, shift and cost centre when asked.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStyle>

namespace qv::reports {

namespace {

// Prints one consolidated closing as a list of captions and values instead of a grid of rows. The
// dialog's filters turn into bindings, each with an optional condition, and the query member
// receives just the dataset to fill. Either the closing period or the shift opening period
// restricts the dates, never both, and PeriodoUsado makes the subtitle follow the same choice. The
// filter names below link the declarations, bindings, checks, subtitle and the icon added when the
// dialog is created.
constexpr const char* kFechamento = "grpPeriodoFechamento";
constexpr const char* kAbertura = "chkFiltraDataAberturaPdv";
constexpr const char* kPdv = "chkFiltrarPDV";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kCentro = "cbFiltroCentroCusto";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// Gives the name of the filter whose dates apply. It mirrors the two opposite date bindings in
// DefRelFechamentoCaixa; if their condition changes, this must change with it or the subtitle will
// show the wrong period.
std::string PeriodoUsado(Estado e) { return e.Marcado(kAbertura) ? kAbertura : kFechamento; }

report::DataReport LayoutFechamento() {
  report::DataReport r = ppRelatorio("Relatório Fechamento de caixa Sintético");
  // The pairs give caption and field in printing order, and each field name must also be declared
  // in the report's campos. The twelve masks at the end match the twelve pairs one for one, so
  // adding a line means raising that count too.
  LinhasLegendaValor(r,
                     {{"Dinheiro", "DINHEIRO"},
                      {"Cheques", "CHEQUE"},
                      {"Cartão", "CARTAO"},
                      {"Notas", "NOTAS"},
                      {"Carteira Digital", "CARTEIRADIGITAL"},
                      {"Transf. Bancária", "TRANSFBANCARIA"},
                      {"Total de Vendas", "TOTALVENDAS"},
                      {"Sangria", "SANGRIAS"},
                      {"Despesas", "DESPESAS"},
                      {"Suprimentos", "SUPRIMENTOS"},
                      {"Total em Espécie", "TOTALESPECIE"},
                      {"Total em Documentos", "TOTALDOCUMENTOS"}},
                     std::vector<std::string>(12, kMoeda));
  return r;
}

}  // namespace

// Puts the terminal filter and the single variant together first, then moves both into the
// definition; neither local may be used after that.
ReportDef DefRelFechamentoCaixa() {
  using qv::data::Variant;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "btnPesquisaPdv", "edtPDV", "TPdv", "DESCRICAO");
  // A new look-up starts by dropping the terminal chosen before.
  pdv.limpaAntes = true;
  VarianteDef v;
  // An entry with an empty condition applies on every run: the company and CONSOLIDADO equal to
  // "S". The others join when their box is ticked. The two date entries carry opposite conditions,
  // so exactly one is in force: ticking the opening filter restricts DATAABERTURA and releases
  // DATAFECHAMENTO.
  v.ligacoes = {
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kAbertura), "DATAABERTURA", qv::data::ftDate, qv::core::tcBetween, Inicio(kAbertura), Fim(kAbertura)},
      {NaoMarcado(kAbertura), "DATAFECHAMENTO", qv::data::ftDate, qv::core::tcBetween, Inicio(kFechamento),
       Fim(kFechamento)},
      {Marcado(kPdv), "CODPDV", qv::data::ftInteger, qv::core::tcIgual, Chave(kPdv), {}},
      {Marcado(kTurno), "TURNOPDV", qv::data::ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
      {Marcado(kCentro), "CODCENTROCUSTO", qv::data::ftInteger, qv::core::tcIgual, ChaveCombo(kCentro), {}},
      {{}, "CONSOLIDADO", qv::data::ftString, qv::core::tcIgual, Literal(Variant("S")), {}},
  };
  // Takes no dates or keys, because the values travel in the bindings above.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_FechamentoCaixa(cds); };
  v.titulo = "Relatório Fechamento de Caixa";
  // The pieces print in this order, and those with a condition appear only when it holds. With
  // opening dates and shift 2 ticked, the text has the period, the opening mark and "- Turno: 2 ".
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                    // The name is resolved once, so start and end come from the same filter.
                    const std::string f = PeriodoUsado(e);
                    return "Movimento " + DataCurta(e.Inicio(f)) + " a " + DataCurta(e.Fim(f));
                  }),
                  Fixo(" - (Abertura Turno)", Marcado(kAbertura)),
                  Peca([](Estado e) { return "- C.Custo : " + e.Nome(kCentro) + " "; }, Marcado(kCentro)),
                  Peca([](Estado e) { return "- PDV: " + e.Nome(kPdv) + " "; }, Marcado(kPdv)),
                  Peca([](Estado e) { return "- Turno: " + std::to_string(e.Inteiro(kTurno)) + " "; },
                       Marcado(kTurno))},
                 ""}};
  // The checks borrow the failure predicate from a ready-made rule and pair it with this report's
  // own message, which is why the rules are built with an empty text. The cost centre has its own
  // predicate: it fails if the box is ticked while the combo's item has an empty or null value.
  return DefRelatorio("TForm_Rel_FechamentoCaixa", "Relatório Fechamento de Caixa")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kFechamento, "dedtDataInicial", "dedtDataFinal", "Período Fechamento"))
      .filtro(PeriodoMarcado(kAbertura, "Filtrar Período Abertura Turno", "dedtAberturaTurnoInicio",
                             "dedtAberturaTurnoFinal", kFechamento))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(ComboClasse(kCentro, "Filtrar Centro de Custo", "lcbCentroCusto", "TCentroCusto"))
      .checa(ChaveInvalida(kPdv, "").falha, "Selecione um PDV válido!")
      .checa([](Estado e) { return e.Marcado(kCentro) && e.ValorItem(kCentro).IsEmptyOrNull(); },
             "Selecione um Centro de Custo válido!")
      .checa(PeriodoInvertido(kFechamento, "").falha, "A data inicial é maior que a data final!")
      .campos({{"DINHEIRO", qv::data::ftCurrency},
               {"CHEQUE", qv::data::ftCurrency},
               {"CARTAO", qv::data::ftCurrency},
               {"NOTAS", qv::data::ftCurrency},
               {"DESPESAS", qv::data::ftCurrency},
               {"TOTALVENDAS", qv::data::ftCurrency},
               {"SANGRIAS", qv::data::ftCurrency},
               {"SUPRIMENTOS", qv::data::ftCurrency},
               {"TOTALESPECIE", qv::data::ftCurrency},
               {"TOTALDOCUMENTOS", qv::data::ftCurrency},
               {"CARTEIRADIGITAL", qv::data::ftFloat},
               {"TRANSFBANCARIA", qv::data::ftFloat}})
      .layout("ppRelatorio", LayoutFechamento)
      .variante(std::move(v))
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // The closing date is the day the terminal closed the shift, which users mistake for
        // the opening day.
        auto* grupo = d.findChild<QGroupBox*>(kFechamento);
        // The group box becomes the parent, so Qt destroys the label together with it.
        auto* img = new QLabel(grupo);
        img->setPixmap(img->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
        img->setObjectName(QStringLiteral("imgPeriodoFechamento"));
        img->setToolTip(QStringLiteral("Data referente ao dia em que o caixa foi fechado no sistema PDV."));
        // Position 2 places the icon after the first two items of the row. If the group's first
        // layout item is not a box layout, the cast gives null and the icon is not inserted.
        if (auto* linha = qobject_cast<QBoxLayout*>(grupo->layout()->itemAt(0)->layout())) linha->insertWidget(2, img);
      })
      .build();
}

}  // namespace qv::reports
