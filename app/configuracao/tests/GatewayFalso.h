#pragma once
// A server gateway that records the statements and answers every read with the row it was given
// (values by the target dataset's field names), so the reader and writer run without a server.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"

namespace qvconfigtest {

class GatewayFalso : public qv::core::IGatewaySQL {
 public:
  GatewayFalso() { qv::core::SetGatewaySQL(this); }
  ~GatewayFalso() override { qv::core::SetGatewaySQL(nullptr); }

  void Executa(const std::string& sql, std::string_view) override {
    if (emLote) lote.push_back(sql);
    else enviados.push_back(sql);
  }
  void Consulta(const std::string& sql, qv::core::DestinoSQL destino, std::string_view) override {
    consultas.push_back(sql);
    qv::data::DataSet* ds = destino.Dados();
    if (!ds || !linha) return;
    ds->Append();
    for (const auto& [nome, valor] : *linha)
      if (qv::data::Field* f = ds->FindField(nome)) f->SetValue(qv::core::Variant(valor));
    ds->Post();
  }
  qv::core::Variant ValorImediato(const std::string&, std::string_view) override { return qv::core::Variant(std::int64_t{1}); }
  void AbreTransacaoWeb() override { emLote = true; }
  bool EmTransacao() const override { return emLote; }
  bool ComiteWeb(std::string_view) override {
    for (auto& s : lote) enviados.push_back(std::move(s));
    lote.clear();
    emLote = false;
    return true;
  }
  void RollbackWeb() override {
    lote.clear();
    emLote = false;
  }
  bool EmTransacaoConsulta() const override { return false; }
  std::size_t TamanhoTransacaoWeb() const override { return lote.size(); }

  // The row every read returns (column property -> text); nullopt: no row.
  std::optional<std::map<std::string, std::string>> linha;
  std::vector<std::string> consultas;
  std::vector<std::string> enviados;
  std::vector<std::string> lote;
  bool emLote = false;
};

}  // namespace qvconfigtest
