#include "fiscal/services/nfse/CalculoNFSe.h"

#include <cmath>
#include <string>

#include "platform/data/DataSet.h"

namespace qv::servicos {

using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

double F(const DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsFloat(); }
long double M(const DataSet& ds, const char* campo) { return LeituraMoeda(F(ds, campo)); }
void Poe(DataSet& ds, const char* campo, long double v) {
  ds.FieldByName(campo).SetValue(Variant(static_cast<double>(v)));
}
long double Arredonda4(long double v) { return std::nearbyintl(v * 10000.0L) / 10000.0L; }
void EmEdicao(DataSet& ds) {
  if (ds.State() != DataSetState::dsEdit && ds.State() != DataSetState::dsInsert) ds.Edit();
}
// q x s - d - u: the base of the ISS, the PIS and the COFINS.
long double BaseDaLinha(const DataSet& i) {
  return F(i, "QUANTIDADE") * M(i, "VALORSERVICO") - M(i, "VALORDEDUCAO") - M(i, "DESCONTOINCONDICIONADO");
}
// A rate of 0 or below keeps the base as it is: a base the user typed survives.
void Contribuicao(DataSet& i, const char* base, const char* aliquota, const char* valor) {
  if (F(i, aliquota) > 0) Poe(i, base, BaseDaLinha(i));
  Poe(i, valor, Arredonda4(static_cast<long double>(F(i, base)) * F(i, aliquota) / 100.0L));
}

}  // namespace

long double LeituraMoeda(double valor) {
  // The default rounding mode takes halves to even.
  return std::nearbyintl(static_cast<long double>(valor) * 10000.0L) / 10000.0L;
}

void CalculaValorPIS(DataSet& itens) { Contribuicao(itens, "BASEPIS", "ALIQUOTAPIS", "VALORPIS"); }

void CalculaValorCofins(DataSet& itens) { Contribuicao(itens, "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS"); }

void CalculaValorServicoNFSe(DataSet& itens) {
  EmEdicao(itens);
  Poe(itens, "BASECALCULO", Arredonda4(BaseDaLinha(itens)));
  Poe(itens, "VALORISS", static_cast<long double>(F(itens, "ALIQUOTA")) * M(itens, "BASECALCULO") / 100.0L);
  CalculaValorPIS(itens);
  CalculaValorCofins(itens);
  const long double retido = itens.FieldByName("ISSRETIDO").AsString() == "S" ? M(itens, "VALORISS") : 0.0L;
  Poe(itens, "VALORLIQUIDO",
      F(itens, "QUANTIDADE") * M(itens, "VALORSERVICO") - M(itens, "VALORPIS") - M(itens, "VALORCOFINS") -
          M(itens, "VALORINSS") - M(itens, "VALORIR") - M(itens, "VALORCSLL") - M(itens, "OUTRASRETENCOES") -
          M(itens, "DESCONTOINCONDICIONADO") - M(itens, "DESCONTOCONDICIONADO") - retido);
}

void CalculaTotalNFSe(DataSet& dados, DataSet& itens, const std::function<std::int64_t()>& novaChave) {
  EmEdicao(dados);
  // The header's sums, in the order they are written.
  static constexpr const char* kSomas[][2] = {
      {"VALORDEDUCAO", "VALORDEDUCAO"}, {"BASECALCULO", "BASECALCULO"}, {"VALORISS", "VALORISS"},
      {"VALORLIQUIDO", "VALORLIQUIDO"}, {"VALORPIS", "VALORPIS"},       {"VALORCOFINS", "VALORCOFINS"},
      {"BASEPIS", "BCPIS"},             {"BASECOFINS", "BCCOFINS"}};
  long double somas[std::size(kSomas)] = {};
  long double servico = 0, aliquota = 0;
  bool retido = false;
  itens.DisableControls();
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      servico += F(itens, "QUANTIDADE") * M(itens, "VALORSERVICO");
      for (std::size_t k = 0; k < std::size(kSomas); ++k) somas[k] += F(itens, kSomas[k][0]);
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
  Poe(dados, "ALIQUOTAISS", aliquota);
  dados.FieldByName("ISSRETIDO").SetValue(Variant(std::string(retido ? "S" : "N")));
  dados.Post();
}

}  // namespace qv::servicos
