/*
 * Builds, checks and saves a month's stock closing. GeraItensFechamento fills the lines from the
 * closing query and applies the formulas, CalculaLinha redoes them for one line, and Grava turns
 * the lines into item records and inserts them. The insert and delete hooks pass the document on
 * to the stock ledger, so the adjustments follow the closing both ways. The month rules rest on
 * closings being stored with the last day of their month.
 */
#include "stock/FechamentoEstoque.h"

#include <memory>
#include <vector>

#include "core/base/Erros.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "stock/ControleEstoque.h"

namespace qv::estoque {

using qv::data::Date;

namespace {

constexpr const char* kPeriodoRecusado = "Não é possível gerar fechamento de estoque para esse período";

Date PrimeiroDia(Date d) { return Date(d.Ano(), d.Mes(), 1); }

bool MesmoMes(Date a, Date b) { return a.Ano() == b.Ano() && a.Mes() == b.Mes(); }

// Month-end stock, stock worked out for now and the difference to adjust; outputs come negative.
struct Apuracao {
  double mensal, apurada, ajustada;
};
// Example: 10 at the start, 5 in and -3 out give 12 at month end; 2 more moved since then give 14,
// and with 13 on hand now the adjustment is 1.
Apuracao Apura(double inicial, double entradas, double saidas, double posPeriodo, double atual) {
  const double mensal = inicial + entradas + saidas;
  return {mensal, mensal + posPeriodo, mensal + posPeriodo - atual};
}

}  // namespace

TFechamentoEstoque::TFechamentoEstoque()
    : TDocumentoComItens("TFechamentoEstoque", "TFechamentoEstoqueItem", "CODFECHAMENTO") {}

void TFechamentoEstoque::DepoisDeInserir() {
  TDocumentoComItens::DepoisDeInserir();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(FechamentoEstoque{doc}, toInserir);
}

void TFechamentoEstoque::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  const auto doc = ParaEstoque();
  TControleEstoque::BaixaEstoque(FechamentoEstoque{doc}, toExcluir);
}

void TFechamentoEstoque::CriaItens(qv::data::DataSet& itens) {
  using qv::core::TFieldType;
  itens.Close();
  itens.ClearFieldDefs();
  itens.AddFieldDef("CODPRODUTO", TFieldType::ftInteger);
  itens.AddFieldDef("CODIGOEXTERNO", TFieldType::ftInteger);
  itens.AddFieldDef("NOMEPRODUTO", TFieldType::ftString, 120);
  itens.AddFieldDef("CODESTOQUE", TFieldType::ftInteger);
  itens.AddFieldDef("NOMEESTOQUE", TFieldType::ftString, 60);
  itens.AddFieldDef("VALORCUSTO", TFieldType::ftCurrency);
  itens.AddFieldDef("VALORVENDA", TFieldType::ftCurrency);
  for (const char* q : {"INICIAL", "ENTRADAS", "SAIDAS", "ATUAL", "POSPERIODO", "ESTOQUEMENSAL", "APURADA", "AJUSTADA"})
    itens.AddFieldDef(q, TFieldType::ftFloat);
  itens.AddFieldDef("CODIGO", TFieldType::ftInteger);
  itens.AddFieldDef("CODFECHAMENTO", TFieldType::ftInteger);
  itens.CreateDataSet();
}

void TFechamentoEstoque::CalculaLinha(qv::data::DataSet& itens) {
  auto v = [&](const char* c) { return itens.FieldByName(c).AsFloat(); };
  // A line already being edited stays open for the caller to post; a line at rest is opened and
  // posted here.
  const bool editando = itens.State() != qv::data::DataSetState::dsBrowse;
  if (!editando) itens.Edit();
  const auto a = Apura(v("INICIAL"), v("ENTRADAS"), v("SAIDAS"), v("POSPERIODO"), v("ATUAL"));
  itens.FieldByName("ESTOQUEMENSAL").SetValue(a.mensal);
  itens.FieldByName("APURADA").SetValue(a.apurada);
  itens.FieldByName("AJUSTADA").SetValue(a.ajustada);
  if (!editando) itens.Post();
}

void TFechamentoEstoque::GeraItensFechamento(qv::data::DataSet& itens, Date data) {
  // A dataset that is already open keeps its fields, so it must have the layout of CriaItens: the
  // rows below are copied by position.
  if (!itens.Active()) CriaItens(itens);
  qv::data::DataSet lidos;
  CriaItens(lidos);
  qv::reports::TConsulta().GetEstoqueFechamento(lidos, PrimeiroDia(data), UltimoDiaDoMes(data));
  // A month of a large company has a line per product and location: the formulas go into the rows as
  // they are copied, and the rows in at once.
  const int n = lidos.FieldCount();
  // Positions are looked up once, so the loop needs no search by name on each row.
  const auto indice = [&](const char* c) { return lidos.FieldByName(c).Index(); };
  const int inicial = indice("INICIAL"), entradas = indice("ENTRADAS"), saidas = indice("SAIDAS"),
            atual = indice("ATUAL"), pos = indice("POSPERIODO"), mensal = indice("ESTOQUEMENSAL"),
            apurada = indice("APURADA"), ajustada = indice("AJUSTADA");
  std::vector<std::vector<qv::data::Variant>> linhas;
  linhas.reserve(static_cast<std::size_t>(lidos.RecordCount()));
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    std::vector<qv::data::Variant> linha(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) linha[static_cast<std::size_t>(i)] = lidos.Fields(i).Value();
    const auto v = [&](int i) { return lidos.Fields(i).AsFloat(); };
    const auto a = Apura(v(inicial), v(entradas), v(saidas), v(pos), v(atual));
    // These three overwrite whatever was copied for the derived columns.
    linha[static_cast<std::size_t>(mensal)] = a.mensal;
    linha[static_cast<std::size_t>(apurada)] = a.apurada;
    linha[static_cast<std::size_t>(ajustada)] = a.ajustada;
    linhas.push_back(std::move(linha));
  }
  itens.EmptyDataSet();
  itens.AppendRecords(std::move(linhas));
  itens.First();
}

// Going through the first day keeps the month step exact: 31 January becomes 1 January, then 1
// February, then 31 January again.
Date TFechamentoEstoque::UltimoDiaDoMes(Date data) { return PrimeiroDia(data).AddMeses(1).AddDias(-1); }

Date TFechamentoEstoque::ProximoMes(Date ultimo) { return ultimo.AddMeses(1); }

// The last day itself does not count as ended: January can be closed from 1 February on.
bool TFechamentoEstoque::MesEncerrado(Date data, Date servidor) { return UltimoDiaDoMes(data) < servidor; }

std::int64_t TFechamentoEstoque::Grava(qv::data::DataSet& itens, Date data, Date mesGerado) {
  qv::reports::TConsulta consulta;
  const Date ultimo = consulta.GetUltimoFechamento();
  // With no closing yet, any ended month may start the chain. After 31 January the next date falls
  // on the last day of February, and only month and year are compared, so the shortened day does
  // not matter.
  const bool encadeado = ultimo.IsZero() || MesmoMes(data, ProximoMes(ultimo));
  if (!MesmoMes(data, mesGerado) || !encadeado || !MesEncerrado(data, consulta.GetDataServidor()))
    throw qv::core::AppError(kPeriodoRecusado);
  TFechamentoEstoque f;
  f.SetCampo("DATAINCLUSAO", Date::Hoje());
  f.SetCampo("DATA", UltimoDiaDoMes(data));
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // One nonzero quantity keeps the line, even when they cancel out: 10 in and -10 out is still
    // saved.
    bool temQuantidade = false;
    for (const char* q : {"INICIAL", "ENTRADAS", "SAIDAS", "POSPERIODO", "ATUAL", "AJUSTADA"})
      temQuantidade = temQuantidade || itens.FieldByName(q).AsFloat() != 0;
    if (!temQuantidade) continue;
    auto linha = std::make_shared<qv::core::TClasseBase>("TFechamentoEstoqueItem");
    linha->ClientDatasetToObjeto(itens);
    // The copy can bring the line's CODIGO along; clearing it makes the row go in as a new one.
    linha->SetCampo("CODIGO", qv::data::Variant::Null());
    f.AddItem(linha);
  }
  itens.First();
  // The ledger entry is made from the document in DepoisDeInserir, so all items must have been
  // added by now.
  f.Insere();
  return f.GetCampo("CODIGO").TryInt64().value_or(0);
}

void TFechamentoEstoque::Exclui(std::int64_t codigo) {
  TFechamentoEstoque f;
  // An unknown key ends quietly, with nothing deleted.
  if (!f.Read(std::to_string(codigo))) return;
  // Grava stores month ends, so plain equality of the dates is enough to recognise the latest
  // closing.
  if (qv::reports::TConsulta().GetUltimoFechamento() != f.GetCampo("DATA").AsDate())
    throw qv::core::AppError("Somente poderá ser excluído o último fechamento");
  f.Apagar();
}

}  // namespace qv::estoque
