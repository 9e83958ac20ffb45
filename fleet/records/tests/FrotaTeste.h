#pragma once
// The fleet tests on the "db" fixture: the register fixture (a company and network of the test's
// own) with the fleet's classes, persons, vehicles and tyres made through the records, and the fleet's
// rows removed with the company.

#include <memory>
#include <string>

#include "core/data/tests/GatewayGravador.h"
#include "fleet/records/Frota.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/Veiculo.h"
#include "platform/data/DateTime.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::frota::teste {

// Counts the batches sent while it is installed.
class ContaLotes : public qv::core::teste::GatewayGravador {
 public:
  bool ComiteWeb(std::string_view c) override {
    ++lotes;
    return GatewayGravador::ComiteWeb(c);
  }
  int lotes = 0;
};

// Over the register fixture, or over one of its kin (the window fixture).
template <class Base>
class FrotaDb : public Base {
 protected:
  using Base::dao_;
  using Base::empresa_;
  using Base::rede_;
  using Base::Executa;
  using Base::Valor;

  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    RegistraClassesFrota();
  }

  void TearDown() override {
    if (dao_) {
      try {
        // Each company's rows through its own session: another's are not there to delete.
        for (auto r : {empresa_, empresa_ + 1}) {
          const std::string e = std::to_string(r);
          auto troca = this->TrocaEmpresa(r);
          Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + e,
                   "DELETE FROM titulo_pagar WHERE tpg_cd_empresa = " + e,
                   "DELETE FROM veiculo_despesa WHERE ved_cd_empresa = " + e,
                   "DELETE FROM multa WHERE mul_cd_empresa = " + e,
                   "DELETE FROM movimentacao_pneu WHERE mvp_cd_empresa = " + e,
                   "DELETE FROM manutencao_pneu WHERE mnp_cd_empresa = " + e,
                   "DELETE FROM manutencao_pneu_veiculo WHERE mpv_cd_empresa = " + e,
                   "DELETE FROM pneu WHERE pne_cd_empresa = " + e,
                   "DELETE FROM controleviagens WHERE con_cd_empresa = " + e,
                   "DELETE FROM abastecimento WHERE aba_cd_empresa = " + e,
                   "DELETE FROM troca_oleo WHERE tro_cd_veiculo IN (SELECT vei_cd_veiculo FROM veiculo "
                   "WHERE vei_cd_empresa = " + e + ")",
                   "DELETE FROM pedagio WHERE pea_cd_empresa = " + e,
                   // A linked vehicle is deleted only once nothing links it.
                   "DELETE FROM veiculo_vinculado WHERE vvi_cd_veiculo IN (SELECT vei_cd_veiculo FROM veiculo "
                   "WHERE vei_cd_empresa = " + e + ")",
                   "DELETE FROM veiculo WHERE vei_cd_empresa = " + e,
                   "DELETE FROM tipo_veiculo WHERE tpv_cd_empresa = " + e});
        }
      } catch (...) {
      }
    }
    Base::TearDown();
  }

  // A second company of the test's own, in a network of its own (removed with it), written through
  // its own session: a session writes its own network's companies only.
  void OutraEmpresa() {
    auto troca = this->TrocaRede(rede_ + 1);
    Executa({qvnettest::InsereRede(rede_ + 1),
             "INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
                 std::to_string(empresa_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000181', " + std::to_string(rede_ + 1) +
                 ") ON CONFLICT DO NOTHING"});
  }

  // A person of the test's company; answers its key.
  std::string Pessoa(const std::string& nome, const char* papel = "pes_fl_transportador") {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, " + std::string(papel) +
             ", pes_fl_tipopessoa) VALUES ('" + nome + "', " + std::to_string(empresa_) + ", " +
             std::to_string(rede_) + ", 'S', 'J')"});
    return Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + std::to_string(empresa_));
  }

  // A vehicle with what the base validation requires, saved through the record.
  std::int64_t Veiculo(const std::string& placa, const std::string& descricao, const char* proprio = "P",
                       std::int64_t proprietario = 0) {
    TVeiculo v;
    Preenche(v, placa, descricao, proprio, proprietario);
    v.Insere();
    return v.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  // A loose, active tyre of a supplier of the test's company with the km it has run; answers its key.
  std::int64_t Pneu(const std::string& referencia, double km = 0) {
    if (fornecedorPneus_.empty()) fornecedorPneus_ = Pessoa("PNEUS FORNECEDOR", "pes_fl_fornecedor");
    TPneu p;
    p.SetCampo("REFERENCIA", referencia);
    p.SetCampo("AQUISICAO", qv::data::Date(2026, 1, 10));
    p.SetCampo("CODFORNECEDOR", std::stoll(fornecedorPneus_));
    p.SetCampo("STATUS", "N");
    p.SetCampo("ATIVO", "S");
    p.SetCampo("TRACAO", "N");
    p.SetCampo("KM", km);
    p.Insere();
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  std::string fornecedorPneus_;

  static void Preenche(TVeiculo& v, const std::string& placa, const std::string& descricao, const char* proprio,
                       std::int64_t proprietario) {
    v.SetCampo("PLACA", placa);
    v.SetCampo("DESCRICAO", descricao);
    v.SetCampo("PROPRIO", std::string(proprio));
    v.SetCampo("CODPROPRIETARIO", proprietario);
    v.SetCampo("TIPORODADO", 1);
    v.SetCampo("TIPOCARROCERIA", 0);
    v.SetCampo("CODUF", 41);
    v.SetCampo("TRACIONADO", 0);
  }
};

using FrotaDbTest = FrotaDb<qv::registers::teste::RegistersDbTest>;

}  // namespace qv::frota::teste
