/*
 * Values a month's stock at cost for the inventory closing. GeraItens or RecontaItens fills the
 * lines from a query and prepares them, the other steps change quantities or costs, and Grava
 * checks and stores the result. The dataset is the shared state: each later change to a line goes
 * through CalculaLinha, which refreshes its total and posts it. Methods that walk the lines move
 * the cursor, and only Total puts it back. Sums are returned, not kept, so the caller carries them
 * from one step to the next.
 */
#include "stock/FechamentoInventario.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "stock/FechamentoEstoque.h"

namespace qv::estoque {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;

namespace {

// Rounds to four decimals, halves away from zero: 1.23456 gives 1.2346.
double Quatro(double v) { return std::round(v * 10000.0) / 10000.0; }
double Arredonda(double v) { return qv::core::API::Arredonda(v); }

double Num(DataSet& d, const char* f) { return d.FieldByName(f).AsFloat(); }

// Opens the line only when it is at rest, so several fields can be set in one edit before
// CalculaLinha posts them.
void Edita(DataSet& d) {
  if (d.State() == qv::data::DataSetState::dsBrowse) d.Edit();
}
void Posta(DataSet& d) {
  if (d.State() != qv::data::DataSetState::dsBrowse) d.Post();
}

// Every line's month quantity starts at the current one, its base cost at its cost; answers the total.
Currency Prepara(DataSet& itens) {
  Currency total;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    Edita(itens);
    itens.FieldByName("ESTOQUEMENSAL").SetValue(itens.FieldByName("ATUAL").Value());
    // PropoeCustoTotal scales from this copy, so a second proposal does not build on the costs
    // left by the first.
    itens.FieldByName("CUSTOORIGINALITEM").SetValue(itens.FieldByName("VALORCUSTO").Value());
    // This also posts the fields set above, and the line's total is only right to read after it.
    TFechamentoInventario::CalculaLinha(itens);
    total += itens.FieldByName("CUSTOTOTALITEM").AsCurrency();
  }
  itens.First();
  return total;
}

// Replaces all lines of the target, which must already be open with its fields defined. Target
// fields not named in the pairs are not filled here.
void Copia(DataSet& de, DataSet& para, std::initializer_list<std::pair<const char*, const char*>> campos) {
  para.EmptyDataSet();
  for (de.First(); !de.Eof(); de.Next()) {
    para.Append();
    for (const auto& [origem, destino] : campos) para.FieldByName(destino).SetValue(de.FieldByName(origem).Value());
    para.Post();
  }
}

}  // namespace

TFechamentoInventario::TFechamentoInventario()
    : TDocumentoComItens("TFechamentoInventario", "TFechamentoInventarioItem", "CODINVENTARIO") {}

void TFechamentoInventario::CriaItens(DataSet& itens) {
  using qv::core::TFieldType;
  itens.Close();
  itens.ClearFieldDefs();
  itens.AddFieldDef("CODPRODUTO", TFieldType::ftInteger);
  itens.AddFieldDef("CODIGOEXTERNO", TFieldType::ftInteger);
  itens.AddFieldDef("NOMEPRODUTO", TFieldType::ftString, 120);
  itens.AddFieldDef("VALORCUSTO", TFieldType::ftFloat);
  itens.AddFieldDef("VALORVENDA", TFieldType::ftCurrency);
  itens.AddFieldDef("ATUAL", TFieldType::ftFloat);
  itens.AddFieldDef("UNIDADE", TFieldType::ftInteger);
  itens.AddFieldDef("NCM", TFieldType::ftInteger);
  itens.AddFieldDef("TIPO", TFieldType::ftInteger);
  itens.AddFieldDef("ESTOQUEMENSAL", TFieldType::ftFloat);
  itens.AddFieldDef("CODINVENTARIO", TFieldType::ftInteger);
  itens.AddFieldDef("CODIGO", TFieldType::ftInteger);
  itens.AddFieldDef("CUSTOTOTALITEM", TFieldType::ftCurrency);
  itens.AddFieldDef("CUSTOORIGINALITEM", TFieldType::ftFloat);
  itens.CreateDataSet();
}

// Both factors are rounded before they are multiplied: 3 at 1.23456 counts as 3 x 1.2346 = 3.7038,
// which then gets the final rounding. Grava sums with this same method, which keeps the stored
// total in step with the lines.
Currency TFechamentoInventario::TotalLinha(double quantidade, double custo) {
  return Currency::FromDouble(Arredonda(Quatro(Quatro(quantidade) * Quatro(custo))));
}

// Ends the edit even if the caller opened it, so the line's other fields must be set before the
// call.
void TFechamentoInventario::CalculaLinha(DataSet& itens) {
  Edita(itens);
  itens.FieldByName("CUSTOTOTALITEM")
      .SetValue(Variant(TotalLinha(Num(itens, "ESTOQUEMENSAL"), Num(itens, "VALORCUSTO"))));
  Posta(itens);
}

// Sums the line totals as they stand in the dataset, without recalculating them. With no filter
// given, every line counts.
Currency TFechamentoInventario::Total(DataSet& itens, const std::function<bool(DataSet&)>& conta) {
  Currency t;
  const int atual = itens.RecNo();
  for (itens.First(); !itens.Eof(); itens.Next())
    if (!conta || conta(itens)) t += itens.FieldByName("CUSTOTOTALITEM").AsCurrency();
  if (atual > 0) itens.SetRecNo(atual);
  return t;
}

Currency TFechamentoInventario::GeraItens(DataSet& itens, Date data, std::int64_t fechamento) {
  DataSet lidos;
  qv::reports::TConsulta().GetEstoqueFechamentoInventario(lidos, TFechamentoEstoque::UltimoDiaDoMes(data),
                                                          fechamento);
  Copia(lidos, itens,
        {{"codigo", "CODPRODUTO"}, {"codigo_externo", "CODIGOEXTERNO"}, {"nome", "NOMEPRODUTO"},
         {"custo", "VALORCUSTO"}, {"valorvenda", "VALORVENDA"}, {"quantidadeatual", "ATUAL"},
         {"unidade", "UNIDADE"}, {"ncm", "NCM"}, {"tipo", "TIPO"}});
  return Prepara(itens);
}

// Unlike GeraItens, brings the inventory's and the item's keys along and does not fill TIPO.
// Prepara restarts the month quantities from ATUAL, so earlier edits to them in the dataset are
// dropped.
Currency TFechamentoInventario::RecontaItens(DataSet& itens, Date data, std::int64_t inventario) {
  DataSet lidos;
  qv::reports::TConsulta().GetFechamentoInventarioTotal(lidos, TFechamentoEstoque::UltimoDiaDoMes(data),
                                                        inventario);
  Copia(lidos, itens,
        {{"codigo", "CODPRODUTO"}, {"codigo_externo", "CODIGOEXTERNO"}, {"nome", "NOMEPRODUTO"},
         {"custo", "VALORCUSTO"}, {"valorvenda", "VALORVENDA"}, {"quantidadeatual", "ATUAL"},
         {"unidade", "UNIDADE"}, {"ncm", "NCM"}, {"codigoestoque", "CODINVENTARIO"}, {"codigoitem", "CODIGO"}});
  return Prepara(itens);
}

Currency TFechamentoInventario::ZeraQuantidades(DataSet& itens, const std::function<bool(DataSet&)>& seleciona,
                                                Currency total) {
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (seleciona && !seleciona(itens)) continue;
    // Must come before the recalculation, which turns the line's total to 0. From a total of 100,
    // a line worth 30 leaves 70.
    total -= itens.FieldByName("CUSTOTOTALITEM").AsCurrency();
    Edita(itens);
    itens.FieldByName("ESTOQUEMENSAL").SetValue(Variant(0.0));
    CalculaLinha(itens);
  }
  itens.First();
  return total;
}

// Answers no new total: 5 units at -2 go from -10 to 0, so a sum the caller holds must be taken
// again with Total.
void TFechamentoInventario::ZeraCustosNegativos(DataSet& itens) {
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (Num(itens, "VALORCUSTO") >= 0) continue;
    Edita(itens);
    itens.FieldByName("VALORCUSTO").SetValue(Variant(0.0));
    CalculaLinha(itens);
  }
  itens.First();
}

// Scales the costs so that the lines come as near to a proposed total as the rounding allows.
// Lines without a positive quantity are left out of both the changes and the returned sum. Lines
// are found again by record number, so their order must not shift while this runs.
Currency TFechamentoInventario::PropoeCustoTotal(DataSet& itens, Currency proposto, Currency base) {
  std::vector<int> linhas;  // the lines with a positive quantity of the month, in their order
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (Num(itens, "ESTOQUEMENSAL") <= 0) continue;
    if (Num(itens, "VALORCUSTO") < 0)
      throw qv::core::AppError("Existem produtos com Custo negativo",
                               "Favor acertar antes de realizar este procedimento!");
    linhas.push_back(itens.RecNo());
  }
  // A base of 0 would be divided by below, and with no lines there is nothing to carry the cost.
  if (base == 0 || linhas.empty())
    throw qv::core::AppError("Não é possível propor o custo total",
                             "O inventário não tem custo ou quantidade mensal positiva para ratear.");
  const double P = proposto.ToDouble();
  // Proposing 220 on a base of 200 gives 110 percent, so an original cost of 10 becomes 11.
  const double pct = Arredonda(P * 100.0 / base.ToDouble());
  Currency T;
  // This helper and the two after it move the cursor to their line first, since the steps below
  // jump between lines.
  auto custo = [&](int linha) {
    itens.SetRecNo(linha);
    return Num(itens, "VALORCUSTO");
  };
  auto poeCusto = [&](int linha, double c) {
    itens.SetRecNo(linha);
    Edita(itens);
    itens.FieldByName("VALORCUSTO").SetValue(Variant(c));
    CalculaLinha(itens);
  };
  auto quantidade = [&](int linha) {
    itens.SetRecNo(linha);
    return Num(itens, "ESTOQUEMENSAL");
  };
  for (int l : linhas) {
    itens.SetRecNo(l);
    poeCusto(l, Arredonda(Num(itens, "CUSTOORIGINALITEM") * pct / 100.0));
    T += TotalLinha(quantidade(l), custo(l));
  }
  // Up to two corrections of the rounding, from the last line backwards.
  int atual = static_cast<int>(linhas.size()) - 1;
  // Rounding a unit cost can leave a remainder after the first pass; the second then works from
  // the line before the one just used.
  for (int passo = 0; passo < 2 && atual >= 0; ++passo) {
    const int l = linhas[atual];
    if (proposto > T) {
      const double q = quantidade(l);
      // The gap is measured against the sum as it stood before this line is taken out. With 0.50
      // missing and 5 units, the unit cost rises by 0.10.
      const Currency t0 = T;
      T -= TotalLinha(q, custo(l));
      poeCusto(l, custo(l) + Arredonda((proposto - t0).ToDouble() / q));
      T += TotalLinha(q, custo(l));
    } else if (proposto < T) {
      // Looks backwards for a line whose cost can bear the cut without going below zero. With 6
      // too much and 2 units the cut is 3: a cost of 2 is passed over, a cost of 5 becomes 2. If
      // no line fits, this pass changes nothing.
      for (int j = atual; j >= 0; --j) {
        const int lj = linhas[j];
        const double q = quantidade(lj);
        const double d = Arredonda((T - proposto).ToDouble() / q);
        if (custo(lj) < d) continue;
        T -= TotalLinha(q, custo(lj));
        poeCusto(lj, custo(lj) - d);
        T += TotalLinha(q, custo(lj));
        atual = j;
        break;
      }
    }
    if (T == proposto) break;
    --atual;
  }
  itens.Last();
  // The sum actually reached, which may still differ from the proposed one.
  return T;
}

// Costs are checked on all lines before quantities, so a negative cost is what gets reported when
// both occur. An empty answer means neither was found.
std::string TFechamentoInventario::RecusaGravar(DataSet& itens) {
  std::string recusa;
  for (itens.First(); !itens.Eof() && recusa.empty(); itens.Next())
    if (Num(itens, "VALORCUSTO") < 0) recusa = "Existe(m) produto(s) com valor de custo negativo. Favor Verificar!";
  for (itens.First(); !itens.Eof() && recusa.empty(); itens.Next())
    if (Num(itens, "ESTOQUEMENSAL") < 0)
      recusa = "Existe(m) produto(s) com o estoque mensal negativo. Favor Verificar!";
  itens.First();
  return recusa;
}

std::int64_t TFechamentoInventario::Grava(DataSet& itens, std::int64_t codigo, Date data, Date inclusao) {
  if (itens.IsEmpty()) throw qv::core::AppError("Inventário não gerado");
  if (const std::string recusa = RecusaGravar(itens); !recusa.empty()) throw qv::core::AppError(recusa);
  const Date mes = TFechamentoEstoque::UltimoDiaDoMes(data);
  TFechamentoInventario inv;
  // A positive codigo rewrites that inventory; otherwise a new one is made, and its month must
  // still be free.
  if (codigo > 0) {
    if (!inv.Read(std::to_string(codigo))) throw qv::core::AppError("Inventário não localizado.");
  } else if (!qv::reports::TConsulta().VerificaFechamentoInventario(mes)) {
    throw qv::core::AppError("Fechamento de inventário para esse mês já existente\rFavor selecionar outra data");
  }
  // Without this, the items of an inventory just read would stay beside the new ones.
  inv.LimpaItens();
  Currency total;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const double mensal = Num(itens, "ESTOQUEMENSAL"), atual = Num(itens, "ATUAL");
    // A line is dropped only when both are zero: ATUAL 8 with ESTOQUEMENSAL 0, as ZeraQuantidades
    // leaves it, is still stored and adds nothing to the total.
    if (mensal == 0 && atual == 0) continue;
    auto l = std::make_shared<qv::core::TClasseBase>("TFechamentoInventarioItem");
    // Every line is written afresh: the record replaces the stored ones in the same batch.
    l->SetCampo("CODIGO", std::int64_t{0});
    for (const char* c : {"CODPRODUTO", "VALORCUSTO", "VALORVENDA", "ATUAL", "ESTOQUEMENSAL"})
      l->SetCampo(c, itens.FieldByName(c).Value());
    inv.AddItem(l);
    total += TotalLinha(mensal, Num(itens, "VALORCUSTO"));
  }
  itens.First();
  inv.SetCampo("CUSTOTOTAL", total.ToDouble());
  // An update leaves DATA, DATAINCLUSAO and CODEMPRESA as they were read; the dates passed in
  // count only for a new inventory.
  if (codigo > 0) {
    inv.Atualiza();
    return codigo;
  }
  inv.SetCampo("DATA", mes);
  inv.SetCampo("DATAINCLUSAO", inclusao);
  inv.SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  inv.Insere();
  return inv.GetCampo("CODIGO").TryInt64().value_or(0);
}

}  // namespace qv::estoque
