#include "fiscal/services/nfse/CalculoNFSe.h"

#include <string>

#include "platform/data/CurrencyAbnt.h"
#include "platform/data/DataSet.h"

namespace qv::servicos {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

double F(const DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsFloat(); }
Currency M(const DataSet& ds, const char* campo) { return LeituraMoeda(F(ds, campo)); }
void Poe(DataSet& ds, const char* campo, Currency v) { ds.FieldByName(campo).SetValue(Variant(v.ToDouble())); }
void EmEdicao(DataSet& ds) {
  if (ds.State() != DataSetState::dsEdit && ds.State() != DataSetState::dsInsert) ds.Edit();
}
// q x s: the line's service, at four places.
Currency Servico(const DataSet& i) { return qv::data::ProdutoAbnt(F(i, "QUANTIDADE"), M(i, "VALORSERVICO"), 4); }
// q x s - d - u: the base of the ISS, the PIS and the COFINS.
Currency BaseDaLinha(const DataSet& i) { return Servico(i) - M(i, "VALORDEDUCAO") - M(i, "DESCONTOINCONDICIONADO"); }
// A rate of 0 or below keeps the base as it is: a base the user typed survives.
void Contribuicao(DataSet& i, const char* base, const char* aliquota, const char* valor) {
  if (F(i, aliquota) > 0) Poe(i, base, BaseDaLinha(i));
  Poe(i, valor, qv::data::PercentualAbnt(F(i, aliquota), M(i, base), 4));
}

}  // namespace

Currency LeituraMoeda(double valor) { return qv::data::ProdutoAbnt(valor, Currency::FromInt(1), 4); }

void CalculaValorPIS(DataSet& itens) { Contribuicao(itens, "BASEPIS", "ALIQUOTAPIS", "VALORPIS"); }

void CalculaValorCofins(DataSet& itens) { Contribuicao(itens, "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS"); }

void CalculaValorServicoNFSe(DataSet& itens) {
  EmEdicao(itens);
  Poe(itens, "BASECALCULO", BaseDaLinha(itens));
  // The ISS is money in cents on the note, in its XML (two places in every layout) and in its
  // printout: rounded here once, so the header's ISS is the sum of the lines the note prints.
  Poe(itens, "VALORISS", qv::data::PercentualAbnt(F(itens, "ALIQUOTA"), M(itens, "BASECALCULO"), 2));
  CalculaValorPIS(itens);
  CalculaValorCofins(itens);
  const Currency retido = itens.FieldByName("ISSRETIDO").AsString() == "S" ? M(itens, "VALORISS") : Currency();
  Poe(itens, "VALORLIQUIDO",
      Servico(itens) - M(itens, "VALORPIS") - M(itens, "VALORCOFINS") - M(itens, "VALORINSS") - M(itens, "VALORIR") -
          M(itens, "VALORCSLL") - M(itens, "OUTRASRETENCOES") - M(itens, "DESCONTOINCONDICIONADO") -
          M(itens, "DESCONTOCONDICIONADO") - retido);
}

void CalculaTotalNFSe(DataSet& dados, DataSet& itens, const std::function<std::int64_t()>& novaChave) {
  EmEdicao(dados);
  // The header's sums, in the order they are written.
  static constexpr const char* kSomas[][2] = {
      {"VALORDEDUCAO", "VALORDEDUCAO"}, {"BASECALCULO", "BASECALCULO"}, {"VALORISS", "VALORISS"},
      {"VALORLIQUIDO", "VALORLIQUIDO"}, {"VALORPIS", "VALORPIS"},       {"VALORCOFINS", "VALORCOFINS"},
      {"BASEPIS", "BCPIS"},             {"BASECOFINS", "BCCOFINS"}};
  Currency somas[std::size(kSomas)];
  Currency servico;
  double aliquota = 0;
  bool retido = false;
  itens.DisableControls();
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      servico += Servico(itens);
      // Each line as it is kept (and printed), so the header is their exact sum.
      for (std::size_t k = 0; k < std::size(kSomas); ++k) somas[k] += M(itens, kSomas[k][0]);
      aliquota = F(itens, "ALIQUOTA");
      if (!retido) retido = itens.FieldByName("ISSRETIDO").AsString() == "S";
      if (dados.FieldByName("CODIGO").AsInteger() < 1) dados.FieldByName("CODIGO").SetValue(Variant(novaChave()));
      itens.Edit();
      itens.FieldByName("CODNOTA").SetValue(dados.FieldByName("CODIGO").Value());
      itens.Post();
    }
    itens.First();
  } catch (...) {
    itens.EnableControls();
    throw;
  }
  itens.EnableControls();
  Poe(dados, "VALORSERVICO", servico);
  for (std::size_t k = 0; k < std::size(kSomas); ++k) Poe(dados, kSomas[k][1], somas[k]);
  dados.FieldByName("ALIQUOTAISS").SetValue(Variant(aliquota));
  dados.FieldByName("ISSRETIDO").SetValue(Variant(std::string(retido ? "S" : "N")));
  dados.Post();
}

}  // namespace qv::servicos
