// Every report definition, walked through the registry offscreen: its named controls and defaults,
// "Voltar", the statement its default filters send (against a golden file), the empty answer in
// its style and a small answer laid out; then the filters that change each statement.
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "datamodel/Mapeamento.h"
#include "platform/report/DataReport.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/Export.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/EntradasRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LayoutConsignacao.h"
#include "reportwindows/sales/Form_Grafico_VendasPorHorario.h"
#include "reportwindows/sales/Form_Rel_VendasPorHorario.h"
#include "reportwindows/finance/ResultadoEconomico.h"
#include "reportwindows/finance/DemonstrativoResultado.h"
#include "reportwindows/finance/RendimentosFuturos.h"
#include "reportwindows/finance/Balancete.h"
#include "reportwindows/fiscal/Rel_ResumoSintegra.h"
#include "reportwindows/sales/PedidoPorVendedorUseCase.h"
#include "reportwindows/stock/GiroVenda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTimeEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QChart>
#include <QChartView>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <tuple>

using namespace qv::reports;
using qv::data::Variant;
using Linhas = std::vector<std::vector<Variant>>;

namespace {

class Ocupado : public QWidget, public IVisualizadorRelatorio {
 public:
  void ExecutaAcao(TAcoesRelatorio) override {}
  bool Gerando() const override { return true; }
};

// A small answer for each definition and what its laid-out report must show.
struct Amostra {
  Linhas linhas;
  std::vector<std::string> textos;
  std::vector<Linhas> depois;  // the answers of the further statements (sub-reports, second targets)
  // What a user must pick before any statement goes (a required product), set before the run.
  std::function<void(TForm_Rel_Declarativo&)> prepara;
};

// A look-up's pick as the search would leave it.
void Escolhe(TForm_Rel_Declarativo& d, const char* codigo, const char* nome, qint64 chave, const char* texto,
             const char* descricao) {
  auto* c = d.findChild<qv::core::gui::TButtonEdit*>(codigo);
  c->Tag = chave;
  c->setText(texto);
  d.findChild<QLineEdit*>(nome)->setText(descricao);
}

std::string Hoje() { return QDate::currentDate().toString("dd/MM/yyyy").toStdString(); }
std::string MesInicio() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString("dd/MM/yyyy").toStdString(); }
std::string MesFim() {
  const QDate d(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  return d.addMonths(1).addDays(-1).toString("dd/MM/yyyy").toStdString();
}


// A client record as the register lists it (key, person, …, fee flags and values, code, name).
std::vector<Variant> Cliente(int chave, int pessoa, int codigo, const char* nome) {
  return {chave, pessoa, 0.0, 0.0, "N", Variant(), "", Variant(), 0.0, Variant(), "S", 10, 50.0, "S", 5, 10, 120.0,
          codigo, nome};
}

// Two cheques received of one bank, one passed on and written off, in cents.
Linhas ChequesReceber() {
  const Variant m(qv::data::Date(2024, 5, 31)), b(qv::data::Date(2024, 6, 10)), c(qv::data::Date(2024, 6, 11));
  return {{"0001", "12345", "501", b, m, "BANCO DO BRASIL", "JOSE DA SILVA", "MERCADO BOM", Variant(), "PRIMEIRA PARCELA",
           Variant(), "", "CAIXA", "", 0.1},
          {"0001", "12345", "502", b, m, "BANCO DO BRASIL", "MARIA SOUZA", "MERCADO BOM", c, "", c, "ATACADO SUL",
           "CAIXA", "SUSTADO", 0.2}};
}

// Three receivable titles of the synthetic list: an employee's open one, two received of another
// client, the amounts adding up in cents.
Linhas TitulosReceber() {
  const Variant m(qv::data::Date(2024, 5, 31)), v(qv::data::Date(2024, 6, 10)), r(qv::data::Date(2024, 6, 12));
  return {{3, "A", 70, 7, "ANA", "FUNCIONÁRIOS", m, v, Variant(), 0.1, 0.0},
          {3, "R", 80, 8, "COMERCIAL DE ALIMENTOS BOA VISTA LTDA", "OUTROS", m, v, r, 0.2, 0.1},
          {3, "R", 80, 8, "COMERCIAL DE ALIMENTOS BOA VISTA LTDA", "OUTROS", m, v, r, 0.3, 0.1}};
}

// A line of the P3 book: an exit of `quantidade` at 10 each on note `numero` of 31/05/2024, the stock
// after it equal to the quantity.
std::vector<Variant> P3Linha(int codigo, const char* nome, int numero, double quantidade) {
  return {codigo, std::string(nome) + " " + std::to_string(codigo), "UN", "10063021", quantidade, "NF-e", 1, numero,
          Variant(qv::data::Date(2024, 5, 31)), 31, "5102", "S", "3", quantidade, quantidade * 10, 0.0};
}

std::map<std::string, Amostra> Amostras() {
  const Variant d(qv::data::Date(2024, 5, 31));
  return {
      {"TForm_Rel_FechamentoCaixa",
       {{{10.5, 20.0, 30.0, 40.0, 5.0, 107.5, 2.0, 1.0, 4.5, 97.0, 3.5, 4.0}},
        {"Relatório Fechamento de caixa Sintético", "Movimento " + MesInicio() + " a " + MesFim(),
         "Dinheiro: | R$ 10,50", "Cheques: | R$ 20,00", "Cartão: | R$ 30,00", "Notas: | R$ 40,00",
         "Carteira Digital: | R$ 3,50", "Transf. Bancária: | R$ 4,00", "Total de Vendas: | R$ 107,50",
         "Sangria: | R$ 2,00", "Despesas: | R$ 5,00", "Suprimentos: | R$ 1,00", "Total em Espécie: | R$ 4,50",
         "Total em Documentos: | R$ 97,00"}}},
      {"TForm_Rel_GrupoPorPedido",
       {{{"BEBIDAS", 100.0}, {"FRIOS", 50.5}},
        {"Relação Total de Pedido por Grupo", "Período: " + MesInicio() + " até " + MesFim(), "BEBIDAS | R$ 100,00",
         "FRIOS | R$ 50,50", "Total Registros: | 2", "Total Geral: | R$ 150,50"}}},
      {"TForm_Rel_RelacaoEstoqueReserva",
       {{{1, 10, "ARROZ", 1, "LOJA", 5.0, 8.25, 3}, {2, 11, "FEIJAO", 1, "LOJA", 4.0, 1.0, 3}},
        {"Estoque Reserva", "10 | ARROZ | LOJA | 5,000 | 8,250 | -3,250", "11 | FEIJAO | LOJA | 4,000 | 1,000 | 3,000",
         "Total Registros: | 2 | 9,000 | 9,250 | -0,250"}}},
      {"TForm_Rel_Relacao_EstoqueReservaPorPedido",
       {{{100, d, 10, "ARROZ", 2.0}, {100, d, 11, "FEIJAO", 1.5}, {101, d, 10, "ARROZ", 4.0}},
        {"Relação Estoque Reserva Por Pedido", "Todos os Produtos", "Número Pedido: | 100 | Data Emissão: | 31/05/2024",
         "11 | FEIJAO | 1,500", "Número Pedido: | 101", "Total Registros: | 3"}}},
      {"TForm_Rel_Variacao_Custo_Entrada",
       {{{5, "05/2024", 10, "ARROZ", 4.5}, {6, "06/2024", 10, "ARROZ", 5.0}, {5, "05/2024", 11, "FEIJAO", 7.25}},
        {"Variação Custo Entrada", "Período: " + MesInicio() + " até " + MesFim(), "10 |  -  | ARROZ",
         "Maio/2024 | R$ 4,50", "Junho/2024 | R$ 5,00", "11 |  -  | FEIJAO", "Maio/2024 | R$ 7,25"}}},
      {"TForm_Rel_Ultima_Alteracao_Preco_Produto",
       {{{d, 10, "ARROZ", 6.5}, {d, 11, "FEIJAO", 8.0}},
        {"Última Alteração Preço Produto", "Período: " + MesInicio() + " até " + MesFim(),
         "31/05/2024 | 10 | ARROZ | R$ 6,50", "31/05/2024 | 11 | FEIJAO | R$ 8,00", "Total Registros: | 2"}}},
      // A product is required; the 15th sends the stretch of its month before it.
      {"TForm_Rel_PosicaoEstoque",
       {{{Variant(qv::data::Date(2024, 5, 15)), "Pedido Nº 21", -3.0, 7.0, 10.0, "LOJA", 1},
         {Variant(qv::data::Date(2024, 5, 20)), "NF-e Nº 31", -1.5, 5.5, 10.0, "LOJA", 1}},
        {"Posição de Estoque", "Período: 15/05/2024 até 31/05/2024", "Produto: 12 - ARROZ",
         "Estoque Inicial: | 10,000", "Data: | 15/05/2024", "Pedido Nº 21 | LOJA | -3,000 | 7,000",
         "NF-e Nº 31 | LOJA | -1,500 | 5,500", "Resumo por Tipos de Documentos", "NF-e | -1,500", "Pedido | -3,000",
         "Total Geral: | -4,500"},
        {{{"NF-e", -1.5}, {"Pedido", -3.0}}},
        [](TForm_Rel_Declarativo& d) {
          Escolhe(d, "edtbtnProduto", "edtNomeProduto", 7, "12", "ARROZ");
          d.findChild<QCheckBox*>("ckFiltraPeriodo")->setChecked(true);
          d.findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 15));
          d.findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
        }}},
      // Two locations: a block each with its sums, the page's running totals over both.
      {"TForm_Rel_Estoque",
       {{{10, "ARROZ", "789100", "R1", 1, "DEPOSITO", 2.0, 3.0, 5.0, 6.0, 1.0, 10.0},
         {11, "FEIJAO", "789200", "R2", 2, "LOJA", -1.5, 4.0, 8.0, -6.0, 0.0, -12.0}},
        {"Relação de Estoque", "ppGroupHeaderBand1: DEPOSITO",
         "10 | ARROZ | 789100 | 1,000 | R$ 5,00 | R$ 3,00 | 2,000 | R$ 6,00 | R$ 10,00",
         "ppGroupFooterBand1: 2,000 | R$ 6,00 | R$ 10,00", "ppGroupFooterBand1: -1,500 | -R$ 6,00 | -R$ 12,00",
         "Total Registros: | 2 | 0,500 | R$ 0,00 | -R$ 2,00"}}},
      {"TForm_Rel_Contagem_Estoque",
       {{{10, "ARROZ", "789100", "R1", 5.0, 7.0, 4.0, 3.0}},
        {"Contagem Estoque", "Período: " + MesInicio() + " até " + MesFim(),
         "10 | ARROZ | 789100 | R1 | R$ 5,00 | 7,000 | 4,000 | 3,000", "Registros: | 1"}}},
      // At or above the minimum: nothing to buy, never a negative amount.
      {"TForm_Rel_RelacaoReposicaoEstoque",
       {{{1, 10, "ARROZ", 5.0, 2.0, 3.0}, {2, 11, "FEIJAO", 1.0, 4.0, -3.0}},
        {"Relação de Reposição de Estoque", "10 | ARROZ | 5,000 | 2,000 | 3,000", "11 | FEIJAO | 1,000 | 4,000 | 0,000",
         "Registros: | 2"}}},
      // Out of origin order: each origin prints once, its remainder from its last row.
      {"TForm_Relacao_Movimentacao_Remessa",
       {{{"Nota de Entrada Nº 10 - ATACADO SUL", "Nota de Entrada Nº 10 - 01/03/2026", 10.0, 4.0},
         {"Nota de Entrada Nº 12 - ATACADO SUL", "Nota de Entrada Nº 12 - 02/03/2026", 5.0, 5.0},
         {"Nota de Entrada Nº 10 - ATACADO SUL", "NF-e Nº 31 - 05/03/2026", -6.0, 4.0}},
        {"Movimentação Remessa", "12 - ARROZ",
         "ppGroupHeaderBand1: Nota de Entrada Nº 10 - ATACADO SUL\nppDetailBand: Nota de Entrada Nº 10 - 01/03/2026 | "
         "10,000\nppDetailBand: NF-e Nº 31 - 05/03/2026 | -6,000\nppGroupFooterBand1: Restante: | 4,000",
         "ppGroupHeaderBand1: Nota de Entrada Nº 12 - ATACADO SUL"},
        {},
        [](TForm_Rel_Declarativo& d) { Escolhe(d, "edtbtnCodexProduto", "edtNomeProduto", 7, "12", "ARROZ"); }}},
      {"TForm_Rel_Movimentacao_Lote",
       {{{"L12", d, "Produção Nº 5", 10.0, Variant(qv::data::DateTime(qv::data::Date(2024, 5, 31), qv::data::Time(10, 30, 0))), "c"},
         {"L12", d, "NF-e Nº 31", -4.0, Variant(qv::data::DateTime(qv::data::Date(2024, 5, 31), qv::data::Time(10, 30, 0))), ""},
         {"L120", d, "Produção Nº 6", 3.0, Variant(qv::data::DateTime(qv::data::Date(2024, 5, 31), qv::data::Time(10, 30, 0))), "A"}},
        {"Movimentação Lote", "Sem Período Definido", "Produto: 12 - ARROZ", "Lote: | L12",
         "Produção Nº 5 | Cancelado | 10,000", "NF-e Nº 31 | Aguardando | -4,000", "Produção Nº 6 | Produzido | 3,000",
         "Total Registros: | 2 | Saldo: | 6,000", "Total Registros: | 3 | Saldo Total: | 9,000"},
        {},
        [](TForm_Rel_Declarativo& d) { Escolhe(d, "edtbtnProduto", "edtNomeProduto", 7, "12", "ARROZ"); }}},
      {"TForm_Rel_SaldoProduto_PedidoCompra",
       {{{10, "ARROZ", 6.5, 10.0, 16.5}, {11, "FEIJAO", -2.0, 0.0, -2.0}},
        {"Relação Saldo Produto Mais Pedido Compra", "10 | ARROZ | 6,500 | 10,000 | 16,500",
         "11 | FEIJAO | -2,000 | 0,000 | -2,000", "Total de Registros: | 2"}}},
      {"TForm_Rel_PedidoCompra",
       {{{7, 30, "ATACADO SUL", d, d, d, d, "LOJA CENTRO", "COMPRAS", 150.25},
         {8, 31, "DISTRIBUIDORA", d, d, d, d, "LOJA CENTRO", "COMPRAS", 49.75}},
        {"Relação Pedido de Compra", "Período: " + MesInicio() + " até " + MesFim(), "Status Pedido Compra: Todos",
         "Empresa Destino: | LOJA CENTRO", "7 | 30 | ATACADO SUL | 31/05/2024 | 31/05/2024 | 31/05/2024 | R$ 150,25",
         "Quantidade Registro: | 2 | Total Geral | R$ 200,00"}}},
      // The answer comes out of group order: each group still prints once.
      {"TForm_Rel_RelacaoProdutoMarkup",
       {{{1, 3, 10, "ARROZ", 4.0, 5.0, 25.0, 1, "GRAOS"},
         {2, 3, 20, "SUCO", 2.0, 3.0, 50.0, 2, "BEBIDAS"},
         {3, 3, 11, "FEIJAO", 5.0, 7.5, 50.0, 1, "GRAOS"}},
        {"Relação de Produtos Markup", "ppGroupHeaderBand1: BEBIDAS\nppDetailBand: 20 | SUCO | R$ 2,00 | R$ 3,00 | 50,00 %",
         "ppGroupHeaderBand1: GRAOS\nppDetailBand: 10 | ARROZ | R$ 4,00 | R$ 5,00 | 25,00 %\nppDetailBand: 11 | FEIJAO | R$ 5,00 | R$ 7,50 | 50,00 %",
         "Total Registros: | 3"}}},
      {"TForm_Rel_RelacaoValorMercadoriaPrecoVenda",
       {{{10, "7891000", "ARROZ", 5.0, 3.0, 15.0, "GRAOS"}, {11, "7891001", "FEIJAO", 7.5, -2.0, -15.0, "GRAOS"}},
        {"Valor da Mercadoria Pelo Preço de Venda", "Estoque Fiscal", "10 | ARROZ | GRAOS | 3,000 | R$ 5,00 | R$ 15,00",
         "11 | FEIJAO | GRAOS | -2,000 | R$ 7,50 | -R$ 15,00", "Total Registros: | 2 | Valor Total Mercadoria: | R$ 0,00"}}},
      {"TForm_Rel_RelacaoProdutos",
       {{{10, "R-1", "ARROZ", "0100100", "5.102", "00", "102", 18.0, "10063021"}},
        {"RELAÇÃO DE PRODUTOS", "INFORMAÇÕES DE TRIBUTAÇÃO", "10 | R-1 | ARROZ | 00 | 5.102 | 18,00 | 102 | 0100100 | 10063021",
         "Total Registros: | 1"}}},
      {"TForm_Rel_TabelaPrecoProduto",
       {{{1, "VAREJO", 10, "ARROZ", 5.5, 6.0, 5.0, 4.0, 10.0, "S"}, {1, "VAREJO", 11, "FEIJAO", 7.0, 7.5, 7.0, 5.0, 1.5, "N"}},
        {"Tabela De Preços Produtos", "10 | ARROZ | R$ 4,00 | 5,00 | 10,00 % | R$ 5,50 | R$ 6,00",
         "11 | FEIJAO | R$ 5,00 | 7,00 | R$ 1,50 | R$ 7,00 | R$ 7,50", "Quantidade: | 2"}}},
      {"TForm_Rel_ProdutosNaoVendidos",
       {{{10, "ARROZ", 3.0, d, d, 40, 4.0, 5.0}},
        {"Relação de produtos não vendidos", "Período: " + Hoje() + " até " + Hoje(),
         "00010 | ARROZ | 3,00 | 31/05/2024 | 31/05/2024 | 40 | R$ 4,00 | R$ 5,00",
         "Total de registros: | 1 | Totais: | R$ 4,00 | R$ 5,00"}}},
      {"TForm_Rel_ProdutoCompostoInsumo",
       {{{1, 50, "CESTA", 2, 10, "ARROZ", 2.0, 4.0, 8.0}, {1, 50, "CESTA", 3, 11, "FEIJAO", 1.0, 5.0, 5.0}},
        {"Relação Composto Insumos", "10 | ARROZ | R$ 4,00 | 2,000 | R$ 8,00",
         "Total de Insumos: | 2 | Custo Total: | R$ 13,00", "Total de Insumos Listado: | 2 | Custo Geral Insumos: | R$ 13,00"}}},
      {"TForm_Rel_Produto_Duplicado",
       {{{10, "ARROZ", "7891000"}, {11, "ARROZ TIPO 1", "7891000"}},
        {"Produtos Duplicados Por Cód. Barras", "Código de Barras: | 7891000", "10 | ARROZ", "Total Produtos: | 2"}}},
      {"TForm_Rel_TitulosPagar",
       {{{Variant(qv::data::Date(2024, 6, 10)), d, "NF 1001", 30, "ATACADO SUL", "2.1.01", 150.25, "Mercadorias", 7,
          Variant(), 0.0, "", "Nota Fiscal", "FORNECEDORES"},
         {Variant(qv::data::Date(2024, 6, 15)), d, "NF 1002", 31, "DISTRIBUIDORA", "2.1.01", 49.75, "Frete", 7,
          Variant(), 0.0, "", "Nota Fiscal", "FORNECEDORES"}},
        {"Contas a Pagar - Sintético", "Movimento - Todas - Data",
         "Período Movimento: " + Hoje() + " até " + Hoje(),
         "Movimento | Vencimento | Número | Fornecedor | Valor",
         "31/05/2024 | 10/06/2024 | NF 1001 | ATACADO SUL | R$ 150,25", "Total Registros: | 2 | Total: | R$ 200,00"}}},
      {"TForm_Rel_TitulosPagarEmpresas",
       {{{Variant(qv::data::Date(2024, 6, 10)), d, "NF 1001", 30, "ATACADO SUL", "2.1.01", 150.25, "Mercadorias", 7,
          Variant(), 0.0, "", "Nota Fiscal", "FORNECEDORES", "LOJA CENTRO"},
         {Variant(qv::data::Date(2024, 6, 15)), d, "NF 1002", 31, "DISTRIBUIDORA", "2.1.01", 49.75, "Frete", 7,
          Variant(), 0.0, "", "Nota Fiscal", "FORNECEDORES", "LOJA NORTE"}},
        {"Contas a Pagar - Sintético", "Movimento - Todas - Data", "Período Movimento: " + Hoje() + " até " + Hoje(),
         "ppGroupHeaderBand1: LOJA CENTRO\nppDetailBand: 31/05/2024 | 10/06/2024 | NF 1001 | ATACADO SUL | R$ 150,25\n"
         "ppGroupFooterBand1: Total Empresa: | R$ 150,25",
         "ppGroupHeaderBand1: LOJA NORTE", "Total Registros: | 2 | Total: | R$ 200,00"}}},
      {"TForm_Rel_RelacaoFuncionario",
       {{{101, "ANA SOUZA", "1234567", "123.456.789-00", "99887766", "AB", Variant(qv::data::Date(2025, 1, 10)),
          "RUA A", 10, "CENTRO", d, 3}},
        {"Relação de Funcionário", "Código | Nome | RG | CPF | CNH | Categ. CNH | Validade CNH",
         "101 | ANA SOUZA | 1234567 | 123.456.789-00 | 99887766 | AB | 10/01/2025", "Total Registros: | 1"}}},
      {"TForm_Rel_DadosPessoa_DocumentoFiscal",
       {{{7, "MERCADO BOM", "MERCADO BOM COMERCIO DE ALIMENTOS LTDA", "12.345.678/0001-95", "123456", "(11) 5555-0000",
          "01001-000", "CENTRO", 100, 3550308, "São Paulo", "SP", "SALA 2", 1058, "Brasil", "J", "ROTA NORTE"}},
        {"Dados Da Pessoa Documentos Fiscais",
         "Código: | 7 | Fantasia: | MERCADO BOM | Razão Social: | MERCADO BOM COMERCIO DE ALIMENTOS LTDA",
         "Tipo Pessoa: | Jurídica | Cnpj: | 12.345.678/0001-95 | Insc. Estadual: | 123456",
         "Cidade: | 3550308 - São Paulo | UF: | SP", "Complemento: | SALA 2 | Pais: | Brasil", "Rota: | ROTA NORTE",
         "Total Registros: | 1"}}},
      // A card written off shows no fee; an open one the administrator's.
      {"TForm_Rel_CartoesReceber",
       {{{d, d, 1, "1/2", 2, 100.0, "VISA", Variant(), 3.0, 97.0, "DOC-1", "A RECEBER", ""},
         {d, d, 2, "2/2", 2, 50.0, "VISA", Variant(), 0.0, 0.0, "DOC-2", "BAIXADOS", "CANCELADA"}},
        {"Cartões", "ppGroupHeaderBand1: Administradora: | VISA\nppGroupHeaderBand2: Status: | A RECEBER",
         "31/05/2024 | DOC-1 | 1/2 | 31/05/2024 | R$ 100,00 | 3,00 | R$ 97,00",
         "31/05/2024 | DOC-2 | 2/2 | 31/05/2024 | R$ 50,00 | 0,00 | R$ 0,00",
         "Total Registros: | 2 | Total Bruto: | R$ 150,00 | Total Em Taxas: | R$ 3,00 | Total Líquido: | R$ 97,00"}}},
      {"TForm_Rel_ChequesPagar",
       {{{1, 3, "A", 30, "ATACADO SUL", 1, "BANCO DO BRASIL", "0001", "12345", "501", d, d, Variant(), "", 80.5, "",
          "CAIXA", "LOJA"},
         {2, 3, "A", 31, "DISTRIBUIDORA", 2, "ITAU", "0002", "54321", "502", d, d, Variant(), "", 19.5, "", "CAIXA",
          "LOJA"},
         {3, 3, "A", 30, "ATACADO SUL", 1, "BANCO DO BRASIL", "0001", "12345", "503", d, d, Variant(), "", 10.0, "",
          "CAIXA", "LOJA"}},
        {"Cheques a Pagar", "Período: " + MesInicio() + " até " + MesFim(), "Movimento - Todos",
         "Agência | Conta | Nº Cheque | Favorecido | Movimento | Bom Para | Valor",
         "ppGroupHeaderBand1: Banco: | BANCO DO BRASIL\nppDetailBand: 0001 | 12345 | 501 | ATACADO SUL | 31/05/2024 | "
         "31/05/2024 | R$ 80,50\nppDetailBand: 0001 | 12345 | 503",
         "Total Registros: | 3 | Total Geral: | R$ 110,00"}}},
      // Names longer than the columns' share print whole.
      {"TForm_Rel_Relacao_ContasReceberPorVendedor",
       {{{7, "MARIA APARECIDA DOS SANTOS OLIVEIRA", "COMERCIAL DE ALIMENTOS BOA VISTA LTDA", 40, 2, 1, "PED-10/1", 125.5, d},
         {7, "MARIA APARECIDA DOS SANTOS OLIVEIRA", "", Variant(), 1, 1, "PED-11/1", 74.5, d}},
        {"Relação Títulos a Receber por Vendedor", "Período: " + Hoje() + " até " + Hoje(),
         "ppGroupHeaderBand1: Vendedor: | MARIA APARECIDA DOS SANTOS OLIVEIRA",
         "40 | COMERCIAL DE ALIMENTOS BOA VISTA LTDA | PED-10/1 | 31/05/2024 | R$ 125,50",
         "Total de Títulos: | R$ 200,00", "Total Geral de Títulos: | R$ 200,00"}}},
      {"TForm_Rel_TitulosReceber",
       {TitulosReceber(),
        {"Títulos a Receber/Recebidos", "Com movimento entre " + Hoje() + " e " + Hoje(),
         "Código | Cliente | Movimento | Vencimento | Valor | Recebimento | Valor Recebido",
         "ppGroupHeaderBand1: FUNCIONÁRIOS\nppDetailBand: 7 | ANA | 31/05/2024 | 10/06/2024 | R$ 0,10 | R$ 0,00",
         "ppGroupFooterBand1: Total Registros: | 1 | Total dos Títulos | R$ 0,10 | Total recebido | R$ 0,00",
         "Total Registros: | 3 | Total dos Títulos | R$ 0,60 | Total recebido | R$ 0,20"}}},
      {"TForm_Rel_ChequesReceber",
       {ChequesReceber(),
        {"Cheques a Receber", "Período Movimento: " + Hoje() + " a " + Hoje() + " - Status: A Receber",
         "Agência | Conta | Cheque | Emissor | Movimento | Bom Para | Valor",
         "ppGroupHeaderBand1: BANCO DO BRASIL\nppDetailBand: 0001 | 12345 | 501 | JOSE DA SILVA | 31/05/2024 | "
         "10/06/2024 | R$ 0,10 | Observação: | PRIMEIRA PARCELA",
         "Total Registros: | 2 | Total: | R$ 0,30", "Mervo Veverudoz"}}},
      // The network's clients flagged for fees, in the register's order: the one whose fee came is
      // not missing.
      {"TForm_Rel_Mensalidades",
       {{{d, 70, "ANA", 0.1}, {d, 71, "BIA", 0.2}},
        {"Mensalidade Gerada", "Período: " + Hoje() + " até " + Hoje(), "31/05/2024 | ANA | R$ 0,10",
         "Total Registros: | 2 | Total Geral | R$ 0,30", "Clientes Sem Mensalidade Gerada no Período",
         "ppDetailBandSub: 9 | CAIO", "Total Registros: | 1"},
        {{Cliente(1, 70, 7, "ANA"), Cliente(2, 72, 9, "CAIO"), Cliente(3, 71, 8, "BIA")}}}},
      {"TForm_Rel_Anuidade",
       {{{40, "COMERCIAL DE ALIMENTOS BOA VISTA LTDA", "Maio", 120.5, 100.0, 80}},
        {"Relação de clientes que geraram anuidade", "Mês de Referência: Maio",
         "40 | COMERCIAL DE ALIMENTOS BOA VISTA LTDA | R$ 120,50 | R$ 100,00", "Total de clientes: | 1"},
        {},
        // A month of its own, so the statement holds in any month.
        [](TForm_Rel_Declarativo& d) { d.findChild<QComboBox*>("cmbFiltroMesVencimentoAnuidade")->setCurrentIndex(4); }}},
      // A title of a status with no name shows an empty status.
      {"TForm_Rel_Cliente_Cobranca",
       {{{1, "TIT-1", 10, "1/2", 5, 50, "MERCADO BOM COMERCIO DE ALIMENTOS LTDA", "12.345.678/0001-95", 6, 60,
          "DISTRIBUIDORA CENTRAL DE BEBIDAS", d, d, Variant(), "A", 100.0, 0.0},
         {2, "TIT-2", 10, "2/2", 5, 50, "MERCADO BOM COMERCIO DE ALIMENTOS LTDA", "12.345.678/0001-95", 6, 60,
          "DISTRIBUIDORA CENTRAL DE BEBIDAS", d, d, Variant(), "B", 0.1, 0.2}},
        {"Relação Cliente Cobrança", "Com movimento entre " + Hoje() + " e " + Hoje(),
         "ppGroupHeaderBand1: Código: | 50 | Nome Cliente Cobrança: | MERCADO BOM COMERCIO DE ALIMENTOS LTDA | Cnpj/Cpf: | "
         "12.345.678/0001-95",
         "TIT-1 | 10 | 1/2 | DISTRIBUIDORA CENTRAL D… | 31/05/2024 | 31/05/2024 | Aberto | R$ 100,00 | R$ 0,00",
         "TIT-2 | 10 | 2/2 | DISTRIBUIDORA CENTRAL D… | 31/05/2024 | 31/05/2024 | R$ 0,10 | R$ 0,20",
         "Quantidade de títulos: | 2 | Total: | R$ 100,10 | R$ 0,20",
         "Quantidade total de títulos: | 2 | Total Geral: | R$ 100,10 | R$ 0,20"}}},
      // A return's negative quantity and ticket keep their sign.
      {"TForm_Rel_VendasTicketMedio",
       {{{10, "ARROZ", 1, "GERAL", 10.0, 100.0, 3, 3.33, 33.33}, {11, "FEIJAO", 1, "GERAL", -2.0, -20.0, 1, -2.0, -20.0}},
        {"Vendas Por Ticket Médio", "Movimento " + Hoje() + " a " + Hoje(), "ppGroupHeaderBand1: GERAL",
         "10 | ARROZ | 3 | 10,00 | R$ 100,00 | 3,33 | R$ 33,33", "11 | FEIJAO | 1 | -2,00 | -R$ 20,00 | -2,00 | -R$ 20,00"}}},
      // One product at two unit values prints two rows; the group's quantity sum has no format.
      {"TForm_Rel_ProdutoGradePorPedido",
       {{{7, 0, 3, 1, 31, "CAMISA P AZUL", 1, 11, "ROUPAS", 10.0, "Normal", 2.0, 20.0, 0.0, 20.0},
         {7, 0, 3, 1, 31, "CAMISA P AZUL", 1, 11, "ROUPAS", 12.5, "Normal", 1.5, 18.75, 0.75, 18.0}},
        {"Relação Produtos Por Pedido", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: ROUPAS",
         "7 | 31 | CAMISA P AZUL | Normal | 2,000 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 20,00",
         "7 | 31 | CAMISA P AZUL | Normal | 1,500 | R$ 12,50 | R$ 18,75 | R$ 0,75 | R$ 18,00",
         "Total Registros: | 2 | Quant. Total | 3,5 | Total Líquido | R$ 38,00",
         "Total Registros: | 2 | Total Geral Líquido | R$ 38,00"}}},
      // One product at two unit values prints two lines under its manufacturer; the unit value is
      // summed with the other amounts.
      {"TForm_Rel_RelacaoVendasPorFabricante",
       {{{1, 31, "CAMISA", 5, "MALHAS SUL", 2.0, 10.0, 0.0, 20.0}, {1, 31, "CAMISA", 5, "MALHAS SUL", 1.0, 12.5, 0.5, 12.0}},
        {"Relação Vendas Por Fabricante Sintético", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: MALHAS SUL", "31 | CAMISA | 2,000 | R$ 10,00 | R$ 0,00 | R$ 20,00",
         "31 | CAMISA | 1,000 | R$ 12,50 | R$ 0,50 | R$ 12,00",
         "Totais Fabricante: | 3,000 | R$ 22,50 | R$ 0,50 | R$ 32,00",
         "Total Registros: | 2 | Total Geral | 3,000 | R$ 22,50 | R$ 0,50 | R$ 32,00"}}},
      // Received instalments show what came in, per administrator's key under its name.
      {"TForm_Rel_PedidoCartao",
       {{{7, d, 1, 3, 30, "VISA", d, "1/2", 100.0, 97.0, "DOC-1", "R"},
         {8, d, 1, 4, 40, "MASTER", d, "1/1", 50.0, 48.5, "DOC-2", "R"}},
        {"Relação Cartão Por Pedido", "Período: " + MesInicio() + " até " + MesFim(),
         "Nº Pedido | Data Emissão | Nº Documento | Bom Para | Parcela | Valor Recebido",
         "ppGroupHeaderBand1: VISA\nppDetailBand: 7 | 31/05/2024 | DOC-1 | 31/05/2024 | 1/2 | R$ 97,00\n"
         "ppGroupFooterBand1: Total Registros: | 1 | Total: | R$ 97,00",
         "ppGroupHeaderBand1: MASTER", "Total Registros: | 2 | Total Geral: | R$ 145,50"}}},
      {"TForm_Rel_ProdutoPorPedido",
       {{{7, 0, 3, 1, 31, "ARROZ", 1, 11, "ALIMENTOS", 10.0, "Normal", "REF-1", 2.0, 20.0, 0.0, 20.0}},
        {"Relação Produtos Por Pedido", "Período: " + Hoje() + " até " + Hoje(), "ppGroupHeaderBand1: ALIMENTOS",
         "Pedido | Cód Prod. | Descrição | Referência | Quant. | Vl.Unit | Valor Bruto | Desconto | Valor Líquido",
         "7 | 31 | ARROZ | REF-1 | 2,000 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 20,00",
         "Total Registros: | 1 | Quant. Total | 2 | Total Líquido | R$ 20,00",
         "Total Registros: | 1 | Total Geral Líquido | R$ 20,00"}}},
      // One group per linked-document kind, headed in words, with its count and sums.
      {"TForm_Rel_PedidoPorPeriodo",
       {{{7, "S", 1, 30, "ANA", d, d, "N", "R", 1, 100.0, 10.5, 90.0, 3, 0.5},
         {8, "S", 1, 30, "ANA", d, d, "N", "N", 0, 0.1, 0.0, 0.2, 3, 0.1}},
        {"Relação Pedido Por Período Sintético", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: Vinculado NF-e", "7 | ANA | 31/05/2024 | R$ 100,00 | R$ 0,50 | R$ 10,50 | R$ 90,00",
         "ppGroupHeaderBand1: Não Vinculado",
         "Total Registros: | 1 | Total Bruto: | R$ 0,10 | Total Acréscimo: | R$ 0,10 | Total Desconto | R$ 0,00",
         "Total Registros: | 2 | Total Geral Bruto: | R$ 100,10 | Total Acréscimo: | R$ 0,60 | Total Geral Desconto: | "
         "R$ 10,50 | Total Geral Líquido: | R$ 90,20"}}},
      {"TForm_Rel_Orcamento_Prazo",
       {{{"30 DIAS", 100.1}, {"A VISTA", 0.2}},
        {"Relação Orçamento por prazo", "Prazo Orçamento | Valor Líquido", "30 DIAS | R$ 100,10",
         "Total Registros: | 2 | Total Geral Líquido: | R$ 100,30"}}},
      // The gross per item is quantity times unit value, whatever the quotation stored.
      {"TForm_Rel_Orcamento",
       {{{12, 30, "ANA", d, 1, 31, "ARROZ", "R1", "", 3.0, 0.1, 0.3, 0.0, 0.3, "30 DIAS"},
         {12, 30, "ANA", d, 2, 32, "FEIJAO", "", "P AZUL", 1.0, 10.0, 10.0, 1.0, 9.0, "30 DIAS"}},
        {"Relação de Orçamento", "ppGroupHeaderBand1: Número Orçamento: | 12 | Prazo: | 30 DIAS | Cliente: | ANA",
         "1 | 31 | ARROZ | R1 | 3,000 | R$ 0,10 | R$ 0,00 | R$ 0,30", "Totais: | R$ 1,00 | R$ 9,30",
         "Total Itens: | 2", "Total Bruto: | R$ 10,30"}}},
      // Per launch day: the day's sums under its pre-sales, the period's last.
      {"TForm_Rel_PreVenda",
       {{{"ANA", 12, d, 10.0, 0.5, 1.0, 9.5}, {"BIA", 13, d, 0.1, 0.0, 0.0, 0.1}},
        {"Relação Pré Venda Sintético",
         "Nº Pré Venda | Cliente | Valor Bruto | Valor Desconto | Vl. Acréscimo | Valor LÍquido", "31/05/2024",
         "12 | ANA | R$ 10,00 | R$ 1,00 | R$ 0,50 | R$ 9,50", "Totais: | R$ 10,10 | R$ 1,00 | R$ 0,50 | R$ 9,60",
         "Totais Gerais: | R$ 10,10 | R$ 1,00 | R$ 0,50 | R$ 9,60"}}},
      // Per day and offering type, each day's cash, card and total, the period's last.
      {"TForm_Rel_Relacao_Contribuicao_Igreja",
       {{{d, "DIZIMO", 150.0, 100.0, 50.0}, {d, "OFERTA", 20.5, 20.5, 0.0}},
        {"Relação de Contribuições", "Tipo de Oferta | Valor", "31/05/2024", "DIZIMO | R$ 150,00",
         "Dinheiro: | R$ 120,50", "Cartão: | R$ 50,00", "Total: | R$ 170,50",
         "Total Registros: | 2 | Total Dinheiro: | R$ 120,50 | Total Cartão: | R$ 50,00 | Total Geral: | R$ 170,50"}}},
      // Per issue day, the user who cancelled each line.
      {"TForm_Rel_ItensCanceladoPedido",
       {{{d, 31, "ARROZ", "MARIA", 2.0}, {d, 32, "FEIJAO", "", 0.5}},
        {"Relação Itens Cancelados de Pedidos", "Código | Descrição | Usuário | Quantidade", "31/05/2024",
         "31 | ARROZ | MARIA | 2,000", "Total Registros: | 2"}}},
      // Per table, the employee and the second of the day of each cancellation.
      {"TForm_Rel_ItemCanceladoMesa",
       {{{5, 31, "ARROZ", 40, "JOAO", 2.0, Variant(qv::data::Time(20, 15, 3))},
         {5, 32, "FEIJAO", 40, "JOAO", 0.5, Variant(qv::data::Time(21, 0, 0))}},
        {"Itens Cancelados por Mesa", "Código | Descrição | Funcionário | Hora | Quantidade", "Número da Mesa: | 5",
         "31 | ARROZ | JOAO | 20:15:03 | 2,000", "Total Registros: | 2 | Quantidade Total: | 2,500"}}},
      // Per table: its value, the lines served and the value per line.
      {"TForm_Rel_Pedido_Mesa_Ticket_Medio",
       {{{7, 60.0, 6, 10.0}, {9, 10.0, 3, 10.0 / 3}},
        {"Relação Ticket Médio Por Mesa", "Número Mesa | Número Clientes | Valor Líquido | Ticket Médio",
         "7 | 6 | R$ 60,00 | R$ 10,00", "9 | 3 | R$ 10,00 | R$ 3,33", "Total de Mesas | 2"}}},
      {"TForm_Rel_PedidoPorDia",
       {{{d, 120.5}, {Variant(qv::data::Date(2024, 6, 2)), 0.25}},
        {"Relação Total de Pedido Por Dia", "Data Emissão | Valor dos Pedidos", "31/05/2024 | R$ 120,50",
         "02/06/2024 | R$ 0,25", "Total de dias com vendas: | 2 | Total Geral Vendas: | R$ 120,75"}}},
      // Sums in cents that float addition would lose.
      {"TForm_Rel_FormaPagamentoPorPedido",
       {{{"01", "DINHEIRO", 0.1}, {"17", "PAG. INST. (PIX)", 0.2}},
        {"Forma Pagamento por Pedido Sintético", "Período: " + MesInicio() + " até " + MesFim(),
         "DINHEIRO | R$ 0,10", "PAG. INST. (PIX) | R$ 0,20", "Total Registros: | 2 | Valor Total Pago | R$ 0,30"}}},
      // The ranking's columns, the share in its own format, the two totals of the summary.
      {"TForm_Rel_CurvaAcbProdutoPedido",
       {{{1, 10, "ARROZ", 5.0, 100.0, 500.0, 2000.0, 100.0, 25.0},
         {2, 11, "FEIJAO", 2.5, 10.0, 25.0, 2000.0, -5.0, 1.25}},
        {"Curva Abc Produtos", "Período: " + MesInicio() + " até " + MesFim(),
         "10 | ARROZ | 100,000 | R$ 5,00 | R$ 500,00 | R$ 100,00 | 25,00 %",
         "11 | FEIJAO | 10,000 | R$ 2,50 | R$ 25,00 | -R$ 5,00 | 1,25 %", "Total Registros: | 2 | Total Líquido: | Lucro Total: | R$ 525,00 | R$ 95,00"}}},
      // Ranked by value, then by code; the shares come from the rows, the code zero-padded.
      {"TForm_Rel_CurvaAbcClientes",
       {{{5, 7, "MERCADO BOM", 2, 100.0}, {0, 0, "CONSUMIDOR FINAL", 3, 300.0}, {6, 3, "ANA", 1, 100.0}},
        {"Curva ABC de Clientes", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(),
         "00000 | CONSUMIDOR FINAL | 3 | R$ 300,00 | 60,00 % | 60,00 %", "00003 | ANA | 1 | R$ 100,00 | 20,00 % | 80,00 %",
         "00007 | MERCADO BOM | 2 | R$ 100,00 | 20,00 % | 100,00 %",
         "Total de Registros: | 3 | Total: | 6 | R$ 500,00"}}},
      // The averages over the whole answer beside the sums; a return's quantity apart.
      {"TForm_Rel_QuantidadeMediaVendas",
       {{{5, "MARIA", 900.0, d, 10, 23.0, 90.0, 2.3, 7, 2.0}, {6, "JOAO", 10.0, d, 1, 2.999, 10.0, 2.99, 8, 0.0}},
        {"Quantidade Média de Vendas", "Sintético por Vendedor", "Movimento " + Hoje() + " a " + Hoje(),
         "7 | MARIA | R$ 900,00 | 10,00 | R$ 90,00 | 23,00 | 2,00 | 2,30",
         "Total Vendas: | R$ 910,00", "R$ 82,73", "2,36"}}},
      // One group per order with its words for the statuses; the totals under their columns.
      {"TForm_Rel_RelacaoPedidoCustoLucro",
       {{{12, d, 10, "ARROZ", 2.0, 20.0, 12.5, 7.5, "Normal", "Recebido"},
         {12, d, 11, "FEIJAO", 1.0, 0.1, 0.2, -0.1, "Normal", "Recebido"}},
        {"Custo e Lucro de Pedido", "Período Emissão: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: Nº Pedido: | 12 | Data Emissão: | 31/05/2024 | Status: | Normal | Sts Financeiro: | Recebido",
         "10 | ARROZ | 2,000 | R$ 12,50 | R$ 20,00 | R$ 7,50", "11 | FEIJAO | 1,000 | R$ 0,20 | R$ 0,10 | -R$ 0,10",
         "Total Registros: | 2 | Totais: | R$ 12,70 | R$ 20,10 | R$ 7,40",
         "Total Registros: | 2 | Total Gerais: | R$ 12,70 | R$ 20,10 | R$ 7,40"}}},
      {"TForm_Rel_RelacaoOrcamentoCustoLucro",
       {{{5, d, 1, 10, "ARROZ", 3.0, 12.0, 30.0, 18.0, "Aberto"}},
        {"Custo e Lucro de Orçamento", "Nº Orçamento: | 5 | Data Emissão: | 31/05/2024 | Status: | Aberto",
         "10 | ARROZ | 3,000 | R$ 12,00 | R$ 30,00 | R$ 18,00",
         "Registros Orçamento: | 1 | Totais Orçamento: | R$ 12,00 | R$ 30,00 | R$ 18,00"}}},
      {"TForm_Rel_CustoLucratividade",
       {{{10, "ARROZ", 1, "GERAL", 5.0, 3, 8.0, 2.0, 20.0, 0.8, 10.0, 10.0}},
        {"Custo Lucratividade", "Período: " + MesInicio() + " até " + MesFim(), "ppGroupHeaderBand1: GERAL",
         "10 | ARROZ | R$ 0,80 | R$ 5,00 | 10,000 | R$ 8,00 | R$ 10,00 | R$ 2,00 | 20,00 %",
         "Total Registros: | 1 | Total Geral: | R$ 8,00 | R$ 10,00 | R$ 2,00"}}},
      {"TForm_Rel_RelacaoVendasPisCofins",
       {{{10, "ARROZ", "01", "OPERAÇÃO TRIBUTÁVEL", "UN", 10.0, 2.0, 1.0, 19.0},
         {10, "ARROZ", "06", "ALÍQUOTA ZERO", "UN", 10.0, 1.0, 0.0, 10.0}},
        {"Relação Vendas Pis Cofins", "ppGroupHeaderBand1: 01 | OPERAÇÃO TRIBUTÁVEL",
         "10 | ARROZ | UN | 2,000 | R$ 10,00 | R$ 1,00 | R$ 19,00", "Subtotal | R$ 19,00", "ppGroupHeaderBand1: 06 | ALÍQUOTA ZERO",
         "Total Registros: | 2 | Total Geral | R$ 29,00"}}},
      {"TForm_Rel_CurvaAcbPedidoPorMesa",
       {{{3, 150.0, 200.0, 75.0}, {1, 50.0, 200.0, 25.0}},
        {"Curva Abc Mesas", "Período: " + MesInicio() + " até " + MesFim(), "3 | R$ 150,00 | 75,00 %",
         "1 | R$ 50,00 | 25,00 %", "Total Registros: | 2 | Total de Líquido: | R$ 200,00"}}},
      // The waiters' shares and running shares come from the rows.
      {"TForm_Rel_CurvaAbcGarcom",
       {{{5, 7, "JOSE", 3, 600.0}, {6, 3, "ANA", 1, 300.0}, {7, 9, "RUI", 2, 100.0}},
        {"Curva ABC de Garçom", "Período: " + MesInicio() + " até " + MesFim(),
         "00007 | JOSE | 3 | R$ 600,00 | 60,00 % | 60,00 %", "00003 | ANA | 1 | R$ 300,00 | 30,00 % | 90,00 %",
         "00009 | RUI | 2 | R$ 100,00 | 10,00 % | 100,00 %", "Total de Registros: | 3 | Total: | 6 | R$ 1.000,00"}}},
      // A seller with returns and no sale: negative items, the overall average over one sale.
      {"TForm_Rel_ItensPorAtendimento",
       {{{7, "ANA", 0.0, 0.0, 2.0, -2.0, -2.0}},
        {"Itens Por Atendimento", "Período: " + MesInicio() + " até " + MesFim(),
         "7 | ANA | 0,00 | 0,00 | 2,00 | -2,00 | -2,00", "Quantidade Total Itens S/ Dev: | -2,00",
         "Total Média Itens Por Venda: | -2,00"}}},
      // Each order's payments under its lines, the totals per form at the end.
      {"TForm_Rel_Pedido_Recebido_Completo",
       {{{90, 7, 3, 5, "MERCADO BOM", d, 10.0, 90.0, 1, 11, 10, "ARROZ", 2.0, 90.0, 100.0}},
        {"Pedido Recebido", "Número | 7 | Data Emissão | 31/05/2024 | Cliente: | MERCADO BOM",
         "Valor Bruto Pedido | R$ 100,00 | Percent Desc. | 10,00% | Valor Líquido | R$ 90,00", "10 | ARROZ | 2 | R$ 90,00",
         "Forma de Pagamento", "DINHEIRO | R$ 90,00", "Totais Forma Pagamento"},
        {{{90, 3, d, 5, 1, "DINHEIRO", 90.0}}, {{"DINHEIRO", 90.0}}}}},
      {"TForm_Rel_FormaPagamentoPorFuncionario",
       {{{"01", "DINHEIRO", 30.0, 0.0, 30.0, "ANA"}, {"19", "CRÉDITO USADO PELO CLIENTE", 5.0, 5.0, 0.0, "ANA"},
         {"01", "DINHEIRO", 7.5, 0.0, 7.5, "BETO"}},
        {"Forma Pagamento por Funcionário", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: ANA", "CRÉDITO USADO PELO CLIENTE | R$ 5,00",
         "Total Forma de Pagamento: | R$ 35,00 | Total Crédito Usado: | R$ 5,00 | Total Sem Crédito Usado: | R$ 30,00",
         "Total Geral Forma de Pagamento: | R$ 42,50 | Total Geral Crédito Usado: | R$ 5,00 | "
         "Total Geral Sem Crédito Usado: | R$ 37,50"}}},
      // Out of chart order: each account's chart accounts still print in order, each once; the
      // summary follows with its grand totals.
      {"TForm_Rel_MovimentoCaixa",
       {{{"FRETE", d, "D", 40.0, "BANCO", 2, 12, 20, "DESPESAS", "2.01", ""},
         {"VENDA", d, "C", 100.0, "CAIXA", 1, 10, 20, "DESPESAS", "2.01", ""},
         {"RECEBIMENTO", d, "C", 30.5, "CAIXA", 1, 11, 10, "RECEITAS", "1.01", ""},
         {"ESTORNO", d, "D", -10.0, "CAIXA", 1, 13, 10, "RECEITAS", "1.01", ""}},
        {"Movimento de Conta", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: CAIXA\nppGroupHeaderBand2: 1.01 | RECEITAS\nppDetailBand: 31/05/2024 | 11 | RECEBIMENTO | "
         "R$ 30,50\nppDetailBand: 31/05/2024 | 13 | ESTORNO | -R$ 10,00\nppGroupFooterBand2: Total do Plano: | R$ 20,50 | "
         "Total Registros: | 2\nppGroupHeaderBand2: 2.01 | DESPESAS\nppDetailBand: 31/05/2024 | 10 | VENDA | R$ 100,00",
         "ppGroupFooterBand1: Total Conta: | R$ 120,50 | Total Registros: | 3\nppGroupHeaderBand1: BANCO",
         "Resumo dos Totais", "Conta | Saldo Anterior | Entradas | Saídas | Saldo Período | Saldo Conta",
         "CAIXA | R$ 5,00 | R$ 130,50 | R$ 10,00 | R$ 120,50 | R$ 125,50",
         "BANCO | R$ 0,00 | R$ 0,00 | R$ 40,00 | -R$ 40,00 | -R$ 40,00",
         "Totalizador Geral Movimento de Conta: | R$ 5,00 | R$ 130,50 | R$ 50,00 | R$ 80,50 | R$ 85,50"},
        {{{"CAIXA", 130.5, 10.0, 120.5, 125.5, 5.0}, {"BANCO", 0.0, 40.0, -40.0, -40.0, 0.0}}}}},
      {"TForm_Rel_Comissao",
       {{{"ANA", d, d, "S", 12.5}, {"BETO", d, d, "S", 7.5}},
        {"Relação de Comissão Sintético", "Período Inclusão: " + MesInicio() + " até " + MesFim() + " - Pagas ",
         "Vendedor | Data Inclusão | Data Pag. Comissão | Valor Comissão", "ANA | 31/05/2024 | 31/05/2024 | R$ 12,50",
         "Total Registros: | 2 | Total Geral Líquido: | R$ 20,00"}}},
      // A debit counts against the employee, a credit for; "Valor" shows both as booked.
      {"TForm_Rel_Funcionario_Despesa",
       {{{7, "ANA", "CAIXA 1", 2, d, "Quebra/Crédito Caixa", 1, "Débito", 50.0},
         {7, "ANA", "CAIXA 1", 2, d, "Quebra/Crédito Caixa", 0, "Crédito", 20.0},
         {8, "BETO", "", Variant(), d, "Vale Funcionário", 1, "Débito", 10.0}},
        {"Relação Funcionário Despesas", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: ANA\nppDetailBand: CAIXA 1 | 2 | 31/05/2024 | Quebra/Crédito Caixa | Débito | R$ 50,00\n"
         "ppDetailBand: CAIXA 1 | 2 | 31/05/2024 | Quebra/Crédito Caixa | Crédito | R$ 20,00\n"
         "ppGroupFooterBand1: Acumulado: | -R$ 30,00",
         "ppSummaryBand: Acumulado: | -R$ 40,00"}}},
      // Per procedure and origin, with the open and written-off totals.
      {"TForm_Rel_SangriaSuprimentoDespesa",
       {{{1, "SANGRIA", 3, 1, "SIM", Variant(qv::data::DateTime(qv::data::Date(2024, 5, 31), qv::data::Time(23, 50, 0))),
          "Quorvane", 30.0, "TROCO", "ANA", 30.0, 0.0, "W"},
         {1, "SANGRIA", 3, 1, "NÃO", Variant(qv::data::DateTime(qv::data::Date(2024, 5, 30), qv::data::Time(9, 0, 0))),
          "Baixados", 12.5, "ESTORNO", "ANA", 0.0, 12.5, "B"}},
        {"Sangrias, Suprimentos e Despesas", "Período: " + MesInicio() + " até " + MesFim(),
         "Dt/hr Lançamen. | Funcionário Lançamento | Motivo Lançamento ou Baixa | Turno | PDV | Confer. | Valor",
         "ppGroupHeaderBand1: SANGRIA\nppGroupHeaderBand2: Quorvane\nppDetailBand: 31/05/2024 23:50:00 | ANA | TROCO | 1 | 3 | "
         "SIM | R$ 30,00\nppGroupHeaderBand2: Baixados",
         "ppGroupFooterBand1: Valor Total NÃO Baixados: | R$ 30,00 | Valor Total Baixados: | R$ 12,50"}}},
      // The balance runs from the accounts' current balance over the listed days.
      {"TForm_Rel_RendimentosFuturos",
       {{{1000.0}},
        {"Relação de Rendimentos Futuros", "Saldo Inicial: | R$ 1000",
         "Movimento " + Hoje() + " a " + QDate::currentDate().addDays(15).toString("dd/MM/yyyy").toStdString() +
             "- Não considerando contas a pagar ",
         "Data | Títulos a Receber | Títulos a Pagar | Cartões a Receber | Cheques a Receber | Saldo Final",
         "31/05/2024 | R$ 100,00 | R$ 300,00 | R$ 0,00 | R$ 0,00 | R$ 800,00",
         "01/06/2024 | R$ 0,00 | R$ 0,00 | R$ 50,00 | R$ 0,00 | R$ 850,00"},
        {{{d, 300.0, 100.0, 0.0, 0.0}, {Variant(qv::data::Date(2024, 6, 1)), 0.0, 0.0, 0.0, 50.0}}}}},
      // Both NF-e cost lines out; the margin between the costs and the expenses.
      {"TForm_Rel_DRE",
       {{{1, "RECEITA", "VENDAS", 1000.0}, {2, "CMV-NFE", "NF 10", 300.0}, {2, "CMV-NFE", "NF 11", 20.0},
         {2, "CUSTO", "COMPRAS", 400.0}, {4, "DESPESA", "ALUGUEL", 250.0}},
        {"Demonstrativo de Resultado (DRe)", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: CUSTO\nppDetailBand: COMPRAS | R$ 400,00\nppGroupFooterBand1: Total: | R$ 400,00\n"
         "ppGroupHeaderBand1: MARGEM\nppDetailBand: MARGEM DE CONTRIBUIÇÃO | R$ 600,00\nppGroupFooterBand1: Total: | "
         "R$ 600,00\nppGroupHeaderBand1: DESPESA",
         "ppSummaryBand: Totalizador: R$ 350,00"}}},
      // A computed line prints as its header line alone, with its six totals.
      {"TForm_Rel_Resultado_Economico",
       {{{1, "RECEITA BRUTA", "RECEITAS", 11, 7, 2024, "VENDAS", 1000.0},
         {4, "C.P.V", "CUSTOS", 12, 9, 2024, "MERCADORIAS", 400.0}},
        {"Resultado Econômico", "2º Semestre do Ano de: 2024",
         "ppHeaderBand: Julho | Agosto | Setembro | Outubro | Novembro | Dezembro",
         "ppGroupHeaderBand1: RECEITA BRUTA | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
         "ppGroupHeaderBand2: RECEITAS\nppDetailBand: VENDAS | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
         "ppGroupHeaderBand1: RECEITA LIQUIDA | R$ 1.000,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
         "ppGroupHeaderBand1: C.P.V",
         "ppGroupHeaderBand1: LUCRO OPERACIONAL | R$ 1.000,00 | R$ 0,00 | R$ -400,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"
         "ppGroupHeaderBand1: LUCRO LÍQUIDO | R$ 1.000,00 | R$ 0,00 | R$ -400,00 | R$ 0,00 | R$ 0,00 | R$ 0,00\n"},
        {},
        [](TForm_Rel_Declarativo& d) {
          d.findChild<QComboBox*>("cbSemestre")->setCurrentIndex(1);
          d.findChild<QSpinBox*>("sedtAno")->setValue(2024);
        }}},
      // Debits come negative from the member: the subtotals and the grand total keep the sign.
      {"TForm_Rel_MovimentoPlanoConta",
       {{{d, 1, "VENDA", 100.0, 5, 1, "LOJA", "1.01", "RECEITAS", "CAIXA"},
         {d, 2, "FRETE", -40.0, 6, 1, "LOJA", "2.01", "DESPESAS", "BANCO"}},
        {"Movimento Plano de Contas", "Período: " + Hoje() + " até " + Hoje(),
         "Descrição da Conta | Data Mov. | Descrição Movimento | Valor",
         "ppGroupHeaderBand1: 1.01 | RECEITAS\nppDetailBand: CAIXA | 31/05/2024 | VENDA | R$ 100,00\n"
         "ppGroupFooterBand1: Subtotal | R$ 100,00",
         "ppDetailBand: BANCO | 31/05/2024 | FRETE | -R$ 40,00\nppGroupFooterBand1: Subtotal | -R$ 40,00",
         "Total Registros: | 2 | Total Geral | R$ 60,00"}}},
      // The chart in the answer's order, each movement rolled up into its subtotal and title.
      {"TForm_Rel_FluxoDeCaixa",
       {{{1, "1", "RECEITAS", "1", "1", 1}, {2, "1.01", "VENDAS", "1", "1.01", 2},
         {3, "1.01.001", "BALCAO", "1", "1.01", 3}, {4, "2", "DESPESAS", "2", "2", 1},
         {5, "2.01", "FIXAS", "2", "2.01", 2}, {6, "2.01.001", "ALUGUEL", "2", "2.01", 3}},
        {"Balancete Analítico/Sintético", "Período: " + Hoje() + " até " + Hoje(),
         "Plano de Contas | Descrição | Valor", "1.01.001 | BALCAO | R$ 100,00", "1.01 | VENDAS | R$ 100,00",
         "2.01.001 | ALUGUEL | R$ 30,00", "SALDO | R$ 70,00"},
        {{{10, "VENDA", d, "C", 100.0, "CAIXA", 1, 1, 3, "N", 0, 0, 3, "BALCAO", "1.01.001"},
          {11, "ALUGUEL", d, "D", 30.0, "CAIXA", 1, 1, 3, "T", 0, 0, 6, "ALUGUEL", "2.01.001"}}}}},
      // Two municipalities, each with its count and value, then the totals of every note.
      {"TForm_Rel_Registro_1400",
       {{{1, d, 10, "ALFA", 100.0, "ANA"}, {2, d, 10, "ALFA", 0.5, "BIA"}, {3, d, 20, "BETA", 10.0, "CAIO"}},
        {"Relação Registro 1400", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(), "Número | Data | Destinatário | Valor",
         "ppGroupHeaderBand1: ALFA\nppDetailBand: 1 | 31/05/2024 | ANA | R$ 100,00",
         "ppGroupFooterBand1: Quantidade: | 2 | Valor: | R$ 100,50\nppGroupHeaderBand1: BETA",
         "Quant Total: | 3 | Valor Total: | R$ 110,50"}}},
      {"TForm_Rel_RegistroModeloP3",
       {{P3Linha(5, "ARROZ", 1, 10.0), P3Linha(5, "ARROZ", 2, 4.0)},
        {"LIVRO DE REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE - RCPE - MODELO P3",
         "FOLHA: | 2\nppHeaderBandPeriodo: MÊS OU PERÍODO/ANO: | " + Hoje() + " A " + Hoje() + " | (a)",
         "ppGroupHeaderBandProduto: PRODUTO: | ARROZ 5 | UNIDADE: | UN | CLASSIFICAÇÃO FISCAL: | 10063021",
         "ppDetailBand: NF-e | 1 | 1 | 31/05/2024 | 31 | 5102 | S | 3 | 10,000 | R$ 100,00 | R$ 0,00 | 10,000",
         "ppDetailBand: NF-e | 1 | 2 | 31/05/2024 | 31 | 5102 | S | 3 | 4,000 | R$ 40,00 | R$ 0,00 | 4,000"}}},
      {"TForm_Rel_Relacao_Compra_Venda_Piscofins_Icms",
       {{{"01 - OPERAÇÃO TRIBUTÁVEL", "00 - TRIBUTADA INTEGRALMENTE", 100.0, 0.1},
         {"01 - OPERAÇÃO TRIBUTÁVEL", "60 - ICMS COBRADO ANTERIORMENTE", 0.2, 50.0},
         {"04 - MONOFÁSICA", "00 - TRIBUTADA INTEGRALMENTE", 10.0, 0.0}},
        {"Relação de Compra e Venda de Pis por ICMS", "Período: " + MesInicio() + " até " + MesFim(),
         "Classificação Fiscal | Valor de Saída | Valor de Entrada",
         "ppGroupHeaderBand1: 01 - OPERAÇÃO TRIBUTÁVEL\nppDetailBand: 00 - TRIBUTADA INTEGRALMENTE | R$ 100,00 | R$ 0,10",
         "ppGroupFooterBand1: Total Registros: | 2 | Totais | R$ 100,20 | R$ 50,10",
         "Total Registros: | 3 | Total Geral: | R$ 110,20 | R$ 50,10"}}},
      // Two towns of one state and one of another: each state's sums under its towns, the month's under
      // all, a credit above the debit a negative balance.
      {"TForm_Rel_ApuracaoIbsCbs",
       {{{"MG", 3106200, "BELO HORIZONTE", 10.0, 2.5, 7.5, 1.0, 0.25, 0.75, 90.0, 22.5, 67.5},
         {"MG", 3163003, "SÃO JOSÉ DO ALEGRE", 0.1, 0.2, -0.1, 0.0, 0.1, -0.1, 0.9, 1.8, -0.9},
         {"SP", 3550308, "SÃO PAULO", 5.0, 0.0, 5.0, 0.5, 0.0, 0.5, 45.0, 0.0, 45.0}},
        {"Apuração do IBS e da CBS | Mês de referência: Maio/2024",
         "Município | IBS UF Débito | IBS UF Crédito | IBS UF Saldo | IBS Mun. Débito | IBS Mun. Crédito | "
         "IBS Mun. Saldo | CBS Débito | CBS Crédito | CBS Saldo",
         "ppGroupHeaderBand1: UF: | MG\nppDetailBand: BELO HORIZONTE | R$ 10,00 | R$ 2,50 | R$ 7,50 | R$ 1,00 | R$ 0,25 | "
         "R$ 0,75 | R$ 90,00 | R$ 22,50 | R$ 67,50",
         "SÃO JOSÉ DO ALEGRE | R$ 0,10 | R$ 0,20 | -R$ 0,10 | R$ 0,00 | R$ 0,10 | -R$ 0,10 | R$ 0,90 | R$ 1,80 | -R$ 0,90",
         "ppGroupFooterBand1: Total do estado | R$ 10,10 | R$ 2,70 | R$ 7,40 | R$ 1,00 | R$ 0,35 | R$ 0,65 | R$ 90,90 | "
         "R$ 24,30 | R$ 66,60\nppGroupHeaderBand1: UF: | SP",
         "Total do estado | R$ 5,00 | R$ 0,00 | R$ 5,00 | R$ 0,50 | R$ 0,00 | R$ 0,50 | R$ 45,00 | R$ 0,00 | R$ 45,00",
         "Total Registros: | 3 | Total do mês: | R$ 15,10 | R$ 2,70 | R$ 12,40 | R$ 1,50 | R$ 0,35 | R$ 1,15 | R$ 135,90 | "
         "R$ 24,30 | R$ 111,60"},
        {},
        // A month of its own, so the statement holds in any month.
        [](TForm_Rel_Declarativo& d) {
          d.findChild<QComboBox*>("cbMesApuracao")->setCurrentIndex(4);
          d.findChild<QSpinBox*>("edtAnoApuracao")->setValue(2024);
        }}},
      // One operation and classification, monophasic 10 and not 5, is one row 10, 5, 15; "ABC" is not
      // "ABCD", and "abc" is "ABC"; a kind neither 1 nor 2 adds to the total alone.
      {"TForm_Rel_Relacao_Venda_MonofasicoNaoMonofasico",
       {{{"VENDA", 1, "ABCD", 10.0}, {"VENDA", 2, "ABCD", 5.0}, {"VENDA", 1, "ABC", 7.0}, {"VENDA", 3, "ABC", 1.0},
         {"venda", 2, "abc", 0.5}, {"DEVOLUCAO", 2, "X", 0.1}},
        {"Relação Vendas Monofásico e Não Monofásico", "Documentos Fiscais: NFC-e e NF-e ",
         "Período: " + MesInicio() + " até " + MesFim(), "Classificação | Monofásico | Não Monofásico | Total",
         "ppGroupHeaderBand1: VENDA\nppDetailBand: ABCD | R$ 10,00 | R$ 5,00 | R$ 15,00\n"
         "ppDetailBand: ABC | R$ 7,00 | R$ 0,50 | R$ 8,50\nppGroupFooterBand1: Totais Operação | R$ 17,00 | R$ 5,50 | R$ 23,50",
         "ppGroupHeaderBand1: DEVOLUCAO\nppDetailBand: X | R$ 0,00 | R$ 0,10 | R$ 0,10",
         "ppSummaryBand: Total Geral | R$ 17,00 | R$ 5,60 | R$ 23,60"}}},
      // A purchase of quantity 0 has no unit value.
      {"TForm_Rel_Compra_Produto_Fornecedor",
       {{{3, 7, "FORNECEDOR A", 31, 10, "F-10", "ARROZ", 5.0, 8.0, 20.0, 20.0, 400.0},
         {3, 7, "FORNECEDOR A", 32, 11, "", "FEIJAO", 4.0, 0.0, Variant(), 0.0, 0.0}},
        {"Relação Compra Produtos por Fornecedor", "Sintético - Custo Médio",
         "Código | Cód Produto Forn. | Descrição | Vl Venda | Vl Médio | Quantidade | Quant. Atual | Vl Total",
         "ppGroupHeaderBand1: FORNECEDOR A\nppDetailBand: 10 | F-10 | ARROZ | R$ 5,00 | R$ 20,00 | 20,000 | 8,000 | R$ 400,00",
         "ppDetailBand: 11 | FEIJAO | R$ 4,00 | 0,000 | 0,000 | R$ 0,00\n",
         "ppGroupFooterBand1: Total Registros: | 2 | Quantidade Total: | 20,000 | Valor Total: | R$ 400,00",
         "ppSummaryBand: Total Registros: | 2 | Quantidade Total: | 20,000 | Valor Total: | R$ 400,00"}}},
      {"TForm_Rel_Compra_Produto_Periodo",
       {{{10, "ARROZ", 5.0, 8.0, 12.0, 15.0}, {11, "FEIJAO", 4.0, 0.0, Variant(), 0.0}},
        {"Relação de Compra de Produto Por Período", "Período: " + MesInicio() + " até " + MesFim(),
         "Código | Descrição | Valor Venda | Valor Médio | Quant Atual | Quant Entrada",
         "ppDetailBand: 10 | ARROZ | R$ 5,00 | R$ 12,00 | 8,000 | 15,000\nppDetailBand: 11 | FEIJAO | R$ 4,00 | 0,000 | 0,000\n",
         "Total Registros: | 2 | Quantidade Geral Entrada: | 15,000"}}},
      // The count of notes prints with three decimals.
      {"TForm_Rel_NFe_Por_Estado",
       {{{"Bahia", 70, "ANA", 1, 100.0, d}, {"Bahia", 71, "BIA", 2, 0.5, d}, {"São Paulo", 72, "CAIO", 1, 10.0, d}},
        {"Relação NFe Por Estado", "Período: " + MesInicio() + " até " + MesFim(),
         "Código | Destinatário | Quantidade de NFe | Total de Compras | Última Compra",
         "ppGroupHeaderBand1: Bahia\nppDetailBand: 70 | ANA | 1,000 | R$ 100,00 | 31/05/2024",
         "ppGroupFooterBand1: Quantidade Registro Por Estado: | 2 | Total de Compras Por Estado: | R$ 100,50",
         "Total de Registros: | 3 | Total de Compras: | R$ 110,50"}}},
      // Returns per seller, the seller centred over his rows; counts and sums per seller and overall.
      {"TForm_Rel_Produto_Devolvido_Vendedor",
       {{{2, "101", d, 10, "ARROZ", "ANA", 2.0, 5.0, 10.0}, {1, "7", d, 11, "FEIJAO", "ANA", 1.5, 4.0, 6.0},
         {2, "102", d, 10, "ARROZ", "BIA", 1.0, 5.0, 5.0}},
        {"Relação de Produto Devolvido Por Vendedor", "Dados de NF-e e NFC-e",
         "Período: " + MesInicio() + " até " + MesFim(),
         "Número Documento | Data Dev. | Cód Prod. | Descrição | Quant. | Vl. Unit. Dev. | Vl Total Dev.",
         "ppGroupHeaderBand1: ANA\nppDetailBand: 101 | 31/05/2024 | 10 | ARROZ | 2,000 | R$ 5,00 | R$ 10,00",
         "ppGroupFooterBand1: Total Registro: | 2 | Total Devolvido: | R$ 16,00",
         "Total Geral Registros: | 3 | Total Geral Devolvido: | R$ 21,00"}}},
      // Each order beside its NFC-e; the count and both sums.
      {"TForm_Rel_RelacaoPedidoNfceDataEmissao",
       {{{7, d, d, 10.0, "N", 10.0, 3, 41, 1, "CAIXA 1"}, {8, d, d, 5.5, "N", 5.0, 3, 42, 1, "CAIXA 1"}},
        {"Relação Compara Data Pedido com NFCe", "Período: " + MesInicio() + " até " + MesFim(),
         "Nr. Pedido | Nr. Nfce | Pdv | Data Pedido | Data Nfce | Valor Pedido | Valor Nfce",
         "ppDetailBand: 41 | 7 | CAIXA 1 | 31/05/2024 | 31/05/2024 | R$ 10,00 | R$ 10,00",
         "Total Registros: | 2 | Total: | R$ 15,50 | R$ 15,00"}}},
      // CT-e by status, each type in the list's wording; counts and freight per status and overall.
      {"TForm_Rel_RelacaoCte",
       {{{1, 10, 5, "ANA", 6, "BIA", d, 100.0, "0", "A"}, {2, 12, 5, "ANA", 6, "BIA", d, 9.5, "1", "A"},
         {1, 11, 5, "ANA", 6, "BIA", d, 50.5, "2", "N"}},
        {"Relação de CT-e", "Movimento " + Hoje() + " a " + Hoje() + " - Todas",
         "Série | Número | Remetente | Destinatário | Data/Hora Emissão | Tipo | Valor",
         "ppGroupHeaderBand1: Autorizado\nppDetailBand: 1 | 10 | ANA | BIA",
         "CT-e Normal | R$ 100,00", "CT-e de Complemento | R$ 9,50", "ppGroupHeaderBand1: Não processado",
         "CT-e de Anulação", "ppGroupFooterBand1: Quantidade de CT-e: | 2 | Total Parcial: | R$ 109,50",
         "Quantidade de CT-e Total: | 3 | Total Geral: | R$ 160,00"}}},
      // The CT-e of one MDF-e under its line: their count and freight.
      {"TForm_Rel_CteVinculadoMdfe",
       {{{5, std::string(44, '5'), 1, d, d, 1, 10, std::string(44, '1'), d, 100.0, 0, 77},
         {5, std::string(44, '5'), 1, d, d, 1, 11, std::string(44, '2'), d, 50.0, 1, 77}},
        {"CTE'S VINCULADOS NO MDFE", "Movimento " + Hoje() + " a " + Hoje(), std::string(44, '5'),
         "Série | Número | Chave CT-e | Data/Hora Emissão | Tipo | Valor", "CT-e de Complemento",
         "Número de Cte's: | 2 | R$ 150,00"}}},
      {"TForm_Rel_Cte_UF_Origem_Destino",
       {{{10, 1, d, "PR", "SP", 1000.0, 900.0, 100.0}, {11, 1, d, "PR", "SC", 500.0, 500.0, 50.0},
         {12, 2, d, "SP", "PR", 0.5, 0.0, 10.0}},
        {"Relação de CT-e Por UF Origem Destino", "Período: " + MesInicio() + " até " + MesFim(),
         "ppDetailBand: 10 | 1 | 31/05/2024 | PR | SP | R$ 1.000,00 | R$ 900,00 | R$ 100,00",
         "Quantidade Registro: | 3 | Total Geral | R$ 1.500,50 | R$ 1.400,00 | R$ 160,00"}}},
      // Five rows of one sender and three of another: the count runs on, the quantity is each one's.
      {"TForm_Rel_QuantCargaPorRemetente",
       {{{1, d, "ANA", "KG - PESO", 1.0}, {1, d, "ANA", "KG - PESO", 2.0}, {1, d, "ANA", "KG - PESO", 3.0},
         {1, d, "ANA", "UNIDADE - CAIXAS", 4.0}, {1, d, "ANA", "KG - PESO", 5.0}, {2, d, "BIA", "M3", 0.5},
         {2, d, "BIA", "M3", 0.25}, {2, d, "BIA", "M3", 0.125}},
        {"Quantidade De Carga Por Remetente", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(),
         "ppGroupHeaderBand1: ANA", "Total Registros: | 5 | 15,000", "ppGroupHeaderBand1: BIA",
         "Total Registros: | 8 | 0,875"}}},
      {"TForm_Rel_Mdfe",
       {{{7, std::string(44, '7'), 1, 58, d, d, "Autorizado"}, {8, std::string(44, '8'), 1, 58, d, d, "Autorizado"}},
        {"Relação MDF-e Sintético", "Período: " + MesInicio() + " até " + MesFim(),
         "Modelo | Série | Número | Emissão | Saída | Chave", "ppGroupHeaderBand1: Autorizado",
         "ppDetailBand: 58 | 1 | 7 | 31/05/2024 | 31/05/2024 | " + std::string(44, '7')}}},
      // One MDF-e's flat rows: 2 drivers x 1 vehicle x 3 CT-e x 2 NF-e, and a second MDF-e.
      {"TForm_Rel_Rastreabilidade_Doc_Mdfe", {[d] {
         Linhas l;
         for (int m = 1; m <= 2; ++m)
           for (int c = 1; c <= 3; ++c)
             for (int n = 1; n <= 2; ++n)
               l.push_back({1, 7, 1, std::string(44, '7'), d, m, m == 1 ? "JOAO" : "PEDRO", 1, "S", "ABC1D23",
                            "TRUCK", c, 100 + c, 1, d, std::string(43, '0') + std::to_string(c), n,
                            std::to_string(c) + std::to_string(n) + std::string(42, '9')});
         l.push_back({2, 8, 1, std::string(44, '8'), d, 1, "LUIS", 1, "S", "XYZ9K88", "VAN", 1, 200, 1, d,
                      std::string(44, '4'), 1, std::string(44, '3')});
         return l;
       }(),
        {"Rastreabilidade de Documentos no MDFe", "Dados MDF-e", "Número MDF-e: | 7", "Dados Motorista", "JOAO",
         "PEDRO", "ABC1D23 | TRUCK", "NF-e Vinculada", "Número MDF-e: | 8", "LUIS"}}},
      {"TForm_Rel_Relacao_NFS",
       {{{"101", "1", d, d, 5, 50, "LIMPA BEM", 9, "1933", 100.0, 10.0, 90.0, 3},
         {"102", "1", d, d, 5, 50, "LIMPA BEM", 9, "1933", 20.0, 0.0, 20.0, 3}},
        {"Relação Nota Fiscal Serviço Entrada", "Período: " + MesInicio() + " até " + MesFim(),
         "Nº NFs | Série | Emissão | Entrada | Fornecedor | Cfop | Valor Bruto | Desconto | Valor Líquido",
         "ppDetailBand: 101 | 1 | 31/05/2024 | 31/05/2024 | LIMPA BEM | 1933 | R$ 100,00 | R$ 10,00 | R$ 90,00",
         "Total Registros: | 2 | Total Geral | R$ 110,00"}}},
      // A note of two items, 100.00 less 10.00 and 50.00: the day's nets add to 140.00.
      {"TForm_Rel_NotaServicoEntrada",
       {{{d, d, "55", std::string(44, '5'), "1", 0, 150.0, 10.0, 140.0, 50, "LIMPA BEM", 1, "7.02", "FAXINA", "1933",
          0.0, 100.0, 0.0, 0.0, 10.0, 100.0, "00", 90.0},
         {d, d, "55", std::string(44, '5'), "1", 0, 150.0, 10.0, 140.0, 50, "LIMPA BEM", 2, "7.02", "JARDIM", "1933",
          0.0, 50.0, 0.0, 0.0, 0.0, 50.0, "00", 50.0}},
        {"Relação de Entrada de NFS Detalhada", "Analítico por Data", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: 31/05/2024", "Mod: | 0 | Série: | 1 | Nº: | 55", "FAXINA",
         "Total Bruto: | R$ 150,00 |  -  | Desconto: | R$ 10,00 |  =  | Valor da nota: | R$ 140,00",
         "ValorTotal Data Emissão: | R$ 140,00", "Valor Total Geral: | R$ 140,00"}}},
      // Two recipients; the origin note named with its number.
      {"TForm_Rel_Transferencia_Mercadoria_Nfe",
       {{{"ANA", 10, "ARROZ", 2.5, "NF-e de nº 77"}, {"ANA", 11, "FEIJAO", 1.0, "NF-e de nº 78"},
         {"BIA", 10, "ARROZ", 3.0, "NF-e de nº 77"}},
        {"Relação Transferência de Mercadoria NFe", "Período: " + MesInicio() + " até " + MesFim(),
         "Código | Produto | Doc. Entr. Origem | Quantidade", "ppGroupHeaderBand1: ANA",
         "ppDetailBand: 10 | ARROZ | NF-e de nº 77 | 2,500", "ppGroupHeaderBand1: BIA",
         "Total Registros: | 3 | Quantidade Total: | 6,500"}}},
      // A product sold in two promotions: two lines in its group.
      {"TForm_Rel_VendasProdutoPromocional",
       {{{10, "ARROZ", 3, "GRAOS", 4.5, 2.0, 0.0, 9.0, d, d}, {10, "ARROZ", 3, "GRAOS", 4.0, 1.0, 0.5, 3.5, d, d}},
        {"Relação de Vendas de Produto Promocional", "Período das Vendas: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: GRAOS", "31/05/2024 | 31/05/2024 | 10 | ARROZ | 2,000 | R$ 4,50 | R$ 0,00 | R$ 9,00",
         "Total Registros: | 2 | Total Geral: | R$ 12,50"}}},
      // NF-e answered first, NFC-e printed first; a duplicate check's row joins its status.
      {"TForm_Rel_DocumentoFiscalStatus",
       {{{2, "AUTORIZADO", 10.0, 1000.0}, {1, "AUTORIZADO", 3.0, 30.0}},
        {"Relação Documento Fiscal Por Status", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: NFC-e\nppDetailBand: AUTORIZADO | 3,000 | R$ 30,00",
         "ppGroupHeaderBand1: NF-e\nppDetailBand: AUTORIZADO | 12,000 | R$ 1.150,00", "CANCELADO | 1,000 | R$ 5,00"},
        {{}, {{"AUTORIZADO", std::string(44, '1'), 2, 150.0}, {"CANCELADO", std::string(44, '2'), 1, 5.0}}}}},
      // Notes by status, the one never sent under its own heading; counts and sums per status.
      {"TForm_Rel_RelacaoNfe",
       {{{55, 1, 101, d, d, std::string(44, '1'), "135240000000001", 150.5, "A", 7, "MERCADO BOM", "5102"},
         {55, 1, 102, d, d, std::string(44, '2'), "135240000000002", 49.5, "A", 8, "ATACADO SUL", "5102"},
         {55, 1, 103, d, d, "", "", 10.0, "", 8, "ATACADO SUL", "5405"}},
        {"Relação de NF-e", "COM MOVIMENTO ENTRE " + MesInicio() + " E " + MesFim(),
         "ppGroupHeaderBand1: NF-e Situação: | AUTORIZADO",
         "55 | 1 | 101 | 31/05/2024 | 31/05/2024 | " + std::string(44, '1') + " | MERCADO BOM | 5102 | R$ 150,50",
         "Quantidade de NF-e: | 2 | Total Parcial: | R$ 200,00", "ppGroupHeaderBand1: NF-e Situação: | NÃO PROCESSADO",
         "Quantidade de NF-e Total: | 3 | Total Geral: | R$ 210,00"}}},
      // Items of an inbound note by day of issue: gross, discount and net, CSOSN and CST side by side.
      {"TForm_Rel_RelacaoEntradaNotas",
       {{{d, 5, "1.102", "", "00", 18.0, "ARROZ", 55, 301, 1, std::string(44, '3'), "ATACADO SUL", 2.0, 5.0, 10.0, 1,
          9.5, d, 31, 9.5, 0.5}},
        {"Relação de Entrada de Notas Detalhada", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(),
         "ppGroupHeaderBand1: 31/05/2024",
         "ppGroupHeaderBand2: Mod: | 55 | Série: | 1 | Nº: | 301 | Entrada: | 31/05/2024 | Fornecedor: | 5 | ATACADO SUL",
         "1 | 31 | ARROZ | 1.102 | 00 |  18,00 | 2,000", "R$ 10,00 | R$ 0,50 | R$ 9,50",
         "Valor da nota: | R$ 9,50 | Quantidade Total: | 2,000 | R$ 9,50", "Valor Total: | R$ 9,50"}}},
      // An outbound item line with its recipient's document and contributor type spelt out.
      {"TForm_Rel_Saida_Nota_Informacao_Cfop",
       {{{d, "5.102", 101, 1, "12.345.678/0001-95", "MERCADO BOM", 100.0, 18.0, 18.0, 100.0, 0.0, 0.0, 55.0, "C"}},
        {"Relação Saída de Notas Com Informações Por Cfop", "Período: " + MesInicio() + " até " + MesFim(),
         "31/05/2024 | 5.102 | 101 | 1 | 12.345.678/0001-95 | MERCADO BOM | R$ 100,00 | 18,00 | R$ 18,00 | R$ 100,00 | "
         "R$ 0,00 | R$ 0,00 | 55 | Contribuinte",
         "Valor Total Contábil: | R$ 100,00"}}},
      // The entry notes' values per entry day and CFOP, with their totals.
      {"TForm_Rel_Entrada_Nota_Informacao_Cfop",
       {{{d, "1.102", "COMPRA PARA COMERCIALIZAÇÃO", 50.0, 50.0, 9.0, 0.0, 0.0}},
        {"Relação Entrada de Notas Com Informações Por Cfop",
         "31/05/2024 | 1.102 | COMPRA PARA COMERCIALIZAÇÃO | R$ 50,00 | R$ 50,00 | R$ 9,00 | R$ 0,00 | R$ 0,00",
         "Totais: | R$ 50,00 | R$ 50,00 | R$ 9,00 | R$ 0,00 | R$ 0,00"}}},
      // The synthetic payment forms of the fiscal documents: one row per kind, without its name,
      // the five forms printed cash, cheque, debit, credit card, store credit (the rows carry credit
      // card before debit card).
      {"TForm_Rel_FormaPagamentoPorDocumentoFiscal",
       {{{10.5, 2.0, 3.0, 4.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "Tipo de Documento: NFC-e"},
         {20.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "Tipo de Documento: NF-e"}},
        {"Forma Pagamento por Documentos Fiscais", "Período: " + MesInicio() + " até " + MesFim(),
         "R$ 10,50 | R$ 2,00 | R$ 4,00 | R$ 3,00 | R$ 0,00", "R$ 20,00 | R$ 0,00 | R$ 0,00 | R$ 0,00 | R$ 0,00",
         "Totais: | R$ 30,50 | R$ 2,00 | R$ 4,00 | R$ 3,00 | R$ 0,00"}}},
      // Three payment forms of one entry note under its heading, their sum under them.
      {"TForm_Rel_FormaPagamentoPorNotaEntrada",
       {{{301, "ATACADO SUL", std::string(44, '3'), 100.0, "01", "DINHEIRO", 50.0},
         {301, "ATACADO SUL", std::string(44, '3'), 100.0, "03", "CARTÃO DE CRÉDITO", 30.0},
         {301, "ATACADO SUL", std::string(44, '3'), 100.0, "17", "PAG. INST. (PIX)", 20.0}},
        {"Relação Forma Pagamento Por Nota de Entrada", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: Número NF: | 301 | Fornecedor: | ATACADO SUL | Chave NF: | " + std::string(44, '3') +
             " | Valor NF: | R$ 100,00\nppDetailBand: DINHEIRO | R$ 50,00\nppDetailBand: CARTÃO DE CRÉDITO | R$ 30,00\n"
             "ppDetailBand: PAG. INST. (PIX) | R$ 20,00\nppGroupFooterBand1: Total Forma de Pagamento: | R$ 100,00",
         "Total Geral Forma de Pagamento: | R$ 100,00"}}},
      // Receipts by status as the server names it; one without a client named as the consumer.
      {"TForm_Rel_RelacaoNfce",
       {{{65, 1, 501, d, d, std::string(44, '5'), "135240000000009", 12, 30.0, "A", 0, "CONSUMIDOR FINAL", 3, "ANA",
          "Autorizado"},
         {65, 1, 502, d, d, std::string(44, '6'), "", 13, 0.5, "C", 7, "MERCADO BOM", 3, "ANA", "Cancelado"}},
        {"Relação de NFC-e", "Movimento " + Hoje() + " a " + Hoje(),
         "ppGroupHeaderBand1: NFC-e Situação: | Autorizado",
         "65 | 1 | 501 | 31/05/2024 | 31/05/2024 | " + std::string(44, '5') + " | ANA | CONSUMIDOR FINAL | 12 | R$ 30,00",
         "Quantidade de NFC-e: | 1 | Total Parcial: | R$ 0,50",
         "Quantidade de NFC-e Total: | 2 | Total Geral: | R$ 30,50"}}},
      // Table orders, one line each, counted and summed at the page's foot.
      {"TForm_Rel_PedidoPorMesa",
       {{{12, 7, 30, "ANA", 40, 4, "JOAO", 60.0, 5.0, 0.0, 4.0, 6.0, 65.0, d, 5, 21, 3},
         {13, 2, 0, "", 40, 4, "JOAO", 10.0, 0.0, 0.5, 0.0, 0.0, 10.5, d, 0, 0, 3}},
        {"Relação de Pedido Por Mesa", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(),
         "Pedido | Mesa | Cliente | Data Pedido | Cód. PDV | Val. Líquido", "12 | 7 | ANA | 31/05/2024 | 21 | R$ 65,00",
         "Total Mesas: | 2 | Total Geral: | R$ 75,50"}}},
      // The fleet. Vehicles counted under their columns.
      {"TForm_Rel_RelacaoVeiculos",
       {{{"3", "CAMINHAO BAU", "2019", "2020", "ABC-1D23", d}, {"4", "VAN", "2021", "2021", "XYZ-9876", Variant()}},
        {"Relação de Veículos", "3 | CAMINHAO BAU | 2019 | 2020 | ABC-1D23 | 31/05/2024", "Quantidade:  | 2"}}},
      // An expense done in-house lists without a supplier; count and cost.
      {"TForm_Rel_ManutencaoVeiculo",
       {{{"1", "TROCA DE OLEO", "ABC-1D23", d, "OFICINA BOA", 150.5}, {"2", "LAVAGEM", "ABC-1D23", d, "", 0.5}},
        {"Manutenção de Veículos", "1 | TROCA DE OLEO | ABC-1D23 | 31/05/2024 | OFICINA BOA | R$ 150,50",
         "2 | LAVAGEM | ABC-1D23 | 31/05/2024 | R$ 0,50",
         "Quantidade:  | 2 | Custo Total das Manutenções: | R$ 151,00"}}},
      // Fuellings of two vehicles, out of order: one group each, km and km/l as delivered.
      {"TForm_Rel_RelacaoAbastecimento",
       {{{d, 3, "XYZ-9876", "VAN", 500.0, 40.0, 200.0, 0.0, 0.0},
         {d, 3, "ABC-1D23", "CAMINHAO", 1000.0, 100.0, 500.0, 300.0, 3.0},
         {d, 3, "ABC-1D23", "CAMINHAO", 1300.0, 100.0, 510.0, 300.0, 3.0}},
        {"Relação de Abastecimento", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: ABC-1D23 | CAMINHAO\nppDetailBand: 31/05/2024 | 1.000,00 | 100,000 | R$ 500,00",
         "ppGroupFooterBand1: Total Registros: | 2 | Km Percorrido: | 300,00 | Km/l | 3,000 | Total: | R$ 1.010,00",
         "ppGroupHeaderBand1: XYZ-9876 | VAN", "Total Registros: | 3 | Total Geral: | R$ 1.210,00"}}},
      // Tyres of the month, their codes as texts; count and value.
      {"TForm_Rel_RelacaoPneus",
       {{{7, "PIRELLI", "FR85", 900.0, "On Road(Liso)", d, "Reforma1", "Sim", "Não", 1500.0, "PNEUS SUL", "P-007"}},
        {"Relação de Pneus", "Período de Aquisição: " + MesInicio() + " até " + MesFim(),
         "31/05/2024 | 7 | P-007 | PIRELLI | FR85 | Sim | Não | On Road(Liso) | Reforma1 | 1.500,00 | R$ 900,00",
         "Total Registros: | 1 | Valor Total: | R$ 900,00"}}},
      // One fitting document with two tyre lines: its header, the captions under it, the totals.
      {"TForm_Rel_Manutencao_Pneu_Veiculo",
       {{{12, 3, d, d, 15000.0, 1800.0, "ABC-1D23", "CAMINHAO", 70, "ANA", 1, 7, "P-007", "SIM", Variant(), "NÃO",
          "Novo", "On Road(Liso)", 15000.0, 0.0, 0.0, 900.0},
         {12, 3, d, d, 15000.0, 1800.0, "ABC-1D23", "CAMINHAO", 70, "ANA", 2, 8, "P-008", "SIM", Variant(), "SIM",
          "Usado", "Misto(Usado)", 10000.0, 15000.0, 5000.0, 0.0}},
        {"Relação Manutenção de Pneu do Veículo", "Período: " + MesInicio() + " até " + MesFim(),
         "Código: | 12 | Data Lançamento: | 31/05/2024 | Data Movimento | 31/05/2024 | Km do Veículo: | 15.000,00",
         "Veículo: | ABC-1D23 | CAMINHAO | Motorista: | 70 | ANA",
         "Controle | Código | Referência | Status Pneu",
         "2 | 8 | P-008 | Usado | Misto(Usado) | SIM | 10.000,00 | 15.000,00 | 5.000,00 | R$ 0,00",
         "Total de Manutenções: | 2 | Total Km Rodado Geral: | 5.000,00 | Total Geral: | R$ 900,00"}}},
      // Trips per driver and vehicle, quantity over capacity, with both groups' footers.
      {"TForm_Rel_ControleViagensPorMotorista",
       {{{21, d, "MERCADO BOM", "CAMPINAS", 300.0, "ANA", "CAMINHAO", 1000, 500.0, 0.5},
         {22, d, "ATACADO SUL", "SANTOS", 200.0, "ANA", "CAMINHAO", 1000, 250.0, 0.25}},
        {"Controle de Viagens por Motorista", "Código | Data | Destinatário | Quant. por Cap. | Destino | Frete",
         "ppGroupHeaderBand1: ANA\nppGroupHeaderBand2: CAMINHAO\n"
         "ppDetailBand: 21 | 31/05/2024 | MERCADO BOM | 0,500 | CAMPINAS | R$ 300,00",
         "ppGroupFooterBand2: Quantidade Total Viagem: | 0,750 | Frete Total: | R$ 500,00",
         "ppGroupFooterBand1: Quantidade Total: | 0,750 | Frete Total: | R$ 500,00"}}},
      // Trips of the day with sender and recipient; the freight's total.
      {"TForm_Rel_ControleViagensSintetico",
       {{{"21", "FABRICA NORTE", "MERCADO BOM", d, 300.0, 77}, {"22", "FABRICA NORTE", "", d, 0.5, 0}},
        {"Controle de Viagens Sintético", "Código | Nº Ped. | Remetente | Destinatário | Data",
         "21 | 77 | FABRICA NORTE | MERCADO BOM | 31/05/2024 | R$ 300,00",
         "Frete Total  | R$ 300,50"}}},
      // The framed two-line sheet per driver and vehicle.
      {"TForm_Rel_ControleViagensAnalitico",
       {{{"CAMPINAS", "SANTOS", "TRANSPORTES EXEMPLO", 300.0, 1200.0, "ANA", 20.0, 1000.0, 1300.0, 100.0, "POSTO BOM",
          500.0, 3.0, 300.0, -220.0, "ABC-1D23", d, 5, 70}},
        {"Controle de Viagens Analítico", "COM MOVIMENTO ENTRE " + Hoje() + " E " + Hoje(),
         "ppGroupHeaderBand1: 70 | ANA\nppGroupHeaderBand2: Placa: | ABC-1D23",
         "Data | 31/05/2024 | Origem | CAMPINAS | Destino | SANTOS | Transportadora | TRANSPORTES EXEMPLO",
         "Km Rodado | 300 | Litros | 100 | Média | 3 | Posto | POSTO BOM | Abastecimento | 500 | Saldo | -220"}}},
      // Loads per driver, unit and product, closed by the totals per unit.
      {"TForm_Rel_QuantidadeCargaPorMotorista",
       {{{"AREIA", 10.0, "TN", 7, 70, "ANA", d, "ABC-1D23", "CAMINHAO", "TONELADA"},
         {"BRITA", 5.5, "TN", 7, 70, "ANA", d, "ABC-1D23", "CAMINHAO", "TONELADA"}},
        {"Quantidade de Carga por Motorista", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: ANA\nppGroupHeaderBand2: TONELADA\nppGroupHeaderBand3: Produto: | AREIA",
         "ppGroupFooterBand3: Total por produto: | 10,000 | TN",
         "ppGroupFooterBand2: Total por unidade de medida: | 15,500 | TN",
         "Quantidades Totais Por Tipo de Unidade de Medida", "TONELADA | TN | 15,500"},
        {{{"TN", 15.5, "TONELADA"}}}}},
      // Dangerous goods summed per route.
      {"TForm_Rel_RelacaoProdutoPerigoso",
       {{{"CAMPINAS", "SANTOS", "GASOLINA", "LT", "1203", "3", "2", 3000.0}},
        {"Relação de Produtos Perigosos", "Movimento " + Hoje() + " a " + Hoje(),
         "CAMPINAS | SANTOS | GASOLINA | 3.000,000 | LT | 1203 | 3 | 2"}}},
      // Two consignments, one line each, and their sum.
      {"TForm_Rel_Consignacao",
       {{{1, 3, 12, 7, "MARIA", 8, "ANA", d, "C", 150.0}, {2, 3, 13, 9, "JOSE", 8, "ANA", d, "L", 50.5}},
        {"Relação de Consignação", "Período: " + MesInicio() + " até " + MesFim(), "12 | MARIA | R$ 150,00",
         "Total Registros: | 2 | Total Geral | R$ 200,50"}}},
      // A PIX payment counts among the digital ones, a bank slip only in the general total.
      {"TForm_Rel_Consignacao_FormaPagamento",
       {{{1, 7, d, 12, 3, 8, "C", "MARIA", "123.456.789-09", "PAG. INST. (PIX)", 20.0},
         {1, 7, d, 12, 3, 8, "C", "MARIA", "123.456.789-09", "BOLETO", 30.0}},
        {"Relação consignação por forma de pagamento",
         "ppGroupHeaderBand1: Número | 12 | CPF | 123.456.789-09 | Data Emissão | 31/05/2024 | Destinatário | MARIA",
         "Total das Formas Pagamento | R$ 50,00", "Total Dinheiro | ", "Total Cart. Digitais | R$ 20,00",
         "Total Geral | R$ 50,00"}}},
      // One product's two reservations under its code and name.
      {"TForm_Rel_ConsignacaoReserva",
       {{{12, d, d, 70, "MARIA", 10, "VESTIDO"}, {13, d, d, 71, "JOSE", 10, "VESTIDO"}},
        {"Relação Consignação Reserva", "ppGroupHeaderBand1: 10 | VESTIDO", "70 | MARIA | 31/05/2024 | 31/05/2024",
         "Total Utilização | 2", "Total Geral Utilização | 2"}}},
      {"TForm_Rel_RelacaoPecasPorLocacao",
       {{{10, "VESTIDO", 25.0, 4.0, 100.0}},
        {"Peças por Locação", "Período: " + MesInicio() + " até " + MesFim(), "10 | VESTIDO | 4,000 | R$ 25,00 | R$ 100,00",
         "Total Geral: | R$ 100,00"}}},
      {"TForm_Rel_ProdutosNaoLocados",
       {{{10, "VESTIDO", 99.9, d}},
        {"Relação Produtos Não Locados", "10 | VESTIDO | R$ 99,90 | 31/05/2024", "Total Registros: | 1"}}},
      {"TForm_Rel_Consignacao_AluguelRoupaPorEvento",
       {{{3, d, d, d, d, Variant(), Variant(), Variant(), "CASAMENTO", 7, 1, 31, "TERNO AZUL", 10, "MARIA"}},
        {"Relação Aluguel de Roupa por Evento", "Data Emissão: " + MesInicio() + " até " + MesFim(),
         "Cliente Filtrado: Todos", "31/05/2024 | MARIA | CASAMENTO | TERNO AZUL"}}},
      // An open order under its client, with its net value summed.
      {"TForm_Rel_Relacao_OrdemServico",
       {{{5, d, d, "CARRO", "MARIA", 120.0, "A", 1000.0}},
        {"Relação Ordem de Serviço por Destinatário", "Período: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: MARIA", "Aberta | R$ 120,00", "Total Geral: | R$ 120,00"}}},
      {"TForm_Rel_FormaPagamentoPorOS",
       {{{"02", "CHEQUE", 30.0}},
        {"Forma Pagamento por O.S Sintético", "CHEQUE | R$ 30,00", "Total Registros: | 1 | Valor Total Pago | R$ 30,00"}}},
      // A product at two unit prices prints two lines of its group.
      {"TForm_Rel_RelacaoProdutosOrdemServico",
       {{{10, "OLEO", "LUBRIFICANTES", 10.0, 2.0, 20.0, 0.0, 20.0}, {10, "OLEO", "LUBRIFICANTES", 12.0, 1.0, 12.0, 0.0, 12.0}},
        {"Relação Produtos pela Ord. de Serviço", "Período Emissão: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: LUBRIFICANTES", "10 | OLEO | 2,000 | R$ 10,00", "10 | OLEO | 1,000 | R$ 12,00",
         "Total Registros: | 2 | Quant. Total | 3,00 | Total Líquido | R$ 32,00",
         "Total Registros: | 2 | Total Geral Líquido | R$ 32,00"}}},
      {"TForm_Rel_RelacaoServicosOrdemServico",
       {{{5, 1, 20, "TROCA DE OLEO", "MANUTENCAO", 50.0, 1.0, 50.0, 5.0, 45.0}},
        {"Relação Serviços pela Ord. Serviço", "Período Emissão: " + MesInicio() + " até " + MesFim(),
         "ppGroupHeaderBand1: MANUTENCAO", "5 | 1 | 20 | TROCA DE OLEO | 1,000 | R$ 50,00 | R$ 50,00 | R$ 5,00 | R$ 45,00",
         "Total Registros: | 1 | Quant. Geral: | 1,000 | Total Geral Líquido | R$ 45,00"}}},
      // A line of net 100.00 at a cost of 60.00 brings 40.00; a quantity of 1.5 stays 1.5.
      {"TForm_Rel_Relacao_Custo_Lucro_OrdemServico",
       {{{5, d, 10, "OLEO", 1.5, 60.0, 100.0, 40.0, "Aberta", "Não Recebido"}},
        {"Relação de Custo e Lucro O.S.", "Período: " + MesInicio() + " até " + MesFim(),
         "Nº O.S.: | 5 | Data Emissão: | 31/05/2024 | Status: | Aberta | St. Financeiro: | Não Recebido",
         "10 | OLEO | 1,500 | R$ 60,00 | R$ 100,00 | R$ 40,00"}}},
      {"TForm_Rel_ProximasTrocas_Os",
       {{{5, d, "MARIA", 70, 1, 31, 10, "OLEO", d, 1.0, 50.0, 50.0, "Produto"}},
        {"Relação de Próxima Troca", "Número OS: | 5 | Destinatário: | MARIA | Data Emissão: | 31/05/2024",
         "ppGroupHeaderBand2: Produto", "10 | OLEO | 31/05/2024 | 1,000 | R$ 50,00 | R$ 50,00", "Valor Total: | R$ 50,00",
         "Total Produtos/Serviços: | 1 | Total Geral: | R$ 50,00"}}},
      // Two waiters summed, the one without a person named as the seller.
      {"TForm_Rel_VendasPorGarcom",
       {{{40, 4, "JOAO", 60.0, 5.0, 1.0, 6.0, 4.0, 66.0, Variant()},
         {0, 0, "VENDEDOR", 10.0, 0.0, 0.0, 0.0, 0.0, 10.0, Variant()}},
        {"Vendas por garçom (sintético)", "Período: " + Hoje() + " até " + Hoje(), "00:00:00 às 23:59:59",
         "Código | Vendedor | V. Bruto | Acréscimo | Desconto | Gorjeta | Couvert | V. Líquido",
         "4 | JOAO | R$ 60,00 | 1,00 | R$ 5,00 | R$ 6,00 | R$ 4,00 | R$ 66,00",
         "Total Geral: | R$ 70,00 | 1,00 | R$ 5,00 | R$ 6,00 | R$ 4,00 | R$ 76,00"}}},
      // Two lines of one document of a group, counted and summed, and the grand total.
      {"TForm_Rel_ProdutoPorDocumentoFiscal",
       {{{101, 10, "ARROZ", 3, "GRÃOS", 5.0, 2.0, 10.0, 0.0}, {101, 11, "FEIJAO", 3, "GRÃOS", 8.0, 1.5, 12.0, 0.5}},
        {"Relação Produtos por Documentos Fiscais", "Período: " + MesInicio() + " até " + MesFim(),
         "Número | Código | Descrição | Quantidade | Vl. Unitário | Desconto | Valor Total",
         "ppGroupHeaderBand1: GRÃOS\nppDetailBand: 101 | 10 | ARROZ | 2,000 | R$ 5,00 | R$ 0,00 | R$ 10,00",
         "Total Registros: | 2 | Quant. Total | 3,500 | Valor Total | R$ 22,00",
         "Total Registros: | 2 | Total Geral | R$ 22,00"}}},
      // A note's two graded lines under its line and the captions; one never processed.
      {"TForm_Rel_RelacaoProdutosGradeNfe",
       {{{301, 55, 1, std::string(44, '4'), d, 9, 10, "CAMISA", "P", 2.0, 30.0, 0.0, 60.0, "A", Variant()},
         {301, 55, 1, std::string(44, '4'), d, 9, 10, "CAMISA", "M", 1.0, 30.0, 5.0, 25.0, "A", Variant()},
         {302, 55, 1, "", d, 9, 10, "CAMISA", "G", 1.0, 30.0, 0.0, 30.0, " ", Variant()}},
        {"Relação de Produtos de Grade por NF-e", "Período Emissão: " + MesInicio() + " até " + MesFim(),
         "Número: | 301 | Modelo: | 55 | Emissão: | 31/05/2024 | Série: | 1 | Status: | AUTORIZADO | Chave: | " +
             std::string(44, '4'),
         "Cód. | Descrição | Grade | Quantidade | Valor Unitário | Valor Desconto | Valor Total",
         "10 | CAMISA | P | 2,000 | R$ 30,00 | R$ 0,00 | R$ 60,00",
         "Quantidade de registros: | 2 | Totais da nota: | 3,000 | R$ **,** | R$ 5,00 | R$ 85,00",
         "Status: | NÃO GERADO", "Totais: | 4,000 | R$ **,** | R$ 5,00 | R$ 115,00"}}},
      // Inputs per composite product, a 40-character group name whole.
      {"TForm_Rel_RelacaoVendasInsumo",
       {{{20, "FARINHA", 5, "INSUMOS DE PANIFICACAO E CONFEITARIA XYZ", 2.0, 0.0, 4.0, "PAO CASEIRO", 7},
         {21, "OVO", 5, "INSUMOS DE PANIFICACAO E CONFEITARIA XYZ", 3.0, 0.0, 1.5, "PAO CASEIRO", 7}},
        {"Relação de Vendas Produto Insumo", "Período: " + MesInicio() + " até " + MesFim(),
         "Cód. Prod | Produto | Quantidade | Valor Total", "ppGroupHeaderBand1: PAO CASEIRO",
         "20 | FARINHA | 2,000 | R$ 4,00", "Registros: | 2 | Totais: | 5,000 | R$ 5,50",
         "Total Registros: | 2 | Valor Total Geral: | R$ 5,50"}}},
      // One product at two sale times under its group, summed per product; the only page is the
      // last, which prints no column headings.
      {"TForm_Rel_VendasPorHorario",
       {{{11, "SUCO", 1, "BEBIDAS", 2.0, 10.0, 6.0, Variant(qv::data::Time(10, 0, 0))},
         {11, "SUCO", 1, "BEBIDAS", 1.0, 5.0, 3.0, Variant(qv::data::Time(11, 0, 0))}},
        {"Vendas Por Horário", "Movimento " + Hoje() + " a " + Hoje(), "ppGroupHeaderBand1: BEBIDAS",
         "ppGroupHeaderBand2: SUCO", "10:00:00 | 2,000 | R$ 6,00 | R$ 10,00", "3,000 | R$ 9,00 | R$ 15,00"}}},
      // An issued NF-e of a lower-case status, and the shares of output per rate with the closing lines.
      {"TForm_Rel_ResumoSintegra",
       {{{d, d, 55, 12, 1, "5102", "a", "ANA", 150.0}},
        {"Relatório Resumo do Sintegra", "Período: " + Hoje() + " até " + Hoje(),
         "Notas Fiscais Emitidas (Modelo 55)", "31/05/2024 | 31/05/2024 | 55 | 0000012 | 1 | 5102 | Autorizado | ANA | R$ 150,00",
         "Notas Fiscais Emitidas (Modelo 55) | 1 | Total NF: | R$ 150,00", "Totais por Alíquota",
         "00 | 18,00 | R$ 0,00 | R$ 18,00 | R$ 100,00 | 100%",
         "Notas Fiscais de Entrada com Valores Contábeis (E): | R$ 50,00",
         "Saldo Final S-E: R$:100,00 - R$:50,00 = R$:50,00 (S)= 200,00 % de (E) ",
         "ICMS Saída - ICMS Entrada: R$:18,00 - R$:0,00 = R$:18,00 "},
        {{}, {}, {}, {}, {{"00", 18.0, 18.0, 0.0, 100.0, 50.0}}}}},
      // Two sellers summed in cents.
      {"TForm_Rel_PedidoPorVendedor",
       {{{5, "ANA", 120.0, 150.0, 30.0, 0.0}, {6, "BRUNO", 0.1, 0.2, 0.1, 0.0}},
        {"Relação de Pedido por Vendedor Sintético", "Período: " + MesInicio() + " até " + MesFim(),
         "Vendedor | Valor Bruto | Desconto | Acréscimo | Valor Líquido", "ANA | R$ 150,00 | R$ 30,00 | R$ 0,00 | R$ 120,00"}}},
      // Two products of one chosen product's filter: the report's turnover is the sums', not the rows' mean.
      {"TForm_Rel_Giro_de_Venda",
       {{{10, "ARROZ", 10.0, 5.0, 3.0, 100.0, 10.0, 75.0, 15.0, -25.0, 50.0, 75.0},
         {11, "FEIJAO", 30.0, 10.0, 20.0, 300.0, 10.0, 100.0, 10.0, -200.0, 33.33, 33.33}},
        {"Giro de Venda", "Produto ARROZ", "Tags  ",
         "10 | ARROZ | 10 | R$ 100,00 | R$ 10,00 | 5 | R$ 15,00 | R$ 75,00 | -R$ 25,00 | 3 | 50,00 % | 75,00 %", "37,50%",
         "43,75%"},
        {},
        [](TForm_Rel_Declarativo& d) {
          d.findChild<QCheckBox*>("chkFiltrarProduto")->setChecked(true);
          Escolhe(d, "btnPesquisaProduto", "edtDescricaoProduto", 7, "10", "ARROZ");
        }}},
  };
}

// The CFOP list the windows read from the install root.
std::filesystem::path ArquivoCfopCaminho() { return qv::os::InstallRoot::Auxiliares() / "CFOP.XML"; }

}  // namespace

class RelatoriosDefinicoesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::datamodel::RegistraMapeamento();
    qv::core::SetGatewaySQL(&gw);
    qv::core::SetSessao(&sessao_);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    dao_.cdsEmpresa.AddFieldDef("RAZAO", qv::data::ftString, 60);
    dao_.cdsEmpresa.AddFieldDef("CNPJ", qv::data::ftString, 20);
    dao_.cdsEmpresa.CreateDataSet();
    dao_.cdsEmpresa.Append();
    dao_.cdsEmpresa.FieldByName("RAZAO").SetAsString("Comercial Exemplo Ltda");
    dao_.cdsEmpresa.FieldByName("CNPJ").SetAsString("12.345.678/0001-95");
    dao_.cdsEmpresa.Post();
    qv::core::TDAOConexao::SetInstancia(&dao_);
    TConsulta::SetFonteAmbiente([](TAmbienteDocumento) { return 1; });
    RegistraRelatorios();
    cfopAntes_ = qv::text::LeArquivo(ArquivoCfopCaminho());
    hub = std::make_unique<TForm_Base_Relatorio>();
    hub->resize(1280, 800);
    hub->show();
  }
  void TearDown() override {
    // The CFOP list a test saved (ArquivoCfop) goes with it: the windows read it from the install root, and
    // left there it answered the next test's "no list anywhere".
    std::error_code e;
    if (cfopAntes_) qv::text::GravaInteiro(ArquivoCfopCaminho(), *cfopAntes_);
    else std::filesystem::remove(ArquivoCfopCaminho(), e);
    for (auto& d : dialogos_) delete d.data();
    hub.reset();
    TConsulta::SetFonteAmbiente({});
    qv::core::TDAOConexao::SetInstancia(nullptr);
    qv::core::SetSessao(nullptr);
    qv::core::SetGatewaySQL(nullptr);
  }

  // A dialog of the definition docked in the hub, as its entry would open it.
  TForm_Rel_Declarativo* Abre(const ReportDef& def) {
    auto* d = def.janela ? static_cast<TForm_Rel_Declarativo*>(def.janela(def, nullptr)) : new TForm_Rel_Declarativo(def);
    d->show();
    dialogos_.emplace_back(d);
    return d;
  }
  // "Confirmar" with the scripted answer; the statement it sent, or "" when none.
  // "Confirmar" with the scripted answers (the report's, then its sub-reports'); the report's
  // statement, or "" when none was sent.
  std::string Confirma(TForm_Rel_Declarativo& d, Linhas resposta, std::vector<Linhas> depois = {}) {
    const std::size_t antes = gw.consultas.size();
    gw.respostas.clear();
    gw.respostas.push_back(std::move(resposta));
    for (auto& l : depois) gw.respostas.push_back(std::move(l));
    d.findChild<QPushButton*>("cxButton2")->click();
    return gw.consultas.size() > antes ? gw.consultas[antes] : std::string();
  }
  std::string Texto() {
    auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report());
    return v ? report::LaidOutText(v->Relatorio().Montado()) : std::string();
  }
  // The month's bounds as {INICIO} and {FIM} (the day after the last: the core ends a period of
  // days there), and its last day as {ULTIMO} where a function takes the dates themselves, so the
  // golden files hold in any month.
  // A period that opens on today has today as {HOJE} and the day after as {AMANHA} instead.
  static std::string SemDatas(std::string sql, bool hoje = false) {
    const QDate i(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate f = i.addMonths(1);
    std::vector<std::pair<QDate, const char*>> marcas;
    if (hoje) {
      marcas.push_back({QDate::currentDate(), "'{HOJE}"});
      marcas.push_back({QDate::currentDate().addDays(1), "'{AMANHA}"});
    }
    for (const auto& m : {std::pair{i, "'{INICIO}"}, std::pair{f, "'{FIM}"}, std::pair{f.addDays(-1), "'{ULTIMO}"}})
      marcas.push_back(m);
    for (const auto& [data, marca] : marcas)
      for (const char* forma : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy"}) {
        const std::string alvo = "'" + data.toString(forma).toStdString();
        for (auto p = sql.find(alvo); p != std::string::npos; p = sql.find(alvo)) sql.replace(p, alvo.size(), marca);
      }
    return sql;
  }

  // A variant's statement against its golden file.
  static void Golden(const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  }

  // The same for the ISO dates of a web request: this month's bounds, and for the last order's
  // period those of the month that holds today minus 30 days.
  static std::string SemDatasIso(const std::string& q) {
    std::string r;
    for (const QString& parte : QString::fromStdString(q).split(QLatin1Char('&'))) {
      const bool trinta = parte.startsWith(QLatin1String("datePurchase="));
      const QDate dia = trinta ? QDate::currentDate().addDays(-30) : QDate::currentDate();
      const QDate i(dia.year(), dia.month(), 1);
      std::string t = parte.toStdString();
      for (const auto& [data, marca] : {std::pair{i, trinta ? "{INICIO30}" : "{INICIO}"},
                                        std::pair{i.addMonths(1).addDays(-1), trinta ? "{FIM30}" : "{FIM}"}}) {
        const std::string alvo = data.toString("yyyy-MM-dd").toStdString();
        if (auto p = t.find(alvo + "T"); p != std::string::npos) t.replace(p, alvo.size(), marca);
      }
      // The birthday month picked when the dialog opens is this month.
      static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                          "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
      if (t == std::string("month=") + meses[QDate::currentDate().month() - 1]) t = "month={MES}";
      r += (r.empty() ? "" : "&") + t;
    }
    return r;
  }

  // A fixed caption whose text, in its own font, runs past the start of the next element on its line
  // reads as one word with it on paper ("Quantidade de NF-e Total1", "Total BrutoR$ 1.851,84"):
  // each such pair of a laid-out report's bands, by name.
  static std::vector<std::string> LegendasQueInvadem(const report::DataReport& r) {
    std::vector<const report::Band*> bandas;
    for (const report::Band& b : r.frame.bands) bandas.push_back(&b);
    bandas.push_back(&r.detail);
    for (const report::Group& g : r.groups) bandas.insert(bandas.end(), {&g.header, &g.footer});
    if (r.pageSummary) bandas.push_back(&*r.pageSummary);
    if (r.summary) bandas.push_back(&*r.summary);
    std::vector<std::string> achadas;
    const auto texto = [](const report::Element& e) {
      return e.visible && e.rotation == 0 && (e.kind == report::ElementKind::Label || e.kind == report::ElementKind::Memo);
    };
    for (const report::Band* b : bandas)
      for (const report::Element& e : b->elements) {
        if (!texto(e) || e.kind != report::ElementKind::Label || e.align != report::Align::Left || e.text.empty() ||
            !e.field.empty() || e.aggregate != report::Element::Aggregate::None || e.minPt > 0 ||
            r.labels.count(e.name))
          continue;
        const double fim = e.x + report::TextWidth(e.text, e.font);
        for (const report::Element& o : b->elements)
          if (&o != &e && texto(o) && o.x > e.x + 1 && o.x < fim - 1 && o.y < e.y + e.h && e.y < o.y + o.h)
            achadas.push_back(b->name + ": \"" + e.text + "\" invade " + o.name);
      }
    return achadas;
  }

  qv::core::gui::teste::GatewayRoteiro gw;
  qv::core::gui::teste::SessaoTeste sessao_;
  qv::ui::ScopedFakeUi ui_;
  qv::core::TDAOConexao dao_;
  std::unique_ptr<TForm_Base_Relatorio> hub;
  std::vector<QPointer<QWidget>> dialogos_;
  std::optional<std::string> cfopAntes_;
};

TEST_F(RelatoriosDefinicoesTest, EveryDefinitionBuildsItsControlsRunsItsStatementAndLaysOutItsReport) {
  const auto amostras = Amostras();
  const auto defs = TRegistroRelatorios::Todos();
  // Every definition the registry holds has its hub entry, and that entry is on.
  std::size_t ligadas = 0;
  for (const auto& e : EntradasRelatorio())
    if (const ReportDef* def = TRegistroRelatorios::Busca(e.dialogo)) {
      ++ligadas;
      // The entry no group shows is its action alone.
      if (!e.grupo) {
        EXPECT_TRUE(hub->findChild<QAction*>(QString::fromUtf8(e.acao))->isEnabled()) << def->cls;
        continue;
      }
      EXPECT_TRUE(hub->findChild<QPushButton*>(QString::fromStdString("nbi" + def->cls.substr(1)))->isEnabled())
          << def->cls;
    }
  EXPECT_EQ(ligadas, defs.size());
  for (const ReportDef* def : defs) {
    SCOPED_TRACE(def->cls);
    EXPECT_EQ(qv::core::gui::TRegistroJanelas::Registrada(def->cls), def->disponivel);
    TForm_Rel_Declarativo* d = Abre(*def);
    EXPECT_EQ(d->objectName().toStdString(), def->cls.substr(1));
    EXPECT_EQ(d->findChild<QLabel*>("Label1")->text().toStdString(), def->heading);
    // Named controls and their defaults: boxes off, editors read-only, periods on the month.
    for (const FiltroDef& f : def->filtros) {
      for (const std::string& nome : {f.nome, f.editor1, f.editor2})
        if (!nome.empty()) {
          EXPECT_NE(d->findChild<QWidget*>(QString::fromStdString(nome)), nullptr) << nome;
        }
      const bool ligada = (f.tipo == TipoFiltro::Opcao || f.tipo == TipoFiltro::Periodo) && f.padrao == 1;
      if (auto* c = d->findChild<QCheckBox*>(QString::fromStdString(f.nome))) {
        EXPECT_EQ(c->isChecked(), ligada) << f.nome;
        c->setChecked(true);
      }
      if (f.tipo == TipoFiltro::Pesquisa) {
        auto* codigo = d->findChild<QLineEdit*>(QString::fromStdString(f.editor1));
        codigo->setText("12");
        d->LimpaFiltro();
        // A plate's mask keeps its literals in an empty edit.
        EXPECT_TRUE(codigo->text().remove(QRegularExpression("[^0-9A-Za-z]")).isEmpty()) << codigo->text().toStdString();
        EXPECT_EQ(codigo->isReadOnly(), !f.semCaixa && !f.caixaSoCondicao);
        EXPECT_TRUE(d->findChild<QLineEdit*>(QString::fromStdString(f.editor2))->isReadOnly());
      }
      if (f.tipo == TipoFiltro::Periodo && !f.comCaixa && f.regra == RegraPeriodo::MesAtual) {
        EXPECT_EQ(d->DataInicio(f.nome).toString("dd/MM/yyyy").toStdString(), MesInicio());
        EXPECT_EQ(d->DataFim(f.nome).toString("dd/MM/yyyy").toStdString(), MesFim());
      }
    }
    d->LimpaFiltro();
    for (const FiltroDef& f : def->filtros)
      if (auto* c = d->findChild<QCheckBox*>(QString::fromStdString(f.nome))) {
        EXPECT_EQ(c->isChecked(), (f.tipo == TipoFiltro::Opcao || f.tipo == TipoFiltro::Periodo) && f.padrao == 1)
            << f.nome;
      }

    // A report the web API renders: the request of the default filters, against its golden file.
    if (const VarianteDef* v = d->Variante(); v && v->web) {
      const std::string pedido = SemDatasIso(RequisicaoWeb(*v->web, *d));
      const std::string arquivo = std::string(QV_JANELAS_DATA "/") + def->cls + ".query";
      if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << pedido << "\n";
      EXPECT_EQ(pedido + "\n", qv::text::LeArquivo(arquivo).value_or(""));
      continue;
    }

    // The statement of the default filters, against its golden file.
    const Amostra& a = amostras.at(def->cls);
    if (a.prepara) a.prepara(*d);
    const bool hoje = std::any_of(def->filtros.begin(), def->filtros.end(), [](const FiltroDef& f) {
      return f.tipo == TipoFiltro::Periodo && f.regra == RegraPeriodo::Hoje;
    });
    const std::string sql = SemDatas(Confirma(*d, a.linhas, a.depois), hoje);
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + def->cls + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or(""));

    // A small answer: title, caption, groups and totals.
    const std::string texto = Texto();
    for (const std::string& t : a.textos) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    if (auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report())) {
      EXPECT_EQ(LegendasQueInvadem(v->Relatorio().def), std::vector<std::string>{});
      // The title fits its box at the least size it may shrink to, clear of "Página 1" at its right.
      for (const report::Band& b : v->Relatorio().def.frame.bands)
        if (const report::Element* t = b.Find("ppLabelTituloRelatorio")) {
          report::Font menor = t->font;
          if (t->minPt > 0) menor.pt = t->minPt;
          EXPECT_LE(report::TextWidth(t->text, menor), t->w) << t->text;
        }
    }

    // An empty answer: the definition's message in its style; the report shown stays.
    QWidget* antes = hub->Report();
    ui_->clear();
    Confirma(*d, {});
    if (def->vazio == SemResultado::Silencioso) {
      // A report that always prints: nothing to warn about, a page still comes.
      EXPECT_EQ(ui_->lastBox(), nullptr);
      EXPECT_NE(Texto(), "");
      continue;
    }
    ASSERT_NE(ui_->lastBox(), nullptr);
    if (def->vazio == SemResultado::CaixaQuorvane) {
      EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados insuficientes!");
      EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Quorvane");
    } else {
      EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
    }
    if (def->vazio == SemResultado::CaixaRelatorio) {
      EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Relatório");
    }
    EXPECT_EQ(hub->Report(), antes);
    EXPECT_EQ(ui_->waitLog().value(0).toStdString(), "show:" + def->textoEspera);
    EXPECT_FALSE(ui_->waitVisible());
    EXPECT_TRUE(d->findChild<QPushButton*>("cxButton2")->isEnabled());
  }
}

// A sample answer whose texts run long, as a real customer's or account's names do: each text of words
// (three characters or more, letters and no digit) is repeated up to `ate` characters (shorter ones are
// flags a layout reads; codes and figures keep their sizes).
// `curtas`: the texts a field of the layout keeps short (a code, a sized column), left as they are.
Linhas Longas(Linhas linhas, const std::set<std::string>& curtas = {}, std::size_t ate = 60) {
  static const QRegularExpression letra(QStringLiteral("\\p{L}"));
  for (auto& linha : linhas)
    for (Variant& v : linha)
      if (v.Type() == qv::data::VarType::String) {
        std::string t = v.AsString();
        if (t.size() < 3 || !QString::fromStdString(t).contains(letra) || t.find_first_of("0123456789") != std::string::npos ||
            curtas.count(t))
          continue;
        while (t.size() + 1 + v.AsString().size() <= ate) t += " " + v.AsString();
        v = Variant(t);
      }
  return linhas;
}

// The texts of a laid-out page that print over one another: two texts of one band whose painted
// extents (a label paints past its box, by its alignment, when its text is wider) cross by more than a
// glyph's side bearing (two pixels) each way.
std::vector<std::string> TextosSobrepostos(const report::Report& r) {
  struct Extensao {
    const report::Element* e;
    double x0, x1;
  };
  std::vector<std::string> achados;
  const auto extensao = [](const report::Element& e) {
    // A label that may shrink paints at the size that fits its box, down to its least.
    report::Font f = e.font;
    if (e.minPt > 0)
      while (f.pt - 1 >= e.minPt && report::TextWidth(e.text, f) > e.w) f.pt -= 1;
    const double largura = report::TextWidth(e.text, f);
    const double x0 = e.align == report::Align::Left    ? e.x
                      : e.align == report::Align::Right ? e.x + e.w - largura
                                                        : e.x + (e.w - largura) / 2;
    return Extensao{&e, x0, x0 + largura};
  };
  for (const report::PageLayout& pagina : report::Paginate(r))
    for (const report::PlacedBand& pb : pagina.bands) {
      std::vector<Extensao> textos;
      for (const report::Element& e : pb.band->elements)
        if (e.visible && e.kind == report::ElementKind::Label && e.rotation == 0 && !e.text.empty() &&
            e.text.find_first_not_of(' ') != std::string::npos)
          textos.push_back(extensao(e));
      for (std::size_t i = 0; i < textos.size(); ++i)
        for (std::size_t j = i + 1; j < textos.size(); ++j) {
          const auto& a = textos[i];
          const auto& b = textos[j];
          if (a.x0 < b.x1 - 2 && b.x0 < a.x1 - 2 && a.e->y < b.e->y + b.e->h - 2 && b.e->y < a.e->y + a.e->h - 2)
            achados.push_back(pb.band->name + ": \"" + a.e->text + "\" (" + std::to_string(int(a.x0)) + "-" +
                              std::to_string(int(a.x1)) + ") over \"" + b.e->text + "\" (" + std::to_string(int(b.x0)) +
                              "-" + std::to_string(int(b.x1)) + ")");
        }
    }
  std::sort(achados.begin(), achados.end());
  achados.erase(std::unique(achados.begin(), achados.end()), achados.end());
  return achados;
}

// The texts of a laid-out report that print in the colour of what lies under them (the shape a caption
// is drawn on taken away, the white caption left on white paper): a text's background is the last filled
// box of its band under it, the paper's white where none is.
std::vector<std::string> TextosInvisiveis(const report::Report& r) {
  std::vector<std::string> achados;
  for (const report::PageLayout& pagina : report::Paginate(r))
    for (const report::PlacedBand& pb : pagina.bands)
      for (const report::Element& e : pb.band->elements) {
        if (!e.visible || e.kind != report::ElementKind::Label || e.text.find_first_not_of(' ') == std::string::npos)
          continue;
        // Where the text paints, by its alignment within its box.
        const double largura = std::min(e.w, report::TextWidth(e.text, e.font));
        const double x0 = e.align == report::Align::Left    ? e.x
                          : e.align == report::Align::Right ? e.x + e.w - largura
                                                            : e.x + (e.w - largura) / 2;
        std::uint32_t fundo = 0xFFFFFF;
        for (const report::Element& b : pb.band->elements)
          if (b.visible && b.kind == report::ElementKind::Box && b.fill != report::kNoColor && b.x <= x0 + 1 &&
              b.y <= e.y + 1 && b.x + b.w >= x0 + largura - 1 && b.y + b.h >= e.y + e.h - 1)
            fundo = b.fill;
        if ((e.color & 0xFFFFFF) == (fundo & 0xFFFFFF))
          achados.push_back(pb.band->name + ": \"" + e.text + "\" prints in its background's colour (" +
                            QString::number(fundo & 0xFFFFFF, 16).toStdString() + ")");
      }
  std::sort(achados.begin(), achados.end());
  achados.erase(std::unique(achados.begin(), achados.end()), achados.end());
  return achados;
}

// Every layout laid out with its sample's texts grown long: no two texts print over one another, every
// column caption prints, and no text prints in the colour of what lies under it.
TEST_F(RelatoriosDefinicoesTest, EveryLayoutWithLongValuesPrintsNoTextOverAnother) {
  const auto amostras = Amostras();
  std::vector<std::string> achados;
  for (const ReportDef* def : TRegistroRelatorios::Todos()) {
    SCOPED_TRACE(def->cls);
    // A text the layout's field refuses long (a code, a sized column) is kept as the sample has it, and
    // the layout laid out again.
    std::set<std::string> curtas;
    std::size_t ate = 60;
    for (int vez = 0; vez < 5; ++vez) {
      try {
        TForm_Rel_Declarativo* d = Abre(*def);
        if (const VarianteDef* v = d->Variante(); v && v->web) break;
        const Amostra& a = amostras.at(def->cls);
        if (a.prepara) a.prepara(*d);
        std::vector<Linhas> depois;
        for (const Linhas& l : a.depois) depois.push_back(Longas(l, curtas, ate));
        QWidget* antes = hub->Report();
        Confirma(*d, Longas(a.linhas, curtas, ate), depois);
        gw.respostas.clear();
        // A definition that showed no new report leaves the one before on the hub: not its to check.
        if (hub->Report() != antes)
          if (auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report())) {
            for (const std::string& t : TextosSobrepostos(v->Relatorio().Montado()))
              achados.push_back(def->cls + " " + t);
            for (const std::string& t : TextosInvisiveis(v->Relatorio().Montado()))
              achados.push_back(def->cls + " " + t);
            // The columns' captions print over the rows they name.
            const std::string impresso = report::LaidOutText(v->Relatorio().Montado());
            if (!v->Relatorio().Vazio())
              for (const report::Band& b : v->Relatorio().def.frame.bands)
                if (b.visible && b.kind == report::BandKind::ColumnHeader)
                  for (const report::Element& e : b.elements)
                    if (e.visible && e.kind == report::ElementKind::Label && e.field.empty() &&
                        e.text.find_first_not_of(' ') != std::string::npos && impresso.find(e.text) == std::string::npos)
                      achados.push_back(def->cls + " prints no column caption \"" + e.text + "\"");
          }
        break;
      } catch (const std::exception& e) {
        gw.respostas.clear();
        const std::string m = e.what();
        const auto aspa = m.find("'", m.find("valor"));
        const std::string valor = aspa == std::string::npos ? "" : m.substr(aspa + 1, m.find("'", aspa + 1) - aspa - 1);
        const std::string original = valor.substr(0, valor.find(' '));
        if (vez == 4) {
          ADD_FAILURE() << m;
          break;
        }
        // A sized column names no value: the texts grow to its size.
        if (valor.empty()) ate = 20;
        else curtas.insert(original);
      }
    }
  }
  EXPECT_EQ(achados, std::vector<std::string>{});
}

TEST_F(RelatoriosDefinicoesTest, VoltarClearsTheFiltersAndTheHubAndTheBusyGuardSendsNothing) {
  hub->findChild<QPushButton*>("nbiForm_Rel_FechamentoCaixa")->click();
  auto* d = hub->findChild<TForm_Rel_Declarativo*>("Form_Rel_FechamentoCaixa");
  ASSERT_NE(d, nullptr) << "the entry opens its dialog";
  for (const char* entrada : {"nbiForm_Rel_FechamentoCaixa", "nbiForm_Rel_GrupoPorPedido",
                              "nbiForm_Rel_RelacaoEstoqueReserva", "nbiForm_Rel_Relacao_EstoqueReservaPorPedido",
                              "nbiForm_Rel_FormaPagamentoPorDocumentoFiscal"})
    EXPECT_TRUE(hub->findChild<QPushButton*>(entrada)->isEnabled()) << entrada;
  Confirma(*d, {{1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0}});
  ASSERT_NE(hub->Report(), nullptr);

  const std::size_t antes = gw.consultas.size();
  auto* anterior = new Ocupado;
  hub->PrintReport("Anterior", anterior);
  d->findChild<QPushButton*>("cxButton2")->click();
  EXPECT_EQ(gw.consultas.size(), antes) << "nothing sent while the viewer is busy";
  EXPECT_EQ(ui_->lastBox()->text, "Relatório anterior em processamento!\nAguarde e tente novamente em breve");
  hub->LimpaReport();

  Confirma(*d, {{1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0}});
  d->findChild<QCheckBox*>("chkFiltrarTurno")->setChecked(true);
  d->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(hub->Report(), nullptr) << "Voltar clears the report";
  EXPECT_EQ(hub->findChild<QWidget*>("Form_Rel_FechamentoCaixa"), nullptr);
  hub->findChild<QPushButton*>("nbiForm_Rel_FechamentoCaixa")->click();
  d = hub->findChild<TForm_Rel_Declarativo*>("Form_Rel_FechamentoCaixa");
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->findChild<QCheckBox*>("chkFiltrarTurno")->isChecked()) << "a new dialog starts from the defaults";
}

TEST_F(RelatoriosDefinicoesTest, ChecksBeforeTheBusyGuardWhereTheDefinitionSaysSo) {
  for (const bool antes : {false, true}) {
    DefRelatorio b("TForm_Rel_TesteGuarda", "Teste");
    b.filtro(TextoLike("cbNome", "Filtrar Nome", "edtNome"))
        .checa([](Estado e) { return e.Marcado("cbNome"); }, "Nome não informado!")
        .variante({});
    if (antes) b.validaAntesOcupado();
    const ReportDef def = b.build();
    TForm_Rel_Declarativo* d = Abre(def);
    d->findChild<QCheckBox*>("cbNome")->setChecked(true);
    hub->PrintReport("Anterior", new Ocupado);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "");
    EXPECT_EQ(ui_->lastBox()->text.toStdString(),
              antes ? "Nome não informado!" : "Relatório anterior em processamento!\nAguarde e tente novamente em breve");
    hub->LimpaReport();
    delete d;
  }
}

TEST_F(RelatoriosDefinicoesTest, CashClosingChecksAndFiltersInTheirOrder) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_FechamentoCaixa"));
  auto confirma = [&] { return Confirma(*d, {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}); };
  d->findChild<QCheckBox*>("chkFiltrarPDV")->setChecked(true);
  EXPECT_EQ(confirma(), "");
  EXPECT_EQ(ui_->lastBox()->text, "Selecione um PDV válido!");
  d->findChild<QCheckBox*>("chkFiltrarPDV")->setChecked(false);
  d->findChild<QCheckBox*>("cbFiltroCentroCusto")->setChecked(true);
  EXPECT_EQ(confirma(), "");
  EXPECT_EQ(ui_->lastBox()->text, "Selecione um Centro de Custo válido!");
  d->findChild<QCheckBox*>("cbFiltroCentroCusto")->setChecked(false);
  // The opening period on, and a closing period whose end precedes its start: refused.
  d->findChild<QCheckBox*>("chkFiltraDataAberturaPdv")->setChecked(true);
  EXPECT_FALSE(d->findChild<QDateEdit*>("dedtDataInicial")->isEnabled()) << "the closing period gives way";
  d->findChild<QDateEdit*>("dedtDataFinal")->setMinimumDate(QDate(2000, 1, 1));
  d->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 1));
  d->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 2));
  EXPECT_EQ(confirma(), "");
  EXPECT_EQ(ui_->lastBox()->text, "A data inicial é maior que a data final!");
  d->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
  d->findChild<QDateEdit*>("dedtAberturaTurnoInicio")->setDate(QDate(2024, 5, 1));
  d->findChild<QDateEdit*>("dedtAberturaTurnoFinal")->setDate(QDate(2024, 5, 31));
  d->findChild<QCheckBox*>("chkFiltrarTurno")->setChecked(true);
  d->findChild<QSpinBox*>("edtTurno")->setValue(2);
  const std::string sql = confirma();
  EXPECT_NE(sql.find("DATAABERTURA >= '1.5.2024' AND DATAABERTURA < '1.6.2024'"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("DATAFECHAMENTO"), std::string::npos) << sql;
  EXPECT_NE(sql.find("TURNOPDV = 2"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Movimento 01/05/2024 a 31/05/2024 - (Abertura Turno)- Turno: 2 "), std::string::npos)
      << Texto();
  // Every shift box of the kit: unticked, its number goes back to the default, so ticking it
  // again does not bring back the shift given up.
  d->findChild<QCheckBox*>("chkFiltrarTurno")->setChecked(false);
  EXPECT_EQ(d->findChild<QSpinBox*>("edtTurno")->value(), 1);
  d->findChild<QCheckBox*>("chkFiltrarTurno")->setChecked(true);
  EXPECT_NE(confirma().find("TURNOPDV = 1"), std::string::npos);
}

TEST_F(RelatoriosDefinicoesTest, ProductReportsFiltersAsTheirDialogsSay) {
  // Orders per group: an empty ticked code is refused before anything is sent; "NFC-e" alone.
  TForm_Rel_Declarativo* g = Abre(*TRegistroRelatorios::Busca("TForm_Rel_GrupoPorPedido"));
  g->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true);
  EXPECT_EQ(Confirma(*g, {{"A", 1.0}}), "") << "no query sent";
  EXPECT_EQ(ui_->lastBox()->text, "Código do Grupo inválido!");
  g->findChild<QLineEdit*>("edtbtnCodExGrupo")->setText("15");
  g->findChild<QRadioButton*>("rgDocumentoVinculado_3")->setChecked(true);
  std::string sql = Confirma(*g, {{"A", 1.0}});
  EXPECT_NE(sql.find("CODEXGRUPO = 15"), std::string::npos) << "a code typed and never looked up filters\n" << sql;
  EXPECT_NE(sql.find("VINCULODOCUMENTO = 2"), std::string::npos) << sql;
  g->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
  g->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  Confirma(*g, {{"A", 1.0}});
  EXPECT_NE(Texto().find("Período: 01/05/2024 até 31/05/2024"), std::string::npos) << Texto();

  // Stock reserve: "Filtra Somente Positivos" alone keeps the product box hidden; a typed code
  // never confirmed with Enter still filters.
  TForm_Rel_Declarativo* r = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoEstoqueReserva"));
  r->findChild<QCheckBox*>("cbFiltraPositivos")->setChecked(true);
  EXPECT_FALSE(r->findChild<QGroupBox*>("gbProduto")->isVisible());
  sql = Confirma(*r, {{1, 10, "ARROZ", 1, "LOJA", 5.0, 8.0, 3}});
  EXPECT_NE(sql.find("QUANTIDADERESERVA > 0"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("CODEXPRODUTO ="), std::string::npos) << sql;
  r->findChild<QCheckBox*>("cbFiltraProduto")->setChecked(true);
  EXPECT_TRUE(r->findChild<QGroupBox*>("gbProduto")->isVisible());
  r->findChild<QLineEdit*>("edtbtnCodExProduto")->setText("77");
  sql = Confirma(*r, {});
  EXPECT_NE(sql.find("CODEXPRODUTO = 77"), std::string::npos) << sql;
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");

  // Reserve per order: the product's key, and its code and name in the caption.
  TForm_Rel_Declarativo* p = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Relacao_EstoqueReservaPorPedido"));
  sql = Confirma(*p, {{100, Variant(qv::data::Date(2024, 5, 2)), 10, "ARROZ", 2.0}});
  EXPECT_NE(sql.find("RELACAO_ESTOQUE_RESERVA_PEDIDO(3)"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Todos os Produtos"), std::string::npos);
}

// The groups and labels the dialogs show beside their check boxes: the reservations' "Período Emissão"
// with "Início" and "Fim", the economic result's "Semestre" and "Ano", the purchases by supplier's
// groups down to "Tag"; a label names the editor it stands before, for the keyboard and a screen reader.
TEST_F(RelatoriosDefinicoesTest, ADialogsFilterGroupsAndLabelsAreThereAndNameTheirEditors) {
  struct Caso {
    const char* relatorio;
    std::vector<const char*> grupos;
    std::vector<std::pair<const char*, const char*>> rotulos;  // label, the editor it stands before
  };
  const Caso casos[] = {
      {"TForm_Rel_ConsignacaoReserva", {"Período Emissão"}, {{"Início", "dedtDataInicial"}, {"Fim", "dedtDataFinal"}}},
      {"TForm_Rel_Resultado_Economico", {"Período"}, {{"Semestre", "cbSemestre"}, {"Ano", "sedtAno"}}},
      {"TForm_Rel_Compra_Produto_Fornecedor",
       {"Data Emissão", "Data Entrada", "Produto", "Fornecedor", "Fabricante", "Sub Grupo", "Tag", "Tipo de Custo",
        "Tipo de Relatório"},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.relatorio);
    const ReportDef* def = TRegistroRelatorios::Busca(c.relatorio);
    ASSERT_NE(def, nullptr);
    TForm_Rel_Declarativo* d = Abre(*def);
    QStringList titulos;
    for (auto* g : d->findChildren<QGroupBox*>())
      if (!g->title().isEmpty()) titulos << g->title();
    for (const char* g : c.grupos) EXPECT_TRUE(titulos.contains(QString::fromUtf8(g))) << g << " in " << titulos.join(" | ").toStdString();
    for (const auto& [rotulo, editor] : c.rotulos) {
      QLabel* achado = nullptr;
      for (auto* l : d->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(rotulo)) achado = l;
      ASSERT_NE(achado, nullptr) << rotulo;
      ASSERT_NE(achado->buddy(), nullptr) << rotulo;
      EXPECT_EQ(achado->buddy()->objectName().toStdString(), editor);
      EXPECT_EQ(achado->buddy()->accessibleName(), QString::fromUtf8(rotulo));
    }
  }
}

// The grid products per order by day and by group alone: each grouping's statement against its
// golden file, the chosen layout with its own totals; ticking "Incluir Produtos Cancelados"
// drops the status filter, and a ticked code box left blank is refused before asking.
TEST_F(RelatoriosDefinicoesTest, GridProductsPerOrderSendEachGroupingsStatement) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProdutoGradePorPedido"));
  d->findChild<QRadioButton*>("rgAgrupar_1")->setChecked(true);
  const Variant dia(qv::data::Date(2024, 5, 31));
  std::string sql = SemDatas(Confirma(*d, {{3, 1, 31, "CAMISA P AZUL", dia, 10.0, "Normal", 1.25, 12.5, 0.0, 12.5},
                                           {3, 1, 31, "CAMISA P AZUL", dia, 10.0, "Cancelado", 1.0, 10.0, 0.0, 10.0}}));
  golden("TForm_Rel_ProdutoGradePorPedido_Data", sql);
  std::string t = Texto();
  for (const char* linha : {"ppGroupHeaderBand1: 31/05/2024", "31 | CAMISA P AZUL | Cancelado | 1,000 | R$ 10,00",
                            "Quant. Total | 2,250 | Total Líquido | R$ 22,50",
                            "Total Registros: | 2 | Quant. Total | 2,250 | Total Geral Líquido | R$ 22,50"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  d->findChild<QRadioButton*>("rgAgrupar_2")->setChecked(true);
  d->findChild<QCheckBox*>("chkIncluirProdutoCancelados")->setChecked(true);
  sql = SemDatas(Confirma(*d, {{31, "CAMISA P AZUL", 11, "ROUPAS", 10.0, "Normal", 2.0, 20.0, 0.0, 20.0}}));
  golden("TForm_Rel_ProdutoGradePorPedido_GrupoSimplificado", sql);
  EXPECT_EQ(sql.find("STATUS"), sql.rfind("STATUS")) << sql;  // only in the column list
  t = Texto();
  EXPECT_NE(t.find("Quant. Total | 2,00 | Total Líquido | R$ 20,00"), std::string::npos) << t;

  for (const auto& [caixa, mensagem] : {std::pair{"cbFiltraGrupo", "Código do Grupo inválido!"},
                                        std::pair{"cbFiltraProduto", "Código do Produto inválido!"},
                                        std::pair{"cbFiltraVendedor", "Código do Vendedor inválido!"}}) {
    d->LimpaFiltro();
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << caixa;
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
  }
}

// Each measure and grouping of the product curve sends its own statement, with the tag list when
// tags are chosen; the grouped layouts break on their column and total each group.
TEST_F(RelatoriosDefinicoesTest, ProductCurveSendsEachMeasureAndGroupingsStatement) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_CurvaAcbProdutoPedido"));
  const Variant dia(qv::data::Date(2024, 5, 31));
  struct Caso {
    const char* nome;
    int agrupar, curva;
    std::vector<Variant> grupo;  // the grouping's columns of the answer's row
    const char* cabecalho;
  };
  const std::vector<Caso> casos = {
      {"MargemLucro", 0, 1, {}, nullptr},
      {"Grupo", 1, 0, {"GERAL", 7}, "ppGroupHeaderBand1: GERAL"},
      {"Data", 2, 0, {dia}, "ppGroupHeaderBand1: 31/05/2024"},
      {"Destinatario", 3, 0, {"CONSUMIDOR FINAL"}, "ppGroupHeaderBand1: CONSUMIDOR FINAL"},
      {"Marca", 4, 0, {"SEM MARCA"}, "ppGroupHeaderBand1: SEM MARCA"},
      {"Tag", 5, 0, {"PROMO,NOVO"}, "ppGroupHeaderBand1: PROMO,NOVO"},
  };
  for (bool tags : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (tags ? " tags" : ""));
      d->LimpaFiltro();
      d->findChild<QRadioButton*>(QString("rgAgrupar_%1").arg(c.agrupar))->setChecked(true);
      d->findChild<QRadioButton*>(QString("rgTipoCurva_%1").arg(c.curva))->setChecked(true);
      if (tags) {
        d->findChild<QCheckBox*>("cbFiltroTags")->setChecked(true);
        d->findChild<QLineEdit*>("tedtPesquisaTags")->setText("promo;Novo");
      }
      std::vector<Variant> linha = {1, 10, "ARROZ"};
      linha.insert(linha.end(), c.grupo.begin(), c.grupo.end());
      for (double v : {5.0, 100.0, 500.0, 2000.0, 100.0, 25.0}) linha.push_back(v);
      const std::string sql = SemDatas(Confirma(*d, {linha}));
      golden(std::string("TForm_Rel_CurvaAcbProdutoPedido_") + c.nome + (tags ? "_Tags" : ""), sql);
      // The names keep the case they were chosen in; the server compares them without it.
      EXPECT_EQ(sql.find("'promo,Novo'") != std::string::npos, tags) << sql;
      const std::string t = Texto();
      EXPECT_NE(t.find("10 | ARROZ | 100,000 | R$ 5,00 | R$ 500,00 | R$ 100,00 | 25,00 %"), std::string::npos) << t;
      if (c.cabecalho) {
        EXPECT_NE(t.find(c.cabecalho), std::string::npos) << t;
        EXPECT_NE(t.find("Total Registros: | 1 | R$ 500,00 | R$ 100,00 | 25,00 %"), std::string::npos) << t;
      }
    }
  // "Não Vinculado" is kind 0, in the base and in the rows of every query.
  for (int agrupar = 0; agrupar <= 5; ++agrupar)
    for (int curva = 0; curva <= (agrupar == 0 ? 1 : 0); ++curva) {
      d->LimpaFiltro();
      d->findChild<QRadioButton*>(QString("rgAgrupar_%1").arg(agrupar))->setChecked(true);
      d->findChild<QRadioButton*>(QString("rgTipoCurva_%1").arg(curva))->setChecked(true);
      d->findChild<QRadioButton*>("rgDocumentoVinculado_1")->setChecked(true);
      const std::string sql = Confirma(*d, {});
      const std::string tipo = "pedido.ped_cd_tipodocumento  = '0'";
      const auto primeiro = sql.find(tipo);
      EXPECT_NE(primeiro, std::string::npos) << agrupar << " " << curva << "\n" << sql;
      EXPECT_NE(sql.find(tipo, primeiro + 1), std::string::npos) << agrupar << " " << curva << "\n" << sql;
    }

  d->LimpaFiltro();
  d->findChild<QCheckBox*>("cbFiltroTags")->setChecked(true);
  d->findChild<QLineEdit*>("tedtPesquisaTags")->setText("PROMO");
  golden("TForm_Rel_CurvaAcbProdutoPedido_Tags", SemDatas(Confirma(*d, {{1, 10, "ARROZ", 5.0, 1.0, 5.0, 5.0, 1.0, 100.0}})));

  // A product box ticked with no product picked: told as information, nothing sent.
  d->LimpaFiltro();
  d->findChild<QCheckBox*>("ckFiltraProtuto")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do produto inválido");
}

// Each grouping of the products per order sends its own statement (against its golden file) and
// lays out its own totals; the cancelled-lines box drops the status filter; two tags go as one
// literal split at commas, tested against the joined tag in the tag grouping; a ticked box
// without its code or tags is refused before asking.
TEST_F(RelatoriosDefinicoesTest, ProductsPerOrderSendEachGroupingsStatement) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProdutoPorPedido"));
  const Variant dia(qv::data::Date(2024, 5, 31));
  const struct {
    int agrupar;
    const char* nome;
    Linhas linhas;
    std::vector<std::string> textos, ausentes;
  } casos[] = {
      {1, "Data", {{3, 1, 31, "ARROZ", dia, 10.0, "Normal", "REF-1", 1.25, 12.5, 0.0, 12.5},
                   {3, 1, 31, "ARROZ", dia, 10.0, "Cancelado", "REF-1", 1.0, 10.0, 0.0, 10.0}},
       {"ppGroupHeaderBand1: 31/05/2024", "31 | ARROZ | REF-1 | 1,000 | R$ 10,00",
        "Total Registros: | 2 | Quant. Total | 2,250 | Total Geral Líquido | R$ 22,50"}, {}},
      {2, "GrupoSimplificado", {{31, "ARROZ", 11, "ALIMENTOS", 10.0, "Normal", "REF-1", 2.0, 20.0, 0.0, 20.0}},
       {"ppGroupHeaderBand1: ALIMENTOS", "Quant. Total | 2,00 | Total Líquido | R$ 20,00"}, {}},
      {3, "Destinatario",
       {{7, 0, 3, 1, 31, "ARROZ", 1, 11, "ALIMENTOS", 10.0, "Normal", "REF-1", 2.0, 20.0, 0.0, 20.0, "ANA", dia, "ANA"}},
       {"Relação de Produtos por Pedido", "ppGroupHeaderBand1: ANA",
        "7 | 31/05/2024 | 31 | ARROZ | ALIMENTOS | REF-1 | 2 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 20,00",
        "Total Registros:  | 1 | Quantidade Total: | 2 | Total Líquido: | R$ 20,00"}, {}},
      {4, "Marca", {{7, 0, 1, 31, "ARROZ", "TIO JOAO", 10.0, "Normal", "REF-1", 2.0, 20.0, 0.0, 20.0}},
       {"ppGroupHeaderBand1: TIO JOAO", "31 | ARROZ | REF-1 | 2,000 | R$ 10,00",
        "Total Registros: | 1 | Quant. Total | 2,000 | Total Geral Líquido | R$ 20,00"}, {}},
      // An item under two tags prints under each; no grand total.
      {5, "Tag", {{31, 7, "ARROZ", 11, "ALIMENTOS", 10.0, "Normal", "A", 2.0, 20.0, 0.0, 20.0},
                  {31, 7, "ARROZ", 11, "ALIMENTOS", 10.0, "Normal", "B", 2.0, 20.0, 0.0, 20.0}},
       {"Ao utilizar o agrupamento por TAG, pode haver duplicidade de valor.", "ppGroupHeaderBand1: A",
        "ppGroupHeaderBand1: B", "7 | 31 | ARROZ | 2,000 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 20,00",
        "Total Registros: | 1 | Quant. Total: | 2 | Total Líquido: | R$ 20,00"},
       {"Total Registros: | 2", "Total Geral"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    d->findChild<QRadioButton*>(QString("rgAgrupar_%1").arg(c.agrupar))->setChecked(true);
    golden(std::string("TForm_Rel_ProdutoPorPedido_") + c.nome, SemDatas(Confirma(*d, c.linhas), true));
    const std::string t = Texto();
    for (const std::string& linha : c.textos) EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
    for (const std::string& linha : c.ausentes) EXPECT_EQ(t.find(linha), std::string::npos) << linha << "\n" << t;
  }

  // Cancelled lines asked for, two tags chosen: by group, then by tag on the joined tag.
  const Linhas grupo = {{7, 0, 3, 1, 31, "ARROZ", 1, 11, "ALIMENTOS", 10.0, "Cancelado", "", 2.0, 20.0, 0.0, 20.0}};
  d->findChild<QRadioButton*>("rgAgrupar_0")->setChecked(true);
  d->findChild<QCheckBox*>("chkIncluirProdutoCancelados")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltroTags")->setChecked(true);
  d->findChild<QLineEdit*>("tedtPesquisaTags")->setText("A; B'C");
  std::string sql = SemDatas(Confirma(*d, grupo), true);
  golden("TForm_Rel_ProdutoPorPedido_CanceladosTags", sql);
  EXPECT_NE(sql.find("( string_to_array(TAG,',') && '{\"A\",\"B''C\"}' )"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("'Cancelado'"), std::string::npos) << sql;
  d->findChild<QRadioButton*>("rgAgrupar_5")->setChecked(true);
  sql = SemDatas(Confirma(*d, {{31, 7, "ARROZ", 11, "ALIMENTOS", 10.0, "Normal", "A", 2.0, 20.0, 0.0, 20.0}}), true);
  golden("TForm_Rel_ProdutoPorPedido_TagTags", sql);
  EXPECT_NE(sql.find("( string_to_array(tags.tag_ds_nome,',') && '{\"A\",\"B''C\"}' )"),
            std::string::npos)
      << sql;

  const std::pair<const char*, const char*> recusas[] = {
      {"cbFiltroTags", "Digite o nome das tags!"},
      {"cbFiltraDestinatario", "Digite o código do destinatário!"},
      {"cbFiltraGrupo", "Digite o código do grupo!"},
      {"cbFiltraProduto", "Digite o código do produto!"},
      {"cbFiltraPdv", "Digite o código do PDV!"},
      {"cbFiltraVendedor", "Digite o código do Vendedor!"},
      {"cbFiltraFabricante", "Digite o código do Fabricante!"},
      {"cbFiltraProdutoReferencia", "Digite a referência do produto!"},
      {"cbFiltraSubGrupo", "Digite o código do Sub Grupo!"},
      {"cbFiltraMarca", "Digite o código da Marca!"},
  };
  for (const auto& [caixa, mensagem] : recusas) {
    d->LimpaFiltro();
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << caixa;
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
  }
}

// The orders per period: each kind's statement, the complements' own statement and sub-report,
// the amount comparisons, the linked-document rules on the point-of-sale filters and the order.
// Item by item: each pre-sale's header, its items and their sums, the unit values summed too; the
// period's sums, surcharge included, though no item column shows it.
TEST_F(RelatoriosDefinicoesTest, PreSalesItemByItemSumTheirItemsPerPreSale) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_PreVenda"));
  const Variant dia(qv::data::Date(2024, 5, 31));
  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  const std::string sql = SemDatas(Confirma(*d, {{3, 12, 30, "ANA", 40, "JOAO", dia, 2.0, 10.0, 20.0, 0.5, 1.0, 19.5, 31, "ARROZ"},
                                                 {3, 12, 30, "ANA", 40, "JOAO", dia, 1.0, 0.1, 0.1, 0.0, 0.0, 0.1, 32, "FEIJAO"},
                                                 {3, 14, 30, "ANA", 40, "JOAO", dia, 3.0, 1.0, 3.0, 0.0, 0.0, 3.0, 31, "ARROZ"}}));
  const std::string arquivo = std::string(QV_JANELAS_DATA "/TForm_Rel_PreVenda_Analitico.sql");
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
  EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or(""));
  const std::string t = Texto();
  for (const char* linha :
       {"Relação Pré Venda Analítico", "Nº Pré Venda: | 12 | Destinatário: | ANA", "Data Lançamento: | 31/05/2024 | Nome Vendedor: | JOAO",
        "Cód. Produto | Descrição Produto | Quantidade | Valor Unitário | Valor Bruto | Desconto | Valor Líquido",
        "31 | ARROZ | 2,00 | R$ 10,00 | R$ 20,00 | R$ 1,00 | R$ 19,50",
        "Totais: | 3,00 | R$ 10,10 | R$ 20,10 | R$ 1,00 | R$ 19,60", "Totais: | 3,00 | R$ 1,00 | R$ 3,00 | R$ 0,00 | R$ 3,00",
        "Total Bruto: | R$ 23,10 | Total Desconto: | R$ 1,00", "Total Acréscimo: | R$ 0,50 | Total Líquido: | R$ 22,60"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

TEST_F(RelatoriosDefinicoesTest, OrdersPerPeriodSendEachKindsStatement) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_PedidoPorPeriodo"));
  const Variant dia(qv::data::Date(2024, 5, 31));
  const Linhas itens = {
      {7, "S", 1, 30, "ANA", dia, dia, "C", "N", 1, 3, 1, 5, 31, "ARROZ", 2.0, 10.0, 20.0, 1.0, 19.0, 0.0, 0, "  Observação:  SEM SAL"},
      {7, "S", 1, 30, "ANA", dia, dia, "C", "N", 1, 3, 2, 6, 32, "FEIJAO", 1.0, 0.1, 0.1, 0.0, 0.1, 0.0, 0, "  Observação:  SEM SAL"},
      {9, "S", 1, 30, "ANA", dia, dia, "N", "R", 2, 3, 1, 5, 31, "ARROZ", 1.0, 10.0, 10.0, 0.0, 10.0, 0.0, 44, ""}};

  // The item list: its fixed order whatever "Ordenar por:" showed, the order's words.
  d->findChild<QRadioButton*>("rgOrdenacao_3")->setChecked(true);
  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  EXPECT_TRUE(d->findChild<QRadioButton*>("rgOrdenacao_0")->isChecked());
  EXPECT_FALSE(d->findChild<QGroupBox*>("rgOrdenacao")->isEnabled());
  golden("TForm_Rel_PedidoPorPeriodo_Analitico", SemDatas(Confirma(*d, itens)));
  std::string t = Texto();
  for (const std::string linha :
       {"Relação Pedido Por Período Analítico", "Número Pedido: | 7 | Destinatário: | ANA | Data Emissão: | 31/05/2024",
        "Status Pedido: | Cancelado | Status Financeiro Pedido: | Não Recebido | Vínculo Pedido: | Não Vinculado",
        "Vínculo Pedido: | Vinculado NFC-e", "31 | ARROZ | 2,000 | R$ 10,00 | R$ 20,00 | R$ 0,00 | R$ 1,00 | R$ 19,00",
        "  Observação:  SEM SAL", "R$ 20,10", "R$ 19,10"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  d->findChild<QRadioButton*>("rgTipoRelatorio_0")->setChecked(true);
  EXPECT_TRUE(d->findChild<QGroupBox*>("rgOrdenacao")->isEnabled());

  // Complements: the orders' statement as before, then the complements' with the other spelling
  // of the linked document and no amount filter; their sub-report only with rows.
  d->findChild<QCheckBox*>("cbFiltraComplementos")->setChecked(true);
  d->findChild<QRadioButton*>("rgDocumentoVinculado_1")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltrarDesconto")->setChecked(true);
  d->findChild<QComboBox*>("cxCBoxDesconto")->setCurrentIndex(0);
  d->findChild<QDoubleSpinBox*>("cxSEditDesconto")->setValue(10.5);
  d->findChild<QCheckBox*>("chkFiltraAcrescimo")->setChecked(true);
  d->findChild<QComboBox*>("cxCBoxAcrescimo")->setCurrentIndex(2);
  d->findChild<QDoubleSpinBox*>("cxSEditAcrescimo")->setValue(1);
  const Linhas pedido = {{8, "S", 1, 30, "ANA", dia, dia, "N", "N", 0, 50.0, 11.0, 39.0, 3, 0.0}};
  const std::size_t antes = gw.consultas.size();
  const std::string sql = SemDatas(Confirma(*d, pedido, {{{4, "BACON", 2.0}, {5, "QUEIJO", 0.5}}}));
  golden("TForm_Rel_PedidoPorPeriodo_DescontoAcrescimo", sql);
  EXPECT_NE(sql.find("( DESCONTO > 10.5 )"), std::string::npos) << sql;
  EXPECT_NE(sql.find("( VALORACRESCIMO < 1 )"), std::string::npos) << sql;
  ASSERT_EQ(gw.consultas.size(), antes + 2);
  golden("TForm_Rel_PedidoPorPeriodo_Complementos", SemDatas(gw.consultas[antes + 1]));
  t = Texto();
  for (const char* linha : {"Complementos", "4 | BACON | 2,000", "Quantidade Total:", "2,500"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // The complement layout leaves the surcharge column out.
  EXPECT_NE(t.find("8 | ANA | 31/05/2024 | R$ 50,00 | R$ 11,00 | R$ 39,00"), std::string::npos) << t;
  Confirma(*d, pedido, {{}});
  EXPECT_EQ(Texto().find("Complementos"), std::string::npos) << Texto();
  d->findChild<QCheckBox*>("cbFiltraComplementos")->setChecked(false);

  // An NF-e is not issued at a point of sale: both boxes unticked and off, back on otherwise.
  d->findChild<QCheckBox*>("chkFiltrarTurno")->setChecked(true);
  d->findChild<QRadioButton*>("rgDocumentoVinculado_2")->setChecked(true);
  EXPECT_FALSE(d->findChild<QCheckBox*>("chkFiltrarTurno")->isChecked());
  EXPECT_FALSE(d->findChild<QGroupBox*>("grpchkFiltrarPDV")->isEnabled());
  EXPECT_FALSE(d->findChild<QGroupBox*>("grpchkFiltrarTurno")->isEnabled());
  d->findChild<QRadioButton*>("rgDocumentoVinculado_3")->setChecked(true);
  EXPECT_TRUE(d->findChild<QGroupBox*>("grpchkFiltrarPDV")->isEnabled());

  const std::pair<const char*, const char*> recusas[] = {
      {"chkFiltrarPDV", "Selecione um PDV válido!"},
      {"cbFiltraDestinatario", "Selecione um Destinatário válido!"},
  };
  for (const auto& [caixa, mensagem] : recusas) {
    d->LimpaFiltro();
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << caixa;
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
  }
}

TEST_F(RelatoriosDefinicoesTest, ProductListsSendEachShapesStatementAndRefuseEmptyCodes) {
  // Each shape's statement for the default filters, against its golden file.
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* p = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoProdutos"));
  auto* status = p->findChild<QGroupBox*>("rdgStatus");
  for (int exibir = 0; exibir < 5; ++exibir) {
    p->findChild<QRadioButton*>(QString("rddRelatorio_%1").arg(exibir))->setChecked(true);
    // "Status" means nothing to the inactivated list.
    EXPECT_EQ(status->isEnabled(), exibir != 4) << exibir;
    // The first is the default the registry walk compares.
    const std::string sql = Confirma(*p, {});
    if (exibir > 0) golden("TForm_Rel_RelacaoProdutos_Exibir" + std::to_string(exibir), sql);
  }
  p->findChild<QRadioButton*>("rdgStatus_1")->setChecked(true);
  const std::string inativos = Confirma(*p, {});
  EXPECT_NE(inativos.find("STATUS = 'NÃO'"), std::string::npos) << inativos;
  EXPECT_EQ(inativos.find("'SIM'"), std::string::npos) << inativos;

  // A ticked code or reference with nothing typed is refused, and nothing is sent.
  for (const auto& [caixa, mensagem] :
       {std::pair{"cbFiltraProduto", "Código do Produto inválido!"},
        std::pair{"cbFiltraProdutoReferencia", "Digite a referência do produto!"}}) {
    p->LimpaFiltro();
    p->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*p, {{1}}), "") << caixa;
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
  }
  // The typed code filters as typed; the reference is trimmed and matched inside.
  p->findChild<QCheckBox*>("cbFiltraProduto")->setChecked(true);
  p->findChild<QLineEdit*>("edtbtnCodExProduto")->setText("77");
  p->findChild<QLineEdit*>("edtFiltraProdutoReferencia")->setText("  ab-1 ");
  p->findChild<QRadioButton*>("rddRelatorio_1")->setChecked(true);
  std::string sql = Confirma(*p, {});
  EXPECT_NE(sql.find("CODIGO = 77"), std::string::npos) << sql;
  EXPECT_NE(sql.find("LIKE '%ab-1%'"), std::string::npos) << sql;
  p->findChild<QRadioButton*>("rddRelatorio_2")->setChecked(true);
  sql = Confirma(*p, {});
  EXPECT_NE(sql.find("CODIGOEXTERNO = 77"), std::string::npos) << sql;

  // Goods value by group: its order; product and description exclude each other.
  TForm_Rel_Declarativo* v = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoValorMercadoriaPrecoVenda"));
  v->findChild<QRadioButton*>("rgAgrupamento_1")->setChecked(true);
  golden("TForm_Rel_RelacaoValorMercadoriaPrecoVenda_PorGrupo", Confirma(*v, {}));
  auto* produto = v->findChild<QCheckBox*>("cbFiltrarProduto");
  auto* descricao = v->findChild<QCheckBox*>("cbFiltraDescricaoProduto");
  produto->setChecked(true);
  EXPECT_FALSE(descricao->isEnabled());
  produto->setChecked(false);
  descricao->setChecked(true);
  EXPECT_FALSE(produto->isEnabled());
  v->findChild<QLineEdit*>("edtFiltraDescricaoProduto")->setText("cola");
  sql = Confirma(*v, {});
  EXPECT_NE(sql.find("NOMEPRODUTO LIKE '%COLA%'"), std::string::npos) << sql;
  descricao->setChecked(false);
  EXPECT_TRUE(produto->isEnabled());

  // The marked groups' keys in the list's order (by description), as the core's checked list; a
  // ticked list with nothing marked filters nothing.
  gw.respostas = {{{1, "REVENDA"}}, {{30, "LIMPEZA", 30}, {7, "BEBIDAS", 70}, {12, "GRAOS", 12}, {40, "OUTROS", 40}}};
  TForm_Rel_Declarativo* g = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoValorMercadoriaPrecoVenda"));
  g->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true);
  auto* lista = g->findChild<QListWidget*>("grGrupo");
  ASSERT_EQ(lista->count(), 4);
  EXPECT_EQ(lista->item(0)->text().toStdString(), "70  BEBIDAS");
  for (int i = 0; i < 3; ++i) lista->item(i)->setCheckState(Qt::Checked);
  sql = Confirma(*g, {});
  EXPECT_NE(sql.find("CODGRUPO IN ( 7 , 12 , 30 )"), std::string::npos) << sql;
  g->findChild<QPushButton*>("btnMarcargrGrupo")->click();
  g->findChild<QPushButton*>("btnDesmarcargrGrupo")->click();
  sql = Confirma(*g, {});
  EXPECT_EQ(sql.find("CODGRUPO"), std::string::npos) << sql;
  EXPECT_NE(sql.find("QUANTIDADE > 0"), std::string::npos) << sql;
}

TEST_F(RelatoriosDefinicoesTest, PriceTableUnsoldCompositeAndDuplicateStatementsAndTheirRefusals) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* t = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TabelaPrecoProduto"));
  t->findChild<QRadioButton*>("rdgAgrupamento_1")->setChecked(true);
  golden("TForm_Rel_TabelaPrecoProduto_PorProduto", Confirma(*t, {}));
  // A ticked table or product without a pick: both faults in one box, nothing sent.
  t->findChild<QCheckBox*>("chkTabela")->setChecked(true);
  t->findChild<QCheckBox*>("chkProduto")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*t, {{1}}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Atenção! Erro(s) encontrado(s):\nCódigo do Produto Inválido.\nCódigo da Tabela de Preços Inválido.");

  // Unsold products: each fault on its own, the first winning; nothing sent.
  TForm_Rel_Declarativo* n = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProdutosNaoVendidos"));
  const struct {
    const char* caso;
    std::function<void()> prepara;
    const char* mensagem;
  } casos[] = {
      {"blank group", [&] { n->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true); }, "Código do grupo inválido!"},
      {"blank product", [&] { n->findChild<QCheckBox*>("cbFiltraProduto")->setChecked(true); },
       "Código do Produto inválido!"},
      {"inverted dates", [&] {
         n->findChild<QDateEdit*>("dedtDataFinal")->setMinimumDate(QDate(2000, 1, 1));
         n->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 31));
         n->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 1));
       }, "A data inicial é maior que a data final!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    n->LimpaFiltro();
    c.prepara();
    ui_->clear();
    EXPECT_EQ(Confirma(*n, {{1}}), "");
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), c.mensagem);
  }
  // "Quantidade" is the highest first; the status is S or N.
  n->LimpaFiltro();
  n->findChild<QRadioButton*>("rdgOrdenar_2")->setChecked(true);
  n->findChild<QRadioButton*>("rdgStatus_2")->setChecked(true);
  const std::string sql = Confirma(*n, {});
  EXPECT_NE(sql.find("UPPER( AATIVO ) = UPPER( 'N' )"), std::string::npos) << sql;
  EXPECT_EQ(sql.substr(sql.size() - std::string(" ORDER BY QQTDEAT DESC").size()), " ORDER BY QQTDEAT DESC") << sql;

  // The duplicate twins, and "Todos" passing NULL.
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Produto_Duplicado"));
  for (const char* caixa : {"cbFiltraDescricaoDuplicada", "cbFiltraReferenciaDuplicada"}) {
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    EXPECT_FALSE(d->findChild<QCheckBox*>("cbFiltraCodBarrasDuplicado")->isChecked());
    golden(std::string("TForm_Rel_Produto_Duplicado_") + (caixa + 8), Confirma(*d, {}));
  }
  d->findChild<QRadioButton*>("filtraProdutos_1")->setChecked(true);
  golden("TForm_Rel_Produto_Duplicado_Todos", Confirma(*d, {}));

  // Composites using an input, of one composite or of any.
  for (const auto& [composto, nome] : {std::pair{0, "Insumo"}, std::pair{7, "CompostoInsumo"}}) {
    TConsulta q;
    qv::data::DataSet ds;
    gw.respostas.clear();
    q.Rel_RelacaoProdutoCompostoInsumoFiltros(ds, 0, composto, 42);
    golden(std::string("TForm_Rel_ProdutoCompostoInsumo_") + nome, gw.consultas.back());
  }
}

// On a 1024x640 screen every report's filters docked in the hub show whole across: the panel widens
// to its dialog, so no check box or field is cut at the right edge behind a sideways scroll bar.
TEST_F(RelatoriosDefinicoesTest, EveryDialogsFiltersFitTheHubAcrossAt1024) {
  hub->resize(1024, 640);
  QApplication::processEvents();
  for (const auto& e : EntradasRelatorio()) {
    if (!qv::core::gui::TRegistroJanelas::Registrada(e.dialogo)) continue;
    SCOPED_TRACE(e.dialogo);
    hub->AbreRelatorio(e);
    QApplication::processEvents();
    auto* d = hub->findChild<QWidget*>(QString::fromLatin1(e.dialogo + 1));
    if (!d || !d->isVisible()) continue;  // a window of its own, not docked
    for (auto* area : d->findChildren<QScrollArea*>()) {
      if (!area->isVisible() || !area->widget() || area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) continue;
      EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
          << area->objectName().toStdString() << ": " << area->widget()->sizeHint().width() << " in "
          << area->viewport()->width();
    }
  }
}

TEST_F(RelatoriosDefinicoesTest, PdfsOfTheThreeShapesAndScreenshots) {
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  const auto amostras = Amostras();
  for (const char* cls :
       {"TForm_Rel_GrupoPorPedido", "TForm_Rel_FechamentoCaixa", "TForm_Rel_Relacao_EstoqueReservaPorPedido",
        "TForm_Rel_RelacaoEstoqueReserva", "TForm_Rel_PosicaoEstoque", "TForm_Rel_RelacaoValorMercadoriaPrecoVenda",
        "TForm_Rel_RelacaoProdutos", "TForm_Rel_TabelaPrecoProduto", "TForm_Rel_ProdutosNaoVendidos",
        "TForm_Rel_ProdutoCompostoInsumo", "TForm_Rel_Produto_Duplicado", "TForm_Rel_Estoque",
        "TForm_Relacao_Movimentacao_Remessa", "TForm_Rel_Movimentacao_Lote", "TForm_Rel_SaldoProduto_PedidoCompra"}) {
    SCOPED_TRACE(cls);
    const bool valor = std::string(cls) == "TForm_Rel_RelacaoValorMercadoriaPrecoVenda";
    // The goods value's two check lists, as its window reads them from the registers.
    if (valor) gw.respostas = {{{1, "REVENDA"}, {2, "INSUMO"}}, {{7, "BEBIDAS", 70}, {12, "GRAOS", 12}, {30, "LIMPEZA", 30}}};
    for (const auto& e : EntradasRelatorio())
      if (std::string(e.dialogo) == cls) hub->AbreRelatorio(e);
    auto* d = hub->findChild<TForm_Rel_Declarativo*>(QString::fromLatin1(cls + 1));
    ASSERT_NE(d, nullptr);
    const Amostra& a = amostras.at(cls);
    if (a.prepara) a.prepara(*d);
    if (valor)
      for (const char* caixa : {"cbFiltraTipoProduto", "cbFiltraGrupo"}) d->findChild<QCheckBox*>(caixa)->setChecked(true);
    Confirma(*d, a.linhas, a.depois);
    auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report());
    ASSERT_NE(v, nullptr);
    const std::string pdf = (pasta + "/" + QString::fromLatin1(cls) + ".pdf").toStdString();
    const report::Report montado = v->Relatorio().Montado();
    report::RenderPdf({&montado}, pdf);
    QProcess pt;
    pt.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(pt.waitForFinished(10000));
    // The PDF's fonts join "fi" and "fl" into one glyph each.
    const QString texto = QString::fromUtf8(pt.readAllStandardOutput())
                              .replace(QChar(0xFB01), QLatin1String("fi"))
                              .replace(QChar(0xFB02), QLatin1String("fl"));
    for (const std::string& t : amostras.at(cls).textos) {
      // pdftotext spaces the columns out; compare the words of each expected line, without the
      // band names the laid-out text puts before them.
      for (QString linha : QString::fromStdString(t).split('\n')) {
        if (linha.startsWith("pp") && linha.contains("Band")) linha = linha.mid(linha.indexOf(": ") + 2);
        for (const QString& palavra : linha.split(" | "))
          EXPECT_TRUE(texto.contains(palavra.trimmed())) << palavra.toStdString() << "\n" << texto.toStdString();
      }
    }
    for (const QSize tamanho : {QSize(1280, 800), QSize(1024, 640)}) {
      hub->resize(tamanho);
      QApplication::processEvents();
      const QString arquivo = pasta + "/" + QString::fromLatin1(cls) + "_" + QString::number(tamanho.width()) + ".png";
      EXPECT_TRUE(hub->grab().save(arquivo));
    }
    d->findChild<QPushButton*>("cxButton1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Every filter kind of the kit in one definition with its own statement lines: each value reaches
// the text quoted by the core, a grouped layout gets its order, every failed check is collected,
// and emptiness is judged after the client step.
TEST_F(RelatoriosDefinicoesTest, KitFilterKindsOwnStatementLinesChecksAndEmptiness) {
  using qv::data::ftInteger;
  using qv::data::ftString;
  VarianteDef v;
  v.sql = {
      {{}, " SELECT CIDADE, NOME, VALOR FROM RELATORIO.TESTE WHERE CODEMPRESA = {0}", {{Empresa(), ftInteger}}},
      {Marcado("cbNome"), " AND NOME LIKE {0}",
       {{[](Estado e) { return Variant("%" + e.TextoFiltro("cbNome") + "%"); }, ftString}}},
      {Marcado("cbTipo"), " AND TIPO = {0}", {{ChaveCombo("cbTipo"), ftString}}},
      {Marcado("cbHora"), " AND HORA BETWEEN {0} AND {1}",
       {{Inicio("cbHora"), qv::data::ftTime}, {Fim("cbHora"), qv::data::ftTime}}},
      {Marcado("cbTags"), " AND TAGS = {0}", {{TextoDigitado("cbTags"), ftString}}},
      {Marcado("cbValor"), " AND VALOR > {0}", {{[](Estado e) { return e.ValorItem("cbValor"); }, qv::data::ftFloat}}},
      {{}, " AND MES = {0} AND ANO = {1}",
       {{[](Estado e) { return Variant(e.Indice("pnlMesAno") + 1); }, ftInteger}, {Inteiro("pnlMesAno"), ftInteger}}},
      {RadioIgual("rgSituacao", 1), " AND ATIVO = {0}", {{ValorRadio("rgSituacao"), ftString}}},
  };
  v.titulo = "Teste";
  v.legendas = {{"ppLabelFiltrosRelatorio", {CampoPrimeiraLinha("CIDADE", "Primeira: "), Fixo("sem tipo", NaoMarcado("cbTipo"))}, " | "}};
  v.subconsultas = {{{{"CIDADE", ftString, 40}, {"TOTAL", qv::data::ftFloat}},
                     {},
                     {},
                     {{{}, " SELECT CIDADE, SUM(VALOR) AS TOTAL FROM RELATORIO.TESTE WHERE CODEMPRESA = {0} GROUP BY 1",
                       {{Empresa(), ftInteger}}}}}};
  const ReportDef def =
      DefRelatorio("TForm_Rel_TesteKit", "Teste do kit")
          .vazio(SemResultado::CaixaQuorvane)
          .filtro(TextoLike("cbNome", "Filtrar Nome", "edtNome"))
          .filtro(ComboLista("cbTipo", "Filtrar Tipo", "cmbTipo", {{"Entrada", "E"}, {"Saída", "S"}}))
          .filtro(Horario("cbHora", "Filtrar Horário", "tedtInicio", "tedtFim"))
          .filtro(Tags("cbTags", "Filtrar Tags", "edtTags"))
          .filtro([] {
            FiltroDef g = Grade("cbGrade", "Filtrar Contas", "grdContas", "");
            g.itens = {{"Caixa", 1}, {"Banco", 2}, {"Cofre", 3}};
            return g;
          }())
          .filtro(ComparaValor("cbValor", "Filtrar Valor", "cmbComparacao", "edtValor"))
          .filtro(MesAno("pnlMesAno", "Mês", "cmbMes", "edtAno"))
          .filtro(Radio("rgSituacao", "Situação", {{"Todos", {}}, {"Ativos", "S"}}))
          .coletaErros("Atenção! Erro(s) encontrado(s):", "??")
          .checa([](Estado e) { return e.Marcado("cbNome") && e.TextoFiltro("cbNome").empty(); }, "Nome não informado!")
          .checa([](Estado e) { return e.Marcado("cbValor") && e.ValorItem("cbValor").AsDouble() == 0; },
                 "Valor não informado!")
          .campos({{"CIDADE", ftString, 40}, {"NOME", ftString, 60}, {"VALOR", qv::data::ftFloat}})
          .layout("ppRelatorio",
                  [] {
                    report::DataReport r = ppRelatorio("Teste");
                    Colunas(r, {{"Nome", "NOME", 3}, {"Valor", "VALOR", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
                    AdicionaGrupo(r, "CIDADE", "Cidade:");
                    SubRelatorio(r, "Resumo por Cidade",
                                 {{"Cidade", "CIDADE", 2}, {"Total", "TOTAL", 1, "$#,0.00;-$#,0.00", report::Align::Right}});
                    return r;
                  })
          .variante(std::move(v))
          // The client step drops the negative values.
          .depoisConsulta([](ExecucaoRelatorio& x) {
            for (x.dados.First(); !x.dados.Eof();)
              if (x.dados.FieldByName("VALOR").AsFloat() < 0) x.dados.Delete();
              else x.dados.Next();
          })
          .build();
  TForm_Rel_Declarativo* d = Abre(def);
  // Every kind in the dialog's narrow column, for a person to look at.
  d->resize(300, 1150);
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(QV_REPORT_ARTEFACTS "/reports"));
  EXPECT_TRUE(d->grab().save(QStringLiteral(QV_REPORT_ARTEFACTS "/reports/kit_filtros.png")));

  // Two failures, one box.
  d->findChild<QCheckBox*>("cbNome")->setChecked(true);
  d->findChild<QCheckBox*>("cbValor")->setChecked(true);
  EXPECT_EQ(Confirma(*d, {}), "");
  EXPECT_EQ(ui_->lastBox()->text, "Atenção! Erro(s) encontrado(s):\n??Nome não informado!\n??Valor não informado!");

  d->findChild<QLineEdit*>("edtNome")->setText("d'ávila");
  d->findChild<QDoubleSpinBox*>("edtValor")->setValue(12.5);
  d->findChild<QCheckBox*>("cbTipo")->setChecked(true);
  d->findChild<QCheckBox*>("cbHora")->setChecked(true);
  d->findChild<QTimeEdit*>("tedtInicio")->setTime(QTime(8, 0));
  d->findChild<QTimeEdit*>("tedtFim")->setTime(QTime(12, 30));
  d->findChild<QComboBox*>("cmbMes")->setCurrentIndex(4);
  d->findChild<QSpinBox*>("edtAno")->setValue(2024);
  d->findChild<QRadioButton*>("rgSituacao_1")->setChecked(true);
  const std::string sql =
      Confirma(*d, {{"Recife", "Ana", 10.0}, {"Natal", "Bia", -1.0}}, {{{"Recife", 10.0}, {"Natal", -1.0}}});
  EXPECT_EQ(sql,
            " SELECT CIDADE, NOME, VALOR FROM RELATORIO.TESTE WHERE CODEMPRESA = 3 AND NOME LIKE '%D''ÁVILA%' AND TIPO = "
            "'E' AND HORA BETWEEN '08:00:00' AND '12:30:00' AND VALOR > 12.5 AND MES = 5 AND ANO = 2024 AND ATIVO = "
            "'S' ORDER BY CIDADE");
  EXPECT_NE(Texto().find("Cidade: | Recife"), std::string::npos) << Texto();
  EXPECT_NE(Texto().find("Primeira: Recife"), std::string::npos) << "a caption from the first row\n" << Texto();
  EXPECT_EQ(Texto().find("sem tipo"), std::string::npos) << "a piece under a condition that fails";
  EXPECT_EQ(Texto().find("Bia"), std::string::npos) << "the client step removed it";
  EXPECT_NE(Texto().find("Resumo por Cidade"), std::string::npos) << Texto();
  EXPECT_NE(Texto().find("Natal | -R$ 1,00"), std::string::npos) << "the sub-report's own rows\n" << Texto();

  // Every row removed by the client step: the definition's empty message, the report stays.
  QWidget* antes = hub->Report();
  Confirma(*d, {{"Natal", "Bia", -1.0}});
  EXPECT_EQ(ui_->lastBox()->text, "Dados insuficientes!");
  EXPECT_EQ(ui_->lastBox()->caption, "Quorvane");
  EXPECT_EQ(hub->Report(), antes);

  // Untick restores the editors' defaults; the token edit and grid go off with their box.
  d->findChild<QCheckBox*>("cbNome")->setChecked(false);
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtNome")->text().isEmpty());
  EXPECT_FALSE(d->findChild<QWidget*>("edtTags")->isEnabled());
  EXPECT_FALSE(d->findChild<QWidget*>("grdContas")->isEnabled());
  d->findChild<QCheckBox*>("cbGrade")->setChecked(true);
  auto* grade = d->findChild<QListWidget*>("grdContas");
  grade->item(0)->setCheckState(Qt::Checked);
  grade->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(ListaMarcados("cbGrade")(*d).AsString(), "( 1 , 3 )");
  d->findChild<QPushButton*>("btnDesmarcargrdContas")->click();
  EXPECT_EQ(ListaMarcados("cbGrade")(*d).AsString(), "( )");
}

// A member that fills the rows and a second target in one call: the hook sees the target and adds
// to it, the layout's sub-report prints its rows after the hook, and a condition hides it.
TEST_F(RelatoriosDefinicoesTest, KitMemberFillsASecondTargetTheHookAndTheSubReportSee) {
  using qv::data::ftFloat;
  using qv::data::ftString;
  VarianteDef v;
  v.membroAlvos = [](TConsulta& q, ExecucaoRelatorio& x) {
    if (!q.ExecutaRelatorio(x.dados, "SELECT NOME, VALOR FROM RELATORIO.TESTE")) return false;
    return q.ExecutaRelatorio(x.Alvo("cdsTotais"), "SELECT TIPO, TOTAL FROM RELATORIO.TESTE_TOTAIS");
  };
  v.alvos = {{"cdsTotais", {{"TIPO", ftString, 20}, {"TOTAL", ftFloat}}, 0, NaoMarcado("cbOculta")}};
  v.titulo = "Teste";
  const ReportDef def =
      DefRelatorio("TForm_Rel_TesteAlvos", "Teste de alvos")
          .filtro(Opcao("cbOculta", "Ocultar resumo"))
          .campos({{"NOME", ftString, 40}, {"VALOR", ftFloat}})
          .layout("ppRelatorio",
                  [] {
                    report::DataReport r = ppRelatorio("Teste");
                    Colunas(r, {{"Nome", "NOME", 3}, {"Valor", "VALOR", 1, "#,0.00", report::Align::Right}});
                    SubRelatorio(r, "Resumo por Tipo", {{"Tipo", "TIPO", 2}, {"Total", "TOTAL", 1, "#,0.00"}});
                    return r;
                  })
          .variante(std::move(v))
          .depoisConsulta([](ExecucaoRelatorio& x) {
            qv::data::DataSet& t = x.Alvo("cdsTotais");
            t.Append();
            t.FieldByName("TIPO").SetAsString("CALCULADO");
            t.FieldByName("TOTAL").SetValue(Variant(static_cast<double>(x.dados.RecordCount())));
            t.Post();
          })
          .build();
  TForm_Rel_Declarativo* d = Abre(def);
  Confirma(*d, {{"Ana", 10.0}, {"Bia", 2.5}}, {{{"VENDA", 12.5}}});
  ASSERT_EQ(gw.consultas.size(), 2u);
  EXPECT_EQ(gw.consultas[1], "SELECT TIPO, TOTAL FROM RELATORIO.TESTE_TOTAIS");
  const std::string t = Texto();
  EXPECT_NE(t.find("Resumo por Tipo"), std::string::npos) << t;
  EXPECT_NE(t.find("VENDA | 12,50"), std::string::npos) << t;
  EXPECT_NE(t.find("CALCULADO | 2,00"), std::string::npos) << "the hook's row\n" << t;

  // A second run starts from empty targets; the condition hides the summary.
  d->findChild<QCheckBox*>("cbOculta")->setChecked(true);
  Confirma(*d, {{"Ana", 10.0}}, {{{"VENDA", 10.0}}});
  EXPECT_NE(Texto().find("Ana"), std::string::npos);
  EXPECT_EQ(Texto().find("Resumo por Tipo"), std::string::npos) << Texto();
}

namespace {

// Two payable titles of two suppliers and days, paid in part, as the payables view answers.
Linhas TitulosPagar() {
  using qv::data::Date;
  return {{Variant(Date(2024, 6, 10)), Variant(Date(2024, 5, 31)), "NF 1001", 30, "ATACADO SUL", "2.1.01", 150.25,
           "Mercadorias", 7, Variant(Date(2024, 6, 12)), 150.0, "Acordo", "Nota Fiscal", "FORNECEDORES"},
          {Variant(Date(2024, 6, 15)), Variant(Date(2024, 6, 1)), "NF 1002", 31, "DISTRIBUIDORA", "2.1.02", 49.75,
           "Frete", 8, Variant(Date(2024, 6, 16)), 40.0, "Acordo", "Nota Fiscal", "TRANSPORTES"}};
}

// A cheque payable as the cheque view answers.
std::vector<Variant> ChequePagar(int codigo, double valor) {
  using qv::data::Date;
  return {codigo, 3, "A", 30, "ATACADO SUL", 1, "BANCO", "0001", "12345", std::to_string(500 + codigo),
          Variant(Date(2024, 5, 31)), Variant(Date(2024, 6, 20)), Variant(), "", valor, "", "CAIXA", "LOJA"};
}

void Escolhe(TForm_Rel_Declarativo& d, const std::string& radio, int i) {
  d.findChild<QRadioButton*>(QString::fromStdString(radio + "_" + std::to_string(i)))->click();
}

}  // namespace

// Every layout of the payables report, from one answer: its title, subtitle, period line, the
// captions of its columns, the groups and the totals it prints, and the order its statement asks.
TEST_F(RelatoriosDefinicoesTest, PayablesLayoutsEachShowTheirColumnsPeriodAndTotals) {
  struct Caso {
    int tipo, movimento, conta, ordem;
    const char* subtitulo;
    const char* colunas;
    const char* total;  // the summary as laid out; empty: the row count alone
  };
  const std::string hoje = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
  // clang-format off
  const Caso casos[] = {
    {0, 0, 0, 0, "Movimento - Todas - Data", "Movimento | Vencimento | Número | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 0, 0, 1, "Movimento - Todas - Fornecedor", "Movimento | Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 0, 1, 0, "Movimento - A Pagar - Data", "Movimento | Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 0, 1, 1, "Movimento - A Pagar - Fornecedor", "Movimento | Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 0, 2, 0, "Movimento - Pagas - Data", "Movimento | Vencimento | Número Título | Fornecedor | Valor Pago", "Total: | R$ 190,00"},
    {0, 0, 2, 1, "Movimento - Pagas - Fornecedor", "Movimento | Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 190,00"},
    {0, 0, 3, 0, "Movimento - Baixadas - Data", "Movimento | Vencimento | Número Título | Fornecedor", ""},
    {0, 0, 3, 1, "Movimento - Baixadas - Fornecedor", "Movimento | Vencimento | Número Título | Fornecedor", ""},
    {0, 1, 1, 0, "Vencimento - A Pagar - Data", "Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 1, 1, 1, "Vencimento - A Pagar - Fornecedor", "Vencimento | Número Título | Fornecedor | Valor", "Total: | R$ 200,00"},
    {0, 1, 2, 0, "Vencimento - Pagas - Data", "Vencimento | Número Título | Fornecedor | Valor Pago", "Total: | R$ 190,00"},
    {0, 1, 2, 1, "Vencimento - Pagas - Fornecedor", "Vencimento | Número Título | Fornecedor | Valor Pago", "Total: | R$ 190,00"},
    {0, 1, 3, 0, "Vencimento - Baixadas - Data", "Vencimento | Número Título | Fornecedor", ""},
    {0, 1, 3, 1, "Vencimento -Baixadas - Fornecedor", "Vencimento | Número Título | Fornecedor", ""},
    {0, 2, 2, 0, "Pagamento - Pagas - Data", "Pagamento | Número Título | Fornecedor | Valor Pago", "Total: | R$ 190,00"},
    {0, 2, 2, 1, "Pagamento - Pagas - Fornecedor", "Pagamento | Número Título | Fornecedor | Valor Pago", "Total: | R$ 190,00"},
    {0, 2, 3, 0, "Baixa - Baixadas - Data", "Pagamento | Número Título | Fornecedor", ""},
    {0, 2, 3, 1, "Baixa -Baixadas - Fornecedor", "Data Baixa | Número Título | Fornecedor", ""},
    {1, 0, 0, 0, "Movimento - Todas - Data", "Título | Fornecedor | Origem Documento | Plano Contas | Vencimento | Pagamento | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 0, 0, 1, "Movimento - Todas - Fornecedor", "Título | Movimento | Vencimento | Origem Documento | Pagamento | Plano de Contas | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 0, 1, 0, "Movimento - A Pagar - Data", "Título | Movimento | Vencimento | Origem Documento | Fornecedor | Plano de Contas | Valor", ""},
    {1, 0, 1, 1, "Movimento - A Pagar - Fornecedor", "Título | Movimento | Vencimento | Origem Documento | Plano de Contas | Valor", ""},
    {1, 0, 2, 0, "Movimento - Pagas  - Data", "Título | Fornecedor | Origem Documento | Plano Contas | Vencimento | Pagamento | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 0, 2, 1, "Movimento - Pagas - Fornecedor", "Título | Movimento | Vencimento | Pagamento | Origem Documento | Plano de Contas | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 0, 3, 0, "Movimento - Baixadas  - Data", "Título | Fornecedor | Origem Documento | Vencimento | Pagamento | Valor | Motivo Baixa", ""},
    {1, 0, 3, 1, "Movimento - Baixadas - Fornecedor", "Título | Movimento | Vencimento | Pagamento | Origem Documento | Valor | Motivo Baixa", ""},
    {1, 1, 1, 0, "Vencimento - A Pagar - Data", "Título | Movimento | Fornecedor | Origem Documento | Plano de Contas | Valor", ""},
    {1, 1, 1, 1, "Vencimento - A Pagar - Fornecedor", "Título | Movimento | Vencimento | Origem Documento | Plano de Contas | Valor", ""},
    {1, 1, 2, 0, "Vencimento - Pagas - Data", "Título | Fornecedor | Origem Documento | Plano Contas | Movimento | Pagamento | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 1, 2, 1, "Vencimento - Pagas - Fornecedor", "Título | Movimento | Vencimento | Origem Documento | Pagamento | Plano de Contas | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 1, 3, 0, "Vencimento - Baixadas - Data", "Título | Fornecedor | Origem Documento | Movimento | Pagamento | Valor | Motivo Baixa", ""},
    {1, 1, 3, 1, "Vencimento -Baixadas - Fornecedor", "Título | Movimento | Vencimento | Pagamento | Origem Documento | Valor | Motivo Baixa", ""},
    {1, 2, 2, 0, "Pagamento - Pagas - Data", "Título | Fornecedor | Origem Documento | Plano Contas | Movimento | Vencimento | Valor Pg | Valor", "Total Geral Pago: | R$ 190,00"},
    {1, 2, 2, 1, "Pagamento - Pagas - Fornecedor", "Título | Movimento | Vencimento | Pagamento | Origem Documento | Plano de Contas | Valor | Valor Pago", "Total Geral Pago: | R$ 190,00"},
    {1, 2, 3, 0, "Baixa - Baixadas - Data", "Título | Fornecedor | Origem Documento | Movimento | Vencimento | Valor | Motivo Baixa", ""},
    {1, 2, 3, 1, "Baixa - Baixadas - Fornecedor", "Título | Movimento | Vencimento | Pagamento | Origem Documento | Valor | Motivo Baixa", ""},
  };
  // clang-format on
  static const char* const periodos[] = {"Período Movimento: ", "Período Vencimento: "};
  static const char* const colunasData[] = {"DATATITULO", "DATAVENCIMENTO", "DATAPAGAMENTO"};
  static const char* const status[] = {"", "STATUS = 'A'", "STATUS = 'P'", "STATUS = 'B'"};
  static const char* const ordens[] = {" ORDER BY 2,1,7 ", " ORDER BY 1,7 ", " ORDER BY 10,7 "};
  const ReportDef* def = TRegistroRelatorios::Busca("TForm_Rel_TitulosPagar");
  ASSERT_NE(def, nullptr);
  TForm_Rel_Declarativo* d = Abre(*def);
  for (const Caso& c : casos)
    for (bool descricao : c.tipo == 0 ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
      SCOPED_TRACE(std::string(c.tipo ? "Analítico " : "Sintético ") + c.subtitulo + (descricao ? " + descrição" : ""));
      Escolhe(*d, "rgtipo", c.tipo);
      Escolhe(*d, "rgmovimento", c.movimento);
      Escolhe(*d, "rgconta", c.conta);
      Escolhe(*d, "rgOrderData", c.ordem);
      d->findChild<QCheckBox*>("cbExibeDescricaoTituloSintetico")->setChecked(descricao);
      const std::string sql = Confirma(*d, TitulosPagar());
      EXPECT_NE(sql.find(std::string(colunasData[c.movimento]) + " >= '"), std::string::npos) << sql;
      if (c.conta) {
        EXPECT_NE(sql.find(status[c.conta]), std::string::npos) << sql;
      } else {
        EXPECT_EQ(sql.find("STATUS"), std::string::npos) << sql;
      }
      EXPECT_EQ(sql.substr(sql.rfind(" ORDER BY")), c.ordem ? " ORDER BY 5,2,7 " : ordens[c.movimento]);
      const std::string texto = Texto();
      const std::string periodo =
          c.movimento < 2 ? periodos[c.movimento] : c.conta == 3 ? "Período Baixa: " : "Período Pagamento: ";
      std::vector<std::string> esperados = {c.tipo ? "Contas a Pagar - Analítico" : "Contas a Pagar - Sintético",
                                            c.subtitulo, periodo + hoje + " até " + hoje, c.colunas};
      if (c.tipo == 0) esperados.push_back("Total Registros: | 2");
      if (*c.total) esperados.push_back(c.total);
      if (c.tipo == 1) {
        const bool propria = c.movimento == 1 && c.conta == 3 && c.ordem == 0;  // its own money format
        esperados.push_back(std::string(c.movimento == 1 && c.conta == 1 && c.ordem == 0 ? "Totais Gerais:" : "Total Geral:") +
                            (propria ? " | R$ 200,00" : " | R$ 200,00"));
        esperados.push_back(c.ordem ? "Total do Fornecedor:" : "Total Diário:");
        esperados.push_back(c.ordem ? "ATACADO SUL" : "31/05/2024");
      }
      if (c.tipo == 1 || descricao) esperados.push_back("Descrição: | Mercadorias");
      for (const std::string& t : esperados) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
      if (c.tipo == 0 && !descricao) EXPECT_EQ(texto.find("Descrição:"), std::string::npos);
      if (!*c.total) EXPECT_EQ(texto.find("Pago: |"), std::string::npos) << texto;
      // No cheques asked: neither their list nor the grand total.
      EXPECT_EQ(texto.find("Cheques a Pagar"), std::string::npos);
      EXPECT_EQ(texto.find("Total Títulos e Cheques:"), std::string::npos);
    }
  // The one analytic layout with its own money format, and the one that shows the account code.
  Escolhe(*d, "rgtipo", 1);
  Escolhe(*d, "rgmovimento", 1);
  Escolhe(*d, "rgconta", 3);
  Escolhe(*d, "rgOrderData", 0);
  Confirma(*d, TitulosPagar());
  EXPECT_NE(Texto().find("R$ 150,25"), std::string::npos) << Texto();
  Escolhe(*d, "rgconta", 1);
  Escolhe(*d, "rgOrderData", 1);
  Confirma(*d, TitulosPagar());
  EXPECT_NE(Texto().find("| 2.1.01 |"), std::string::npos) << Texto();
}

// The radios follow each other: the status picks the third movement's caption, the movement the
// statuses it allows; the cheque box exists for the synthetic list only.
TEST_F(RelatoriosDefinicoesTest, PayablesRadiosFollowEachOtherAndRuledOutPairsQueryNothing) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TitulosPagar"));
  auto botao = [d](const char* radio, int i) {
    return d->findChild<QRadioButton*>(QString("%1_%2").arg(radio).arg(i));
  };
  auto ligados = [&](const char* radio) {
    std::string r;
    for (int i = 0; i < 4; ++i) r += botao(radio, i)->isEnabled() ? '1' : '0';
    return r;
  };
  EXPECT_EQ(botao("rgmovimento", 2)->text().toStdString(), "Pagamento");
  Escolhe(*d, "rgconta", 3);
  EXPECT_EQ(botao("rgmovimento", 2)->text().toStdString(), "Baixa");
  Escolhe(*d, "rgmovimento", 2);
  EXPECT_EQ(ligados("rgconta"), "0011");
  EXPECT_EQ(d->Indice("rgconta"), 3);
  std::string sql = Confirma(*d, TitulosPagar());
  EXPECT_NE(sql.find("DATAPAGAMENTO >= '"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Período Baixa: "), std::string::npos);
  Escolhe(*d, "rgconta", 2);
  EXPECT_EQ(botao("rgmovimento", 2)->text().toStdString(), "Pagamento");
  Escolhe(*d, "rgmovimento", 1);
  EXPECT_EQ(ligados("rgconta"), "0111");
  EXPECT_EQ(d->Indice("rgconta"), 1);
  Escolhe(*d, "rgmovimento", 2);
  EXPECT_EQ(d->Indice("rgconta"), 2);
  Escolhe(*d, "rgmovimento", 0);
  EXPECT_EQ(ligados("rgconta"), "1111");
  EXPECT_EQ(d->Indice("rgconta"), 0);

  // A pair the radios rule out (reached by code, not by clicks) asks nothing and says nothing.
  Escolhe(*d, "rgmovimento", 1);
  botao("rgconta", 0)->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, TitulosPagar()), "");
  EXPECT_EQ(ui_->lastBox(), nullptr);

  auto* cheques = d->findChild<QCheckBox*>("cbFiltrarChequesPagar");
  cheques->setChecked(true);
  Escolhe(*d, "rgtipo", 1);
  EXPECT_FALSE(cheques->isChecked());
  EXPECT_FALSE(cheques->isVisible());
  Escolhe(*d, "rgtipo", 0);
  EXPECT_TRUE(cheques->isVisible());
}

// The period's cheques under the synthetic list: the grand total adds, in fixed point, what the
// layout's "Total:" adds and every cheque; no cheque, no list nor grand total; written-off lists
// count their cheques without money totals.
TEST_F(RelatoriosDefinicoesTest, PayablesChequesAndTheirGrandTotalInFixedPoint) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TitulosPagar"));
  d->findChild<QCheckBox*>("cbFiltrarChequesPagar")->setChecked(true);
  Linhas titulo = {TitulosPagar().front()};
  titulo[0][6] = 0.10;
  titulo[0][10] = 0.07;
  struct Caso {
    int movimento, conta;
    Linhas cheques;
    const char* total;  // "Total Títulos e Cheques:"'s value; empty: not shown
    const char* filtro;
  } casos[] = {
      {0, 0, {ChequePagar(1, 0.20)}, "R$ 0,30", "MOVIMENTO >= '"},
      {0, 0, {ChequePagar(1, 0.1), ChequePagar(2, 0.1), ChequePagar(3, 0.1)}, "R$ 0,40", "MOVIMENTO >= '"},
      {1, 1, {ChequePagar(1, 1234.56)}, "R$ 1.234,66", "BOMPARA >= '"},
      // The paid-by-payment list totals what was paid, and so does its grand total.
      {2, 2, {ChequePagar(1, 0.20)}, "R$ 0,27", "PAGAMENTO >= '"},
      {2, 3, {ChequePagar(1, 0.20)}, "", "PAGAMENTO >= '"},
      {0, 0, {}, "", "MOVIMENTO >= '"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.movimento) + "/" + std::to_string(c.conta) + " " + c.total);
    Escolhe(*d, "rgmovimento", c.movimento);
    Escolhe(*d, "rgconta", c.conta);
    const std::size_t antes = gw.consultas.size();
    Confirma(*d, titulo, {c.cheques});
    ASSERT_EQ(gw.consultas.size(), antes + 2);
    const std::string sqlCheques = gw.consultas[antes + 1];
    EXPECT_NE(sqlCheques.find("FROM RELATORIO.RELACAO_CHEQUE_PAGAR"), std::string::npos) << sqlCheques;
    EXPECT_NE(sqlCheques.find(c.filtro), std::string::npos) << sqlCheques;
    const std::string texto = Texto();
    EXPECT_EQ(texto.find("Cheques a Pagar - Sintético") != std::string::npos, !c.cheques.empty()) << texto;
    if (*c.total) {
      EXPECT_NE(texto.find(std::string("Total Títulos e Cheques: | ") + c.total), std::string::npos) << texto;
    } else {
      EXPECT_EQ(texto.find("Total Títulos e Cheques:"), std::string::npos) << texto;
    }
    if (c.conta == 3) {
      EXPECT_NE(texto.find("Total Registros: | 1"), std::string::npos) << texto;
      EXPECT_EQ(texto.find("Total:"), std::string::npos) << texto;
    }
  }
  // Unticked, the cheques are not asked for.
  d->findChild<QCheckBox*>("cbFiltrarChequesPagar")->setChecked(false);
  Escolhe(*d, "rgmovimento", 0);
  const std::size_t antes = gw.consultas.size();
  Confirma(*d, titulo, {{ChequePagar(1, 0.20)}});
  EXPECT_EQ(gw.consultas.size(), antes + 1);
  EXPECT_EQ(Texto().find("Cheques a Pagar"), std::string::npos);
}

// The stock list's own lines: each filter adds its line; the counting list keeps the server's
// order whatever "Ordenar" says; a ticked look-up without a pick finds nothing.
TEST_F(RelatoriosDefinicoesTest, StockListLinesFollowTheFiltersAndTheProductFiltersExcludeOneAnother) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Estoque"));
  auto radio = [d](const char* nome) { d->findChild<QRadioButton*>(nome)->setChecked(true); };
  auto texto = [d](const char* caixa, const char* edit, const char* t) {
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    d->findChild<QLineEdit*>(edit)->setText(t);
  };
  const struct {
    std::function<void()> prepara;
    std::vector<std::string> tem, naoTem;
  } casos[] = {
      {[&] { radio("grpFiltroQuantidade_2"); }, {" AND QUANTIDADE <= 0 \n"}, {"QUANTIDADE < 0", "QUANTIDADE > 0"}},
      {[&] { radio("grpFiltroQuantidade_3"); }, {" AND ESTOQUEMINIMO = 'S' \n"}, {}},
      {[&] { radio("grpFiltroStatusProduto_2"); }, {"AND ATIVO = 'N' \n"}, {"ativo in"}},
      {[&] { texto("cbFiltraProdutoDescricao", "edtFiltroProdutoDescricao", "D'AGUA"); },
       {" AND NOMEPRODUTO LIKE '%D''AGUA%'\n"}, {}},
      {[&] { texto("cbFiltraProdutoCodBarras", "edtFiltroProdutoCodBarras", "789"); },
       {" AND CODIGOBARRAS LIKE '%789%'\n"}, {}},
      {[&] { texto("chkFiltraTags", "tedtPesquisaTags", "A,B"); }, {" AND TAG LIKE '%A,B%'\n"}, {}},
      {[&] { radio("rdgAgrupamento_1"); radio("rgOrdem_1"); },
       {" ORDER BY   QUANTIDADE DESC, NOMEPRODUTO, CODPRODUTO, LOCALESTOQUE,CODLOCALESTOQUE"}, {}},
      {[&] { radio("rdgAgrupamento_2"); radio("rgOrdem_1"); }, {}, {"QUANTIDADE DESC", "NOMEPRODUTO, CODPRODUTO"}},
      // Ticked with no group picked: a key no group has, not the 0 of products saved without one.
      {[&] { d->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true); }, {" AND CODGRUPO = -1 \n"}, {}},
  };
  for (const auto& c : casos) {
    d->LimpaFiltro();
    c.prepara();
    ui_->clear();
    const std::string sql = Confirma(*d, {});
    for (const std::string& t : c.tem) EXPECT_NE(sql.find(t), std::string::npos) << t << "\n" << sql;
    for (const std::string& t : c.naoTem) EXPECT_EQ(sql.find(t), std::string::npos) << t << "\n" << sql;
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  }

  // Ticking one product filter unticks the other three.
  d->LimpaFiltro();
  const char* const produto[] = {"cbFiltraProduto", "cbFiltraProdutoDescricao", "cbFiltraProdutoReferencia",
                                 "cbFiltraProdutoCodBarras"};
  for (const char* marcado : produto) {
    d->findChild<QCheckBox*>(marcado)->setChecked(true);
    for (const char* outro : produto)
      EXPECT_EQ(d->findChild<QCheckBox*>(outro)->isChecked(), std::string(outro) == marcado) << marcado << " " << outro;
  }

  // "Mínimo" stays chosen but greyed on the cash-desk sheet, which it does not limit.
  d->LimpaFiltro();
  radio("grpFiltroQuantidade_3");
  radio("rdgAgrupamento_3");
  auto* minimo = d->findChild<QRadioButton*>("grpFiltroQuantidade_3");
  EXPECT_FALSE(minimo->isEnabled());
  EXPECT_TRUE(minimo->isChecked());
  const std::string sql = Confirma(*d, {});
  EXPECT_NE(sql.find("FROM RELATORIO.CONTAGEMESTOQUECAIXA(3)"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("WHERE"), std::string::npos) << sql;
  d->LimpaFiltro();
  EXPECT_TRUE(minimo->isEnabled());
}

// Every kind, status and grouping of the receivable titles report from one answer: the statement
// it sends, the layout's title, period line, columns and totals, and the report's name.
TEST_F(RelatoriosDefinicoesTest, ReceivablesKindsStatusesAndGroupingsEachChooseStatementLayoutAndName) {
  struct Caso {
    int tipo, status, agrupado;
    const char* fim;  // how the statement ends
    const char* titulo;
    const char* periodo;
    const char* colunas;
    const char* total;
    const char* nome;
  };
  const std::string hoje = Hoje();
  const char* const todos = "Relação de Títulos a Receber - Todos";
  const char* const aReceber = "Relação de Títulos a Receber - A Receber";
  const char* const recebidos = "Relação de Títulos a Receber - Recebidos";
  // clang-format off
  const Caso casos[] = {
    {0, 0, 0, " ORDER BY 6,  7 ", "Títulos a Receber/Recebidos", "Com movimento entre ",
     "Código | Cliente | Movimento | Vencimento | Valor | Recebimento | Valor Recebido",
     "Total Registros: | 3 | Total dos Títulos | R$ 0,60 | Total recebido | R$ 0,20", todos},
    {0, 0, 1, " ORDER BY 6,5,  7 ", "Títulos a Receber/Recebidos", "Com movimento entre ",
     "Movimento | Vencimento | Recebimento | Valor | Valor Recebido",
     "ppGroupFooterBand2: Total Registros: | 2 | Total dos Títulos | R$ 0,50 | Total recebido | R$ 0,20", todos},
    {0, 1, 0, " ORDER BY 6,  8 ", "Títulos a Receber", "Com vencimento entre ",
     "Código | Cliente | Movimento | Vencimento | Valor", "Total Registros: | 3 | Total a Receber | R$ 0,60", aReceber},
    {0, 1, 1, " ORDER BY 6,5,  8 ", "Títulos a Receber", "Com vencimento entre ", "Movimento | Vencimento | Valor",
     "ppGroupHeaderBand2: Cliente: | ANA", aReceber},
    {0, 2, 0, " ORDER BY 6,  9 ", "Títulos Recebidos", "Recebidos entre ",
     "Código | Cliente | Movimento | Vencimento | Valor | Recebimento | Valor Recebido",
     "Total Registros: | 3 | Total Recebido | R$ 0,20", recebidos},
    {0, 2, 1, " ORDER BY 6,5,  9 ", "Títulos Recebidos", "Recebidos entre ",
     "Movimento | Vencimento | Recebimento | Valor | Valor Recebido", "Total Recebido | R$ 0,20", recebidos},
    {1, 0, 0, "RELATORIO.RELACAO_TITULO_RECEBER_PAGOS_DETALHADO  WHERE", "Títulos a Receber", "Período: ",
     "Cód | Nome | Parcelas | Nº Título | Movi. | Venci | Valor Título | Recebimento | Dinheiro | Cheque | Pix | Cartões",
     "Total dos Títulos Recebidos | R$ 0,30", "Relação de Títulos a Receber - Recebidos - Detalhado"},
    {2, 2, 0, " group by 1,2 ", "Total Por Cliente", "Período: ", "Código | Cliente | Valor Recebido",
     "Valor Total: | R$ 0,30", "Relação de Títulos a Receber - Recebidos - Total Por Cliente"},
    {2, 0, 0, " group by 1,2 ", "Total Por Cliente", "Período: ", "Código | Cliente | Valor",
     "Valor Total: | R$ 0,60", "Relação de Títulos a Receber - A Receber - Total Por Cliente"},
  };
  // clang-format on
  const Variant m(qv::data::Date(2024, 5, 31)), r(qv::data::Date(2024, 6, 12));
  const Linhas detalhado = {{1, 3, "R", "T-1", 70, 7, "ANA", m, m, r, 0.1, "1/1", 0.1, 0.0, 0.0, 0.0, 0.1},
                            {2, 3, "R", "T-2", 80, 8, "BOA VISTA", m, m, r, 0.2, "1/2", 0.0, 0.1, 0.05, 0.05, 0.2}};
  const Linhas porCliente = {{7, "ANA", 0.1, 0.0}, {8, "BOA VISTA", 0.5, 0.3}};
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TitulosReceber"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " / " + std::to_string(c.agrupado));
    Escolhe(*d, "rgTipoRelatorio", c.tipo);
    Escolhe(*d, "rgstatus", c.status);
    Escolhe(*d, "rgOrdenacao", c.agrupado);
    const std::string sql =
        Confirma(*d, c.tipo == 0 ? TitulosReceber() : c.tipo == 1 ? detalhado : porCliente);
    ASSERT_NE(sql.find(c.fim), std::string::npos) << sql;
    static const char* const datas[] = {"DATAMOVIMENTO >= '", "DATAVENCIMENTO >= '", "DATARECEBIMENTO >= '"};
    EXPECT_NE(sql.find(datas[c.status]), std::string::npos) << "the status moves the date filtered on: " << sql;
    EXPECT_EQ(sql.find("STATUS = 'A'") != std::string::npos, c.status == 1) << sql;
    EXPECT_EQ(sql.find("STATUS = 'R'") != std::string::npos, c.status == 2) << sql;
    const std::string texto = Texto();
    for (const std::string& t : {std::string(c.titulo), std::string(c.periodo) + hoje, std::string(c.colunas),
                                 std::string(c.total)})
      EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_EQ(hub->ReportName(), c.nome);
  }
}

// "Status" moves "Filtrar por" and allows "Pagamento" only where received titles are asked; the
// totals per client allow no grouping; the slip link and the client filter their columns; a
// ticked client without a pick and an inverted period are refused before asking.
TEST_F(RelatoriosDefinicoesTest, ReceivablesRadiosFollowTheStatusAndBadFiltersQueryNothing) {
  for (const char* cls : {"TForm_Rel_TitulosReceber", "TForm_Rel_Cliente_Cobranca"}) {
    SCOPED_TRACE(cls);
    TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca(cls));
    auto pagamento = d->findChild<QRadioButton*>("rgfiltro_2");
    for (const auto& [status, filtro, ligado] : {std::tuple{1, 1, false}, {2, 2, true}, {0, 0, true}}) {
      Escolhe(*d, "rgstatus", status);
      EXPECT_EQ(d->Indice("rgfiltro"), filtro) << status;
      EXPECT_EQ(pagamento->isEnabled(), ligado) << status;
    }
  }
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TitulosReceber"));
  Escolhe(*d, "rgOrdenacao", 1);
  Escolhe(*d, "rgTipoRelatorio", 2);
  EXPECT_FALSE(d->findChild<QRadioButton*>("rgOrdenacao_1")->isEnabled());
  EXPECT_EQ(d->Indice("rgOrdenacao"), 0);
  Escolhe(*d, "rgTipoRelatorio", 1);
  EXPECT_TRUE(d->findChild<QRadioButton*>("rgOrdenacao_1")->isEnabled());
  Escolhe(*d, "rgTipoRelatorio", 0);

  Escolhe(*d, "rgboletogerado", 1);
  EXPECT_NE(Confirma(*d, TitulosReceber()).find("BOLETOVINCULADO > '0'"), std::string::npos);
  Escolhe(*d, "rgboletogerado", 2);
  EXPECT_NE(Confirma(*d, TitulosReceber()).find("COALESCE(BOLETOVINCULADO,0) = '0'"), std::string::npos);
  Escolhe(*d, "rgboletogerado", 0);

  d->findChild<QCheckBox*>("cbcliente")->setChecked(true);
  for (const char* codigo : {"", "0"}) {
    d->findChild<QLineEdit*>("edtbtnCodexClientePesquisa")->setText(codigo);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, TitulosReceber()), "") << codigo;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do cliente inválido!");
  }
  Escolhe(*d, "edtbtnCodexClientePesquisa", "edtNomeClientePesquisa", 70, "7", "ANA");
  EXPECT_NE(Confirma(*d, TitulosReceber()).find("CODCLIENTE = 70"), std::string::npos);
  d->findChild<QCheckBox*>("cbcliente")->setChecked(false);
  auto* inicio = d->findChild<QDateEdit*>("dtpDataInicial");
  inicio->setDate(inicio->date().addDays(1));
  ui_->clear();
  EXPECT_EQ(Confirma(*d, TitulosReceber()), "");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");

  // The collection list: the recipient's check first, then the period, then the charged client's.
  d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Cliente_Cobranca"));
  d->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate::currentDate().addDays(1));
  d->findChild<QCheckBox*>("cbFiltraClienteCobranca")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");
  d->findChild<QCheckBox*>("cbcliente")->setChecked(true);
  EXPECT_EQ(Confirma(*d, {}), "");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do cliente inválido!");
  d->findChild<QCheckBox*>("cbcliente")->setChecked(false);
  d->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate::currentDate());
  EXPECT_EQ(Confirma(*d, {}), "");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do cliente cobrança inválido!");
  d->findChild<QLineEdit*>("btnCodClienteCobranca")->setText("50");
  const std::string sql = Confirma(*d, {});
  EXPECT_NE(sql.find("CODEXCLITITULO = 50"), std::string::npos) << sql;
  EXPECT_NE(sql.find(" ORDER by 5,1,4,12"), std::string::npos) << sql;
}

// Each situation of the cheques receivable, with and without third parties: the status it filters
// on ("Recebidos" every status but "A"), the third-party filter (none for written-off cheques), the
// layout's date column and further lines, the periods it allows and the report's name.
TEST_F(RelatoriosDefinicoesTest, ChequesReceivableSituationsChooseTheirFiltersLayoutsAndDates) {
  struct Caso {
    int status;
    const char* filtro;
    const char* datas;  // the period types enabled
    const char* colunas;
    std::array<const char*, 2> linhas;  // Sim, Não
  };
  // clang-format off
  const Caso casos[] = {
    {0, "chr_fl_status = 'T'", "1111", "Bom Para | Valor", {"Cliente: | MERCADO BOM", "Observação: | PRIMEIRA PARCELA"}},
    {1, "chr_fl_status = 'V'", "1100", "Bom Para | Valor", {"Cliente: | MERCADO BOM", "Observação: | PRIMEIRA PARCELA"}},
    {2, "chr_fl_status = 'C'", "1110", "Bom Para | Valor", {"Cliente: | MERCADO BOM", "Observação: | PRIMEIRA PARCELA"}},
    {3, "chr_fl_status = 'A'", "1100", "Bom Para | Valor", {"Cliente: | MERCADO BOM", "Observação: | PRIMEIRA PARCELA"}},
    {4, "chr_fl_status <> 'A'", "1110", "Bom Para | Compensação | Valor", {"Cliente: | MERCADO BOM", "11/06/2024 | R$ 0,20"}},
    {5, "chr_fl_status = 'F'", "1101", "Bom Para | Data Pag For | Valor",
     {"Fornecedor: | ATACADO SUL | Cliente: | MERCADO BOM", "Fornecedor: | ATACADO SUL | Cliente: | MERCADO BOM"}},
    {6, "chr_fl_status = 'B'", "1110", "Bom Para | Valor", {"Observação: | SUSTADO", "Observação: | SUSTADO"}},
  };
  // clang-format on
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ChequesReceber"));
  for (const Caso& c : casos)
    for (int terceiros : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.status) + (terceiros ? " Não" : " Sim"));
      Escolhe(*d, "RadioGroup2", c.status);
      std::string datas;
      for (int i = 0; i < 4; ++i)
        datas += d->findChild<QRadioButton*>(QString("RadioGroup1_%1").arg(i))->isEnabled() ? '1' : '0';
      EXPECT_EQ(datas, c.datas);
      EXPECT_EQ(d->Indice("RadioGroup1"), 0);
      EXPECT_EQ(d->findChild<QRadioButton*>("RadioGroup3_0")->isEnabled(), c.status != 6);
      EXPECT_EQ(d->findChild<QCheckBox*>("CheckBox1")->isVisibleTo(d), c.status == 5);
      Escolhe(*d, "RadioGroup3", terceiros);
      const std::string sql = Confirma(*d, ChequesReceber());
      EXPECT_NE(sql.find(c.filtro), std::string::npos) << sql;
      const bool filtraTerceiros = sql.find("chr_fl_terceiros") != std::string::npos;
      EXPECT_EQ(filtraTerceiros, c.status != 6) << sql;
      if (filtraTerceiros) {
        EXPECT_NE(sql.find(terceiros ? "chr_fl_terceiros <> 'S'" : "chr_fl_terceiros = 'S'"), std::string::npos) << sql;
      }
      EXPECT_NE(sql.find(" ORDER BY 6,5 "), std::string::npos) << sql;
      const std::string texto = Texto();
      for (const std::string& t : {std::string(c.status == 6 ? "Cheques Baixados" : "Cheques a Receber"),
                                   std::string(c.colunas), std::string(c.linhas[static_cast<std::size_t>(terceiros)])})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
      // Own cheques show no client line, except in custody with a supplier and written off.
      EXPECT_EQ(texto.find("Cliente:") != std::string::npos, terceiros == 0 || c.status >= 5) << texto;
      // Written-off cheques keep whatever "Cheque de Terceiros" held: its buttons are disabled.
      EXPECT_EQ(texto.find(" -  Terceiros") != std::string::npos, d->Indice("RadioGroup3") == 0) << texto;
      EXPECT_EQ(d->Indice("RadioGroup3"), c.status == 6 ? 1 : terceiros) << "left on \"Não\" by the situation before";
      EXPECT_EQ(hub->ReportName(), c.status == 6 ? "Relação de Cheques Baixados" : "Relação de Cheques a Receber");
    }
  // The period type picks the date filtered on and the order.
  Escolhe(*d, "RadioGroup2", 5);
  Escolhe(*d, "RadioGroup1", 3);
  std::string sql = Confirma(*d, ChequesReceber());
  EXPECT_NE(sql.find("chr_dt_pagamentofornecedor >= '"), std::string::npos) << sql;
  EXPECT_NE(sql.find(" ORDER BY 6,11 "), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Período Pagamento Fornecedor: "), std::string::npos) << Texto();
  // Ticked boxes without a pick, and an inverted period, are refused before asking.
  for (const auto& [caixa, mensagem] : {std::pair{"CheckBox1", "Código do Fornecedor inválido!"},
                                        std::pair{"cbPessoa", "Código de Pessoa inválido!"}}) {
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, ChequesReceber()), "") << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
    d->findChild<QCheckBox*>(caixa)->setChecked(false);
  }
  // The supplier's tick survives a change of status that hides it, and still checks.
  d->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
  Escolhe(*d, "RadioGroup2", 3);
  EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBox1")->isChecked());
  EXPECT_EQ(Confirma(*d, ChequesReceber()), "");
  d->findChild<QCheckBox*>("CheckBox1")->setChecked(false);
  // A start after the end carries the end with it: that one day is asked.
  auto* inicio = d->findChild<QDateEdit*>("dtpDataInicial");
  const QDate depois = inicio->date().addDays(3);
  inicio->setDate(depois);
  EXPECT_EQ(d->findChild<QDateEdit*>("dtpDataFinal")->date(), depois);
  sql = Confirma(*d, ChequesReceber());
  EXPECT_NE(sql.find("chr_dt_movimento >= '" + depois.toString("d.M.yyyy").toStdString() + "'"), std::string::npos)
      << sql;
  EXPECT_NE(sql.find("chr_dt_movimento < '" + depois.addDays(1).toString("d.M.yyyy").toStdString() + "'"),
            std::string::npos)
      << sql;
}

// The receivable titles' client box: letters or "0" and Enter look nothing up and say nothing; the
// annuities by client code ask the first column's order and the kind resets the order; the fee
// list's client box shows its group only while ticked.
TEST_F(RelatoriosDefinicoesTest, ReceivableClientBoxesAndTheAnnuityOrder) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_TitulosReceber"));
  d->findChild<QCheckBox*>("cbcliente")->setChecked(true);
  auto* codigo = d->findChild<QLineEdit*>("edtbtnCodexClientePesquisa");
  // Typed letters never reach the box; "0" and Enter leave it empty.
  for (const char* texto : {"abc", "0"}) {
    codigo->clear();
    ui_->clear();
    const std::size_t antes = gw.consultas.size();
    QTest::keyClicks(codigo, texto);
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(codigo->text().isEmpty()) << texto;
    EXPECT_EQ(gw.consultas.size(), antes) << texto;
    EXPECT_EQ(ui_->lastBox(), nullptr) << texto;
  }

  d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Anuidade"));
  Escolhe(*d, "rgOrdenacao", 0);
  std::string sql = Confirma(*d, {});
  EXPECT_EQ(sql.substr(sql.size() - 11), " ORDER BY 1") << sql;
  Escolhe(*d, "rgTipoRelatorio", 1);
  Escolhe(*d, "rgTipoRelatorio", 0);
  EXPECT_EQ(d->Indice("rgOrdenacao"), 1) << "the kind puts the order back on the name";
  EXPECT_TRUE(d->findChild<QRadioButton*>("rgOrdenacao_0")->isEnabled());
  EXPECT_TRUE(d->findChild<QCheckBox*>("cbFiltraCliente")->isEnabled());

  d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Mensalidades"));
  auto* grupo = d->findChild<QWidget*>("gbCliente");
  ASSERT_NE(grupo, nullptr);
  EXPECT_FALSE(grupo->isVisibleTo(d));
  d->findChild<QCheckBox*>("cbFiltroCliente")->setChecked(true);
  EXPECT_TRUE(grupo->isVisibleTo(d));
}

namespace {

// Stands in for the finance module's chart-of-accounts window, which the dialog opens by name.
class PlanoContaFalso : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  Q_INVOKABLE void Pesquisar(const std::string& t) { tipo = t; }
  Q_INVOKABLE QStringList Resultado() const { return resposta; }
  int exec() override { return resposta.isEmpty() ? Rejected : Accepted; }
  static inline std::string tipo;
  static inline QStringList resposta;
};

}  // namespace

// The chart account comes from the finance chart's search window, restricted to the kind the
// movement type posts to; unticking or a search that chose nothing attaches no account.
TEST_F(RelatoriosDefinicoesTest, ChartAccountMovementsSearchTheChartByTheChosenTypeAndFilterOnItsKey) {
  qv::core::gui::TRegistroJanelas::Registra<PlanoContaFalso>("TForm_Pesquisa_PlanoConta", false);
  const auto remove = qScopeGuard([] { qv::core::gui::TRegistroJanelas::Remove("TForm_Pesquisa_PlanoConta"); });
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_MovimentoPlanoConta"));
  auto* grupo = d->findChild<QGroupBox*>("gbPlanoConta");
  ASSERT_NE(grupo, nullptr);
  EXPECT_FALSE(grupo->isVisible());
  d->findChild<QCheckBox*>("cbFiltroPlanoConta")->setChecked(true);
  EXPECT_TRUE(grupo->isVisible());
  auto* codigo = d->findChild<QLineEdit*>("edtCodPlanoConta");
  auto* nome = d->findChild<QLineEdit*>("edtNomePlanoConta");
  // Ticked with nothing chosen: the key 0, which finds nothing.
  EXPECT_NE(Confirma(*d, {}).find("com_cd_plano_contas = 0"), std::string::npos);

  const std::pair<int, const char*> tipos[] = {{0, ""}, {1, "E"}, {2, "S"}};
  for (const auto& [indice, tipo] : tipos) {
    d->findChild<QRadioButton*>(QString("rgTipo_%1").arg(indice))->click();
    PlanoContaFalso::resposta = {"42", "2.01.003", "TARIFAS BANCARIAS"};
    d->findChild<QPushButton*>("btnPesquisaPlanoConta")->click();
    EXPECT_EQ(PlanoContaFalso::tipo, tipo);
  }
  EXPECT_EQ(codigo->text(), "2.01.003");
  EXPECT_EQ(nome->text(), "TARIFAS BANCARIAS");
  d->findChild<QCheckBox*>("cbRemoveEstornado")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltroCentroCusto")->setChecked(true);
  const std::string sql = Confirma(*d, {});
  for (const char* trecho : {"com_cd_plano_contas = 42", "com_fl_tipo = 'D'", "com_fl_estornado = 'N'",
                             "com_cd_centro_custo = -1", "NOT LIKE '3%'"})
    EXPECT_NE(sql.find(trecho), std::string::npos) << trecho << "\n" << sql;

  // A search left without a choice, and unticking, both attach nothing.
  PlanoContaFalso::resposta = {"0", "", ""};
  d->findChild<QPushButton*>("btnPesquisaPlanoConta")->click();
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_TRUE(nome->text().isEmpty());
  PlanoContaFalso::resposta = {"42", "2.01.003", "TARIFAS BANCARIAS"};
  d->findChild<QPushButton*>("btnPesquisaPlanoConta")->click();
  d->findChild<QCheckBox*>("cbFiltroPlanoConta")->setChecked(false);
  EXPECT_FALSE(grupo->isVisible());
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_EQ(Confirma(*d, {}).find("com_cd_plano_contas ="), std::string::npos);
}

// The half-year result worked on rows: months of either semester in their column, equal rows added
// and distinct accounts apart, the three computed lines and their month totals.
TEST(ResultadoEconomicoTest, MonthsFallIntoTheirSemesterColumnAndOnlyEqualRowsAdd) {
  using namespace qv::reports::resultado;
  using qv::data::Currency;
  const auto reais = [](double v) { return Currency::FromDouble(v); };
  EXPECT_TRUE(Pivota({}).empty()) << "no answer, no computed lines";
  const std::vector<Linha> l = Pivota({{1, "RECEITA BRUTA", "RECEITAS", 11, 3, "VENDAS", reais(1000)},
                                       {1, "RECEITA BRUTA", "receitas", 11, 9, "vendas", reais(500)},
                                       {1, "RECEITA BRUTA", "RECEITAS", 11, 3, "VENDAS", reais(250)},
                                       {1, "RECEITA BRUTA", "RECEITAS", 12, 3, "ABCD", reais(20)},
                                       {1, "RECEITA BRUTA", "RECEITAS", 12, 4, "ABC", reais(10)},
                                       {1, "RECEITA BRUTA", "RECEITAS", 12, 13, "ABC", reais(99)}});
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0].meses[2], reais(1750)) << "March and September share the third column";
  EXPECT_EQ(l[1].conta, "ABCD");
  EXPECT_EQ(l[1].meses[2], reais(20));
  EXPECT_EQ(l[2].conta, "ABC") << "a description that begins another is a row of its own";
  EXPECT_EQ(l[2].meses[3], reais(10));
  for (std::size_t m = 0; m < 6; ++m) EXPECT_EQ(l[2].meses[m], m == 3 ? reais(10) : Currency()) << "month 13 adds nothing";
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{l[3].codigo, l[3].resultado}, {l[4].codigo, l[4].resultado},
                                                      {l[5].codigo, l[5].resultado}}),
            (std::vector<std::pair<int, std::string>>{{3, "RECEITA LIQUIDA"}, {6, "LUCRO OPERACIONAL"}, {8, "LUCRO LÍQUIDO"}}));
  EXPECT_EQ(SemestreDoMes(6), 0);
  EXPECT_EQ(SemestreDoMes(7), 1);
}

TEST(ResultadoEconomicoTest, ComputedLinesFollowTheWorkedSemesterInFixedPoint) {
  using namespace qv::reports::resultado;
  using qv::data::Currency;
  const auto reais = [](double v) { return Currency::FromDouble(v); };
  std::vector<Resposta> r = {{1, "RECEITA BRUTA", "R", 1, 1, "A", reais(10000)}, {2, "DEDUÇÃO", "D", 2, 1, "B", reais(1000)},
                             {4, "C.P.V", "C", 4, 1, "C", reais(3000)},          {5, "DESPESAS", "E", 5, 1, "E", reais(2000)},
                             {7, "RATEIO", "O", 7, 1, "F", reais(500)},           {9, "OUTRA", "X", 9, 1, "G", reais(77)}};
  // Cents that binary floating point would lose in the sums.
  for (int i = 0; i < 10; ++i) r.push_back({1, "RECEITA BRUTA", "R", 1, 2, "A", reais(0.1)});
  const Totais t = Totaliza(Pivota(r));
  EXPECT_EQ(t[2][0], reais(9000));
  EXPECT_EQ(t[5][0], reais(4000));
  EXPECT_EQ(t[7][0], reais(3500));
  EXPECT_EQ(t[7][1], reais(1));
  for (const auto& linha : t)
    for (std::size_t m = 2; m < 6; ++m) EXPECT_EQ(linha[m], Currency()) << "an unknown code adds nowhere";
}

// The income statement's steps on rows: the margin between costs and expenses only when revenues
// exceed costs, the result under "Totalizador: ", every NF-e cost line left out, in fixed point.
TEST(DemonstrativoResultadoTest, MarginOnlyAboveZeroAndTheResultOfMarginsLessExpenses) {
  using namespace qv::reports::dre;
  using qv::data::Currency;
  const auto reais = [](double v) { return Currency::FromDouble(v); };
  std::vector<Linha> l = {{1, "RECEITA", 0, reais(600)}, {1, "RECEITA", 0, reais(400)}, {2, "CUSTO", 0, reais(400)},
                          {4, "DESPESA", 0, reais(250)}, {5, "OUTROS", 0, reais(9999)}};
  ASSERT_TRUE(Margem(l).has_value());
  EXPECT_EQ(*Margem(l), reais(600));
  l.push_back({3, "MARGEM", 0, *Margem(l)});
  EXPECT_EQ(TextoTotalizador(Resultado(l)), "Totalizador: R$ 350,00");
  const std::vector<Linha> prejuizo = {{1, "RECEITA", 0, reais(300)}, {2, "CUSTO", 0, reais(400)}, {4, "DESPESA", 0, reais(1250.5)}};
  EXPECT_FALSE(Margem(prejuizo).has_value()) << "costs above revenues: no margin";
  EXPECT_FALSE(Margem({{1, "RECEITA", 0, reais(400)}, {2, "CUSTO", 0, reais(400)}}).has_value()) << "nor at zero";
  EXPECT_EQ(TextoTotalizador(Resultado(prejuizo)), "Totalizador: -R$ 1.250,50");
  std::vector<Linha> centavos;
  for (int i = 0; i < 10; ++i) centavos.push_back({1, "RECEITA", 0, reais(0.1)});
  EXPECT_EQ(*Margem(centavos), reais(1));
  EXPECT_TRUE(SaiSemCmv({2, "CMV-NFE", 0, {}}, false));
  EXPECT_FALSE(SaiSemCmv({2, "CMV-NFE ", 0, {}}, false));
  EXPECT_TRUE(SaiSemCmv({1, "RECEITA", 8, {}}, true)) << "the analytic statement loses movement 8 whatever its kind";
  EXPECT_FALSE(SaiSemCmv({2, "CMV-NFE", 7, {}}, true));
}

// Each layout's statement against its golden file; NF-e costs out unless asked, and nothing left
// after them is "Dados Insuficientes!" with the previous report kept.
TEST_F(RelatoriosDefinicoesTest, IncomeStatementLayoutsStatementsAndTheNfeCostLeftOut) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_DRE"));
  const Variant dia(qv::data::Date(2024, 5, 31));
  const Linhas analitico = {{1, "RECEITA", "VENDA 1", 1000.0, "VENDAS", 1, dia},
                            {2, "CMV-NFE", "NF 10", 300.0, "CMV NF-E", 8, dia},
                            {2, "CUSTO", "COMPRA", 400.0, "COMPRAS", 2, dia},
                            {4, "DESPESA", "ALUGUEL", 250.0, "DESPESAS", 3, dia}};
  d->findChild<QRadioButton*>("rgTipoRelatorio_2")->click();
  std::string sql = SemDatas(Confirma(*d, analitico));
  const std::string arquivo = std::string(QV_JANELAS_DATA "/TForm_Rel_DRE_Analitico.sql");
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
  EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or(""));
  std::string t = Texto();
  for (const char* linha : {"ppGroupHeaderBand1: CUSTO\nppDetailBand: 31/05/2024 | COMPRA | R$ 400,00\n"
                            "ppGroupFooterBand2: TOTAL | COMPRAS | R$ 400,00\nppGroupFooterBand1: TOTAL | CUSTO | R$ 400,00\n"
                            "ppGroupHeaderBand1: MARGEM\nppDetailBand: MARGEM DE CONTRIBUIÇÃO | R$ 600,00",
                            "Totalizador: R$ 350,00"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  EXPECT_EQ(t.find("NF 10"), std::string::npos) << t;

  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->click();
  d->findChild<QCheckBox*>("cbFiltracmvnfe")->setChecked(true);
  sql = SemDatas(Confirma(*d, {{1, "RECEITA", "PEDIDOS", 1000.0}, {2, "CMV-NFE", "NF 10", 300.0}}));
  const std::string agrupado = std::string(QV_JANELAS_DATA "/TForm_Rel_DRE_ValorAgrupado.sql");
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(agrupado) << sql << "\n";
  EXPECT_EQ(sql + "\n", qv::text::LeArquivo(agrupado).value_or(""));
  t = Texto();
  EXPECT_NE(t.find("ppGroupHeaderBand1: CMV-NFE\nppDetailBand: NF 10 | R$ 300,00"), std::string::npos) << t;
  EXPECT_NE(t.find("MARGEM DE CONTRIBUIÇÃO | R$ 700,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Totalizador: R$ 700,00"), std::string::npos) << t;

  // Only NF-e costs, left out: nothing to print.
  d->findChild<QCheckBox*>("cbFiltracmvnfe")->setChecked(false);
  QWidget* antes = hub->Report();
  ui_->clear();
  Confirma(*d, {{2, "CMV-NFE", "NF 10", 300.0}, {2, "CMV-NFE", "NF 11", 20.0}});
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text, "Dados Insuficientes!");
  EXPECT_EQ(hub->Report(), antes);
}

// The projection's balance: each listed day from the one before, a day ending at zero followed
// from zero.
TEST(RendimentosFuturosTest, EachDayStartsFromTheDayBeforeEvenAtZero) {
  using namespace qv::reports::rendimentos;
  using qv::data::Currency;
  const auto reais = [](double v) { return Currency::FromDouble(v); };
  EXPECT_EQ(SaldosFinais(reais(1000), {{reais(300), reais(100), {}, {}}, {{}, {}, {}, reais(50)}}),
            (std::vector<Currency>{reais(800), reais(850)}));
  EXPECT_EQ(SaldosFinais(reais(100), {{reais(100), {}, {}, {}}, {{}, {}, reais(20), {}}}),
            (std::vector<Currency>{Currency(), reais(20)}));
  EXPECT_TRUE(SaldosFinais(reais(5), {}).empty());
}

// The analytic commissions: the number filters exclude each other and the salesperson, refuse an
// empty number before asking, and each salesperson's rows print as one block in order.
TEST_F(RelatoriosDefinicoesTest, AnalyticCommissionsFiltersExcludeEachOtherAndOneBlockPerSalesperson) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Comissao"));
  auto* pedido = d->findChild<QCheckBox*>("cbFiltraNumeroPedido");
  auto* recibo = d->findChild<QCheckBox*>("cbFiltraNumeroRecibo");
  auto* vendedor = d->findChild<QCheckBox*>("cbFiltraVendedor");
  EXPECT_FALSE(pedido->isEnabled());
  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->click();
  ASSERT_TRUE(pedido->isEnabled());
  vendedor->setChecked(true);
  recibo->setChecked(true);
  EXPECT_FALSE(vendedor->isChecked());
  pedido->setChecked(true);
  EXPECT_FALSE(recibo->isChecked());
  vendedor->setChecked(true);
  EXPECT_FALSE(pedido->isChecked()) << "the salesperson unticks the order";
  vendedor->setChecked(false);
  for (const auto& [caixa, mensagem] : {std::pair{pedido, "Digite o número do pedido!"},
                                        std::pair{recibo, "Digite o número do recibo!"}}) {
    caixa->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << "nothing asked";
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_NE(ui_->lastBox()->text.toStdString().find(mensagem), std::string::npos) << ui_->lastBox()->text.toStdString();
  }
  d->findChild<QLineEdit*>("edtNumeroRecibo")->setText("77");
  const Variant dia(qv::data::Date(2024, 5, 31));
  const std::string sql =
      Confirma(*d, {{1, "BETO", dia, 20, dia, 11, "FEIJAO", 50.0, 10.0, 5.0, "S", 3},
                    {2, "ANA", dia, 12, dia, 10, "ARROZ", 100.0, 5.0, 5.0, "S", 3},
                    {1, "BETO", dia, 10, dia, 12, "SUCO", 0.0, 10.0, 0.0, "S", 3}});
  EXPECT_NE(sql.find("NUMERORECIBO = 77"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("VALORCOMISSAO > 0"), std::string::npos) << "the analytic form lists zero commissions" << sql;
  const std::string t = Texto();
  EXPECT_NE(t.find("ppGroupHeaderBand1: Vendedor: | BETO\nppDetailBand: 12 | SUCO | 31/05/2024 | 10 | 31/05/2024 | R$ 0,00 | "
                   "10,00 | R$ 0,00\nppDetailBand: 11 | FEIJAO | 31/05/2024 | 20"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Relação de Comissão Analítico"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Registros: | 3 | Total Líquido: | R$ 150,00 | Total Comissão: | R$ 10,00"), std::string::npos) << t;
  d->findChild<QRadioButton*>("rgTipoRelatorio_0")->click();
  EXPECT_FALSE(recibo->isChecked());
  EXPECT_FALSE(recibo->isEnabled());
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtNumeroRecibo")->text().isEmpty());
}

#include "RelatoriosDefinicoesTest.moc"

// The balance worked on rows: a posting account's movements rolled up into its subtotal and title,
// movements off posting accounts listed and counted nowhere, "SALDO" of revenues less expenses.
TEST(BalanceteTest, MovementsRollUpIntoSubtotalAndTitleAndStrayOnesAreListed) {
  using namespace qv::reports::balancete;
  using qv::data::Currency;
  using qv::data::Date;
  const auto reais = [](double v) { return Currency::FromDouble(v); };
  const std::vector<Linha> plano = {{1, "1", "RECEITAS", "1", "1", 1, {}},       {2, "1.01", "VENDAS", "1", "1.01", 2, {}},
                                    {3, "1.01.001", "BALCAO", "1", "1.01", 3, {}}, {4, "2", "DESPESAS", "2", "2", 1, {}},
                                    {5, "2.01", "FIXAS", "2 ", "2.01 ", 2, {}},   {6, "2.01.001", "ALUGUEL", " 2", "2.01 ", 3, {}}};
  const auto valores = [](const Balancete& b) {
    std::vector<std::string> r;
    for (const Linha& l : b.linhas)
      r.push_back(l.plano + "|" + l.descricao + "|" + (l.valor ? l.valor->Formata(2) : "-") + "|" +
                  std::to_string(l.codigo));
    return r;
  };
  // Nothing in the period: the whole chart, empty values, "SALDO" 0.
  Balancete b = Consolida(plano, {}, false, false);
  EXPECT_EQ(valores(b), (std::vector<std::string>{"1|RECEITAS|-|1", "1.01|VENDAS|-|2", "1.01.001|BALCAO|-|3", "2|DESPESAS|-|4",
                                                  "2.01|FIXAS|-|5", "2.01.001|ALUGUEL|-|6", "|SALDO|0,00|0"}));
  EXPECT_TRUE(b.erradas.empty());

  const Date dia(2024, 5, 2);
  const std::vector<Movimento> movimentos = {{"VENDA", dia, reais(100), 3},
                                             {"TARIFA", dia, reais(12.5), 2},     // a subtotal: not a posting account
                                             {"SUMIDA", dia, reais(1234.5), 99},  // no such account
                                             {"ALUGUEL", dia, reais(30.1), 6}};
  b = Consolida(plano, movimentos, false, false);
  EXPECT_EQ(valores(b), (std::vector<std::string>{"1|RECEITAS|100,00|0", "1.01|VENDAS|100,00|2", "1.01.001|BALCAO|100,00|3",
                                                  "2|DESPESAS|30,10|0", "2.01|FIXAS|30,10|5", "2.01.001|ALUGUEL|30,10|6",
                                                  "|SALDO|69,90|0"}))
      << "titles and subtitles noted with blanks are found trimmed";
  EXPECT_EQ(b.erradas, "\nTARIFA R$ 12,50\nSUMIDA R$ 1.234,50");

  // Only the bookings: the titles that received a movement and "SALDO".
  EXPECT_EQ(valores(Consolida(plano, movimentos, false, true)),
            (std::vector<std::string>{"1|RECEITAS|100,00|0", "2|DESPESAS|30,10|0", "|SALDO|69,90|0"}));
  // Fixed point: ten cents ten times are one real exactly.
  std::vector<Movimento> centavos(10, Movimento{"M", dia, reais(0.1), 3});
  EXPECT_EQ(Consolida(plano, centavos, false, false).linhas.back().valor, reais(1));
}

// The analytic form: each movement line under its account (past the account's "*" rows), later
// dates first; the chart's last account keeps its lines below it.
TEST(BalanceteTest, AnalyticLinesSitUnderTheirAccountNewestFirst) {
  using namespace qv::reports::balancete;
  using qv::data::Currency;
  using qv::data::Date;
  const std::vector<Linha> plano = {{1, "1", "RECEITAS", "1", "1", 1, {}},
                                    {3, "1.01.001", "BALCAO", "1", "1.01", 3, {}},
                                    {7, "*OBS", "NOTA", "1", "1.01", 4, {}},
                                    {4, "2", "DESPESAS", "2", "2", 1, {}},
                                    {6, "2.01.001", "ALUGUEL", "2", "2.01", 3, {}}};
  const std::vector<Movimento> movimentos = {{"DIA 5", Date(2024, 5, 5), Currency::FromInt(20), 3},
                                             {"DIA 2", Date(2024, 5, 2), Currency::FromInt(10), 3},
                                             {"ALUGUEL", Date(2024, 5, 3), Currency::FromInt(7), 6}};
  std::vector<std::string> r;
  for (const Linha& l : Consolida(plano, movimentos, true, false).linhas)
    r.push_back(l.plano + "|" + l.descricao + "|" + std::to_string(l.nivel));
  EXPECT_EQ(r, (std::vector<std::string>{"1|RECEITAS|1", "1.01.001|BALCAO|3", "*OBS|NOTA|4", "  05/05/24|DIA 5|0",
                                         "  02/05/24|DIA 2|0", "2|DESPESAS|1", "2.01.001|ALUGUEL|3",
                                         "  03/05/24|ALUGUEL|0", "|SALDO|1"}));
  // Only the bookings in the analytic form: the titles, the movement lines and "SALDO".
  r.clear();
  for (const Linha& l : Consolida(plano, movimentos, true, true).linhas) r.push_back(l.descricao);
  EXPECT_EQ(r, (std::vector<std::string>{"RECEITAS", "DIA 5", "DIA 2", "DESPESAS", "ALUGUEL", "SALDO"}));
}

TEST(BalanceteTest, MonthOfTheDateSnapsToWholeMonths) {
  using qv::data::Date;
  const struct {
    Date inicio, fim, esperadoInicio, esperadoFim;
  } casos[] = {{Date(2024, 3, 15), Date(2024, 5, 10), Date(2024, 3, 1), Date(2024, 5, 31)},
               {Date(2024, 2, 29), Date(2024, 2, 1), Date(2024, 2, 1), Date(2024, 2, 29)},
               {Date(2023, 12, 31), Date(2023, 12, 31), Date(2023, 12, 1), Date(2023, 12, 31)}};
  for (const auto& c : casos)
    EXPECT_EQ(qv::reports::balancete::MesDaData(c.inicio, c.fim), std::pair(c.esperadoInicio, c.esperadoFim))
        << c.inicio.ToString();
}

// Through the window: an inverted period refused before any query; the chart and the movements
// asked together, the movements under the period, company, reversal and kind filters; the month
// snap, the analytic switch and the chart account from the finance chart's search window.
TEST_F(RelatoriosDefinicoesTest, BalanceRefusesAnInvertedPeriodAndAsksChartAndMovementsTogether) {
  qv::core::gui::TRegistroJanelas::Registra<PlanoContaFalso>("TForm_Pesquisa_PlanoConta", false);
  const auto remove = qScopeGuard([] { qv::core::gui::TRegistroJanelas::Remove("TForm_Pesquisa_PlanoConta"); });
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_FluxoDeCaixa"));
  auto* inicio = d->findChild<QDateEdit*>("dedtDataInicial");
  auto* fim = d->findChild<QDateEdit*>("dedtDataFinal");
  inicio->setDate(QDate(2024, 5, 10));
  fim->setDate(QDate(2024, 5, 9));
  const std::size_t antes = gw.consultas.size();
  ui_->clear();
  Confirma(*d, {});
  EXPECT_EQ(gw.consultas.size(), antes) << "nothing queried";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");

  // "Mês da data": on ticking, and again when the start date is left.
  inicio->setDate(QDate(2024, 3, 15));
  fim->setDate(QDate(2024, 5, 10));
  d->findChild<QCheckBox*>("cbFiltraMes")->setChecked(true);
  EXPECT_EQ(inicio->date(), QDate(2024, 3, 1));
  EXPECT_EQ(fim->date(), QDate(2024, 5, 31));
  inicio->setDate(QDate(2024, 4, 20));
  emit inicio->editingFinished();
  EXPECT_EQ(inicio->date(), QDate(2024, 4, 1));

  auto* lancamentos = d->findChild<QWidget*>("grpcbFiltraLancamentos");
  d->findChild<QCheckBox*>("cbFiltraRelatorioAnalitico")->setChecked(true);
  EXPECT_TRUE(lancamentos->isVisible());
  d->findChild<QCheckBox*>("cbFiltraRelatorioAnalitico")->setChecked(false);
  EXPECT_FALSE(lancamentos->isVisible());

  auto* botao = d->findChild<QPushButton*>("btnPesquisaPlanoContasPagamento");
  EXPECT_FALSE(botao->isEnabled());
  d->findChild<QCheckBox*>("cbFiltraPlanoConta")->setChecked(true);
  EXPECT_TRUE(botao->isEnabled());
  PlanoContaFalso::tipo = "?";
  PlanoContaFalso::resposta = {"42", "2.01.003", "TARIFAS BANCARIAS"};
  botao->click();
  EXPECT_EQ(PlanoContaFalso::tipo, "") << "the search opens unfiltered";
  EXPECT_EQ(d->findChild<QLineEdit*>("edtCodigoPlanoConta")->text(), "2.01.003");
  EXPECT_EQ(d->findChild<QLineEdit*>("edtNomePlanoConta")->text(), "TARIFAS BANCARIAS");
  PlanoContaFalso::tipo = "?";
  botao->click();
  EXPECT_EQ(PlanoContaFalso::tipo, "?") << "the window is kept, not made again";

  const std::size_t primeira = gw.consultas.size();
  Confirma(*d, {}, {{}});
  ASSERT_EQ(gw.consultas.size(), primeira + 2);
  const std::string movimentos = gw.consultas[primeira + 1];
  const std::string arquivo = std::string(QV_JANELAS_DATA "/TForm_Rel_FluxoDeCaixa_Movimentos.sql");
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << movimentos << "\n";
  EXPECT_EQ(movimentos + "\n", qv::text::LeArquivo(arquivo).value_or(""));

  // A cost centre ticked over an empty list finds no movement, rather than every one.
  d->findChild<QCheckBox*>("cbFiltraCentroCusto")->setChecked(true);
  const std::size_t centro = gw.consultas.size();
  Confirma(*d, {}, {{}});
  ASSERT_EQ(gw.consultas.size(), centro + 2);
  EXPECT_NE(gw.consultas[centro + 1].find("com_cd_centro_custo = -1"), std::string::npos) << gw.consultas[centro + 1];

  // Unticking clears the account; a search that chose nothing attaches none.
  d->findChild<QCheckBox*>("cbFiltraPlanoConta")->setChecked(false);
  EXPECT_FALSE(botao->isEnabled());
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtCodigoPlanoConta")->text().isEmpty());
  EXPECT_EQ(d->findChild<QLineEdit*>("edtCodigoPlanoConta")->property("chavePlanoConta").toLongLong(), 0);
}

namespace {

// The texts of each page: the laid-out text's pages, or a text export's (form feeds) or pdftotext's.
std::vector<std::string> Paginas(const std::string& texto, const std::string& separador) {
  std::vector<std::string> out;
  for (std::size_t p = 0;;) {
    const std::size_t q = std::min(texto.find(separador, p), texto.size());
    // What comes before the first separator or after the last is no page.
    if (texto.find_first_not_of(" \n\f", p) < q) out.push_back(texto.substr(p, q - p));
    if (q == texto.size()) break;
    p = q + separador.size();
  }
  return out;
}

std::string PdfTexto(const report::Report& r, const std::string& arquivo) {
  report::RenderPdf({&r}, arquivo);
  QProcess pt;
  pt.start("pdftotext", {"-layout", QString::fromStdString(arquivo), "-"});
  pt.waitForFinished(60000);
  return pt.readAllStandardOutput().toStdString();
}

}  // namespace

// The P3 book: each product from a new page with its name, unit and NCM on every page of it; sheets
// from 2 that turn back to 2 after 499, alike in the viewer's text, the TXT export and the PDF; a
// second run starts again at 2 with its own period; a ticked product with no code asks nothing.
TEST_F(RelatoriosDefinicoesTest, ModelP3BookPagesProductsAndSheetNumbers) {
  for (const auto& e : EntradasRelatorio())
    if (std::string(e.dialogo) == "TForm_Rel_RegistroModeloP3") hub->AbreRelatorio(e);
  auto* d = hub->findChild<TForm_Rel_Declarativo*>("Form_Rel_RegistroModeloP3");
  ASSERT_NE(d, nullptr);

  d->findChild<QCheckBox*>("chkFiltrarProdutos")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {P3Linha(5, "ARROZ", 1, 1.0)}), "") << "nothing is asked";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do Produto inválido!");
  d->findChild<QCheckBox*>("chkFiltrarProdutos")->setChecked(false);

  Linhas linhas;
  for (int i = 1; i <= 60; ++i) linhas.push_back(P3Linha(5, "ARROZ", i, 1.0));
  for (int i = 1; i <= 3; ++i) linhas.push_back(P3Linha(6, "FEIJAO", 100 + i, 2.0));
  Confirma(*d, linhas);
  const auto paginas = Paginas(Texto(), "=== página ");
  ASSERT_GE(paginas.size(), 3u);
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string& p = paginas[i];
    EXPECT_NE(p.find("ppHeaderBandLivro: REGISTRO DE CONTROLE DE PRODUÇÃO E DO ESTOQUE\n"
                     "ppHeaderBandFirma: FIRMA: | Comercial Exemplo Ltda | INSCRIÇÃO ESTADUAL:\n"
                     "ppHeaderBandFolha: CNPJ: | 12.345.678/0001-95 | FOLHA: | " + std::to_string(2 + i) + "\n"
                     "ppHeaderBandPeriodo: MÊS OU PERÍODO/ANO: | " + Hoje() + " A " + Hoje() + " | (a) CÓDIGO"),
              std::string::npos) << p;
    const bool feijao = i + 1 == paginas.size();
    // The product's header opens the body of each of its pages, with the headings under it.
    const std::string cabecalho = std::string("\nppGroupHeaderBandProduto: PRODUTO: | ") +
                                  (feijao ? "FEIJAO 6" : "ARROZ 5") + " | UNIDADE: | UN | CLASSIFICAÇÃO FISCAL: | 10063021 | " +
                                  "DOCUMENTO | LANÇAMENTO | CODIFICAÇÃO | ENTRADAS E SAÍDAS | ESTOQUE | OBSERVAÇÕES | ESPÉCIE";
    EXPECT_NE(p.find(cabecalho), std::string::npos) << p;
    EXPECT_EQ(p.find(feijao ? "ARROZ" : "FEIJAO"), std::string::npos) << "one product a page";
  }
  EXPECT_NE(Texto().find("NF-e | 1 | 103 | 31/05/2024 | 31 | 5102 | S | 3 | 2,000 | R$ 20,00 | R$ 0,00 | 2,000"),
            std::string::npos);
  EXPECT_EQ(Texto().find("[imagem]"), std::string::npos) << "no logo on the book";

  // 500 pages: sheet 499 is followed by 2, in every target.
  linhas.clear();
  for (int i = 1; i <= 18000; ++i) linhas.push_back(P3Linha(5, "ARROZ", i, 1.0));
  Confirma(*d, linhas);
  auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report());
  ASSERT_NE(v, nullptr);
  const report::Report livro = v->Relatorio().Montado();
  const auto texto = Paginas(report::LaidOutText(livro), "=== página ");
  const auto txt = Paginas(report::PlainText(livro), "\f");
  QTemporaryDir pasta;
  const auto pdf = Paginas(PdfTexto(livro, pasta.filePath("p3.pdf").toStdString()), "\f");
  ASSERT_GE(texto.size(), 500u);
  ASSERT_EQ(txt.size(), texto.size());
  ASSERT_EQ(pdf.size(), texto.size());
  for (const auto& [pagina, folha] : {std::pair{1, 2}, {2, 3}, {498, 499}, {499, 2}, {500, 3}}) {
    SCOPED_TRACE(pagina);
    const std::string f = std::to_string(folha);
    const auto i = static_cast<std::size_t>(pagina - 1);
    EXPECT_NE(texto[i].find("FOLHA: | " + f + "\n"), std::string::npos);
    EXPECT_NE(txt[i].find("FOLHA:  " + f + "\r\n"), std::string::npos) << txt[i].substr(0, 300);
    const auto at = pdf[i].find("FOLHA:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(QString::fromStdString(pdf[i].substr(at + 6, 80)).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)
                  .value(0).toStdString(), f) << pdf[i].substr(0, 600);
  }

  // A second run starts again at sheet 2 and shows only its own period.
  d->findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 5, 1));
  d->findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 5, 31));
  Confirma(*d, {P3Linha(5, "ARROZ", 1, 1.0)});
  const std::string segunda = Texto();
  EXPECT_NE(segunda.find("FOLHA: | 2\nppHeaderBandPeriodo: MÊS OU PERÍODO/ANO: | 01/05/2024 A 31/05/2024 | (a)"),
            std::string::npos) << segunda;
  EXPECT_EQ(segunda.find(Hoje() + " A "), std::string::npos);
}

// The four purchase variants each send their statement, with both periods, tags A and B and every
// look-up; the period line names the issue period before the entry one; an empty tag box asks nothing.
TEST_F(RelatoriosDefinicoesTest, PurchasesPerSupplierSendEachVariantsStatement) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Compra_Produto_Fornecedor"));
  d->findChild<QCheckBox*>("cbFiltroTags")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "") << "nothing is asked";
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Digite o nome das tags!");

  d->findChild<QLineEdit*>("tedtPesquisaTags")->setText("A; B");
  for (const char* caixa : {"cbFiltraDataEntrada", "cbFiltraProduto", "cbFiltraFornecedor", "cbFiltraFabricante",
                            "cbFiltraSubGrupo"})
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
  Escolhe(*d, "edtbtnCodExProduto", "edtNomeProduto", 31, "10", "ARROZ");
  Escolhe(*d, "edtbtnCodExFornecedor", "edtNomeFornecedor", 7, "70", "FORNECEDOR A");
  Escolhe(*d, "edtbtnCodExFabricante", "edtNomeFabricante", 5, "50", "FABRICA");
  Escolhe(*d, "edtbtnCodExSubGrupo", "edtNomeSubGrupo", 4, "40", "GRAOS");
  const Variant dia(qv::data::Date(2024, 5, 31));
  const std::vector<Variant> sintetica = {3, 7, "FORNECEDOR A", 31, 10, "F-10", "ARROZ", 5.0, 8.0, 10.0, 10.0, 100.0};
  const std::vector<Variant> analitica = {dia, dia, 3, 7, 900, "FORNECEDOR A", 31, 10, "F-10", "ARROZ", 5.0, 8.0,
                                          10.0, 10.0, 100.0};
  struct Caso {
    int tipo, custo;
    const char* nome;
    const char* linha;
  };
  for (const Caso& c : {Caso{0, 1, "SinteticoCustoUnitario", "Sintético - Custo Unitário"},
                        Caso{1, 0, "AnaliticoCustoMedio", "Analítico - Custo Médio"},
                        Caso{1, 1, "AnaliticoCustoUnitario", "Analítico - Custo Unitário"},
                        Caso{0, 0, "SinteticoCustoMedio", "Sintético - Custo Médio"}}) {
    SCOPED_TRACE(c.nome);
    d->findChild<QRadioButton*>(QString("rgTipoRelatorio_%1").arg(c.tipo))->setChecked(true);
    d->findChild<QRadioButton*>(QString("rgTipoCusto_%1").arg(c.custo))->setChecked(true);
    const std::string sql = SemDatas(Confirma(*d, {c.tipo ? analitica : sintetica}));
    golden(std::string("TForm_Rel_Compra_Produto_Fornecedor_") + c.nome, sql);
    EXPECT_NE(sql.find("( string_to_array(TAG,',') && '{\"A\",\"B\"}' )"), std::string::npos) << sql;
    const std::string t = Texto();
    EXPECT_NE(t.find(c.linha), std::string::npos) << t;
    EXPECT_NE(t.find("Período Entrada: " + MesInicio() + " até " + MesFim()), std::string::npos) << t;
    if (c.tipo) {
      EXPECT_NE(t.find("ppGroupHeaderBand2: Data Emissão: | 31/05/2024\nppDetailBand: 31/05/2024 | 900 | 10 | F-10"),
                std::string::npos) << t;
    }
  }
  // Both periods: both filter, the line names the issue period.
  d->findChild<QCheckBox*>("cbFiltraDataEmissao")->setChecked(true);
  const std::string sql = Confirma(*d, {sintetica});
  EXPECT_NE(sql.find("DATAEMISSAO"), std::string::npos) << sql;
  EXPECT_NE(sql.find("DATAENTRADA"), std::string::npos) << sql;
  const std::string t = Texto();
  EXPECT_NE(t.find("Período Emissão: " + MesInicio() + " até " + MesFim()), std::string::npos) << t;
  EXPECT_EQ(t.find("Período Entrada"), std::string::npos) << t;
}

namespace {

// The company's row with its tax regime (3: Simples Nacional, whose items carry a CSOSN).
void Regime(qv::core::TDAOConexao& dao, int tipo) {
  dao.cdsEmpresa.Close();
  dao.cdsEmpresa.ClearFieldDefs();
  dao.cdsEmpresa.AddFieldDef("RAZAO", qv::data::ftString, 60);
  dao.cdsEmpresa.AddFieldDef("CNPJ", qv::data::ftString, 20);
  dao.cdsEmpresa.AddFieldDef("TIPOIMPOSTO", qv::data::ftInteger);
  dao.cdsEmpresa.CreateDataSet();
  dao.cdsEmpresa.Append();
  dao.cdsEmpresa.FieldByName("RAZAO").SetAsString("Comercial Exemplo Ltda");
  dao.cdsEmpresa.FieldByName("CNPJ").SetAsString("12.345.678/0001-95");
  dao.cdsEmpresa.FieldByName("TIPOIMPOSTO").SetValue(Variant(tipo));
  dao.cdsEmpresa.Post();
}

// The cached CFOP table: two outbound CFOPs and an inbound one.
void ArquivoCfop() {
  qv::data::DataSet cfop;
  cfop.AddFieldDef("CODIGO", qv::data::ftInteger);
  cfop.AddFieldDef("TIPO", qv::data::ftString, 1);
  cfop.AddFieldDef("CFOP", qv::data::ftString, 5);
  cfop.AddFieldDef("DESCRICAO", qv::data::ftString, 200);
  cfop.CreateDataSet();
  for (const auto& [c, t, codigo, d] : {std::tuple{1, "S", "5102", "Venda de mercadoria"},
                                         std::tuple{2, "E", "1102", "Compra para comercialização"},
                                         std::tuple{3, "S", "5405", "Venda com ST"}}) {
    cfop.Append();
    cfop.FieldByName("CODIGO").SetValue(Variant(c));
    cfop.FieldByName("TIPO").SetAsString(t);
    cfop.FieldByName("CFOP").SetAsString(codigo);
    cfop.FieldByName("DESCRICAO").SetAsString(d);
    cfop.Post();
  }
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  cfop.SaveToFile(ArquivoCfopCaminho());
}

void GoldenRelacao(const std::string& nome, const std::string& sql) {
  const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
  EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
}

}  // namespace

// Each print type sends its own statement (the same under either regime) and lays out the
// regime's layout: CSOSN without the rate for the Simples Nacional, CST with it otherwise.
TEST_F(RelatoriosDefinicoesTest, NfeRelationEachPrintTypesStatementAndTheRegimesLayout) {
  const Variant d(qv::data::Date(2024, 5, 31));
  const std::string produto = "ARROZ TIPO 1 AGULHINHA LONGO FINO POLIDO PACOTE DE 5 KG SELEC";  // 60 characters
  const Linhas porCst = {{"5102", "00", 18.0, "A", 100.0}, {"5405", "60", 0.0, "C", 20.5}};
  const Linhas itens = {{d, "A", 7, "5102", "00", 18.0, produto, 55, 101, 1, std::string(44, '1'), "MERCADO BOM", 2.0,
                         5.0, 10.0, 1, "135240000000001", 12.5, d, 31},
                        {d, "A", 7, "5405", "60", 0.0, "SAL", 55, 101, 1, std::string(44, '1'), "MERCADO BOM", 1.0,
                         2.5, 2.5, 2, "135240000000001", 12.5, d, 32}};
  struct Caso {
    int tipo;
    const char* golden;
    const Linhas* linhas;
    std::vector<std::string> cst, csosn, ambos;
  };
  const std::vector<Caso> casos = {
      {1, "TForm_Rel_RelacaoNfe_CfopCst", &porCst,
       {"NF-e por CFOP e CST", "CFOP | CST | Alíquota | Valor", "5102 | 00 |  18,00 | R$ 100,00",
        "ppGroupFooterBand1: R$ 100,00"},
       {"NF-e por CFOP e CSOSN", "CFOP | CSOSN | Valor", "5102 | 00 | R$ 100,00"},
       {"ppGroupHeaderBand1: AUTORIZADO", "ppGroupHeaderBand1: CANCELADO", "R$ 120,50"}},
      {2, "TForm_Rel_RelacaoNfe_DetalhadaData", &itens,
       {"Relação de NF-e Detalhada", "Item | Código | Produto | CFOP | CST | Alíquota | Quantidade"},
       {"Item | Código | Produto | CFOP | CSOSN | Quantidade"},
       {"ppGroupHeaderBand1: 31/05/2024", "ppGroupHeaderBand2: AUTORIZADO",
        "ppGroupHeaderBand3: Mod: | 55 | Série: | 1 | Nº: | 101 | Saída: | 31/05/2024 | Cli.: | 7 | MERCADO BOM",
        produto, "Valor da nota: | R$ 12,50 | 3,000 | R$ 12,50", "ppGroupFooterBand1: R$ 12,50"}},
      {3, "TForm_Rel_RelacaoNfe_DetalhadaDestinatario", &itens,
       {"Alíquota"},
       {"CSOSN"},
       {"ppGroupHeaderBand1: 7 | MERCADO BOM",
        "ppGroupHeaderBand3: Mod: | 55 | Série: | 1 | Nº: | 101 | Emissão: | 31/05/2024 | Saída: | 31/05/2024"}},
  };
  for (int regime : {1, 3}) {
    Regime(dao_, regime);
    TForm_Rel_Declarativo* dlg = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoNfe"));
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.golden) + (regime == 3 ? " CSOSN" : " CST"));
      dlg->findChild<QRadioButton*>(QString("rdgTipoImpressao_%1").arg(c.tipo))->setChecked(true);
      GoldenRelacao(c.golden, SemDatas(Confirma(*dlg, *c.linhas)));
      const std::string texto = Texto();
      for (const auto* lista : {regime == 3 ? &c.csosn : &c.cst, &c.ambos})
        for (const std::string& t : *lista) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
      if (regime == 3) EXPECT_EQ(texto.find("Alíquota"), std::string::npos) << texto;
    }
  }
}

// The filters' conditions in their order, each only when set; the recipient on the items' own
// key; the caption of the run; a ticked recipient box without a recipient sends nothing.
TEST_F(RelatoriosDefinicoesTest, NfeRelationFiltersCfopListByDirectionAndRefusesAnEmptyRecipient) {
  ArquivoCfop();
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoNfe"));
  auto* combo = d->findChild<QComboBox*>("cmbCfop");
  ASSERT_EQ(combo->count(), 3);
  d->findChild<QCheckBox*>("chkCFOP")->setChecked(true);
  EXPECT_EQ(combo->currentText().left(4), "1102") << "every CFOP while \"Todas\"";
  d->findChild<QRadioButton*>("grpTipo_2")->setChecked(true);
  EXPECT_EQ(combo->currentText().left(4), "5102") << "the first outbound CFOP";
  d->findChild<QRadioButton*>("grpTipo_1")->setChecked(true);
  EXPECT_EQ(combo->currentText().left(4), "1102");
  auto* lista = qobject_cast<QListView*>(combo->view());
  EXPECT_TRUE(lista->isRowHidden(combo->findText("5102", Qt::MatchStartsWith)));
  EXPECT_FALSE(lista->isRowHidden(combo->currentIndex()));

  // Ticked with nobody chosen: the message, and nothing queried.
  d->findChild<QCheckBox*>("chkFiltrarRemetente")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do Cliente Inválido!");

  Escolhe(*d, "btnPesquisaRemetente", "edtRemetente", 70, "7", "MERCADO BOM");
  d->findChild<QRadioButton*>("rdgStatus_3")->setChecked(true);  // "Não processado"
  const Variant dia(qv::data::Date(2024, 5, 31));
  const std::string sql = SemDatas(Confirma(*d, {{55, 1, 9, dia, dia, "", "", 5.0, "", 70, "MERCADO BOM", "1102"},
                                                 {55, 1, 10, dia, dia, "", "", 5.0, "x", 70, "MERCADO BOM", "1102"}}));
  GoldenRelacao("TForm_Rel_RelacaoNfe_Filtros", sql);
  const std::string texto = Texto();
  for (const std::string& t :
       {"MERCADO BOM - COM MOVIMENTO ENTRE " + MesInicio() + " E " + MesFim() +
            "- STATUS: NÃO PROCESSADO - CFOP: 1102 - NF-e DE ENTRADA ",
        std::string("ppGroupHeaderBand1: NF-e Situação: | NÃO PROCESSADO")})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  // A letter outside the list: an empty heading.
  EXPECT_NE(texto.find("ppGroupHeaderBand1: NF-e Situação:\n"), std::string::npos) << texto;

  d->findChild<QRadioButton*>("rdgTipoImpressao_3")->setChecked(true);
  const std::string itens = Confirma(*d, {});
  EXPECT_NE(itens.find("AND IDCLIENTE = 70  \n AND STATUS = '' \n AND CFOP = '1102' \n AND TIPOOPERACAO = '0'\n"),
            std::string::npos)
      << itens;
  // Unticked, the recipient still shown in the edits filters nothing.
  d->findChild<QCheckBox*>("chkFiltrarRemetente")->setChecked(false);
  d->findChild<QRadioButton*>("rdgStatus_7")->setChecked(true);
  d->findChild<QRadioButton*>("grpTipo_0")->setChecked(true);
  d->findChild<QCheckBox*>("chkCFOP")->setChecked(false);
  EXPECT_EQ(SemDatas(Confirma(*d, {})).find("CODCLIENTE = 70"), std::string::npos);
}

// Each print type's call of its server function; the filters open one WHERE and add ANDs in their
// order, the shift unquoted and the CFOP by its row key; the print type turns filters off; the
// client code and the period are checked before anything is sent.
TEST_F(RelatoriosDefinicoesTest, NfceRelationChainsItsConditionsAndTurnsFiltersOffByPrintType) {
  ArquivoCfop();
  const Variant d(qv::data::Date(2024, 5, 31));
  TForm_Rel_Declarativo* dlg = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoNfce"));
  auto* cfops = dlg->findChild<QComboBox*>("cmbCfop");
  ASSERT_EQ(cfops->count(), 2) << "outbound CFOPs only";
  auto tipo = [&](int i) { dlg->findChild<QRadioButton*>(QString("grpRelacao_%1").arg(i))->setChecked(true); };
  auto caixa = [&](const char* nome) { return dlg->findChild<QCheckBox*>(nome); };
  EXPECT_FALSE(caixa("chkCFOP")->isEnabled());
  EXPECT_FALSE(caixa("chkFiltraCst")->isEnabled());
  for (int i : {1, 2, 3, 4}) {
    tipo(i);
    GoldenRelacao("TForm_Rel_RelacaoNfce_Tipo" + std::to_string(i), SemDatas(Confirma(*dlg, {}), true));
  }
  tipo(3);
  caixa("chkFiltrarVendedor")->setChecked(true);
  tipo(2);
  EXPECT_FALSE(caixa("chkFiltrarVendedor")->isChecked()) << "the summary has no seller";
  EXPECT_FALSE(caixa("chkFiltrarVendedor")->isEnabled());

  // Client, PDV and status: one WHERE and two AND.
  Escolhe(*dlg, "btnPesquisaClientes", "edtClientes", 70, "7", "MERCADO BOM");
  caixa("chkFiltrarClientes")->setChecked(true);
  Escolhe(*dlg, "btnPesquisaClientes", "edtClientes", 70, "7", "MERCADO BOM");
  caixa("chkFiltraPdv")->setChecked(true);
  Escolhe(*dlg, "btnPesquisaPdv", "edtDescricaoPdv", 4, "2", "CAIXA 2");
  caixa("chkFiltraStatus")->setChecked(true);
  dlg->findChild<QComboBox*>("cmbStatus")->setCurrentIndex(4);  // "Não processado"
  std::string sql = Confirma(*dlg, {{"5102", "00", 18.0, "", 10.0, "Não Gerado"}});
  EXPECT_NE(sql.find("\nWhere CODCLIENTE = 70   AND CODPDV = 4  AND STATUS = '' \n"), std::string::npos) << sql;
  const std::string texto = Texto();
  EXPECT_NE(texto.find(" - Não processado - PDV: CAIXA 2 - Cliente: MERCADO BOM "), std::string::npos) << texto;
  EXPECT_NE(texto.find("NFC-e por CFOP e CST"), std::string::npos) << texto;

  // Without the client the PDV opens the WHERE; the shift as a number; the CFOP's row key.
  caixa("chkFiltrarClientes")->setChecked(false);
  caixa("chkFiltraTurno")->setChecked(true);
  dlg->findChild<QSpinBox*>("edtFiltraTurno")->setValue(2);
  caixa("chkCFOP")->setChecked(true);
  EXPECT_EQ(cfops->currentText().left(4), "5102");
  tipo(3);
  sql = Confirma(*dlg, {});
  EXPECT_NE(sql.find(" Where CODPDV =  4  AND TURNOPDV = 2 AND STATUS = ''  AND CODCFOP = '1' \n"), std::string::npos)
      << sql;
  // A ticked seller box with nobody chosen filters on a key nobody has: not on the 0 of documents
  // saved without a seller.
  caixa("chkFiltrarVendedor")->setChecked(true);
  sql = Confirma(*dlg, {});
  EXPECT_NE(sql.find("AND CODVENDEDOR = -1 \n"), std::string::npos) << sql;
  tipo(0);
  EXPECT_FALSE(caixa("chkCFOP")->isChecked()) << "a synthetic print has no CFOP filter";

  // Refusals: nothing sent.
  const std::size_t antes = gw.consultas.size();
  caixa("chkFiltrarClientes")->setChecked(true);
  dlg->findChild<QLineEdit*>("btnPesquisaClientes")->setText("0");
  ui_->clear();
  Confirma(*dlg, {});
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do cliente inválido!");
  caixa("chkFiltrarClientes")->setChecked(false);
  dlg->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate(2024, 6, 2));
  dlg->findChild<QDateEdit*>("dtpDataFinal")->setDate(QDate(2024, 6, 1));
  ui_->clear();
  Confirma(*dlg, {});
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");
  EXPECT_EQ(gw.consultas.size(), antes);
}

// Each print type's statement; "Entrada" moves the period to the entry date; the CST only on the
// item and summary statements and off for "Sintético"; the supplier and CFOP checks.
TEST_F(RelatoriosDefinicoesTest, InboundRelationEachPrintTypeTheDateKindAndItsChecks) {
  // The window reads the cached CFOP list as it opens: another case of the file may have left one.
  std::filesystem::remove(qv::os::InstallRoot::Auxiliares() / "CFOP.XML");
  TForm_Rel_Declarativo* dlg = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoEntradaNotas"));
  auto tipo = [&](int i) { dlg->findChild<QRadioButton*>(QString("rdgTipoImpressao_%1").arg(i))->setChecked(true); };
  auto caixa = [&](const char* nome) { return dlg->findChild<QCheckBox*>(nome); };
  // No cached list and none on the server: a ticked CFOP box with nothing to show is refused.
  caixa("chkCFOP")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*dlg, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "CFOP Inválido!");
  caixa("chkCFOP")->setChecked(false);
  caixa("chkFiltrarFornecedor")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*dlg, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do Fornecedor Inválido!");

  Escolhe(*dlg, "btnPesquisaFornecedor", "edtFornecedor", 50, "5", "ATACADO SUL");
  dlg->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  caixa("ckCST")->setChecked(true);
  for (int i : {1, 2, 3, 4}) {
    tipo(i);
    GoldenRelacao("TForm_Rel_RelacaoEntradaNotas_Tipo" + std::to_string(i), SemDatas(Confirma(*dlg, {}), true));
    EXPECT_EQ(caixa("ckCST")->isEnabled(), i != 3);
    if (i == 3) caixa("ckCST")->setChecked(false);
    if (i == 3) EXPECT_FALSE(caixa("ckCST")->isChecked());
  }
  // A note of two CFOPs: one line in "Sintético Det por Cfop" each, the note's total under them.
  const Variant d(qv::data::Date(2024, 5, 31));
  Confirma(*dlg, {{55, 1, 301, d, d, std::string(44, '3'), 10.0, "ATACADO SUL", "1.102", 9.5, 0.5},
                  {55, 1, 301, d, d, std::string(44, '3'), 4.0, "ATACADO SUL", "1.403", 4.0, 0.0}});
  const std::string texto = Texto();
  for (const std::string& t : {std::string("ATACADO SUL - COM MOVIMENTO ENTRE ") + Hoje() + " E " + Hoje(),
                               std::string("1.102 | R$ 10,00 | R$ 0,50 | R$ 9,50"),
                               std::string("1.403 | R$ 4,00 | R$ 0,00 | R$ 4,00"),
                               std::string("Total Cfop's: | R$ 13,50"), std::string("Total Geral: | R$ 14,00")})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
}

// The CFOP twins: a ticked CFOP box without a CFOP and a ticked person box without a code send
// nothing; "Homologação" is environment 2; a picked client fixes the contributor type at "Todos";
// each print type's statement.
TEST_F(RelatoriosDefinicoesTest, CfopTwinsRefuseEmptyChoicesAndSendTheEnvironmentAndTheirFilters) {
  ArquivoCfop();
  TForm_Rel_Declarativo* saida = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Saida_Nota_Informacao_Cfop"));
  EXPECT_EQ(saida->findChild<QComboBox*>("lcbCfopSaida")->count(), 2) << "outbound CFOPs only";
  const std::size_t antes = gw.consultas.size();
  const std::vector<std::pair<const char*, const char*>> recusas = {{"cbFiltraCfop", "Digite o Cfop!"},
                                                                    {"cbFiltraDestinatario", "Digite o código do cliente!"}};
  for (const auto& [caixa, mensagem] : recusas) {
    saida->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    Confirma(*saida, {});
    ASSERT_NE(ui_->lastBox(), nullptr) << caixa;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), mensagem);
    saida->findChild<QCheckBox*>(caixa)->setChecked(false);
  }
  EXPECT_EQ(gw.consultas.size(), antes);

  saida->findChild<QRadioButton*>("rgTipoContribuente_1")->setChecked(true);
  saida->findChild<QCheckBox*>("cbFiltraDestinatario")->setChecked(true);
  EXPECT_TRUE(saida->findChild<QRadioButton*>("rgTipoContribuente_0")->isChecked());
  EXPECT_FALSE(saida->findChild<QRadioButton*>("rgTipoContribuente_2")->isEnabled());
  saida->findChild<QCheckBox*>("cbFiltraDestinatario")->setChecked(false);
  EXPECT_TRUE(saida->findChild<QRadioButton*>("rgTipoContribuente_2")->isEnabled());

  saida->findChild<QRadioButton*>("rgTipoAmbienteFiscal_1")->setChecked(true);  // "Homologação"
  saida->findChild<QRadioButton*>("rgTipoDocumento_2")->setChecked(true);       // NFC-e
  saida->findChild<QCheckBox*>("cbFiltraCfop")->setChecked(true);
  saida->findChild<QComboBox*>("lcbCfopSaida")->setCurrentIndex(1);
  for (int tipo : {1, 2}) {
    saida->findChild<QRadioButton*>(QString("rgTipoImpressao_%1").arg(tipo))->setChecked(true);
    const std::string sql = SemDatas(Confirma(*saida, {}));
    GoldenRelacao("TForm_Rel_Saida_Nota_Informacao_Cfop_Tipo" + std::to_string(tipo), sql);
    EXPECT_NE(sql.find("'{ULTIMO}', 2)"), std::string::npos) << sql;
  }

  TForm_Rel_Declarativo* entrada = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Entrada_Nota_Informacao_Cfop"));
  EXPECT_EQ(entrada->findChild<QComboBox*>("lcbCfopEntrada")->count(), 1) << "inbound CFOPs only";
  entrada->findChild<QCheckBox*>("cbFiltraCfop")->setChecked(true);
  ui_->clear();
  Confirma(*entrada, {});
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Digite o Cfop!");
  entrada->findChild<QComboBox*>("lcbCfopEntrada")->setCurrentIndex(0);
  entrada->findChild<QRadioButton*>("rgTipoContribuente_3")->setChecked(true);
  entrada->findChild<QRadioButton*>("rgTipoImpressao_1")->setChecked(true);
  GoldenRelacao("TForm_Rel_Entrada_Nota_Informacao_Cfop_Tipo1", SemDatas(Confirma(*entrada, {})));
}

// The payment-form filter picks "DINHEIRO" when ticked and compares the two-digit code.
TEST_F(RelatoriosDefinicoesTest, InboundPaymentFormsFilterOnTheFormsCode) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_FormaPagamentoPorNotaEntrada"));
  auto* formas = d->findChild<QComboBox*>("lcbFormaPagamento");
  ASSERT_EQ(formas->count(), 10);
  EXPECT_EQ(formas->itemText(5).toStdString(), "BOLETO BANCÁRIO") << "06 to 14 are not offered";
  d->findChild<QCheckBox*>("cbFiltraFormaPagamento")->setChecked(true);
  EXPECT_EQ(formas->currentText().toStdString(), "DINHEIRO");
  formas->setCurrentIndex(7);
  const std::string sql = SemDatas(Confirma(*d, {}));
  EXPECT_NE(sql.find("(3, '{INICIO}', '{ULTIMO}') WHERE ( UPPER( CODTIPOPAGAMENTO ) = UPPER( '17' ) ) ORDER BY 1,5"), std::string::npos)
      << sql;
}

// Table orders: a code box ticked blank or not above 0 refused before asking, the waiter's first;
// the daily form with the discount compared as chosen, a ticked terminal without a pick adding
// nothing; each day's lines counted and summed.
TEST_F(RelatoriosDefinicoesTest, TableOrdersCheckTheirCodesAndCompareTheDiscount) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_PedidoPorMesa"));
  EXPECT_EQ(d->findChild<QComboBox*>("cxCBoxDesconto")->currentText().toStdString(), " IGUAL ");
  const struct {
    const char* caixa;
    const char* codigo;
    const char* mensagem;
  } ruins[] = {{"chkFiltrarGarcom", "", "Código do Vendedor inválido!"},
               {"chkFiltrarGarcom", "0", "Código do Vendedor inválido!"},
               {"chkFiltrarCliente", "", "Código do cliente inválido!"},
               {"chkFiltrarCliente", "-3", "Código do cliente inválido!"}};
  for (const auto& r : ruins) {
    d->findChild<QCheckBox*>(r.caixa)->setChecked(true);
    if (*r.codigo) Escolhe(*d, r.caixa == std::string("chkFiltrarGarcom") ? "edtbtnCodExGarcom" : "edtbtnCodExCliente",
                           r.caixa == std::string("chkFiltrarGarcom") ? "edtNomeGarcom" : "edtNomeCliente", 0,
                           r.codigo, "");
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << r.mensagem;
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), r.mensagem) << r.codigo;
    d->findChild<QCheckBox*>(r.caixa)->setChecked(false);
  }
  d->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 31));
  d->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 1));
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");
  d->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));

  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  d->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltrarPdv")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltraDesconto")->setChecked(true);
  d->findChild<QComboBox*>("cxCBoxDesconto")->setCurrentIndex(0);
  d->findChild<QDoubleSpinBox*>("cxSEditDesconto")->setValue(10.5);
  const Variant dia(qv::data::Date(2024, 5, 31));
  ui_->clear();
  const std::string sql = Confirma(
      *d, {{12, 7, 30, "ANA", 40, 4, "JOAO", 60.0, 11.0, 0.0, 4.0, 6.0, 59.0, dia, 5, 21, 3},
           {13, 2, 0, "", 40, 4, "JOAO", 30.0, 12.25, 0.5, 0.0, 1.0, 19.25, dia, 0, 0, 3}});
  ASSERT_FALSE(sql.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  GoldenRelacao("TForm_Rel_PedidoPorMesa_Analitico", sql);
  EXPECT_NE(sql.find("AND DESCONTO > 10.5\n"), std::string::npos) << sql;
  EXPECT_EQ(sql.find("CODPDV ="), std::string::npos) << sql;
  const std::string t = Texto();
  for (const std::string linha :
       {"Pedido | Mesa | Cliente | PDV | Val. Total | Desconto | Acréscimo | Couvert | Gorjeta | Val. Líquido",
        "12 | 7 | ANA | 21 | R$ 60,00 | R$ 11,00 | R$ 0,00 | R$ 4,00 | 6,00 | R$ 59,00",
        "Mesas: | 2 | Total: | R$ 90,00 | R$ 23,25 | R$ 0,50 | R$ 4,00 | 7,00 | R$ 78,25",
        "Total Mesas: | 2 | Total Geral: | 90,00 | 23,25 | 0,50 | 4,00 | 7,00 | 78,25"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

// The returns per seller of NF-e, with a product and a seller, and the cancelled orders whose
// NFC-e carries another day: each statement against its golden file, each with its line.
TEST_F(RelatoriosDefinicoesTest, ReturnsPerSellerAndOrderVersusNfceChoicesSendTheirStatements) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  const Variant dia(qv::data::Date(2024, 5, 31));
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Produto_Devolvido_Vendedor"));
  d->findChild<QRadioButton*>("rgDocumentoVinculado_1")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltraProduto")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltraVendedor")->setChecked(true);
  Escolhe(*d, "edtbtnCodExProduto", "edtNomeProduto", 31, "10", "ARROZ");
  Escolhe(*d, "edtbtnCodExVendedor", "edtNomeVendedor", 7, "70", "ANA");
  golden("TForm_Rel_Produto_Devolvido_Vendedor_NFe",
         SemDatas(Confirma(*d, {{1, "11", dia, 10, "ARROZ", "ANA", 1.0, 4.0, 4.0}})));
  EXPECT_NE(Texto().find("Dados Somente de NF-e"), std::string::npos) << Texto();

  d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoPedidoNfceDataEmissao"));
  d->findChild<QRadioButton*>("rgStatusPedido_1")->setChecked(true);
  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  const std::string sql = SemDatas(Confirma(*d, {{7, dia, dia, 10.0, "C", 10.0, 3, 41, 1, "CAIXA 1"}}));
  golden("TForm_Rel_RelacaoPedidoNfceDataEmissao_DiferencaEntreDatas", sql);
  EXPECT_NE(sql.find("'C'"), std::string::npos) << sql;
  EXPECT_NE(sql.find("AND DATAPEDIDO <> DATANFCE"), std::string::npos) << sql;
}

// The dangerous goods' own statement with a route's ends, both or the destination alone, and by
// issue date; the fleet dialogs' checks refuse before any statement goes.
TEST_F(RelatoriosDefinicoesTest, DangerousGoodsRouteLinesAndFleetChecksThatSendNothing) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  const Linhas rota = {{"CAMPINAS", "SANTOS", "GASOLINA", "LT", "1203", "3", "2", 1.0}};
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoProdutoPerigoso"));
  Escolhe(*d, "edtCodOrigem", "edtOrigemNome", 3509502, "3509502", "CAMPINAS");
  Escolhe(*d, "edtCodDestino", "edtDestinoNome", 3548500, "3548500", "SANTOS");
  // Chosen ends filter only while the route box is ticked.
  EXPECT_EQ(Confirma(*d, rota).find("CODORIGEM"), std::string::npos);
  d->findChild<QCheckBox*>("chbFiltrarRota")->setChecked(true);
  golden("TForm_Rel_RelacaoProdutoPerigoso_Rota", SemDatas(Confirma(*d, rota), true));
  EXPECT_NE(Texto().find("- Origem: CAMPINAS - Destino: SANTOS "), std::string::npos) << Texto();
  Escolhe(*d, "edtCodOrigem", "edtOrigemNome", 0, "", "");
  std::string sql = Confirma(*d, rota);
  EXPECT_EQ(sql.find("CODORIGEM"), std::string::npos) << sql;
  EXPECT_NE(sql.find("AND CODDESTINO = 3548500  \n GROUP BY"), std::string::npos) << sql;
  d->findChild<QRadioButton*>("rgAgruparPor_1")->setChecked(true);
  golden("TForm_Rel_RelacaoProdutoPerigoso_Emissao",
         SemDatas(Confirma(*d, {{21, Variant(qv::data::Date(2024, 5, 31)), "CAMPINAS", "SANTOS", "GASOLINA", 1.0, "LT",
                                 "1203", "3", "2"}}),
                  true));

  struct Caso {
    const char* cls;
    std::function<void(TForm_Rel_Declarativo&)> prepara;
    const char* mensagem;
  };
  const auto inverte = [](TForm_Rel_Declarativo& x) {
    x.findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 5, 31));
    x.findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 5, 1));
  };
  const auto marca = [](std::initializer_list<const char*> caixas) {
    return [caixas = std::vector<const char*>(caixas)](TForm_Rel_Declarativo& x) {
      for (const char* c : caixas) x.findChild<QCheckBox*>(c)->setChecked(true);
    };
  };
  for (const Caso& c : std::vector<Caso>{
           {"TForm_Rel_RelacaoProdutoPerigoso", marca({}), "Selecione Origem ou Destino válido(s)"},
           {"TForm_Rel_ControleViagensSintetico", marca({"chbRemetente", "chbDestinatario"}),
            "Código do Destinatário inválido!"},
           {"TForm_Rel_ControleViagensSintetico", marca({"chbRemetente"}), "Código do Fornecedor inválido!"},
           {"TForm_Rel_ControleViagensSintetico", inverte, "A data inicial é maior que a data final!"},
           {"TForm_Rel_ManutencaoVeiculo", marca({"cbVeiculo", "cbFornecedor"}), "Código do veículo inválido!"},
           {"TForm_Rel_ManutencaoVeiculo", marca({"cbFornecedor"}), "Código do fornecedor inválido!"},
           {"TForm_Rel_ManutencaoVeiculo", inverte, "A data inicial é maior que a data final!"}}) {
    SCOPED_TRACE(std::string(c.cls) + ": " + c.mensagem);
    TForm_Rel_Declarativo* x = Abre(*TRegistroRelatorios::Busca(c.cls));
    if (std::string(c.cls) == "TForm_Rel_RelacaoProdutoPerigoso" && std::string(c.mensagem).starts_with("Sel"))
      x->findChild<QCheckBox*>("chbFiltrarRota")->setChecked(true);
    c.prepara(*x);
    ui_->clear();
    EXPECT_EQ(Confirma(*x, rota), "");
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), c.mensagem);
  }

  // The trip sheet and the dangerous goods never hold a final date before the initial one: it moves along.
  for (const char* cls : {"TForm_Rel_ControleViagensAnalitico", "TForm_Rel_RelacaoProdutoPerigoso"}) {
    TForm_Rel_Declarativo* x = Abre(*TRegistroRelatorios::Busca(cls));
    const QDate depois = QDate::currentDate().addDays(10);
    x->findChild<QDateEdit*>("dtpInicial")->setDate(depois);
    EXPECT_EQ(x->findChild<QDateEdit*>("dtpFinal")->date(), depois) << cls;
    x->findChild<QDateEdit*>("dtpFinal")->setDate(depois.addDays(-3));
    EXPECT_EQ(x->findChild<QDateEdit*>("dtpFinal")->date(), depois) << cls;
  }

  // Unticking the tyres' acquisition period puts the month back in its dates.
  TForm_Rel_Declarativo* pneus = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoPneus"));
  pneus->findChild<QDateEdit*>("dtpAquisicaoInicial")->setDate(QDate(2020, 3, 4));
  pneus->findChild<QDateEdit*>("dtpAquisicaoFinal")->setDate(QDate(2020, 3, 9));
  pneus->findChild<QCheckBox*>("chkFiltraDataAquisicao")->setChecked(false);
  const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
  EXPECT_EQ(pneus->findChild<QDateEdit*>("dtpAquisicaoInicial")->date(), primeiro);
  EXPECT_EQ(pneus->findChild<QDateEdit*>("dtpAquisicaoFinal")->date(), primeiro.addMonths(1).addDays(-1));
}

// The transport and service document dialogs' other choices, each statement against its golden
// file: the load per sender of one sender, the analytic MDF-e of a vehicle and a driver with a
// status, the traceability by both keys, the issued invoices of one taker, the synthetic inbound
// service notes of one CFOP and model, the transfers by product code of one origin note.
TEST_F(RelatoriosDefinicoesTest, TransportAndServiceDocumentChoicesSendTheirStatements) {
  const auto golden = [](const std::string& nome, const std::string& sql) {
    const std::string arquivo = std::string(QV_JANELAS_DATA "/") + nome + ".sql";
    if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo) << sql << "\n";
    EXPECT_EQ(sql + "\n", qv::text::LeArquivo(arquivo).value_or("")) << nome;
  };
  const Variant dia(qv::data::Date(2024, 5, 31));
  auto abre = [&](const char* cls) { return Abre(*TRegistroRelatorios::Busca(cls)); };

  // A start after the end moves the end to it.
  TForm_Rel_Declarativo* d = abre("TForm_Rel_CteVinculadoMdfe");
  d->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate::currentDate().addDays(3));
  EXPECT_EQ(d->findChild<QDateEdit*>("dtpDataFinal")->date(), QDate::currentDate().addDays(3));

  // The sender's box only adds the condition: the code is writable unticked and the choice stays.
  d = abre("TForm_Rel_QuantCargaPorRemetente");
  EXPECT_FALSE(d->findChild<QLineEdit*>("btnPesquisaRemetente")->isReadOnly());
  Escolhe(*d, "btnPesquisaRemetente", "edtRemetente", 9, "90", "ANA");
  d->findChild<QCheckBox*>("chkFiltrarRemetente")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltrarRemetente")->setChecked(false);
  EXPECT_EQ(d->findChild<QLineEdit*>("edtRemetente")->text().toStdString(), "ANA");
  d->findChild<QCheckBox*>("chkFiltrarRemetente")->setChecked(true);
  golden("TForm_Rel_QuantCargaPorRemetente_Remetente", SemDatas(Confirma(*d, {{9, dia, "ANA", "KG", 1.0}}), true));

  d = abre("TForm_Rel_Mdfe");
  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  d->findChild<QRadioButton*>("rdgStatus_4")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltraVeiculo")->setChecked(true);
  d->findChild<QCheckBox*>("chkFiltraMotorista")->setChecked(true);
  Escolhe(*d, "edtbtnVeiculo", "edtDescricaoVeiculo", 21, "ABC1D23", "TRUCK");
  Escolhe(*d, "edtbtnCodExMotorista", "edtNomeMotorista", 22, "70", "JOAO");
  std::string sql = SemDatas(Confirma(*d, {{7, std::string(44, '7'), 1, 58, dia, dia, "Não Processado", "TRUCK",
                                            "ABC1D23", "Veículo", 1, 0}}));
  golden("TForm_Rel_Mdfe_Analitico", sql);
  EXPECT_NE(sql.find("STATUSFILTRO = 'N' AND CODVEICULO = 21 AND CODMOTORISTA = 22"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("ppGroupFooterBand2: Quantidade de Registros:  | 1"), std::string::npos) << Texto();
  // Enter on the plate left to its mask clears the vehicle.
  auto* placa = d->findChild<QLineEdit*>("edtbtnVeiculo");
  placa->clear();
  QTest::keyClick(placa, Qt::Key_Return);
  EXPECT_EQ(d->Chave("chkFiltraVeiculo"), 0);
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtDescricaoVeiculo")->text().isEmpty());

  d = abre("TForm_Rel_Rastreabilidade_Doc_Mdfe");
  d->findChild<QRadioButton*>("rdgStatus_4")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltraChaveCte")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltraChaveNFe")->setChecked(true);
  d->findChild<QLineEdit*>("edtChaveCTe")->setText(QString(44, '1'));
  d->findChild<QLineEdit*>("edtChaveNFe")->setText(QString(44, '2'));
  sql = SemDatas(Confirma(*d, {{1, 7, 1, std::string(44, '7'), dia, 1, "JOAO", 1, "S", "ABC1D23", "TRUCK", 1, 10, 1,
                                dia, std::string(44, '1'), 1, std::string(44, '2')}}));
  golden("TForm_Rel_Rastreabilidade_Doc_Mdfe_Chaves", sql);
  EXPECT_NE(sql.find("STATUSDADOMDFE = 'G'"), std::string::npos) << sql;

  d = abre("TForm_Rel_Relacao_NFS");
  d->findChild<QRadioButton*>("rgTipoNfs_1")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltroFornecedorTomador")->setChecked(true);
  Escolhe(*d, "edtbtnCodExFornecedorTomador", "edtNomeFornecedorTomador", 31, "31", "CAIO");
  golden("TForm_Rel_Relacao_NFS_Emissao",
         SemDatas(Confirma(*d, {{5, 1, dia, 31, 31, "CAIO", 100.0, 0.0, 100.0, 3}})));
  EXPECT_NE(Texto().find("Relação Nota Fiscal Serviço Emissão"), std::string::npos) << Texto();
  // Another kind of invoice drops the pick.
  d->findChild<QRadioButton*>("rgTipoNfs_0")->setChecked(true);
  EXPECT_FALSE(d->findChild<QCheckBox*>("cbFiltroFornecedorTomador")->isChecked());
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtNomeFornecedorTomador")->text().isEmpty());

  d = abre("TForm_Rel_NotaServicoEntrada");
  d->findChild<QRadioButton*>("rgTipoRelatorio_3")->setChecked(true);
  d->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  d->findChild<QCheckBox*>("chkCFOP")->setChecked(true);
  d->findChild<QCheckBox*>("chkModelo")->setChecked(true);
  auto* modelos = d->findChild<QComboBox*>("dblcbModelo");
  EXPECT_EQ(modelos->count(), 25);
  EXPECT_EQ(modelos->currentText().toStdString(), "0 - Nota Fiscal de Serviço Eletrônica");
  sql = SemDatas(Confirma(*d, {{dia, dia, "55", std::string(44, '5'), "1", 0, 150.0, 10.0, 140.0, "LIMPA BEM"}}));
  golden("TForm_Rel_NotaServicoEntrada_Sintetico", sql);
  EXPECT_NE(sql.find("DATAENTRADA >="), std::string::npos) << sql;
  EXPECT_NE(sql.find("CFOPNOTA = "), std::string::npos) << sql;
  d->findChild<QRadioButton*>("rgTipoRelatorio_2")->setChecked(true);
  sql = Confirma(*d, {{"1933", "00", 0.0, 100.0, 0.0, 0.0, 10.0, 100.0, 10.0, 90.0}});
  EXPECT_NE(sql.find("CFOPITEM = "), std::string::npos) << sql;

  d = abre("TForm_Rel_Transferencia_Mercadoria_Nfe");
  d->findChild<QRadioButton*>("rgOrdenar_0")->setChecked(true);
  d->findChild<QCheckBox*>("cbFiltrarNfe")->setChecked(true);
  auto* numero = d->findChild<QLineEdit*>("edtNumeroNfe");
  QTest::keyClicks(numero, "12A");
  EXPECT_EQ(numero->text().toStdString(), "12");  // digits only
  golden("TForm_Rel_Transferencia_Mercadoria_Nfe_Origem",
         SemDatas(Confirma(*d, {{"ANA", 10, "ARROZ", 1.0, "NF-e de nº 12"}})));
}

TEST_F(RelatoriosDefinicoesTest, ConsignmentReportsSendEachVariantsStatementAndGroupTheirAnswer) {
  const auto golden = &RelatoriosDefinicoesTest::Golden;
  const Variant d(qv::data::Date(2024, 5, 31));
  const auto radio = [](TForm_Rel_Declarativo* f, const char* nome) { f->findChild<QRadioButton*>(nome)->setChecked(true); };
  const auto marca = [](TForm_Rel_Declarativo* f, const char* nome, bool on = true) {
    f->findChild<QCheckBox*>(nome)->setChecked(on);
  };

  // "Locação" and "Cancelada" are two ANDed filters; the chosen product goes as the function's
  // argument; an answer out of order still prints one block per consignment, an unknown status " - ".
  TForm_Rel_Declarativo* f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Consignacao"));
  radio(f, "rgTipoRelatorio_1");
  radio(f, "rgTipoConsignacao_3");
  radio(f, "rgstatus_3");
  marca(f, "cbFiltraProduto");
  Escolhe(*f, "edtbtnCodexProduto", "edtNomeProduto", 31, "10", "VESTIDO");
  const auto item = [&](int numero, const char* status, const char* produto, double valor) {
    return std::vector<Variant>{numero, "MARIA", "ANA", "JOAO", d, d, d, status, 10, produto, valor, 1.0, valor};
  };
  std::string sql = SemDatas(Confirma(*f, {item(12, "C", "VESTIDO", 10.0), item(13, "X", "TERNO", 5.0),
                                           item(12, "C", "SAPATO", 2.0)}));
  golden("TForm_Rel_Consignacao_Analitico", sql);
  EXPECT_NE(sql.find("'{INICIO}','{ULTIMO}',3,31)"), std::string::npos) << sql;
  EXPECT_NE(sql.find("( TIPOCONSIGNACAO = 'L' )AND( STATUS = 'C' )"), std::string::npos) << sql;
  std::string t = Texto();
  EXPECT_NE(t.find("Quantidade Registro: | 2 | Valor Total Produtos: | R$ 12,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("Número: | 12"), t.rfind("Número: | 12")) << "one block per consignment\n" << t;
  EXPECT_NE(t.find("Número: | 13 | Data Emissão: | 31/05/2024 | Data Retirada: | 31/05/2024 | Data Entrega: | "
                   "31/05/2024 | Status: |  - "),
            std::string::npos)
      << t;
  // Unticked, the product key goes back to 0: every product.
  marca(f, "cbFiltraProduto", false);
  EXPECT_NE(Confirma(*f, {item(12, "C", "VESTIDO", 10.0)}).find(",3,0)"), std::string::npos);

  // Reservations: the period only while its box is ticked, and its caption with it.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ConsignacaoReserva"));
  marca(f, "cbFiltrarDataReserva");
  const Linhas reserva = {{12, d, d, 70, "MARIA", 10, "VESTIDO"}, {13, d, d, 71, "JOSE", 11, "TERNO"},
                          {14, d, d, 72, "ANA", 10, "VESTIDO"}};
  golden("TForm_Rel_ConsignacaoReserva_Data", SemDatas(Confirma(*f, reserva)));
  t = Texto();
  EXPECT_NE(t.find("Período Reserva: " + MesInicio() + " até " + MesFim()), std::string::npos) << t;
  EXPECT_EQ(t.find("VESTIDO"), t.rfind("VESTIDO")) << "one block per product\n" << t;
  EXPECT_NE(t.find("Total Utilização | 2"), std::string::npos) << t;
  f->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2020, 1, 1));
  marca(f, "cbFiltrarDataReserva", false);
  EXPECT_EQ(f->DataInicio("cbFiltrarDataReserva").toString("dd/MM/yyyy").toStdString(), MesInicio());
  EXPECT_TRUE(f->findChild<QDateEdit*>("dedtDataInicial")->isReadOnly());
  EXPECT_EQ(Confirma(*f, reserva).find("DATARETIRADA >="), std::string::npos);
  EXPECT_EQ(Texto().find("Período Reserva"), std::string::npos);

  // Parts per rental: "Faturado" and "Normal" as filters, the largest quantity first as the server orders.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoPecasPorLocacao"));
  radio(f, "rgFiltroStatus_2");
  radio(f, "rgFiltroStatusFinanceiro_2");
  sql = SemDatas(Confirma(*f, {{10, "VESTIDO", 0.0, 0.0, 0.0}}));
  golden("TForm_Rel_RelacaoPecasPorLocacao_Faturado", sql);
  EXPECT_NE(sql.find("( STATUS = 'N' )AND( STATUSFINANCEIRO = 'F' )"), std::string::npos) << sql;

  // Products not rented: the kind letter goes as argument; the group line under the period.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProdutosNaoLocados"));
  radio(f, "rgTipo_1");
  radio(f, "rdgStatus_2");
  marca(f, "cbFiltraGrupo");
  Escolhe(*f, "edtbtnCodExGrupo", "edtNomeGrupo", 4, "2", "ROUPAS");
  sql = SemDatas(Confirma(*f, {{10, "VESTIDO", 99.9, d}}));
  golden("TForm_Rel_ProdutosNaoLocados_AlugueisRoupa", sql);
  EXPECT_NE(sql.find(",'A') WHERE ( ATIVO = 'N' )AND( CODGRUPO = 4 )"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Grupo:ROUPAS"), std::string::npos) << Texto();
  marca(f, "cbFiltraGrupo", false);
  Confirma(*f, {{10, "VESTIDO", 99.9, d}});
  EXPECT_EQ(Texto().find("Grupo:"), std::string::npos) << Texto();

  // Clothes rentals: the fitting date and its caption; the client's name from the first row.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Consignacao_AluguelRoupaPorEvento"));
  radio(f, "rgTipoData_1");
  marca(f, "cbFiltraDestinatario");
  Escolhe(*f, "edtbtnCodExDestinatario", "edtNomeDestinatario", 7, "70", "MARIA");
  sql = SemDatas(Confirma(*f, {{3, d, d, d, d, Variant(), Variant(), Variant(), "CASAMENTO", 7, 1, 31, "TERNO", 10,
                                "MARIA SILVA"}}));
  golden("TForm_Rel_Consignacao_AluguelRoupaPorEvento_Prova", sql);
  EXPECT_NE(sql.find("( con_cd_destinatario = 7 )AND( con_dt_dataprova >= '{INICIO}'"), std::string::npos) << sql;
  t = Texto();
  EXPECT_NE(t.find("Data Prova: " + MesInicio() + " até " + MesFim()), std::string::npos) << t;
  EXPECT_NE(t.find("Cliente Filtrado: MARIA SILVA"), std::string::npos) << t;
}

TEST_F(RelatoriosDefinicoesTest, ServiceOrderReportsCoupleTheirChoicesAndSendEachVariantsStatement) {
  const auto golden = &RelatoriosDefinicoesTest::Golden;
  const Variant d(qv::data::Date(2024, 5, 31));
  const auto radio = [](TForm_Rel_Declarativo* f, const char* nome) { f->findChild<QRadioButton*>(nome)->setChecked(true); };

  TForm_Rel_Declarativo* f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Relacao_OrdemServico"));
  auto* data = f->findChild<QCheckBox*>("cbData");
  auto* cliente = f->findChild<QCheckBox*>("cbFiltraDestinatario");
  auto* tipo = f->findChild<QWidget*>("rgTipoRelatorio");
  EXPECT_TRUE(data->isChecked());
  EXPECT_TRUE(data->isHidden());
  // "Histórico" wants a client: without one an error and nothing asked.
  radio(f, "rgRelatorio_1");
  EXPECT_TRUE(cliente->isChecked());
  EXPECT_FALSE(data->isChecked());
  EXPECT_FALSE(data->isHidden());
  EXPECT_TRUE(f->findChild<QDateEdit*>("dedtDataInicial")->isReadOnly());
  ui_->clear();
  EXPECT_EQ(Confirma(*f, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Selecione um cliente");
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Error);
  Escolhe(*f, "edtbtnCodExDestinatario", "edtNomeDestinatario", 7, "70", "MARIA");
  std::string sql = SemDatas(Confirma(*f, {{5, d, d, "CARRO", "MARIA", 120.0, "F", 1000.0}}));
  golden("TForm_Rel_Relacao_OrdemServico_Historico", sql);
  EXPECT_EQ(sql.find("WHERE"), std::string::npos) << "every date, the client as argument\n" << sql;
  EXPECT_NE(Texto().find("Finalizada | R$ 120,00"), std::string::npos) << Texto();
  // The analytic history with the date box ticked; the order's discount is its gross less its net.
  data->setChecked(true);
  radio(f, "rgTipoRelatorio_1");
  radio(f, "rgStatus_1");
  std::vector<Variant> linha = {5,   d,   d,     d,      "BARULHO", "", "TROCA", 150.0, 30.0, 120.0, "CARRO", 70,
                                "MARIA", 8, "JOAO", 20, "OLEO", 2.0, 60.0, 120.0, "Produto", "X", d, 1000.0};
  sql = SemDatas(Confirma(*f, {linha}));
  golden("TForm_Rel_Relacao_OrdemServico_AnaliticoHistorico", sql);
  EXPECT_NE(sql.find("RELACAO_ORDEMSERVICO_HISTORICO(7,3)  WHERE ( DATAEMISSAO >= '{INICIO}'"), std::string::npos)
      << sql;
  std::string t = Texto();
  EXPECT_NE(t.find("Valor Total Desc: | R$ 30,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Status: | Aberta"), std::string::npos) << "any letter but F is open\n" << t;
  // Back to the period: the client box goes, the date box is ticked and hidden again.
  radio(f, "rgRelatorio_0");
  EXPECT_FALSE(cliente->isChecked());
  EXPECT_TRUE(data->isChecked());
  EXPECT_TRUE(data->isHidden());
  for (int i = 0; i < 4; ++i) linha.push_back(i == 1 ? Variant(5.0) : Variant(0.0));
  linha.push_back("Marca");
  std::rotate(linha.end() - 5, linha.end() - 1, linha.end());
  golden("TForm_Rel_Relacao_OrdemServico_Analitico", SemDatas(Confirma(*f, {linha})));
  // "Responsável" hides the report kind; its layout whatever was chosen there.
  radio(f, "rgRelatorio_2");
  EXPECT_TRUE(tipo->isHidden());
  sql = SemDatas(Confirma(*f, {{5, d, d, "CARRO", "MARIA", 120.0, "A", "JOAO"}}));
  golden("TForm_Rel_Relacao_OrdemServico_Responsavel", sql);
  EXPECT_NE(Texto().find("Relação Ordem de Serviço por Responsável"), std::string::npos);

  // Payments: "CHEQUE" is code "02"; the receipt date.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_FormaPagamentoPorOS"));
  radio(f, "rgtipodata_1");
  radio(f, "rgTipoRelatorio_1");
  f->findChild<QCheckBox*>("cbFiltraFormaPagamento")->setChecked(true);
  auto* formas = f->findChild<QComboBox*>("lcbFormaPagamento");
  EXPECT_EQ(formas->currentIndex(), 0);
  formas->setCurrentIndex(formas->findText("CHEQUE"));
  sql = SemDatas(Confirma(*f, {{d, d, "MARIA", "02", "CHEQUE", 5, 30.0}}));
  golden("TForm_Rel_FormaPagamentoPorOS_Analitico", sql);
  EXPECT_NE(sql.find("( TIPOPAGAMENTO = '02' )"), std::string::npos) << sql;
  EXPECT_NE(sql.find("DATARECEBIMENTO >= "), std::string::npos) << sql;

  // Products and services per order: the typed number beside the period; each grouping's statement.
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoProdutosOrdemServico"));
  radio(f, "rgTipoRelatorio_1");
  f->findChild<QCheckBox*>("chkFiltraNumeroOS")->setChecked(true);
  f->findChild<QLineEdit*>("edtNumeroOS")->setText("123");
  sql = SemDatas(Confirma(*f, {{123, 10, "OLEO", "LUBRIFICANTES", 10.0, 2.0, 20.0, 0.0, 20.0}}));
  golden("TForm_Rel_RelacaoProdutosOrdemServico_Analitico", sql);
  EXPECT_NE(sql.find("( NUMEROORDEMSERVICO = 123 )"), std::string::npos) << sql;
  f->findChild<QLineEdit*>("edtNumeroOS")->setText("");
  EXPECT_NE(Confirma(*f, {}).find("( NUMEROORDEMSERVICO = 0 )"), std::string::npos) << "an empty box is order 0";
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoServicosOrdemServico"));
  const std::pair<const char*, Linhas> agrupamentos[] = {
      {"Data", {{d, 1, 20, "TROCA", 50.0, 1.0, 50.0, 5.0, 45.0}}},
      {"TipoServicoSimplificado", {{1, 20, "TROCA", "MANUTENCAO", 50.0, 1.0, 50.0, 5.0, 45.0}}},
      {"Cliente", {{1, 20, "TROCA", "MARIA", 50.0, 1.0, 50.0, 5.0, 45.0}}}};
  for (int i = 1; i <= 3; ++i) {
    radio(f, ("rgAgrupar_" + std::to_string(i)).c_str());
    const auto& [nome, linhas] = agrupamentos[i - 1];
    golden(std::string("TForm_Rel_RelacaoServicosOrdemServico_") + nome, SemDatas(Confirma(*f, linhas)));
    EXPECT_NE(Texto().find("Período Emissão: " + MesInicio() + " até " + MesFim()), std::string::npos) << nome;
  }
  EXPECT_NE(Texto().find("ppGroupHeaderBand1: MARIA"), std::string::npos) << Texto();

  // Cost and profit, detailed: "Não Recebidos" is "N".
  f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Relacao_Custo_Lucro_OrdemServico"));
  radio(f, "rgTipoRelatorio_1");
  radio(f, "rgStatusFinanceiro_2");
  sql = SemDatas(Confirma(*f, {{5, d, 10, "OLEO", 1.5, 40.0, 60.0, 100.0 / 1.5, 100.0, 0.0, 100.0, 40.0, "Aberta",
                                "Não Recebido"}}));
  golden("TForm_Rel_Relacao_Custo_Lucro_OrdemServico_Detalhado", sql);
  EXPECT_NE(sql.find("( STATUSFINANCEIRO = 'N' )"), std::string::npos) << sql;
  t = Texto();
  EXPECT_NE(t.find("10 | OLEO | 1,50 | R$ 40,00 | R$ 60,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Valor Líquido: | R$ 100,00 | - | Valor Custo: | R$ 60,00 | = | Valor Lucro: | R$ 40,00"),
            std::string::npos)
      << t;
}

TEST(ProximasTrocasTest, PresetPeriodsCountFromTheDayTheyAreChosen) {
  using consignacao::PeriodoPreSelecionado;
  const std::tuple<int, QDate, QDate, QDate> casos[] = {
      {1, QDate(2024, 6, 10), QDate(2024, 6, 3), QDate(2024, 6, 10)},
      {4, QDate(2024, 5, 15), QDate(2024, 2, 1), QDate(2024, 5, 31)},
      {2, QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 3, 31)},
      {3, QDate(2024, 1, 20), QDate(2023, 11, 1), QDate(2024, 1, 31)},
      {5, QDate(2024, 5, 15), QDate(2023, 11, 1), QDate(2024, 5, 31)},
      {0, QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
  };
  for (const auto& [item, hoje, inicio, fim] : casos) {
    const auto [i, f] = PeriodoPreSelecionado(item, hoje);
    EXPECT_EQ(i, inicio) << item << " " << hoje.toString().toStdString();
    EXPECT_EQ(f, fim) << item << " " << hoje.toString().toStdString();
  }
}

TEST_F(RelatoriosDefinicoesTest, NextExchangesLockPresetDatesAndWantACodeForATickedItemBox) {
  TForm_Rel_Declarativo* f = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProximasTrocas_Os"));
  auto* inicio = f->findChild<QDateEdit*>("dedtDataInicial");
  f->findChild<QRadioButton*>("rgFiltraPeriodosPreSelecionados_1")->setChecked(true);
  EXPECT_EQ(inicio->date(), QDate::currentDate().addDays(-7));
  EXPECT_TRUE(inicio->isReadOnly());
  f->findChild<QRadioButton*>("rgFiltraPeriodosPreSelecionados_0")->setChecked(true);
  EXPECT_EQ(inicio->date().toString("dd/MM/yyyy").toStdString(), MesInicio());
  EXPECT_FALSE(inicio->isReadOnly());

  for (const auto& [caixa, mensagem] : {std::pair{"cbFiltraProduto", "Digite o produto!"},
                                        std::pair{"cbFiltraServico", "Digite o serviço!"}}) {
    f->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*f, {}), "") << "nothing asked";
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_NE(ui_->lastBox()->text.toStdString().find(mensagem), std::string::npos) << ui_->lastBox()->text.toStdString();
    EXPECT_NE((ui_->lastBox()->caption + ui_->lastBox()->text).toStdString().find("Atenção"), std::string::npos);
    f->findChild<QCheckBox*>(caixa)->setChecked(false);
  }
  // A product's code among the products only.
  f->findChild<QCheckBox*>("cbFiltraProduto")->setChecked(true);
  Escolhe(*f, "edtbtnCodExProduto", "edtNomeProduto", 31, "10", "OLEO");
  const std::string sql = Confirma(*f, {});
  EXPECT_NE(sql.find("WHERE ( TIPOPRODUTO = 'Produto' )AND( CODEXTERNO = '10' )"), std::string::npos) << sql;
}

// Sales per waiter: a ticked waiter box needs a code above 0 and the period its order, before
// anything is asked; the detail with every filter, the time window and the tip left out of the net
// value, against its golden file, laid out per waiter with each line's status spelt out.
TEST_F(RelatoriosDefinicoesTest, SalesPerWaiterCheckTheWaiterAndSendEveryFilter) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_VendasPorGarcom"));
  for (const char* id : {"chkValorLiquidoCouvert", "chkValorLiquidoGorjeta"})
    EXPECT_TRUE(d->findChild<QCheckBox*>(id)->isChecked()) << id;
  EXPECT_TRUE(d->findChild<QRadioButton*>("rgStatus_1")->isChecked());
  d->findChild<QCheckBox*>("chkFiltrarGarcom")->setChecked(true);
  for (const char* codigo : {"", "0"}) {
    Escolhe(*d, "edtbtnCodExGarcom", "edtNomeGarcom", 0, codigo, "");
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << codigo;
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Código do Vendedor inválido!") << codigo;
  }
  Escolhe(*d, "edtbtnCodExGarcom", "edtNomeGarcom", 40, "4", "JOAO");
  d->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 31));
  d->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 1));
  ui_->clear();
  EXPECT_EQ(Confirma(*d, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "A data inicial é maior que a data final!");
  d->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));

  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  d->findChild<QRadioButton*>("rgStatus_2")->setChecked(true);
  d->findChild<QCheckBox*>("chkValorLiquidoGorjeta")->setChecked(false);
  for (const char* id : {"chkFiltrarCliente", "chkFiltrarPdv", "chkFiltrarTurno", "chkFiltrarHorario"})
    d->findChild<QCheckBox*>(id)->setChecked(true);
  Escolhe(*d, "edtbtnCodExCliente", "edtNomeCliente", 30, "3", "ANA");
  Escolhe(*d, "edtbtnCodExPdv", "edtDescricaoPdv", 5, "21", "CAIXA 1");
  d->findChild<QSpinBox*>("edtTurno")->setValue(2);
  d->findChild<QTimeEdit*>("tedtHoraInicial")->setTime(QTime(10, 0));
  d->findChild<QTimeEdit*>("tedtHoraFinal")->setTime(QTime(14, 30));
  const Variant dia(qv::data::Date(2024, 5, 31));
  const std::string sql =
      Confirma(*d, {{12, 7, 30, 3, "ANA", 40, 4, "JOAO", dia, "C", 20.0, 1.0, 0.0, 2.0, 1.0, 19.0, Variant()},
                    {12, 7, 30, 3, "ANA", 40, 4, "JOAO", dia, "N", 10.0, 0.0, 0.5, 1.0, 0.5, 10.5, Variant()}});
  ASSERT_FALSE(sql.empty()) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string("no box"));
  GoldenRelacao("TForm_Rel_VendasPorGarcom_Analitico", sql);
  for (const char* parte : {"( cai.cai_cd_turno = 2 )", "( STATUS = 'C' )",
                            "DATAHORAEMISSAO BETWEEN '31/05/2024 10:00:00' and '31/05/2024 14:30:00'",
                            "ORDER BY NOMEVENDEDOR, CODEXVENDEDOR, DATAEMISSAO"})
    EXPECT_NE(sql.find(parte), std::string::npos) << parte << "\n" << sql;
  // Unticked, the tip stays out of the net value; the cover charge, ticked, goes in.
  const std::size_t liquido = sql.find("AS valorliquidodescontado");
  const std::string coluna = sql.substr(sql.rfind(" AS couvert, ", liquido), liquido - sql.rfind(" AS couvert, ", liquido));
  EXPECT_EQ(coluna.find("ped_vl_gorjeta"), std::string::npos) << coluna;
  EXPECT_NE(coluna.find("ped_vl_couvert"), std::string::npos) << coluna;
  const std::string t = Texto();
  for (const std::string linha :
       {std::string("Vendas por garçom (analítico) | Período: 31/05/2024 até 31/05/2024 | Página 1 |"),
        std::string(" | 10:00:00 às 14:30:00\n"),
        std::string("Número  | Destinatário | Status | Data | V. Bruto | Acréscimo | Desconto | Gorjeta | Couvert | "
                    "V. Líquido"),
        std::string("ppGroupHeaderBand1: JOAO"), std::string("12 | ANA | Cancelado | 31/05/2024 | R$ 20,00 | 0,00 | "
                                                             "R$ 1,00 | R$ 2,00 | R$ 1,00 | R$ 19,00"),
        std::string("12 | ANA | Normal |"),
        std::string("Total parcial: | R$ 30,00 | 0,50 | R$ 1,00 | R$ 3,00 | R$ 1,50 | R$ 29,50"),
        std::string("Total geral: | R$ 30,00 | 0,50 | R$ 1,00 | R$ 3,00 | R$ 1,50 | R$ 29,50")})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

// Products per fiscal document: each grouping its own statement against its golden file; a chosen
// supplier goes quoted as the function's argument; point of sale and shift count under "NFC-e" only
// and are unticked by another kind.
TEST_F(RelatoriosDefinicoesTest, ProductsPerFiscalDocumentGroupingsSupplierAndNfceFilters) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ProdutoPorDocumentoFiscal"));
  EXPECT_FALSE(d->findChild<QCheckBox*>("cbFiltraPdv")->isEnabled());
  Escolhe(*d, "rgTipoDocumento", 2);
  ASSERT_TRUE(d->findChild<QCheckBox*>("cbFiltraTurnoPdv")->isEnabled());
  d->findChild<QCheckBox*>("cbFiltraTurnoPdv")->setChecked(true);
  d->findChild<QSpinBox*>("edtTurnoPdv")->setValue(2);
  d->findChild<QCheckBox*>("cbFiltraFornecedor")->setChecked(true);
  Escolhe(*d, "edtbtnCodExFornecedor", "edtNomeFornecedor", 7, "70", "ATACADO SUL");
  Escolhe(*d, "rgStatus", 1);
  const Variant dia(qv::data::Date(2024, 5, 31));
  const struct {
    int agrupar;
    const char* golden;
    Linhas linhas;
  } casos[] = {
      {0, "TForm_Rel_ProdutoPorDocumentoFiscal_Grupo", {{101, 10, "ARROZ", 3, "GRÃOS", 5.0, 2.0, 10.0, 0.0}}},
      {1, "TForm_Rel_ProdutoPorDocumentoFiscal_Data", {{10, "ARROZ", dia, 5.0, 2.0, 10.0, 0.0}}},
      {2, "TForm_Rel_ProdutoPorDocumentoFiscal_GrupoSimplificado", {{10, "ARROZ", "GRÃOS", 3.0, 16.0}}},
      {3, "TForm_Rel_ProdutoPorDocumentoFiscal_Cliente", {{10, "ARROZ", "ANA", 5.0, 2.0, 10.0, 0.0}}},
  };
  for (const auto& c : casos) {
    Escolhe(*d, "rgAgrupar", c.agrupar);
    const std::string sql = SemDatas(Confirma(*d, c.linhas));
    GoldenRelacao(c.golden, sql);
    EXPECT_NE(sql.find("RELACAO_PRODUTO_DOCUMENTOFISCAL(3,'7')"), std::string::npos) << sql;
    EXPECT_NE(sql.find("( TURNOPDV = 2 )"), std::string::npos) << sql;
    EXPECT_NE(sql.find("( TIPODOCUMENTOFISCAL = 2 )"), std::string::npos) << sql;
    EXPECT_NE(sql.find("( STATUS = 'C' )"), std::string::npos) << sql;
    EXPECT_NE(Texto().find("Fornecedor: ATACADO SUL"), std::string::npos) << Texto();
  }
  // "Grupo (Simplificado)" prints four columns.
  Escolhe(*d, "rgAgrupar", 2);
  Confirma(*d, {{10, "ARROZ", "GRÃOS", 3.0, 16.0}});
  EXPECT_NE(Texto().find("ppHeaderBand: Código | Descrição | Quantidade | Valor Total | IBS | CBS | IS\n"), std::string::npos)
      << Texto();

  Escolhe(*d, "rgTipoDocumento", 0);
  EXPECT_FALSE(d->findChild<QCheckBox*>("cbFiltraTurnoPdv")->isChecked());
  d->findChild<QCheckBox*>("cbFiltraFornecedor")->setChecked(false);
  const std::string sql = Confirma(*d, {{10, "ARROZ", "GRÃOS", 3.0, 16.0}});
  EXPECT_NE(sql.find("RELACAO_PRODUTO_DOCUMENTOFISCAL(3,NULL)"), std::string::npos) << sql;
  for (const char* fora : {"TURNOPDV", "CODPDV", "TIPODOCUMENTOFISCAL"})
    EXPECT_EQ(sql.find(fora), std::string::npos) << fora << "\n" << sql;
  EXPECT_EQ(Texto().find("Fornecedor:"), std::string::npos) << Texto();
}

// Graded items: a ticked number box sends the typed number, blank as 0; "Não processado" filters on
// one blank; the box takes digits only.
TEST_F(RelatoriosDefinicoesTest, GradedItemsFilterOnTheNoteNumberAndTheBlankStatus) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoProdutosGradeNfe"));
  d->findChild<QCheckBox*>("cbFiltraNumeroNfe")->setChecked(true);
  Escolhe(*d, "rgStatus", 3);
  const Linhas linha = {{302, 55, 1, "", Variant(qv::data::Date(2024, 5, 31)), 9, 10, "CAMISA", "G", 1.0, 30.0, 0.0,
                         30.0, "", Variant()}};
  std::string sql = SemDatas(Confirma(*d, linha));
  GoldenRelacao("TForm_Rel_RelacaoProdutosGradeNfe_Filtros", sql);
  EXPECT_NE(sql.find("( NUMERONFE = 0 )"), std::string::npos) << sql;
  // The kit trims the blank; the view's fixed-width status compares it as the one blank.
  EXPECT_NE(sql.find("( STATUS = '' )"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Status: | NÃO GERADO"), std::string::npos) << Texto();
  auto* numero = d->findChild<QLineEdit*>("edtNumeroNfe");
  QTest::keyClicks(numero, "3a0-2");
  EXPECT_EQ(numero->text().toStdString(), "302");
  sql = Confirma(*d, linha);
  EXPECT_NE(sql.find("( NUMERONFE = 302 )"), std::string::npos) << sql;
}

// Input sales keep the look they were designed with: no house style, no shaded rows, no teal
// header; the grand quantity only with one input chosen; the group's document line by kind.
TEST_F(RelatoriosDefinicoesTest, InputSalesAreUnstyledAndShowTheQuantityForOneInput) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_RelacaoVendasInsumo"));
  const std::string nome = "INSUMOS DE PANIFICACAO E CONFEITARIA XYZ";
  ASSERT_EQ(nome.size(), 40u);
  const Linhas linhas = {{20, "FARINHA", 5, nome, 2.0, 0.0, 4.0, "PAO CASEIRO", 7}};
  Confirma(*d, linhas);
  auto* v = dynamic_cast<TVisualizadorRelatorio*>(hub->Report());
  ASSERT_NE(v, nullptr);
  const report::DataReport& r = v->Relatorio().def;
  EXPECT_FALSE(r.styled);
  EXPECT_TRUE(r.zebra.empty());
  for (const report::Band& b : r.frame.bands)
    for (const report::Element& e : b.elements)
      if (e.kind == report::ElementKind::Box) EXPECT_NE(e.fill, kTeal) << b.name << " " << e.name;
  EXPECT_EQ(Texto().find("Quant. Total Geral:"), std::string::npos) << Texto();

  d->findChild<QCheckBox*>("chbFiltraProduto")->setChecked(true);
  Escolhe(*d, "edtbtnCodExProduto", "edtNomeProduto", 20, "20", "FARINHA");
  std::string sql = SemDatas(Confirma(*d, linhas));
  EXPECT_NE(sql.find("( CODPRODUTO = 20 ) GROUP BY 1,2,3,4,8,9 ORDER BY 8,1 "), std::string::npos) << sql;
  EXPECT_NE(Texto().find("Quant. Total Geral: | 2,000"), std::string::npos) << Texto();

  Escolhe(*d, "rdgAgrupamento", 1);
  Escolhe(*d, "rgDocumentoVinculado", 2);
  Escolhe(*d, "rgStatus", 2);
  sql = SemDatas(Confirma(*d, linhas));
  GoldenRelacao("TForm_Rel_RelacaoVendasInsumo_Grupo", sql);
  EXPECT_NE(sql.find("ORDER BY 4,1 "), std::string::npos) << sql;
  const std::string t = Texto();
  for (const std::string linha : {std::string("Relação de NFC-e"), "ppGroupHeaderBand1: " + nome})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
}

namespace {

// The product form's answer: two hours of one product, one of another product of the same name
// and one of a third, in the answer's order.
Linhas VendasPorHorario() {
  using qv::data::Time;
  return {{11, "SUCO", 1, "BEBIDAS", 2.0, 10.0, 6.0, Variant(Time(10, 0, 0))},
          {11, "SUCO", 1, "BEBIDAS", 1.0, 5.0, 3.0, Variant(Time(11, 0, 0))},
          {7, "SUCO", 1, "BEBIDAS", 4.0, 8.0, 4.0, Variant(Time(10, 0, 0))},
          {5, "AGUA", 1, "BEBIDAS", 1.0, 2.0, 1.0, Variant(Time(9, 0, 0))}};
}

}  // namespace

// Each form, slot unit and the complements send their statements (against golden files): hours
// of 2 make 120 minutes, 15 minutes stay 15, and the complements take 1 minute with no slot.
TEST_F(RelatoriosDefinicoesTest, SalesByHourFormsAndSlotsSendTheirStatements) {
  using qv::data::Time;
  const ReportDef* def = TRegistroRelatorios::Busca("TForm_Rel_VendasPorHorario");
  ASSERT_NE(def, nullptr);
  TForm_Rel_Declarativo* d = Abre(*def);
  ASSERT_NE(dynamic_cast<TForm_Rel_VendasPorHorario*>(d), nullptr) << "the registry opens the dialog's own class";
  auto* agrupa = d->findChild<QCheckBox*>("chkAgrupaHorario");
  auto* unidade = d->findChild<QComboBox*>("cbAgrupaHorario");
  auto* tamanho = d->findChild<QSpinBox*>("sedtAgrupahorario");
  ASSERT_NE(tamanho, nullptr);
  EXPECT_TRUE(tamanho->isReadOnly());
  for (const char* nome : {"edtGrupo", "edtProduto", "edtPDV"})
    EXPECT_EQ(d->findChild<QLineEdit*>(nome)->placeholderText().toStdString(), "Remetente ...") << nome;
  struct Caso {
    const char* golden;
    int tipo;
    int unidade;  // -1: no slot
    int tamanho;
    bool complementos;
  };
  const Caso casos[] = {
      {"TForm_Rel_VendasPorHorario_Horas2", 0, 0, 2, false},
      {"TForm_Rel_VendasPorHorario_Minutos15", 0, 1, 15, false},
      {"TForm_Rel_VendasPorHorario_Complemento1", 0, -1, 1, true},
      {"TForm_Rel_VendasPorHorario_ComplementoHoras2", 0, 0, 2, true},
      {"TForm_Rel_VendasPorHorario_Bruto", 1, -1, 1, false},
      {"TForm_Rel_VendasPorHorario_Analitico", 2, -1, 1, false},
  };
  const Linhas bruto = {{150.0, "DE 10:00 ÀS 10:59"}};
  const Linhas analitico = {{7, 160.0, 150.0, "DE 10:00 ÀS 10:59", Variant(Time(10, 30, 0)), Variant(Time(10, 59, 30))}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    d->LimpaFiltro();
    Escolhe(*d, "rgTipoRelatorio", c.tipo);
    if (c.unidade >= 0) {
      agrupa->setChecked(true);
      unidade->setCurrentIndex(c.unidade);
      tamanho->setValue(c.tamanho);
    }
    d->findChild<QCheckBox*>("cbFiltraComplementos")->setChecked(c.complementos);
    const std::size_t antes = gw.consultas.size();
    Confirma(*d, c.tipo == 0 ? VendasPorHorario() : c.tipo == 1 ? bruto : analitico,
             {{{Variant(Time(10, 0, 0)), "BACON", 2.0, 6.0}}});
    const std::size_t n = antes + (c.complementos ? 1 : 0);
    ASSERT_GT(gw.consultas.size(), n);
    Golden(c.golden, SemDatas(gw.consultas[n], true));
    const std::string t = Texto();
    if (c.complementos) {
      EXPECT_NE(t.find("Complementos"), std::string::npos) << t;
      EXPECT_NE(t.find("BACON | 2,000 | R$ 6,00"), std::string::npos) << t;
      EXPECT_NE(t.find("Totais: | 2,000 | R$ 6,00"), std::string::npos) << t;
    }
    if (c.tipo == 1) {
      EXPECT_NE(t.find("DE 10:00 ÀS 10:59 | R$ 150,00"), std::string::npos) << t;
    }
    if (c.tipo == 2) {
      for (const char* linha : {"ppGroupHeaderBand1: DE 10:00 ÀS 10:59", "Grupo de Horários: | 10:30:00",
                                "10:59:30 | 7 | R$ 160,00 | R$ 150,00", "Valor Geral: | R$ 160,00 | R$ 150,00"})
        EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
    }
    // No sale in the period: the warning in every form, the report shown stays.
    ui_->clear();
    Confirma(*d, {});
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
    EXPECT_EQ(Texto(), t);
  }
  // With the box ticked, no complement sold prints no sub-report.
  d->LimpaFiltro();
  d->findChild<QCheckBox*>("cbFiltraComplementos")->setChecked(true);
  Confirma(*d, VendasPorHorario(), {{}});
  EXPECT_EQ(Texto().find("Complementos"), std::string::npos) << Texto();
  // A slot size that is not a number never reaches a statement.
  TConsulta q;
  qv::data::DataSet cds;
  EXPECT_THROW(q.Rel_VendasPorHorario(cds, qv::data::Date(2024, 5, 31), qv::data::Date(2024, 5, 31), "30) ; --"),
               qv::core::AppError);
}

// Every filter of the product form in its statement, and the movement caption with the terminal's
// name cut to 20 and the shift; the look-ups' checks, in their order, send nothing; each report type
// shows only the filters its statement reads, unticking those it hides.
TEST_F(RelatoriosDefinicoesTest, SalesByHourFiltersChecksAndReportTypes) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_VendasPorHorario"));
  for (const char* caixa : {"chkFiltrarGrupo", "chkFiltrarProduto", "chkFiltrarPDV", "chkFiltrarTurno",
                            "chkFiltrarHorario", "cbFiltraProdutoReferencia"})
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
  Escolhe(*d, "btnPesquisaGrupo", "edtGrupo", 3, "30", "BEBIDAS");
  Escolhe(*d, "btnPesquisaProduto", "edtProduto", 11, "110", "SUCO");
  Escolhe(*d, "btnPesquisaPDV", "edtPDV", 4, "40", "CAIXA PRINCIPAL DA LOJA 1");
  d->findChild<QSpinBox*>("edtTurno")->setValue(2);
  d->findChild<QTimeEdit*>("tmeInicio")->setTime(QTime(10, 0));
  d->findChild<QTimeEdit*>("tmeIFim")->setTime(QTime(11, 30));
  d->findChild<QLineEdit*>("edtFiltraProdutoReferencia")->setText("ref-1");
  // A start after the end takes the end along; the end cannot go below it.
  d->findChild<QTimeEdit*>("tmeInicio")->setTime(QTime(12, 0));
  EXPECT_EQ(d->findChild<QTimeEdit*>("tmeIFim")->time(), QTime(12, 0));
  d->findChild<QTimeEdit*>("tmeIFim")->setTime(QTime(11, 0));
  EXPECT_EQ(d->findChild<QTimeEdit*>("tmeIFim")->time(), QTime(12, 0));
  d->findChild<QTimeEdit*>("tmeInicio")->setTime(QTime(10, 0));
  d->findChild<QTimeEdit*>("tmeIFim")->setTime(QTime(11, 30));
  Golden("TForm_Rel_VendasPorHorario_Filtros", SemDatas(Confirma(*d, VendasPorHorario()), true));
  EXPECT_NE(Texto().find("Movimento " + Hoje() + " a " + Hoje() + "- PDV: CAIXA PRINCIPAL DA L - Turno: 2 - Grupo: "
                         "BEBIDAS - Produto: SUCO"),
            std::string::npos)
      << Texto();

  struct Checagem {
    const char* caixa;
    const char* mensagem;
  };
  for (const Checagem& c : {Checagem{"chkFiltrarProduto", "Selecione um Produto válido!"},
                            Checagem{"chkFiltrarGrupo", "Selecione um Grupo válido!"},
                            Checagem{"chkFiltrarPDV", "Selecione um PDV válido!"}}) {
    d->LimpaFiltro();
    for (const char* caixa : {"chkFiltrarProduto", "chkFiltrarGrupo", "chkFiltrarPDV"})
      d->findChild<QCheckBox*>(caixa)->setChecked(true);
    // The ones before in the order are picked.
    if (std::string(c.caixa) != "chkFiltrarProduto") Escolhe(*d, "btnPesquisaProduto", "edtProduto", 11, "110", "SUCO");
    if (std::string(c.caixa) == "chkFiltrarPDV") Escolhe(*d, "btnPesquisaGrupo", "edtGrupo", 3, "30", "BEBIDAS");
    ui_->clear();
    EXPECT_EQ(Confirma(*d, VendasPorHorario()), "") << c.caixa;
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), c.mensagem);
  }

  d->LimpaFiltro();
  const char* const caixas[] = {"chkFiltrarGrupo", "chkFiltrarProduto", "chkFiltrarHorario", "chkFiltrarPDV",
                                "chkFiltrarTurno", "chkAgrupaHorario", "cbFiltraComplementos",
                                "cbFiltraProdutoReferencia"};
  auto visivel = [&](const char* filtro) {
    QWidget* w = d->findChild<QWidget*>(QString("grp") + filtro);
    if (!w) w = d->findChild<QWidget*>(filtro);
    return w->isVisibleTo(d);
  };
  for (const char* c : caixas) d->findChild<QCheckBox*>(c)->setChecked(true);
  Escolhe(*d, "rdgTipo", 1);
  Escolhe(*d, "rgTipoRelatorio", 1);
  for (const char* c : caixas) {
    EXPECT_FALSE(d->findChild<QCheckBox*>(c)->isChecked()) << c;
    EXPECT_FALSE(visivel(c)) << c;
  }
  EXPECT_FALSE(visivel("rdgTipo"));
  EXPECT_EQ(d->Indice("rdgTipo"), 0) << "back to \"Relatório\"";
  Escolhe(*d, "rgTipoRelatorio", 0);
  for (const char* c : caixas) {
    EXPECT_FALSE(d->findChild<QCheckBox*>(c)->isChecked()) << c;
    EXPECT_TRUE(visivel(c)) << c;
  }
  for (const char* c : caixas) d->findChild<QCheckBox*>(c)->setChecked(true);
  Escolhe(*d, "rgTipoRelatorio", 2);
  for (const char* c : {"chkFiltrarPDV", "chkFiltrarTurno"}) {
    EXPECT_TRUE(d->findChild<QCheckBox*>(c)->isChecked()) << c;
    EXPECT_TRUE(visivel(c)) << c;
  }
  for (const char* c : {"chkFiltrarGrupo", "chkFiltrarProduto", "cbFiltraComplementos"})
    EXPECT_FALSE(d->findChild<QCheckBox*>(c)->isChecked()) << c;
  for (const char* c : {"chkFiltrarGrupo", "chkFiltrarProduto", "chkFiltrarHorario", "chkAgrupaHorario",
                        "cbFiltraComplementos", "cbFiltraProdutoReferencia"})
    EXPECT_FALSE(visivel(c)) << c;
  // Unticked, the slot editors are read-only again; ticked anew, the unit is "HORAS".
  Escolhe(*d, "rgTipoRelatorio", 0);
  auto* agrupa = d->findChild<QCheckBox*>("chkAgrupaHorario");
  agrupa->setChecked(true);
  d->findChild<QComboBox*>("cbAgrupaHorario")->setCurrentIndex(1);
  agrupa->setChecked(false);
  EXPECT_TRUE(d->findChild<QSpinBox*>("sedtAgrupahorario")->isReadOnly());
  agrupa->setChecked(true);
  EXPECT_EQ(d->findChild<QComboBox*>("cbAgrupaHorario")->currentText().toStdString(), "HORAS");
}

// "Gráfico" docks the chart window in the hub's report panel in place of a report: its products
// by name (two of one name apart, by key), the chart of the selected one in each diagram, a second
// run replacing it, an empty one and "Voltar" freeing it; "Imprimir" previews it maximised on
// Letter with 12.7 mm margins, and printed to a PDF it carries the title and the company's name
// and CNPJ.
TEST_F(RelatoriosDefinicoesTest, SalesByHourChartDocksInTheHubPrintsAndGoes) {
  const QString pasta = QStringLiteral(QV_REPORT_ARTEFACTS "/reports");
  QDir().mkpath(pasta);
  hub->findChild<QPushButton*>("nbiForm_Rel_VendasPorHorario")->click();
  auto* d = hub->findChild<TForm_Rel_VendasPorHorario*>("Form_Rel_VendasPorHorario");
  ASSERT_NE(d, nullptr) << "the entry opens its dialog";
  Escolhe(*d, "rdgTipo", 1);
  Confirma(*d, VendasPorHorario());
  QPointer<TForm_Grafico_VendasPorHorario> g = dynamic_cast<TForm_Grafico_VendasPorHorario*>(hub->Report());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(d->Grafico(), g.data());
  EXPECT_TRUE(hub->isAncestorOf(g));
  auto* lista = g->findChild<QTableWidget*>("grdLista");
  ASSERT_EQ(lista->rowCount(), 3);
  EXPECT_EQ(lista->horizontalHeaderItem(0)->text().toStdString(), "Produto");
  std::vector<std::int64_t> chaves;
  for (g->cdsLista.First(); !g->cdsLista.Eof(); g->cdsLista.Next())
    chaves.push_back(g->cdsLista.FieldByName("CODPRODUTO").AsInteger());
  EXPECT_EQ(chaves, (std::vector<std::int64_t>{5, 7, 11}));
  EXPECT_EQ(g->cdsRelatorio.RecordCount(), 4);
  auto* vista = g->findChild<QChartView*>("chvGrafico");
  auto categorias = [&] {
    std::vector<std::string> r;
    for (QAbstractAxis* a : vista->chart()->axes())
      if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
        for (const QString& s : c->categories()) r.push_back(s.toStdString());
    return r;
  };
  EXPECT_EQ(vista->chart()->title().toStdString(), "Vendas Por Horário");
  EXPECT_EQ(categorias(), std::vector<std::string>{"09:00:00"}) << "the first by name is selected";
  lista->setCurrentCell(2, 0);
  EXPECT_EQ(categorias(), (std::vector<std::string>{"10:00:00", "11:00:00"}));
  const auto series = vista->chart()->series();
  ASSERT_EQ(series.size(), 1);
  auto* barras = qobject_cast<QBarSeries*>(series.front());
  ASSERT_NE(barras, nullptr) << "columns by default";
  std::vector<std::string> nomes;
  for (QBarSet* s : barras->barSets()) nomes.push_back(s->label().toStdString());
  EXPECT_EQ(nomes, (std::vector<std::string>{"Valor Vendido", "Valor Custo", "Quantidade"}));
  EXPECT_EQ(barras->barSets().front()->at(1), 5.0);
  auto* tipo = g->findChild<QComboBox*>("cbTipoGrafico");
  const std::pair<int, QAbstractSeries::SeriesType> diagramas[] = {{1, QAbstractSeries::SeriesTypeHorizontalBar},
                                                                   {2, QAbstractSeries::SeriesTypeLine},
                                                                   {3, QAbstractSeries::SeriesTypeArea},
                                                                   {0, QAbstractSeries::SeriesTypeBar}};
  for (const auto& [i, t] : diagramas) {
    tipo->setCurrentIndex(i);
    ASSERT_FALSE(vista->chart()->series().isEmpty());
    EXPECT_EQ(vista->chart()->series().front()->type(), t) << i;
  }
  {
    // The window on its own at 1024x640, and docked in the hub at that size.
    TForm_Grafico_VendasPorHorario solto;
    solto.Carrega(g->cdsRelatorio);
    solto.SelecionaProduto(2);
    solto.resize(1024, 640);
    solto.show();
    QApplication::processEvents();
    EXPECT_TRUE(solto.grab().save(pasta + "/TForm_Grafico_VendasPorHorario_1024.png"));
  }
  hub->resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(hub->grab().save(pasta + "/TForm_Rel_VendasPorHorario_Grafico_1024.png"));

  // "Imprimir": a maximised preview on Letter with 12.7 mm margins.
  bool previa = false;
  QTimer espera;
  espera.setInterval(10);
  int tentativas = 0;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    auto* p = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!p) {
      // Whatever else opened is closed, so the test never waits on it.
      if (++tentativas > 500)
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
      return;
    }
    espera.stop();
    previa = true;
    EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
    const QPageLayout l = p->printer()->pageLayout();
    EXPECT_EQ(l.pageSize().id(), QPageSize::Letter);
    const QMarginsF m = l.margins(QPageLayout::Millimeter);
    for (double v : {m.left(), m.top(), m.right(), m.bottom()}) EXPECT_NEAR(v, 12.7, 0.01);
    p->reject();
  });
  espera.start();
  g->findChild<QPushButton*>("cxButton1")->click();
  espera.stop();
  EXPECT_TRUE(previa);
  // The same page to a PDF printer, read back.
  const QString arquivo = pasta + "/TForm_Grafico_VendasPorHorario.pdf";
  {
    QPrinter impressora(QPrinter::HighResolution);
    TForm_Grafico_VendasPorHorario::PreparaImpressora(impressora);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo);
    g->Imprime(impressora);
  }
  QProcess pt;
  pt.start("pdftotext", {"-layout", arquivo, "-"});
  ASSERT_TRUE(pt.waitForFinished(10000));
  const std::string texto = QString::fromUtf8(pt.readAllStandardOutput()).toStdString();
  for (const char* t : {"Vendas Por Horário", "Comercial Exemplo Ltda", "12.345.678/0001-95"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  QProcess info;
  info.start("pdfinfo", {arquivo});
  ASSERT_TRUE(info.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("612 x 792 pts (letter)"));

  // A second run replaces the chart; an empty one frees it and warns; "Voltar" frees the next.
  Confirma(*d, VendasPorHorario());
  EXPECT_TRUE(g.isNull());
  g = dynamic_cast<TForm_Grafico_VendasPorHorario*>(hub->Report());
  ASSERT_NE(g, nullptr);
  ui_->clear();
  Confirma(*d, {});
  EXPECT_TRUE(g.isNull());
  EXPECT_EQ(hub->Report(), nullptr);
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
  Confirma(*d, VendasPorHorario());
  g = dynamic_cast<TForm_Grafico_VendasPorHorario*>(hub->Report());
  ASSERT_NE(g, nullptr);
  d->findChild<QPushButton*>("cxButton1")->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(g.isNull());
  EXPECT_EQ(hub->Report(), nullptr);
}

// The Sintegra summary's statements, every section, for each direction against its golden file:
// "Entrada" leaves out the NFC-e, the service notes and the monophasic products, "Saída" the
// received invoices; both keep the other sections to their own direction.
TEST_F(RelatoriosDefinicoesTest, ResumoSintegraSendsEverySectionsStatementForEachDirection) {
  auto* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_ResumoSintegra"));
  for (const auto& [indice, nome] : std::vector<std::pair<int, std::string>>{{0, "Todas"}, {1, "Entrada"}, {2, "Saida"}}) {
    Escolhe(*d, "grpTipo", indice);
    const std::size_t antes = gw.consultas.size();
    ui_->clear();
    Confirma(*d, {});
    std::string enviadas;
    for (std::size_t i = antes; i < gw.consultas.size(); ++i) enviadas += (i > antes ? "\n" : "") + gw.consultas[i];
    Golden("TForm_Rel_ResumoSintegra_" + nome, SemDatas(enviadas, true));
    ASSERT_NE(ui_->lastBox(), nullptr) << nome;
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Dados Insuficientes!");
    EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Relatório");
  }
}

// Each row's share of the output value, in the server's order, forced to 100 on the first of the
// largest; rows of no output stay blank and out of the sum; the closing lines of the totals.
TEST_F(RelatoriosDefinicoesTest, ResumoSintegraSharesAddUpToOneHundredOnTheFirstLargest) {
  auto* d = dynamic_cast<TForm_Rel_ResumoSintegra*>(Abre(*TRegistroRelatorios::Busca("TForm_Rel_ResumoSintegra")));
  ASSERT_NE(d, nullptr) << "the entry opens the summary's own dialog";
  struct Caso {
    std::vector<double> saidas;
    double entrada;  // of the first row
    std::vector<std::optional<double>> partes;
    std::string saldo;
  };
  const std::vector<Caso> casos = {
      {{60, 30, 10}, 50, {60.0, 30.0, 10.0}, "Saldo Final S-E: R$:100,00 - R$:50,00 = R$:50,00 (S)= 200,00 % de (E) "},
      {{10, 10, 10}, 0, {33.34, 33.33, 33.33}, "Saldo Final S-E: R$:30,00 - R$:0,00 = R$:30,00 (S)= 0,00 % de (E) "},
      {{5, 10, 10}, 0, {20.0, 40.0, 40.0}, ""},
      {{3, 3, 1}, 0, {42.85, 42.86, 14.29}, ""},
      {{0, -5, 10}, 0, {std::nullopt, std::nullopt, 100.0}, ""},
      {{0, 0}, 20, {std::nullopt, std::nullopt},
       "Saldo Final S-E: R$:0,00 - R$:20,00 = R$:-20,00 (S)= 0,00 % de (E) "},
  };
  for (const Caso& c : casos) {
    qv::data::DataSet& t = d->cdsTotalPorClassificacao;
    t.EmptyDataSet();
    for (std::size_t i = 0; i < c.saidas.size(); ++i) {
      t.Append();
      t.FieldByName("CCST").SetAsString("0" + std::to_string(i));
      t.FieldByName("VVALORSAIDA").SetValue(Variant(c.saidas[i]));
      t.FieldByName("VVALORENTRADA").SetValue(Variant(i == 0 ? c.entrada : 0.0));
      t.FieldByName("VVALORICMSSAIDA").SetValue(Variant(c.saidas[i] * 0.18));
      t.FieldByName("VVALORICMSENTRADA").SetValue(Variant(0.0));
      t.Post();
    }
    d->CalculaCurvaAbc();
    EXPECT_EQ(t.RecNo(), 1);
    std::string partes;
    for (t.First(); !t.Eof(); t.Next()) {
      const qv::data::Field& p = t.FieldByName("PERCENTUAL");
      partes += (partes.empty() ? "" : " ") + (p.IsNull() ? std::string("-") : QString::number(p.AsFloat()).toStdString());
    }
    std::string esperado;
    for (const auto& p : c.partes) esperado += (esperado.empty() ? "" : " ") + (p ? QString::number(*p).toStdString() : "-");
    EXPECT_EQ(partes, esperado);
    if (!c.saldo.empty()) EXPECT_EQ(d->SaldoFinalTotal(), c.saldo);
  }
  EXPECT_EQ(d->LinhaIcms(), "ICMS Saída - ICMS Entrada: R$:0,00 - R$:0,00 = R$:0,00 ");
  for (const auto& [letra, texto] : std::vector<std::pair<const char*, const char*>>{
           {"a", "Autorizado"}, {"C", "Cancelado"}, {"g", "Aguardando"}, {"", "Não processado"}, {"o", "Contingência"},
           {"D", "Denegada"}, {"i", "Inutilizada"}, {"X", ""}})
    EXPECT_EQ(TForm_Rel_ResumoSintegra::GetDescricaoStatus(letra), texto) << letra;
  EXPECT_EQ(TForm_Rel_ResumoSintegra::GetDescricaoStatusNfs(4), "Gerado no Site");
  EXPECT_EQ(TForm_Rel_ResumoSintegra::GetDescricaoStatusNfs(5), "");
}

// Each linked-document choice of both return-aware statements against its golden file: the
// order's kind and the return's kind that go with it, and the seller and recipient when given.
TEST_F(RelatoriosDefinicoesTest, OrdersPerSellerReturnStatementsForEachLinkedDocument) {
  std::string emissao, devolucao;
  TPedidoPorVendedorInput in;
  in.LimpaDados();
  in.Inicio = qv::data::Date(2024, 5, 1);
  in.Fim = qv::data::Date(2024, 5, 31);
  for (TPPVTipoDocumento t : {TPPVTipoDocumento::Todos, TPPVTipoDocumento::SemVinculo, TPPVTipoDocumento::Nfe,
                              TPPVTipoDocumento::Nfce}) {
    in.TipoDocumento = t;
    // The last two with a seller and a recipient.
    in.Vendedor = t == TPPVTipoDocumento::Nfe || t == TPPVTipoDocumento::Nfce ? 40 : 0;
    in.Destinatario = t == TPPVTipoDocumento::Nfce ? 41 : 0;
    qv::data::DataSet ds;
    ds.AddFieldDef("CODVENDEDOR", qv::data::ftInteger);
    ds.CreateDataSet();
    const std::size_t antes = gw.consultas.size();
    TPedidoPorVendedorUseCase::PorEmissao(in, ds);
    TPedidoPorVendedorUseCase::PorDevolucao(in, ds);
    ASSERT_EQ(gw.consultas.size(), antes + 2);
    emissao += (emissao.empty() ? "" : "\n") + gw.consultas[antes];
    devolucao += (devolucao.empty() ? "" : "\n") + gw.consultas[antes + 1];
  }
  Golden("TForm_Rel_PedidoPorVendedor_PorEmissao", emissao);
  Golden("TForm_Rel_PedidoPorVendedor_PorDevolucao", devolucao);
}

// The window: the return option only for the summary, the date kind shown only with it and back
// on the issue date at each change; the option's statement by the chosen date; an empty seller or
// recipient box refused before anything is asked.
TEST_F(RelatoriosDefinicoesTest, OrdersPerSellerOptionsChooseTheStatementAndEmptyBoxesQueryNothing) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_PedidoPorVendedor"));
  auto* devolucao = d->findChild<QCheckBox*>("chkDescontoProdutosDevolvidos");
  auto* tipoData = d->findChild<QWidget*>("rgTipoData");
  EXPECT_FALSE(tipoData->isVisible());
  devolucao->setChecked(true);
  EXPECT_TRUE(tipoData->isVisible());
  d->findChild<QRadioButton*>("rgTipoData_1")->setChecked(true);
  std::string sql = Confirma(*d, {{5, "ANA", 120.0, 150.0, 0.0, 30.0}});
  EXPECT_NE(sql.find("prd_dt_datadevolucao::date BETWEEN"), std::string::npos) << sql;
  EXPECT_NE(Texto().find("ANA | R$ 150,00 | R$ 0,00 | R$ 30,00 | R$ 120,00"), std::string::npos) << Texto();
  EXPECT_NE(Texto().find("Devoluções"), std::string::npos);
  devolucao->setChecked(false);
  devolucao->setChecked(true);
  EXPECT_TRUE(d->findChild<QRadioButton*>("rgTipoData_0")->isChecked());
  sql = Confirma(*d, {});
  EXPECT_EQ(sql.rfind("WITH devolucao AS (", 0), 0u) << sql;

  d->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
  EXPECT_FALSE(devolucao->isChecked());
  EXPECT_FALSE(devolucao->isEnabled());
  EXPECT_FALSE(tipoData->isVisible());
  sql = Confirma(*d, {{"JOSE", "ANA", 12, Variant(qv::data::Date(2024, 5, 31)), 90.0, 100.0, 10.0, 0.0}});
  Golden("TForm_Rel_PedidoPorVendedor_Analitico", SemDatas(sql));
  for (const char* t : {"Relação de Pedido por Vendedor Analítico", "31/05/2024 | 12 | JOSE | R$ 100,00 | R$ 10,00",
                        "ppGroupHeaderBand1: ANA"})
    EXPECT_NE(Texto().find(t), std::string::npos) << t << "\n" << Texto();
  d->findChild<QRadioButton*>("rgTipoRelatorio_0")->setChecked(true);
  EXPECT_TRUE(devolucao->isEnabled());

  for (const auto& [caixa, texto] : {std::pair{"cbFiltraVendedor", "Dados do Vendedor não preenchidos!"},
                                     std::pair{"cbFiltraDestinatario", "Dados do Destinatário não preenchidos!"}}) {
    d->LimpaFiltro();
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
    ui_->clear();
    EXPECT_EQ(Confirma(*d, {}), "") << caixa;
    ASSERT_NE(ui_->lastBox(), nullptr);
    EXPECT_EQ(ui_->lastBox()->text.toStdString(), texto);
  }
}

namespace {
// The use case's run through the recording gateway: the statement, or the error it raised.
template <class F>
std::string Giro(qv::core::gui::teste::GatewayRoteiro& gw, F operacao, const TGiroVendaInput& in) {
  qv::data::DataSet ds;
  ds.AddFieldDef("CODIGO", qv::data::ftInteger);
  ds.CreateDataSet();
  const std::size_t antes = gw.consultas.size();
  try {
    operacao(in, ds);
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(gw.consultas.size(), antes) << "nothing asked";
    return std::string("ERRO: ") + e.what();
  }
  return gw.consultas.size() > antes ? gw.consultas[antes] : std::string();
}
}  // namespace

// The five chains with every filter and the period on, against their golden file; the filter checks
// of each operation, which ask nothing.
TEST_F(RelatoriosDefinicoesTest, TurnoverChainsForEachGroupingAndTheirFilterChecks) {
  TGiroVendaInput in;
  in.Marca = 2;
  in.Produto = 3;
  in.Grupo = 4;
  in.TagsExclusivas = "D'AGUA,DOCE";
  in.TagsAlternativas = "LATA,PET";
  in.Periodo = {qv::data::DateTime(qv::data::Date(2024, 3, 1), {}), qv::data::DateTime(qv::data::Date(2024, 3, 31), {}),
                true};
  std::string cadeias;
  for (auto op : {&TGiroVendaUseCase::PorProduto, &TGiroVendaUseCase::PorMarca, &TGiroVendaUseCase::PorGrupo,
                  &TGiroVendaUseCase::PorTags, &TGiroVendaUseCase::PorTagsAgrupadas})
    cadeias += (cadeias.empty() ? "" : "\n") + Giro(gw, op, in);
  Golden("TForm_Rel_Giro_de_Venda_Cadeias", cadeias);
  // A quote in a tag is doubled, inside a quoted text; the period bounds entries on both ends, exits
  // and returns from its start on; only products with entries in the period.
  for (const char* t : {"string_to_array('D''AGUA,DOCE',',')", "nen_dt_entrada BETWEEN '2024-03-01' AND '2024-03-31'",
                        "prd_dt_datadevolucao >= '2024-03-01'", "ped_dt_emissao >= '2024-03-01'",
                        "nfe_dt_dhemi >= '2024-03-01'", "INNER JOIN total_entradas"})
    EXPECT_NE(cadeias.find(t), std::string::npos) << t;
  EXPECT_EQ(cadeias.find("D'AGUA,DOCE'"), std::string::npos);

  const std::string requerido =
      "ERRO: Filtro requerido! Informe ao menos 1 filtro dos listados abaixo:\r\n\r\n🔸Produto\r\n🔸Marca\r\n"
      "🔸Conjunto de Tags obrigatórias\r\n🔸Grupo";
  TGiroVendaInput so;
  so.TagsAlternativas = "LATA";
  for (auto op : {&TGiroVendaUseCase::PorProduto, &TGiroVendaUseCase::PorMarca, &TGiroVendaUseCase::PorGrupo,
                  &TGiroVendaUseCase::PorTags})
    EXPECT_EQ(Giro(gw, op, so), requerido);
  EXPECT_EQ(Giro(gw, &TGiroVendaUseCase::PorTagsAgrupadas, so),
            "ERRO: Filtro de tags requerido! Informe ao menos 1 tag");
  so.TagsExclusivas = "  ";
  EXPECT_EQ(Giro(gw, &TGiroVendaUseCase::PorTagsAgrupadas, so),
            "ERRO: Filtro de tags requerido! Informe ao menos 1 tag");
  // One product alone passes: the network and that product, nothing else, and no date.
  TGiroVendaInput produto;
  produto.Produto = 3;
  const std::string sql = Giro(gw, &TGiroVendaUseCase::PorProduto, produto);
  EXPECT_NE(sql.find("WHERE produto.pro_cd_rede = 9 and produto.pro_cd_produto = 3)"), std::string::npos) << sql;
  for (const char* fora : {"2024", ">= '", "BETWEEN", "INNER JOIN total_entradas"})
    EXPECT_EQ(sql.find(fora), std::string::npos) << fora;
}

// The window: each mode's operation and layout, the tags label and filter summary, the checks in
// one box that ask nothing, and the use case's refusal shown after the wait screen closes.
TEST_F(RelatoriosDefinicoesTest, TurnoverWindowModesLabelsAndChecks) {
  TForm_Rel_Declarativo* d = Abre(*TRegistroRelatorios::Busca("TForm_Rel_Giro_de_Venda"));
  // The builders' starting state: boxes off, editors shut, dates today.
  for (const char* caixa : {"chkFiltroEntradas", "cbFiltroTags", "cbFiltroTagsOpcionais", "chkFiltrarProduto",
                            "chkFiltrarGrupo", "cbFiltraMarca"})
    EXPECT_FALSE(d->findChild<QCheckBox*>(caixa)->isChecked()) << caixa;
  EXPECT_TRUE(d->findChild<QLineEdit*>("btnPesquisaProduto")->isReadOnly());
  EXPECT_EQ(d->findChild<QDateEdit*>("dtEntradasInicio")->date(), QDate::currentDate());

  ui_->clear();
  for (const char* caixa : {"cbFiltraMarca", "cbFiltroTagsOpcionais", "chkFiltrarGrupo", "chkFiltrarProduto"})
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
  EXPECT_EQ(Confirma(*d, {}), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->caption.toStdString(), "Giro de Vendas");
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "🔸Produto não informado!\n🔸Marca não informada!\n🔸Conjunto de Tags alternativas não informadas!\n"
            "🔸Grupo não informado!");
  d->LimpaFiltro();

  // A group, a brand and a product: the summary names them in that order whatever the order of choosing.
  for (const char* caixa : {"cbFiltraMarca", "chkFiltrarGrupo", "chkFiltrarProduto"})
    d->findChild<QCheckBox*>(caixa)->setChecked(true);
  Escolhe(*d, "btnPesquisaProduto", "edtDescricaoProduto", 7, "10", "ARROZ");
  Escolhe(*d, "edtbtnCodExMarca", "edtNomeMarca", 8, "20", "TIO");
  Escolhe(*d, "btnPesquisaGrupo", "edtDescricaoGrupo", 9, "30", "GRAOS");
  const Linhas linhas = {{10, "ARROZ", 10.0, 5.0, 3.0, 100.0, 10.0, 75.0, 15.0, -25.0, 50.0, 75.0}};
  // "Grupo" is the third item, of value 4.
  for (const auto& [indice, marca] : {std::pair{0, "order by 1"}, std::pair{1, "tabela_marca"},
                                      std::pair{2, "tabela_grupo"}}) {
    d->findChild<QRadioButton*>(QString("rgModoExibicao_%1").arg(indice))->setChecked(true);
    const std::string sql = Confirma(*d, linhas);
    EXPECT_NE(sql.find(marca), std::string::npos) << indice;
    EXPECT_NE(Texto().find("Grupo GRAOS | Marca TIO | Produto ARROZ"), std::string::npos) << Texto();
    EXPECT_NE(Texto().find("Tags  "), std::string::npos) << "both tag boxes off: the word and two blanks";
  }
  // "Tags" (value 2) needs required tags; "Funil de Tags" (value 3) groups by the sorted lists.
  d->findChild<QRadioButton*>("rgModoExibicao_3")->setChecked(true);
  ui_->clear();
  EXPECT_EQ(Confirma(*d, linhas), "");
  ASSERT_NE(ui_->lastBox(), nullptr);
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Filtro de tags requerido! Informe ao menos 1 tag");
  EXPECT_FALSE(ui_->waitVisible());
  d->findChild<QRadioButton*>("rgModoExibicao_4")->setChecked(true);
  const std::string funil = Confirma(*d, {{1, "DOCE,LATA", 10.0, 5.0, 3.0, 100.0, 10.0, 75.0, 15.0, -25.0, 50.0, 75.0}});
  EXPECT_NE(funil.find("array_sort(string_to_array(tabela_produto.pro_ds_tag,','))"), std::string::npos) << funil;
  const std::string t = Texto();
  EXPECT_NE(t.find("DOCE,LATA"), std::string::npos) << t;
  EXPECT_EQ(t.find("Tags  "), std::string::npos) << "the tags layout has no tags label";
  // Both lines of a row: the list across, then the figures without the code.
  EXPECT_NE(t.find("10 | R$ 100,00 | R$ 10,00 | 5 | R$ 15,00 | R$ 75,00 | -R$ 25,00 | 3 | 50,00 % | 75,00 %"),
            std::string::npos)
      << t;
  // Totals of no entry value: "0,00%".
  Confirma(*d, {{1, "DOCE", 0.0, 5.0, 3.0, 0.0, Variant(), 75.0, 15.0, 75.0, 0.0, 0.0}});
  EXPECT_NE(Texto().find("0,00%"), std::string::npos) << Texto();
}

// Every cached national table a report window reads, read as the opening writes it: each register's
// fields (CriaCamposCDS whole, as TCacheAuxiliares and TDMAuxiliares save it), one row. The windows are
// opened first with no cache, each table's read falling back to its register and naming the table and
// the register it is written from; then each table is written so and every window opened again, its
// lists filled from the files. A field a window reads by that the cache has not is refused by name.
class AuxiliaresDosRelatoriosTest : public RelatoriosDefinicoesTest {
 protected:
  // Each definition's dialog opened and each list of its filters filled; what failed, by definition.
  std::vector<std::string> AbreTodas() {
    std::vector<std::string> falhas;
    for (const ReportDef* def : TRegistroRelatorios::Todos()) {
      ui_->clear();
      try {
        Abre(*def);
        for (const auto& f : def->filtros)
          if (f.fonte) f.fonte();
      } catch (const std::exception& e) {
        falhas.push_back(def->cls + ": " + e.what());
      }
      for (const auto& b : ui_->boxes()) falhas.push_back(def->cls + ": " + b.text.toStdString());
    }
    return falhas;
  }
};

TEST_F(AuxiliaresDosRelatoriosTest, EveryCachedTableAReportWindowReadsHasTheFieldsItReadsBy) {
  QTemporaryDir raiz;
  qv::os::InstallRoot::SetCaminho(raiz.path().toStdString());
  const auto volta = qScopeGuard([] { qv::os::InstallRoot::SetCaminho({}); });
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  AbreTodas();
  const std::vector<LeituraAuxiliar> lidas = AuxiliaresLidas();
  std::set<std::string> escritas;
  for (const LeituraAuxiliar& l : lidas) {
    ASSERT_FALSE(l.classe.empty()) << l.arquivo << " names no register it is written from";
    qv::data::DataSet ds;
    qv::core::TClasseBase(l.classe).CriaCamposCDS(ds, true);
    if (!ds.Active()) ds.CreateDataSet();
    ds.Append();
    for (int i = 0; i < ds.FieldCount(); ++i) {
      auto& f = ds.Fields(i);
      if (qv::data::IsInteiro(f.DataType())) f.SetValue(Variant(1));
      else if (qv::data::IsNumerico(f.DataType())) f.SetValue(Variant(1.0));
      else if (qv::data::IsTexto(f.DataType())) f.SetAsString(f.Size() == 1 ? "S" : "01");
    }
    ds.Post();
    ds.SaveToFile(qv::os::InstallRoot::Auxiliares() / l.arquivo);
    escritas.insert(l.arquivo);
  }
  const std::vector<std::string> falhas = AbreTodas();
  std::cout << "Tabelas auxiliares lidas pelas janelas de relatório: " << lidas.size() << " (";
  for (const auto& l : lidas) std::cout << " " << l.arquivo;
  std::cout << " ), janelas abertas duas vezes: " << TRegistroRelatorios::Todos().size() << std::endl;
  RecordProperty("auxiliares", static_cast<int>(lidas.size()));
  // The tables the windows read, at least those of the PIS/COFINS, CFOP, CST, state and product type lists
  // (the CSOSN's only for a company of the Simples Nacional).
  for (const char* a : {"CSTPIS.XML", "CFOP.XML", "CST.XML", "ESTADO.XML", "PRODUTOTIPO.XML"})
    EXPECT_TRUE(escritas.count(a)) << a << " read by no report window";
  EXPECT_EQ(falhas, std::vector<std::string>{});
}

// The sweep's own refusal: a window reading the PIS table's cache by the general CST's field name.
TEST_F(AuxiliaresDosRelatoriosTest, AReadByAFieldTheCacheLacksIsRefusedByName) {
  QTemporaryDir raiz;
  qv::os::InstallRoot::SetCaminho(raiz.path().toStdString());
  const auto volta = qScopeGuard([] { qv::os::InstallRoot::SetCaminho({}); });
  std::filesystem::create_directories(qv::os::InstallRoot::Auxiliares());
  qv::data::DataSet ds;
  qv::core::TClasseBase("TCstPis").CriaCamposCDS(ds, true);
  if (!ds.Active()) ds.CreateDataSet();
  ds.SaveToFile(qv::os::InstallRoot::Auxiliares() / "CSTPIS.XML");
  try {
    FonteAuxiliar("CSTPIS.XML", "TCstPis", "CST", {"CST", "DESCRICAO"})();
    ADD_FAILURE() << "the read by CST was taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("A tabela auxiliar CSTPIS.XML não tem o campo CST"), std::string::npos) << e.what();
  }
}
